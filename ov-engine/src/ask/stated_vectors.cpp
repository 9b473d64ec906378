// Vectors and a covariance matrix written as a few numbers rather than as lists:
// "variances 0.02 and 0.05 and covariance 0.004" is a covariance matrix, "expected returns
// of 10% and 15%" a vector of two, "60% and 40%" or "a 50/50 mix" the weights of a split.
// Amounts written each with the time it falls at, "pays 0.75 in 3 months and another
// after 9", fill a list of amounts and the list of their times that the terms pair.
#include <algorithm>
#include <optional>

#include "ask/number_fit.h"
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

// Whether one of the three words right before token p, stop words aside, has a stem of the
// set: "expected returns of 10%", "pays 0.75".
bool named_right_before(const ReaderState& state, std::size_t p, const WordSet& stems) {
  constexpr std::size_t kWordsBack = 3;
  for (std::size_t i = p, words = 0; i > 0 && words < kWordsBack; --i) {
    const QuestionToken& t = state.tokens[i - 1];
    if (t.kind != TokenKind::Word) return false;
    if (is_stop_word(t.text)) continue;
    if (stems.contains(word_stem(state.view.words_of(i - 1).word))) return true;
    ++words;
  }
  return false;
}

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

// A written split: the weights as a vector, or the first asset's weight.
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

// The one free vector input the words right before the pair name: "expected returns of 10% and 15%".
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
    const InputSpec* input = vector_named_before(state, std::min(pair.first, pair.second));
    const bool split = percent_follows(state.tokens, pair.first) &&
                       state.tokens[pair.first].number + state.tokens[pair.second].number == 100;
    if (input == nullptr && split) input = free_split_input(state, "vector");
    if (input == nullptr) continue;
    const double a = value_at(state.tokens, pair.first), b = value_at(state.tokens, pair.second);
    state.assign(input->symbol, InputValue(two_items(a, b)));
    mark_used(state, {pair.first, pair.second});
  }
}

struct FreeTimedLists {
  const InputSpec* amounts;
  const InputSpec* times;
};

// The free lists of amounts and of their times, counted in a period, that the terms pair.
std::optional<FreeTimedLists> free_timed_lists(const ReaderState& state) {
  for (const TimedLists& declared : state.terms().timed_lists) {
    const InputSpec* amounts = free_input_of_type(state, declared.amounts, "vector");
    const InputSpec* times = free_input_of_type(state, declared.times, "vector");
    if (amounts != nullptr && times != nullptr && counts_time(state.words_of(*times))) {
      return FreeTimedLists{amounts, times};
    }
  }
  return std::nullopt;
}

// One amount and its time: "0.75 in 3 months", "1.2 after 4 months", and after a first
// one, "another in 9" (the same amount, its time in the first one's period).
struct TimedAmount {
  std::size_t first = 0;  // the amount's token: its number, or "another"
  std::size_t end = 0;    // the token after its time
  double amount = 0;
  double time = 0;        // in the period the list of times counts in
  std::size_t time_at = 0;  // its time's token
};

// Whether the words right before the amount say what it is: a word of the list of amounts
// or of paying ("pays 0.75", "a dividend of 1").
bool introduced(const ReaderState& state, const InputSpec& amounts, std::size_t position) {
  return named_right_before(state, position, state.terms().payment_verbs) ||
         named_right_before(state, position, state.words_of(amounts).stems);
}

// Whether only "and" or a comma stand between the previous time and the amount.
bool follows_on(const ReaderState& state, const TimedAmount& previous, std::size_t position) {
  for (std::size_t q = previous.end; q < position; ++q) {
    if (state.tokens[q].text != "and" && state.tokens[q].source != ",") return false;
  }
  return previous.end <= position;
}

