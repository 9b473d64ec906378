#include "figures/layout_audit.h"

#include <gtest/gtest.h>

#include "figures/figure_text.h"
#include "figures/svg_document.h"
#include "figures/text_measure.h"

namespace ov::figures {
namespace {

TEST(FigureTextMeasure, SumsTheAdvancesOfTheFace) {
  const struct {
    const char* text;
    TextStyle style;
    double width;
  } cases[] = {
      {"MMM", {TextFace::Mono, 14}, 3 * 1233.0 / 2048 * 14},
      {"σ−è", {TextFace::Mono, 10}, 3 * 1233.0 / 2048 * 10},   // Mono's own, not Sans'
      {"‥", {TextFace::Mono, 10}, 1367.0 / 2048 * 10},         // Mono lacks it: Sans draws it
      {"Ab", {TextFace::Sans, 13}, (1401.0 + 1300) / 2048 * 13},
      {"Ab", {TextFace::SansBold, 13}, (1585.0 + 1466) / 2048 * 13},
      {"中", {TextFace::Sans, 10}, 2048.0 / 2048 * 10},         // no face has it: the widest
      {"", {TextFace::Sans, 10}, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(text_width(c.text, c.style), c.width, 1e-9) << c.text;
}

// The class table of the measure says what the style sheet says, rule by rule.
TEST(FigureTextMeasure, ClassStylesFollowTheStyleSheet) {
  for (const char* css : {"ovp-t", "ovp-l", "ovp-mt", "ovp-bt", "ovp-lt", "ovp-vt", "ovp-ht", "ovp-c"}) {
    SCOPED_TRACE(css);
    const std::string rule_start = "." + std::string(css) + "{";
    const std::size_t at = kFigureStyleSheet.find(rule_start);
    ASSERT_NE(at, std::string_view::npos);
    const std::string_view rule =
        kFigureStyleSheet.substr(at, kFigureStyleSheet.find('}', at) - at);
    const TextStyle style = text_style_of_class(css);
    const bool mono = rule.find("monospace") != std::string_view::npos;
    const bool bold = rule.find("font-weight:600") != std::string_view::npos;
    EXPECT_EQ(style.face, mono ? TextFace::Mono : bold ? TextFace::SansBold : TextFace::Sans);
    const std::size_t size_at = rule.find("font-size:");
    const double size = size_at == std::string_view::npos ? 12 : std::stod(std::string(rule.substr(size_at + 10)));
    EXPECT_EQ(style.size, size);
  }
  // An inline style wins over the class, and the class over the element's attribute.
  EXPECT_EQ(text_style_of_class("ovp-ht", 9.5).size, 9.5);
  EXPECT_EQ(text_style_of_class("ovp-t", 9.5).size, 14);
  EXPECT_EQ(text_style_of_class("ovp-t", 9.5, 11.5).size, 11.5);
  EXPECT_EQ(text_style_of_class("", std::nullopt).size, 12);
}

std::string document(const std::string& body) {
  return R"~(<svg class="ovp" viewBox="0 0 520 340">)~" + body + "</svg>";
}

TEST(FigureLayoutAudit, FindsWhatAReaderWouldMiss) {
  const struct {
    const char* body;
    const char* fault;  // "" for none
  } cases[] = {
      {R"~(<text class="ovp-mt" x="96" y="20">macaulay_duration = 7.895;  modified_duration = 7.665</text>)~",
       R"~(text "macaulay_duration = 7.895;  modified_duration = 7.665" reaches x 574.6, beyond the canvas)~"},
      {R"~(<text class="ovp-mt" x="96" y="20">macaulay_duration = 7.895;</text>)~", ""},
      {R"~(<text class="ovp-t" x="504.0" y="298" text-anchor="middle">3.5e+05</text>)~",
       R"~(text "3.5e+05" reaches x 533.5, beyond the canvas)~"},
      {R"~(<text class="ovp-t" x="504.0" y="298" text-anchor="end">3.5e+05</text>)~", ""},
      {R"~(<text class="ovp-t" x="504.0" y="298" text-anchor="middle" font-size="7">3.5e+05</text>)~",
       R"~(text "3.5e+05" reaches x 533.5, beyond the canvas)~"},
      {R"~(<text class="ovp-t" x="504.0" y="298" text-anchor="middle" style="font-size:7px">3.5e+05</text>)~", ""},
      {R"~(<text class="ovp-l" transform="translate(16,161.0) rotate(-90)">)~"
       R"~(An axis title far too long to stand beside the plot whole</text>)~",
       R"~(text "An axis title far too long to stand beside the plot whole" reaches y -308.6, beyond the canvas)~"},
      {R"~(<text class="ovp-t" x="220.1" y="298" text-anchor="middle">semiannual</text>)~"
       R"~(<text class="ovp-t" x="301.7" y="298" text-anchor="middle">quarterly</text>)~",
       R"~(texts "semiannual" and "quarterly" touch)~"},
      {R"~(<text class="ovp-t" x="220.1" y="298" text-anchor="middle">semi</text>)~"
       R"~(<text class="ovp-t" x="301.7" y="298" text-anchor="middle">quarterly</text>)~", ""},
      {R"~(<text class="ovp-lt" x="10" y="30">a &amp; b</text><text class="ovp-lt" x="10" y="46">c</text>)~", ""},
      {R"~(<path class="ovp-c2" d="M96.0,265.5 M116.4,204.4 L120.0,200.0 M130.0,150.0"/>)~"
       R"~(<circle class="ovp-d2" cx="130.0" cy="150.0" r="3"/>)~",
       "ovp-c2 draws 1 point of its path nowhere, the first at 96.0,265.5"},
      {R"~(<path class="ovp-c" d="M96.0,265.5"/><circle class="ovp-d" cx="96.0" cy="265.5" r="3"/>)~", ""},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> faults = figure_layout_faults(document(c.body));
    if (*c.fault == '\0') {
      EXPECT_TRUE(faults.empty()) << c.body << "\n" << (faults.empty() ? "" : faults.front());
    } else {
      EXPECT_EQ(faults, std::vector<std::string>{c.fault}) << c.body;
    }
  }
}

// Pieces of figures as they were drawn before labels kept clear of curves and frames: each
// shows one fault a reader would meet.
TEST(FigureLayoutAudit, FindsTextsOnCurvesAndFramesAndCutInBrackets) {
  const std::string frame = R"~(<rect class="ovp-f" x="96" y="44" width="408" height="234"/>)~";
  const std::string clipped_curve =
      R"~(<clipPath id="k"><rect x="96" y="44" width="408" height="234"/></clipPath><g clip-path="url(#k)">)~"
      R"~(<path class="ovp-c" d="M96.0,265.5 L198.0,222.2 L300.0,172.1 L402.0,116.4 L504.0,56.0"/></g>)~";
  const struct {
    std::string body;
    std::vector<std::string> faults;
  } cases[] = {
      // the mark label of a loan payment, centred on its point, the curve through it
      {frame + clipped_curve +
           R"~(<circle class="ovp-m" cx="300.0" cy="172.1" r="6"/>)~"
           R"~(<text class="ovp-mt" x="300.0" y="162.1" text-anchor="middle">payment = 1199 at annual_rate = 0.06</text>)~",
       {R"~(text "payment = 1199 at annual_rate = 0.06" is crossed by ovp-c)~"}},
      // the same label above and to the left, where the rising curve is not
      {frame + clipped_curve +
           R"~(<circle class="ovp-m" cx="300.0" cy="172.1" r="6"/>)~"
           R"~(<text class="ovp-mt" x="290.0" y="158.5" text-anchor="end">payment = 1199</text>)~",
       {}},
      // a tick label under the plot is not crossed by the curve clipped to it
      {frame + clipped_curve + R"~(<text class="ovp-t" x="300.0" y="298" text-anchor="middle">0.06</text>)~", {}},
      // the value of the tallest bar of a tangency portfolio's weights on the top frame line
      {frame + R"~(<rect class="ovp-b" x="168.0" y="56.5" width="59.0" height="208.9"/>)~"
               R"~(<text class="ovp-bt" x="198.0" y="55.0" text-anchor="middle">0.5602</text>)~",
       {R"~(text "0.5602" is crossed by ovp-b)~", R"~(text "0.5602" touches the frame)~"}},
      // a value wider than its bar; a value inside a cell is the cell's own
      {R"~(<rect class="ovp-b" x="100" y="100" width="30" height="100"/>)~"
       R"~(<text class="ovp-bt" x="130" y="120" text-anchor="middle">1234</text>)~"
       R"~(<rect class="ovp-b2" x="200" y="100" width="80" height="30"/>)~"
       R"~(<text class="ovp-bt" x="240" y="120" text-anchor="middle">0.5</text>)~",
       {R"~(text "1234" is crossed by ovp-b)~"}},
      // a value at risk marked at the end of its range, half outside the frame
      {frame + R"~(<circle class="ovp-m" cx="504.0" cy="120.3" r="6"/>)~",
       {"the marked point at 504.0,120.3 touches the frame"}},
      // a Durbin-Watson axis title and figure title cut inside their brackets
      {R"~(<title id="f-t">Durbin-Watson statistic (about 2 as residuals, entry 1 varies</title>)~"
       R"~(<text class="ovp-l" transform="translate(16,161.0) rotate(-90)" text-anchor="middle" )~"
       R"~(style="font-size:12.6px">Durbin-Watson statistic (about 2</text>)~",
       {R"~(title "Durbin-Watson statistic (about 2 as residuals, entry 1 varies" leaves a bracket open)~",
        R"~(text "Durbin-Watson statistic (about 2" leaves a bracket open)~"}},
      // titles cut to fit where a short name would have stood whole, and a value line cut
      // right after its number, whose dots read as more digits
      {R"~(<title id="f-t">Rate at which both projects'... as cash_flows_a, entry 1 varies</title>)~"
       R"~(<text class="ovp-l" x="300.0" y="326" text-anchor="middle">Strike (exercise) price, what the option is...</text>)~"
       R"~(<text class="ovp-mt" x="96" y="20">elasticity = 1.174...</text>)~",
       {R"~(title "Rate at which both projects'... as cash_flows_a, entry 1 varies" is cut short)~",
        R"~(axis title "Strike (exercise) price, what the option is..." is cut short)~",
        R"~(text "elasticity = 1.174..." is cut after a number)~"}},
      // a value line cut between its outputs, and a caption whose matrix is cut between rows
      {R"~(<desc id="f-d">Your inputs: covariance = [[0.04, 0.006, 0.01], ...].</desc>)~"
       R"~(<text class="ovp-mt" x="96" y="20">elasticity = 1.174;  ...</text>)~",
       {}},
      // a caption whose matrix is cut inside a number, its brackets left open
      {R"~(<desc id="f-d">Your inputs: covariance = [[0.04, 0.006, 0.01], [0...].</desc>)~",
       {R"~(caption "Your inputs: covariance = [[0.04, 0.006, 0.01], [0...]." leaves a bracket open)~",
        R"~(caption "Your inputs: covariance = [[0.04, 0.006, 0.01], [0...]." is cut after a number)~"}},
      // axis titles that are a formula and an identifier
      {R"~(<text class="ovp-l" x="300.0" y="326" text-anchor="middle">b = S_xy / S_xx</text>)~"
       R"~(<text class="ovp-l" transform="translate(16,161.0) rotate(-90)" text-anchor="middle">hhi</text>)~",
       {R"~(axis title "b = S_xy / S_xx" is a formula)~", R"~(axis title "hhi" is a symbol)~"}},
  };
  for (const auto& c : cases) EXPECT_EQ(figure_layout_faults(document(c.body)), c.faults) << c.body;
}

// Tick labels that read alike on one axis, and a series that leaves its frame: a bond's
// price axis and a loan payment's curve as they were drawn. The cells of a truth table
// repeat their 0s and 1s, and a curve that runs along the frame stays inside it.
TEST(FigureLayoutAudit, FindsRepeatedTicksAndSeriesOutsideTheFrame) {
  const std::string frame = R"~(<rect class="ovp-f" x="96" y="44" width="408" height="234"/>)~";
  const auto tick_up = [](const char* y, const char* label) {
    return std::string(R"~(<text class="ovp-t" x="90" y=")~") + y + R"~(" text-anchor="end">)~" + label + "</text>";
  };
  const struct {
    std::string body;
    std::vector<std::string> faults;
  } cases[] = {
      {frame + tick_up("270.0", "185") + tick_up("230.0", "185.1") + tick_up("190.0", "185.1") +
           tick_up("150.0", "185.2") + tick_up("110.0", "185.2") + tick_up("70.0", "185.2"),
       {R"~(tick label "185.1" repeats on one axis)~", R"~(tick label "185.2" repeats on one axis)~"}},
      {frame + R"~(<text class="ovp-t" x="150.0" y="298" text-anchor="middle">1</text>)~"
               R"~(<text class="ovp-t" x="250.0" y="298" text-anchor="middle">1</text>)~",
       {R"~(tick label "1" repeats on one axis)~"}},
      {R"~(<text class="ovp-t" x="120.0" y="80.0" text-anchor="middle">0</text>)~"
       R"~(<text class="ovp-t" x="160.0" y="80.0" text-anchor="middle">0</text>)~",
       {}},
      {frame + R"~(<g clip-path="url(#k)"><path class="ovp-c" d="M96.0,-2035.9 L116.6,254.7 L504.0,265.0"/></g>)~",
       {"ovp-c runs outside the frame, to 96.0,-2035.9"}},
      {frame + R"~(<circle class="ovp-d3" cx="520.0" cy="100.0" r="3"/>)~",
       {"ovp-d3 runs outside the frame, to 520.0,100.0"}},
      {frame + R"~(<path class="ovp-c" d="M96.0,44.0 L504.0,44.0 L504.0,278.0"/>)~", {}},
      // an income elasticity's three kinds of good shaded, its legend cut to the last one
      {frame + R"~(<rect class="ovp-s" x="96.0" y="44" width="100.0" height="234"/>)~"
               R"~(<rect class="ovp-s2" x="196.0" y="44" width="100.0" height="234"/>)~"
               R"~(<rect class="ovp-s3" x="296.0" y="44" width="208.0" height="234"/>)~"
               R"~(<rect class="ovp-s3" x="450.0" y="28" width="12" height="10"/>)~"
               R"~(<text class="ovp-lt" x="466.0" y="37">inferi...</text>)~",
       {R"~(legend name "inferi..." is cut short)~", "ovp-s has no legend entry", "ovp-s2 has no legend entry"}},
      // a single series of bars needs no legend
      {frame + R"~(<rect class="ovp-b" x="120.0" y="100" width="40.0" height="178"/>)~", {}},
      {R"~(<path class="ovp-c" d="M0,0 L600,400"/>)~", {}},  // no frame to leave
  };
  for (const auto& c : cases) EXPECT_EQ(figure_layout_faults(document(c.body)), c.faults) << c.body;
}

// What a caption, a line through samples and bar labels leave a reader to guess.
TEST(FigureLayoutAudit, FindsUnnamedSeriesCoarseCurvesAndAlikeBarLabels) {
  const std::string frame = R"~(<rect class="ovp-f" x="96" y="44" width="408" height="234"/>)~";
  const std::string legend = R"~(<rect class="ovp-b" x="100" y="28" width="12" height="10"/><text class="ovp-lt" x="116" y="37">expected_return</text>)~"
                             R"~(<rect class="ovp-b2" x="240" y="28" width="12" height="10"/><text class="ovp-lt" x="256" y="37">risk_premium</text>)~";
  const std::string two_lines = R"~(<path class="ovp-c" d="M96.0,200.0 L504.0,100.0"/><path class="ovp-c2" d="M96.0,250.0 L504.0,200.0"/>)~";
  const auto caption = [](const char* text) { return std::string("<desc id=\"d\">") + text + "</desc>"; };
  const auto bar = [](double x, double y, const char* height, const char* label) {
    return R"~(<rect class="ovp-b4" x=")~" + fixed1(x) + R"~(" y=")~" + fixed1(y) + R"~(" width="59.0" height=")~" +
           height + R"~("/><text class="ovp-bt" x=")~" + fixed1(x + 29.5) + R"~(" y=")~" + fixed1(y - 4) +
           R"~(" text-anchor="middle">)~" + label + "</text>";
  };
  const struct {
    std::string body;
    std::vector<std::string> faults;
  } cases[] = {
      {caption("Expected return as beta runs from 0 to 2.") + frame + legend + two_lines,
       {R"~(the caption leaves out the drawn series "risk_premium")~"}},
      {caption("Expected return and risk premium as beta runs from 0 to 2.") + frame + legend + two_lines, {}},
      {caption("Expected_return and risk_premium by choice.") + frame + legend + two_lines, {}},
      // a legend entry whose series is not drawn is not asked for
      {caption("Expected return as beta runs from 0 to 2.") + frame + legend +
           R"~(<path class="ovp-c" d="M96.0,200.0 L504.0,100.0"/>)~",
       {}},
      // three samples across the range, joined through a sharp bend
      {frame + R"~(<path class="ovp-c" d="M96.0,277.0 L300.0,240.0 L504.0,60.0"/>)~",
       {"ovp-c is sampled too coarsely for its bend at 300.0,240.0"}},
      // the same bend through samples 10 units apart
      {frame + R"~(<path class="ovp-c" d="M96.0,277.0 L290.0,241.8 L300.0,240.0 L310.0,231.2 L504.0,60.0"/>)~", {}},
      // whole values inset from the frame's sides, and a step's riser
      {frame + R"~(<path class="ovp-c" d="M117.9,56.5 L190.7,183.3 L263.6,224.6"/>)~", {}},
      {frame + R"~(<path class="ovp-c" d="M96.0,250.0 L300.0,250.0 L300.0,150.0 L504.0,150.0"/>)~", {}},
      {frame + bar(106.8, 61.4, "204.3", "1106") + bar(188.4, 61.4, "204.3", "1105") +
           bar(270.0, 61.5, "204.3", "1105") + bar(351.6, 61.5, "204.2", "1105"),
       {R"~(bars of different heights are labelled alike, "1105")~"}},
      {frame + bar(106.8, 61.4, "204.3", "1105.7") + bar(188.4, 61.4, "204.3", "1105.7"), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(figure_layout_faults(document(c.body)), c.faults) << c.body;
}

TEST(FigureText, ValuesToldApart) {
  const struct {
    std::vector<std::optional<double>> values;
    std::vector<std::string> texts;
  } cases[] = {
      {{1105.73, 1105.45, 1105.31, 1105.17}, {"1105.7", "1105.5", "1105.3", "1105.2"}},
      {{1105.73, 1105.43, 1105.41}, {"1105.73", "1105.43", "1105.41"}},
      {{1105.2, 1105.2, 2000}, {"1105", "1105", "2000"}},
      {{1.0, 1.0 + 1e-14}, {"1", "1"}},  // apart by rounding alone
      {{0.25, std::nullopt, 0.2500001}, {"0.25", "", "0.2500001"}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(texts_told_apart(c.values), c.texts);
}

TEST(FigureLayoutAudit, LeastTextSizeIsTheSmallestTextDrawn) {
  EXPECT_EQ(least_text_size(document("")), 0);
  EXPECT_EQ(least_text_size(document(R"~(<text class="ovp-mt" x="1" y="20">a</text>)~"
                                     R"~(<text class="ovp-t" x="1" y="40" style="font-size:9.5px">b</text>)~"
                                     R"~(<text class="ovp-ht" x="1" y="60" font-size="11">c</text>)~")),
            9.5);
}

TEST(FigureLayoutAudit, ACategoryKeepsItsColourAcrossAnAnswer) {
  const std::string bands = document(
      R"~(<rect class="ovp-s" x="104" y="245.0" width="12" height="10"/><text class="ovp-lt" x="120" y="254.0">elastic</text>)~"
      R"~(<rect class="ovp-s2" x="104" y="261.0" width="12" height="10"/><text class="ovp-lt" x="120" y="270.0">inelastic</text>)~");
  const std::string same_cells = document(
      R"~(<rect class="ovp-b2" x="300.0" y="28" width="12" height="10"/><text class="ovp-lt" x="316.0" y="37">inelastic</text>)~");
  const std::string swapped = document(
      R"~(<rect class="ovp-s" x="104" y="261.0" width="12" height="10"/><text class="ovp-lt" x="120" y="270.0">inelastic</text>)~");
  const std::vector<std::string_view> consistent{bands, same_cells};
  EXPECT_TRUE(category_colour_faults(consistent).empty());
  const std::vector<std::string_view> changing{bands, swapped};
  EXPECT_EQ(category_colour_faults(changing),
            std::vector<std::string>{R"~(category "inelastic" takes colour 2 and colour 1)~"});
}

}  // namespace
}  // namespace ov::figures
