// The formula path with relations whose kinds are shown in units other than the base
// units (km, h, km/h, %, mi, m^2), through solve.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/solve.h"
#include "formula_fixture.h"

namespace ov {
namespace {

// Travel d = v t (km, km/h, h), a distance gained g = d1 - d0 (km), a share in percent,
// a length in miles from metres, a square's side from its area (m^2) and compound growth
// A = P (1 + r)^n.
const Model& display_units_model() {
  static const Model model = load_formula_model(OV_DISPLAY_UNITS_PACK);
  return model;
}

InputValue text(const char* s) { return std::string(s); }

Answer ask(const char* key, std::vector<GivenInput> given) {
  return solve(display_units_model(), key, given, std::nullopt);
}

TEST(FormulaDisplayUnits, ValueInTheTargetsUnit) {
  struct Case {
    const char* key;
    std::vector<GivenInput> given;
    double value;
    const char* unit;
    std::vector<std::pair<std::string, double>> si;  // stays in base units
  };
  const Case cases[] = {
      {"travel", {{"v", text("60 km/h")}, {"t", text("2 h")}}, 120, "km",
       {{"v", 60 / 3.6}, {"t", 7200}}},
      {"travel", {{"d", text("150 km")}, {"v", text("100 km/h")}}, 1.5, "h",
       {{"d", 150000}, {"v", 100 / 3.6}}},
      {"travel", {{"d", text("90 mi")}, {"t", text("90 min")}}, 96.56064, "km/h",
       {{"d", 90 * 1609.344}, {"t", 5400}}},
      {"share", {{"part", 7.18}, {"whole", 100.0}}, 7.18, "%", {{"part", 7.18}, {"whole", 100}}},
      {"share", {{"s", text("25 %")}, {"whole", 8.0}}, 2, "1", {{"s", 0.25}, {"whole", 8}}},
      {"in_miles", {{"L", text("1609.344 m")}}, 1, "mi", {{"L", 1609.344}}},
      {"in_miles", {{"D", text("3 mi")}}, 4828.032, "m", {{"D", 4828.032}}},
  };
  for (const Case& c : cases) {
    Answer a = ask(c.key, c.given);
    ASSERT_EQ(a.outcome, "SOLVED") << c.key << ": " << a.message;
    ASSERT_TRUE(a.value) << c.key;
    EXPECT_NEAR(*a.value, c.value, 1e-13 * c.value) << c.key;
    EXPECT_EQ(a.unit, c.unit) << c.key;
    ASSERT_EQ(a.si.size(), c.si.size()) << c.key;
    for (std::size_t i = 0; i < c.si.size(); ++i) {
      EXPECT_EQ(a.si[i].first, c.si[i].first) << c.key;
      EXPECT_NEAR(a.si[i].second, c.si[i].second, 1e-13 * c.si[i].second) << c.key;
    }
  }
  // the rows of the inputs used read in the unit they name
  Answer travel = ask("travel", {{"v", text("60 km/h")}, {"t", text("2 h")}});
  ASSERT_EQ(travel.inputs_used.size(), 2u);
  EXPECT_EQ(travel.inputs_used[0].unit, "km/h");
  EXPECT_NEAR(travel.inputs_used[0].number, 60, 1e-12);
  EXPECT_EQ(travel.inputs_used[1].unit, "h");
  EXPECT_EQ(travel.inputs_used[1].number, 2);
}

TEST(FormulaDisplayUnits, Refusals) {
  const std::string hint = "These inputs cannot all hold at once: check each value and its unit.";
  struct Case {
    const char* key;
    std::vector<GivenInput> given;
    const char* outcome;
    std::string message;
  };
  const Case cases[] = {
      {"travel",
       {{"d", text("150 km")}, {"v", text("-100 km/h")}},
       "INVALID_INPUT",
       "Travel: with these inputs, travel time (t) would come out as -1.5 h, which is "
       "impossible: it must be greater than zero. " +
           hint},
      {"travel",
       {{"v", text("1e300 km/h")}, {"t", text("1e300 h")}},
       "OUT_OF_SCOPE",
       "Travel: with these inputs, distance travelled (d) comes out at about 1e600 km, larger "
       "than the largest number this program can represent (about 1e308)."},
      {"gain",
       {{"d1", text("100.000000001 km")}, {"d0", text("100 km")}},
       "OUT_OF_SCOPE",
       "Distance gained: with these inputs only about 3 significant digits of distance gained "
       "(g) are certain (nearly equal quantities cancel in the formula): distance gained ≈ "
       "1e-09 km. Give the inputs with more significant digits, or check that they are not "
       "almost equal by mistake."},
      // two roots are two, however small
      {"square",
       {{"A", text("1e-14 m^2")}},
       "AMBIGUOUS",
       "Square: these inputs allow 2 values of side (s): 1e-07 m, -1e-07 m. The formula alone "
       "cannot choose between them; use a capability or a condition that tells them apart."},
      {"square",
       {{"A", text("1e-300 m^2")}},
       "AMBIGUOUS",
       "Square: these inputs allow 2 values of side (s): 1e-150 m, -1e-150 m. The formula alone "
       "cannot choose between them; use a capability or a condition that tells them apart."},
      // (1 + r)^n is 0 for every n > 0: no number of periods doubles the amount
      {"compound_growth",
       {{"A", 2000.0}, {"P", 1000.0}, {"r", -1.0}},
       "INVALID_INPUT",
       "Compound growth: with these inputs, no real value of number of periods (n) satisfies the "
       "formula (it would need, for example, the square root or logarithm of a negative number, "
       "or a division by zero). " +
           hint},
      // a plain number is quoted without the unit "1"
      {"compound_growth",
       {{"P", -5.0}, {"r", 1.0}, {"n", 3.0}},
       "INVALID_INPUT",
       "Compound growth: principal (P) must be greater than zero, but it was given as -5. Check "
       "this input."},
      {"share",
       {{"s", 0.5}, {"whole", text("-4 1")}},
       "INVALID_INPUT",
       "Share of a whole: whole (whole) must be greater than zero, but it was given as -4. Check "
       "this input."},
      // an exponent too long to write whole
      {"compound_growth",
       {{"P", 1.0}, {"r", 1.0}, {"n", 1e300}},
       "OUT_OF_SCOPE",
       "Compound growth: with these inputs, final amount (A) comes out at about 10^(3.01e299), "
       "larger than the largest number this program can represent (about 1e308)."},
  };
  for (const Case& c : cases) {
    Answer a = ask(c.key, c.given);
    EXPECT_EQ(a.outcome, c.outcome) << c.key << ": " << a.message;
    EXPECT_EQ(a.message, c.message) << c.key;
    EXPECT_FALSE(a.value) << c.key;
  }
}

TEST(FormulaDisplayUnits, OneRootOfZeroAndRootsThatAgree) {
  Answer zero = ask("square", {{"A", text("0 m^2")}});  // +0 and -0 are one root
  EXPECT_EQ(zero.outcome, "SOLVED") << zero.message;
  EXPECT_EQ(zero.value, 0.0);
  Answer side = ask("square", {{"A", text("4 m^2")}});
  EXPECT_EQ(side.outcome, "AMBIGUOUS") << side.message;
  Answer periods = ask("compound_growth", {{"A", 2000.0}, {"P", 1000.0}, {"r", 0.1}});
  ASSERT_EQ(periods.outcome, "SOLVED") << periods.message;
  EXPECT_NEAR(*periods.value, std::log(2.0) / std::log(1.1), 1e-13);
}

}  // namespace
}  // namespace ov
