// "Dividends grow 15% for 5 years": a rate written right before the span it lasts for is
// the rate of that span. It fills the rate that the terms pair with the input counting the
// span: a first stage's growth and its years.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {
namespace {

bool opens_span(std::string_view word) {
  static constexpr std::array<std::string_view, 3> kWords = {"for", "over", "during"};
  return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

const InputSpec* free_input(const ReaderState& state, std::string_view symbol) {
  const auto& inputs = state.procedure.inputs;
  const auto found = std::find_if(inputs.begin(), inputs.end(), [&](const InputSpec& i) { return i.symbol == symbol; });
  return found == inputs.end() || state.has(found->symbol) ? nullptr : &*found;
}

struct RateAndSpan {
  const StatedNumber* rate;
  const StatedNumber* span;
};

// The one percent written right before "for <span>" that fits both inputs; none when
// the question writes no such pair or several.
std::optional<RateAndSpan> only_rate_over_span(const ReaderState& state, const InputSpec& rate_input,
                                               const InputSpec& span_input) {
  std::optional<RateAndSpan> found;
  for (const StatedNumber& rate : state.view.numbers()) {
    if (!rate.percent || state.used[rate.position] || !fits_number(state, rate, rate_input)) continue;
    const std::size_t word = rate.position + 1 + rate.after;
    if (word + 1 >= state.view.size() || !opens_span(state.view[word].text)) continue;
    const StatedNumber* span = state.view.number_at(word + 1);
    if (span == nullptr || span->period == Period::None || state.used[span->position] ||
        !fits_number(state, *span, span_input)) {
      continue;
    }
    if (found) return std::nullopt;
    found = RateAndSpan{&rate, span};
  }
  return found;
}

}  // namespace

void read_rate_over_a_span(ReaderState& state) {
  const ReaderTerms& terms = state.terms();
  for (const RateOverSpan& declared : terms.rates_over_spans) {
    const InputSpec* span_input = free_input(state, declared.span);
    if (span_input == nullptr || !counts_time(state.words_of(*span_input))) continue;
    const InputSpec* rate_input = free_input(state, declared.rate);
    if (rate_input == nullptr || !state.words_of(*rate_input).takes_percent) continue;
    const auto pair = only_rate_over_span(state, *rate_input, *span_input);
    if (!pair) continue;
    state.assign(rate_input->symbol, number_value(state, *pair->rate, *rate_input));
    state.assign(span_input->symbol, number_value(state, *pair->span, *span_input));
    for (const StatedNumber* n : {pair->rate, pair->span}) {
      for (std::size_t k = 0; k <= n->after; ++k) state.used[n->position + k] = true;
    }
  }
}

}  // namespace ov::ask
