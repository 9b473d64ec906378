// The band above the plot area (rows 0 to 44, lower by 14 for each further legend row): the
// heading line and the legend rows.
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
constexpr double kLegendLeft = kCanvasLeft;
constexpr double kBandBottom = 44;      // the plot area's top below a legend of one row
constexpr double kLegendRowPitch = 14;  // from one legend row to the next

thread_local double current_plot_top = kBandBottom;

struct HeadingLine {
  std::string text;
  double y;
};

struct Heading {
  std::vector<HeadingLine> lines;
  double size = 15;
  double legend_left = kLegendLeft;  // where the legend row is free from
};

std::string_view trimmed(std::string_view text) { return unicode::trim_white_space(text); }

// Whether a line would hold only the mark of what was left out: it belongs after the text
// it follows, on the same line.
bool only_dots(std::string_view line) { return line == "..." || line == "\u2026"; }

// Two lines that each fit `width`: at the ";  " between two stated values when that serves,
// else at the last blank that lets the first line fit; never with "..." alone on the second.
std::optional<std::pair<std::string, std::string>> split_in_two(std::string_view text, TextStyle style,
                                                                 double width) {
  const auto fits = [&](std::string_view line) { return text_width(line, style) <= width && !only_dots(line); };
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

// The legend's entries and the names they show, on one row, or on as many as `row_starts`
// holds (the index of each row's first entry; a row may be empty).
struct LegendRow {
  std::vector<const LegendEntry*> entries;
  std::vector<std::string> names;
  std::vector<std::size_t> row_starts{0};

  [[nodiscard]] std::size_t rows() const { return row_starts.size(); }
  [[nodiscard]] std::size_t row_end(std::size_t row) const {
    return row + 1 < row_starts.size() ? row_starts[row + 1] : entries.size();
  }
};

std::vector<const LegendEntry*> last_named_entries(std::span<const LegendEntry> legend) {
  std::vector<const LegendEntry*> entries;
  for (auto it = legend.rbegin(); it != legend.rend() && entries.size() < kLegendEntries; ++it) {
    if (!it->name.empty()) entries.insert(entries.begin(), &*it);
  }
  return entries;
}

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
  row.entries = last_named_entries(legend);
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

// The named entries with whole names on up to three rows, each right-aligned over the plot
// area, the first free from `left` (beside a heading's second line; it may stay empty), the
// others from the plot area's left edge: each row holds as many as it can. Nothing when one
// name does not fit a row by itself, or when it takes more rows.
std::optional<LegendRow> fit_legend_in_rows(std::span<const LegendEntry> legend, double left) {
  constexpr std::size_t kMostRows = 3;
  LegendRow row;
  row.entries = last_named_entries(legend);
  if (row.entries.size() < 2) return std::nullopt;
  for (const LegendEntry* entry : row.entries) row.names.push_back(entry->name);
  const TextStyle style = text_style_of_class("ovp-lt");
  std::vector<std::string> on_row;
  double from_column = left;
  for (const std::string& name : row.names) {
    on_row.push_back(name);
    if (plot_right() - legend_width(on_row, style) >= from_column) continue;
    on_row = {name};
    from_column = kLegendLeft;
    if (plot_right() - legend_width(on_row, style) < from_column) return std::nullopt;
    row.row_starts.push_back(static_cast<std::size_t>(&name - row.names.data()));
  }
  if (row.rows() < 2 || row.rows() > kMostRows) return std::nullopt;
  return row;
}

struct TopBand {
  Heading heading;
  LegendRow legend;
};

// A legend of two or three rows, every name whole, under the heading on one line (smaller
// where it must be), else beside its second line: the plot area gives up a row rather than a
// name.
std::optional<TopBand> top_band_over_legend_rows(std::string_view text, std::span<const LegendEntry> legend) {
  const TextStyle style = text_style_of_class("ovp-mt");
  const double width = canvas_right() - kHeadingLeft;
  std::vector<Heading> headings;
  const double one_line_size = fitted_size(text, style, width, kLeastHeadingSize);
  if (text_width(text, {style.face, one_line_size}) <= width) {
    Heading heading;
    heading.size = one_line_size;
    if (!text.empty()) heading.lines.push_back({std::string(text), 20});
    headings.push_back(std::move(heading));
  }
  for (double size = style.size; size >= kLeastHeadingSize; size -= kSizeStep) {
    const TextStyle sized{style.face, size};
    if (const auto lines = split_in_two(text, sized, width)) {
      headings.push_back(Heading{{{lines->first, 16}, {lines->second, 33}}, size,
                                 kHeadingLeft + text_width(lines->second, sized) + kRowGap});
    }
  }
  for (Heading& heading : headings) {
    if (auto rows = fit_legend_in_rows(legend, heading.legend_left)) return TopBand{std::move(heading), std::move(*rows)};
  }
  return std::nullopt;
}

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
  if (text_width(text, style) <= width) return with_legend(one_line(style.size), kLegendLeft, false);
  const std::optional<Heading> two_lines = two_lines_at(style.size);
  if (two_lines) {
    if (auto band = with_legend(*two_lines, two_lines->legend_left, true)) return band;
  }
  const double smaller_size = fitted_size(text, style, width, kLeastHeadingSize);
  if (text_width(text, {style.face, smaller_size}) <= width) {
    const Heading smaller = one_line(smaller_size);
    if (!two_lines || smaller.size >= kLeastOneLineSize) {
      if (auto band = with_legend(smaller, kLegendLeft, false)) return band;
    }
    if (auto band = with_legend(smaller, kLegendLeft, true)) return band;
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

// The heading whole with every legend name whole on one row where that can be; else with its
// last outputs left out (never a number cut: "elasticity = 1.174..." would read as more
// digits, the classification gone) so that the legend stays whole; else the same over a
// legend of more rows; else whole as far as it goes, the legend giving way.
TopBand lay_out_top_band(std::string_view text, std::span<const LegendEntry> legend) {
  const std::vector<std::string> forms = value_line_forms(text);
  for (const std::string& form : forms) {
    if (auto band = top_band_showing(form, legend, true)) return *band;
  }
  for (const std::string& form : forms) {
    if (auto band = top_band_over_legend_rows(form, legend)) return *band;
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
  const LegendRow& legend_row = band.legend;
  for (std::size_t row = 0; row < legend_row.rows(); ++row) {
    const std::size_t from = legend_row.row_starts[row], to = legend_row.row_end(row);
    const std::vector<std::string> names(legend_row.names.begin() + static_cast<std::ptrdiff_t>(from),
                                         legend_row.names.begin() + static_cast<std::ptrdiff_t>(to));
    const double offset = kLegendRowPitch * static_cast<double>(row);
    double x = plot_right() - legend_width(names, legend_style);
    for (std::size_t i = from; i < to; ++i) {
      out += "<rect class=\"" + legend_row.entries[i]->css_class + "\" x=\"" + fixed1(x) + "\" y=\"" +
             short_number(28 + offset) + "\" width=\"12\" height=\"10\"/><text class=\"ovp-lt\" x=\"" +
             fixed1(x + 16) + "\" y=\"" + short_number(37 + offset) + "\">" + xml_escape(legend_row.names[i]) +
             "</text>";
      x += 16 + text_width(legend_row.names[i], legend_style) + kEntryGap;
    }
  }
}

std::optional<LegendReach> legend_reach(std::string_view heading, std::span<const LegendEntry> legend) {
  const LegendRow row = lay_out_top_band(heading, legend).legend;
  if (row.entries.empty()) return std::nullopt;
  const std::size_t last = row.rows() - 1;
  const std::vector<std::string> names(row.names.begin() + static_cast<std::ptrdiff_t>(row.row_starts[last]),
                                       row.names.begin() + static_cast<std::ptrdiff_t>(row.row_end(last)));
  const TextStyle style = text_style_of_class("ovp-lt");
  return LegendReach{plot_right() - legend_width(names, style),
                     37 + kLegendRowPitch * static_cast<double>(last) + text_descent(style)};
}

double plot_top() { return current_plot_top; }
double plot_height() { return kPlotBottom - current_plot_top; }

PlotTopScope::PlotTopScope(std::string_view heading, std::span<const LegendEntry> legend)
    : previous_(current_plot_top) {
  const std::size_t rows = lay_out_top_band(heading, legend).legend.rows();
  current_plot_top = kBandBottom + kLegendRowPitch * static_cast<double>(rows - 1);
}

PlotTopScope::~PlotTopScope() { current_plot_top = previous_; }

}  // namespace ov::figures
