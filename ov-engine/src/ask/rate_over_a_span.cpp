// "Dividends grow 15% for 5 years": a rate written right before the span it lasts for is
// the rate of that span, filling the rate that the terms pair with the input counting the
// span. Two rates each tied to its span ("3% for 2 years and 4% for 5 years") fill a pair
// of rates and a pair of spans, in the order written.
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

// The free rates each written right before the span they are tied to, in question order:
// "15% for 5 years", and where `at` allows it "3% at 2 years".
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

// The one free rate written before "for <span>" that fits both inputs; none for none or several.
std::optional<RateAndSpan> only_rate_over_span(const ReaderState& state, const InputSpec& rate_input,
                                               const InputSpec& span_input) {
  std::optional<RateAndSpan> found;
  for (const RateAndSpan& tie : rates_tied_to_spans(state, false)) {
    if (!fits_number(state, *tie.rate, rate_input) || state.ledger().consumed(tie.span->position) ||
        !fits_number(state, *tie.span, span_input)) {
      continue;
    }
    if (found) return std::nullopt;
    found = tie;
  }
  return found;
}

// Fills the two inputs from the rate and the span it is tied to.
void place(ReaderState& state, const RateAndSpan& tie, const InputSpec& rate_input, const InputSpec& span_input) {
  state.assign(rate_input.symbol, number_value(state, *tie.rate, rate_input));
  state.assign(span_input.symbol, number_value(state, *tie.span, span_input));
  state.consume_value({tie.rate->position, tie.rate->position + 2}, rate_input.symbol);
  state.consume_value({tie.span->position, tie.span->position + 1}, span_input.symbol);
}

// The free pair of inputs of which the first is `first`: its second as the terms pair them.
std::optional<std::pair<const InputSpec*, const InputSpec*>> free_pair_of(const ReaderState& state,
                                                                         const InputSpec& first) {
  const std::optional<std::string> second = state.terms().second_of(first.symbol);
  if (!second || state.has(first.symbol)) return std::nullopt;
  const InputSpec* other = state.free_input(*second);
  if (other == nullptr) return std::nullopt;
  return std::pair{&first, other};
}

void read_rates_tied_to_spans(ReaderState& state) {
  std::optional<std::pair<const InputSpec*, const InputSpec*>> rates, spans;
  for (const InputSpec& input : state.procedure.inputs) {
    const auto pair = free_pair_of(state, input);
    if (!pair) continue;
    const InputWords& words = state.words_of(input);
    if (words.takes_percent && !rates) {
      rates = pair;
    } else if (counts_time(words) && !spans) {
      spans = pair;
    }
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

}  // namespace

void read_rate_over_a_span(ReaderState& state) {
  read_rates_tied_to_spans(state);
  const ReaderTerms& terms = state.terms();
  for (const RateOverSpan& declared : terms.rates_over_spans) {
    const InputSpec* span_input = state.free_input(declared.span);
    if (span_input == nullptr || !counts_time(state.words_of(*span_input))) continue;
    const InputSpec* rate_input = state.free_input(declared.rate);
    if (rate_input == nullptr || !state.words_of(*rate_input).takes_percent) continue;
    if (const auto tie = only_rate_over_span(state, *rate_input, *span_input)) place(state, *tie, *rate_input, *span_input);
  }
}

}  // namespace ov::ask
