#include "figures/layout_audit.h"

#include <gtest/gtest.h>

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
