#include "figures/charts.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "figures/figure_text.h"
#include "figures/label_place.h"
#include "figures/text_fit.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

const char* const kPathClasses[] = {"ovp-c", "ovp-c2", "ovp-c3", "ovp-c4"};
const char* const kDotClasses[] = {"ovp-d", "ovp-d2", "ovp-d3", "ovp-d4"};
const char* const kSwatchClasses[] = {"ovp-b", "ovp-b2", "ovp-b3", "ovp-b4"};
const char* const kBandClasses[] = {"ovp-s", "ovp-s2", "ovp-s3", "ovp-s4"};

constexpr double kMarkRadius = 6;
constexpr double kMarkInset = kMarkRadius + 4;  // the marked point stays this far inside the frame
constexpr double kMarkGap = 10;                 // between the marked point and its label
constexpr double kLabelClearance = 3;           // between a label and the frame
constexpr double kLeastMarkSize = kLeastTextSize + 1;
constexpr double kPoleRunOff = 10;  // how far past the bulk of its values a curve near a pole runs
constexpr double kWholeOnLogAxis = 1e6;  // the widest ratio of values a log axis shows whole

PlotAxis horizontal_axis(const XyPlot& plot) {
  double low = plot.x_low, high = plot.x_high;
  if (plot.log_x && low > 0 && low < high) {
    if (plot.discrete) {
      low /= 1.3;
      high *= 1.3;
    }
    return PlotAxis::horizontal(low, high, true);
  }
  const bool came_empty = low == high;
  pad_empty_span(low, high);
  if (came_empty || plot.discrete) {
    const double margin = 0.06 * (high - low);
    low -= margin;
    high += margin;
  }
  return PlotAxis::horizontal(low, high);
}

// The vertical axis, and whether the marked point lies on it. A curve that runs off towards
// a pole (an elasticity where demand ends, a forward rate over a hair of a period) is shown
// over the bulk of its values, and cut where it leaves them; a marked point far off that
// bulk is left off the axis too (it is drawn at the edge) rather than flatten the curve
// onto a line. A curve that only bends is shown whole, however little its bulk moves (a
// loan payment over terms of 10 to 50 years).
struct VerticalAxis {
  PlotAxis axis;
  bool marker_on_axis = true;
};

// The values a curve keeps to, if it runs off towards a pole. A curve huge over much of its
// range (a forward rate over a hair of a period, 1e41 where it is not -1) keeps to the
// narrowest run of two thirds of its values, when the rest lie a million times further
// out. Otherwise it keeps to the values between its 10th and 90th percentiles, widened by
// their spread either side; nothing when the curve holds together (its values spread less
// than 8 times that) or only bends (none lies 10 times further out).
std::optional<std::pair<double, double>> bulk_of(std::vector<double> values) {
  constexpr double kFarBeyond = 1e6;
  if (values.size() < 10) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double min = values.front(), max = values.back();
  const double farthest = std::max(std::fabs(min), std::fabs(max));
  const std::size_t k = (2 * n + 2) / 3;
  std::size_t from = 0;
  for (std::size_t i = 1; i + k <= n; ++i) {
    if (values[i + k - 1] - values[i] < values[from + k - 1] - values[from]) from = i;
  }
  const double a = values[from], b = values[from + k - 1];
  // A run of equal values (a rate that has fallen to -1 wherever it is not huge) is given
  // the width an empty span gets.
  const double width = b > a ? b - a : a != 0 ? 0.1 * std::fabs(a) : 1;
  if (farthest > kFarBeyond * std::max({std::fabs(a), std::fabs(b), width})) {
    return std::pair{std::max(min, a - width), std::min(max, b + width)};
  }
  const double q1 = values[n / 10], q9 = values[9 * n / 10];
  if (q1 < q9 && 8 * (q9 - q1) < max - min && farthest > kPoleRunOff * std::max({std::fabs(q1), std::fabs(q9), q9 - q1})) {
    return std::pair{std::max(min, q1 - (q9 - q1)), std::min(max, q9 + (q9 - q1))};
  }
  return std::nullopt;
}

