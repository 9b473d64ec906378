/*
 * Checks the geometry of fences and matrices: the strokes of stretchy delimiters, the point at
 * which a group changes from font glyphs to drawn fences, and the placing of matrix cells. Layout
 * runs on fake measures, so the expected coordinates can be worked out by hand. The baseline is y
 * = 0 and y grows downwards, which puts the top of a box at minus its height and the bottom at
 * plus its depth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "formula_test_support.h"
#include "math/formula_layout.h"

namespace orvane::math {
namespace {

using testing::kFake;
using testing::kFakeContext;
using testing::tree;

// Computed coordinates carry float rounding and are compared within this tolerance; extents that
// must come back unchanged are compared exactly.
constexpr float kTol = 1e-3f;

// The width follows from d alone, 0.45 × 20 = 9, however tall the fence is. Only strokes are
// returned, so a fence set as a glyph would show up as an empty list.
std::vector<Stroke> fence(std::string_view text, float H, float D, float d) {
  const FormulaBox box = draw_stretchy_delimiter(kFake, 0, text, H, D, d);
  EXPECT_NEAR(box.width, 0.45f * d, kTol) << text;
  EXPECT_EQ(box.height, H);
  EXPECT_EQ(box.depth, D);
  return testing::items_of<Stroke>(box);
}

TEST(StretchyDelimiter, ParenthesisBulgesAtItsMiddle) {
  const auto strokes = fence("(", 20, 8, 20);
  ASSERT_EQ(strokes.size(), 1u);
  const auto& p = strokes[0].points;
  // Point 0 is the top tip, 8 the middle and 16 the bottom tip. The middle lies at (8 - 20) / 2 =
  // -6. With a width of 9 the tips are at 0.7 × 9 = 6.3 and the bulge at 0.25 × 9 = 2.25.
  ASSERT_EQ(p.size(), 17u);
  EXPECT_NEAR(strokes[0].width, 1.5f, kTol);
  EXPECT_NEAR(p[0].x, 6.3f, kTol);
  EXPECT_NEAR(p[0].y, -20, kTol);
  EXPECT_NEAR(p[8].x, 2.25f, kTol);
  EXPECT_NEAR(p[8].y, -6, kTol);
  EXPECT_NEAR(p[16].x, 6.3f, kTol);
  EXPECT_NEAR(p[16].y, 8, kTol);
  // The closing one mirrors it.
  const auto closing = fence(")", 20, 8, 20);
  EXPECT_NEAR(closing[0].points[8].x, 9 - 2.25f, kTol);
}

TEST(StretchyDelimiter, StrokeWidthHasAFloor) {
  // The stroke is 0.075 of d: 40 gives 3.0, while 15.5 would give 1.1625 and is raised to 1.3.
  EXPECT_NEAR(fence("[", 10, 4, 15.5f)[0].width, 1.3f, kTol);
  EXPECT_NEAR(fence("[", 10, 4, 40)[0].width, 3.0f, kTol);
}

TEST(StretchyDelimiter, BraceCuspAndTips) {
  const float H = 12;
  const auto strokes = fence("{", H, H, 20);
  const float W = 9;
  const auto& p = strokes[0].points;
  // The points run from the top tip at 0 through the cusp at 24 to the bottom tip at 48. Equal
  // height and depth put the cusp at y = 0.
  ASSERT_EQ(p.size(), 49u);
  EXPECT_NEAR(p[24].x, 0.08f * W, kTol);
  EXPECT_NEAR(p[24].y, 0, kTol);
  EXPECT_NEAR(p[0].x, 0.82f * W, kTol);
  EXPECT_NEAR(p[0].y, -H, kTol);
  EXPECT_NEAR(p[48].x, 0.82f * W, kTol);
  EXPECT_NEAR(p[48].y, H, kTol);
  EXPECT_NEAR(p[12].x, 0.45f * W, kTol);  // the straight shank
  const auto closing = fence("}", H, H, 20);
  EXPECT_NEAR(closing[0].points[24].x, 0.92f * W, kTol);
}

TEST(StretchyDelimiter, StraightFences) {
  const float H = 10, D = 6, d = 20, W = 9;
  struct Case {
    std::string_view text;
    std::vector<std::vector<Point>> strokes;
  };
  // The angle brackets turn halfway between top and bottom, at (6 - 10) / 2 = -2.
  const float m = (D - H) / 2;
  const Case cases[] = {
      {"[", {{{0.8f * W, -H}, {0.35f * W, -H}, {0.35f * W, D}, {0.8f * W, D}}}},
      {"]", {{{0.2f * W, -H}, {0.65f * W, -H}, {0.65f * W, D}, {0.2f * W, D}}}},
      {"⌈", {{{0.8f * W, -H}, {0.35f * W, -H}, {0.35f * W, D}}}},
      {"⌊", {{{0.35f * W, -H}, {0.35f * W, D}, {0.8f * W, D}}}},
      {"⌉", {{{0.2f * W, -H}, {0.65f * W, -H}, {0.65f * W, D}}}},
      {"⌋", {{{0.65f * W, -H}, {0.65f * W, D}, {0.2f * W, D}}}},
      {"|", {{{0.5f * W, -H}, {0.5f * W, D}}}},
      {"‖", {{{0.35f * W, -H}, {0.35f * W, D}}, {{0.65f * W, -H}, {0.65f * W, D}}}},
      {"⟨", {{{0.8f * W, -H}, {0.25f * W, m}, {0.8f * W, D}}}},
      {"⟩", {{{0.2f * W, -H}, {0.75f * W, m}, {0.2f * W, D}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto strokes = fence(c.text, H, D, d);
    // Counts are asserted before indexing, and points are compared one by one, so the order in
    // which a stroke is drawn is part of what is checked.
    ASSERT_EQ(strokes.size(), c.strokes.size());
    for (std::size_t s = 0; s < strokes.size(); ++s) {
      ASSERT_EQ(strokes[s].points.size(), c.strokes[s].size());
      for (std::size_t i = 0; i < strokes[s].points.size(); ++i) {
        EXPECT_NEAR(strokes[s].points[i].x, c.strokes[s][i].x, kTol);
        EXPECT_NEAR(strokes[s].points[i].y, c.strokes[s][i].y, kTol);
      }
    }
  }
}

TEST(StretchyDelimiter, OtherTextsAreTheirGlyphRun) {
  // Texts without a drawn shape become one glyph run at size d. The run is not stretched: 30 and
  // 10 are asked for, and its size stays 20.
  for (std::string_view text : {"⟦", "/"}) {
    const FormulaBox box = draw_stretchy_delimiter(kFake, 0xFF123456, text, 30, 10, 20);
    const auto glyphs = testing::items_of<GlyphRun>(box);
    ASSERT_EQ(glyphs.size(), 1u) << text;
    EXPECT_EQ(glyphs[0].run->text, text);
    EXPECT_EQ(glyphs[0].run->size, 20);
    EXPECT_EQ(glyphs[0].run->colour, 0xFF123456u);
    EXPECT_TRUE(testing::items_of<Stroke>(box).empty());
  }
}

// The body has extents but no items, so the runs and strokes found in a group belong to its fences
// alone.
FormulaBox body_of(float height, float depth, float width) {
  FormulaBox body;
  body.height = height;
  body.depth = depth;
  body.width = width;
  return body;
}

TEST(DelimitedGroup, FencesGrowOnlyAroundTallBodies) {
  const float S = 20;
  // Low body (12 ≤ 23): the font's parentheses and gaps of 0.8.
  const FormulaBox low = layout_delimited(kFake, 0, "(", ")", S, body_of(10, 2, 30));
  EXPECT_EQ(testing::items_of<GlyphRun>(low).size(), 2u);
  EXPECT_NEAR(low.width, 2 * 10 + 2 * 0.8f + 30, kTol);
  // Tall body (32 > 23): drawn parentheses of height 21.6 and depth 13.6, gaps of 2.
  const FormulaBox tall = layout_delimited(kFake, 0, "(", ")", S, body_of(20, 12, 30));
  const auto strokes = testing::items_of<Stroke>(tall);
  ASSERT_EQ(strokes.size(), 2u);
  // The fences reach 1.6 past the body at both ends: 20 + 1.6 and 12 + 1.6. The group then takes
  // its height and depth from them.
  EXPECT_NEAR(strokes[0].points.front().y, -21.6f, kTol);
  EXPECT_NEAR(strokes[0].points.back().y, 13.6f, kTol);
  // The closing fence starts after the opening one, a gap, the body and a gap: 9 + 2 + 30 + 2 =
  // 43. Its mirrored tip lies 0.3 × 9 = 2.7 further on, at 45.7.
  EXPECT_NEAR(strokes[1].points.front().x, 0.3f * 9 + 9 + 2 + 30 + 2, kTol);
  EXPECT_NEAR(tall.width, 2 * 9 + 2 * 2 + 30, kTol);
  EXPECT_NEAR(tall.height, 21.6f, kTol);
  EXPECT_NEAR(tall.depth, 13.6f, kTol);
  // An empty side is a thin blank and no fence.
  const FormulaBox open = layout_delimited(kFake, 0, "", ")", S, body_of(20, 12, 30));
  EXPECT_EQ(testing::items_of<Stroke>(open).size(), 1u);
  // The blank is 1 wide and both gaps of 2 stay, which makes 44.
  EXPECT_NEAR(open.width, 1 + 2 + 30 + 2 + 9, kTol);
}

TEST(DelimitedGroup, CompoundInterestGrowsItsParentheses) {
  const FormulaBox box = layout_formula(
      kFakeContext,
      tree(R"~(["d","(",")",["g",[["n","1"],["o","+"],["f",["g",[["i","r"]]],["g",[["i","m"]]]]]]])~"),
      {21, 21, true});
  EXPECT_EQ(testing::items_of<Stroke>(box).size(), 2u);  // a display fraction is tall
}

FormulaBox matrix(std::string_view rows, std::string_view left, std::string_view right,
                  std::string_view align, float S) {
  return layout_matrix(kFakeContext, tree(rows), left, right, S, S, align);
}

TEST(Matrix, WithoutRowsItHasNoWidth) {
  // The remaining height is the 6 by which the axis lies above the baseline at size 20; the rows
  // test below adds the same 6 to T / 2.
  const FormulaBox box = matrix("[]", "", "", "c", 20);
  EXPECT_EQ(box.width, 0);
  EXPECT_NEAR(box.height, 6, kTol);
  EXPECT_EQ(box.depth, 0);
}

TEST(Matrix, ColumnAlignment) {
  const float S = 20;
  // Cells of widths 10 and 30 in each column (the fake measures 10 per character at 20).
  const std::string_view rows = R"~([[["n","1"],["n","222"]],[["n","333"],["n","4"]]])~";
  struct Case {
    std::string_view align;
    float x[4];  // cells 1, 222, 333, 4
    float width;
  };
  // With rl, the cell 1 is pushed right to 30 - 10 = 20 and column two starts at 30 + 20 = 50.
  // With c the gap is 16, so column two starts at 46 and the cell 4 sits at 46 + (30 - 10) / 2 =
  // 56. The unknown letter x is laid out as c, and a single letter serves both columns.
  const Case cases[] = {
      {"rl", {20, 50, 0, 50}, 30 + 20 + 30},
      {"c", {10, 46, 0, 56}, 30 + 16 + 30},
      {"x", {10, 46, 0, 56}, 30 + 16 + 30},
      {"l", {0, 50, 0, 50}, 30 + 20 + 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    const FormulaBox box = matrix(rows, "", "", c.align, S);
    const auto runs = testing::runs_of(box);
    ASSERT_EQ(runs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(runs[i].second.x, c.x[i], kTol) << i;
    EXPECT_NEAR(box.width, c.width, kTol);
  }
}

TEST(Matrix, RowsStackOnTheAxis) {
  const float S = 20;
  const FormulaBox box = matrix(R"~([[["n","1"],["n","2"]],[["n","3"]]])~", "(", ")", "c", S);
  // Rows: height max(14, 14.8) = 14.8, depth max(4, 0.4) = 4; T = 2 × 18.8 + 5.6 = 43.2.
  const float T = 43.2f;
  // Half of the stack lies on each side of the axis, so the top is 6 + 21.6 = 27.6 above the
  // baseline and the bottom 43.2 - 27.6 = 15.6 below it.
  const float A = 6 + T / 2;
  const auto runs = testing::runs_of(box);
  ASSERT_EQ(runs.size(), 3u);
  const float left = 9 + 0.18f * S;  // the fence and its gap
  EXPECT_NEAR(runs[0].second.y, -A + 14.8f, kTol);
  // From the first baseline at -12.8, add the row's depth of 4, the row gap of 5.6 and the next
  // height of 14.8 to reach 11.6.
  EXPECT_NEAR(runs[2].second.y, -A + 14.8f + 4 + 5.6f + 14.8f, kTol);
  EXPECT_NEAR(runs[2].second.x, left, kTol);  // the short row's cell stays in column 0
  EXPECT_NEAR(box.width, 2 * 9 + 2 * 0.18f * S + 10 + 16 + 10, kTol);
  const auto fences = testing::items_of<Stroke>(box);
  ASSERT_EQ(fences.size(), 2u);
  // Drawn fences pass the rows by 1.2 at both ends, from -28.8 to 16.8.
  EXPECT_NEAR(fences[0].points.front().y, -(A + 1.2f), kTol);
  EXPECT_NEAR(fences[0].points.back().y, T - A + 1.2f, kTol);
  // One fence keeps both gaps.
  const FormulaBox one = matrix(R"~([[["n","1"]]])~", "", "|", "c", S);
  EXPECT_NEAR(one.width, 2 * 0.18f * S + 10 + 9, kTol);
}

}  // namespace
}  // namespace orvane::math
