/*
 * Checks that a formula tree can be typeset at a given size, with either its extents or a message
 * as the result. Layout runs on the fake measures of the test support, so the extents quoted in
 * the messages are fixed numbers.
 */
#include "math/formula_check.h"

#include <gtest/gtest.h>

#include "formula_test_support.h"

namespace orvane::math {
namespace {

using testing::kFake;
using testing::tree;

TEST(FormulaTypesetCheck, ExampleTreesTypeset) {
  for (std::string_view json : testing::kExampleTrees) {
    const auto result = check_formula_typeset(kFake, tree(json), 21);
    ASSERT_TRUE(result.ok()) << json << ": " << result.error();
    EXPECT_GT(result->width, 0);
  }
}

TEST(FormulaTypesetCheck, Messages) {
  struct Case {
    std::string_view json;
    float size;
    std::string message;
  };
  // The factor of an s node times the size gives its width: -0.17 × 21 = -3.57. Numbers print
  // without an exponent; 1e300 is too large for a float and prints as inf, and inf plus -inf gives
  // NaN. The empty matrix has a height of 6 at size 20 and is still refused for its zero width.
  const Case cases[] = {
      {R"~(["g",[]])~", 21, "empty or not finite: 0 x 0+0"},
      {R"~(["m",[],"",""])~", 20, "empty or not finite: 0 x 6+0"},
      {R"~(["s",0])~", 21, "empty or not finite: 0 x 0+0"},
      {R"~(["s",-1.5])~", 2, "empty or not finite: -3 x 0+0"},
      {R"~(["s",-0.17])~", 21, "empty or not finite: -3.57 x 0+0"},
      {R"~(["s",-1e20])~", 2, "empty or not finite: -200000000000000000000 x 0+0"},
      {R"~(["s",-1e-7])~", 1, "empty or not finite: -0.0000001 x 0+0"},
      {R"~(["s",1e300])~", 21, "empty or not finite: inf x 0+0"},
      {R"~(["s",-1e300])~", 21, "empty or not finite: -inf x 0+0"},
      {R"~(["g",[["s",1e300],["s",-1e300]]])~", 21, "empty or not finite: NaN x 0+0"},
      {R"~(["f",["n","1"]])~", 21, "unknown node f with 1 arguments"},
      {R"~(["g",[["i","x"],["f",["n","1"],7]]])~", 21, "not a node: 7"},
  };
  for (const Case& c : cases) {
    const auto result = check_formula_typeset(kFake, tree(c.json), c.size);
    ASSERT_FALSE(result.ok()) << c.json;
    EXPECT_EQ(result.error(), c.message) << c.json;
  }
}

TEST(FormulaTypesetCheck, HeightAndDepthMayBeZero) {
  const auto result = check_formula_typeset(kFake, tree(R"~(["s",1.0])~"), 21);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->width, 21);
  EXPECT_EQ(result->height, 0);
  EXPECT_EQ(result->depth, 0);
}

}  // namespace
}  // namespace orvane::math
