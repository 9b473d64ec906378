#include "figures/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "figures/figure_text.h"
#include "figures/text_fit.h"
#include "num/number_text.h"

namespace ov::figures {
namespace {

const char* const kBarClasses[] = {"ovp-b", "ovp-b2", "ovp-b3", "ovp-b4"};

constexpr double kLabelGap = 4;  // between two labels side by side
constexpr double kValueGap = 4;   // between a bar's top and its value's baseline
constexpr double kValueDrop = 13;  // from a negative bar's foot to its value's baseline
constexpr double kFrameClearance = 3;  // between a value and the frame
constexpr double kLeastLabelSize = kLeastTextSize, kLeastValueSize = kLeastTextSize;

struct CategoryLabels {
  std::vector<std::string> texts;
  TextStyle style;
  std::string size;  // the inline style of a smaller size, or empty
  std::size_t every = 1;  // a label under every this many bars
};

// The labels cut to `limit` characters under every `every`-th of bars `slot` apart. Where
// neighbours would touch: a smaller size, then a label under fewer bars, and at the last
// labels cut shorter still.
CategoryLabels fit_category_labels(const std::vector<std::string>& labels, std::size_t limit, double slot,
                                   std::size_t every) {
  const TextStyle style = text_style_of_class("ovp-t");
  CategoryLabels fitted;
  std::string widest;
  for (const std::string& label : labels) {
    fitted.texts.push_back(truncate_chars(label, limit));
    if (text_width(fitted.texts.back(), style) > text_width(widest, style)) widest = fitted.texts.back();
  }
  double room = slot * static_cast<double>(every) - kLabelGap;
  double size = fitted_size(widest, style, room, kLeastLabelSize);
  while (text_width(widest, {style.face, size}) > room && every * 2 < labels.size()) {
    every *= 2;
    room = slot * static_cast<double>(every) - kLabelGap;
    size = fitted_size(widest, style, room, kLeastLabelSize);
  }
  fitted.style = {style.face, size};
  fitted.size = size_style(size, style);
  fitted.every = every;
  for (std::string& text : fitted.texts) text = fit_text(text, {style.face, size}, room, size).text;
  return fitted;
}

// A name in pieces that end after "_" or a space: "equivalent_firms" -> "equivalent_", "firms".
std::vector<std::string> name_pieces(const std::string& name) {
  std::vector<std::string> pieces{""};
  for (char c : name) {
    pieces.back() += c;
    if (c == '_' || c == ' ') pieces.emplace_back();
  }
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

// The pieces packed into lines of at most `room` at this size; nothing when a piece alone is
// wider or more than `most` lines are needed.
std::optional<std::vector<std::string>> packed_lines(const std::string& name, TextStyle style, double room,
                                                     std::size_t most) {
  std::vector<std::string> lines;
  for (const std::string& piece : name_pieces(name)) {
    if (!lines.empty() && text_width(lines.back() + piece, style) <= room) {
      lines.back() += piece;
    } else {
      if (text_width(piece, style) > room) return std::nullopt;
      lines.push_back(piece);
    }
  }
  if (lines.size() > most) return std::nullopt;
  return lines;
}

struct WholeLabels {
  std::vector<std::vector<std::string>> lines;  // per category
  TextStyle style;
  std::size_t every = 1;
};

// Every name whole: at the largest size down to the least at which each packs into three
// lines under its bar; else under every second (fourth, ...) bar; at the last on one line
// each, under bars far enough apart.
WholeLabels whole_category_labels(const std::vector<std::string>& labels, double slot) {
  constexpr std::size_t kMostLines = 3;
  const TextStyle style = text_style_of_class("ovp-t");
  WholeLabels fitted;
  for (std::size_t every = 1;; every *= 2) {
    const double room = slot * static_cast<double>(every) - kLabelGap;
    for (double size = style.size; size >= kLeastLabelSize; size -= 0.5) {
      std::vector<std::vector<std::string>> lines;
      for (std::size_t k = 0; k < labels.size(); k += every) {
        auto packed = packed_lines(labels[k], {style.face, size}, room, kMostLines);
        if (!packed) break;
        lines.push_back(std::move(*packed));
      }
      if (lines.size() == (labels.size() + every - 1) / every) {
        fitted.style = {style.face, size};
        fitted.every = every;
        fitted.lines.assign(labels.size(), {});
        for (std::size_t k = 0, i = 0; k < labels.size(); k += every, ++i) fitted.lines[k] = std::move(lines[i]);
        return fitted;
      }
    }
    if (every >= labels.size()) break;
  }
  fitted.style = {style.face, kLeastLabelSize};
  fitted.every = 1;
  for (const std::string& label : labels) fitted.lines.push_back({label});
  return fitted;
}

// Linear axes always hold zero; a log axis when the values span more than four decades.
PlotAxis value_axis(double min, double max) {
  if (min > 0 && max / min > 10000) return PlotAxis::vertical(min / 1.3, 1.3 * max, true);
  const auto [low, high] = padded_with_margin(std::min(min, 0.0), std::max(max, 0.0));
  return PlotAxis::vertical(low, high);
}

// Where series j's values start among all the series' values, listed series after series.
std::size_t value_offset(const std::vector<BarSeries>& series, std::size_t j) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < j; ++i) offset += series[i].values.size();
  return offset;
}

}  // namespace

