#include <gtest/gtest.h>

#include "formula_test_support.h"
#include "math/formula_layout.h"
#include "math/formula_paint.h"

namespace orvane::math {
namespace {

using testing::kFakeContext;
using testing::runs_of;
using testing::tree;

constexpr float kTol = 1e-3f;

std::string texts_of(const FormulaBox& box) {
  std::string out;
  for (const auto& [text, at] : runs_of(box)) out += text;
  return out;
}

const std::string_view kSimpleInterest = testing::kExampleTrees[5];

float width_at_21(std::string_view json) {
  return layout_formula(kFakeContext, tree(json), {21, 21, true}).width;
}

TEST(MainFormulaFit, SimpleInterestBreaksAtItsWideSpace) {
  const float whole = width_at_21(kSimpleInterest);
  const float first = width_at_21(
      R"~(["g",[["i","I"],["o","="],["i","P"],["s",0.17],["i","r"],["s",0.17],["i","t"],["p",","]]])~");
  const float second = width_at_21(
      R"~(["g",[["i","A"],["o","="],["i","P"],["r","("],["n","1"],["o","+"],["i","r"],["i","t"],["r",")"]]])~");
  // Narrow: two lines, the 1 em space dropped.
  const auto lines = fit_main_formula(kFakeContext, tree(kSimpleInterest), whole - 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(texts_of(lines[0]), "I=Prt,");
  EXPECT_EQ(texts_of(lines[1]), "A=P(1+rt)");
  EXPECT_NEAR(lines[0].width, first, kTol);
  EXPECT_NEAR(lines[1].width, second, kTol);
  // Wide enough: one line, the same as the unbroken formula.
  const auto one = fit_main_formula(kFakeContext, tree(kSimpleInterest), whole);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].width, whole);
  EXPECT_EQ(runs_of(one[0]), runs_of(layout_formula(kFakeContext, tree(kSimpleInterest),
                                                    {21, 21, true})));
}

TEST(MainFormulaFit, ChunksRejoinWithOneEmBetween) {
  // Three chunks; the width holds the first two with 21 between them, not the third.
  const std::string_view json =
      R"~(["g",[["n","11"],["s",1.5],["n","22"],["s",2],["n","33"]]])~";
  const float chunk = width_at_21(R"~(["n","11"])~");
  const auto lines = fit_main_formula(kFakeContext, tree(json), 2 * chunk + 21 + 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(texts_of(lines[0]), "1122");
  EXPECT_NEAR(lines[0].width, 2 * chunk + 21, kTol);
  EXPECT_EQ(texts_of(lines[1]), "33");
}

TEST(MainFormulaFit, WideSpacesAtTheStartAndInARow) {
  // A wide space that starts a chunk stays in it; the second of two in a row does too.
  const std::string_view json =
      R"~(["g",[["s",1.0],["n","11"],["s",1.0],["s",1.0],["n","22"]]])~";
  const float chunk = width_at_21(R"~(["n","11"])~");
  const auto lines = fit_main_formula(kFakeContext, tree(json), 80);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].width, 21 + chunk, kTol);
  EXPECT_NEAR(lines[1].width, 21 + chunk, kTol);
}

TEST(MainFormulaFit, UnbreakableFormulasShrinkToSeventyPercentAtMost) {
  // 16 digits at 21 are 168 wide with the fake measurer; widths 20 % and 50 % too narrow.
  const std::string_view json = R"~(["g",[["n","1234567890123456"]]])~";
  struct Case {
    float available;
    float size;
  };
  const Case cases[] = {{168 / 1.2f, 17.5f}, {168 / 1.5f, 14.7f}, {168 / 3.0f, 14.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    const auto lines = fit_main_formula(kFakeContext, tree(json), c.available);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(testing::items_of<GlyphRun>(lines[0])[0].run->size, c.size, kTol);
  }
}

TEST(MainFormulaFit, NarrowAreasCountAsEighty) {
  const std::string_view json = R"~(["g",[["n","1234567"]]])~";  // 73.5 wide: fits in 80
  const auto lines = fit_main_formula(kFakeContext, tree(json), 10);
  EXPECT_NEAR(testing::items_of<GlyphRun>(lines[0])[0].run->size, 21, kTol);
}

TEST(ConditionFit, ShrinksInlineButNotBelowSeventyFivePercent) {
  // 20 digits at 15.5 are 155 wide.
  const std::string_view json = R"~(["g",[["n","12345678901234567890"]]])~";
  struct Case {
    float available;
    float size;
  };
  const Case cases[] = {{200, 15.5f}, {124, 12.4f}, {77.5f, 11.625f}, {10, 11.625f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    const FormulaBox box = fit_condition_formula(kFakeContext, tree(json), c.available);
    EXPECT_NEAR(testing::items_of<GlyphRun>(box)[0].run->size, c.size, kTol);
  }
  // Inline style: a fraction's parts are at script size.
  const FormulaBox frac = fit_condition_formula(kFakeContext, tree(R"~(["f",["n","1"],["n","2"]])~"), 200);
  EXPECT_NEAR(testing::items_of<GlyphRun>(frac)[0].run->size, 11.005f, kTol);
}

}  // namespace
}  // namespace orvane::math
