// Yield to maturity and its repricing check. Expected values from python3 running
// the same bisection on the closed-form price (see the test of the bond price):
//   lo, hi = -0.5, 1.0; mid = (lo + hi) / 2 until mid in (lo, hi); ytm = (lo + hi) / 2 * m
#include <cmath>

#include "bond_test_support.h"
#include "procedures/bond_procedures.h"
#include "procedures/script.h"

namespace ef {
namespace {

using namespace ef::testing;

TEST(BondYtm, WorkedExamples) {
  {
    SCOPED_TRACE("925.61 for 10 years of 5% semiannual coupons");
    RunResult r = run_ytm(925.61, 1000, 0.05, 10, 2);
    expect_solved(r, {{"ytm", 0.060000370084969196}, {"current_yield", 0.05401843108868746}});
    // The root is 0.0600003700849692128 (mpmath); the rounding of a price near 925
    // blurs it by about 3e-17, and the search stops within that.
    EXPECT_EQ(output(r, "ytm"), 0.060000370084969196);
  }
  {
    SCOPED_TRACE("at par, two coupons a year by default");
    expect_solved(run_ytm(1000, 1000, 0.06, 5), {{"ytm", 0.06}, {"current_yield", 0.06}});
  }
  {
    SCOPED_TRACE("far above the undiscounted flows: a negative yield");
    expect_solved(run_ytm(1e6, 1000, 0.05, 10, 2),
                  {{"ytm", -0.5782310762994893}, {"current_yield", 5e-05}});
  }
  {
    SCOPED_TRACE("1000 years of months: the price at -50% overflows");
    expect_solved(run_ytm(1000, 1000, 0.06, 1000, 12),
                  {{"ytm", 0.05999999999999999}, {"current_yield", 0.06}});
  }
}

// At the undiscounted flows the root is a yield of 0, where the price must not
// cancel away, or the check of the yield found there fails.
TEST(BondYtm, RootAtZeroYield) {
  RunResult r = run_ytm(1500, 1000, 0.05, 10, 2);
  expect_solved(r, {{"current_yield", 0.03333333333333333}});
  EXPECT_LE(std::fabs(output(r, "ytm")), 1e-15);
}

TEST(BondYtm, RefusedInputs) {
  const std::string no_yield = "invalid: no yield between -50% and 100% per period gives this price";
  struct Case {
    const char* label;
    RunResult result;
    std::string expected;
  };
  const Case cases[] = {
      {"worth more even at 100% per period", run_ytm(10, 1000, 0.05, 10), no_yield},
      {"worth less even at -50% per period", run_ytm(1e12, 1000, 0.05, 10), no_yield},
      {"price 0", run_ytm(0, 1000, 0.05, 10), "invalid: price must be positive"},
      {"negative price", run_ytm(-925, 1000, 0.05, 10), "invalid: price must be positive"},
      {"NaN price", run_ytm(NAN, 1000, 0.05, 10), "invalid: price must be a finite number"},
      {"face before price", run_ytm(0, -1000, 0.05, 10), "invalid: face must be positive"},
      {"periods before price", run_ytm(-1, 1000, 0.05, 10.25, 2),
       "invalid: years times the number of payments per year must be a whole number of periods (at least 1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected) << c.label;
}

// The check reads the inputs back in the body's order: price, face, coupon_rate,
// years, frequency.
TEST(BondYtmCheck, RepricesAtTheReportedYield) {
  const PyValue inputs[] = {F(925.61), F(1000.0), F(0.05), F(10.0), I(2)};
  const PyValue current_yield = F(50.0 / 925.61);
  auto residual = [&](PyValue ytm, std::span<const PyValue> args) {
    PyValue first = result_dict({{"ytm", ytm}, {"current_yield", current_yield}});
    PyResult<PyValue> r = bond_ytm_residual(first, args);
    return r.ok() ? r.value().as_float() : NAN;
  };
  EXPECT_LE(residual(F(0.06000037008496918), inputs), 1e-14);
  EXPECT_LE(residual(F(0.06000037008496918 + 1e-13), inputs), 1e-9);  // any yield of that price
  // One basis point off: |P(0.0601) - 925.61| / 925.61 = 0.00076331124344 by the closed form.
  EXPECT_NEAR(residual(F(0.0601), inputs), 0.0007633112434424352, 1e-15);
  EXPECT_EQ(residual(F(NAN), inputs), INFINITY);
  EXPECT_EQ(residual(S("0.06"), inputs), INFINITY);
  // -1.999 a year is -0.9995 a period: 0.0005^-200 overflows.
  const PyValue hundred_years[] = {F(925.61), F(1000.0), F(0.05), F(100.0), I(2)};
  EXPECT_EQ(residual(F(-1.999), hundred_years), INFINITY);
  const PyValue no_coupons_a_year[] = {F(925.61), F(1000.0), F(0.05), F(10.0), I(0)};
  EXPECT_EQ(residual(F(0.06), no_coupons_a_year), INFINITY);  // ZeroDivision by m

  PyValue without_ytm = result_dict({{"current_yield", current_yield}});
  PyResult<PyValue> missing = bond_ytm_residual(without_ytm, inputs);
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing.value().as_float(), INFINITY);

  // A current yield that disagrees with the given price shows in the residual.
  PyValue wrong_yield = result_dict({{"ytm", F(0.06000037008496918)}, {"current_yield", F(0.06)}});
  PyResult<PyValue> r = bond_ytm_residual(wrong_yield, inputs);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value().as_float(), (0.06 - 50.0 / 925.61) / 0.06, 1e-12);
}

}  // namespace
}  // namespace ef
