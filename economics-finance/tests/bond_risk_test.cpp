// Duration, convexity and the price change a yield move brings. Expected values
// from python3 following the sums term by term, e.g. for the duration:
//   v = 1 / (1 + y / m); pv = [C * v ** k for k in range(1, N + 1)]; pv[-1] += F * v ** N
//   P = math.fsum(pv); mac = math.fsum((k / m) * x for k, x in enumerate(pv, 1)) / P
#include <cmath>

#include "bond_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

const CouponBond kTenYears = {1000, 0.05, 0.06, 10, 2};

TEST(BondDuration, WorkedExamples) {
  // Modified duration is the Macaulay duration divided by 1 + y / m, here 7.894997 / 1.03 =
  // 7.665046. At yield 0 nothing is discounted, so the price is 20 * 25 + 1000 = 1500 and the
  // duration is (25 * 105 + 1000 * 10) / 1500 = 8.41667. Just above -1 the divisor shrinks to
  // 0.001, which turns a duration of 1 year into a modified duration of about 1000.
  const WorkedExample examples[] = {
      {"10 years semiannual at 6%", run_bond("bond_duration", kTenYears),
       {{"macaulay_duration", 7.894997340182342}, {"modified_duration", 7.665045961342079},
        {"price", 925.6126256977227}}},
      {"two coupons a year by default", run_bond("bond_duration", {1000, 0.05, 0.06, 10}),
       {{"macaulay_duration", 7.894997340182342}, {"modified_duration", 7.665045961342079},
        {"price", 925.6126256977227}}},
      {"no coupon: the maturity", run_bond("bond_duration", {1000, 0, 0.05, 7, 1}),
       {{"macaulay_duration", 7.000000000000001}, {"modified_duration", 6.666666666666667},
        {"price", 710.6813301301213}}},
      {"yield 0", run_bond("bond_duration", {1000, 0.05, 0, 10}),
       {{"macaulay_duration", 8.416666666666666}, {"modified_duration", 8.416666666666666}, {"price", 1500}}},
      {"one period", run_bond("bond_duration", {1000, 0.05, 0.06, 0.5}),
       {{"macaulay_duration", 0.5}, {"modified_duration", 0.4854368932038835}, {"price", 995.1456310679612}}},
      {"negative yield", run_bond("bond_duration", {1000, 0.05, -0.5, 10}),
       {{"macaulay_duration", 9.866913353757843}, {"modified_duration", 13.155884471677124},
        {"price", 346770.54072133853}}},
      {"yield just above -1", run_bond("bond_duration", {1000, 0.05, -0.999, 1, 1}),
       {{"macaulay_duration", 1}, {"modified_duration", 999.9999999999991}, {"price", 1049999.999999999}}},
  };
  expect_worked_examples(examples);
}

TEST(BondConvexity, WorkedExamples) {
  // Each payment k weighs k * (k + 1) / m^2 in the convexity, and the weighted sum is scaled by
  // v^2. A single half-year period gives 1 * 2 / 4 / 1.03^2 = 0.4713, and a seven-year bond
  // without coupons gives 7 * 8 / 1.05^2 = 50.7937.
  const WorkedExample examples[] = {
      {"10 years semiannual at 6%", run_bond("bond_convexity", kTenYears),
       {{"convexity", 71.78539801290005}, {"price", 925.6126256977227}}},
      {"no coupon", run_bond("bond_convexity", {1000, 0, 0.05, 7, 1}),
       {{"convexity", 50.79365079365079}, {"price", 710.6813301301213}}},
      {"yield 0", run_bond("bond_convexity", {1000, 0.05, 0, 10}), {{"convexity", 82.83333333333333}, {"price", 1500}}},
      {"one period", run_bond("bond_convexity", {1000, 0.05, 0.06, 0.5}),
       {{"convexity", 0.4712979545668772}, {"price", 995.1456310679612}}},
      {"negative yield", run_bond("bond_convexity", {1000, 0.05, -0.5, 10}),
       {{"convexity", 182.59578911372043}, {"price", 346770.5407213386}}},
      {"yield just below 1", run_bond("bond_convexity", {1000, 0.05, 0.999, 1, 1}),
       {{"convexity", 0.5005003752501562}, {"price", 525.2626313156577}}},
  };
  expect_worked_examples(examples);
}

