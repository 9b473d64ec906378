#include <gtest/gtest.h>

#include "engine/request.h"
#include "engine/solve.h"
#include "formula_fixture.h"

namespace ov {
namespace {

// The package of formula capabilities in tests/fixtures: F = m a, a quadratic with a positive
// root, a log1p relation, exponential growth, a warming with a °C default, a cooling with a
// default temperature change and a relation whose dimensions do not check.
const Model& formula_model() {
  static const Model model = load_formula_model(OV_FORMULA_PACK);
  return model;
}

InputValue text(const char* s) { return std::string(s); }

Answer ask(const char* key, std::vector<GivenInput> given,
           std::optional<std::string> target = std::nullopt) {
  return solve(formula_model(), key, given, target);
}

TEST(FormulaPath, SolvedValuesWithUnits) {
  struct Case {
    const char* key;
    std::vector<GivenInput> given;
    std::optional<std::string> target;
    double value;
    const char* unit;
  };
  const Case cases[] = {
      {"newton_second_law", {{"m", text("2 kg")}, {"a", text("3 m/s^2")}}, {}, 6, "N"},
      {"newton_second_law", {{"m", text("500 g")}, {"F", text("1 N")}}, {}, 2, "m/s^2"},
      {"newton_second_law", {{"F", text("3 kN")}, {"a", 1.5}}, {}, 2000, "kg"},
      // kind in words, a label and kind/role forms of the names
      {"newton_second_law", {{"Mass", text("2 kg")}, {"acceleration", int64_t{3}}}, {}, 6, "N"},
      {"newton_second_law", {{"weight", text("2 kg")}, {"a", 3.0}}, {}, 6, "N"},
      {"exponential_growth", {{"mass/initial", text("2 kg")}, {"k", 0.0}}, {}, 2, "kg"},
      {"quadratic_root", {{"a", 1.0}, {"b", 1.0}, {"c", -6.0}}, {}, 2, "1"},
      {"quadratic_root", {{"a", 1.0}, {"b", -2.0}, {"c", 1.0}}, {}, 1, "1"},  // a double root
      {"log_excess", {{"p", 0.15}, {"q", 0.1}}, {}, std::log1p(0.15 - 0.1), "1"},
      // an offset unit: 20 °C is 293.15 K, a change of 5 °C is 5 K
      {"warming", {{"T0", text("20 °C")}, {"dT", text("5 °C")}}, {}, 298.15, "K"},
      {"warming", {{"T0", text("25 degC")}, {"dT", text("5 K")}}, {}, 303.15, "K"},
      {"warming", {{"dT", text("5 °C")}}, {}, 298.15, "K"},  // T0 by default
      {"warming", {{"T", text("300 K")}, {"dT", text("5 K")}}, "T0", 295, "K"},
      {"warming", {{"T", text("300 K")}}, {}, 300 - 293.15, "K"},
      // a default change of 2 °C is 2 K: the offset belongs to temperatures, not to changes
      {"cooling", {{"T0", text("20 °C")}}, {}, 291.15, "K"},
  };
  for (const Case& c : cases) {
    Answer a = ask(c.key, c.given, c.target);
    EXPECT_EQ(a.outcome, "SOLVED") << c.key << ": " << a.message;
    ASSERT_TRUE(a.value) << c.key;
    EXPECT_NEAR(*a.value, c.value, 1e-12 * std::fabs(c.value)) << c.key;
    EXPECT_EQ(a.unit, c.unit) << c.key;
  }
}

TEST(FormulaPath, Refusals) {
  const std::string hint = "These inputs cannot all hold at once: check each value and its unit.";
  const std::string digits_advice =
      " Give the inputs with more significant digits, or check that they are not almost equal by "
      "mistake.";
  struct Case {
    const char* key;
    std::vector<GivenInput> given;
    std::optional<std::string> target;
    const char* outcome;
    std::string message;
  };
  const Case cases[] = {
      {"newton_second_law",
       {{"x", 2.0}},
       {},
       "INVALID_INPUT",
       "'x' is not an input of newton_second_law. It takes: F (force, N), m (mass, kg), a "
       "(acceleration, m/s^2)."},
      {"exponential_growth",
       {{"z", 2.0}},
       {},
       "INVALID_INPUT",
       "'z' is not an input of exponential_growth. It takes: y (mass/final, kg), y0 "
       "(mass/initial, kg), k (number, 1)."},
      {"newton_second_law",
       {{"m", 2.0}},
       "z",
       "INVALID_INPUT",
       "target 'z' is not a quantity of newton_second_law. It has: F (force, N), m (mass, kg), a "
       "(acceleration, m/s^2)."},
      {"newton_second_law",
       {{"mass", text("2 apples")}},
       {},
       "INVALID_INPUT",
       "cannot read mass='2 apples': give a number and a unit of mass (e.g. '3 kg')."},
      {"newton_second_law",
       {{"m", text("kg")}},
       {},
       "INVALID_INPUT",
       "cannot read m='kg': give a number and a unit of mass (e.g. '3 kg')."},
      // values beyond the double range, as written or once converted to base units
      {"newton_second_law",
       {{"m", text("1e999 kg")}, {"a", 1.0}},
       {},
       "INVALID_INPUT",
       "cannot read m='1e999 kg': give a number and a unit of mass (e.g. '3 kg')."},
      {"newton_second_law",
       {{"m", text("1e308 Mg")}, {"a", 1.0}},
       {},
       "INVALID_INPUT",
       "cannot read m='1e308 Mg': give a number and a unit of mass (e.g. '3 kg')."},
      {"newton_second_law",
       {{"m", text("1e308 kg")}, {"a", 10.0}},
       {},
       "OUT_OF_SCOPE",
       "Newton's second law: with these inputs, net force (F) comes out at about 1e309 N, larger "
       "than the largest number this program can represent (about 1e308)."},
      {"warming",
       {{"dT", text("5 kg")}},
       {},
       "INVALID_INPUT",
       "dT is a temperature change: its unit must be like K, not 'kg'."},
      {"newton_second_law",
       {{"m", 2.0}, {"a", 3.0}, {"F", 6.0}},
       {},
       "INVALID_INPUT",
       "every quantity of newton_second_law is given; leave out the one to compute (or pass "
       "target=)."},
      {"newton_second_law",
       {{"m", 2.0}, {"a", 3.0}, {"F", 6.0}},
       "force",
       "INVALID_INPUT",
       "F is given as an input and asked for as the target."},
      // two unknowns: the lhs is the target, and the other one is asked for
      {"exponential_growth",
       {{"k", 1.0}},
       {},
       "NEEDS_INPUT",
       "exponential_growth needs y0 (initial amount, kg). Example: "
       "solve('exponential_growth', y0='... kg', k='... 1')."},
      {"newton_second_law",
       {},
       "m",
       "NEEDS_INPUT",
       "newton_second_law needs F (net force, N), a (acceleration, m/s^2). Example: "
       "solve('newton_second_law', F='... N', a='... m/s^2')."},
      {"exponential_growth",
       {{"y0", text("1 kg")}},
       {},
       "NEEDS_INPUT",
       "exponential_growth needs k (growth exponent, 1). Example: "
       "solve('exponential_growth', y0='... kg', k='... 1')."},
      {"quadratic_root",
       {{"c", 1.0}, {"b", 1.0}},
       "c",
       "INVALID_INPUT",
       "c is given as an input and asked for as the target."},
      // no target and no lhs among the unknowns
      {"newton_second_law",
       {{"F", 1.0}},
       {},
       "NEEDS_INPUT",
       "newton_second_law needs m (mass of the body, kg), a (acceleration, m/s^2). Example: "
       "solve('newton_second_law', m='... kg', a='... m/s^2')."},
      {"newton_second_law",
       {{"m", text("0 kg")}, {"F", 1.0}},
       {},
       "INVALID_INPUT",
       "Newton's second law: mass of the body (m) must be greater than zero, but it was given as "
       "0 kg. Check this input."},
      {"exponential_growth",
       {{"y", text("-3000 g")}, {"y0", 1.0}},
       {},
       "INVALID_INPUT",
       "Exponential growth: mass (y) must be greater than zero, but it was given as -3000 g. "
       "Check this input."},
      {"quadratic_root",
       {{"a", 1.0}, {"b", -3.0}, {"c", 2.0}},
       {},
       "AMBIGUOUS",
       "Root of a quadratic: these inputs allow 2 values of root (x): 2, 1. The formula alone "
       "cannot choose between them; use a capability or a condition that tells them apart."},
      {"quadratic_root",
       {{"a", 1.0}, {"b", 5.0}, {"c", 6.0}},
       {},
       "INVALID_INPUT",
       "Root of a quadratic: with these inputs, root (x) would come out as -2, which is "
       "impossible: it must be greater than zero. " +
           hint},
      {"quadratic_root",
       {{"a", 1.0}, {"b", 1.0}, {"c", 6.0}},
       {},
       "INVALID_INPUT",
       "Root of a quadratic: with these inputs, no real value of root (x) satisfies the formula "
       "(it would need, for example, the square root or logarithm of a negative number, or a "
       "division by zero). " +
           hint},
      {"exponential_growth",
       {{"y0", text("2 kg")}, {"k", 1000.0}},
       {},
       "OUT_OF_SCOPE",
       "Exponential growth: with these inputs, mass (y) comes out at about 1e434 kg, larger than "
       "the largest number this program can represent (about 1e308)."},
      {"exponential_growth",
       {{"y0", text("2 kg")}, {"k", -1000.0}},
       {},
       "OUT_OF_SCOPE",
       "Exponential growth: with these inputs, mass (y) comes out at about 1e-434 kg, smaller "
       "than the smallest number this program can represent (about 1e-308): it is effectively "
       "zero."},
      {"exponential_growth",
       {{"y0", text("-2 kg")}, {"k", 1000.0}},
       {},
       "INVALID_INPUT",
       "Exponential growth: with these inputs, mass (y) would come out at about -1e434 kg, which "
       "is impossible: it must be greater than zero. " +
           hint},
      {"exponential_growth",
       {{"y0", text("-2 kg")}, {"k", 1.0}},
       {},
       "INVALID_INPUT",
       "Exponential growth: with these inputs, mass (y) would come out as -5.437 kg, which is "
       "impossible: it must be greater than zero. " +
           hint},
      {"log_excess",
       {{"p", 0.1}, {"q", 0.1}},
       {},
       "OUT_OF_SCOPE",
       "Log excess return: with these inputs log excess return (d) cannot be computed reliably: "
       "nearly equal quantities cancel in the formula and no digit of the result survives in "
       "double precision. Check each value and its unit."},
      // p - q keeps 3 digits, and then none
      {"log_excess",
       {{"p", text("0.100000000001")}, {"q", 0.1}},
       {},
       "OUT_OF_SCOPE",
       "Log excess return: with these inputs only about 3 significant digits of log excess "
       "return (d) are certain (nearly equal quantities cancel in the formula): log excess "
       "return ≈ 1e-12." +
           digits_advice},
      {"log_excess",
       {{"p", text("0.100000000000001")}, {"q", 0.1}},
       {},
       "OUT_OF_SCOPE",
       "Log excess return: with these inputs log excess return (d) cannot be computed reliably: "
       "nearly equal quantities cancel in the formula." +
           digits_advice},
      {"rule_of_72", {{"r", 6.0}}, {}, "INTERNAL_ERROR", ""},
  };
  for (const Case& c : cases) {
    Answer a = ask(c.key, c.given, c.target);
    EXPECT_EQ(a.outcome, c.outcome) << c.key << ": " << a.message;
    EXPECT_EQ(a.message, c.message) << c.key;
    EXPECT_FALSE(a.value) << c.key;
  }
}

TEST(FormulaPath, CompleteAnswer) {
  Answer a = ask("warming", {{"dT", text("9 °C")}});
  EXPECT_EQ(a.outcome, "SOLVED");
  EXPECT_EQ(a.solved_for, "T");
  EXPECT_EQ(a.target, "T");
  EXPECT_EQ(a.phrase, "final temperature");
  EXPECT_EQ(a.name, "Warming");
  EXPECT_EQ(a.equation, "T = T0 + dT");
  EXPECT_EQ(a.assumptions,
            (std::vector<std::string>{"no phase change", "starts at room temperature"}));
  // given inputs first, then defaults; the target is not among the inputs used
  EXPECT_EQ(a.si, (std::vector<std::pair<std::string, double>>{{"dT", 9.0}, {"T0", 293.15}}));
  ASSERT_EQ(a.inputs_used.size(), 2u);
  EXPECT_EQ(a.inputs_used[0].text, "9 °C");
  EXPECT_EQ(a.inputs_used[0].unit, "K");
  EXPECT_EQ(a.inputs_used[1].text, "default: starts at room temperature");
  EXPECT_DOUBLE_EQ(a.inputs_used[1].number, 293.15);

  Answer newton =
      ask("newton_second_law", {{"m", text("2 kg")}, {"a", 3.0}, {"mass", text("4000 g")}});
  EXPECT_EQ(newton.value, 12.0);  // the later value of m wins, in m's first place
  EXPECT_EQ(newton.si, (std::vector<std::pair<std::string, double>>{{"m", 4.0}, {"a", 3.0}}));
  EXPECT_EQ(newton.inputs_used[0].text, "4000 g");
  EXPECT_EQ(newton.inputs_used[1].text, "3 m/s^2");  // a value without a unit takes the kind's
  EXPECT_EQ(newton.assumptions,
            (std::vector<std::string>{"constant mass", "the situation is: inertial frame"}));

  Answer cooled = ask("cooling", {{"T0", text("300 K")}});
  EXPECT_EQ(cooled.assumptions, std::vector<std::string>{"default drop"});  // no assumption text
  ASSERT_EQ(cooled.inputs_used.size(), 2u);
  EXPECT_EQ(cooled.inputs_used[1].text, "default: ");
  EXPECT_EQ(cooled.inputs_used[1].number, 2.0);

  Answer unchecked = ask("rule_of_72", {{"r", 6.0}});
  EXPECT_EQ(unchecked.solved_for, "t");
  EXPECT_EQ(unchecked.unit, "1");
  EXPECT_EQ(unchecked.phrase, "doubling time");

  Answer failed = ask("quadratic_root", {{"a", 1.0}, {"b", -3.0}, {"c", 2.0}});
  EXPECT_EQ(failed.solved_for, "x");
  EXPECT_EQ(failed.si.size(), 3u);
  EXPECT_EQ(failed.name, "");
}

TEST(FormulaPath, RequestTextRoundTrip) {
  EXPECT_EQ(
      solve_request_text(formula_model(),
                         R"({"key":"newton_second_law","inputs":{"m":"2 kg","a":"3 m/s^2"}})"),
      R"({"outcome":"SOLVED","message":"","value":6.0,"unit":"N","solved_for":"F",)"
      R"("si":[["m",2.0],["a",3.0]],"target":"F","phrase":"net force",)"
      R"("assumptions":["constant mass","the situation is: inertial frame"],)"
      R"("name":"Newton's second law","equation":"F = m a"})");
}

}  // namespace
}  // namespace ov
