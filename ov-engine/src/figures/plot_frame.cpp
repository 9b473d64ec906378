#include "figures/plot_frame.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <optional>
#include <utility>

#include "figures/canvas.h"
#include "figures/canvas_geometry.h"
#include "figures/figure_text.h"
#include "figures/text_fit.h"
#include "num/number_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

constexpr double kPoleJump = 140.4;  // 0.6 of the plot height
constexpr double kLeastTitleSize = kLeastTextSize, kLeastTickSize = kLeastTextSize;
constexpr double kLabelGap = 4;  // between two tick labels, and a label and the axis title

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

// The labels of an axis's ticks: 4 significant digits, or as many more as it takes for no
// two neighbours to read alike (185, 185.05, 185.1 where 4 digits give 185.1 twice).
std::vector<std::string> tick_labels(const std::vector<double>& ticks) {
  constexpr unsigned kFewestDigits = 4, kMostDigits = 15;
  std::vector<std::string> labels;
  for (unsigned digits = kFewestDigits; digits <= kMostDigits; ++digits) {
    labels.clear();
    for (double t : ticks) labels.push_back(num::format_sig_digits(t, digits));
    if (std::adjacent_find(labels.begin(), labels.end()) == labels.end()) break;
  }
  return labels;
}

// Grid lines with their labels under them, each label moved inside the canvas when its tick
// is near an edge; when neighbours would touch, only every second (fourth, ...) is labelled.
void draw_horizontal_ticks(std::string& out, const PlotAxis& axis) {
  const TextStyle style = text_style_of_class("ovp-t");
  const std::vector<double> ticks = nice_ticks(axis);
  const std::vector<std::string> labels = tick_labels(ticks);
  std::vector<double> columns, centres, widths;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    widths.push_back(text_width(labels[i], style));
    columns.push_back(axis.pixel(ticks[i]));
    const double half = widths.back() / 2;
    centres.push_back(half * 2 < canvas_right() - kCanvasLeft
                          ? std::clamp(columns.back(), kCanvasLeft + half, canvas_right() - half)
                          : columns.back());
  }
  const auto touching = [&](std::size_t stride) {
    for (std::size_t i = 0; i + stride < ticks.size(); i += stride) {
      const std::size_t j = i + stride;
      if (centres[j] - widths[j] / 2 < centres[i] + widths[i] / 2 + kLabelGap) return true;
    }
    return false;
  };
  std::size_t stride = 1;
  while (stride < ticks.size() && touching(stride)) stride *= 2;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const std::string x = fixed1(columns[i]);
    out += "<line class=\"ovp-g\" x1=\"" + x + "\" y1=\"" + short_number(plot_top()) + "\" x2=\"" + x + "\" y2=\"278\"/>";
    if (i % stride != 0) continue;
    out += "<text class=\"ovp-t\" x=\"" + fixed1(centres[i]) + "\" y=\"298\" text-anchor=\"middle\">" +
           xml_escape(labels[i]) + "</text>";
  }
}

std::string widest_text(const std::vector<std::string>& texts, TextStyle style) {
  std::string widest;
  for (const std::string& text : texts) {
    if (text_width(text, style) > text_width(widest, style)) widest = text;
  }
  return widest;
}

// Ticks whose values differ only far into their digits (a payment of 555.55555552 to
// 555.5555556) would need labels wider than the room beside the axis title: they are
// labelled by how far each lies above the lowest, whose value stands once above the axis,
// "555.55555552 +", clear of the title and of the heading. The labels, the base written.
std::vector<std::string> offset_tick_labels(std::string& out, const std::vector<double>& ticks) {
  const TextStyle style = text_style_of_class("ovp-t");
  const double base = ticks.front();
  const double step = ticks[1] - ticks[0];
  // The base is a multiple of the step: its digits down to the step's first one are exact.
  const int digits = base == 0 ? 1
                               : std::clamp(static_cast<int>(std::floor(std::log10(std::fabs(base))) -
                                                             std::floor(std::log10(step))) + 1,
                                            1, 17);
  const std::string base_text = num::format_sig_digits(base, static_cast<unsigned>(digits)) + " +";
  // Ending where the tick labels end, or from the canvas edge when it is wider than they may be.
  const double base_size = fitted_size(base_text, style, 90 - kCanvasLeft, kLeastTickSize);
  const bool fits = text_width(base_text, {style.face, base_size}) <= 90 - kCanvasLeft;
  out += std::string("<text class=\"ovp-t\" x=\"") + (fits ? "90" : short_number(kCanvasLeft)) + "\" y=\"33\" text-anchor=\"" +
         (fits ? "end" : "start") + "\"" + size_style(base_size, style) + ">" + xml_escape(base_text) + "</text>";
  std::vector<double> offsets;
  for (double t : ticks) offsets.push_back(t - base);
  return tick_labels(offsets);
}

