// Values tied to spans of time. "Dividends grow 15% for 5 years": a rate written right before
// the span it lasts for fills the rate the terms pair with the input counting the span; two
// rates each tied to its span ("3% for 2 years and 4% for 5 years") fill a pair of rates and a
// pair of spans, in order. Years of the calendar bound a span, and values stated at them are
// the two ends of a change.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {
namespace {

constexpr std::string_view kOpensSpan[] = {"for", "over", "during"};

struct RateAndSpan {
  const StatedNumber* rate;
  const StatedNumber* span;
};

// The free rates each written right before their span ("15% for 5 years"; "3% at 2 years" if `at`).
std::vector<RateAndSpan> rates_tied_to_spans(const ReaderState& state, bool at) {
  std::vector<RateAndSpan> ties;
  for (const StatedNumber& rate : state.view.numbers()) {
    const std::size_t word = rate.position + 1 + rate.after;
    if (!rate.percent || state.ledger().consumed(rate.position) || word + 1 >= state.view.size()) continue;
    if (!is_one_of(state.view[word].text, kOpensSpan) && !(at && state.view[word].text == "at")) continue;
    const StatedNumber* span = state.view.number_at(word + 1);
    if (span != nullptr && is_time_span(*span)) ties.push_back({&rate, span});
  }
  return ties;
}

// Fills the two inputs from the rate and the span it is tied to.
void place(ReaderState& state, const RateAndSpan& tie, const InputSpec& rate_input, const InputSpec& span_input) {
  state.assign(rate_input.symbol, number_value(state, *tie.rate, rate_input));
  state.assign(span_input.symbol, number_value(state, *tie.span, span_input));
  state.consume_value({tie.rate->position, tie.rate->position + 2}, rate_input.symbol);
  state.consume_value({tie.span->position, tie.span->position + 1}, span_input.symbol);
}

void read_rates_tied_to_spans(ReaderState& state) {
  std::optional<std::pair<const InputSpec*, const InputSpec*>> rates, spans;
  for (const InputSpec& input : state.procedure.inputs) {
    // The free input the terms pair with a free one as its second.
    const std::optional<std::string> paired = state.terms().second_of(input.symbol);
    const InputSpec* second = paired && !state.has(input.symbol) ? state.free_input(*paired) : nullptr;
    if (second == nullptr) continue;
    const InputWords& words = state.words_of(input);
    if (words.takes_percent && !rates) rates.emplace(&input, second);
    else if (counts_time(words) && !spans) spans.emplace(&input, second);
  }
  if (!rates || !spans) return;
  // A span tied to two rates reads as none.
  const std::vector<RateAndSpan> ties = rates_tied_to_spans(state, true);
  if (ties.size() != 2 || ties[0].span == ties[1].span) return;
  const auto fits = [&](const RateAndSpan& tie, const InputSpec* rate, const InputSpec* span) {
    return fits_number(state, *tie.rate, *rate) && fits_number(state, *tie.span, *span);
  };
  if (!fits(ties[0], rates->first, spans->first) || !fits(ties[1], rates->second, spans->second)) return;
  place(state, ties[0], *rates->first, *spans->first);
  place(state, ties[1], *rates->second, *spans->second);
}

// The free value stated at the calendar year at p: "1.9 million in 2024", "2024: 1.9 million".
const StatedNumber* value_at_year(const ReaderState& state, std::size_t p) {
  const auto tokens = state.tokens;
  const auto usable = [&](std::size_t k) -> const StatedNumber* {
    const StatedNumber* n = state.view.number_at(k);
    if (n == nullptr || n->calendar_year || n->percent || n->period != Period::None || state.ledger().consumed(k)) return nullptr;
    return n;
  };
  if (p >= 2 && (word_at(tokens, p - 1, "in") || word_at(tokens, p - 1, "by"))) {
    const std::size_t before = p - 2;
    if (const StatedNumber* n = usable(before)) return n;
    // One noun between: "52,000 residents in 2020".
    if (before >= 1 && tokens[before].kind == TokenKind::Word) {
      if (const StatedNumber* n = usable(before - 1); n != nullptr && n->after == 0) return n;
    }
  }
  if (p + 2 < tokens.size() && is_symbol(tokens[p + 1], ":")) return usable(p + 2);
  return nullptr;
}

// Fills the two ends of a change from the values stated at the two years.
void read_values_at_years(ReaderState& state, const StatedNumber& earlier, const StatedNumber& later) {
  const StatedNumber* from = value_at_year(state, earlier.position);
  const StatedNumber* to = value_at_year(state, later.position);
  if (from == nullptr || to == nullptr || from == to) return;
  const auto ends = only_one(state.terms().changes_of, [&](const InputPair& pair) {
    const InputSpec* first = state.free_input(pair.first);
    const InputSpec* second = state.free_input(pair.second);
    return first != nullptr && second != nullptr && fits_number(state, *from, *first) &&
           fits_number(state, *to, *second);
  });
  if (!ends) return;
  state.assign(ends->first, number_value(state, *from, *state.free_input(ends->first)));
  state.assign(ends->second, number_value(state, *to, *state.free_input(ends->second)));
  state.consume({from->position, from->position + 1}, WordRole::Value);
  state.consume({to->position, to->position + 1}, WordRole::Value);
  state.note_said_by(ends->first, from->span());
  state.note_said_by(ends->second, to->span());
}

}  // namespace

void read_rate_over_a_span(ReaderState& state) {
  read_rates_tied_to_spans(state);
  for (const RateOverSpan& declared : state.terms().rates_over_spans) {
    const InputSpec* span_input = state.free_input(declared.span);
    if (span_input == nullptr || !counts_time(state.words_of(*span_input))) continue;
    const InputSpec* rate_input = state.free_input(declared.rate);
    if (rate_input == nullptr || !state.words_of(*rate_input).takes_percent) continue;
    // The one free rate written before "for <span>" that fits both inputs; none for none or several.
    const auto tie = only_one(rates_tied_to_spans(state, false), [&](const RateAndSpan& t) {
      return fits_number(state, *t.rate, *rate_input) && !state.ledger().consumed(t.span->position) &&
             fits_number(state, *t.span, *span_input);
    });
    if (tie) place(state, *tie, *rate_input, *span_input);
  }
}

// Years of the calendar ("from 2015 to 2024") are dates, never amounts. Two of them give the one
// input counting years the span between them, and the values stated at them the ends of a change.
void read_calendar_years(ReaderState& state) {
  std::vector<const StatedNumber*> years;
  for (const StatedNumber& n : state.view.numbers()) {
    if (!n.calendar_year || state.ledger().consumed(n.position)) continue;
    years.push_back(&n);
    state.consume({n.position, n.position + 1}, WordRole::Value);
  }
  if (years.size() != 2) return;
  const bool in_order = state.tokens[years[0]->position].number < state.tokens[years[1]->position].number;
  read_values_at_years(state, in_order ? *years[0] : *years[1], in_order ? *years[1] : *years[0]);
  const double span = std::fabs(state.tokens[years[1]->position].number - state.tokens[years[0]->position].number);
  const Period year = state.terms().period_with_count(1);
  const auto counts_years = only_one(state.free_inputs(InputClass::Scalar), [&](const InputSpec* input) {
    const InputWords& words = state.words_of(*input);
    return year != Period::None && !words.count_per_year && counted_period(words, year) == year;
  });
  if (counts_years && span > 0) {
    state.assign_as_typed(**counts_years, span);
    for (const StatedNumber* n : years) state.note_said_by((*counts_years)->symbol, {n->position, n->position + 1});
  }
}

}  // namespace ov::ask
