// Figures drawn from the answer alone: the members of a mapping output, the number outputs
// of one unit side by side, and the entries of vector outputs.
#include <algorithm>
#include <cmath>

#include "figures/charts.h"
#include "figures/drawers.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"

namespace ov::figures {
namespace {

// Keeps a complex number, which is also an object, from being drawn as a mapping with two bars.
// Other keys beside these two make no difference.
bool is_complex_object(const json::Value& value) {
  return value.find("re") != nullptr && value.find("im") != nullptr;
}

// True for negative whole numbers too, and false for NaN, which equals nothing.
bool is_whole(double x) { return x == std::trunc(x); }

// `field` points into the context's field list, so a VectorOutput must not outlive that list; the
// numbers are its own copy.
struct VectorOutput {
  const FigureField* field;
  std::vector<double> values;
};

// Keeps the order of the fields, which later decides which vector leads a figure. Arrays of fewer
// than 2 or more than 400 entries are left out, as are those json_number_list cannot turn into
// numbers.
std::vector<VectorOutput> vector_outputs(const std::vector<FigureField>& fields) {
  std::vector<VectorOutput> vectors;
  for (const FigureField& field : fields) {
    if (!field.value.is_array() || field.value.size() < 2 || field.value.size() > 400) continue;
    if (auto numbers = json_number_list(field.value.items())) vectors.push_back({&field, std::move(*numbers)});
  }
  return vectors;
}

bool strictly_rising(const std::vector<double>& values) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    // Written as a negation so that a NaN fails as well as an equal neighbour: 1, 2, 2 is not
    // rising. A list of one or none passes, so the caller checks the length itself.
    if (!(values[i] > values[i - 1])) return false;
  }
  return true;
}

// Guesses from spelling whether two vectors belong in one chart. Two names under three characters
// always match ("x", "y"), a short one never matches a long one, and two long ones need the same
// first or last three characters: "mass_a" and "mass_b" share "mas", "x_pos" and "y_pos" share
// "pos".
bool related_names(std::string_view a, std::string_view b) {
  if (a.size() < 3 && b.size() < 3) return true;
  if (a.size() < 3 || b.size() < 3) return false;
  return a.substr(0, 3) == b.substr(0, 3) || a.substr(a.size() - 3) == b.substr(b.size() - 3);
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += separator;
    out += items[i];
  }
  return out;
}

// Needs at least one partner, each as long as `horizontal`, because one index runs through both;
// draw_entries picks them that way.
std::optional<DrawnFigure> plot_against(const FigureContext& context, const VectorOutput& horizontal,
                                        const std::vector<const VectorOutput*>& partners) {
  const std::size_t n = horizontal.values.size();
  const std::string x_title = field_axis_label(context.fields, horizontal.field->name);
  const std::string y_title = partners.size() == 1 ? field_axis_label(context.fields, partners[0]->field->name) : "Value";
  const auto [x_min, x_max] = std::minmax_element(horizontal.values.begin(), horizontal.values.end());
  const auto [x_low, x_high] = padded_with_margin(*x_min, *x_max);
  // Starting from 0 rather than from the first value keeps zero in the vertical span, which the
  // stems below need as their foot: values from 5 to 9 give 0 to 9 before the margin.
  double y_min = 0, y_max = 0;
  for (const VectorOutput* p : partners) {
    for (double v : p->values) {
      y_min = std::min(y_min, v);
      y_max = std::max(y_max, v);
    }
  }
  const auto [y_low, y_high] = padded_with_margin(y_min, y_max);
  // The three lists run in parallel, so one index gives a partner its curve, its dots and its
  // legend swatch.
  static const char* const kPaths[] = {"ovp-c", "ovp-c2", "ovp-c3", "ovp-c4"};
  static const char* const kDots[] = {"ovp-d", "ovp-d2", "ovp-d3", "ovp-d4"};
  static const char* const kSwatches[] = {"ovp-b", "ovp-b2", "ovp-b3", "ovp-b4"};
  std::vector<LegendEntry> legend;
  std::vector<std::string> names;
  for (std::size_t u = 0; u < partners.size(); ++u) {
    // A single partner is already named by the vertical axis title and gets no legend.
    if (partners.size() > 1) legend.push_back({partners[u]->field->name, kSwatches[u % 4]});
    names.push_back(partners[u]->field->name);
  }
  // Held in a named variable so that it lives until the function returns, while the axes, the
  // frame and the curves are made.
  const PlotTopScope top(context.answer_text, legend);
  const PlotAxis x_axis = PlotAxis::horizontal(x_low, x_high);
  const PlotAxis y_axis = PlotAxis::vertical(y_low, y_high);
  std::string body;
  draw_plot_frame(body, x_axis, y_axis, x_title, y_title, context.answer_text, legend);
  for (std::size_t u = 0; u < partners.size(); ++u) {
    std::vector<OptionalPoint> points;
    for (std::size_t i = 0; i < n; ++i) points.push_back({true, horizontal.values[i], partners[u]->values[i]});
    body += "<path class=\"" + std::string(kPaths[u % 4]) + "\" d=\"" + draw_point_paths(points, x_axis, y_axis) + "\"/>";
    const double zero_row = y_axis.pixel(0);
    // The curve runs through all the points, but only the first 200 get a dot, and stems down to
    // the zero line are drawn only for 40 points or fewer.
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 200); ++i) {
      const std::string column = fixed1(x_axis.pixel(points[i].x));
      const std::string row = fixed1(y_axis.pixel(points[i].y));
      if (n <= 40) {
        body += "<line class=\"ovp-g\" x1=\"" + column + "\" y1=\"" + fixed1(zero_row) + "\" x2=\"" + column +
                "\" y2=\"" + row + "\"/>";
      }
      body += "<circle class=\"" + std::string(kDots[u % 4]) + "\" cx=\"" + column + "\" cy=\"" + row + "\" r=\"3.5\"/>";
    }
  }
  DrawnFigure figure;
  figure.title = shorten_at_words(label_without_unit(y_title), 50) + " against " +
                 lowercase_first_word(shorten_at_words(label_without_unit(x_title), 50));
  figure.body = std::move(body);
  figure.caption = "The computed " + joined(names, " and ") + " plotted against " + horizontal.field->name + " (" +
                   std::to_string(n) + " points, from your inputs).";
  return figure;
}

