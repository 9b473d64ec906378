// Forward rate, bond price and zero-coupon bond. Expected values from python3
// following each formula step by step, e.g. the forward rate:
//   python3 -c "print(repr(((1 + 0.05) ** 2 / (1 + 0.04) ** 1) ** (1 / (2 - 1)) - 1))"
// and the bond price: v = (1 + y/m) ** -N; P = C * (1 - v) / (y/m) + F * v.
#include <thread>

#include "bond_test_support.h"
#include "procedures/compounding_table.h"
#include "py/repr.h"

namespace ef {
namespace {

using namespace ef::testing;

// Arguments alternate rate and maturity, nearer maturity first, so swapping the pairs is what
// makes a reversed case.
RunResult forward(double s1, double t1, double s2, double t2) {
  return run("forward_rate", {{"spot_rate_1", num(s1)},
                              {"maturity_1", num(t1)},
                              {"spot_rate_2", num(s2)},
                              {"maturity_2", num(t2)}});
}

RunResult zero_coupon(double face, double ytm, double years, const char* compounding = nullptr) {
  std::vector<Given> given = {{"face", num(face)}, {"ytm", num(ytm)}, {"years", num(years)}};
  // A null pointer leaves the input out of the request altogether, which is how the tests reach
  // the procedure's own default.
  if (compounding) given.push_back({"compounding", text(compounding)});
  return run_given("zero_coupon_bond", given);
}

// The result is stored, not the inputs, so each row has already run its procedure by the time its
// table is built.
struct Refusal {
  const char* label;
  RunResult result;
  std::string expected;
};

// EXPECT rather than ASSERT lets the remaining rows be checked after one fails, and the label
// tells which row it was.
void expect_refusals(std::span<const Refusal> cases) {
  for (const Refusal& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected) << c.label;
}

TEST(ForwardRate, WorkedExamples) {
  // With maturity_1 at 0 the first growth factor is 1.04^0 = 1, so the forward rate is simply the
  // second spot rate. The inverted curve gives 1.01^2 / 1.05 - 1 = -0.0285, a negative rate that
  // is a valid answer. The trailing digits of 0.050000000000000044 are what 1.05 - 1 leaves in
  // doubles.
  const WorkedExample examples[] = {
      {"1.05^2 / 1.04 - 1", forward(0.04, 1, 0.05, 2), {{"forward_rate", 0.060096153846153744}}},
      {"flat curve", forward(0.05, 1, 0.05, 2), {{"forward_rate", 0.050000000000000044}}},
      {"from today", forward(0.04, 0, 0.05, 2), {{"forward_rate", 0.050000000000000044}}},
      {"inverted curve", forward(0.05, 1, 0.01, 2), {{"forward_rate", -0.028476190476190544}}},
      {"fractional maturities", forward(0.04, 0.5, 0.05, 1.5), {{"forward_rate", 0.055036000114906614}}},
  };
  expect_worked_examples(examples);
}

TEST(ForwardRate, RefusedInputs) {
  const std::string rate_1 = "invalid: spot_rate_1 must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  const std::string later = "invalid: maturity_2 must be later than maturity_1";
  // Rows that break several rules fix the order of the checks: a bad first rate is reported ahead
  // of bad maturities, and a maturity_2 of 0 is reported as not positive before it is compared
  // with maturity_1. Equal maturities must be refused because the exponent 1 / (t2 - t1) would
  // divide by zero.
  const Refusal cases[] = {
      {"NaN spot 1", forward(NAN, 1, 0.05, 2), "invalid: spot_rate_1 must be a finite number"},
      {"spot 1 of -1", forward(-1, 1, 0.05, 2), rate_1},
      {"spot 1 of 1 before the maturities", forward(1, -1, 0.05, 0), rate_1},
      {"infinite maturity 1", forward(0.04, INFINITY, 0.05, 2), "invalid: maturity_1 must be a finite number"},
      {"negative maturity 1", forward(0.04, -1, 0.05, 2), "invalid: maturity_1 must not be negative"},
      {"spot 2 of 1", forward(0.04, 1, 1, 2),
       "invalid: spot_rate_2 must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"NaN maturity 2", forward(0.04, 1, 0.05, NAN), "invalid: maturity_2 must be a finite number"},
      {"maturity 2 of 0 before the order", forward(0.04, 1, 0.05, 0), "invalid: maturity_2 must be positive"},
      {"reversed maturities", forward(0.04, 2, 0.05, 1), later},
      {"equal maturities", forward(0.04, 2, 0.05, 2), later},
  };
  expect_refusals(cases);
}

TEST(BondPrice, WorkedExamples) {
  // Current yield is a year's coupons over the price, 50 / 925.6126 = 0.0540 in the first row. At
  // yield 0 the closed form would be 0 / 0, and the expected price is the plain sum 20 * 25 + 1000
  // = 1500. Fractional years are fine when they make whole periods, as 10.25 * 4 = 41 does. Over
  // 12000 months the face is worth almost nothing today, leaving the perpetuity value 4.16667 /
  // 0.005 = 833.33.
  const WorkedExample examples[] = {
      {"10 years semiannual at 6%",
       run_bond("bond_price", {1000, 0.05, 0.06, 10, 2}),
       {{"price", 925.6126256977225}, {"current_yield", 0.05401827785388108}, {"coupon", 25}}},
      {"two coupons a year by default",
       run_bond("bond_price", {1000, 0.05, 0.06, 10}),
       {{"price", 925.6126256977225}, {"current_yield", 0.05401827785388108}, {"coupon", 25}}},
      {"at par", run_bond("bond_price", {1000, 0.06, 0.06, 5, 1}),
       {{"price", 1000}, {"current_yield", 0.06}, {"coupon", 60}}},
      {"yield 0: coupons plus face", run_bond("bond_price", {1000, 0.05, 0, 10}),
       {{"price", 1500}, {"current_yield", 0.03333333333333333}, {"coupon", 25}}},
      {"no coupon", run_bond("bond_price", {1000, 0, 0.06, 10}),
       {{"price", 553.6757541863345}, {"current_yield", 0}, {"coupon", 0}}},
      {"41 quarters", run_bond("bond_price", {1000, 0.05, 0.06, 10.25, 4}),
       {{"price", 923.8525980192749}, {"current_yield", 0.05412118784663181}, {"coupon", 12.5}}},
      {"12000 months", run_bond("bond_price", {1000, 0.05, 0.06, 1000, 12}),
       {{"price", 833.3333333333334}, {"current_yield", 0.06}, {"coupon", 4.166666666666667}}},
  };
  expect_worked_examples(examples);
}

// Near a yield of 0 the plain closed form cancels (it gives 1499.97475020729 at
// 1e-6 per period). Exact value: python3 -c "from fractions import Fraction as Q;
//   y = Q(1e-6); v = (1 + y) ** -20; print(float(25 * (1 - v) / y + 1000 * v))"
TEST(BondPrice, StaysAccurateAtTinyYields) {
  // The yield is halved for two coupons a year, which gives the 1e-6 per period. The term 25 * (1
  // - v) / y multiplies an error in v by 2.5e7, so an error near 1e-15 already shows in the eighth
  // decimal of the price.
  RunResult r = run_bond("bond_price", {1000, 0.05, 2e-6, 10});
  ASSERT_EQ(outcome_of(r), "solved");
  // Neighbouring doubles near 1500 are about 2.3e-13 apart, so this tolerance allows only a few
  // rounding steps.
  EXPECT_NEAR(output(r, "price"), 1499.9747502484981, 1e-12);
}

TEST(BondPrice, RefusedInputs) {
  const std::string coupon = "invalid: coupon_rate must be a decimal between 0 and 1 (write 5% or 0.05)";
  const std::string divisor = "invalid: frequency is 1, 2, 3, 4, 6 or 12 coupons a year";
  const std::string whole =
      "invalid: years times the number of payments per year must be a whole number of periods (at least 1)";
  const std::string ytm = "invalid: ytm must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  // Frequencies 0 and 24 fail the range 1 to 12, while 5 and 11 pass it and fail the list of
  // allowed values. The 1000.5 years make 12006 whole months, so only the cap on years can refuse
  // them. With the default two coupons, 10.25 years make 20.5 periods and 0.25 years half a
  // period. In the last row the discount power is 0.01^-200 = 1e400, beyond the doubles.
  const Refusal cases[] = {
      {"NaN face", run_bond("bond_price", {NAN, 0.05, 0.06, 10}), "invalid: face must be a finite number"},
      {"negative face before coupon", run_bond("bond_price", {-1, 2, 0.06, 10}), "invalid: face must be positive"},
      {"infinite coupon", run_bond("bond_price", {1000, INFINITY, 0.06, 10}),
       "invalid: coupon_rate must be a finite number"},
      {"coupon of 1", run_bond("bond_price", {1000, 1, 0.06, 10}), coupon},
      {"negative coupon", run_bond("bond_price", {1000, -0.01, 0.06, 10}), coupon},
      {"fractional frequency", run_bond("bond_price", {1000, 0.05, 0.06, 10, 2.5}),
       "invalid: frequency must be a whole number"},
      {"frequency 0", run_bond("bond_price", {1000, 0.05, 0.06, 10, 0}),
       "invalid: frequency must be at least 1"},
      {"frequency 24", run_bond("bond_price", {1000, 0.05, 0.06, 10, 24}),
       "invalid: frequency must be at most 12"},
      {"frequency 5", run_bond("bond_price", {1000, 0.05, 0.06, 10, 5}), divisor},
      {"frequency 11 before the yield", run_bond("bond_price", {1000, 0.05, 7, 10, 11}), divisor},
      {"years 0", run_bond("bond_price", {1000, 0.05, 0.06, 0}), "invalid: years must be positive"},
      {"NaN years", run_bond("bond_price", {1000, 0.05, 0.06, NAN}), "invalid: years must be a finite number"},
      {"years 1000.5", run_bond("bond_price", {1000, 0.05, 0.06, 1000.5, 12}),
       "invalid: years must be at most 1000"},
      {"20.5 periods", run_bond("bond_price", {1000, 0.05, 0.06, 10.25}), whole},
      {"half a period", run_bond("bond_price", {1000, 0.05, 0.06, 0.25}), whole},
      {"NaN yield", run_bond("bond_price", {1000, 0.05, NAN, 10}), "invalid: ytm must be a finite number"},
      {"yield of 1", run_bond("bond_price", {1000, 0.05, 1, 10}), ytm},
      {"yield of -1", run_bond("bond_price", {1000, 0.05, -1, 10}), ytm},
      {"discount power overflows", run_bond("bond_price", {1000, 0.05, -0.99, 200, 1}), "no answer"},
  };
  expect_refusals(cases);
}

// Each compounding for face 1000 at 5% over 10 years: python3 -c "import math;
//   print([repr(1000 * (1 + 0.05 / m) ** (-m * 10.0)) for m in (1, 2, 4, 12)],
//   repr(1000 * math.exp(-0.05 * 10.0)))"
TEST(ZeroCouponBond, WorkedExamples) {
  // The negative yield gives 0.75^-20 = 315.34, a discount factor above 1. A factor too small for
  // a double is still solved, with a price of 0: 1.0825^-12000 is about 1e-413. Nothing here
  // divides by the price, unlike the bond durations, where a price of 0 gives no answer.
  const WorkedExample examples[] = {
      {"annual by default", zero_coupon(1000, 0.05, 10),
       {{"price", 613.9132535407591}, {"discount_factor", 0.6139132535407591}}},
      {"annual", zero_coupon(1000, 0.05, 10, "annual"),
       {{"price", 613.9132535407591}, {"discount_factor", 0.6139132535407591}}},
      {"semiannual", zero_coupon(1000, 0.05, 10, "semiannual"),
       {{"price", 610.2709428588307}, {"discount_factor", 0.6102709428588308}}},
      {"quarterly", zero_coupon(1000, 0.05, 10, "quarterly"),
       {{"price", 608.4133354556757}, {"discount_factor", 0.6084133354556757}}},
      {"monthly", zero_coupon(1000, 0.05, 10, "monthly"),
       {{"price", 607.1610402990219}, {"discount_factor", 0.607161040299022}}},
      {"continuous", zero_coupon(1000, 0.05, 10, "continuous"),
       {{"price", 606.5306597126335}, {"discount_factor", 0.6065306597126334}}},
      {"due now", zero_coupon(1000, 0.05, 0, "continuous"), {{"price", 1000}, {"discount_factor", 1}}},
      {"yield 0", zero_coupon(1000, 0, 10, "monthly"), {{"price", 1000}, {"discount_factor", 1}}},
      {"negative yield", zero_coupon(1000, -0.5, 10, "semiannual"),
       {{"price", 315336.85520121723}, {"discount_factor", 315.33685520121725}}},
      {"discount underflows", zero_coupon(1000, 0.99, 1000, "monthly"), {{"price", 0}, {"discount_factor", 0}}},
  };
  expect_worked_examples(examples);
}

TEST(ZeroCouponBond, RefusedInputs) {
  const std::string choice = "invalid: compounding is annual, semiannual, quarterly, monthly or continuous";
  // Names must match exactly, including case. The two overflow rows need different terms:
  // 0.01^-200 = 1e400 is already too large with annual compounding, but exp(0.99 * 200) = exp(198)
  // still fits a double, so the continuous row takes 1000 years to reach exp(990).
  const Refusal cases[] = {
      {"face 0 before the yield", zero_coupon(0, 1, 10), "invalid: face must be positive"},
      {"yield of 1", zero_coupon(1000, 1, 10),
       "invalid: ytm must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"negative years", zero_coupon(1000, 0.05, -1), "invalid: years must not be negative"},
      {"infinite years", zero_coupon(1000, 0.05, INFINITY), "invalid: years must be a finite number"},
      {"weekly", zero_coupon(1000, 0.05, 10, "weekly"), choice},
      {"capitalised", zero_coupon(1000, 0.05, 10, "Annual"), choice},
      {"empty", zero_coupon(1000, 0.05, 10, ""), choice},
      {"power overflows", zero_coupon(1000, -0.99, 200, "annual"), "no answer"},
      {"exp overflows", zero_coupon(1000, -0.99, 1000, "continuous"), "no answer"},
  };
  expect_refusals(cases);
}

// Returns the address of the dict behind the value, so the test compares identity; two separate
// tables with equal contents would still differ.
const void* table_cell(const PyValue& table) { return &dict_cell(table); }

// Repeated calls on one thread must share one table, and another thread must get its own. The
// printed form also pins the order of the entries and the 0 stored for continuous, which is not a
// number of periods to divide a yield by.
TEST(CompoundingTable, OnePerThread) {
  PyResult<PyValue> first = compounding_table();
  PyResult<PyValue> again = compounding_table();
  ASSERT_TRUE(first.ok() && again.ok());
  EXPECT_EQ(table_cell(first.value()), table_cell(again.value()));
  EXPECT_EQ(value_repr(first.value()),
            "{'annual': 1, 'semiannual': 2, 'quarterly': 4, 'monthly': 12, 'continuous': 0}");
  // Stays null if the call on the other thread fails. Without the null check below, such a failure
  // would pass as a different address.
  const void* other_thread_table = nullptr;
  // Joining before the comparisons makes the write to the captured pointer visible here. The
  // address is only compared after the thread has ended, not dereferenced, so the test does not
  // depend on that thread's table still existing.
  std::thread([&] {
    PyResult<PyValue> own = compounding_table();
    if (own.ok()) other_thread_table = table_cell(own.value());
  }).join();
  EXPECT_NE(other_thread_table, nullptr);
  EXPECT_NE(other_thread_table, table_cell(first.value()));
}

}  // namespace
}  // namespace ef