std::string draw_bar_chart(const std::vector<std::string>& labels,
                           const std::vector<BarSeries>& series,
                           const std::vector<std::size_t>& highlights, std::string_view x_title,
                           std::string_view y_title, std::string_view heading, BarLabels label_setting) {
  double min = NAN, max = NAN;
  bool any = false;
  for (const BarSeries& s : series) {
    for (const auto& v : s.values) {
      if (!v) continue;
      any = true;
      if (std::isnan(*v)) continue;
      if (std::isnan(min) || *v < min) min = *v;
      if (std::isnan(max) || *v > max) max = *v;
    }
  }
  if (labels.empty() || !any) return {};
  const std::size_t n = labels.size();
  const double s = static_cast<double>(std::max<std::size_t>(series.size(), 1));
  const double slot = plot_width() / static_cast<double>(n);
  const double w = std::min(0.78 * slot / s, 60.0);
  // Value labels are written over bars wide enough for them, at a smaller size if need be.
  const TextStyle value_style = text_style_of_class("ovp-bt");
  // Bars of distinct values are labelled with the digits that tell them apart.
  std::vector<std::optional<double>> all_values;
  for (const BarSeries& bars : series) all_values.insert(all_values.end(), bars.values.begin(), bars.values.end());
  const std::vector<std::string> value_texts = texts_told_apart(all_values);
  std::string widest_value;
  for (const std::string& text : value_texts) {
    if (text_width(text, value_style) > text_width(widest_value, value_style)) widest_value = text;
  }
  const double value_pitch = series.size() > 1 ? w : slot;
  const double value_size = fitted_size(widest_value, value_style, value_pitch - kLabelGap, kLeastValueSize);
  const TextStyle value_drawn{value_style.face, value_size};
  const bool value_labels = s * static_cast<double>(n) <= 16 &&
                            text_width(widest_value, value_drawn) <= value_pitch - kLabelGap;
  std::vector<LegendEntry> legend;
  if (series.size() > 1) {
    for (std::size_t j = 0; j < series.size(); ++j) legend.push_back({series[j].name, kBarClasses[j % 4]});
  }
  const PlotTopScope top(heading, legend);
  PlotAxis axis = value_axis(min, max);
  if (value_labels) {
    // Headroom for the labels over the tallest bar and under the deepest, inside the frame.
    if (max > 0 || axis.logarithmic) keep_inside(axis, max, kValueGap + text_ascent(value_drawn) + kFrameClearance);
    if (min < 0 && !axis.logarithmic) keep_inside(axis, min, kValueDrop + text_descent(value_drawn) + kFrameClearance);
  }
  std::string out;
  draw_plot_frame(out, std::nullopt, axis, x_title, y_title, heading, legend);

  const double y0 = axis.logarithmic ? kPlotBottom : axis.pixel(0);
  const std::size_t label_limit = n > 8 ? 6 : 12;
  const bool whole = label_setting == BarLabels::whole;
  const CategoryLabels category_labels =
      fit_category_labels(whole ? std::vector<std::string>{} : labels, label_limit, slot, std::max<std::size_t>((n + 13) / 14, 1));
  const WholeLabels whole_labels = whole ? whole_category_labels(labels, slot) : WholeLabels{};
  for (std::size_t k = 0; k < n; ++k) {
    const double cx = 96 + (static_cast<double>(k) + 0.5) * slot;
    for (std::size_t j = 0; j < series.size(); ++j) {
      if (k >= series[j].values.size() || !series[j].values[k]) continue;
      const double v = *series[j].values[k];
      const double x = cx - s * w / 2 + static_cast<double>(j) * w;
      const double y = axis.pixel(v);
      const double top = std::min(y, y0);
      const char* css = kBarClasses[j % 4];
      if (series.size() == 1 && !highlights.empty()) {
        css = std::find(highlights.begin(), highlights.end(), k) != highlights.end() ? "ovp-b" : "ovp-b4";
      }
      out += "<rect class=\"" + std::string(css) + "\" x=\"" + fixed1(x) + "\" y=\"" + fixed1(top) +
             "\" width=\"" + fixed1(std::max(w - 1, 1.0)) + "\" height=\"" +
             fixed1(std::max(std::fabs(y - y0), 0.5)) + "\"/>";
      if (value_labels) {
        const bool below = v < 0 && !axis.logarithmic;
        const double row = below ? top + std::fabs(y - y0) + kValueDrop : top - kValueGap;
        out += "<text class=\"ovp-bt\" x=\"" + fixed1(x + w / 2) + "\" y=\"" + fixed1(row) +
               "\" text-anchor=\"middle\"" + size_style(value_size, value_style) + ">" +
               xml_escape(value_texts[value_offset(series, j) + k]) + "</text>";
      }
    }
    if (whole) {
      const std::vector<std::string>& lines = whole_labels.lines[k];
      const std::string size = size_style(whole_labels.style.size, text_style_of_class("ovp-t"));
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const double half = text_width(lines[i], whole_labels.style) / 2;
        const double x = std::clamp(cx, kCanvasLeft + half, std::max(kCanvasLeft + half, canvas_right() - half));
        out += "<text class=\"ovp-t\" x=\"" + fixed1(x) + "\" y=\"" + fixed1(298 + static_cast<double>(i) * (whole_labels.style.size + 1)) +
               "\" text-anchor=\"middle\"" + size + ">" + xml_escape(lines[i]) + "</text>";
      }
    } else if (k % category_labels.every == 0) {
      // Under its bar, or as near as the canvas lets a label wider than its slot stand.
      const double half = text_width(category_labels.texts[k], category_labels.style) / 2;
      const double x = std::clamp(cx, kCanvasLeft + half, std::max(kCanvasLeft + half, canvas_right() - half));
      out += "<text class=\"ovp-t\" x=\"" + fixed1(x) + "\" y=\"298\" text-anchor=\"middle\"" +
             category_labels.size + ">" + xml_escape(category_labels.texts[k]) + "</text>";
    }
  }
  return out;
}

