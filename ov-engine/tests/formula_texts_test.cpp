#include "formula/formula_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "formula/reliability.h"
#include "formula/shown_unit.h"

namespace ov::formula {
namespace {

const std::vector<QuantitySpec>& quantities() {
  static const std::vector<QuantitySpec> list = [] {
    std::vector<QuantitySpec> q(4);
    q[0].name = "Q";
    q[0].kind = "electric_charge";
    q[0].sign = "positive";
    q[1].name = "x";
    q[1].kind = "ratio";  // unit "1": no unit in explanations
    q[1].sign = "nonnegative";
    q[1].desc = "share";
    q[2].name = "L";
    q[2].kind = "length";
    q[2].desc = "side";
    q[3].name = "w";
    q[3].kind = "missing_kind";
    return q;
  }();
  return list;
}

// Exponents of kg, m, s, A and K; the rest are 0.
units::Dimensions dims(int kg, int m, int s, int a, int k = 0) {
  return {units::UnitExponent{kg}, units::UnitExponent{m}, units::UnitExponent{s},
          units::UnitExponent{a}, units::UnitExponent{k}};
}

const Kinds& kinds() {
  static const Kinds map = [] {
    Kinds k;
    k["electric_charge"] = {dims(0, 0, 1, 1), "C"};
    k["ratio"].unit = "1";
    k["length"] = {dims(0, 1, 0, 0), "m"};
    k["distance"] = {dims(0, 1, 0, 0), "km"};
    k["share"].unit = "%";
    k["temperature"] = {dims(0, 0, 0, 0, 1), "°C"};
    k["warming"] = {dims(0, 0, 0, 0, 1), "°C", true};
    k["odd_unit"] = {dims(0, 1, 0, 0), "kg"};  // a defect: the unit does not fit the kind
    return k;
  }();
  return map;
}

TEST(ExplainInconsistentInputs, Messages) {
  const char* kHint = "These inputs cannot all hold at once: check each value and its unit.";
  struct Case {
    FormulaOutcome outcome;
    GivenTexts given;
    std::string expected;
  };
  const Case cases[] = {
      {InputSignViolation{-2, "Q"},
       {},
       "electric charge (Q) must be greater than zero, but it was given as -2 C. Check this "
       "input."},
      {InputSignViolation{-2, "Q"},
       {{"Q", "-2.0 mC"}},
       "electric charge (Q) must be greater than zero, but it was given as -2.0 mC. Check this "
       "input."},
      {InputSignViolation{-0.5, "x"},
       {},
       "share (x) must be zero or more, but it was given as -0.5. Check this input."},
      {InputSignViolation{1, "w"},
       {},
       "missing kind (w) must be valid, but it was given as 1. Check this input."},
      {NoAdmissibleValue{"Q", {-1.234567, 5}},
       {},
       std::string("with these inputs, electric charge (Q) would come out as -1.235 C, which is "
                   "impossible: it must be greater than zero. ") +
           kHint},
      {NoAdmissibleValue{"Q", {}}, {}, ""},
      {NoRealValue{"L"},
       {},
       std::string("with these inputs, no real value of side (L) satisfies the formula (it would "
                   "need, for example, the square root or logarithm of a negative number, or a "
                   "division by zero). ") +
           kHint},
      {SeveralValues{"L", {1, -1}},
       {},
       "these inputs allow 2 values of side (L): 1 m, -1 m. The formula alone cannot choose "
       "between them; use a capability or a condition that tells them apart."},
      {SeveralValues{"L", {}}, {}, ""},
      {OutOfRange{-400.3, "L"},
       {},
       "with these inputs, side (L) comes out at about 1e-401 m, smaller than the smallest number "
       "this program can represent (about 1e-308): it is effectively zero."},
      {OutOfRange{400.7, "x"},
       {},
       "with these inputs, share (x) comes out at about 1e400, larger than the largest number "
       "this program can represent (about 1e308)."},
      {Unreliable{"L"},
       {},
       "with these inputs side (L) cannot be computed reliably: nearly equal quantities cancel in "
       "the formula and no digit of the result survives in double precision. Check each value and "
       "its unit."},
      {HugeWrongSign{-1, 434.6, "x"},
       {},
       std::string("with these inputs, share (x) would come out at about -1e434, which is "
                   "impossible: it must be zero or more. ") +
           kHint},
      {NoRealValue{"not_a_quantity"}, {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(explain_inconsistent_inputs(quantities(), kinds(), c.outcome, c.given), c.expected);
  }
}

TEST(ShownUnit, BaseValuesInTheKindsUnit) {
  struct Case {
    const char* kind;
    double base, shown;
    const char* text;
  };
  const Case cases[] = {
      {"distance", 120000, 120, "km"},
      {"share", 0.0718, 7.18, "%"},
      {"temperature", 293.15, 20, "°C"},
      {"warming", 5, 5, "°C"},     // a change of 5 K is a change of 5 °C
      {"length", 2.5, 2.5, "m"},
      {"odd_unit", 3, 3, "kg"},    // the package's defect: shown in base units
      {"no_such_kind", 3, 3, ""},
  };
  for (const Case& c : cases) {
    const ShownUnit unit(kinds(), c.kind);
    EXPECT_NEAR(unit.value(c.base), c.shown, 1e-12 * c.shown) << c.kind;
    EXPECT_EQ(unit.text(), c.text) << c.kind;
  }
  EXPECT_DOUBLE_EQ(ShownUnit(kinds(), "distance").exponent(603.5), 600.5);
  EXPECT_DOUBLE_EQ(ShownUnit(kinds(), "share").exponent(-400), -398);
}

// The failure texts show values and powers of ten in the kind's unit, not in base units.
TEST(ExplainInconsistentInputs, ValuesInTheKindsUnit) {
  std::vector<QuantitySpec> q(2);
  q[0].name = "d";
  q[0].kind = "distance";
  q[0].sign = "positive";
  q[0].desc = "distance travelled";
  q[1].name = "p";
  q[1].kind = "share";
  struct Case {
    FormulaOutcome outcome;
    std::string expected;
  };
  const Case cases[] = {
      {InputSignViolation{-1500, "d"},
       "distance travelled (d) must be greater than zero, but it was given as -1.5 km. Check "
       "this input."},
      {NoAdmissibleValue{"d", {-5400}},
       "with these inputs, distance travelled (d) would come out as -5.4 km, which is "
       "impossible: it must be greater than zero. These inputs cannot all hold at once: check "
       "each value and its unit."},
      {SeveralValues{"p", {0.25, -0.5}},
       "these inputs allow 2 values of share (p): 25 %, -50 %. The formula alone cannot choose "
       "between them; use a capability or a condition that tells them apart."},
      {OutOfRange{603.2, "d"},
       "with these inputs, distance travelled (d) comes out at about 1e600 km, larger than the "
       "largest number this program can represent (about 1e308)."},
      {HugeWrongSign{-1, 400.5, "d"},
       "with these inputs, distance travelled (d) would come out at about -1e397 km, which is "
       "impossible: it must be greater than zero. These inputs cannot all hold at once: check "
       "each value and its unit."},
      // exponents too long to read whole keep their leading digits
      {OutOfRange{3.0102999566398e299, "p"},
       "with these inputs, share (p) comes out at about 10^(3.01e299) %, larger than the "
       "largest number this program can represent (about 1e308)."},
      {OutOfRange{-1.25e7, "p"},
       "with these inputs, share (p) comes out at about 10^(-1.25e7) %, smaller than the "
       "smallest number this program can represent (about 1e-308): it is effectively zero."},
      {OutOfRange{999997.5, "p"},
       "with these inputs, share (p) comes out at about 1e999999 %, larger than the largest "
       "number this program can represent (about 1e308)."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(explain_inconsistent_inputs(q, kinds(), c.outcome, {}), c.expected);
  }
}

TEST(FormulaTexts, ValuesAndRows) {
  EXPECT_EQ(value_text(2.5, "kg"), "2.5 kg");
  EXPECT_EQ(value_text(1.0 / 3, ""), "0.3333");
  EXPECT_EQ(value_texts(std::vector<double>{1.0 / 3, 2e-7}),
            (std::vector<std::string>{"0.333333", "2e-07"}));

  FormulaSpec relation;
  relation.quantities = quantities();
  EXPECT_EQ(quantity_examples(relation, "x", kinds()),
            (std::vector<std::string>{"Q='... C'", "L='... m'", "w='... '"}));
  const std::vector<std::string> names{"L", "Q"};
  EXPECT_EQ(quantity_descriptions(names, relation, kinds()),
            (std::vector<std::string>{"L (side, m)", "Q (electric_charge, C)"}));

  const expr::QuantityValues values{{"L", 2.0}, {"Q", 3.0}};
  EXPECT_EQ(si_pairs(names, values),
            (std::vector<std::pair<std::string, double>>{{"L", 2.0}, {"Q", 3.0}}));
  std::vector<InputUsed> rows =
      inputs_used_rows(names, relation, kinds(), values, {{"L", "200 cm"}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].unit, "m");
  EXPECT_EQ(rows[0].number, 2.0);
  EXPECT_EQ(rows[0].text, "200 cm");
  EXPECT_EQ(rows[1].text, "");

  // a row's number is in the unit the row names
  relation.quantities[2].kind = "distance";
  rows = inputs_used_rows(names, relation, kinds(), values, {{"L", "2 m"}});
  EXPECT_EQ(rows[0].unit, "km");
  EXPECT_EQ(rows[0].number, 0.002);
}

const ShownUnit& metres() {
  static const ShownUnit unit(kinds(), "length");
  return unit;
}

TEST(Reliability, UncertaintyAndDigits) {
  struct Case {
    double value, bound;
    bool doubtful;
    int digits;
  };
  const Case cases[] = {
      {1, 1e-5, false, 5},  // exactly 1e-5 still passes
      {1, 0.05, true, 1},
      {1, 0.0005, true, 3},
      {-2, 0.001, true, 3},
      {0, 5, false, 17},  // a value of 0 has nothing to lose
      {1, std::numeric_limits<double>::infinity(), true, 0},
      {1, NAN, true, 0},  // an unknown bound is no small bound
      {0, NAN, false, 17},
  };
  for (const Case& c : cases) {
    double u = relative_uncertainty(c.value, c.bound);
    EXPECT_EQ(u > 1e-5, c.doubtful) << c.value << " " << c.bound;
    EXPECT_EQ(certain_digits(u), c.digits) << c.value << " " << c.bound;
    EXPECT_EQ(unreliable_value_message("N", "side", "L", c.value, c.bound, metres()).has_value(),
              c.doubtful);
  }
}

TEST(Reliability, Messages) {
  const std::string advice =
      " Give the inputs with more significant digits, or check that they are not almost equal by "
      "mistake.";
  EXPECT_EQ(unreliable_value_message("Cube", "side", "L", 1.23456, 0.0005 * 1.23456, metres()),
            "Cube: with these inputs only about 3 significant digits of side (L) are certain "
            "(nearly equal quantities cancel in the formula): side ≈ 1.23 m." +
                advice);
  EXPECT_EQ(unreliable_value_message("Cube", "ratio", "r", 1.23456, 0.0005, ShownUnit(kinds(), "ratio")),
            "Cube: with these inputs only about 3 significant digits of ratio (r) are certain "
            "(nearly equal quantities cancel in the formula): ratio ≈ 1.23." +
                advice);
  const std::string no_digits =
      "Cube: with these inputs side (L) cannot be computed reliably: nearly equal quantities "
      "cancel in the formula." +
      advice;
  EXPECT_EQ(unreliable_value_message("Cube", "side", "L", 1, 0.05, metres()), no_digits);
  // the value in the kind's unit, its certain digits counted on the value itself
  EXPECT_EQ(unreliable_value_message("Gain", "gain", "g", 1.23456e-6, 1.23456e-9,
                                     ShownUnit(kinds(), "distance")),
            "Gain: with these inputs only about 3 significant digits of gain (g) are certain "
            "(nearly equal quantities cancel in the formula): gain ≈ 1.23e-09 km." +
                advice);
  EXPECT_EQ(unreliable_value_message("Cube", "side", "L", 1, NAN, metres()), no_digits);
}

}  // namespace
}  // namespace ov::formula