// The narrowest run of at least half the values that holds `y` (the user's value), when the
// values it leaves out lie a million times further out than it reaches: a curve that
// explodes over part of its range (a forward rate over a hair of a period, 4e41 at the user's
// spot rate, 1e184 a little above it) is shown where it holds the user's value, the rest
// marked at the edge. Nothing when no such run exists.
std::optional<std::pair<double, double>> run_holding(std::vector<double> values, double y) {
  constexpr double kFarBeyond = 1e6;
  values.push_back(y);
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size(), k = (n + 1) / 2;
  std::optional<std::pair<double, double>> best;
  for (std::size_t from = 0; from + k <= n; ++from) {
    const double a = values[from], b = values[from + k - 1];
    if (y < a || y > b || (best && b - a >= best->second - best->first)) continue;
    best = std::pair{a, b};
  }
  if (!best) return std::nullopt;
  const auto [a, b] = *best;
  const double width = b > a ? b - a : a != 0 ? 0.1 * std::fabs(a) : 1;
  const double farthest = std::max(std::fabs(values.front()), std::fabs(values.back()));
  if (farthest <= kFarBeyond * std::max({std::fabs(a), std::fabs(b), width})) return std::nullopt;
  return std::pair{std::max(values.front(), a - width), std::min(values.back(), b + width)};
}

// Whether `y` shows on an axis from `low` to `high`: a value apart from both ends by less
// than a millionth of the span is drawn onto an end, as if it were that end's value.
bool squashed_onto_an_end(double y, double low, double high) {
  const double span = high - low, apart = std::min(y - low, high - y);
  return apart > 0 && apart * 1e6 < span;
}

// Positive values whose logarithms step evenly, the largest step within a few times the
// typical one: growth by a factor each step (an amount compounding over the years), where a
// curve near a pole takes its largest step by far at the end.
bool grows_evenly(const std::vector<double>& values) {
  constexpr double kEvenSteps = 4;
  std::vector<double> steps;
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (!(values[i - 1] > 0 && values[i] > 0)) return false;
    steps.push_back(std::fabs(std::log10(values[i]) - std::log10(values[i - 1])));
  }
  if (steps.size() < 4) return false;
  const double largest = *std::max_element(steps.begin(), steps.end());
  std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
  return largest <= kEvenSteps * steps[steps.size() / 2];
}

std::optional<VerticalAxis> vertical_axis(const XyPlot& plot) {
  std::vector<double> values;
  for (const PointSeries& s : plot.series) {
    for (const OptionalPoint& p : s.points) {
      if (p.present && !std::isnan(p.y)) values.push_back(p.y);
    }
  }
  const bool marker = plot.marker.present && !std::isnan(plot.marker.y);
  if (values.empty() && !marker) return std::nullopt;
  // A log axis suits the marked series' own spread: a series drawn beside it that runs
  // down to nothing (a put price at low strikes beside the call) leaves the axis linear.
  std::vector<double> marked;
  if (!plot.series.empty()) {
    for (const OptionalPoint& p : plot.series.front().points) {
      if (p.present && !std::isnan(p.y)) marked.push_back(p.y);
    }
  }
  const bool marked_grows_evenly = grows_evenly(marked);  // in the order drawn, the mark not yet among them
  if (marker) marked.push_back(plot.marker.y);
  const bool marked_over_decades = [&] {
    if (marked.empty()) return true;
    const auto [min, max] = std::minmax_element(marked.begin(), marked.end());
    return *min > 0 && *max / *min > 1000;
  }();
  VerticalAxis result;
  if (marked_over_decades) {
    // Positive values over a few decades read best on a log axis, whole; over more, the
    // log axis too would flatten most of them, and the bulk is shown instead.
    std::vector<double> all = values;
    if (marker) all.push_back(plot.marker.y);
    const auto [min, max] = std::minmax_element(all.begin(), all.end());
    if (*min > 0 && *max / *min > 1000 && *max / *min <= kWholeOnLogAxis) {
      result.axis = PlotAxis::vertical(*min / 1.3, 1.3 * *max, true);
      return result;
    }
  }
  double low = NAN, high = NAN;
  if (const auto bulk = bulk_of(values)) {
    std::tie(low, high) = *bulk;
    if (marker) {
      // The marked point is held unless it is itself one of the values the pole throws off.
      // On a log axis of positive values it is held however far out: decades more cost a
      // little room there, and a curve that grows by a factor each step (an amount
      // compounding over 50 years) has no pole to excuse leaving the user's value off.
      const double y = plot.marker.y, span = high - low;
      const bool on_log_axis = marked_over_decades && low > 0 && y > 0 &&
                               std::max(high, y) / std::min(low, y) > 1000 && marked_grows_evenly;
      if (on_log_axis || (y >= low - kPoleRunOff * span && y <= high + kPoleRunOff * span)) {
        low = std::min(low, y);
        high = std::max(high, y);
      } else {
        result.marker_on_axis = false;
      }
    }
  } else {
    if (marker) values.push_back(plot.marker.y);
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    low = *min;
    high = *max;
  }
  if (marker && result.marker_on_axis && squashed_onto_an_end(plot.marker.y, low, high)) {
    std::vector<double> curve;
    for (const PointSeries& s : plot.series) {
      for (const OptionalPoint& p : s.points) {
        if (p.present && !std::isnan(p.y) && p.x != plot.marker.x) curve.push_back(p.y);
      }
    }
    if (const auto run = run_holding(std::move(curve), plot.marker.y)) std::tie(low, high) = *run;
  }
  if (low > 0 && high / low > 1000 && marked_over_decades) {
    result.axis = PlotAxis::vertical(low / 1.3, 1.3 * high, true);
    return result;
  }
  const auto [bottom, top] = padded_with_margin(low, high);
  result.axis = PlotAxis::vertical(bottom, top);
  return result;
}