// A plain amount, free: no percent, unit or period.
const StatedNumber* free_amount(const ReaderState& state, std::size_t position) {
  const StatedNumber* n = state.view.number_at(position);
  if (n == nullptr || n->percent || n->unit || n->period != Period::None || state.ledger().consumed(position)) return nullptr;
  return n;
}

// The timed amount written from token p: an amount, or "another" after a first one, then
// "in" or "after" and its time. A time needs its period, except after a first one.
std::optional<TimedAmount> timed_amount_at(const ReaderState& state, const InputSpec& times, std::size_t p,
                                           const TimedAmount* previous) {
  const auto& tokens = state.tokens;
  TimedAmount out{.first = p};
  std::size_t q = p;
  if (previous != nullptr && tokens[p].kind == TokenKind::Word && tokens[p].text == "another") {
    out.amount = previous->amount;
    ++q;
    if (q + 1 < tokens.size() && tokens[q].text == "of" && free_amount(state, q + 1) != nullptr) {
      out.amount = tokens[q + 1].number;
      q += 2;
    }
  } else if (free_amount(state, p) != nullptr) {
    out.amount = tokens[p].number;
    ++q;
    // "a 1.50 dividend in 4 months": the amount's noun may stand before its time.
    if (q + 1 < tokens.size() && tokens[q].kind == TokenKind::Word && !is_stop_word(tokens[q].text)) ++q;
  } else {
    return std::nullopt;
  }
  if (q + 1 >= tokens.size() || (tokens[q].text != "in" && tokens[q].text != "after")) return std::nullopt;
  const StatedNumber* time = state.view.number_at(q + 1);
  if (time == nullptr || time->percent || state.ledger().consumed(time->position)) return std::nullopt;
  if (is_time_span(*time)) {
    out.time = numeric_value(number_value(state, *time, times)).value_or(0.0);
  } else if (previous != nullptr && time->period == Period::None && !time->unit) {
    // "and another in 9": counted as the first time was.
    const double first = tokens[previous->time_at].number;
    if (!(first > 0)) return std::nullopt;
    out.time = tokens[time->position].number * previous->time / first;
  } else {
    return std::nullopt;
  }
  out.time_at = time->position;
  out.end = time->position + 1 + time->after;
  return out;
}

// The amounts with their times that the question writes in one run, the first introduced
// by its words: "55 in 6 months" alone is no dividend.
std::vector<TimedAmount> timed_amounts(const ReaderState& state, const FreeTimedLists& lists) {
  std::vector<TimedAmount> found;
  for (std::size_t p = 0; p < state.tokens.size(); ++p) {
    const TimedAmount* previous = found.empty() ? nullptr : &found.back();
    std::optional<TimedAmount> timed = timed_amount_at(state, *lists.times, p, previous);
    if (!timed) continue;
    const bool in_run = previous == nullptr ? introduced(state, *lists.amounts, p) : follows_on(state, *previous, p);
    if (!in_run && previous != nullptr) break;
    if (!in_run) continue;
    p = timed->end - 1;
    found.push_back(std::move(*timed));
  }
  return found;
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

void read_timed_amounts(ReaderState& state) {
  const std::optional<FreeTimedLists> lists = free_timed_lists(state);
  if (!lists) return;
  const std::vector<TimedAmount> found = timed_amounts(state, *lists);
  if (found.empty()) return;
  json::Value amounts = json::Value::array();
  json::Value times = json::Value::array();
  for (const TimedAmount& t : found) {
    amounts.push_back(json::Value::from_double(t.amount));
    times.push_back(json::Value::from_double(t.time));
    // Each number with its time words: "in 3 months" is the time 0.25.
    for (std::size_t k = t.first; k < t.end; ++k) {
      if (const StatedNumber* n = state.view.number_at(k)) state.consume({k, k + 1 + n->after}, WordRole::Value);
    }
  }
  state.assign(lists->amounts->symbol, InputValue(std::move(amounts)));
  state.assign(lists->times->symbol, InputValue(std::move(times)));
}

}  // namespace ov::ask
