// Percents said by the years they fall in: "earned 7% in its first year, lost 3% in the second
// and rose 4% in the third" is the list 7%, -3%, 4%, a fall or loss said by its verb.
#include <vector>

#include "ask/reader_state.h"
#include "ask/question_tokens.h"
#include "ask/years_of_values.h"

namespace ov::ask {

bool read_percents_by_years(ReaderState& state) {
  const QuestionView& view = state.view;
  std::vector<YearsOfValue> runs;
  for (const StatedNumber& n : view.numbers()) {
    if (!n.percent || state.ledger().consumed(n.position)) continue;
    const std::optional<YearsOfValue> years = years_of_value(view, n, !runs.empty());
    if (!years) continue;
    // The years follow on from the first, none left out.
    if (years->first != (runs.empty() ? 1 : runs.back().last + 1)) return false;
    runs.push_back(*years);
  }
  if (runs.size() < 2) return false;
  StatedList list{runs.front().said.first, json::Value::array(), {}, runs.back().said.end, 1.0};
  for (const YearsOfValue& run : runs) {
    const StatedNumber& n = *run.value;
    const double written = state.tokens[n.position].number;
    // "fell 12%", "lost 12%": a fall or loss said by the word before it.
    const bool lost = n.position > 0 && state.tokens[n.position - 1].kind == TokenKind::Word &&
                      state.terms().losses.contains(normalize_word(state.tokens[n.position - 1].text));
    if (lost) state.consume({n.position - 1, n.position}, WordRole::Change);
    const double value = (n.is_fall || lost) && written > 0 ? -written : written;
    for (std::size_t year = run.first; year <= run.last; ++year) {
      list.value.push_back(json::Value::from_double(value));
      list.percent_items.push_back(true);
    }
    state.consume(run.said, WordRole::Value);
    if (n.change_word) state.consume({*n.change_word, *n.change_word + 1}, WordRole::Change);
  }
  list.items_written = list.value.size();
  state.lists.push_back(std::move(list));
  return true;
}

}  // namespace ov::ask
