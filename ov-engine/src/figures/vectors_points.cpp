// The plane: the rows of a two-column matrix input as points, or two-entry vectors from
// the inputs and the answer as arrows from the origin.
#include <algorithm>
#include <cmath>

#include "coerce/coerce_value.h"
#include "figures/drawers.h"
#include "figures/field_text.h"
#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "figures/input_text.h"
#include "figures/label_place.h"
#include "figures/plot_frame.h"

namespace ov::figures {
namespace {

using Rows = std::vector<std::vector<double>>;

constexpr double kLabelGap = 7;        // between a vector's tip and its label
constexpr double kLabelClearance = 3;  // between a label and the frame

// `from_answer` decides where the unit is looked up and how the arrow is drawn, and at least one
// such vector is needed for the arrow figure.
struct PlaneVector {
  std::string name;
  double x = 0, y = 0;
  bool from_answer = false;
};

struct PointSet {
  std::string name;
  Rows rows;
};

// Reads a given value by the input's declared spec. An unknown input, one without a spec and a
// failed conversion all give nothing, so the callers just pass over them.
std::optional<CoercedInput> converted(const FigureContext& context, const GivenInput& given) {
  const FigureInput* input = context.figure_input(given.name);
  if (input == nullptr || !input->spec) return std::nullopt;
  CoerceResult result = coerce_value(*input->spec, given.value);
  if (auto* value = std::get_if<CoercedInput>(&result)) return std::move(*value);
  return std::nullopt;
}

// Looks at the first row only and so counts on rows of equal length; draw_points reads row[1] of
// each row without a further check.
bool two_columns(const Rows& rows) { return !rows.empty() && rows.front().size() == 2; }

std::string pair_text(double x, double y) { return "(" + sig4(x) + ", " + sig4(y) + ")"; }

struct ColourLabels {
  std::string name;
  std::vector<std::string> labels;
};

// Finds one label per point: an array in the answer is preferred, then a number list among the
// inputs. The length must equal the number of rows, as labels are matched to points by position.
std::optional<ColourLabels> colour_labels(const FigureContext& context, std::size_t rows) {
  for (const FigureField& field : context.fields) {
    if (!field.value.is_array() || field.value.size() != rows) continue;
    const auto items = field.value.items();
    // Numbers and strings may be mixed, but a boolean, null or nested value rules the whole field
    // out.
    if (!std::all_of(items.begin(), items.end(), [](const json::Value& v) { return v.is_number() || v.is_string(); })) {
      continue;
    }
    ColourLabels colours{field.name, {}};
    for (const json::Value& item : items) {
      colours.labels.push_back(item.is_string() ? std::string(*item.as_string()) : sig4(finite_number(item).value_or(0)));
    }
    return colours;
  }
  for (const GivenInput& given : context.inputs) {
    const auto value = converted(context, given);
    const auto* list = value ? std::get_if<CoercedNumberList>(&*value) : nullptr;
    if (list == nullptr || list->values.size() != rows) continue;
    ColourLabels colours{given.name, {}};
    for (double x : list->values) colours.labels.push_back(sig4(x));
    return colours;
  }
  return std::nullopt;
}

// Draws the main matrix as circles, other two-column matrices as squares and two-entry inputs as
// stars. An input pair named "w" is treated as the normal of a line instead, drawn when a number
// "b" can be read too.
DrawnFigure draw_points(const FigureContext& context, const PointSet& points,
                        const std::vector<PlaneVector>& input_vectors) {
  const auto colours = colour_labels(context, points.rows.size());
  std::vector<PointSet> squares;
  for (const FigureField& field : context.fields) {
    if (auto rows = matrix_rows(field.value); rows && two_columns(*rows)) squares.push_back({field.name, std::move(*rows)});
  }
  for (const GivenInput& given : context.inputs) {
    if (given.name == points.name) continue;
    const auto value = converted(context, given);
    const auto* matrix = value ? std::get_if<CoercedMatrix>(&*value) : nullptr;
    // Input matrices become squares only up to 20 rows; matrices from the answer have no such
    // limit here.
    if (matrix != nullptr && two_columns(matrix->rows) && matrix->rows.size() <= 20) squares.push_back({given.name, matrix->rows});
  }
  const PlaneVector* w = nullptr;
  std::vector<const PlaneVector*> stars;
  for (const PlaneVector& v : input_vectors) {
    if (v.name == "w") w = &v;
    else stars.push_back(&v);
  }
  std::optional<double> b;
  if (w != nullptr) {
    for (const GivenInput& given : context.inputs) {
      if (given.name != "b") continue;
      if (const auto text = input_value_text(given.value)) {
        // Only the number is used and its unit is dropped. The first input named "b" decides,
        // whether or not it can be read.
        if (const auto read = read_number_and_unit(*text)) b = read->first;
      }
      break;
    }
  }
  std::vector<double> xs, ys;
  const auto collect = [&](const Rows& rows) {
    for (const auto& row : rows) {
      xs.push_back(row[0]);
      ys.push_back(row[1]);
    }
  };
  // The axes must cover points, squares and stars. The line is left out, because it is computed
  // from the finished axes.
  collect(points.rows);
  for (const PointSet& set : squares) collect(set.rows);
  for (const PlaneVector* star : stars) {
    xs.push_back(star->x);
    ys.push_back(star->y);
  }
  static const char* const kDots[] = {"ovp-d", "ovp-d2", "ovp-d3", "ovp-d4"};
  std::vector<std::string> distinct;  // the colour labels in order of appearance
  // Without colour labels each row keeps index 0, so all points share the first dot class.
  std::vector<std::size_t> colour_of_row(points.rows.size(), 0);
  for (std::size_t i = 0; colours && i < points.rows.size(); ++i) {
    const std::string label = i < colours->labels.size() ? colours->labels[i] : std::string();
    auto known = std::find(distinct.begin(), distinct.end(), label);
    if (known == distinct.end()) known = distinct.insert(distinct.end(), label);
    colour_of_row[i] = static_cast<std::size_t>(known - distinct.begin());
  }
  std::vector<LegendEntry> legend;
  // There are four dot classes. A fifth label would get index 4 % 4 = 0 and look like the first,
  // so the legend is given up beyond four.
  if (colours && distinct.size() <= 4) {
    for (std::size_t k = 0; k < distinct.size(); ++k) legend.push_back({colours->name + " " + distinct[k], kDots[k]});
  }
  const PlotTopScope top(context.answer_text, legend);
  const auto [x_axis, y_axis] = equal_scale_axes(xs, ys);
  std::string body;
  draw_plot_frame(body, x_axis, y_axis, "First column", "Second column", context.answer_text, legend);
  // Opens a group that the "</g>" after the stars closes; whatever has to stay inside the clip
  // must be added between the two.
  open_plot_clip(body);
  if (w != nullptr && b) {
    const double w1 = w->x, w2 = w->y;
    // Guards the divisions below; when both entries are practically zero there is no line to draw.
    if (std::fabs(w2) > 1e-300 || std::fabs(w1) > 1e-300) {
      double x1, y1, x2, y2;
      if (std::fabs(w2) > 1e-300) {
        x1 = x_axis.low, x2 = x_axis.high;
        // Solves w1 * x + w2 * y + b = 0 for y at both ends of the x axis. With w = (1, 2), b = -4
        // and x from 0 to 4, the line runs from y = 2 down to y = 0.
        y1 = -(w1 * x1 + *b) / w2, y2 = -(w1 * x2 + *b) / w2;
      } else {
        // A zero second entry makes the line vertical, and solving for y would divide by zero: w =
        // (2, 0) and b = -6 put it at x = 3.
        x1 = x2 = -*b / w1;
        y1 = y_axis.low, y2 = y_axis.high;
      }
      body += "<line class=\"ovp-c4\" stroke-dasharray=\"6 4\" x1=\"" + fixed1(x_axis.pixel(x1)) + "\" y1=\"" +
              fixed1(y_axis.pixel(y1)) + "\" x2=\"" + fixed1(x_axis.pixel(x2)) + "\" y2=\"" +
              fixed1(y_axis.pixel(y2)) + "\"/>";
    }
  }
  // SVG paints in document order, so squares lie over points and stars over both.
  for (std::size_t i = 0; i < points.rows.size(); ++i) {
    body += "<circle class=\"" + std::string(kDots[colour_of_row[i] % 4]) + "\" cx=\"" +
            fixed1(x_axis.pixel(points.rows[i][0])) +
            "\" cy=\"" + fixed1(y_axis.pixel(points.rows[i][1])) + "\" r=\"5\"/>";
  }
  for (const PointSet& set : squares) {
    // At most 40 squares are drawn per set, while the caption gives the set's full size.
    for (std::size_t i = 0; i < std::min<std::size_t>(set.rows.size(), 40); ++i) {
      body += "<rect class=\"ovp-k\" x=\"" + fixed1(x_axis.pixel(set.rows[i][0]) - 6) + "\" y=\"" +
              fixed1(y_axis.pixel(set.rows[i][1]) - 6) + "\" width=\"12\" height=\"12\"/>";
    }
  }
  for (const PlaneVector* star : stars) {
    const double X = x_axis.pixel(star->x), Y = y_axis.pixel(star->y);
    // One stroke visits the five tips: top, lower right, left, right, lower left, then back. Pixel
    // y grows downwards, so Y - 9 is the top.
    body += "<path class=\"ovp-m\" d=\"M" + fixed1(X) + "," + fixed1(Y - 9) + " L" + fixed1(X + 8) + "," +
            fixed1(Y + 6) + " L" + fixed1(X - 8) + "," + fixed1(Y - 3) + " L" + fixed1(X + 8) + "," +
            fixed1(Y - 3) + " L" + fixed1(X - 8) + "," + fixed1(Y + 6) + " Z\"/>";
  }
  body += "</g>";
  DrawnFigure figure;
  figure.title = "The points of " + points.name + " in the plane";
  figure.body = std::move(body);
  figure.caption = "The " + std::to_string(points.rows.size()) + " rows of " + points.name +
                   " as points (first column across, second up)" + (colours ? ", coloured by " + colours->name : "") + ".";
  for (const PointSet& set : squares) {
    figure.caption += " Squares: " + set.name + " (" + std::to_string(set.rows.size()) + " points).";
  }
  for (const PlaneVector* star : stars) figure.caption += " Star: " + star->name + " = " + pair_text(star->x, star->y) + ".";
  if (w != nullptr && b) figure.caption += " Line: where w.x + b = 0.";
  return figure;
}

// An input and an answer field may share a name, so the flag decides which list is searched. An
// unknown name counts as having no unit.
std::string unit_of(const FigureContext& context, const PlaneVector& v) {
  if (v.from_answer) {
    const FigureField* field = find_field(context.fields, v.name);
    return field ? field->unit : std::string();
  }
  const FigureInput* input = context.figure_input(v.name);
  return input ? input->unit : std::string();
}

// Takes the input vectors by value because it adds the answer's pairs, then removes what cannot be
// drawn. Gives nothing unless two arrows remain and one of them comes from the answer.
std::optional<DrawnFigure> draw_vectors(const FigureContext& context, std::vector<PlaneVector> vectors) {
  for (const FigureField& field : context.fields) {
    if (!field.value.is_array() || field.value.size() != 2) continue;
    if (const auto numbers = json_number_list(field.value.items())) {
      vectors.push_back({field.name, (*numbers)[0], (*numbers)[1], true});
    }
  }
  const auto first_answer = std::find_if(vectors.begin(), vectors.end(), [](const PlaneVector& v) { return v.from_answer; });
  if (first_answer != vectors.end()) {
    // One pair of axes can show one unit, and the first answer vector sets it; vectors in other
    // units are dropped. The unit is copied first because erase_if moves elements, after which
    // `first_answer` must not be used.
    const std::string unit = unit_of(context, *first_answer);
    std::erase_if(vectors, [&](const PlaneVector& v) { return unit_of(context, v) != unit; });
  }
  std::vector<std::string> zeros;
  // A zero vector has no direction to draw. It is removed before the count below and only named in
  // the caption.
  std::erase_if(vectors, [&](const PlaneVector& v) {
    if (v.x != 0 || v.y != 0) return false;
    zeros.push_back(v.name);
    return true;
  });
  if (vectors.size() < 2 || std::none_of(vectors.begin(), vectors.end(), [](const PlaneVector& v) { return v.from_answer; })) {
    return std::nullopt;
  }
  // Keeps the first five in list order, the inputs standing before the answers.
  if (vectors.size() > 5) vectors.resize(5);
  // The ranges start with 0 because the arrows start at the origin, which must lie inside the
  // frame.
  std::vector<double> xs{0}, ys{0};
  for (const PlaneVector& v : vectors) {
    xs.push_back(v.x);
    ys.push_back(v.y);
  }
  const auto [x_axis, y_axis] = equal_scale_axes(xs, ys);
  std::string body;
  draw_plot_frame(body, x_axis, y_axis, "First entry", "Second entry", context.answer_text);
  static const char* const kLines[] = {"ovp-c", "ovp-c2", "ovp-c3"};
  static const char* const kDots[] = {"ovp-d", "ovp-d2", "ovp-d3"};
  const double x0 = x_axis.pixel(0), y0 = y_axis.pixel(0);
  Obstacles ink;  // what the labels keep clear of: every arrow and tip, then the labels placed
  std::string listed;
  for (std::size_t i = 0; i < vectors.size(); ++i) {
    const PlaneVector& v = vectors[i];
    const double X = x_axis.pixel(v.x), Y = y_axis.pixel(v.y);
    // The index counts all vectors, inputs included: after two inputs the first answer gets the
    // third class.
    const std::string line_class = v.from_answer ? kLines[i % 3] : "ovp-c4";
    const std::string dot_class = v.from_answer ? kDots[i % 3] : "ovp-d4";
    body += "<line class=\"" + line_class + "\" x1=\"" + fixed1(x0) + "\" y1=\"" + fixed1(y0) + "\" x2=\"" + fixed1(X) +
            "\" y2=\"" + fixed1(Y) + "\"/><circle class=\"" + dot_class + "\" cx=\"" + fixed1(X) + "\" cy=\"" + fixed1(Y) +
            "\" r=\"4.5\"/>";
    // All arrows are recorded in this first pass and labels wait for the second, so that a label
    // also avoids arrows later in the list. The box matches the tip's radius of 4.5.
    ink.lines.push_back({x0, y0, X, Y});
    ink.boxes.push_back({X - 4.5, Y - 4.5, X + 4.5, Y + 4.5});
    listed += (i ? ", " : "") + v.name + " = " + pair_text(v.x, v.y);
  }
  // Growing by a negative amount shrinks the plot area, which keeps labels off the frame.
  const Box room = Box{kPlotLeft, plot_top(), plot_right(), kPlotBottom}.grown(-kLabelClearance);
  for (const PlaneVector& v : vectors) {
    const double X = x_axis.pixel(v.x), Y = y_axis.pixel(v.y);
    // On one line, or the name over the pair where that is too wide.
    const TextStyle style = text_style_of_class("ovp-bt");
    const LabelBlock ways[] = {{{v.name + " " + pair_text(v.x, v.y)}, style, 0},
                               {{v.name, pair_text(v.x, v.y)}, style, style.size + 2}};
    const auto placed = place_label(ways, X, Y, kLabelGap, room, ink);
    // When neither form finds a free place, the two-line form is put inside the room even if it
    // covers something.
    const LabelBlock& label = ways[placed ? placed->way : 1];
    const PlacedLabel place = placed ? placed->place : place_inside(label, X, Y, kLabelGap, room);
    body += block_elements(label, place, "ovp-bt", "");
    // Each label placed becomes an obstacle for the ones after it, so the order of the vectors
    // affects the layout.
    ink.boxes.push_back(block_box(label, place));
  }
  DrawnFigure figure;
  figure.title = "The vectors in the plane";
  figure.body = std::move(body);
  figure.caption = "Each vector drawn from the origin: " + listed + " (answers drawn bold).";
  if (!zeros.empty()) {
    std::string names;
    for (const std::string& name : zeros) names += (names.empty() ? "" : ", ") + name;
    figure.caption += " Zero (not drawn): " + names + ".";
  }
  return figure;
}

}  // namespace

// Sorts the inputs by shape: a list of two numbers is a vector, a two-column matrix of 3 to 400
// rows is the point set. A point set takes precedence, and the vectors are then drawn as part of
// its figure.
std::optional<DrawnFigure> draw_vectors_points(const FigureContext& context) {
  std::vector<PlaneVector> input_vectors;
  std::optional<PointSet> points;
  for (const GivenInput& given : context.inputs) {
    const auto value = converted(context, given);
    if (!value) continue;
    if (const auto* list = std::get_if<CoercedNumberList>(&*value); list && list->values.size() == 2) {
      input_vectors.push_back({given.name, list->values[0], list->values[1], false});
    } else if (const auto* matrix = std::get_if<CoercedMatrix>(&*value);
               matrix && !points && two_columns(matrix->rows) && matrix->rows.size() >= 3 && matrix->rows.size() <= 400) {
      // The first suitable matrix wins; a later one can still appear as squares if it has at most
      // 20 rows.
      points = PointSet{given.name, matrix->rows};
    }
  }
  for (const GivenInput& given : context.inputs) {
    const FigureInput* input = context.figure_input(given.name);
    // Checked before either figure is drawn, so an input of this type rules both out even when
    // points were found.
    if (input != nullptr && input->type == "edges") return std::nullopt;  // the graph drawer's
  }
  if (points) return draw_points(context, *points, input_vectors);
  return draw_vectors(context, std::move(input_vectors));
}

}  // namespace ov::figures
