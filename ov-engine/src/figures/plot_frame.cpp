#include "figures/plot_frame.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>

#include "figures/figure_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

constexpr double kPoleJump = 140.4;  // 0.6 of the plot height

int clamp_to_int(double x) {
  if (std::isnan(x)) return 0;
  if (x <= INT_MIN) return INT_MIN;
  if (x >= INT_MAX) return INT_MAX;
  return static_cast<int>(x);
}

std::vector<double> linear_ticks(double low, double high) {
  const double span = high - low;
  if (!(span > 0) || !std::isfinite(span)) return {low};
  const double raw = span / 5;
  const double m = std::pow(10.0, std::floor(std::log10(raw)));
  const double r = raw / m;
  const double step = r < 1.5 ? m : r < 3 ? m * 2 : r < 7 ? m * 5 : m * 10;
  std::vector<double> ticks;
  // A running sum, as the labels of a hand-drawn axis would be counted.
  for (double t = std::ceil(low / step) * step; t <= high + step * 1e-9 && ticks.size() < 12;
       t += step) {
    ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
  }
  return ticks;
}

std::vector<double> log_ticks(double low, double high) {
  const int a = clamp_to_int(std::ceil(std::log10(low)));
  const int b = clamp_to_int(std::floor(std::log10(high)));
  if (b < a) return {std::sqrt(high / low) * low};
  const long long decades = std::max<long long>(static_cast<long long>(b) - a + 1, 1);
  const long long stride = std::max<long long>((decades + 5) / 6, 1);
  std::vector<double> ticks;
  for (long long p = a; p <= b && ticks.size() < 6; p += stride) {
    ticks.push_back(std::pow(10.0, static_cast<double>(p)));
  }
  return ticks;
}

}  // namespace

double PlotAxis::pixel(double v) const {
  const double f = logarithmic ? (std::log10(v) - std::log10(low)) /
                                     (std::log10(high) - std::log10(low))
                               : (v - low) / (high - low);
  return pixel_low + f * (pixel_high - pixel_low);
}

void pad_empty_span(double& low, double& high) {
  if (high <= low || !std::isfinite(high - low)) {
    const double pad = low == 0 ? 1 : 0.1 * std::fabs(low);
    low -= pad;
    high += pad;
  }
}

std::pair<double, double> padded_with_margin(double low, double high) {
  pad_empty_span(low, high);
  const double span = high - low;
  return {low - 0.06 * span, high + 0.06 * span};
}

std::pair<PlotAxis, PlotAxis> equal_scale_axes(const std::vector<double>& xs,
                                               const std::vector<double>& ys) {
  const auto [x_min, x_max] = std::minmax_element(xs.begin(), xs.end());
  const auto [y_min, y_max] = std::minmax_element(ys.begin(), ys.end());
  const double span = std::max({*x_max - *x_min, *y_max - *y_min, 1e-300});
  const double half_height = 0.58 * span;
  const double half_width = half_height * 408 / 234;
  const double cx = (*x_min + *x_max) / 2, cy = (*y_min + *y_max) / 2;
  const auto window = [](double low, double high) {
    if (!(low < high) || !std::isfinite(high - low)) {
      const double pad = low == 0 ? 1 : 0.1 * std::fabs(low);
      low -= pad;
      high += pad;
    }
    return std::pair{low, high};
  };
  const auto [x_low, x_high] = window(cx - half_width, cx + half_width);
  const auto [y_low, y_high] = window(cy - half_height, cy + half_height);
  return {PlotAxis::horizontal(x_low, x_high), PlotAxis::vertical(y_low, y_high)};
}

std::vector<double> nice_ticks(const PlotAxis& axis) {
  return axis.logarithmic ? log_ticks(axis.low, axis.high) : linear_ticks(axis.low, axis.high);
}

void draw_heading_line(std::string& out, std::string_view heading) {
  if (heading.empty()) return;
  out += "<text class=\"ovp-mt\" x=\"96\" y=\"20\">" + xml_escape(heading) + "</text>";
}

