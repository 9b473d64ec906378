// Exponents written on a named base ("x^0.3 y^0.7") into the inputs that are the exponent
// of that base: "exponent of good x in the utility".
#include <string>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The words that name the base of an input that is an exponent: "good, x" for "exponent
// of good x in the utility"; empty for any other input.
WordSet exponent_base_words(const InputSpec& input) {
  static const std::string kExponentOf = "exponent of ";
  const std::string meaning = unicode::to_lower(input.meaning);
  if (!meaning.starts_with(kExponentOf)) return {};
  const std::string rest = meaning.substr(kExponentOf.size());
  return word_set_of(rest.substr(0, rest.find(" in ")));
}

}  // namespace

void read_stated_exponents(ReaderState& state) {
  for (const StatedNumber& n : state.view.numbers()) {
    if (!n.exponent || n.position < 2 || state.used[n.position]) continue;
    const QuestionToken& base = state.tokens[n.position - 2];
    if (base.kind != TokenKind::Word || state.tokens[n.position - 1].source != "^") continue;
    const std::string& word = state.view.words_of(n.position - 2).word;
    const InputSpec* found = nullptr;
    for (const InputSpec* input : state.free_inputs(InputClass::Scalar)) {
      if (!exponent_base_words(*input).contains(word)) continue;
      if (found != nullptr) return;  // two inputs claim the base: leave it to the words
      found = input;
    }
    if (found == nullptr || !fits_number(state, n, *found)) continue;
    state.assign(found->symbol, number_value(state, n, *found));
    state.used[n.position] = true;
  }
}

}  // namespace ov::ask