// A small triangle at the top or bottom edge of the plot area, pointing off it, for a value
// the axis does not reach.
std::string edge_triangle(const char* css, double column, bool above) {
  constexpr double kHalf = 4, kDepth = 7, kInset = 1;
  const double tip = above ? plot_top() + kInset : kPlotBottom - kInset;
  const double base = above ? tip + kDepth : tip - kDepth;
  return "<path class=\"" + std::string(css) + "\" d=\"M" + fixed1(column) + "," + fixed1(tip) + " L" +
         fixed1(column + kHalf) + "," + fixed1(base) + " L" + fixed1(column - kHalf) + "," + fixed1(base) + " Z\"/>";
}

// The runs of one name among the bands, in order: bands[from..to] share it.
struct BandRun {
  std::size_t from;
  std::size_t to;
  const char* css;
};

// The runs and, in `legend`, an entry per name in order of appearance.
std::vector<BandRun> band_runs(const std::vector<XyBand>& bands, std::vector<LegendEntry>& legend) {
  std::vector<BandRun> runs;
  const std::size_t first_entry = legend.size();
  for (std::size_t i = 0; i < bands.size();) {
    if (!bands[i].name) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < bands.size() && bands[j + 1].name == bands[i].name) ++j;
    const auto named = legend.begin() + static_cast<std::ptrdiff_t>(first_entry);
    auto known = std::find_if(named, legend.end(), [&](const LegendEntry& e) { return e.name == *bands[i].name; });
    const char* css = kBandClasses[bands[i].colour.value_or(static_cast<std::size_t>(known - named)) % 4];
    if (known == legend.end()) legend.push_back({*bands[i].name, css});
    runs.push_back({i, j, css});
    i = j + 1;
  }
  return runs;
}

void draw_bands(std::string& out, const std::vector<XyBand>& bands, const std::vector<BandRun>& runs,
                const PlotAxis& x_axis) {
  for (const BandRun& run : runs) {
    const std::size_t i = run.from, j = run.to;
    const double from = i == 0 ? bands[i].x : (bands[i - 1].x + bands[i].x) / 2;
    const double to = j + 1 == bands.size() ? bands[j].x : (bands[j].x + bands[j + 1].x) / 2;
    const double left = std::max(x_axis.pixel(from), kPlotLeft);
    const double right = std::min(x_axis.pixel(to), plot_right());
    if (left < right) {
      out += "<rect class=\"" + std::string(run.css) + "\" x=\"" + fixed1(left) + "\" y=\"" +
             short_number(plot_top()) + "\" width=\"" + fixed1(right - left) + "\" height=\"" +
             short_number(plot_height()) + "\"/>";
    }
  }
}

