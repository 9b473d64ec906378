// The band above the plot area (rows 0 to 44): the heading line and the legend row.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "figures/figure_text.h"
#include "figures/quantity_words.h"
#include "figures/plot_frame.h"
#include "figures/text_fit.h"
#include "figures/value_cut.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

constexpr double kHeadingLeft = 96;
constexpr double kEntryGap = 8;     // between a legend text and the next swatch
constexpr double kRowGap = 10;      // between the heading's second line and the legend
constexpr double kLeastHeadingSize = kLeastTextSize;
constexpr double kLeastOneLineSize = 13;  // below this a heading reads better on two lines
constexpr double kSizeStep = 0.5;         // between the sizes tried for two smaller lines
constexpr std::size_t kLegendEntries = 4, kLegendChars = 22;
constexpr std::size_t kReadableLegendChars = 12, kLeastLegendChars = 4;  // shorter say too little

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
    if (leaves_bracket_open(first)) continue;  // "[1.25, 1.25," over "..., 3]" reads as two lists
    if (!fits(first)) continue;
    if (fits(second)) return std::pair{std::string(first), std::string(second)};
    break;  // an earlier blank only makes the second line longer
  }
  return std::nullopt;
}

double legend_width(const std::vector<std::string>& names, TextStyle style) {
  double width = 0;
  for (const std::string& name : names) width += 16 + text_width(name, style);
  return width + kEntryGap * static_cast<double>(names.size() > 0 ? names.size() - 1 : 0);
}

struct LegendRow {
  std::vector<const LegendEntry*> entries;
  std::vector<std::string> names;
};

// Entries of different names keep different names once cut.
bool names_stay_apart(const LegendRow& row) {
  for (std::size_t i = 0; i < row.names.size(); ++i) {
    for (std::size_t j = i + 1; j < row.names.size(); ++j) {
      if (row.names[i] == row.names[j] && row.entries[i]->name != row.entries[j]->name) return false;
    }
  }
  return true;
}

// The name a legend entry keeps when whole names do not fit: the note in brackets where
// another entry shares the words before it ("normal good (luxury)" beside "normal good
// (necessity)" is "luxury"), which cutting would drop, leaving both "normal good".
std::string told_apart(const std::string& name, std::span<const LegendEntry> legend) {
  const std::size_t open = name.find(" (");
  if (open == std::string::npos || !name.ends_with(')')) return name;
  const std::string_view head = std::string_view(name).substr(0, open + 2);
  const bool shared = std::any_of(legend.begin(), legend.end(), [&](const LegendEntry& other) {
    return other.name != name && std::string_view(other.name).starts_with(head);
  });
  return shared ? name.substr(open + 2, name.size() - open - 3) : name;
}

// The last four named entries, their names whole where the row holds them, else told apart
// by their notes and cut to 22 characters, then cut shorter (down to `least`) until the row fits between `left` and the plot
// area's right edge, but never so short that two names read alike; at the least, when
// `give_way`, the first entries give way. Nothing when the row does not fit.
std::optional<LegendRow> fit_legend(std::span<const LegendEntry> legend, double left, std::size_t least,
                                    bool give_way) {
  LegendRow row;
  for (auto it = legend.rbegin(); it != legend.rend() && row.entries.size() < kLegendEntries; ++it) {
    if (!it->name.empty()) row.entries.insert(row.entries.begin(), &*it);
  }
  const TextStyle style = text_style_of_class("ovp-lt");
  const auto fits = [&] { return plot_right() - legend_width(row.names, style) >= left && names_stay_apart(row); };
  // Whole names first, where the row holds them; else names told apart by their notes, since
  // a cut drops the note ("normal good (necessity)" would read "normal good").
  row.names.clear();
  for (const LegendEntry* entry : row.entries) row.names.push_back(entry->name);
  if (fits()) return row;
  for (std::size_t chars = kLegendChars;; --chars) {
    row.names.clear();
    for (const LegendEntry* entry : row.entries) {
      row.names.push_back(truncate_chars(told_apart(entry->name, legend), chars));
    }
    if (fits()) return row;
    if (chars > least) continue;
    if (!give_way || row.entries.size() <= 1) return std::nullopt;
    row.entries.erase(row.entries.begin());
    chars = kLegendChars + 1;
  }
}

struct TopBand {
  Heading heading;
  LegendRow legend;
};

// Whether the row shows every named entry of the legend (up to four) with no name cut short.
bool keeps_every_name(const LegendRow& row, std::span<const LegendEntry> legend) {
  const auto named = std::count_if(legend.begin(), legend.end(), [](const LegendEntry& e) { return !e.name.empty(); });
  if (row.entries.size() != std::min<std::size_t>(static_cast<std::size_t>(named), kLegendEntries)) return false;
  return std::none_of(row.names.begin(), row.names.end(), [](const std::string& n) { return n.ends_with("..."); });
}

