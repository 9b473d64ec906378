// Vectors written as a few numbers: a covariance matrix, a split, a pair named by the words before it.
#include <algorithm>
#include <optional>
#include <utility>

#include "ask/list_inputs.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "num/decimal_shift.h"

namespace ov::ask {
namespace {

constexpr std::size_t kMostAssets = 6;
constexpr std::size_t kWordsBeforeValues = 2;  // "variances of 0.04", "covariance is 0.006"

// The first free input of that type the terms say takes a split: the weights, or the first weight.
const InputSpec* free_split_input(const ReaderState& state, std::string_view type) {
  for (const std::string& symbol : state.terms().splits) {
    if (const InputSpec* input = free_input_of_type(state, symbol, type)) return input;
  }
  return nullptr;
}

// The run of numbers written after a word of one of the stems: "covariance is 0.006".
std::optional<StatedList> list_after_word(const ReaderState& state, const WordSet& stems) {
  const auto tokens = state.tokens;
  for (std::size_t w = 0; w < tokens.size(); ++w) {
    if (tokens[w].kind != TokenKind::Word || !stems.contains(word_stem(state.view.words_of(w).word))) continue;
    std::size_t p = w + 1;
    while (p <= w + kWordsBeforeValues && is_stop_word(word_text(tokens, p))) ++p;
    if (!is_number(tokens, p) || state.ledger().consumed(p)) continue;
    WordLedger trial = state.ledger();
    std::size_t after = 0;
    if (auto run = take_number_run(state, trial, p, 1, after)) return run;
  }
  return std::nullopt;
}

double value_at(std::span<const QuestionToken> tokens, std::size_t p) {
  return percent_follows(tokens, p) ? num::shift_point_left(tokens[p].number, 2) : tokens[p].number;
}

// Gives the input the values x and y of tokens a and b, x alone where it takes a number, and uses both.
void take_two(ReaderState& state, const InputSpec& input, std::size_t a, std::size_t b, double x, double y) {
  const json::Value pair = json::Value::array({json::Value::from_double(x), json::Value::from_double(y)});
  state.assign(input.symbol, input.type == "vector" ? InputValue(pair) : InputValue(x));
  for (std::size_t p : {a, b}) {
    state.consume({p, value_end(state.tokens, p)}, WordRole::Value);
    state.note_said_by(input.symbol, {p, value_end(state.tokens, p)});
  }
}

// n diagonal entries and the n(n-1)/2 above them in the order (1,2), (1,3), ..., (2,3), ...
void read_symmetric_matrix(ReaderState& state, const SymmetricMatrix& terms) {
  const InputSpec* input = free_input_of_type(state, terms.input, "matrix");
  if (input == nullptr) return;
  const std::optional<StatedList> variances = list_after_word(state, terms.diagonal);
  const std::optional<StatedList> covariances = list_after_word(state, terms.off_diagonal);
  if (!variances || !covariances) return;
  const json::Value diagonal = list_for_input(*variances, state.words_of(*input));
  const json::Value above = list_for_input(*covariances, state.words_of(*input));
  const std::size_t n = diagonal.size();
  if (n < 2 || n > kMostAssets || above.size() != n * (n - 1) / 2) return;
  json::Value rows = json::Value::array();
  for (std::size_t i = 0; i < n; ++i) {
    json::Value row = json::Value::array();
    for (std::size_t j = 0; j < n; ++j) {
      // Entry (a, b) above the diagonal is item a(2n - a - 1)/2 + b - a - 1 of the list.
      const std::size_t a = std::min(i, j), b = std::max(i, j);
      row.push_back(i == j ? diagonal.items()[i] : above.items()[a * (2 * n - a - 1) / 2 + b - a - 1]);
    }
    rows.push_back(std::move(row));
  }
  state.assign(input->symbol, InputValue(std::move(rows)));
  take_list(state, *variances, input->symbol);
  take_list(state, *covariances, input->symbol);
}

// The two percent shares of a split adding up to 100: "a 50/50 mix", or the only two "55% in" or "of".
std::optional<std::pair<std::size_t, std::size_t>> written_split(const ReaderState& state) {
  const auto tokens = state.tokens;
  const auto free_pair = [&](std::size_t a, std::size_t b) {
    return !state.ledger().consumed(a) && !state.ledger().consumed(b) && tokens[a].number + tokens[b].number == 100;
  };
  std::vector<std::size_t> put_in;
  for (std::size_t p = 0; p + 2 < tokens.size(); ++p) {
    if (!is_number(tokens, p)) continue;
    if (tokens[p + 1].source == "/" && !tokens[p + 1].space_before && is_number(tokens, p + 2) &&
        !tokens[p + 2].space_before && free_pair(p, p + 2)) {
      return std::pair{p, p + 2};
    }
    if (percent_follows(tokens, p) && word_among(tokens, p + 2, {"in", "into", "of"})) put_in.push_back(p);
  }
  if (put_in.size() == 2 && free_pair(put_in[0], put_in[1])) return std::pair{put_in[0], put_in[1]};
  return std::nullopt;
}

// A written split: the weights as a vector, or the first asset's weight.
void read_written_split(ReaderState& state) {
  const auto split = written_split(state);
  if (!split) return;
  const auto [first, second] = *split;
  // Each share counts in percent, written with "%" or not.
  const double first_share = num::shift_point_left(state.tokens[first].number, 2),
               second_share = num::shift_point_left(state.tokens[second].number, 2);
  const InputSpec* weights = free_split_input(state, "vector");
  if (weights == nullptr) weights = free_split_input(state, "number");
  if (weights == nullptr) return;
  take_two(state, *weights, first, second, first_share, second_share);
  for (std::size_t p = first + 1; p < second; ++p) {
    if (state.tokens[p].source == "/") state.consume({p, p + 1}, WordRole::Value);
    if (state.tokens[p].source == "/") state.note_said_by(weights->symbol, {p, p + 1});
  }
}

// A pair of values read as a vector of two: named by the words before it, or a split of 100%.
void read_pairs_as_vectors(ReaderState& state) {
  for (const StatedPair& pair : state.view.pairs()) {
    if (pair.first == pair.second || state.ledger().consumed(pair.first) || state.ledger().consumed(pair.second)) continue;
    // The one free vector the words right before the pair name: "expected returns of 10% and 15%".
    const InputSpec* input = only_list_input(state, [&](const InputSpec& i) {
      const WordSet& stems = state.words_of(i).symbol_stems;
      return i.type == "vector" && named_right_before(state, std::min(pair.first, pair.second), stems);
    });
    const bool split = percent_follows(state.tokens, pair.first) &&
                       state.tokens[pair.first].number + state.tokens[pair.second].number == 100;
    if (input == nullptr && split) input = free_split_input(state, "vector");
    if (input == nullptr) continue;
    const double a = value_at(state.tokens, pair.first), b = value_at(state.tokens, pair.second);
    take_two(state, *input, pair.first, pair.second, a, b);
  }
}

}  // namespace

void read_stated_vectors(ReaderState& state) {
  for (const SymmetricMatrix& matrix : state.terms().symmetric_matrices) read_symmetric_matrix(state, matrix);
  read_written_split(state);
  read_pairs_as_vectors(state);
}

}  // namespace ov::ask
