// Amounts written each with the time it falls at, "pays 0.75 in 3 months and another
// after 9", fill a list of amounts and the list of their times that the terms pair.
#include <optional>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {
namespace {

struct FreeTimedLists {
  const InputSpec* amounts;
  const InputSpec* times;
};

// The free list of amounts and the free list of their times that the terms pair, the times
// counted in a period: the dividends and the time of each.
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
  std::vector<std::size_t> numbers;  // the tokens of its numbers
};

// Whether the words right before the amount say what it is: a word of the list of amounts
// or of paying ("pays 0.75", "a dividend of 1", "dividends of 1.2").
bool introduced(const ReaderState& state, const InputSpec& amounts, std::size_t position) {
  return named_right_before(state, position, state.terms().payment_verbs) ||
         named_right_before(state, position, state.words_of(amounts).stems);
}

// Whether only "and" or a comma stand between the previous time and the amount: "0.75 in
// 3 months and 0.75 in 9 months".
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
      out.numbers.push_back(q + 1);
      q += 2;
    }
  } else if (free_amount(state, p) != nullptr) {
    out.amount = tokens[p].number;
    out.numbers.push_back(p);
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
    const double first = tokens[previous->numbers.back()].number;
    if (!(first > 0)) return std::nullopt;
    out.time = tokens[time->position].number * previous->time / first;
  } else {
    return std::nullopt;
  }
  out.numbers.push_back(time->position);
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
    if (!in_run) {
      if (previous != nullptr) break;
      continue;
    }
    p = timed->end - 1;
    found.push_back(std::move(*timed));
  }
  return found;
}

}  // namespace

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