TEST(BondDurationConvexity, RefusedInputs) {
  const std::string ytm = "invalid: ytm must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  struct Case {
    CouponBond bond;
    std::string expected;
  };
  // Both ends of the yield range are excluded. The row with face -1000 also has a yield of 2, so
  // it pins that the face is reported first. At a yield of -0.9 the factor v is 10, and 10^309
  // exceeds the largest double. At 0.99 over 12000 months v^12000 is about 1e-413, which rounds to
  // 0 and leaves a price of 0 to divide by.
  const Case cases[] = {
      {{1000, 0.05, 1, 10}, ytm},
      {{1000, 0.05, -1, 10}, ytm},
      {{1000, 0.05, INFINITY, 10}, "invalid: ytm must be a finite number"},
      {{-1000, 0.05, 2, 10}, "invalid: face must be positive"},
      {{1000, 0.05, 0.06, 10, 7}, "invalid: frequency is 1, 2, 3, 4, 6 or 12 coupons a year"},
      {{1000, 0.05, -0.9, 400, 1}, "no answer"},      // v^309 overflows
      {{1000, 0, 0.99, 1000, 12}, "no answer"},       // every term underflows: P = 0
  };
  // Both procedures must refuse the same bonds in the same words, so one table serves the two
  // keys.
  for (const char* key : {"bond_duration", "bond_convexity"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << key << " ytm " << c.bond.ytm << " years " << c.bond.years);
      EXPECT_EQ(outcome_of(run_bond(key, c.bond)), c.expected);
    }
  }
}

TEST(BondPriceChange, WorkedExamples) {
  // The first estimate is -D * P * dy, which for +1% is -7.665046 * 925.6126 * 0.01 = -70.9486.
  // The second adds C * P * dy^2 / 2 = 3.3223, giving -67.6264 against an exact -67.7367. The 49%
  // row shows how far the estimates may stray: the convexity term outgrows the duration term and
  // the sum turns positive while the price really falls.
  const WorkedExample examples[] = {
      {"up 1%", run_price_change(kTenYears, 0.01),
       {{"duration_estimate", -70.94863318371567}, {"duration_convexity_estimate", -67.62635964664184},
        {"actual_change", -67.73665871724529}, {"new_price", 857.8759669804774}, {"price", 925.6126256977227}}},
      {"down 25 basis points, two coupons a year by default", run_price_change({1000, 0.05, 0.06, 10}, -0.0025),
       {{"duration_estimate", 17.737158295928918}, {"duration_convexity_estimate", 17.944800391996033},
        {"actual_change", 17.94658301426398}, {"new_price", 943.5592087119867}, {"price", 925.6126256977227}}},
      {"to a yield of exactly 0", run_price_change({1000, 0.05, 0.01, 10}, -0.01),
       {{"duration_estimate", 114.46143716758186}, {"duration_convexity_estimate", 120.04919015071444},
        {"actual_change", 120.25161706660015}, {"new_price", 1500}, {"price", 1379.7483829333999}}},
      {"up 49%", run_price_change(kTenYears, 0.49),
       {{"duration_estimate", -3476.4830260020676}, {"duration_convexity_estimate", 4500.295736512186},
        {"actual_change", -827.650051862048}, {"new_price", 97.96257383567472}, {"price", 925.6126256977227}}},
  };
  expect_worked_examples(examples);
}

// An unchanged yield changes nothing: the estimates and the exact change are all 0.
TEST(BondPriceChange, NoChange) {
  RunResult r = run_price_change(kTenYears, 0);
  expect_solved(r, {{"duration_estimate", 0}, {"duration_convexity_estimate", 0}, {"new_price", 925.6126256977225}});
  // The comparison has no tolerance, so a rounding residue would fail it. Subtracting the
  // 925.6126256977227 listed as the price elsewhere from the 925.6126256977225 expected here would
  // leave about -2e-13 instead of 0.
  EXPECT_EQ(output(r, "actual_change"), 0.0);
}

TEST(BondPriceChange, RefusedInputs) {
  const std::string bounds = "invalid: yield_change must keep the yield between -100% and 100% (and |change| < 50%)";
  struct Case {
    const char* label;
    CouponBond bond;
    double yield_change;
    std::string expected;
  };
  // Changes of 50% either way are refused although the new yields, 0.56 and -0.44, would be in
  // range. The two rows after them change the yield by only 0.1 and fail because it lands exactly
  // on -1 or 1. The last two rows break a bond rule and a change rule together, and the bond's
  // message must win.
  const Case cases[] = {
      {"a change of 50%", kTenYears, 0.5, bounds},
      {"a change of -50%", kTenYears, -0.5, bounds},
      {"to a yield of -100%", {1000, 0.05, -0.9, 10}, -0.1, bounds},
      {"to a yield of 100%", {1000, 0.05, 0.9, 10}, 0.1, bounds},
      {"NaN change", kTenYears, NAN, "invalid: yield_change must be a finite number"},
      {"bad face first", {0, 0.05, 0.06, 10}, NAN, "invalid: face must be positive"},
      {"bad yield before the change", {1000, 0.05, 1, 10}, 0.6,
       "invalid: ytm must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(run_price_change(c.bond, c.yield_change)), c.expected) << c.label;
}

}  // namespace
}  // namespace ef
