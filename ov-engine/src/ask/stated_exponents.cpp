// Exponents written on a named base ("x^0.3 y^0.7") into the inputs that are the exponent
// of that base: "exponent of good x in the utility".
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The one free input whose exponent is on the base the word at `token` names; none where two claim it.
const InputSpec* exponent_of_base(const ReaderState& state, std::size_t token) {
  if (state.tokens[token].kind != TokenKind::Word) return nullptr;
  const std::string& word = state.view.words_of(token).word;
  const auto claims = [&](const InputSpec* in) { return state.words_of(*in).exponent_base.contains(word); };
  return only_one(state.free_inputs(InputClass::Scalar), claims).value_or(nullptr);
}

// A product of the bases after "=" ("U = x^0.4 y"): a base without an exponent has the exponent 1.
// It must write every base the exponents have, so that a lone "= x" is no utility.
void read_bare_bases(ReaderState& state) {
  const auto has_base = [](const InputWords& input) { return !input.exponent_base.empty(); };
  const auto exponents = std::ranges::count_if(state.words.inputs, has_base);
  if (exponents < 2) return;
  for (std::size_t i = 0; i < state.tokens.size(); ++i) {
    if (state.tokens[i].source != "=") continue;
    std::vector<std::pair<const InputSpec*, std::size_t>> bare;
    std::ptrdiff_t factors = 0;
    std::size_t q = i + 1;
    for (const InputSpec* input; q < state.tokens.size() && (input = exponent_of_base(state, q)) != nullptr;) {
      ++factors;
      const bool powered = q + 2 < state.tokens.size() && state.tokens[q + 1].source == "^";
      if (!powered) bare.emplace_back(input, q);
      q += powered ? 3 : 1;
      if (q < state.tokens.size() && (state.tokens[q].source == "*" || state.tokens[q].source == "·")) ++q;
    }
    if (factors != exponents) continue;
    for (const auto& [input, token] : bare) {
      state.assign(input->symbol, InputValue(1.0));
      state.consume({token, token + 1}, WordRole::Value);
      state.note_said_by(input->symbol, {token, token + 1});
    }
  }
}

}  // namespace

// The words that name the base of an input that is an exponent: "good, x" for "exponent of
// good x in the utility"; none for any other input.
void describe_exponent_base(const ReaderTerms& /*terms*/, const InputSpec& input, InputWords& words) {
  static const std::string kExponentOf = "exponent of ";
  const std::string meaning = unicode::to_lower(input.meaning);
  const std::size_t at = meaning.find(kExponentOf);
  if (at == std::string::npos || (at > 0 && meaning[at - 1] != ' ')) return;
  const std::string rest = meaning.substr(at + kExponentOf.size());
  words.exponent_base = word_set_of(rest.substr(0, rest.find(" in ")));
}

void read_stated_exponents(ReaderState& state) {
  read_bare_bases(state);
  const auto sign = [&](std::size_t i) {
    return i < state.tokens.size() && (state.tokens[i].source == "+" || state.tokens[i].source == "-");
  };
  for (const StatedNumber& n : state.view.numbers()) {
    if (!n.exponent || n.position < 2 || state.ledger().consumed(n.position)) continue;
    if (state.tokens[n.position - 1].source != "^") continue;
    // A power added to another is no product of powers: "x^0.4 + y^0.6".
    if (sign(n.position + 1) || (n.position >= 3 && sign(n.position - 3))) continue;
    // Where two inputs claim the base, the words decide.
    const InputSpec* found = exponent_of_base(state, n.position - 2);
    if (found == nullptr || !fits_number(state, n, *found)) continue;
    state.assign(found->symbol, number_value(state, n, *found));
    state.consume({n.position, n.position + 1}, WordRole::Value);
    state.note_said_by(found->symbol, {n.position - 2, n.position + 1});  // "x^0.6"
  }
}

}  // namespace ov::ask
