// A category output (a yes/no or a short text) over a grid of two swept inputs.
#include <algorithm>
#include <cmath>

#include "figures/charts.h"
#include "figures/drawers.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/sweep.h"

namespace ov::figures {
namespace {

// Indexed straight by the colour number from context.categories, so that number has to be 0 to 3.
// The limit of four categories in draw_heat_map matches the length of this list.
const char* const kCategoryClasses[] = {"ovp-b", "ovp-b2", "ovp-b3", "ovp-b4"};

// Made only for a combination that gave a text; column and row are indices into the sampled
// values, not the values themselves.
struct Cell {
  std::size_t column;
  std::size_t row;
  std::size_t colour;  // the category's colour across the answer
};

// Where cell i of these samples starts and ends: halfway to its neighbours, and half a
// step beyond the end samples.
std::pair<double, double> cell_extent(const std::vector<double>& samples, std::size_t i) {
  // Neighbouring cells share an edge, so the grid has no gaps even when the samples are unevenly
  // spaced. Samples 10, 20, 40 give 5 to 15, 15 to 30 and 30 to 50. A lone sample gives an extent
  // of no width. i must be below n.
  const std::size_t n = samples.size();
  const double from = i > 0 ? (samples[i - 1] + samples[i]) / 2
                            : (n > 1 ? samples[0] - (samples[1] - samples[0]) / 2 : samples[0]);
  const double to = i + 1 < n ? (samples[i] + samples[i + 1]) / 2
                              : (n > 1 ? samples[i] + (samples[i] - samples[i - 1]) / 2 : samples[i]);
  return {from, to};
}

}  // namespace

// Evaluates the grid first and draws only when the result is worth showing; each early return
// gives nothing instead of a poor figure. The text field is taken from the first input's sweep
// alone.
std::optional<DrawnFigure> draw_heat_map(EvaluationBudget& budget, const FigureContext& context,
                                         const SweepInput& first, const SweepInput& second) {
  if (!first.text_field) return std::nullopt;
  const std::uint64_t b = remaining_evaluations(budget);
  // Takes three fifths of the remaining evaluations, but up to 25 where that share is smaller, and
  // at most 121 (11 x 11). With 30 left, m is 25 and the grid 5 x 5; with 100 left, m is 60 and
  // the side 7; with 20 left, the side would be 4 and no figure is drawn.
  const std::uint64_t m = std::min<std::uint64_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(b, 25), b * 3 / 5), 121);
  const auto g = static_cast<std::uint64_t>(std::floor(std::sqrt(static_cast<double>(m))));
  if (g < 5) return std::nullopt;
  const std::uint64_t n = std::min<std::uint64_t>(g, 11);
  const std::vector<double> columns = pick_evenly(sweep_sample_values(first, n - 1), n);
  const std::vector<double> rows = pick_evenly(sweep_sample_values(second, n - 1), n);
  if (columns.empty() || rows.empty()) return std::nullopt;

  std::vector<std::string> categories;
  std::vector<Cell> cells;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // Both swept inputs are replaced in the entered ones; the others keep their entered values.
      const auto inputs = inputs_with_number(rows[r], inputs_with_number(columns[c], context.inputs, first), second);
      const auto answer = evaluate_within_budget(budget, inputs);
      // A combination without an answer, or below without a short text in the field, leaves its
      // cell blank and the sweep goes on.
      if (!answer) continue;
      const auto fields = build_figure_context(*budget.model, budget.key, *answer);
      const FigureField* field = find_field(fields, *first.text_field);
      const auto text = field ? short_value_text(field->value) : std::nullopt;
      if (!text) continue;
      if (std::find(categories.begin(), categories.end(), *text) == categories.end()) {
        if (categories.size() == 4) return std::nullopt;  // a fifth category has no colour
        categories.push_back(*text);
      }
      // The colour is looked up by text and not taken from the position in categories, which
      // depends on the order in which the sweep meets them.
      cells.push_back({c, r, context.categories->colour_of(*text)});
    }
  }
  // A single category would paint one flat colour, and fewer than 8 cells show no pattern.
  if (categories.size() < 2 || cells.size() < 8) return std::nullopt;

  std::vector<LegendEntry> legend;
  for (const std::string& category : categories) {
    legend.push_back({category, kCategoryClasses[context.categories->colour_of(category)]});
  }
  // Stands before the axes and the plot_top() calls, and needs its name: an unnamed temporary
  // would end at once.
  const PlotTopScope top(context.answer_text, legend);
  const auto [x_low, x_high] = padded_with_margin(columns.front(), columns.back());
  const auto [y_low, y_high] = padded_with_margin(rows.front(), rows.back());
  const PlotAxis x_axis = PlotAxis::horizontal(x_low, x_high);
  const PlotAxis y_axis = PlotAxis::vertical(y_low, y_high);
  std::string body;
  for (const Cell& cell : cells) {
    const auto [x_from, x_to] = cell_extent(columns, cell.column);
    const auto [y_from, y_to] = cell_extent(rows, cell.row);
    // The end cells reach half a step past the end samples, so each is cut to the plot area.
    // Pixels grow downwards, which is why the upper value y_to gives the top edge.
    const double left = std::max(x_axis.pixel(x_from), kPlotLeft);
    const double right = std::min(x_axis.pixel(x_to), plot_right());
    const double top = std::max(y_axis.pixel(y_to), plot_top());
    const double bottom = std::min(y_axis.pixel(y_from), kPlotBottom);
    if (right > left && bottom > top) {
      body += "<rect class=\"" + std::string(kCategoryClasses[cell.colour]) + "\" x=\"" + fixed1(left) +
              "\" y=\"" + fixed1(top) + "\" width=\"" + fixed1(right - left) + "\" height=\"" +
              fixed1(bottom - top) + "\"/>";
    }
  }
  // Appended after the cells, and the circles after the frame, because SVG paints later elements
  // over earlier ones.
  draw_plot_frame(body, x_axis, y_axis, input_axis_title(first), input_axis_title(second), context.answer_text, legend);
  const std::string cx = fixed1(x_axis.pixel(first.entered));
  body += "<circle class=\"ovp-k\" cx=\"" + cx + "\" cy=\"" + fixed1(y_axis.pixel(second.entered)) +
          "\" r=\"8\"/><circle class=\"ovp-m\" cx=\"" + cx + "\" cy=\"" + fixed1(y_axis.pixel(second.entered)) +
          "\" r=\"4\"/>";

  const std::string name = capitalize_first(field_label(context.fields, *first.text_field));
  // Read from the answer already at hand, so naming the entered result costs no evaluation.
  const FigureField* entered_field = find_field(context.fields, *first.text_field);
  const auto entered_text = entered_field ? short_value_text(entered_field->value) : std::nullopt;
  DrawnFigure figure;
  figure.title = shorten_at_words(name, 50) + " over " + input_label(first) + " and " + input_label(second);
  figure.body = std::move(body);
  figure.caption = name + " for " + std::to_string(cells.size()) + " of the " + std::to_string(columns.size()) + " x " +
                   std::to_string(rows.size()) + " combinations of " + input_label(first) + " and " +
                   input_label(second) + " around your inputs (the other inputs as entered), coloured by kind: " +
                   listed_with_and(categories) + "; the ring marks your inputs, which give " +
                   entered_text.value_or("") + ". Blank cells admit no answer.";
  return figure;
}

}  // namespace ov::figures
