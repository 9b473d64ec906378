#include "figures/value_cut.h"

#include <gtest/gtest.h>

#include <regex>

#include "figures/canvas.h"
#include "figures/figure_text.h"
#include "figures/layout_audit.h"
#include "figures/plot_frame.h"
#include "figures/quantity_words.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

TEST(ValueCut, CutAfterNumber) {
  const struct {
    const char* text;
    bool cut;
  } cases[] = {
      {"elasticity = 1.174...", true},
      {"elasticity = 1.174\u2026", true},
      {"coefficients =...", true},
      {"coefficients = ...", true},
      {"price = 6.467e...", true},
      {"x = [1.25, 1.2...", true},
      {"covariance = [[0.04, 0.006, 0.01], [0...].", true},  // a caption's inputs
      {"x = -...", true},
      {"elasticity = 1.174;  ...", false},
      {"x = [1, 2, 3, 4, ...]", false},
      {"the yield of the...", false},
      {"elasticity = 1.174", false},
      {"..rest", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(cut_after_number(c.text), c.cut) << c.text;
}

// A value as a field holds it, cut for a caption: lists and matrices between items and
// rows with their brackets closed, and never a number in two.
TEST(ValueCut, ShortenValueText) {
  const struct {
    const char* text;
    std::size_t limit;
    const char* shown;
  } cases[] = {
      {"[[0.04, 0.006, 0.01], [0.006, 0.09, 0.02], [0.01, 0.02, 0.0625]]", 28, "[[0.04, 0.006, 0.01], ...]"},
      {"[[0.04, 0.006, 0.01], [0.006, 0.09, 0.02], [0.01, 0.02, 0.0625]]", 66,
       "[[0.04, 0.006, 0.01], [0.006, 0.09, 0.02], [0.01, 0.02, 0.0625]]"},
      {"[[0.04, 0.006, 0.01], [0.006, 0.09, 0.02], [0.01, 0.02, 0.0625]]", 49,
       "[[0.04, 0.006, 0.01], [0.006, 0.09, 0.02], ...]"},
      // no whole row fits: the first row cut between its items, the others left out
      {"[[0.0004, 6e-05, 0.0001], [6e-05, 0.0009, 0.0002]]", 28, "[[0.0004, 6e-05, ...], ...]"},
      {"[[1, 2], [2, 1], [3, 4], [4, 3], [5, 6]]", 28, "[[1, 2], [2, 1], ...]"},
      {"0.005, 0.002, -0.001, 0.003, 0.004, -0.002", 28, "0.005, 0.002, -0.001, ..."},
      {"-1000, 300, 400, 500", 28, "-1000, 300, 400, 500"},
      {"(0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8)", 28, "(0.1, 0.2, 0.3, 0.4, ...)"},
      {"[123456789012345678901234567890]", 28, "[...]"},
      {"0.1234567890123456789012345678901", 28, "0.1235"},
      {"a text of words that is longer than the room", 28, "a text of words that is..."},
      {"2 kg", 28, "2 kg"},
  };
  for (const auto& c : cases) {
    const std::string shown = shorten_value_text(c.text, c.limit);
    EXPECT_EQ(shown, c.shown) << c.text << " to " << c.limit;
    EXPECT_LE(unicode::count_code_points(shown), c.limit) << c.text;
    EXPECT_FALSE(cut_after_number(shown)) << c.text;
    EXPECT_FALSE(leaves_bracket_open(shown)) << c.text;
  }
}

// A value line at so many characters: whole, else its last outputs left out with a mark,
// else the list of its first output shortened, never a number cut.
TEST(ValueCut, FitValueLineInCharacters) {
  const struct {
    const char* line;
    std::size_t limit;
    const char* shown;
  } cases[] = {
      {"elasticity = 1.174;  classification = normal good (necessity)", 64,
       "elasticity = 1.174;  classification = normal good (necessity)"},
      {"elasticity = 1.174;  classification = normal good (necessity)", 40, "elasticity = 1.174;  ..."},
      {"a = 1;  b = 2;  c = normal good", 20, "a = 1;  b = 2;  ..."},
      {"coefficients = [1.25, 1.25, 0.5, 0.25]", 30, "coefficients = [1.25, ...]"},
      {"x = [1, 2, 3, 4, ...] %", 18, "x = [1, 2, ...] %"},
      {"elasticity = 1.174", 13, "elasticity..."},
      {"wacc = 0.04611", 3, ""},
  };
  for (const auto& c : cases) {
    const std::string shown =
        fit_value_line(c.line, [&](std::string_view line) { return unicode::count_code_points(line) <= c.limit; });
    EXPECT_EQ(shown, c.shown) << c.line << " to " << c.limit;
    EXPECT_FALSE(cut_after_number(shown)) << c.line;
  }
}

// The heading lines a top band draws.
std::vector<std::string> heading_lines(const std::string& body) {
  static const std::regex line(R"(<text class="ovp-mt"[^>]*>([^<]*)</text>)");
  std::vector<std::string> lines;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), line); it != std::sregex_iterator(); ++it) {
    lines.push_back((*it)[1]);
  }
  return lines;
}

