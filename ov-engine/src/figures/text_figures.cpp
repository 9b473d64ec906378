// Figures over text inputs: how far each letter moves in a text output, and the answer
// over growing prefixes of one or two texts.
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

// Most bars drawn in a letter chart. The caption spells this number out, so the two have to change
// together.
constexpr std::size_t kMaxLetterPairs = 40;

// Bytes of non-ASCII characters fall outside both ranges and drop out along with spaces and
// punctuation: "Hi, Bob!" becomes "HiBob". draw_letter_shift can therefore line up two texts that
// differ in such characters.
std::string ascii_letters(std::string_view text) {
  std::string letters;
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters += c;
  }
  return letters;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

struct TextInput {
  std::string name;
  std::string text;
};

// Text inputs of 3 to 400 characters, letters and spaces only; at most `count`.
std::vector<TextInput> text_inputs_for_prefixes(const FigureContext& context, std::size_t count) {
  std::vector<TextInput> found;
  for (const GivenInput& given : context.inputs) {
    if (found.size() == count) break;
    const FigureInput* input = context.figure_input(given.name);
    if (input == nullptr || input->type != "text") continue;
    const auto text = input_value_text(given.value);
    if (!text) continue;
    const std::size_t length = unicode::count_code_points(*text);
    if (length < 3 || length > 400) continue;
    bool letters = true;
    for (char32_t c : unicode::code_points(*text)) letters = letters && (c == ' ' || unicode::is_alphabetic(c));
    if (letters) found.push_back({given.name, *text});
  }
  return found;
}

}  // namespace

// Rising prefix lengths that end with the full length, unless that is 0; draw_prefixes counts on
// this for its last point and its bottom-right cell. When not every length fits, a count of 0 or 1
// gives the full length alone, which also keeps count - 1 from being a zero divisor.
std::vector<std::uint64_t> prefix_lengths(std::uint64_t length, std::uint64_t count) {
  std::vector<std::uint64_t> lengths;
  if (count >= length) {
    for (std::uint64_t l = 1; l <= length; ++l) lengths.push_back(l);
  } else if (count <= 1) {
    lengths.push_back(length);
  } else {
    for (std::uint64_t k = 0; k < count; ++k) {
      // Integer division spreads the lengths: 10 letters at count 4 give 1, 4, 7, 10, and 8
      // letters give 1, 3, 5, 8. The last k lands on the full length exactly.
      const std::uint64_t l = k * (length - 1) / (count - 1) + 1;
      if (lengths.empty() || lengths.back() != l) lengths.push_back(l);
    }
  }
  return lengths;
}

std::string prefix_label(std::string_view text, std::uint64_t length) {
  // `length` counts code points, so it is turned into a byte offset first; cutting at the plain
  // number could split a multi-byte letter. The label is shortened from the left because
  // successive prefixes differ at their end.
  return truncate_left(text.substr(0, unicode::byte_offset_of(text, length)), 6);
}

// Compares the letters of a text input with the text fields in turn and draws the first field with
// the same number of letters, from 2 to 400. Equal length is the whole test, since letter j of one
// is paired with letter j of the other. Nothing is solved again.
std::optional<DrawnFigure> draw_letter_shift(const FigureContext& context) {
  for (const GivenInput& given : context.inputs) {
    const FigureInput* input = context.figure_input(given.name);
    if (input == nullptr || input->type != "text") continue;
    const auto text = input_value_text(given.value);
    if (!text) return std::nullopt;
    const std::string in = ascii_letters(*text);
    for (const FigureField& field : context.fields) {
      const auto value = field.value.as_string();
      if (!value) continue;
      const std::string out = ascii_letters(*value);
      if (out.size() != in.size() || in.size() < 2 || in.size() > 400) continue;
      std::vector<std::string> labels;
      BarSeries shifts;
      for (std::size_t j = 0; j < std::min(in.size(), kMaxLetterPairs); ++j) {
        labels.push_back(std::string{in[j], out[j]});
        // The inner remainder can be negative, so 26 is added before the second one: X to A is
        // -23, which becomes 3. Case is levelled first, so x to A is 3 as well.
        shifts.values.push_back(static_cast<double>(((upper(out[j]) - upper(in[j])) % 26 + 26) % 26));
      }
      DrawnFigure figure;
      figure.body = draw_bar_chart(labels, {shifts}, {}, "Letter (in, out)", "Shift in the alphabet", context.answer_text);
      figure.title = "How far each letter of " + given.name + " moves";
      figure.caption = "For each letter of " + given.name + " and the same position of " + field.name +
                       ": how many places along the alphabet (A to Z, wrapping round) it moved" +
                       (in.size() > kMaxLetterPairs ? " (first 40 letters)" : "") + ".";
      return figure;
    }
  }
  return std::nullopt;
}