// The first of these that shows the heading as given: on one line; on two, with the legend
// beside the second line at readable length; on one line at a smaller size, where that is
// still large enough or where the legend then keeps every entry readable (a shaded kind
// without its entry leaves the reader guessing); on two with the legend cut as short as it
// must be; on two at a smaller size. With `whole_legend`, only a layout whose legend keeps
// every name whole counts. Nothing when none does.
std::optional<TopBand> top_band_showing(std::string_view text, std::span<const LegendEntry> legend, bool whole_legend) {
  const TextStyle style = text_style_of_class("ovp-mt");
  const double width = canvas_right() - kHeadingLeft;
  const auto one_line = [&](double size) {
    Heading heading;
    heading.size = size;
    if (!text.empty()) heading.lines.push_back({std::string(text), 20});
    return heading;
  };
  const auto two_lines_at = [&](double size) -> std::optional<Heading> {
    const TextStyle sized{style.face, size};
    const auto lines = split_in_two(text, sized, width);
    if (!lines) return std::nullopt;
    return Heading{{{lines->first, 16}, {lines->second, 33}}, size,
                   kHeadingLeft + text_width(lines->second, sized) + kRowGap};
  };
  // The legend from `left`: readable names only, or, failing those, fewer entries before
  // names too short to tell apart, and those only where one entry has no room for a
  // readable name.
  const auto with_legend = [&](const Heading& heading, double left, bool readable) -> std::optional<TopBand> {
    std::optional<LegendRow> row = fit_legend(legend, left, kReadableLegendChars, !readable);
    if (!row && !readable) row = fit_legend(legend, left, kLeastLegendChars, true).value_or(LegendRow{});
    if (!row || (whole_legend && !keeps_every_name(*row, legend))) return std::nullopt;
    return TopBand{heading, *row};
  };
  if (text_width(text, style) <= width) return with_legend(one_line(style.size), kCanvasLeft, false);
  const std::optional<Heading> two_lines = two_lines_at(style.size);
  if (two_lines) {
    if (auto band = with_legend(*two_lines, two_lines->legend_left, true)) return band;
  }
  const double smaller_size = fitted_size(text, style, width, kLeastHeadingSize);
  if (text_width(text, {style.face, smaller_size}) <= width) {
    const Heading smaller = one_line(smaller_size);
    if (!two_lines || smaller.size >= kLeastOneLineSize) {
      if (auto band = with_legend(smaller, kCanvasLeft, false)) return band;
    }
    if (auto band = with_legend(smaller, kCanvasLeft, true)) return band;
  }
  if (two_lines) {
    if (auto band = with_legend(*two_lines, two_lines->legend_left, false)) return band;
  }
  for (double size = style.size - kSizeStep; size >= kLeastHeadingSize; size -= kSizeStep) {
    const auto smaller = two_lines_at(size);
    if (!smaller) continue;
    if (auto band = with_legend(*smaller, smaller->legend_left, false)) return band;
  }
  return std::nullopt;
}

// The heading whole with every legend name whole where that can be; else with its last
// outputs left out (never a number cut: "elasticity = 1.174..." would read as more digits,
// the classification gone) so that the legend stays whole; else whole as far as it goes,
// the legend giving way.
TopBand lay_out_top_band(std::string_view text, std::span<const LegendEntry> legend) {
  for (const std::string& form : value_line_forms(text)) {
    if (auto band = top_band_showing(form, legend, true)) return *band;
  }
  const std::string shown = fit_value_line(text, [&](std::string_view line) {
    return top_band_showing(line, legend, false).has_value();
  });
  return top_band_showing(shown, legend, false).value_or(TopBand{});
}

}  // namespace

void draw_top_band(std::string& out, std::string_view heading, std::span<const LegendEntry> legend) {
  const TopBand band = lay_out_top_band(heading, legend);
  const TextStyle style = text_style_of_class("ovp-mt");
  for (const HeadingLine& line : band.heading.lines) {
    out += "<text class=\"ovp-mt\" x=\"96\" y=\"" + short_number(line.y) + "\"" + size_style(band.heading.size, style) +
           ">" + xml_escape(line.text) + "</text>";
  }
  const TextStyle legend_style = text_style_of_class("ovp-lt");
  double x = plot_right() - legend_width(band.legend.names, legend_style);
  for (std::size_t i = 0; i < band.legend.entries.size(); ++i) {
    out += "<rect class=\"" + band.legend.entries[i]->css_class + "\" x=\"" + fixed1(x) +
           "\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"ovp-lt\" x=\"" + fixed1(x + 16) + "\" y=\"37\">" +
           xml_escape(band.legend.names[i]) + "</text>";
    x += 16 + text_width(band.legend.names[i], legend_style) + kEntryGap;
  }
}

}  // namespace ov::figures
