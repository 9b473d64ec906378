// Years of the calendar ("in 2018", "from 2015 to 2024") are dates, never amounts or rates.
// Two of them state the span between them, which fills the one input that counts years:
// sales "in 2018" and "in 2024" grew over 6 years.
#include <algorithm>
#include <cmath>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {

void read_calendar_years(ReaderState& state) {
  std::vector<const StatedNumber*> years;
  for (const StatedNumber& n : state.view.numbers()) {
    if (!n.calendar_year || state.used[n.position]) continue;
    years.push_back(&n);
    state.used[n.position] = true;
  }
  if (years.size() != 2) return;
  const double span = std::fabs(state.tokens[years[1]->position].number - state.tokens[years[0]->position].number);
  const InputSpec* counts_years = nullptr;
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (state.has(input.symbol) || words.cls != InputClass::Scalar || words.count_per_year) continue;
    const Period year = state.terms().period_with_count(1);
    if (year == Period::None || counted_period(words, year) != year) continue;
    if (counts_years != nullptr) return;  // which one is not clear
    counts_years = &input;
  }
  if (counts_years == nullptr || !(span > 0)) return;
  if (counts_years->type == "integer") {
    state.assign(counts_years->symbol, InputValue(static_cast<std::int64_t>(span)));
  } else {
    state.assign(counts_years->symbol, InputValue(span));
  }
}

}  // namespace ov::ask
