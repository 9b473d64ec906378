/*
 * Checks the geometry that layout_formula gives to formula trees: box sizes, run positions, rules
 * and strokes. Each test parses a JSON tree, lays it out with a fake measurer whose metrics depend
 * only on size and character count, and compares the result with numbers worked out by hand as
 * fractions of the formula size. Boxes use a baseline at y = 0 with y growing downwards, so raised
 * parts have negative y. The later tests feed in malformed and random trees, where only survival
 * and finite, non-negative sizes matter. The tests share no changing state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "formula_test_support.h"
#include "math/formula_layout.h"
#include "math/formula_tree.h"

namespace orvane::math {
namespace {

using testing::kFakeContext;
using testing::runs_of;
using testing::tree;

// Wide enough for float rounding in chains of products such as 0.6 × 0.28 × 14.91, yet far below
// the smallest spacing checked here, so a wrong factor still fails.
constexpr float kTol = 1e-3f;
// The fake measurer's advance: half the size per character.
float fake_width(float size, int chars) { return 0.5f * size * static_cast<float>(chars); }

// Leaving out base makes the formula its own base size, as at the top level. Pass it to lay out a
// part as it appears inside a larger formula: lay(sub, 14.2, false, 20) gives a script of a 20
// formula, whose own parts may not shrink below 10.
FormulaBox lay(std::string_view json, float size, bool display = true, float base = 0) {
  return layout_formula(kFakeContext, tree(json), {size, base > 0 ? base : size, display});
}

TEST(FormulaLayout, TextRunsTakeTheirHeightAndDepthFromCharacterClasses) {
  struct Case {
    std::string_view json;
    float size;
    float height;
    float depth;
    // True only for a single letter in the italic face. "xy" is italic too but gives false, and so
    // does any upright run.
    bool italic_letter;
    FontFamily family;
    // Differs from the formula size only for prose, which is set at 0.94 of it: 18.8 at 20. Its
    // height and depth then follow from 18.8.
    float run_size;
  };
  const Case cases[] = {
      {R"~(["i","x"])~", 20, 10.8f, 0.4f, true, FontFamily::MathIt, 20},
      {R"~(["i","xy"])~", 20, 10.8f, 4.4f, false, FontFamily::MathIt, 20},
      {R"~(["i","β"])~", 20, 10.8f, 4.4f, true, FontFamily::MathIt, 20},
      {R"~(["i","Γ"])~", 20, 14.8f, 0.4f, true, FontFamily::MathIt, 20},  // Greek capital
      {R"~(["n","10"])~", 20, 14.8f, 0.4f, false, FontFamily::Math, 20},
      {R"~(["r","("])~", 20, 14.8f, 4.4f, false, FontFamily::Math, 20},
      {R"~(["r","∂"])~", 20, 14.8f, 0.4f, false, FontFamily::Math, 20},
      {R"~(["o","="])~", 20, 10.8f, 0.4f, false, FontFamily::Math, 20},
      {R"~(["p",","])~", 20, 10.8f, 4.4f, false, FontFamily::Math, 20},
      {R"~(["k","1"])~", 20, 14.8f, 0.4f, false, FontFamily::MathBf, 20},
      {R"~(["t","rate"])~", 20, 0.74f * 18.8f, 0.02f * 18.8f, false, FontFamily::Proportional,
       18.8f},
      {R"~(["n",""])~", 20, 10.8f, 0.4f, false, FontFamily::Math, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const FormulaBox box = lay(c.json, c.size);
    EXPECT_NEAR(box.height, c.height, kTol);
    EXPECT_NEAR(box.depth, c.depth, kTol);
    EXPECT_EQ(box.italic_letter, c.italic_letter);
    const auto glyphs = testing::items_of<GlyphRun>(box);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].run->family, c.family);
    EXPECT_NEAR(glyphs[0].run->size, c.run_size, kTol);
    // The box adds no margin of its own around a run, so the gaps in rows come from the row and
    // script rules alone. For the empty run both widths are 0.
    EXPECT_NEAR(box.width, glyphs[0].run->metrics.width, kTol);
  }
}

// A run is stored by its top-left corner, so the layout must move it up by its ascent to put the
// baseline at y = 0. With the fake ascent of 0.8 the corner of a 20 run lies at −16.
TEST(FormulaLayout, RunBaselineLiesOnTheBoxBaseline) {
  const auto glyphs = testing::items_of<GlyphRun>(lay(R"~(["i","x"])~", 20));
  EXPECT_NEAR(glyphs[0].top_left.y, -0.8f * 20, kTol);  // the measured ascent
  EXPECT_EQ(glyphs[0].run->colour, kFakeContext.math_colour);
  // No glyph to take a baseline from: 0.93 of the size.
  const auto empty = testing::items_of<GlyphRun>(lay(R"~(["n",""])~", 20));
  // The fake measurer would report an ascent of 16 for empty text as well, so −18.6 shows that the
  // layout sets its own value here.
  EXPECT_NEAR(empty[0].top_left.y, -0.93f * 20, kTol);
  // Prose takes the prose colour.
  EXPECT_EQ(testing::items_of<GlyphRun>(lay(R"~(["t","a"])~", 20))[0].run->colour,
            kFakeContext.prose_colour);
}

// A space node has width but no height, depth or draw items, so it never makes a row taller. Its
// number counts ems of the current size: 0.17 × 21 = 3.57.
TEST(FormulaLayout, SpacesAreEmWide) {
  const FormulaBox space = lay(R"~(["s",0.17])~", 21);
  EXPECT_NEAR(space.width, 3.57f, kTol);
  EXPECT_TRUE(space.draw_items.empty());
  EXPECT_EQ(space.height, 0);
  EXPECT_NEAR(lay(R"~(["s",1.0])~", 21).width, 21, kTol);
  EXPECT_EQ(lay(R"~(["s","1"])~", 21).width, 0);  // unvalidated: not a number
}

TEST(FormulaLayout, RowSpacing) {
  const float one = fake_width(21, 1);
  struct Case {
    std::string_view json;
    FormulaStyle style;
    float width;
  };
  const float sub = 14.91f;  // a subscript of a 21 formula: inline, below the base size
  const Case cases[] = {
      {R"~(["g",[["i","a"],["o","−"],["i","b"]]])~", {21, 21, true}, 3 * one + 2 * 4.62f},
      {R"~(["g",[["o","−"],["i","b"]]])~", {21, 21, true}, 2 * one},  // a sign
      {R"~(["g",[["i","a"],["o","="],["i","b"]]])~", {21, 21, true}, 3 * one + 2 * 5.88f},
      {R"~(["g",[["o","="],["i","b"]]])~", {21, 21, true}, 2 * one + 2 * 5.88f},  // relations keep gaps
      {R"~(["g",[["i","a"],["o","−"],["i","b"]]])~", {sub, 21, false},
       3 * fake_width(sub, 1) + 2 * 0.6f * 0.22f * sub},
      {R"~(["g",[["i","a"],["o","="],["i","b"]]])~", {sub, 21, false},
       3 * fake_width(sub, 1) + 2 * 0.6f * 0.28f * sub},
      // at the base size, inline style still spaces fully
      {R"~(["g",[["i","a"],["o","−"],["i","b"]]])~", {21, 21, false}, 3 * one + 2 * 4.62f},
      // signs after an opening fence, an operator, punctuation or a space
      {R"~(["g",[["r","("],["o","−"],["i","b"]]])~", {21, 21, true}, 3 * one},
      {R"~(["g",[["i","a"],["o","="],["o","−"],["i","b"]]])~", {21, 21, true},
       4 * one + 2 * 5.88f},
      {R"~(["g",[["p",";"],["o","+"],["i","b"]]])~", {21, 21, true}, 3 * one + 0.17f * 21},
      {R"~(["g",[["s",1.0],["o","+"],["i","b"]]])~", {21, 21, true}, 21 + 2 * one},
      // after a closing fence a minus is binary
      {R"~(["g",[["r",")"],["o","−"],["i","b"]]])~", {21, 21, true}, 3 * one + 2 * 4.62f},
      // a multi-character operator takes relation spacing
      {R"~(["g",[["i","a"],["o","mod"],["i","b"]]])~", {21, 21, true}, 5 * one + 2 * 5.88f},
      // function names
      {R"~(["g",[["r","ln"],["i","x"]]])~", {21, 21, true}, 3 * one + 0.2f * 21},
      {R"~(["g",[["r","ln"],["r","("]]])~", {21, 21, true}, 3 * one},
      {R"~(["g",[["i","a"],["r","ln"],["i","x"]]])~", {21, 21, true}, 4 * one + 2 * 0.2f * 21},
      {R"~(["g",[["r",")"],["r","ln"]]])~", {21, 21, true}, 3 * one + 0.2f * 21},
      {R"~(["g",[["r","ln2"],["i","x"]]])~", {21, 21, true}, 4 * one},  // not all letters
      {R"~(["g",[["r","Σ"],["i","x"]]])~", {21, 21, true}, 2 * one},    // one letter
      // punctuation is followed by a thin space
      {R"~(["g",[["i","a"],["p",","],["i","b"]]])~", {21, 21, true}, 3 * one + 0.17f * 21},
      // children that are not nodes are skipped
      {R"~(["g",[["i","a"],7,"x",["i","b"]]])~", {21, 21, true}, 2 * one},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const FormulaBox box = layout_formula(kFakeContext, tree(c.json), c.style);
    EXPECT_NEAR(box.width, c.width, kTol);
    // A row does not pass on the italic flag of its children, so a script or accent set on a row
    // treats it as upright.
    EXPECT_FALSE(box.italic_letter);
  }
}

// The bar is centred 6.3 (0.3 S) above the baseline and is 1.155 (0.055 S) thick. The parts keep
// 3.36 (0.16 S) clear of it. For the numerator: bar top −6.8775, less 3.36, less the digit's depth
// 0.42, gives the baseline −10.6575. Adding the digit's height 15.54 gives the box height 26.1975.
TEST(FormulaLayout, DisplayFractionAt21) {
  const FormulaBox box = lay(R"~(["f",["n","1"],["n","2"]])~", 21);
  const float w = fake_width(21, 1);
  const float W = 5.04f + w;
  EXPECT_NEAR(box.width, W, kTol);
  EXPECT_NEAR(box.height, 26.1975f, kTol);
  EXPECT_NEAR(box.depth, 13.5975f, kTol);
  const auto runs = runs_of(box);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NEAR(runs[0].second.y, -10.6575f, kTol);
  EXPECT_NEAR(runs[1].second.y, 13.1775f, kTol);
  // The parts are centred in the full width, which is 5.04 (0.24 S) more than the wider part. Here
  // that leaves 2.52 on each side.
  EXPECT_NEAR(runs[0].second.x, (W - w) / 2, kTol);
  const auto rules = testing::items_of<Rule>(box);
  ASSERT_EQ(rules.size(), 1u);
  // The bar stops 0.06 S short of each end of the box, so that the bars of neighbouring fractions
  // do not touch.
  EXPECT_NEAR(rules[0].min.x, 1.26f, kTol);
  EXPECT_NEAR(rules[0].min.y, -6.8775f, kTol);
  EXPECT_NEAR(rules[0].max.x, W - 1.26f, kTol);
  EXPECT_NEAR(rules[0].max.y, -5.7225f, kTol);
  for (const auto& g : testing::items_of<GlyphRun>(box)) EXPECT_NEAR(g.run->size, 21, kTol);
}

TEST(FormulaLayout, FractionBarAndPartSizes) {
  struct Case {
    std::string_view json;
    FormulaStyle style;
    bool bar;
    float part_size;
  };
  const Case cases[] = {
      {R"~(["f",["n","1"],["n","2"]])~", {21, 21, true}, true, 21},
      {R"~(["f",["n","1"],["n","2"]])~", {15.5f, 15.5f, false}, true, 11.005f},
      {R"~(["f",["n","1"],["n","2"]])~", {10, 21, false}, true, 10.5f},  // never below half the base
      {R"~(["f",["n","1"],["n","2"],0])~", {21, 21, true}, false, 21},
      {R"~(["f",["n","1"],["n","2"],-0])~", {21, 21, true}, false, 21},
      {R"~(["f",["n","1"],["n","2"],1])~", {21, 21, true}, true, 21},
      {R"~(["f",["n","1"],["n","2"],0.0])~", {21, 21, true}, true, 21},
      {R"~(["f",["n","1"],["n","2"],"no"])~", {21, 21, true}, true, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const FormulaBox box = layout_formula(kFakeContext, tree(c.json), c.style);
    EXPECT_EQ(testing::items_of<Rule>(box).size(), c.bar ? 1u : 0u);
    for (const auto& g : testing::items_of<GlyphRun>(box)) EXPECT_NEAR(g.run->size, c.part_size, kTol);
  }
  // Without a bar the parts keep the same places.
  const FormulaBox with_bar = lay(R"~(["f",["n","1"],["n","2"]])~", 21);
  const FormulaBox without = lay(R"~(["f",["n","1"],["n","2"],0])~", 21);
  // Compared exactly, not within the tolerance: leaving out the bar must not change the arithmetic
  // that sizes the box.
  EXPECT_EQ(with_bar.width, without.width);
  EXPECT_EQ(with_bar.height, without.height);
  EXPECT_EQ(with_bar.depth, without.depth);
}

// Every case has size 21 and scripts of 14.91. A superscript starts 0.06 S after an italic letter
// but 0.02 S after an upright base, because the slanted top leans into it. A subscript starts at
// 0.02 S in both cases. Each group of scripts ends with 0.04 S of space, which a lone prime does
// not get.
TEST(FormulaLayout, ScriptPlacement) {
  const float S = 21;
  const float ss = 14.91f;  // script size
  struct Case {
    std::string_view json;
    // With both scripts the superscript run comes first, although the tree names the subscript
    // first: ["^_", base, sub, sup].
    std::vector<Point> baselines;  // of the runs in order: base, then scripts
    float width;
  };
  const float wx = fake_width(S, 1);
  const float ws = fake_width(ss, 1);
  // x: base height 11.34, so u = max(8.82, 5.04, 0.2982 + 5.25) = 8.82
  // 2: base height 15.54, so u = 9.24
  // r_f: v = max(3.78, 0.42 + 1.26, 0.74 × 14.91 − 11.55) = 3.78
  // s_i^2: u = 8.82, v = max(3.78, 5.25) = 5.25; gap (8.82 − 0.2982) − (8.0514 − 5.25) = 5.72 ≥ 2.52
  const Case cases[] = {
      {R"~(["^",["i","x"],["n","2"]])~", {{0, 0}, {wx + 0.06f * S, -8.82f}}, wx + 0.06f * S + ws + 0.04f * S},
      {R"~(["^",["n","2"],["n","2"]])~", {{0, 0}, {wx + 0.02f * S, -9.24f}}, wx + 0.02f * S + ws + 0.04f * S},
      {R"~(["_",["i","r"],["i","f"]])~", {{0, 0}, {wx + 0.02f * S, 3.78f}}, wx + 0.02f * S + ws + 0.04f * S},
      {R"~(["^_",["i","s"],["i","i"],["n","2"]])~",
       {{0, 0}, {wx + 0.06f * S, -8.82f}, {wx + 0.02f * S, 5.25f}}, wx + 0.06f * S + ws + 0.04f * S},
      // a prime: at 0.92 S, 0.06 S up, 0.17 S after an italic letter, no raised script
      {R"~(["^",["i","f"],["r","′"]])~", {{0, 0}, {wx + 0.17f * S, -0.06f * S}},
       wx + 0.17f * S + fake_width(0.92f * S, 1)},
      // a prime heading a superscript row: the rest is raised after it, as after an upright base
      {R"~(["^",["i","f"],["g",[["r","″"],["n","2"]]]])~",
       {{0, 0}, {wx + 0.17f * S, -0.06f * S}, {wx + 0.17f * S + fake_width(0.92f * S, 1) + 0.02f * S, -9.24f}},
       wx + 0.17f * S + fake_width(0.92f * S, 1) + 0.02f * S + ws + 0.04f * S},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const FormulaBox box = lay(c.json, S);
    const auto runs = runs_of(box);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(runs.size(), c.baselines.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_NEAR(runs[i].second.x, c.baselines[i].x, kTol) << i;
      EXPECT_NEAR(runs[i].second.y, c.baselines[i].y, kTol) << i;
    }
    EXPECT_NEAR(box.width, c.width, kTol);
    EXPECT_FALSE(box.italic_letter);
  }
}

// The superscript "y" descends 0.22 of 14.2, and it is raised by u = max(8.4, 8.124) = 8.4. Its
// ink therefore ends 5.276 above the baseline. The fraction below would reach too close to that,
// so the subscript moves down while the superscript stays where it is.
TEST(FormulaLayout, CloseScriptsArePushedApart) {
  // A tall subscript under a superscript: the drop grows until the gap is exactly 0.12 S.
  const float S = 20;
  const float ss = script_size({S, S, true});
  const std::string_view sub = R"~(["f",["n","1"],["n","2"]])~";
  const FormulaBox box = lay(R"~(["^_",["n","x"],["f",["n","1"],["n","2"]],["n","y"]])~", S);
  const auto runs = runs_of(box);  // base, superscript, numerator, denominator
  ASSERT_EQ(runs.size(), 4u);
  const float u = std::max(0.42f * S, 0.22f * ss + 0.25f * S);
  EXPECT_NEAR(runs[1].second.y, -u, kTol);
  // Laid out with the same size, style and base as inside the scripts. Any difference in the
  // numerator's baseline between the two boxes is then exactly the drop v of the subscript.
  const FormulaBox alone = lay(sub, ss, false, S);
  const float v = runs[2].second.y - runs_of(alone)[0].second.y;
  EXPECT_GT(v, 0.25f * S);
  // Lower edge of the superscript minus upper edge of the subscript, both measured upwards from
  // the baseline. At S = 20 the gap must be 2.4, so v equals the fraction's height minus 2.876.
  EXPECT_NEAR((u - 0.22f * ss) - (alone.height - v), 0.12f * S, kTol);
}

// The sign is set at 1.45 S and shifted down by 1.617 to centre it on the height of a fraction
// bar. Its lower edge then lies 9.2295 below the baseline. Another 2.52 (0.12 S) of gap and the
// limit's height 8.0514 give the lower limit's baseline, 19.8009. The runs come in the order sign,
// upper limit, lower limit.
TEST(FormulaLayout, DisplaySumWithLimits) {
  const FormulaBox box = lay(R"~(["L","∑",["i","i"],["i","n"]])~", 21);
  const auto glyphs = testing::items_of<GlyphRun>(box);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_NEAR(glyphs[0].run->size, 30.45f, kTol);
  EXPECT_NEAR(glyphs[1].run->size, 14.91f, kTol);
  const auto runs = runs_of(box);
  const float sign_w = fake_width(30.45f, 1);
  const float lim_w = fake_width(14.91f, 1);
  EXPECT_NEAR(runs[0].second.y, 1.617f, kTol);  // the sign shifted down
  EXPECT_NEAR(runs[1].second.y, -24.6477f, kTol);  // the upper limit
  EXPECT_NEAR(runs[2].second.y, 19.8009f, kTol);   // the lower limit
  EXPECT_NEAR(runs[1].second.x, (sign_w - lim_w) / 2, kTol);
  // The box is as wide as the sign, as the limits here are narrower, plus 0.1 S that separates it
  // from what follows.
  EXPECT_NEAR(box.width, sign_w + 2.1f, kTol);
  EXPECT_NEAR(box.height, 24.6477f + 8.0514f, kTol);
  EXPECT_NEAR(box.depth, 19.8009f + 0.2982f, kTol);
  // Scripts on a large operator are its limits.
  const FormulaBox scripted = lay(R"~(["^_",["L","∑",null,null],["i","i"],["i","n"]])~", 21);
  // Exact equality: an operator without limits that carries scripts must take the same path as one
  // with limits, not the ordinary script placement with its own raise and drop.
  EXPECT_EQ(runs_of(scripted), runs);
  EXPECT_EQ(scripted.width, box.width);
}

// The same numbers as for the sum alone, but inside a full row, with the limit wrapped in a row of
// one child and the upper limit null. Neither the wrapping nor the missing limit may move the
// lower one.
TEST(FormulaLayout, HerfindahlSumHasItsLowerLimitCentredBelow) {
  const FormulaBox box = lay(testing::kExampleTrees[3], 21);
  const auto runs = runs_of(box);
  // H H I = 10 000 ∑ i s i 2: the sign is run 6, its lower limit run 7.
  ASSERT_EQ(runs.size(), 11u);
  // Fixes the index of the sign first, because the positions below are all taken relative to run
  // 6.
  EXPECT_EQ(runs[6].first, "∑");
  const float sign_x = runs[6].second.x;
  const float sign_w = fake_width(30.45f, 1);
  EXPECT_NEAR(runs[7].second.x, sign_x + (sign_w - fake_width(14.91f, 1)) / 2, kTol);
  EXPECT_NEAR(runs[7].second.y, 0.12f * 21 + 9.2295f + 8.0514f, kTol);
  // The scripted s starts after the sum's box (sign plus 0.1 S).
  EXPECT_EQ(runs[8].first, "s");
  EXPECT_NEAR(runs[8].second.x, sign_x + sign_w + 2.1f, kTol);
  // The thin space inside 10 000.
  EXPECT_NEAR(runs[5].second.x - (runs[4].second.x + fake_width(21, 2)), 0.17f * 21, kTol);
}

// Sums put their limits above and below only in display style. Integrals keep them at the side in
// both styles, and named operators such as max keep them underneath even inline. The size of the
// sign also depends on the style, except for names, which stay at S.
TEST(FormulaLayout, LargeOperatorLimitsAboveOrAtTheSide) {
  const float S = 20;
  struct Case {
    std::string_view json;
    bool display;
    float sign_size;
    bool above_below;
  };
  const Case cases[] = {
      {R"~(["L","∑",["i","i"],["i","n"]])~", true, 1.45f * S, true},
      {R"~(["L","∑",["i","i"],["i","n"]])~", false, 1.1f * S, false},
      {R"~(["L","∫",["i","a"],["i","b"]])~", true, 1.75f * S, false},
      {R"~(["L","∫",["i","a"],["i","b"]])~", false, 1.25f * S, false},
      {R"~(["L","max",["i","x"],null])~", false, S, true},  // names: limits always under
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const FormulaBox box = lay(c.json, S, c.display);
    const auto glyphs = testing::items_of<GlyphRun>(box);
    EXPECT_NEAR(glyphs[0].run->size, c.sign_size, kTol);
    const auto runs = runs_of(box);
    const float sign_w = glyphs[0].run->metrics.width;
    // Uses the first limit drawn. A centred limit starts well inside the sign: for the display sum
    // at (14.5 − 7.1) / 2 = 3.7, against a threshold of 10.9. The 0.18 S of slack lets a limit
    // tucked under an integral count as beside it.
    const bool beside = runs[1].second.x >= sign_w - 0.18f * S - kTol;
    EXPECT_EQ(!beside, c.above_below);
  }
  // An integral tucks its lower limit 0.18 S under the sign; the upper limit starts at its edge.
  const FormulaBox integral = lay(R"~(["L","∫",["i","a"],["i","b"]])~", S);
  const auto runs = runs_of(integral);
  const float sign_w = fake_width(1.75f * S, 1);
  EXPECT_NEAR(runs[1].second.x, sign_w, kTol);              // upper
  EXPECT_NEAR(runs[2].second.x, sign_w - 0.18f * S, kTol);  // lower
  // The upper limit sets the width, since it reaches further right than the tucked lower one: 17.5
  // + 7.1 + 2.4 = 27.
  EXPECT_NEAR(integral.width, sign_w + fake_width(script_size({S, S, true}), 1) + 0.12f * S, kTol);
  // Inline sum: the upper limit 0.04 S after the sign.
  const auto inline_runs = runs_of(lay(R"~(["L","∑",null,["i","n"]])~", S, false));
  // A null limit leaves no run behind, so the upper limit directly follows the sign.
  ASSERT_EQ(inline_runs.size(), 2u);
  EXPECT_NEAR(inline_runs[1].second.x, fake_width(1.1f * S, 1) + 0.04f * S, kTol);
}

TEST(FormulaLayout, BarAccentOverAnItalicLetter) {
  const float S = 21;
  const FormulaBox box = lay(R"~(["a","bar",["i","R"]])~", S);
  const float w = fake_width(S, 1);
  const float cx = w / 2 + 0.08f * S;
  const float hw = std::clamp(0.45f * w, 3.78f, 42.0f);
  const auto rules = testing::items_of<Rule>(box);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_NEAR(rules[0].min.x, cx - hw, kTol);
  EXPECT_NEAR(rules[0].max.x, cx + hw, kTol);
  EXPECT_NEAR(rules[0].max.y, -(15.54f + 2.1f), kTol);  // 2.1 above R's ink
  EXPECT_NEAR(rules[0].max.y - rules[0].min.y, 1.05f, kTol);
  EXPECT_NEAR(box.height, 15.54f + 2.1f + 0.22f * S, kTol);
  // The bar ends at 11.655 while the box is only 10.5 wide. An accent may overhang, but it must
  // not push the next item in a row away.
  EXPECT_NEAR(box.width, w, kTol);
  EXPECT_FALSE(box.italic_letter);
}

TEST(FormulaLayout, AccentShapes) {
  struct Case {
    std::string_view name;
    std::size_t strokes;
    std::size_t points;  // of the first stroke
    std::size_t dots;
    std::size_t rings;
  };
  const Case cases[] = {
      {"hat", 1, 3, 0, 0}, {"vec", 2, 2, 0, 0}, {"dot", 0, 0, 1, 0},
      {"ddot", 0, 0, 2, 0}, {"ring", 0, 0, 0, 1}, {"overline", 1, 13, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first literal ends just after the opening quote of the name, and the last one begins
    // with its closing quote, giving ["a","hat",["g",…]] for the first case.
    const std::string json = R"(["a",")" + std::string(c.name) + R"(",["g",[["i","x"],["i","y"]]]])";
    const FormulaBox box = lay(json, 20);
    const auto strokes = testing::items_of<Stroke>(box);
    ASSERT_EQ(strokes.size(), c.strokes);
    // Dots and rings produce no stroke, so there is no first one to look at.
    if (!strokes.empty()) {
      EXPECT_EQ(strokes[0].points.size(), c.points);
      EXPECT_NEAR(strokes[0].width, 1.0f, kTol);  // max(0.05 × 20, 1)
    }
    EXPECT_EQ(testing::items_of<Dot>(box).size(), c.dots);
    EXPECT_EQ(testing::items_of<Ring>(box).size(), c.rings);
  }
}

// For x at 20 the sign takes 12.4, the bar spans the radicand plus 2, and the radicand starts 1
// after the sign. The total is 12.4 + 10 + 3.2 = 25.6. The top of the sign lies 3.2 above the ink
// of the radicand, so the root grows with its content.
TEST(FormulaLayout, Roots) {
  const float S = 20;
  const float w = 0.62f * S;
  const float wx = fake_width(S, 1);
  const FormulaBox square = lay(R"~(["q",["i","x"]])~", S);
  const auto sign = testing::items_of<Stroke>(square);
  ASSERT_EQ(sign.size(), 1u);
  const float H = 10.8f + 3.2f;
  ASSERT_EQ(sign[0].points.size(), 5u);
  EXPECT_NEAR(sign[0].points[2].y, 0.4f + 0.8f, kTol);  // the foot at D
  EXPECT_NEAR(sign[0].points[3].x, w, kTol);
  EXPECT_NEAR(sign[0].points[3].y, -H, kTol);
  EXPECT_NEAR(sign[0].points[4].x, w + wx + 2, kTol);  // the bar over the radicand
  EXPECT_NEAR(sign[0].width, 1.2f, kTol);
  EXPECT_NEAR(runs_of(square)[0].second.x, w + 1, kTol);
  EXPECT_NEAR(square.width, w + wx + 3.2f, kTol);
  EXPECT_NEAR(square.height, H + 1.2f, kTol);

  // A cube root: the index at a script of a script, the sign moved right of a wide index.
  const FormulaBox cube = lay(R"~(["q",["i","x"],["n","333"]])~", S);
  const auto glyphs = testing::items_of<GlyphRun>(cube);
  const float index_size = std::max(0.71f * 14.2f, 10.0f);
  EXPECT_NEAR(glyphs[0].run->size, index_size, kTol);
  // The index may overlap the sign by 0.35 of the sign's width; whatever is wider pushes the sign
  // right. Here 15.123 − 4.34 = 10.783, and the radicand and the total width move by the same
  // amount.
  const float K = fake_width(index_size, 3) - 0.35f * w;
  EXPECT_NEAR(testing::items_of<Stroke>(cube)[0].points[0].x, K, kTol);
  EXPECT_NEAR(cube.width, K + w + wx + 3.2f, kTol);
}

// Every head is given without the arguments it needs, since layout_formula can be called on a tree
// that has not been validated. It must check counts and kinds itself instead of relying on
// validate_formula_tree.
TEST(FormulaLayout, WhatIsNotANodeLaysOutEmpty) {
  for (std::string_view json : {R"~(["x",1])~", R"~(7)~", R"~([])~", R"~(["^"])~", R"~(["f"])~",
                                R"~(["L"])~", R"~(["a"])~", R"~(["m"])~", R"~(["d"])~", R"~(["q"])~"}) {
    SCOPED_TRACE(json);
    const FormulaBox box = lay(json, 20);  // must not stop the program
    EXPECT_TRUE(std::isfinite(box.width));
  }
  const FormulaBox unknown = lay(R"~(["x",1])~", 20);
  EXPECT_TRUE(unknown.draw_items.empty());
  EXPECT_EQ(unknown.width, 0);
}

// Random values shaped like formula trees: every head, argument counts around the right
// ones, and arguments of every JSON kind.
ov::json::Value random_value(std::mt19937& rng, int depth) {
  using ov::json::Value;
  static constexpr const char* kHeads[] = {"g", "i", "k", "n", "o", "p", "r", "t", "s", "^", "_",
                                           "^_", "a", "f", "q", "L", "d", "m", "x"};
  static constexpr const char* kTexts[] = {"x", "(", ")", "{", "′", "∑", "∫", "ln", "", "rl", "bar"};
  // Beyond depth 3 only picks 0 to 3 remain, and these are all leaves. This ends the recursion;
  // without it the trees could grow without limit.
  const int pick = static_cast<int>(rng() % (depth > 3 ? 4 : 9));
  switch (pick) {
    case 0: return Value();
    case 1: return Value::from_string(kTexts[rng() % std::size(kTexts)]);
    // Gives −2.5 to 3.5 in steps of one, so never a whole number. Integers come from the next
    // case.
    case 2: return Value::from_double(static_cast<double>(rng() % 7) - 2.5);
    case 3: return Value::from_int(static_cast<int>(rng() % 3));
    default: break;
  }
  std::vector<Value> items;
  // Pick 8 leaves the head out and gives a plain list, the form that a "g" node needs for its
  // children.
  if (pick != 8) items.push_back(Value::from_string(kHeads[rng() % std::size(kHeads)]));
  const int args = static_cast<int>(rng() % 5);
  for (int i = 0; i < args; ++i) items.push_back(random_value(rng, depth + 1));
  return Value::array(std::move(items));
}

TEST(FormulaLayout, ArbitraryValuesNeverStopTheLayout) {
  // A fixed seed, and remainders instead of library distributions, keep the sequence of random
  // numbers the same on every platform, so a failure can be repeated.
  std::mt19937 rng(20261212);
  int valid = 0;
  for (int n = 0; n < 5000; ++n) {
    const ov::json::Value value = random_value(rng, 0);
    SCOPED_TRACE(ov::json::write(value));
    const FormulaBox box = layout_formula(kFakeContext, value, {21, 21, n % 2 == 0});
    // The layout has already run by now, so invalid trees are tested for survival too. Only trees
    // that pass validation, for which the validator returns nothing, must also have sensible
    // sizes.
    if (validate_formula_tree(value)) continue;
    ++valid;
    EXPECT_TRUE(std::isfinite(box.width) && std::isfinite(box.height) && std::isfinite(box.depth));
    EXPECT_GE(box.height, 0);
    EXPECT_GE(box.depth, 0);
  }
  EXPECT_GT(valid, 100);  // the generator reaches deep valid trees too
}

TEST(FormulaLayout, ExampleTreesLayOutWithInkOnBothSides) {
  for (std::string_view json : testing::kExampleTrees) {
    SCOPED_TRACE(json);
    const FormulaBox box = lay(json, 21);
    EXPECT_GT(box.width, 0);
    EXPECT_GT(box.height, 0);
    EXPECT_GT(box.depth, 0);
    // Only glyph runs have to stay within the box. The bar of an accent may reach past its right
    // edge.
    for (const auto& g : testing::items_of<GlyphRun>(box)) {
      EXPECT_GE(g.top_left.x, 0);
      EXPECT_LE(g.top_left.x + g.run->metrics.width, box.width + kTol);
    }
  }
}

// A script is 0.71 of its parent, so a script of a script at 21 is 10.5861. One step further the
// floor of half the base applies: 0.71 × 11 = 7.81 becomes 10.5.
TEST(FormulaLayout, ScriptSizeNeverBelowHalfTheBase) {
  EXPECT_NEAR(script_size({21, 21, true}), 14.91f, kTol);
  EXPECT_NEAR(script_size({14.91f, 21, false}), 10.5861f, kTol);
  EXPECT_NEAR(script_size({11, 21, false}), 10.5f, kTol);
}

}  // namespace
}  // namespace orvane::math
