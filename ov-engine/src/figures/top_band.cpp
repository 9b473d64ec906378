// The band above the plot area (rows 0 to 44): the heading line and the legend row.
#include <algorithm>
#include <optional>
#include <utility>

#include "figures/figure_text.h"
#include "figures/plot_frame.h"
#include "figures/text_fit.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

constexpr double kHeadingLeft = 96;
constexpr double kLegendRight = 504;
constexpr double kEntryGap = 8;     // between a legend text and the next swatch
constexpr double kRowGap = 10;      // between the heading's second line and the legend
constexpr double kLeastHeadingSize = 9;
constexpr std::size_t kLegendEntries = 4, kLegendChars = 22, kLeastLegendChars = 4;

struct HeadingLine {
  std::string text;
  double y;
};

struct Heading {
  std::vector<HeadingLine> lines;
  double size = 15;
  double legend_left = kCanvasLeft;  // where the legend row is free from
};

std::string_view trimmed(std::string_view text) { return unicode::trim_white_space(text); }

// Two lines that each fit `width`: at the ";  " between two stated values when that serves,
// else at the last blank that lets the first line fit.
std::optional<std::pair<std::string, std::string>> split_in_two(std::string_view text, TextStyle style,
                                                                 double width) {
  const auto fits = [&](std::string_view line) { return text_width(line, style) <= width; };
  if (const std::size_t join = text.find(";  "); join != std::string_view::npos) {
    const std::string_view first = text.substr(0, join + 1), second = trimmed(text.substr(join + 1));
    if (fits(first) && fits(second)) return std::pair{std::string(first), std::string(second)};
  }
  for (std::size_t blank = text.rfind(' '); blank != std::string_view::npos && blank > 0;
       blank = text.rfind(' ', blank - 1)) {
    const std::string_view first = trimmed(text.substr(0, blank)), second = trimmed(text.substr(blank));
    if (!fits(first)) continue;
    if (fits(second)) return std::pair{std::string(first), std::string(second)};
    break;  // an earlier blank only makes the second line longer
  }
  return std::nullopt;
}

Heading lay_out_heading(std::string_view text) {
  Heading heading;
  if (text.empty()) return heading;
  const TextStyle style = text_style_of_class("ovp-mt");
  const double width = kCanvasRight - kHeadingLeft;
  if (text_width(text, style) <= width) {
    heading.lines.push_back({std::string(text), 20});
    return heading;
  }
  if (auto lines = split_in_two(text, style, width)) {
    heading.legend_left = kHeadingLeft + text_width(lines->second, style) + kRowGap;
    heading.lines.push_back({std::move(lines->first), 16});
    heading.lines.push_back({std::move(lines->second), 33});
    return heading;
  }
  FittedText fitted = fit_text(text, style, width, kLeastHeadingSize);
  heading.size = fitted.size;
  heading.lines.push_back({std::move(fitted.text), 20});
  return heading;
}

double legend_width(const std::vector<std::string>& names, TextStyle style) {
  double width = 0;
  for (const std::string& name : names) width += 16 + text_width(name, style);
  return width + kEntryGap * static_cast<double>(names.size() > 0 ? names.size() - 1 : 0);
}

void draw_legend_row(std::string& out, std::span<const LegendEntry> legend, double left) {
  std::vector<const LegendEntry*> shown;  // the last four named entries, in their order
  for (auto it = legend.rbegin(); it != legend.rend() && shown.size() < kLegendEntries; ++it) {
    if (!it->name.empty()) shown.insert(shown.begin(), &*it);
  }
  const TextStyle style = text_style_of_class("ovp-lt");
  std::vector<std::string> names;
  for (std::size_t chars = kLegendChars;; --chars) {
    names.clear();
    for (const LegendEntry* entry : shown) names.push_back(truncate_chars(entry->name, chars));
    if (kLegendRight - legend_width(names, style) >= left) break;
    if (chars == kLeastLegendChars) {
      if (shown.size() <= 1) break;
      shown.erase(shown.begin());  // still too wide: the first entries give way
      chars = kLegendChars + 1;
    }
  }
  double x = kLegendRight - legend_width(names, style);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    out += "<rect class=\"" + shown[i]->css_class + "\" x=\"" + fixed1(x) +
           "\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"ovp-lt\" x=\"" + fixed1(x + 16) + "\" y=\"37\">" +
           xml_escape(names[i]) + "</text>";
    x += 16 + text_width(names[i], style) + kEntryGap;
  }
}

}  // namespace

void draw_top_band(std::string& out, std::string_view heading, std::span<const LegendEntry> legend) {
  const Heading laid_out = lay_out_heading(heading);
  const TextStyle style = text_style_of_class("ovp-mt");
  for (const HeadingLine& line : laid_out.lines) {
    out += "<text class=\"ovp-mt\" x=\"96\" y=\"" + short_number(line.y) + "\"" + size_style(laid_out.size, style) +
           ">" + xml_escape(line.text) + "</text>";
  }
  draw_legend_row(out, legend, laid_out.legend_left);
}

}  // namespace ov::figures
