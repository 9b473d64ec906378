// What a negation negates: the words after it in its clause. Chatter around the numbers
// ("you won't laugh at me", "don't tell anyone") negates nothing a reading could take.
#include <cstdint>

#include "ask/reader_state.h"
#include "ask/word_classes.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// Whether token k closes the words a negation before it reaches: a sentence end, a mark that
// starts another clause or aside, or "but", which turns to another thing.
bool closes_the_scope(const QuestionView& view, std::size_t k) {
  const QuestionToken& t = view[k];
  if (ends_sentence(t)) return true;
  if (t.kind == TokenKind::Symbol) return t.source == "," || t.source == ":" || t.source == "(" || t.source == ")";
  return t.kind == TokenKind::Word && t.text == "but";
}

}  // namespace

bool negates_nothing_read(const ReaderState& state, std::size_t i) {
  const QuestionView& view = state.view;
  constexpr auto kNegation = static_cast<std::uint16_t>(WordClass::Negation);
  if ((view.classes_of(i) & ~kNegation) != 0) return false;
  std::size_t k = i + 1;
  for (; k < view.size() && !closes_the_scope(view, k); ++k) {
    const QuestionToken& t = view[k];
    // A value, or a word of any class the reader reads (a period, a timing, a kind of change).
    if (t.kind == TokenKind::Number || t.kind == TokenKind::List) return false;
    if ((view.classes_of(k) & ~kNegation) != 0) return false;
    if (t.kind != TokenKind::Word || is_stop_word(t.text)) continue;
    // A word the model's texts give meaning to, in any of its forms: "not counting the fees".
    if (state.index.vocabulary_stems.contains(word_stem(plain_word(t.text)))) return false;
  }
  // A negation with nothing after it ("I hope not") may answer what came before.
  return k > i + 1;
}

}  // namespace ov::ask
