// Years of the calendar ("from 2015 to 2024") are dates, never amounts or rates. Two of
// them state the span between them, which fills the one input that counts years; the
// values stated at them are the two ends of a change, the earlier one first: "sales of 1.2
// million in 2018 and 1.9 million in 2024".
#include <algorithm>
#include <cmath>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {

namespace {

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
  const InputPair* ends = nullptr;
  for (const InputPair& pair : state.terms().changes_of) {
    const InputSpec* first = state.free_input(pair.first);
    const InputSpec* second = state.free_input(pair.second);
    if (first == nullptr || second == nullptr) continue;
    if (!fits_number(state, *from, *first) || !fits_number(state, *to, *second)) continue;
    if (ends != nullptr) return;  // which change is not clear
    ends = &pair;
  }
  if (ends == nullptr) return;
  state.assign(ends->first, number_value(state, *from, *state.free_input(ends->first)));
  state.assign(ends->second, number_value(state, *to, *state.free_input(ends->second)));
  state.consume({from->position, from->position + 1}, WordRole::Value);
  state.consume({to->position, to->position + 1}, WordRole::Value);
}

}  // namespace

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
  state.assign_as_typed(*counts_years, span);
}

}  // namespace ov::ask