// Needs a non-empty `vectors`. The first vector leads, and up to two more join it when they agree
// with it in length, unit and wholeness and have a related name; the rest are not drawn.
std::optional<DrawnFigure> every_entry(const FigureContext& context, const std::vector<VectorOutput>& vectors) {
  std::vector<const VectorOutput*> group{&vectors.front()};
  const VectorOutput& first = vectors.front();
  // Wholeness is compared so that a vector of counts does not share an axis with one of fractions.
  const bool first_whole = std::all_of(first.values.begin(), first.values.end(), is_whole);
  for (std::size_t i = 1; i < vectors.size() && group.size() < 3; ++i) {
    const VectorOutput& v = vectors[i];
    const bool whole = std::all_of(v.values.begin(), v.values.end(), is_whole);
    if (v.values.size() == first.values.size() && v.field->unit == first.field->unit && whole == first_whole &&
        related_names(first.field->name, v.field->name)) {
      group.push_back(&v);
    }
  }
  const std::size_t n = first.values.size();
  const std::string& unit = first.field->unit;
  const std::string y_title = group.size() == 1 ? field_axis_label(context.fields, first.field->name)
                                                : "Value" + (unit.empty() || unit == "1" ? std::string() : " (" + unit + ")");
  // The first field that is an array of exactly n strings names the entries, for instance a list
  // of three cities beside three populations. Without one they are numbered from 1.
  std::vector<std::string> labels;
  for (const FigureField& field : context.fields) {
    if (!field.value.is_array() || field.value.size() != n) continue;
    const auto items = field.value.items();
    if (!std::all_of(items.begin(), items.end(), [](const json::Value& v) { return v.is_string(); })) continue;
    for (const json::Value& item : items) labels.push_back(truncate_chars(*item.as_string(), 10));
    break;
  }
  if (labels.empty()) {
    for (std::size_t k = 1; k <= n; ++k) labels.push_back(std::to_string(k));
  }
  std::vector<std::string> names;
  for (const VectorOutput* v : group) names.push_back(v->field->name);
  DrawnFigure figure;
  // Up to 40 entries are drawn as bars; from 41 on they become points at x = 1 to n, and the entry
  // names are not used.
  if (n <= 40) {
    std::vector<BarSeries> series;
    for (const VectorOutput* v : group) {
      series.push_back({v->field->name, std::vector<std::optional<double>>(v->values.begin(), v->values.end())});
    }
    figure.body = draw_bar_chart(labels, series, {}, "Entry", y_title, context.answer_text);
  } else {
    XyPlot plot;
    plot.x_low = 1;
    plot.x_high = static_cast<double>(n);
    for (const VectorOutput* v : group) {
      PointSeries series{v->field->name, {}};
      for (std::size_t k = 0; k < n; ++k) series.points.push_back({true, static_cast<double>(k + 1), v->values[k]});
      plot.series.push_back(std::move(series));
    }
    plot.x_title = "Entry";
    plot.y_title = y_title;
    plot.heading = context.answer_text;
    plot.discrete = true;
    figure.body = draw_xy_plot(plot);
  }
  figure.title = group.size() == 1 ? computed_title(label_without_unit(y_title)) : "The computed " + joined(names, ", ");
  std::vector<std::string> shown;
  // The caption quotes at most eight values, all from the leading vector, which is why it says
  // whose come first when several are drawn.
  for (std::size_t k = 0; k < std::min<std::size_t>(n, 8); ++k) shown.push_back(sig4(first.values[k]));
  figure.caption = "Every entry of " + joined(names, ", ") + " as computed for your inputs (" + std::to_string(n) +
                   " entries" + (group.size() > 1 ? ", " + first.field->name + " first" : "") + ": " +
                   joined(shown, ", ") + (n > 8 ? ", ..." : "") + ").";
  return figure;
}