std::optional<DrawnFigure> draw_prefixes(EvaluationBudget& budget, const FigureContext& context) {
  if (context.series.empty()) return std::nullopt;
  const SeriesRef& series = context.series.front();
  const std::vector<TextInput> texts = text_inputs_for_prefixes(context, 2);
  if (texts.empty()) return std::nullopt;
  // Value of the answer already computed for the full texts; it fills the last point or cell
  // without spending an evaluation.
  const std::optional<double> full = series_value(context.fields, series);
  const std::string label = series_label(context.fields, series);
  const std::uint64_t b = remaining_evaluations(budget);
  // A prefix without an answer, or whose answer lacks the series, yields no value and leaves a gap
  // instead of ending the figure.
  const auto value_for = [&](const std::vector<GivenInput>& inputs) -> std::optional<double> {
    const auto answer = evaluate_within_budget(budget, inputs);
    return answer ? series_value(build_figure_context(*budget.model, budget.key, *answer), series) : std::nullopt;
  };

  if (texts.size() == 1) {
    const TextInput& t = texts.front();
    const std::uint64_t length = unicode::count_code_points(t.text);
    PointSeries points{series_name(series), {}};
    double low = INFINITY, high = -INFINITY;
    std::size_t present = 0;
    for (std::uint64_t l : prefix_lengths(length, std::min<std::uint64_t>(b, 40))) {
      const auto v = l == length ? full
                                 : value_for(inputs_with_text(context.inputs, t.name,
                                                              t.text.substr(0, unicode::byte_offset_of(t.text, l))));
      // A missing value is stored as well, with its flag off, so the gap keeps its place on the
      // axis.
      points.points.push_back({v.has_value(), static_cast<double>(l), v.value_or(0)});
      if (!v) continue;
      ++present;
      low = std::min(low, *v);
      high = std::max(high, *v);
    }
    // The count is tested first because low and high are still infinite when no value came back.
    // `full` must exist as the marker reads it, and a line flat to within 1e-12 of its size is not
    // drawn.
    if (present < 3 || !full || high - low <= 1e-12 * std::max(std::fabs(low), std::fabs(high))) return std::nullopt;
    XyPlot plot;
    plot.x_low = 1;
    plot.x_high = static_cast<double>(length);
    plot.series.push_back(std::move(points));
    plot.x_title = "Length of the prefix of " + t.name;
    plot.y_title = label;
    plot.marker = {true, static_cast<double>(length), *full};
    plot.marker_label = "your full input";
    plot.heading = context.answer_text;
    plot.discrete = true;
    DrawnFigure figure;
    figure.body = draw_xy_plot(plot);
    figure.title = shorten_at_words(strip_parenthetical(label), 50) + " for growing prefixes of " + t.name;
    figure.caption = capitalize_first(strip_parenthetical(label)) + " for the first 1, 2, ... letters of " + t.name +
                     "; the last point is your full input (" + series_name(series) + " = " + sig4(*full) + ").";
    return figure;
  }

  const TextInput& a = texts[0];
  const TextInput& c = texts[1];
  // An m by m grid needs up to m * m values, hence the square root: 50 evaluations give 7, so at
  // most 49 cells, with the bottom-right one taken from `full`. Under 9 evaluations m falls below
  // 3 and no figure is drawn.
  const std::uint64_t m = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::floor(std::sqrt(static_cast<double>(b)))), 10);
  if (m < 3) return std::nullopt;
  const std::uint64_t la = unicode::count_code_points(a.text), lc = unicode::count_code_points(c.text);
  const auto rows = prefix_lengths(la, m), columns = prefix_lengths(lc, m);
  std::vector<std::vector<double>> cells;
  std::size_t finite = 0;
  for (std::uint64_t i : rows) {
    std::vector<double> row;
    for (std::uint64_t j : columns) {
      std::optional<double> v;
      if (i == la && j == lc) {
        v = full;
      } else {
        v = value_for(inputs_with_text(inputs_with_text(context.inputs, a.name, a.text.substr(0, unicode::byte_offset_of(a.text, i))),
                                       c.name, c.text.substr(0, unicode::byte_offset_of(c.text, j))));
      }
      // NaN marks a cell without a value, which keeps the row as long as its column labels; fewer
      // than 4 finite cells give no figure.
      row.push_back(v.value_or(NAN));
      finite += v && std::isfinite(*v);
    }
    cells.push_back(std::move(row));
  }
  if (finite < 4) return std::nullopt;
  std::vector<std::string> row_labels, column_labels;
  for (std::uint64_t i : rows) row_labels.push_back(prefix_label(a.text, i));
  for (std::uint64_t j : columns) column_labels.push_back(prefix_label(c.text, j));
  DrawnFigure figure;
  figure.body = draw_matrix_cells(cells, row_labels, column_labels, context.answer_text);
  figure.title = shorten_at_words(strip_parenthetical(label), 50) + " for the prefixes of " + a.name + " and " + c.name;
  figure.caption = "Each cell: " + lowercase_first_word(strip_parenthetical(label)) + " for the first letters of " + a.name +
                   " (row, its last letters shown) and of " + c.name +
                   " (column); the bottom-right cell is your full input.";
  return figure;
}

}  // namespace ov::figures
