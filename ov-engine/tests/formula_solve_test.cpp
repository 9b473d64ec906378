#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/read_expr_node.h"
#include "formula/solve_for_target.h"
#include "pack/relation_reader.h"

namespace ov::formula {
namespace {

// A relation for x with a given g: `forms` are the solved forms of x (each a node's JSON),
// `residual` the residual terms; x has the sign word `sign`, g the word "positive".
FormulaSpec relation_for_x(const std::vector<std::string>& forms, const std::string& residual,
                           const std::string& sign = "any") {
  std::string items;
  for (const std::string& form : forms) {
    if (!items.empty()) items += ",";
    items += R"({"form": )" + form + R"(, "terms": [], "bounded_terms": []})";
  }
  const std::string text = R"({"key": "k", "name": "K", "lhs": "x", "order": ["x", "g"],
    "symbols": {"x": {"kind": "number", "sign": ")" +
                           sign + R"("},
                "g": {"kind": "number", "sign": "positive"}},
    "forms": {"x": [)" + items +
                           R"(]}, "dimensions_consistent": true,
    "residual_terms": )" + residual +
                           R"(, "residual_bounded": []})";
  PackResult<FormulaSpec> read = read_relation(json::parse(text).value());
  EXPECT_TRUE(read.ok()) << read.error();
  return read.ok() ? std::move(read).value() : FormulaSpec{};
}

// The residual x - root.
std::string minus(const char* root) { return R"([{"s": "x"}, {"n": -)" + std::string(root) + "}]"; }
// The residual (x - 2)(x + 3) = x^2 + x - 6.
constexpr const char* kTwoRoots = R"([{"^": [{"s": "x"}, {"n": 2}]}, {"s": "x"}, {"n": -6}])";

FormulaOutcome solve_x(const FormulaSpec& relation, double g = 1) {
  return solve_for_target(relation, "x", {{"g", g}});
}

TEST(SolveForTarget, GivenQuantityBreakingItsSignComesFirst) {
  // x could be computed, but g = 0 is not positive: nothing is evaluated.
  FormulaSpec relation = relation_for_x({R"({"n": 2})"}, minus("2"));
  FormulaOutcome outcome = solve_x(relation, 0);
  ASSERT_TRUE(std::holds_alternative<InputSignViolation>(outcome));
  EXPECT_EQ(std::get<InputSignViolation>(outcome).quantity, "g");
  EXPECT_EQ(std::get<InputSignViolation>(outcome).value, 0.0);
  EXPECT_TRUE(std::holds_alternative<InputSignViolation>(solve_x(relation, NAN)));
}

TEST(SolveForTarget, TargetWithoutSolvedForms) {
  FormulaSpec relation = relation_for_x({R"({"n": 2})"}, minus("2"));
  FormulaOutcome outcome = solve_for_target(relation, "g", {{"x", 2}});
  ASSERT_TRUE(std::holds_alternative<NoRealValue>(outcome));
  EXPECT_EQ(std::get<NoRealValue>(outcome).target, "g");
}

TEST(SolveForTarget, SingleValues) {
  struct Case {
    const char* what;
    std::vector<std::string> forms;
    std::string residual;
    std::string sign;
    double value;
  };
  const Case cases[] = {
      {"a plain value", {R"({"*": [{"n": 2}, {"s": "g"}]})"}, minus("2"), "any", 2},
      {"a small imaginary part is dropped", {R"({"c": [2, 1e-9]})"}, minus("2"), "any", 2},
      {"forms within 1e-6 are one value",
       {R"({"n": 2})", R"({"n": 2.0000005})"},
       kTwoRoots,
       "any",
       2},
      {"the wrong-signed root is left out",
       {R"({"n": -3})", R"({"n": 2})"},
       kTwoRoots,
       "positive",
       2},
      {"a failing form is skipped", {R"({"s": "nothing"})", R"({"n": 2})"}, minus("2"), "any", 2},
      {"Newton refines a near root", {R"({"n": 2.00001})"}, minus("2"), "any", 2},
      {"the swamped root is zero",
       {R"({"+": [{"n": 1e16}, {"n": 3}, {"n": -1e16}]})"},
       R"([{"s": "x"}])",
       "any",
       0},
  };
  for (const Case& c : cases) {
    FormulaOutcome outcome = solve_x(relation_for_x(c.forms, c.residual, c.sign));
    ASSERT_TRUE(std::holds_alternative<Solved>(outcome)) << c.what << " " << outcome.index();
    EXPECT_NEAR(std::get<Solved>(outcome).value, c.value, 1e-14) << c.what;
  }
}

TEST(SolveForTarget, RootsWithoutAUsableBound) {
  // 1e16 + 3 - 1e16 is 4, but its rounding bound exceeds 4: nothing of it is known.
  const std::string swamped = R"({"+": [{"n": 1e16}, {"n": 3}, {"n": -1e16}]})";
  FormulaOutcome any = solve_x(relation_for_x({swamped}, R"([{"s": "x"}])"));
  ASSERT_TRUE(std::holds_alternative<Solved>(any));
  EXPECT_EQ(std::get<Solved>(any).value, 0.0);
  EXPECT_GE(std::get<Solved>(any).error_bound, 4.0);  // the bound of the sum itself
  FormulaOutcome positive = solve_x(relation_for_x({swamped}, R"([{"s": "x"}])", "positive"));
  ASSERT_TRUE(std::holds_alternative<NoAdmissibleValue>(positive));
  EXPECT_EQ(std::get<NoAdmissibleValue>(positive).rejected, std::vector<double>{0.0});
}

TEST(SolveForTarget, TwoRootsInFormOrder) {
  FormulaOutcome outcome = solve_x(relation_for_x({R"({"n": 2})", R"({"n": -3})"}, kTwoRoots));
  ASSERT_TRUE(std::holds_alternative<SeveralValues>(outcome));
  EXPECT_EQ(std::get<SeveralValues>(outcome).values, (std::vector<double>{2.0, -3.0}));
}

TEST(SolveForTarget, NoValue) {
  struct Case {
    const char* what;
    std::vector<std::string> forms;
    std::string residual;
    std::string sign;
    std::size_t outcome_index;
  };
  const std::size_t kNoReal = 3, kNoAdmissible = 2, kOutOfRange = 5, kHuge = 7;
  const Case cases[] = {
      {"imaginary part above 1e-9", {R"({"c": [2, 4e-9]})"}, minus("2"), "any", kNoReal},
      {"only a negative root", {R"({"n": -3})"}, kTwoRoots, "positive", kNoAdmissible},
      {"a subnormal result", {R"({"n": 1e-310})"}, R"([{"s": "x"}])", "any", kOutOfRange},
      {"an overflowing positive value",
       {R"({"^": [{"n": 10}, {"n": 400}]})"},
       minus("2"),
       "any",
       kOutOfRange},
      {"an overflowing negative value for a nonnegative target",
       {R"({"*": [{"n": -1}, {"^": [{"n": 10}, {"n": 400}]}]})"},
       minus("2"),
       "nonnegative",
       kHuge},
      {"a step beyond 0.1 % is not taken", {R"({"n": 2.1})"}, minus("2"), "any", kNoReal},
  };
  for (const Case& c : cases) {
    FormulaOutcome outcome = solve_x(relation_for_x(c.forms, c.residual, c.sign));
    EXPECT_EQ(outcome.index(), c.outcome_index) << c.what;
  }
}

TEST(SolveForTarget, AlternativesOfAFormThatOverflows) {
  const std::string overflow = R"({"^": [{"n": 10}, {"n": 400}]})";
  FormulaSpec relation = relation_for_x({overflow}, minus("2"));
  relation.forms.find("x")->second[0].variants.push_back(expr::ExprNode::number(3));
  relation.forms.find("x")->second[0].alt = expr::ExprNode::number(2);
  FormulaOutcome outcome = solve_x(relation);  // a finite alt wins over a finite variant
  ASSERT_TRUE(std::holds_alternative<Solved>(outcome)) << outcome.index();
  EXPECT_EQ(std::get<Solved>(outcome).value, 2.0);

  relation.forms.find("x")->second[0].alt.reset();
  relation.residual_terms = relation_for_x({overflow}, minus("3")).residual_terms;
  outcome = solve_x(relation);
  ASSERT_TRUE(std::holds_alternative<Solved>(outcome)) << outcome.index();
  EXPECT_EQ(std::get<Solved>(outcome).value, 3.0);

  // A finite form gives way to a variant whose relative bound is smaller.
  FormulaSpec cancelling =
      relation_for_x({R"({"+": [{"n": 1e16}, {"n": 3}, {"n": -1e16}]})"}, minus("3"));
  cancelling.forms.find("x")->second[0].variants.push_back(expr::ExprNode::number(3));
  outcome = solve_x(cancelling);
  ASSERT_TRUE(std::holds_alternative<Solved>(outcome)) << outcome.index();
  EXPECT_EQ(std::get<Solved>(outcome).value, 3.0);

  // A form that fails is skipped with its alternatives, even a good alt.
  FormulaSpec failing = relation_for_x({R"({"s": "nothing"})"}, minus("2"));
  failing.forms.find("x")->second[0].alt = expr::ExprNode::number(2);
  EXPECT_TRUE(std::holds_alternative<NoRealValue>(solve_x(failing)));
}

TEST(SolveForTarget, OutOfRangeExponents) {
  FormulaOutcome huge = solve_x(relation_for_x({R"({"^": [{"n": 10}, {"n": 400}]})"}, minus("2")));
  ASSERT_TRUE(std::holds_alternative<OutOfRange>(huge));
  EXPECT_EQ(std::get<OutOfRange>(huge).exponent, 400);
  FormulaOutcome tiny = solve_x(relation_for_x({R"({"n": 1e-310})"}, R"([{"s": "x"}])"));
  ASSERT_TRUE(std::holds_alternative<OutOfRange>(tiny));
  EXPECT_DOUBLE_EQ(std::get<OutOfRange>(tiny).exponent, std::log10(1e-310));
  FormulaOutcome wrong = solve_x(relation_for_x(
      {R"({"*": [{"n": -1}, {"^": [{"n": 10}, {"n": 400}]}]})"}, minus("2"), "nonnegative"));
  ASSERT_TRUE(std::holds_alternative<HugeWrongSign>(wrong));
  EXPECT_EQ(std::get<HugeWrongSign>(wrong).sign, -1);
  EXPECT_EQ(std::get<HugeWrongSign>(wrong).exponent, 400);
}

TEST(SolveForTarget, CancellationInsideLog1pIsUnreliable) {
  // log1p(g - g) is exactly 0, but its operand has lost every digit.
  FormulaOutcome outcome =
      solve_x(relation_for_x(
                  {R"({"f": "log1p", "a": [{"+": [{"s": "g"}, {"*": [{"n": -1}, {"s": "g"}]}]}]})"},
                  R"([{"s": "x"}])"),
              0.1);
  EXPECT_TRUE(std::holds_alternative<Unreliable>(outcome)) << outcome.index();
}

TEST(ResidualNorm, ScalesByTheLargerOfTermsAndBoundedTerms) {
  FormulaSpec relation = relation_for_x({R"({"n": 2})"}, minus("2"));
  auto norm = residual_norm(relation, {{"x", 3}, {"g", 1}});
  ASSERT_TRUE(norm);
  EXPECT_DOUBLE_EQ(norm->first, 1.0 / 5.0);  // |3 - 2| / (3 + 2)
  relation.residual_bounded.push_back(expr::ExprNode::number(10));
  EXPECT_DOUBLE_EQ(residual_norm(relation, {{"x", 3}, {"g", 1}})->first, 1.0 / 10.0);
  EXPECT_EQ(residual_norm(relation, {{"g", 1}}), std::nullopt);  // x has no value
  relation.residual_terms = {};
  relation.residual_bounded = {};
  EXPECT_EQ(residual_norm(relation, {}), (std::pair{0.0, 0.0}));
}

TEST(ContainsLog1p, SearchesEveryOperand) {
  struct Case {
    const char* node;
    bool expected;
  };
  const Case cases[] = {
      {R"({"f": "log1p", "a": [{"s": "x"}]})", true},
      {R"({"+": [{"n": 1}, {"*": [{"n": 2}, {"f": "log1p", "a": [{"n": 1}]}]}]})", true},
      {R"({"^": [{"n": 2}, {"f": "log1p", "a": [{"n": 1}]}]})", true},
      {R"({"f": "exp", "a": [{"f": "log1p", "a": [{"n": 1}]}]})", true},
      {R"({"f": "log", "a": [{"s": "x"}]})", false},
      {R"({"f": "expm1", "a": [{"s": "x"}]})", false},
  };
  for (const Case& c : cases) {
    auto node = expr::read_expr_node(json::parse(c.node).value());
    ASSERT_TRUE(node.ok()) << c.node;
    EXPECT_EQ(contains_log1p(node.value()), c.expected) << c.node;
  }
}

}  // namespace
}  // namespace ov::formula
