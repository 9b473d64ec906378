// Amounts with their times ("pays 0.75 in 3 months and another in 9") fill the lists of amounts
// and of times that the terms pair, each time counted in the period of the list of times.
#include <algorithm>
#include <optional>
#include <vector>

#include "ask/list_inputs.h"
#include "ask/number_fit.h"
#include "ask/reading_tools.h"

namespace ov::ask {
namespace {

// One amount and its time: "0.75 in 3 months", or after a first one "another in 9".
struct TimedAmount {
  std::size_t first = 0;  // the amount's token: its number, or "another"
  std::size_t end = 0;    // the token after its time
  double amount = 0;
  double time = 0;        // in the period the list of times counts in
  std::size_t time_at = 0;  // the token of the time whose period counts its time: its own, or the first's
};

// A plain amount, free: no percent, unit or period.
bool free_amount(const ReaderState& state, std::size_t p) {
  const StatedNumber* n = state.view.number_at(p);
  return n != nullptr && !n->percent && !n->unit && n->period == Period::None && !state.ledger().consumed(p);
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
    if (q + 1 < tokens.size() && tokens[q].text == "of" && free_amount(state, q + 1)) {
      out.amount = tokens[q + 1].number;
      q += 2;
    }
  } else if (free_amount(state, p)) {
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
  out.time_at = time->position;
  if (is_time_span(*time)) {
    out.time = numeric_value(number_value(state, *time, times)).value_or(0.0);
  } else if (previous != nullptr && time->period == Period::None && !time->unit) {
    // "and another in 9": counted as the first time was.
    if (!(tokens[previous->time_at].number > 0)) return std::nullopt;
    out.time_at = previous->time_at;
    out.time = number_in_input_period(state, *state.view.number_at(out.time_at), tokens[time->position].number,
                                      state.words_of(times));
  } else {
    return std::nullopt;
  }
  out.end = time->position + 1 + time->after;
  return out;
}

// The timed amounts of one run: the first after a word of paying or of the amounts ("pays 0.75"; "55 in
// 6 months" alone is no dividend), each other one after only "and" or commas since the previous time.
std::vector<TimedAmount> timed_amounts(const ReaderState& state, const InputSpec& amounts,
                                       const InputSpec& times) {
  const auto tokens = state.tokens;
  const auto joins = [](const QuestionToken& t) { return t.text == "and" || t.source == ","; };
  std::vector<TimedAmount> found;
  for (std::size_t p = 0; p < tokens.size(); ++p) {
    const TimedAmount* previous = found.empty() ? nullptr : &found.back();
    std::optional<TimedAmount> timed = timed_amount_at(state, times, p, previous);
    if (!timed) continue;
    if (previous == nullptr && !named_right_before(state, p, state.terms().payment_verbs) &&
        !named_right_before(state, p, state.words_of(amounts).stems)) {
      continue;
    }
    if (previous != nullptr &&
        (previous->end > p || !std::all_of(tokens.begin() + previous->end, tokens.begin() + p, joins))) {
      break;
    }
    p = timed->end - 1;
    found.push_back(std::move(*timed));
  }
  return found;
}

}  // namespace

void read_timed_amounts(ReaderState& state) {
  // The first free lists of amounts and of their times, counted in a period, that the terms pair.
  const auto free_vector = [&](const std::string& s) { return free_input_of_type(state, s, "vector"); };
  const auto lists = std::ranges::find_if(state.terms().timed_lists, [&](const TimedLists& declared) {
    const InputSpec* times = free_vector(declared.times);
    return free_vector(declared.amounts) != nullptr && times != nullptr &&
           counts_time(state.words_of(*times));
  });
  if (lists == state.terms().timed_lists.end()) return;
  const InputSpec& amounts_input = *free_vector(lists->amounts);
  const InputSpec& times_input = *free_vector(lists->times);
  const std::vector<TimedAmount> found = timed_amounts(state, amounts_input, times_input);
  if (found.empty()) return;
  json::Value amounts = json::Value::array(), times = json::Value::array();
  for (const TimedAmount& t : found) {
    amounts.push_back(json::Value::from_double(t.amount));
    times.push_back(json::Value::from_double(t.time));
    // Each number with its time words: "in 3 months" is the time 0.25.
    for (std::size_t k = t.first; k < t.end; ++k) {
      if (const StatedNumber* n = state.view.number_at(k)) state.consume({k, k + 1 + n->after}, WordRole::Value);
    }
    for (const InputSpec* input : {&amounts_input, &times_input}) state.note_said_by(input->symbol, {t.first, t.end});
  }
  state.assign(amounts_input.symbol, InputValue(std::move(amounts)));
  state.assign(times_input.symbol, InputValue(std::move(times)));
}

}  // namespace ov::ask
