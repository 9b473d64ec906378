// The inputs that pairs of stated numbers go to.
#include "ask/pair_inputs.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ask/number_fit.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {

void place_number(ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  state.assign(input.symbol, number_value(state, n, input));
  // Consumed together with the assignment, since other readers skip a number only once the ledger
  // holds its position.
  state.consume_value(n.span(), input.symbol);
}

std::vector<FreeInputPair> free_input_pairs(const ReaderState& state) {
  std::vector<FreeInputPair> pairs;
  for (const InputSpec* first : state.free_inputs(InputClass::Scalar)) {
    const std::optional<std::string> second_symbol = state.terms().second_of(first->symbol);
    const InputSpec* second = second_symbol ? state.free_input(*second_symbol) : nullptr;
    // A pair counts only while both its inputs are free scalars; with one of them already filled,
    // the other is not offered alone.
    if (second == nullptr || state.words_of(*second).cls != InputClass::Scalar) continue;
    WordSet stems = state.words_of(*first).stems;
    stems.insert(state.words_of(*second).stems.begin(), state.words_of(*second).stems.end());
    const WordSet& second_words = state.words_of(*second).symbol_words;
    WordSet shared = state.words_of(*first).symbol_words;
    // Leaves the words both symbols have: {first, price} and {second, price} keep "price", which
    // tells the kind of the pair but not which member.
    std::erase_if(shared, [&](const std::string& w) { return !second_words.contains(w); });
    pairs.push_back({first, second, std::move(stems), stems_of(shared)});
  }
  return pairs;
}

bool measured_at(const ReaderState& state, const InputSpec& amount, const InputSpec& at) {
  const InputWords& words = state.words_of(amount);
  return std::ranges::any_of(state.words_of(at).symbol_stems, [&](const std::string& w) {
    // A stem the amount's own symbol also has is passed over, as it would not tell the value it is
    // measured at from the amount itself.
    return words.measured_at.contains(w) && !words.symbol_stems.contains(w);
  });
}

std::vector<TakenFamily> input_families(const ReaderState& state, const StatedNumber& n) {
  std::vector<TakenFamily> out;
  for (const InputFamily& family : state.terms().families) {
    TakenFamily taken{&family, {}};
    for (const std::string& symbol : family.members) {
      const std::size_t k = state.input_index(symbol);
      // A symbol that is no input here ends the walk; the members taken then fall short of the
      // family's, so the size test below drops it whole.
      if (k >= state.procedure.inputs.size()) break;
      const InputSpec& input = state.procedure.inputs[k];
      if (input_class(input) != InputClass::Scalar || !fits_number(state, n, input)) break;
      taken.members.push_back(&input);
    }
    if (taken.members.size() == family.members.size() && taken.members.size() >= 2) out.push_back(std::move(taken));
  }
  return out;
}

std::vector<bool> inputs_a_move_is_of(const ReaderState& state, const StatedPair& move) {
  // Counted back from "from": with the first value at token 5, k runs from 4 to 1 and reads tokens
  // 3 to 0.
  constexpr std::size_t kSubjectWords = 5;
  const std::size_t first = std::min(move.first, move.second);
  std::vector<bool> named(state.words.inputs.size(), false);
  if (!word_at(state.tokens, first - 1, "from")) return named;
  // Back to a value at most: the noun right after a value ("500 face") is that value's, not what moves.
  for (std::size_t k = first - 1; k > 0 && first - k <= kSubjectWords && !ends_sentence(state.tokens[k - 1]) &&
                                  state.tokens[k - 1].kind == TokenKind::Word;
       --k) {
    // Token k - 2 stands right before the word read; the test on k keeps the unsigned index from
    // wrapping.
    if (k >= 2 && is_number(state.tokens, k - 2)) break;
    const std::string& w = state.view.words_of(k - 1).word;
    const auto holds = [&](const InputWords& i) { return i.symbol_words.contains(w); };
    // A word that two inputs' symbols share names neither apart, so the search goes on further
    // back.
    if (std::ranges::count_if(state.words.inputs, holds) != 1) continue;
    const auto input = std::ranges::find_if(state.words.inputs, holds);
    // Indexed as state.words.inputs is; several inputs may be marked, or none.
    named[static_cast<std::size_t>(input - state.words.inputs.begin())] = true;
  }
  return named;
}

}  // namespace ov::ask