// The ways a mark label "y = 1.5 at x = 2" may be set, tried in order: on one line, on two
// ("y = 1.5" over "at x = 2"), the same at a smaller size, then with the value alone where
// the quantity is long ("1.5 at x = 2", "1.5" over "at x = 2", over "at x" and "= 2"): the
// axis title names it; at the last, where a steep curve leaves no room, "1.5" alone: the
// axis below shows where, and the caption says it.
std::vector<LabelBlock> mark_label_ways(const std::string& label) {
  const TextStyle style = text_style_of_class("ovp-mt");
  std::vector<std::vector<std::string>> line_sets{{label}};
  if (const std::size_t at = label.find(" at "); at != std::string::npos) {
    const std::string marked = label.substr(0, at), where = label.substr(at + 1);
    line_sets.push_back({marked, where});
    const std::size_t equals = marked.find(" = ");
    const std::string value = equals == std::string::npos ? marked : marked.substr(equals + 3);
    line_sets.push_back({value + " " + where});
    line_sets.push_back({value, where});
    if (const std::size_t is = where.find(" = "); is != std::string::npos) {
      line_sets.push_back({value, where.substr(0, is), where.substr(is + 1)});
    }
    line_sets.push_back({value});
  }
  std::vector<LabelBlock> ways;
  for (std::size_t i = 0; i < line_sets.size(); ++i) {
    // The whole label at the full size first; the value alone only at the smaller one.
    for (const double size : {style.size, kLeastMarkSize}) {
      if (i >= 2 && size == style.size) continue;
      ways.push_back({line_sets[i], {style.face, size}, size + 2});
    }
  }
  std::stable_partition(ways.begin(), ways.end(), [&](const LabelBlock& way) { return way.style.size == style.size; });
  return ways;
}

// The marked point and its label, whole, where no series and no other mark crosses it and
// clear of the frame.
void draw_marker(std::string& out, const XyPlot& plot, const PlotAxis& x_axis, const PlotAxis& y_axis,
                 Obstacles obstacles) {
  const double mx = x_axis.pixel(plot.marker.x);
  double my = y_axis.pixel(plot.marker.y);
  // A point kept just inside (keep_inside) may come out a rounding short of the inset.
  constexpr double kRounding = 0.01;
  if (my < plot_top() + kMarkInset - kRounding || my > kPlotBottom - kMarkInset + kRounding) {
    // Off the axis: the point stands at the edge it lies beyond, a triangle pointing past
    // it; its label gives the value.
    const bool above = my < plot_top() + kMarkInset;
    my = above ? plot_top() + kMarkInset + 2 : kPlotBottom - kMarkInset - 2;
    out += edge_triangle("ovp-m", mx, above);
    obstacles.boxes.push_back(Box{mx - 4, above ? plot_top() : kPlotBottom - 8, mx + 4, above ? plot_top() + 8 : kPlotBottom});
  }
  out += "<circle class=\"ovp-m\" cx=\"" + fixed1(mx) + "\" cy=\"" + fixed1(my) + "\" r=\"6\"/>";
  obstacles.boxes.push_back(Box{mx - 6, my - 6, mx + 6, my + 6});
  const Box room = Box{kPlotLeft, plot_top(), plot_right(), kPlotBottom}.grown(-kLabelClearance);
  const std::vector<LabelBlock> ways = mark_label_ways(plot.marker_label);
  if (const auto placed = place_label(ways, mx, my, kMarkGap, room, obstacles)) {
    const LabelBlock& block = ways[placed->way];
    out += block_elements(block, placed->place, "ovp-mt", size_style(block.style.size, text_style_of_class("ovp-mt")));
    return;
  }
  // Nowhere free: the smaller two lines beside the point, whole inside the plot.
  const LabelBlock& last = ways.back();
  out += block_elements(last, place_inside(last, mx, my, kMarkGap, room), "ovp-mt",
                        size_style(last.style.size, text_style_of_class("ovp-mt")));
}

}  // namespace

