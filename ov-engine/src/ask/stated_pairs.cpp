// Pairs of numbers ("from 5 to 6", "volatilities of 25% and 15%", "20 instead of 15")
// placed into a capability's pairs of inputs (price_1 and price_2, sd_1 and sd_2,
// begin_value and end_value), the first number into the first input.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"

namespace ov::ask {
namespace {

constexpr float kPairMargin = 1.5f;

struct InputPair {
  const InputSpec* first;
  const InputSpec* second;
  WordSet stems;         // of both inputs' words
  WordSet symbol_stems;  // of the words their symbols share: "price" of price_1
};

// The symbol of the input that comes second after `first`, and the symbol words the two
// share: "price_2" and "price" for "price_1", "end_value" and "value" for "begin_value".
std::optional<std::pair<std::string, std::string>> second_of_pair(const std::string& first) {
  if (first.ends_with("_1")) {
    const std::string shared = first.substr(0, first.size() - 2);
    return std::pair{shared + "_2", shared};
  }
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kBeforeAfter = {
      {{"begin_", "end_"}, {"start_", "end_"}, {"initial_", "final_"}}};
  for (const auto& [before, after] : kBeforeAfter) {
    if (first.starts_with(before)) {
      const std::string shared = first.substr(before.size());
      return std::pair{std::string(after) + shared, shared};
    }
  }
  return std::nullopt;
}

// The free inputs that come as a pair: numbered ("price_1" and "price_2") or a value
// before and after ("begin_value" and "end_value").
std::vector<InputPair> free_input_pairs(const ReaderState& state) {
  std::vector<InputPair> pairs;
  for (const InputSpec* first : state.free_inputs(InputClass::Scalar)) {
    const auto second_symbol = second_of_pair(first->symbol);
    if (!second_symbol) continue;
    for (const InputSpec* second : state.free_inputs(InputClass::Scalar)) {
      if (second->symbol != second_symbol->first) continue;
      WordSet words = input_word_set(*first);
      const WordSet more = input_word_set(*second);
      words.insert(more.begin(), more.end());
      WordSet symbol;
      for (const std::string& piece : split_pieces(second_symbol->second, '_')) symbol.insert(normalize_word(piece));
      pairs.push_back({first, second, stems_of(words), stems_of(symbol)});
    }
  }
  return pairs;
}

// How well the words around a pair name an input pair; the words of its symbol count
// twice, as they name what the inputs are ("the price rose from 3 to 4" names the prices
// more than the quantities "demanded at the first price").
float pair_score(const ReaderState& state, const StatedPair& pair, const InputPair& inputs) {
  const auto score = [&](const WordSet& stems) {
    return stem_match_score(pair.context, pair.context_stems, stems, state.index.word_weight);
  };
  return score(inputs.stems) + score(inputs.symbol_stems);
}

// Places the pair into the one input pair that takes both numbers, or the one the words
// point at by a margin; false when it places nothing.
bool place_pair(ReaderState& state, const StatedPair& pair) {
  const StatedNumber* first = state.view.number_at(pair.first);
  const StatedNumber* second = state.view.number_at(pair.second);
  if (first == nullptr || second == nullptr) return false;
  const std::vector<InputPair> inputs = free_input_pairs(state);
  std::vector<std::pair<float, std::size_t>> fitting;  // (score, input pair)
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    if (fits_number(state, *first, *inputs[k].first) && fits_number(state, *second, *inputs[k].second)) {
      fitting.emplace_back(pair_score(state, pair, inputs[k]), k);
    }
  }
  std::stable_sort(fitting.begin(), fitting.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (fitting.empty()) return false;
  if (fitting.size() > 1 && (fitting[0].first <= 0.0f || fitting[0].first < kPairMargin * fitting[1].first)) {
    return false;
  }
  const InputPair& chosen = inputs[fitting[0].second];
  state.assign(chosen.first->symbol, number_value(state, *first, *chosen.first));
  state.assign(chosen.second->symbol, number_value(state, *second, *chosen.second));
  for (const StatedNumber* n : {first, second}) {
    state.used[n->position] = true;
    if (n->percent) state.used[n->position + 1] = true;
  }
  return true;
}

}  // namespace

void read_stated_pairs(ReaderState& state) {
  // A pair placed may leave another pair only one input pair to go to: read again.
  for (bool placed = true; placed;) {
    placed = false;
    for (const StatedPair& pair : state.view.pairs()) {
      if (state.used[pair.first] || state.used[pair.second]) continue;
      placed = place_pair(state, pair) || placed;
    }
  }
}

}  // namespace ov::ask