// The outputs drawn on one axis: measured alike (one unit, one declared dimension per one
// time: a count of firms never stands beside a fraction) and, since pure numbers may still
// be on different scales (an index of 0 to 10000 beside the same index as a fraction),
// within a factor of 30 of the largest of them; zeros go with any. The largest such group
// wins, the one met first on a tie.
std::vector<const FigureField*> comparable_group(const std::vector<const FigureField*>& numbers) {
  constexpr double kComparable = 30;
  std::vector<const FigureField*> best;
  // Each number in turn serves as the largest of a candidate group, so anything above it stays
  // out. With 0, 2, 50 and 900 measured alike, 50 gathers 0, 2 and 50 (2·30 = 60 reaches 50),
  // while 900 gathers 0, 50 and 900. Both have three members, and the strict comparison below
  // keeps the earlier one.
  for (const FigureField* top : numbers) {
    // The dereference relies on the caller having put only fields with a finite number in the
    // list.
    const double largest = std::fabs(*finite_number(top->value));
    std::vector<const FigureField*> group;
    for (const FigureField* f : numbers) {
      const double m = std::fabs(*finite_number(f->value));
      if (measured_alike(*f, *top) && (m == 0 || (m <= largest && m * kComparable >= largest))) group.push_back(f);
    }
    if (group.size() > best.size()) best = std::move(group);
  }
  return best;
}

}  // namespace

// Draws the first mapping with enough numeric members and looks no further; nullopt when no field
// qualifies.
std::optional<DrawnFigure> draw_value_bars(const FigureContext& context, std::size_t minimum) {
  for (const FigureField& field : context.fields) {
    if (!field.value.is_object() || is_complex_object(field.value)) continue;
    // Counts all members, numeric or not, as a quick bound. The count is tested again after the
    // loop: with a minimum of 2, {"a": 1, "b": "x"} passes here but leaves one label and is passed
    // over.
    if (field.value.size() < minimum || field.value.size() > 30) continue;
    std::vector<std::string> labels, listed;
    BarSeries series{field.name, {}};
    for (const json::Member& member : field.value.members()) {
      const auto x = finite_number(member.value);
      // A skipped member enters none of the three lists, so labels, values and caption items stay
      // in step.
      if (!x) continue;
      labels.push_back(truncate_chars(member.name, 10));
      series.values.push_back(*x);
      listed.push_back(member.name + " " + sig4(*x));
    }
    // The test for no labels matters when `minimum` is 0, since there would be nothing to draw.
    if (labels.size() < minimum || labels.empty()) continue;
    const std::string y_title = field_axis_label(context.fields, field.name);
    const std::string plain = label_without_unit(y_title);
    DrawnFigure figure;
    figure.title = computed_title(plain);
    figure.body = draw_bar_chart(labels, {series}, {}, "", y_title, context.answer_text);
    figure.caption = capitalize_first(plain) + " for your inputs: " + joined(listed, ", ") + ".";
    return figure;
  }
  return std::nullopt;
}