std::string draw_matrix_cells(const std::vector<std::vector<double>>& rows,
                              const std::vector<std::string>& row_labels,
                              const std::vector<std::string>& column_labels,
                              std::string_view heading) {
  std::string out;
  draw_heading_line(out, heading);
  if (rows.empty() || rows.front().empty()) return out;
  const double nr = static_cast<double>(rows.size());
  const double nc = static_cast<double>(rows.front().size());
  // Cells centred between column 110 and the plot area's right edge.
  const double across = plot_right() - 110;
  const double c = std::min({across / nc, 254 / nr, 70.0});
  const double x0 = 110 + (across - c * nc) / 2;
  double m = 0;
  for (const auto& row : rows) {
    for (double v : row) {
      if (std::isfinite(v)) m = std::max(m, std::fabs(v));
    }
  }
  const double fv = std::min(std::max(0.32 * c, 8.0), 14.0);
  const bool write_values = nr * nc <= 144;
  char opacity[32];
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t j = 0; j < rows[r].size(); ++j) {
      const double v = rows[r][j];
      const double x = x0 + static_cast<double>(j) * c;
      const double y = 52 + static_cast<double>(r) * c;
      if (!std::isfinite(v)) {
        out += "<rect class=\"ovp-f\" x=\"" + fixed1(x) + "\" y=\"" + fixed1(y) + "\" width=\"" +
               fixed1(c) + "\" height=\"" + fixed1(c) + "\"/>";
        continue;
      }
      std::snprintf(opacity, sizeof opacity, "%.2f", m > 0 ? 0.78 * std::fabs(v) / m + 0.12 : 0.12);
      out += "<rect class=\"" + std::string(v < 0 ? "ovp-hn" : "ovp-hp") + "\" x=\"" + fixed1(x) +
             "\" y=\"" + fixed1(y) + "\" width=\"" + fixed1(c - 1) + "\" height=\"" + fixed1(c - 1) +
             "\" fill-opacity=\"" + opacity + "\"/>";
      if (write_values) {
        out += "<text class=\"ovp-ht\" x=\"" + fixed1(x + c / 2) + "\" y=\"" +
               fixed1(y + c / 2 + 0.35 * fv) + "\" text-anchor=\"middle\" font-size=\"" +
               short_number(fv) + "\">" + xml_escape(num::format_sig_digits(v, 3)) + "</text>";
      }
    }
  }
  const double fl = std::min(std::max(0.6 * c, 8.0), 12.0);
  const std::size_t row_every = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(nr / 16)), 1);
  const std::size_t column_every = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(nc / 16)), 1);
  for (std::size_t i = 0; i < row_labels.size(); i += row_every) {
    out += "<text class=\"ovp-lt\" x=\"" + fixed1(x0 - 5) + "\" y=\"" +
           fixed1(56 + (static_cast<double>(i) + 0.5) * c) + "\" text-anchor=\"end\" font-size=\"" +
           short_number(fl) + "\">" + xml_escape(truncate_chars(row_labels[i], 10)) + "</text>";
  }
  const std::size_t keep = static_cast<std::size_t>(
      std::clamp(std::floor(c * static_cast<double>(column_every) / 7.5), 2.0, 8.0));
  for (std::size_t j = 0; j < column_labels.size(); j += column_every) {
    out += "<text class=\"ovp-lt\" x=\"" + fixed1(x0 + (static_cast<double>(j) + 0.5) * c) +
           "\" y=\"" + fixed1(67 + nr * c) + "\" text-anchor=\"middle\" font-size=\"" + short_number(fl) +
           "\">" + xml_escape(truncate_left(column_labels[j], keep)) + "</text>";
  }
  return out;
}

}  // namespace ov::figures