// Grid lines with their labels ending at column 90, all at one size small enough for the
// widest to stay clear of the axis title (or of the canvas edge without one).
// `legend` is where the legend reaches: a tick label that would touch it is left out (its
// grid line stays), the ticks below still telling the scale.
void draw_vertical_ticks(std::string& out, const PlotAxis& axis, bool titled, const std::optional<LegendReach>& legend) {
  const TextStyle style = text_style_of_class("ovp-t");
  const std::vector<double> ticks = nice_ticks(axis);
  std::vector<std::string> labels = tick_labels(ticks);
  const double title_right = 16 + text_descent(text_style_of_class("ovp-l"));
  const double room = 90 - (titled ? title_right + kLabelGap : kCanvasLeft);
  if (text_width(widest_text(labels, style), {style.face, kLeastTickSize}) > room && ticks.size() >= 2) {
    labels = offset_tick_labels(out, ticks);
  }
  const std::string size = size_style(fitted_size(widest_text(labels, style), style, room, kLeastTickSize), style);
  const TextStyle drawn{style.face, fitted_size(widest_text(labels, style), style, room, kLeastTickSize)};
  const auto under_legend = [&](double y) {
    return legend && legend->left < 90 + kLabelGap && y + 5 - text_ascent(drawn) < legend->bottom + kLabelGap;
  };
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const double y = axis.pixel(ticks[i]);
    out += "<line class=\"ovp-g\" x1=\"96\" y1=\"" + fixed1(y) + "\" x2=\"" + short_number(plot_right()) + "\" y2=\"" + fixed1(y) +
           "\"/>";
    if (under_legend(y)) continue;
    out += "<text class=\"ovp-t\" x=\"90\" y=\"" + fixed1(y + 5) + "\" text-anchor=\"end\"" + size + ">" +
           xml_escape(labels[i]) + "</text>";
  }
}

}  // namespace

double plot_right() { return canvas_width() - 16; }
double plot_width() { return plot_right() - kPlotLeft; }
double canvas_right() { return canvas_width() - 4; }

void open_plot_clip(std::string& out) {
  out += "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"" + short_number(plot_top()) + "\" width=\"" +
         short_number(plot_width()) + "\" height=\"" + short_number(plot_height()) +
         "\"/></clipPath><g clip-path=\"url(#CLIPID)\">";
}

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

void keep_inside(PlotAxis& axis, double value, double inset) {
  const auto scaled = [&](double v) { return axis.logarithmic ? std::log10(v) : v; };
  const auto unscaled = [&](double u) { return axis.logarithmic ? std::pow(10.0, u) : u; };
  const double f = inset / std::fabs(axis.pixel_high - axis.pixel_low);
  const double v = scaled(value);
  double low = scaled(axis.low), high = scaled(axis.high);
  if (!std::isfinite(v) || !(low < high) || !(f < 0.5)) return;
  // (v - low') / (high - low') = f, and likewise at the high end.
  if (v - low < f * (high - low)) low = (v - f * high) / (1 - f);
  if (high - v < f * (high - low)) high = (v - f * low) / (1 - f);
  axis.low = unscaled(low);
  axis.high = unscaled(high);
}

