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
#include "unicode/unicode.h"

namespace ov::ask {

// The symbol of the input that comes second after `first`, and the symbol words the two
// share: "price_2" and "price" for "price_1", "end_value" and "value" for "begin_value",
// "price_y" and "price" for "price_x".
std::optional<std::pair<std::string, std::string>> second_of_pair(const std::string& first) {
  // Numbered pairs, and the pairs of two goods: "price_x" and "price_y".
  for (const auto& [one, two] : {std::pair{"_1", "_2"}, std::pair{"_x", "_y"}}) {
    if (!first.ends_with(one)) continue;
    const std::string shared = first.substr(0, first.size() - 2);
    return std::pair{shared + two, shared};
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

namespace {

constexpr float kPairMargin = 1.5f;

struct InputPair {
  const InputSpec* first;
  const InputSpec* second;
  WordSet stems;         // of both inputs' words
  WordSet symbol_stems;  // of the words their symbols share: "price" of price_1
};

// The free inputs that come as a pair: numbered ("price_1" and "price_2") or a value
// before and after ("begin_value" and "end_value").
std::vector<InputPair> free_input_pairs(const ReaderState& state) {
  std::vector<InputPair> pairs;
  for (const InputSpec* first : state.free_inputs(InputClass::Scalar)) {
    const auto second_symbol = second_of_pair(first->symbol);
    if (!second_symbol) continue;
    for (const InputSpec* second : state.free_inputs(InputClass::Scalar)) {
      if (second->symbol != second_symbol->first) continue;
      WordSet stems = state.words_of(*first).stems;
      const WordSet& more = state.words_of(*second).stems;
      stems.insert(more.begin(), more.end());
      WordSet symbol;
      for (const std::string& piece : split_pieces(second_symbol->second, '_')) symbol.insert(normalize_word(piece));
      pairs.push_back({first, second, std::move(stems), stems_of(symbol)});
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

// A point written as an amount at a price: "sells 300 cups at 3", a few words at most
// between the amount and "at" and between "at" and its value.
struct AtPoint {
  const StatedNumber* amount;
  const StatedNumber* at;
};

std::vector<AtPoint> points_written_at(const ReaderState& state) {
  constexpr std::size_t kMostWordsBetween = 3;
  std::vector<AtPoint> points;
  for (const StatedNumber& n : state.view.numbers()) {
    if (state.used[n.position] || n.percent) continue;
    std::size_t q = n.position + 1;
    while (q < state.tokens.size() && q <= n.position + kMostWordsBetween && state.tokens[q].kind == TokenKind::Word &&
           state.tokens[q].text != "at") {
      ++q;
    }
    if (q == n.position + 1 || q + 1 >= state.tokens.size() || state.tokens[q].text != "at") continue;
    // "at 3", "at $3", "at an income of 3000"
    std::size_t value = q + 1;
    while (value + 1 < state.tokens.size() && value <= q + kMostWordsBetween &&
           state.tokens[value].kind != TokenKind::Number) {
      ++value;
    }
    const StatedNumber* at = state.view.number_at(value);
    if (at == nullptr || state.used[value] || at->percent) continue;
    points.push_back({&n, at});
  }
  return points;
}

// Two points written as amounts at prices ("300 cups at 3 and 240 cups at 3.5") fill two
// numbered input pairs, one input of which is measured at the other ("quantity demanded
// at the first price"): each amount its numbered quantity, each "at" value its price.
void read_points_written_at(ReaderState& state) {
  const std::vector<InputPair> pairs = free_input_pairs(state);
  const InputPair* amounts = nullptr;
  const InputPair* ats = nullptr;
  for (const InputPair& a : pairs) {
    const WordSet& measured_at = state.words_of(*a.first).measured_at;
    if (measured_at.empty()) continue;
    for (const InputPair& b : pairs) {
      if (&a == &b || b.symbol_stems.empty()) continue;
      const bool measured_at_b = std::all_of(b.symbol_stems.begin(), b.symbol_stems.end(),
                                             [&](const std::string& w) { return measured_at.contains(w); });
      if (!measured_at_b) continue;
      if (amounts != nullptr) return;  // two ways to read the points
      amounts = &a;
      ats = &b;
    }
  }
  if (amounts == nullptr) return;
  const std::vector<AtPoint> points = points_written_at(state);
  if (points.size() != 2) return;
  const std::array<std::pair<const InputSpec*, const InputSpec*>, 2> slots = {
      {{amounts->first, ats->first}, {amounts->second, ats->second}}};
  for (std::size_t k = 0; k < 2; ++k) {
    if (!fits_number(state, *points[k].amount, *slots[k].first) || !fits_number(state, *points[k].at, *slots[k].second)) {
      return;
    }
  }
  for (std::size_t k = 0; k < 2; ++k) {
    state.assign(slots[k].first->symbol, number_value(state, *points[k].amount, *slots[k].first));
    state.assign(slots[k].second->symbol, number_value(state, *points[k].at, *slots[k].second));
    state.used[points[k].amount->position] = true;
    state.used[points[k].at->position] = true;
  }
}

}  // namespace

void describe_measured_at(const InputSpec& input, InputWords& words) {
  const std::string meaning = unicode::to_lower(input.meaning);
  const std::size_t at = meaning.find(" at ");
  if (at != std::string::npos) words.measured_at = stems_of(word_set_of(std::string_view(meaning).substr(at + 4)));
}

void read_stated_pairs(ReaderState& state) {
  read_points_written_at(state);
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
