#include "formula/formula_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "formula/reliability.h"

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

const Kinds& kinds() {
  static const Kinds map = [] {
    Kinds k;
    k["electric_charge"].unit = "C";
    k["ratio"].unit = "1";
    k["length"].unit = "m";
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
    EXPECT_EQ(unreliable_value_message("N", "side", "L", c.value, c.bound, "m").has_value(),
              c.doubtful);
  }
}

TEST(Reliability, Messages) {
  const std::string advice =
      " Give the inputs with more significant digits, or check that they are not almost equal by "
      "mistake.";
  EXPECT_EQ(unreliable_value_message("Cube", "side", "L", 1.23456, 0.0005 * 1.23456, "m"),
            "Cube: with these inputs only about 3 significant digits of side (L) are certain "
            "(nearly equal quantities cancel in the formula): side ≈ 1.23 m." +
                advice);
  EXPECT_EQ(unreliable_value_message("Cube", "ratio", "r", 1.23456, 0.0005, "1"),
            "Cube: with these inputs only about 3 significant digits of ratio (r) are certain "
            "(nearly equal quantities cancel in the formula): ratio ≈ 1.23." +
                advice);
  const std::string no_digits =
      "Cube: with these inputs side (L) cannot be computed reliably: nearly equal quantities "
      "cancel in the formula." +
      advice;
  EXPECT_EQ(unreliable_value_message("Cube", "side", "L", 1, 0.05, "m"), no_digits);
  EXPECT_EQ(unreliable_value_message("Cube", "side", "L", 1, NAN, "m"), no_digits);
}

}  // namespace
}  // namespace ov::formula