std::string draw_xy_plot(const XyPlot& plot) {
  std::string out;
  // Series first, then the categories of the bands; the legend stands above the plot,
  // where its swatches show the colours the bands have.
  std::vector<LegendEntry> legend;
  if (plot.series.size() >= 2) {
    for (std::size_t s = 0; s < plot.series.size(); ++s) legend.push_back({plot.series[s].name, kSwatchClasses[s % 4]});
  }
  const std::vector<BandRun> runs = band_runs(plot.bands, legend);
  const PlotTopScope top(plot.heading, legend);
  PlotAxis x_axis = horizontal_axis(plot);
  const std::optional<VerticalAxis> vertical = vertical_axis(plot);
  std::optional<PlotAxis> y_axis;
  if (vertical) y_axis = vertical->axis;
  if (plot.marker.present) {
    // The marked point whole inside the frame, not cut by it.
    keep_inside(x_axis, plot.marker.x, kMarkInset);
    if (y_axis && vertical->marker_on_axis) keep_inside(*y_axis, plot.marker.y, kMarkInset);
  }
  draw_bands(out, plot.bands, runs, x_axis);
  draw_plot_frame(out, x_axis, y_axis, plot.x_title, plot.y_title, plot.heading, legend);
  if (!y_axis) return out;
  open_plot_clip(out);
  Obstacles ink;  // what the mark label keeps clear of
  for (std::size_t s = 0; s < plot.series.size(); ++s) {
    const PointSeries& series = plot.series[s];
    const PointPath path = trace_point_path(series.points, x_axis, *y_axis);
    // Samples too few for the bend between them are shown as what they are, points: a line
    // through them would guess at the curve (an option's price far from the strike).
    const Box plot_area{kPlotLeft, plot_top(), plot_right(), kPlotBottom};
    const bool guessed = !plot.discrete && coarse_bend(path_segments(path.d), plot_area).has_value();
    if (!path.d.empty() && !guessed) {
      out += "<path class=\"" + std::string(kPathClasses[s % 4]) + "\" d=\"" + path.d + "\"/>";
      for (const Segment& segment : path_segments(path.d)) ink.lines.push_back(segment);
    }
    const auto present = std::count_if(series.points.begin(), series.points.end(),
                                       [](const OptionalPoint& p) { return p.present; });
    const bool every_point = plot.discrete || guessed || present < 13;
    int dots = 0;
    for (std::size_t i = 0; i < series.points.size(); ++i) {
      const OptionalPoint& p = series.points[i];
      if (!p.present) continue;
      // A point no line reaches is drawn as a dot, however many points the series has.
      const bool lone = std::binary_search(path.lone.begin(), path.lone.end(), i);
      if (!lone && (!every_point || dots >= 64)) continue;
      if (!lone) ++dots;
      const double cx = x_axis.pixel(p.x), cy = y_axis->pixel(p.y);
      if (!std::isfinite(cx) || !std::isfinite(cy)) continue;  // off a log axis
      if (cy < plot_top() || cy > kPlotBottom) continue;  // beyond the axis: marked at its edge
      out += "<circle class=\"" + std::string(kDotClasses[s % 4]) + "\" cx=\"" + fixed1(cx) +
             "\" cy=\"" + fixed1(cy) + "\" r=\"3\"/>";
      ink.boxes.push_back({cx - 3, cy - 3, cx + 3, cy + 3});
    }
  }
  // Values beyond the vertical axis, each marked at the edge it lies past.
  for (std::size_t s = 0; s < plot.series.size(); ++s) {
    for (const OptionalPoint& p : plot.series[s].points) {
      if (!p.present) continue;
      const double cx = x_axis.pixel(p.x), cy = y_axis->pixel(p.y);
      if (!std::isfinite(cx) || !std::isfinite(cy) || (cy >= plot_top() && cy <= kPlotBottom)) continue;
      if (plot.marker.present && p.x == plot.marker.x && s == 0) continue;  // the marked point is drawn below
      out += edge_triangle(kDotClasses[s % 4], cx, cy < plot_top());
      ink.boxes.push_back({cx - 4, cy < plot_top() ? plot_top() : kPlotBottom - 8, cx + 4, cy < plot_top() ? plot_top() + 8 : kPlotBottom});
    }
  }
  out += "</g>";
  if (plot.marker.present) draw_marker(out, plot, x_axis, *y_axis, std::move(ink));
  return out;
}

}  // namespace ov::figures