std::pair<PlotAxis, PlotAxis> equal_scale_axes(const std::vector<double>& xs,
                                               const std::vector<double>& ys) {
  const auto [x_min, x_max] = std::minmax_element(xs.begin(), xs.end());
  const auto [y_min, y_max] = std::minmax_element(ys.begin(), ys.end());
  const double span = std::max({*x_max - *x_min, *y_max - *y_min, 1e-300});
  const double half_height = 0.58 * span;
  const double half_width = half_height * plot_width() / plot_height();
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

void draw_heading_line(std::string& out, std::string_view heading) { draw_top_band(out, heading, {}); }

void draw_plot_frame(std::string& out, const std::optional<PlotAxis>& horizontal,
                     const std::optional<PlotAxis>& vertical, std::string_view horizontal_title,
                     std::string_view vertical_title, std::string_view heading,
                     std::span<const LegendEntry> legend) {
  if (horizontal) draw_horizontal_ticks(out, *horizontal);
  if (vertical) draw_vertical_ticks(out, *vertical, !vertical_title.empty(), legend_reach(heading, legend));
  out += "<rect class=\"ovp-f\" x=\"96\" y=\"" + short_number(plot_top()) + "\" width=\"" + short_number(plot_width()) +
         "\" height=\"" + short_number(plot_height()) + "\"/>";
  if (!horizontal_title.empty()) {
    // Over the plot area, at a smaller size when it is wider.
    const TextStyle style = text_style_of_class("ovp-l");
    const FittedText title = fit_text(shorten_at_words(horizontal_title, 62), style, plot_width(), kLeastTitleSize);
    out += "<text class=\"ovp-l\" x=\"" + fixed1(kPlotLeft + plot_width() / 2) + "\" y=\"326\" text-anchor=\"middle\"" +
           size_style(title.size, style) +
           ">" + xml_escape(title.text) + "</text>";
  }
  if (!vertical_title.empty()) {
    const TextStyle style = text_style_of_class("ovp-l");
    const FittedText title = fit_text(shorten_at_words(vertical_title, 34), style, plot_height(), kLeastTitleSize);
    out += "<text class=\"ovp-l\" transform=\"translate(16," + fixed1((plot_top() + kPlotBottom) / 2) + ") rotate(-90)\" "
           "text-anchor=\"middle\"" + size_style(title.size, style) + ">" + xml_escape(title.text) + "</text>";
  }
  draw_top_band(out, heading, legend);
}

std::string draw_point_paths(const std::vector<OptionalPoint>& points,
                             const PlotAxis& horizontal, const PlotAxis& vertical) {
  return trace_point_path(points, horizontal, vertical).d;
}

PointPath trace_point_path(const std::vector<OptionalPoint>& points, const PlotAxis& horizontal,
                           const PlotAxis& vertical) {
  PointPath path;
  const Box frame{kPlotLeft, plot_top(), plot_right(), kPlotBottom};
  constexpr std::size_t kNone = SIZE_MAX;
  std::size_t subpath_start = kNone;  // the point a subpath of one move so far began at
  std::optional<std::pair<double, double>> pen;  // where the subpath drawn last ends
  const auto write = [&](char command, double column, double row) {
    path.d += command;
    path.d += fixed1(column) + "," + fixed1(row) + " ";
    pen = std::pair{column, row};
  };
  const auto end_subpath = [&] {
    if (subpath_start != kNone) path.lone.push_back(subpath_start);
    subpath_start = kNone;
    pen.reset();
  };
  bool joinable = false;  // the previous point was placed and a line may run from it
  double previous_y = 0, previous_column = 0, previous_row = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const OptionalPoint& p = points[i];
    const double column = horizontal.pixel(p.x);
    // A value near a pole may lie rows beyond counting; held within a bound far off the
    // plot, its line still leaves the frame where it did, and the clipping keeps its digits.
    constexpr double kFarRow = 1e5;
    const double raw_row = vertical.pixel(p.y);
    const double row = std::isfinite(raw_row) ? std::clamp(raw_row, -kFarRow, kFarRow) : raw_row;
    const bool placeable = p.present && !(horizontal.logarithmic && p.x <= 0) &&
                           !(vertical.logarithmic && p.y <= 0) && std::isfinite(column) &&
                           std::isfinite(row);
    if (!placeable) {
      end_subpath();
      joinable = false;
      continue;
    }
    const bool pole = joinable && previous_y * p.y < 0 && std::fabs(row - previous_row) > kPoleJump;
    if (!joinable || pole) {
      end_subpath();
      if (frame.contains(Box{column, row, column, row})) {
        write('M', column, row);
        subpath_start = i;
      }
    } else if (const auto seen = clipped_segment({previous_column, previous_row, column, row}, frame)) {
      // Where the series leaves the frame it is cut at the frame's edge, and goes on from
      // where it comes back.
      if (!pen || *pen != std::pair{seen->x1, seen->y1}) {
        end_subpath();
        write('M', seen->x1, seen->y1);
      }
      write('L', seen->x2, seen->y2);
      subpath_start = kNone;
    } else {
      end_subpath();
    }
    joinable = true;
    previous_y = p.y;
    previous_column = column;
    previous_row = row;
  }
  end_subpath();
  if (!path.d.empty()) path.d.pop_back();
  return path;
}

}  // namespace ov::figures
