// Flows said by the years they fall in: "costs 9,000 and brings 2,000 in years 1 to 3 and
// 4,000 in year 4", "15,000 the first year, 18,000 the second and 20,000 the third".
#include <optional>
#include <vector>

#include "ask/reader_terms.h"
#include "ask/signed_flows.h"
#include "ask/years_of_values.h"

namespace ov::ask {

bool read_flows_by_years(ReaderState& state) {
  const QuestionView& view = state.view;
  std::vector<YearsOfValue> runs;
  std::vector<const StatedNumber*> others;
  std::size_t read_to = 0;  // the years' own numbers are no amounts
  for (const StatedNumber& n : view.numbers()) {
    if (n.position < read_to || state.ledger().consumed(n.position) || n.percent) continue;
    // "savings of 900 in year 1": what an amount is of names it, no less an amount.
    std::optional<YearsOfValue> years =
        is_amount_of_something(view, n) || n.per_period == view.terms().period_with_count(1)
            ? years_of_value(view, n, !runs.empty())
            : std::nullopt;
    if (!years) {
      // A count or span ("sixty cows", "three years ago") is no outlay; it is left to other readers.
      if (is_plain_amount(view, n)) others.push_back(&n);
      continue;
    }
    read_to = years->said.end;
    runs.push_back(*years);
  }
  if (runs.empty() || others.size() != 1) return false;
  const StatedNumber* outlay = others[0];
  const Flow outlay_flow = flow_of(state.terms(), *outlay);
  const bool paid = outlay_flow == Flow::Paid || (outlay_flow == Flow::Unsaid && outlay->position < runs[0].said.first);
  if (!paid || !(state.tokens[outlay->position].number > 0)) return false;
  std::vector<double> back;
  for (const YearsOfValue& run : runs) {
    const double amount = state.tokens[run.value->position].number;
    if (run.first != back.size() + 1 || !(amount >= 0) || flow_of(state.terms(), *run.value) == Flow::Paid) {
      return false;
    }
    back.resize(run.last, amount);
  }
  push_flows(state, outlay->position, state.tokens[outlay->position].number, back);
  state.consume(outlay->span(), WordRole::Value);
  for (const YearsOfValue& run : runs) state.consume(run.said, WordRole::Value);
  consume_flow_verbs(state, {outlay});
  for (const YearsOfValue& run : runs) consume_flow_verbs(state, {run.value});
  return true;
}

}  // namespace ov::ask
