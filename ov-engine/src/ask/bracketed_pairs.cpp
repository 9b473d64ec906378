// Two names with values in brackets, "fund X (return 8%, volatility 15%)": each name's values
// fill the pairs of inputs their words name.
#include <optional>
#include <vector>

#include "ask/number_fit.h"
#include "ask/pair_inputs.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// One value in brackets after a name, with the words that say what it is: "return 8%".
struct BracketedValue {
  std::vector<WeightedWord> words;
  std::vector<std::string> stems;
  const StatedNumber* number;
};

// The values in brackets right after a name, each words and a number: "fund X (return 8%, volatility 15%)".
std::optional<std::vector<BracketedValue>> bracketed_values(const ReaderState& state, std::size_t open) {
  const auto& tokens = state.tokens;
  if (open == 0 || tokens[open - 1].kind != TokenKind::Word || !is_symbol(tokens[open], "(")) return std::nullopt;
  std::vector<BracketedValue> values;
  for (std::size_t q = open + 1;;) {
    BracketedValue value{{}, {}, nullptr};
    for (; q < tokens.size() && tokens[q].kind == TokenKind::Word; ++q) {
      const std::string& word = state.view.words_of(q).word;
      if (is_stop_word(word)) continue;
      value.words.push_back({word, 1.0f});
      value.stems.push_back(state.terms().context_stem(word));
    }
    const StatedNumber* n = state.view.number_at(q);
    if (value.words.empty() || n == nullptr || n->exponent || state.ledger().consumed(q)) return std::nullopt;
    value.number = n;
    values.push_back(std::move(value));
    q += 1 + (n->percent ? 1 : 0);
    if (q < tokens.size() && is_symbol(tokens[q], ")")) return values;
    if (q >= tokens.size() || !is_symbol(tokens[q], ",")) return std::nullopt;
    ++q;
  }
}

}  // namespace

// Two names with values in brackets: each place's values go to the input pair their words name by a margin.
void read_bracketed_pairs(ReaderState& state) {
  std::vector<std::vector<BracketedValue>> groups;
  for (std::size_t i = 0; i < state.tokens.size(); ++i) {
    if (auto values = bracketed_values(state, i)) groups.push_back(std::move(*values));
  }
  if (groups.size() != 2 || groups[0].size() != groups[1].size()) return;
  const std::vector<FreeInputPair> inputs = free_input_pairs(state);
  // A row per value of the first, a column per input pair both values fit.
  ScoreMatrix matrix(groups[0].size(), std::vector<float>(inputs.size(), -1.0f));
  const auto& weights = state.index.word_weight;
  for (std::size_t k = 0; k < groups[0].size(); ++k) {
    for (std::size_t c = 0; c < inputs.size(); ++c) {
      const FreeInputPair& pair = inputs[c];
      if (fits_number(state, *groups[0][k].number, *pair.first) &&
          fits_number(state, *groups[1][k].number, *pair.second)) {
        matrix[k][c] = stem_match_score(groups[0][k].words, groups[0][k].stems, pair.stems, weights) +
                       stem_match_score(groups[1][k].words, groups[1][k].stems, pair.stems, weights);
      }
    }
  }
  const Assignment placed = assign_with_margin(matrix, kPairMargin);
  if (!placed.free_rows.empty()) return;
  for (const auto& [k, c] : placed.pairs) {
    place_number(state, *groups[0][k].number, *inputs[c].first);
    place_number(state, *groups[1][k].number, *inputs[c].second);
  }
}

}  // namespace ov::ask
