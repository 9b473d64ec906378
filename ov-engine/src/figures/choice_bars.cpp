// The answer for each choice of a choice or yes/no input, every other input as entered.
#include <algorithm>
#include <cmath>

#include "figures/charts.h"
#include "figures/drawers.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/input_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

constexpr std::size_t kMaxChoices = 12;

// Pairs each choice with its number, such as "Yes: 12", or with "no answer" where the value is
// absent.
std::vector<std::string> label_value_texts(const std::vector<std::string>& labels,
                                           const std::vector<std::optional<double>>& values) {
  const std::vector<std::string> numbers = texts_told_apart(values);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < std::min(labels.size(), values.size()); ++i) {
    texts.push_back(labels[i] + ": " + (values[i] ? numbers[i] : std::string("no answer")));
  }
  return texts;
}

// No value, or all values equal to 1e-12 of the larger magnitude.
bool all_alike(const std::vector<std::optional<double>>& values) {
  // The bounds start crossed, so low stays above high when no value is present.
  double low = INFINITY, high = -INFINITY;
  for (const auto& v : values) {
    if (!v) continue;
    low = std::min(low, *v);
    high = std::max(high, *v);
  }
  if (low > high) return true;
  // The tolerance scales with the values: around 100 a spread of up to 1e-10 counts as alike. A
  // single present value has no spread and so is alike as well.
  return high - low <= 1e-12 * std::max(std::fabs(low), std::fabs(high));
}

}  // namespace

// Draws the first input, in the order given, whose choices change the leading series, and looks no
// further. An input that is passed over after its solves has still spent them from the budget.
std::optional<DrawnFigure> draw_choice_bars(EvaluationBudget& budget, const FigureContext& context) {
  if (context.series.empty()) return std::nullopt;
  const SeriesRef& series = context.series.front();
  for (const GivenInput& given : context.inputs) {
    const FigureInput* input = context.figure_input(given.name);
    if (input == nullptr || (input->type != "boolean" && input->type != "choice")) continue;
    const std::size_t count = input->choices.size();
    // One evaluation fewer than the choices is asked for, since the entered choice already has its
    // answer: 5 choices need 4.
    if (count < 2 || count > kMaxChoices || remaining_evaluations(budget) < count - 1) continue;
    // Trimmed and lower-cased so that blanks around the entry or a different case still match a
    // choice.
    const std::string entered =
        unicode::to_lower(unicode::trim_white_space(input_value_text(given.value).value_or("")));
    std::vector<std::optional<double>> values;
    std::optional<std::size_t> highlighted;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& choice = input->choices[i];
      // Only the first match is highlighted; a later choice that differs from it just in case is
      // solved like the others.
      if (!highlighted && unicode::to_lower(choice) == entered) {
        highlighted = i;
        // The value comes from the answer at hand, without spending an evaluation.
        values.push_back(series_value(context.fields, series));
        continue;
      }
      const auto answer = evaluate_within_budget(budget, inputs_with_text(context.inputs, given.name, choice));
      // A refused or failed solve still adds an empty entry, because values must stay in step with
      // the choices for the bars, the highlight and the caption.
      values.push_back(answer ? series_value(build_figure_context(*budget.model, budget.key, *answer), series)
                              : std::nullopt);
    }
    // Equal bars would tell the reader nothing, so the next input gets its turn.
    if (all_alike(values)) continue;
    const std::string label = series_label(context.fields, series);
    const std::string meaning = shorten_at_words(input->meaning, 50);
    std::vector<std::size_t> highlights;
    if (highlighted) highlights.push_back(*highlighted);
    BarSeries bars{"", values};
    DrawnFigure figure;
    figure.body = draw_bar_chart(input->choices, {bars}, highlights, capitalize_first(meaning), label,
                                 context.answer_text);
    figure.title = shorten_at_words(strip_parenthetical(label), 60) + " for each choice of " + lowercase_first_word(meaning);
    std::string listed;
    for (const std::string& text : label_value_texts(input->choices, values)) listed += (listed.empty() ? "" : "; ") + text;
    figure.caption = capitalize_first(strip_parenthetical(label)) + " for every choice of " + given.name +
                     ", every other input as you entered it (highlighted: your choice). " + listed + ".";
    return figure;
  }
  return std::nullopt;
}

}  // namespace ov::figures