// Collects the scalar outputs, lets comparable_group choose those that can share an axis and draws
// them in field order. The minimum is tested against that group, not against all the numbers
// found.
std::optional<DrawnFigure> draw_number_bars(const FigureContext& context, std::size_t minimum) {
  std::vector<const FigureField*> numbers;
  for (const FigureField& field : context.fields) {
    if (finite_number(field.value)) numbers.push_back(&field);
  }
  if (numbers.empty()) return std::nullopt;
  const std::vector<const FigureField*> drawn_group = comparable_group(numbers);
  const std::size_t best = drawn_group.size();
  if (best < minimum) return std::nullopt;
  const std::string* unit = &drawn_group.front()->unit;
  // At most twelve bars are drawn; taking the smaller count keeps the end iterator inside a
  // shorter group.
  std::vector<const FigureField*> drawn(drawn_group.begin(), drawn_group.begin() + std::min<std::size_t>(best, 12));
  std::vector<std::string> labels, items;
  BarSeries series;
  for (const FigureField* f : drawn) {
    const double x = *finite_number(f->value);
    labels.push_back(f->name);
    series.values.push_back(x);
    // An output without a meaning repeats its name in the brackets.
    items.push_back(f->name + " (" + (f->meaning.empty() ? f->name : f->meaning) + ") = " + sig4(x));
  }
  const std::string y_title = unit->empty() || *unit == "1" ? "Value" : "Value (" + *unit + ")";
  DrawnFigure figure;
  // These labels are full output names, so the chart is asked to set them whole instead of cutting
  // them.
  figure.body = draw_bar_chart(labels, {series}, {}, "", y_title, context.answer_text, BarLabels::whole);
  const bool single = best == 1;
  figure.title = single ? computed_title(label_without_unit(field_axis_label(context.fields, drawn.front()->name)))
                        : "The computed values side by side";
  figure.caption = std::string(single ? "The answer" : "Every answer of one unit") + " for your inputs: " +
                   joined(items, "; ") + ".";
  return figure;
}

// Prefers a plot of vectors against a rising one and falls back to every entry side by side. With
// t = 0, 1, 2, 3 and x = 0, 0.5, 0.9, 1.2, x is drawn against t, because x is not all whole; two
// whole-number vectors end in the fallback.
std::optional<DrawnFigure> draw_entries(const FigureContext& context) {
  const std::vector<VectorOutput> vectors = vector_outputs(context.fields);
  if (vectors.empty()) return std::nullopt;
  for (const VectorOutput& horizontal : vectors) {
    if (horizontal.values.size() < 4 || !strictly_rising(horizontal.values)) continue;
    std::vector<const VectorOutput*> partners;
    for (const VectorOutput& v : vectors) {
      // The name test keeps a vector from being its own partner. Partners may stand before or
      // after the horizontal one in the field list, and the first three that fit are taken.
      if (partners.size() < 3 && v.field->name != horizontal.field->name && v.values.size() == horizontal.values.size() &&
          !std::all_of(v.values.begin(), v.values.end(), is_whole)) {
        partners.push_back(&v);
      }
    }
    // A rising vector without partners does not end the search, since a later one may have some.
    if (!partners.empty()) return plot_against(context, horizontal, partners);
  }
  return every_entry(context, vectors);
}

// Draws the first field that reads as a matrix of at least two cells. Any field with "edge" in its
// name is passed over, whatever its value.
std::optional<DrawnFigure> draw_field_matrix(const FigureContext& context) {
  for (const FigureField& field : context.fields) {
    if (field.name.find("edge") != std::string::npos) continue;
    const auto rows = matrix_rows(field.value);
    // The emptiness test must come before front(). A 1 x 1 matrix is refused, and so are rows
    // without columns, whose product is 0.
    if (!rows || rows->empty() || rows->size() * rows->front().size() < 2) continue;
    std::vector<std::string> row_labels, column_labels;
    // Rows and columns are numbered from 1, so the top left cell is row 1, column 1.
    for (std::size_t r = 1; r <= rows->size(); ++r) row_labels.push_back(std::to_string(r));
    for (std::size_t c = 1; c <= rows->front().size(); ++c) column_labels.push_back(std::to_string(c));
    const std::string title = computed_title(shorten_at_words(field_label(context.fields, field.name), 60));
    DrawnFigure figure;
    figure.title = title + " (" + std::to_string(rows->size()) + " x " + std::to_string(rows->front().size()) + ")";
    figure.body = draw_matrix_cells(*rows, row_labels, column_labels, context.answer_text);
    figure.caption = "Each cell is one entry of " + field.name +
                     " for your inputs (row by row; shade by size and sign).";
    return figure;
  }
  return std::nullopt;
}

}  // namespace ov::figures