void draw_plot_frame(std::string& out, const std::optional<PlotAxis>& horizontal,
                     const std::optional<PlotAxis>& vertical, std::string_view horizontal_title,
                     std::string_view vertical_title, std::string_view heading) {
  if (horizontal) {
    for (double t : nice_ticks(*horizontal)) {
      const std::string x = fixed1(horizontal->pixel(t));
      out += "<line class=\"ovp-g\" x1=\"" + x + "\" y1=\"44\" x2=\"" + x +
             "\" y2=\"278\"/><text class=\"ovp-t\" x=\"" + x +
             "\" y=\"298\" text-anchor=\"middle\">" + xml_escape(sig4(t)) + "</text>";
    }
  }
  if (vertical) {
    for (double t : nice_ticks(*vertical)) {
      const double y = vertical->pixel(t);
      out += "<line class=\"ovp-g\" x1=\"96\" y1=\"" + fixed1(y) + "\" x2=\"504\" y2=\"" +
             fixed1(y) + "\"/><text class=\"ovp-t\" x=\"90\" y=\"" + fixed1(y + 5) +
             "\" text-anchor=\"end\">" + xml_escape(sig4(t)) + "</text>";
    }
  }
  out += "<rect class=\"ovp-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>";
  if (!horizontal_title.empty()) {
    out += "<text class=\"ovp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">" +
           xml_escape(truncate_chars(horizontal_title, 62)) + "</text>";
  }
  if (!vertical_title.empty()) {
    out += "<text class=\"ovp-l\" transform=\"translate(16,161.0) rotate(-90)\" "
           "text-anchor=\"middle\">" +
           xml_escape(truncate_chars(vertical_title, 34)) + "</text>";
  }
  draw_heading_line(out, heading);
}

void draw_legend(std::string& out, const std::vector<LegendEntry>& entries) {
  double cursor = kPlotRight;
  std::string row;  // built right to left, written left to right
  int drawn = 0;
  for (auto it = entries.rbegin(); it != entries.rend() && drawn < 4; ++it) {
    if (it->name.empty()) continue;
    const std::string name = truncate_chars(it->name, 22);
    cursor -= 7.0 * static_cast<double>(unicode::count_code_points(name)) + 22;
    row.insert(0, "<rect class=\"" + it->css_class + "\" x=\"" + fixed1(cursor) +
                      "\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"ovp-lt\" x=\"" +
                      fixed1(cursor + 16) + "\" y=\"37\">" + xml_escape(name) + "</text>");
    ++drawn;
  }
  out += row;
}

std::string draw_point_paths(const std::vector<OptionalPoint>& points,
                             const PlotAxis& horizontal, const PlotAxis& vertical) {
  return trace_point_path(points, horizontal, vertical).d;
}

PointPath trace_point_path(const std::vector<OptionalPoint>& points, const PlotAxis& horizontal,
                           const PlotAxis& vertical) {
  PointPath path;
  bool pen_down = false;
  bool has_previous = false;
  double previous_y = 0, previous_row = 0;
  constexpr std::size_t kNone = SIZE_MAX;
  std::size_t subpath_start = kNone;  // the move of a subpath still of one point
  for (std::size_t i = 0; i < points.size(); ++i) {
    const OptionalPoint& p = points[i];
    const double column = horizontal.pixel(p.x);
    const double row = vertical.pixel(p.y);
    const bool placeable = p.present && !(horizontal.logarithmic && p.x <= 0) &&
                           !(vertical.logarithmic && p.y <= 0) && std::isfinite(column) &&
                           std::isfinite(row);
    const bool pole = placeable && has_previous && previous_y * p.y < 0 &&
                      std::fabs(row - previous_row) > kPoleJump;
    const bool line = placeable && pen_down && !pole;
    if (!line && subpath_start != kNone) path.lone.push_back(subpath_start);
    subpath_start = kNone;
    if (!placeable) {
      pen_down = false;
      continue;
    }
    if (!line) subpath_start = i;
    path.d += line ? "L" : "M";
    path.d += fixed1(column) + "," + fixed1(row) + " ";
    pen_down = true;
    has_previous = true;
    previous_y = p.y;
    previous_row = row;
  }
  if (subpath_start != kNone) path.lone.push_back(subpath_start);
  if (!path.d.empty()) path.d.pop_back();
  return path;
}

}  // namespace ov::figures