// The value line over a figure on every canvas a window asks for: it wraps onto two lines
// (smaller where it must) or loses whole outputs, never digits; the audit finds nothing.
TEST(ValueCut, ValueLineOverAFigureAtSeveralWidths) {
  const std::vector<LegendEntry> shading{{"inferior good", "ovp-s"}, {"necessity", "ovp-s2"}, {"luxury", "ovp-s3"}};
  const struct {
    const char* heading;
    double width;
    bool with_legend;
    std::vector<std::string> lines;
  } cases[] = {
      {"elasticity = 1.174;  classification = normal good (necessity)", 520, false,
       {"elasticity = 1.174;", "classification = normal good (necessity)"}},
      {"elasticity = 1.174;  classification = normal good (necessity)", 440, false,
       {"elasticity = 1.174;  classification =", "normal good (necessity)"}},
      // two lines at a smaller size
      {"elasticity = 1.174;  classification = normal good (necessity)", 360, false,
       {"elasticity = 1.174;  classification", "= normal good (necessity)"}},
      // the legend keeps its names whole beside it: the classification goes, marked, not
      // the digits
      {"elasticity = 1.174;  classification = normal good (necessity)", 520, true, {"elasticity = 1.174;  ..."}},
      {"elasticity = 1.174;  classification = normal good (necessity)", 360, true, {"elasticity = 1.174;  ..."}},
      {"wacc = 0.04611;  after_tax_cost_of_debt = 0.0345", 360, false,
       {"wacc = 0.04611;", "after_tax_cost_of_debt = 0.0345"}},
      {"coefficients = [1.25, 1.25, 0.5, 0.25];  r_squared = 0.9861", 400, false,
       {"coefficients = [1.25, 1.25, 0.5, 0.25];", "r_squared = 0.9861"}},
      {"coefficients = [1.25, 1.25, 0.5, 0.25];  r_squared = 0.9861", 360, false,
       {"coefficients =", "[1.25, 1.25, 0.5, 0.25];  ..."}},
      {"coefficients = [1.2500001, 1.2500001, 0.5000001, 0.2500001, ...]", 360, true,
       {"coefficients = [1.2500001, ...]"}},
      {"price = 6.467e-19;  yield_to_maturity_of_the_zero = 0.05", 360, false, {"price = 6.467e-19;  ..."}},
  };
  for (const auto& c : cases) {
    const CanvasWidthScope canvas(c.width);
    std::string body;
    draw_top_band(body, c.heading, c.with_legend ? std::span<const LegendEntry>(shading) : std::span<const LegendEntry>());
    SCOPED_TRACE(std::string(c.heading) + " at " + std::to_string(c.width));
    EXPECT_EQ(heading_lines(body), c.lines);
    const std::string document = "<svg viewBox=\"0 0 " + std::to_string(static_cast<int>(c.width)) + " 340\">" + body + "</svg>";
    EXPECT_EQ(figure_layout_faults(document), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ov::figures
