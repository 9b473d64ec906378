// Vectors and a covariance matrix written as a few numbers rather than as lists:
// "variances 0.02 and 0.05 and covariance 0.004" is a covariance matrix, "expected returns
// of 10% and 15%" a vector of two, "60% and 40%" or "a 50/50 mix" the weights of a split.
#include <algorithm>
#include <optional>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "num/decimal_shift.h"

namespace ov::ask {
namespace {

constexpr std::size_t kMostAssets = 6;
constexpr std::size_t kWordsBeforeValues = 2;  // "variances of 0.04", "covariance is 0.006"

bool is_number(std::span<const QuestionToken> tokens, std::size_t i) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Number;
}

// The first free input the terms say takes a split, of that type: the weights of a list
// of assets, or the first asset's weight where the second is the rest.
const InputSpec* free_split_input(const ReaderState& state, std::string_view type) {
  for (const std::string& symbol : state.terms().splits) {
    if (const InputSpec* input = free_input_of_type(state, symbol, type)) return input;
  }
  return nullptr;
}

// The run of numbers written after a word of one of the stems: "variances 0.04, 0.09 and
// 0.0625", "covariance is 0.006".
std::optional<StatedList> list_after_word(const ReaderState& state, const WordSet& stems) {
  const auto tokens = state.tokens;
  for (std::size_t w = 0; w < tokens.size(); ++w) {
    if (tokens[w].kind != TokenKind::Word || !stems.contains(word_stem(state.view.words_of(w).word))) continue;
    std::size_t p = w + 1;
    for (std::size_t skipped = 0; p < tokens.size() && skipped < kWordsBeforeValues && tokens[p].kind == TokenKind::Word &&
                                  is_stop_word(tokens[p].text);
         ++p, ++skipped) {
    }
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

json::Value two_items(double a, double b) {
  return json::Value::array({json::Value::from_double(a), json::Value::from_double(b)});
}

void mark_used(ReaderState& state, const std::vector<std::size_t>& positions) {
  for (std::size_t p : positions) {
    state.consume({p, percent_follows(state.tokens, p) ? p + 2 : p + 1}, WordRole::Value);
  }
}

// n diagonal entries and n(n-1)/2 entries above them, in the order (1,2), (1,3), ...,
// (2,3), ...: "variances 0.02 and 0.05 and covariance 0.004".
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

// The tokens of the two shares of a split written in percent that add up to 100: "a 50/50
// mix", or the only two percents put into something or taken of it, "55% in an equity fund
// ... and 45% in a bond fund". Nothing when the question writes none.
std::optional<std::pair<std::size_t, std::size_t>> written_split(const ReaderState& state) {
  const auto tokens = state.tokens;
  const auto free_pair = [&](std::size_t a, std::size_t b) {
    return !state.ledger().consumed(a) && !state.ledger().consumed(b) && tokens[a].number + tokens[b].number == 100;
  };
  for (std::size_t p = 0; p + 2 < tokens.size(); ++p) {
    if (is_number(tokens, p) && tokens[p + 1].source == "/" && !tokens[p + 1].space_before &&
        is_number(tokens, p + 2) && !tokens[p + 2].space_before && free_pair(p, p + 2)) {
      return std::pair{p, p + 2};
    }
  }
  std::vector<std::size_t> put_in;
  for (std::size_t p = 0; p + 2 < tokens.size(); ++p) {
    if (is_number(tokens, p) && percent_follows(tokens, p) &&
        (tokens[p + 2].text == "in" || tokens[p + 2].text == "into" || tokens[p + 2].text == "of")) {
      put_in.push_back(p);
    }
  }
  if (put_in.size() == 2 && free_pair(put_in[0], put_in[1])) return std::pair{put_in[0], put_in[1]};
  return std::nullopt;
}

// A written split: the weights as a vector, or the first asset's weight where the second
// is the rest.
void read_written_split(ReaderState& state) {
  const auto split = written_split(state);
  if (!split) return;
  const auto [first, second] = *split;
  // Each share counts in percent, written with "%" or not.
  const double first_share = num::shift_point_left(state.tokens[first].number, 2),
               second_share = num::shift_point_left(state.tokens[second].number, 2);
  if (const InputSpec* weights = free_split_input(state, "vector")) {
    state.assign(weights->symbol, InputValue(two_items(first_share, second_share)));
  } else if (const InputSpec* weight = free_split_input(state, "number")) {
    state.assign(weight->symbol, InputValue(first_share));
  } else {
    return;
  }
  mark_used(state, {first, second});
  for (std::size_t p = first + 1; p < second; ++p) {
    if (state.tokens[p].source == "/") state.consume({p, p + 1}, WordRole::Value);
  }
}

// The free vector input that the words right before the pair name by its symbol:
// "expected returns of 10% and 15%", "funds expecting 8% and 12%", "weights 0.6 and 0.4".
const InputSpec* vector_named_before(const ReaderState& state, std::size_t first) {
  const InputSpec* named = nullptr;
  for (const InputSpec* input : state.free_inputs(InputClass::List)) {
    if (input->type != "vector" || !named_right_before(state, first, state.words_of(*input).symbol_stems)) continue;
    if (named != nullptr) return nullptr;
    named = input;
  }
  return named;
}

// A pair of values read as a vector of two: named by the words before it, or, written in
// percent and adding up to 100%, the weights of a split.
void read_pairs_as_vectors(ReaderState& state) {
  for (const StatedPair& pair : state.view.pairs()) {
    if (pair.first == pair.second || state.ledger().consumed(pair.first) || state.ledger().consumed(pair.second)) continue;
    const std::size_t first = std::min(pair.first, pair.second);
    const InputSpec* input = vector_named_before(state, first);
    const bool split = percent_follows(state.tokens, pair.first) &&
                       state.tokens[pair.first].number + state.tokens[pair.second].number == 100;
    if (input == nullptr && split) input = free_split_input(state, "vector");
    if (input == nullptr) continue;
    const double a = value_at(state.tokens, pair.first), b = value_at(state.tokens, pair.second);
    state.assign(input->symbol, InputValue(two_items(a, b)));
    mark_used(state, {pair.first, pair.second});
  }
}

}  // namespace

const InputSpec* free_input_of_type(const ReaderState& state, std::string_view symbol, std::string_view type) {
  const InputSpec* input = state.free_input(symbol);
  return input != nullptr && input->type == type ? input : nullptr;
}

void read_stated_vectors(ReaderState& state) {
  for (const SymmetricMatrix& matrix : state.terms().symmetric_matrices) read_symmetric_matrix(state, matrix);
  read_written_split(state);
  read_pairs_as_vectors(state);
}

}  // namespace ov::ask
