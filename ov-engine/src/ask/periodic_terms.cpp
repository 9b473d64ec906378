// A capability that takes a rate per period and a count of periods works in the periods in
// which things happen. Where payments fall, or interest compounds, more often than once a
// year and the rate is given for a year, the rate per period is the yearly rate divided by
// the count per year and a span in years is that many periods: "9% compounded monthly for 4
// years" is 0.75% over 48 periods. A rate given for the payments' own period ("1.5% a
// quarter") is taken as it is. Payments and compounding at different intervals, or a rate
// for some third period, are no terms this reading converts: it doubts them.
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {
namespace {

struct PeriodicInputs {
  std::vector<const InputSpec*> rates;  // rates per period: the interest rate, a growth rate
  const InputSpec* periods = nullptr;   // the count of periods
  bool pays_each_period = false;        // an amount falls every period: the payment
};

// The inputs a conversion touches; none where the capability counts payments a year itself
// ("payments per year") or takes no rate per period.
std::optional<PeriodicInputs> periodic_inputs(const ReaderState& state) {
  PeriodicInputs out;
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (words.count_per_year) return std::nullopt;
    if (words.rate_per_any_period) out.rates.push_back(&input);
    if (out.periods == nullptr && words.counts_periods) out.periods = &input;
    out.pays_each_period = out.pays_each_period || words.amount_per_period;
  }
  if (out.rates.empty()) return std::nullopt;
  return out;
}

// The count per year of what happens more often than yearly: the payments' or the
// compounding's. A capability that pays nothing each period takes only the compounding's:
// "3,000 at the end of each quarter" are payments it does not take. Zero for none; -1 when
// two different counts are stated.
double stated_count_per_year(const ReaderState& state, const PeriodicInputs& periodic,
                             std::vector<const StatedFrequency*>& used) {
  double count = 0;
  for (const StatedFrequency& f : state.view.frequencies()) {
    if (f.qualifies_rate() || !(f.per_year > 1)) continue;
    if (!periodic.pays_each_period && !f.compounding) continue;
    if (count != 0 && count != f.per_year) return -1;
    count = f.per_year;
    used.push_back(&f);
  }
  return count;
}

InputValue as_input_type(const InputSpec& input, double x) {
  if (input.type == "integer") return InputValue(static_cast<std::int64_t>(std::llround(x)));
  return InputValue(x);
}

}  // namespace

void read_periodic_terms(ReaderState& state) {
  const std::optional<PeriodicInputs> periodic = periodic_inputs(state);
  if (!periodic) return;
  std::vector<const StatedFrequency*> frequencies;
  const double per_year = stated_count_per_year(state, *periodic, frequencies);
  if (per_year == 0) return;
  if (per_year < 0) {
    state.reading.doubts.push_back({DoubtKind::IntervalsDiffer, {}});
    return;
  }
  const ReaderTerms& terms = state.terms();
  const Period period = terms.period_with_count(per_year);
  bool converted = false;
  for (const InputSpec* rate : periodic->rates) {
    const auto placed = state.number_of.find(rate->symbol);
    if (placed == state.number_of.end()) continue;
    const StatedNumber* n = state.view.number_at(placed->second);
    if (n == nullptr) continue;
    const Period given = rate_period(*n);
    if (given != Period::None && given == period) continue;  // already a rate per period
    if (given != Period::None && terms.years_in(given) != 1.0) {
      state.reading.doubts.push_back({DoubtKind::RateOfOtherPeriod, {state.tokens[n->position].source}});
      return;
    }
    const auto value = numeric_value(state.assigned.at(rate->symbol));
    if (!value) continue;
    state.assign(rate->symbol, InputValue(*value / per_year));
    converted = true;
  }
  if (periodic->periods != nullptr) {
    const auto placed = state.number_of.find(periodic->periods->symbol);
    const StatedNumber* n = placed == state.number_of.end() ? nullptr : state.view.number_at(placed->second);
    if (n != nullptr && is_time_span(*n) && n->period != period) {
      // "for 4 years" of monthly payments are 48 of them.
      const double count = state.tokens[n->position].number * terms.years_in(n->period) * per_year;
      if (std::fabs(count - std::round(count)) > 1e-9) {
        state.reading.doubts.push_back({DoubtKind::TermNotWhole, {}});
        return;
      }
      state.assign(periodic->periods->symbol, as_input_type(*periodic->periods, std::round(count)));
      converted = true;
    }
  }
  if (converted || period != Period::None) {
    for (const StatedFrequency* f : frequencies) mark_words_read(state, f->position, f->tokens);
  }
}

}  // namespace ov::ask
