// The choice an input takes from the words of a question: the choice written ("due"), the
// choice that names the count per year stated ("semiannual" for "twice a year"), or the
// choice whose description in the input's meaning the question gives ("at the start" for
// "'due' at the start").
#include <algorithm>
#include <map>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// The words a meaning gives after each quoted choice: "'ordinary' at the end of the period
// (default) or 'due' at the start" describes ordinary by "end", "period" and due by
// "start". Stop words and "default" describe nothing.
std::map<std::string, WordSet> choice_descriptions(const InputSpec& input) {
  const std::vector<QuestionToken> tokens = scan_question(input.meaning);
  std::map<std::string, WordSet> out;
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !is_symbol(tokens[i - 1], "'") || !is_symbol(tokens[i + 1], "'")) continue;
    const auto choice = std::find(input.choices.begin(), input.choices.end(), tokens[i].source);
    if (choice == input.choices.end()) continue;
    WordSet& words = out[*choice];
    for (std::size_t j = i + 2; j < tokens.size(); ++j) {
      const QuestionToken& t = tokens[j];
      if (is_symbol(t, "(")) continue;
      if (t.kind != TokenKind::Word || t.text == "or") break;
      const std::string w = normalize_word(t.text);
      if (!is_stop_word(w) && w != "default") words.insert(word_stem(w));
    }
  }
  return out;
}

// The stems of the words written before "of" and a period: "start" and "month" in "at the
// start of each month". A description of when payments fall is one of a period; "how much
// will I have at the end" speaks of the end of the whole term.
WordSet words_of_a_period(const QuestionView& view) {
  const ReaderTerms& terms = view.terms();
  WordSet out;
  for (std::size_t i = 0; i + 1 < view.size(); ++i) {
    if (view[i].kind != TokenKind::Word) continue;
    if (i + 2 >= view.size() || view[i + 1].text != "of") continue;
    for (std::size_t j = i + 2; j < std::min(view.size(), i + 5); ++j) {
      if (view[j].kind != TokenKind::Word) break;
      if (view[j].text == terms.any_period.singular || terms.period_of_word(view[j].text) != Period::None) {
        out.insert(word_stem(view.words_of(i).word));
        break;
      }
    }
  }
  return out;
}

// The one choice whose own description words (those no other choice's description has)
// the question holds, each written of a period.
std::optional<std::string> described_choice(const QuestionView& view, const InputSpec& input) {
  const std::map<std::string, WordSet> descriptions = choice_descriptions(input);
  const WordSet question = words_of_a_period(view);
  std::optional<std::string> found;
  for (const auto& entry : descriptions) {
    const std::string& choice = entry.first;
    const WordSet& words = entry.second;
    const bool described = std::any_of(words.begin(), words.end(), [&](const std::string& w) {
      const bool own = std::none_of(descriptions.begin(), descriptions.end(), [&](const auto& other) {
        return other.first != choice && other.second.contains(w);
      });
      return own && question.contains(w);
    });
    if (!described) continue;
    if (found) return std::nullopt;
    found = choice;
  }
  return found;
}

}  // namespace

void read_choice_words(ReaderState& state) {
  const std::vector<std::string>& words = state.view.plain_words();
  for (const InputSpec& input : state.procedure.inputs) {
    if (input_class(input) != InputClass::Choice || state.has(input.symbol)) continue;
    std::vector<const std::string*> written;
    for (const std::string& choice : input.choices) {
      if (phrase_occurs(phrase_words(choice), words)) written.push_back(&choice);
    }
    if (written.size() == 1) {
      state.assign(input.symbol, InputValue(*written[0]));
    } else if (written.size() > 1) {
      state.reading.doubts.push_back("several values of " + input.symbol + " are written");
    } else if (auto choice = choice_of_frequency(state.view, input)) {
      state.assign(input.symbol, InputValue(std::move(*choice)));
    } else if (auto described = described_choice(state.view, input)) {
      state.assign(input.symbol, InputValue(std::move(*described)));
    }
  }
}

}  // namespace ov::ask
