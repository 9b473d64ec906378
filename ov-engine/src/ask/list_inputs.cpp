// The free list inputs of a reading and the words that name them.
#include "ask/list_inputs.h"

#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {

// One shared word is enough, but when two free lists share a word with the role the result is
// null.
const InputSpec* list_input_named(const ReaderState& state, const WordSet& role) {
  return only_list_input(state, [&](const InputSpec& i) {
    return shared_word_count(state.words_of(i).words, role) > 0;
  });
}

void take_list(ReaderState& state, const StatedList& list, const std::string& symbol) {
  // An end of 0 marks a list held in one token, so a list at 7 spans 7 to 8, the end being
  // exclusive.
  state.consume_value({list.position, list.end == 0 ? list.position + 1 : list.end}, symbol);
}

bool named_right_before(const ReaderState& state, std::size_t p, const WordSet& stems) {
  constexpr std::size_t kWordsBack = 3;
  for (std::size_t i = p, words = 0; i > 0 && words < kWordsBack; --i) {
    const QuestionToken& t = state.tokens[i - 1];
    // A number between the name and p ends the search, so a name before an earlier value is not
    // taken for this one.
    if (t.kind != TokenKind::Word) return false;
    if (is_stop_word(t.text)) continue;
    if (stems.contains(word_stem(state.view.words_of(i - 1).word))) return true;
    ++words;
  }
  return false;
}

const InputSpec* free_input_of_type(const ReaderState& state, std::string_view symbol, std::string_view type) {
  const InputSpec* input = state.free_input(symbol);
  return input != nullptr && input->type == type ? input : nullptr;
}

}  // namespace ov::ask
