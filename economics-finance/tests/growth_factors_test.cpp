// Growth factors at rates far below the precision of 1 + i and over huge counts, where
// (1 + i) ** n - 1 in doubles loses most of its digits. Exact values from mpmath at 300
// bits on the same double inputs, for instance
//   python3 -c "from mpmath import mp, mpf; mp.prec = 300; x = mpf(1e-7) / 100000;
//               print(mp.nstr(mpf(1e6) * ((1 + x) ** (100000 * mpf(10)) - 1), 19))"
#include <cmath>

#include "procedure_test_support.h"
#include "procedures/growth_factors.h"
#include "procedures/script.h"

namespace ef {
namespace {

using namespace ef::testing;

// Within a few units in the last place of the exact value.
constexpr double kClose = 1e-14;

// The function returns void because ASSERT_TRUE leaves by a plain return. That return ends only
// this helper: a failed result is reported, value() is not read on it, and the calling test goes
// on to its next line.
void expect_close(const PyResult<PyValue>& got, double exact) {
  ASSERT_TRUE(got.ok());
  // The tolerance scales with the expected value, so 1e-6 is held to 1e-20 and 2.0 to 2e-14. For
  // an expected 0 it shrinks to 0, and the result must then equal 0 exactly, as in the row with a
  // count of 0.
  EXPECT_NEAR(got.value().as_float(), exact, kClose * std::fabs(exact));
}

TEST(GrowthFactors, KeepTheirDigitsAtTinyRatesAndHugeCounts) {
  // (1 + i)^n - 1, (1 + i)^n
  struct Power {
    // Both results are listed since neither can stand in for the other: at rate 1e-17 and count 3
    // the factor is 1.0, and subtracting 1 from it would give 0 in place of 3e-17.
    double rate, count, minus_one, factor;
  };
  const Power powers[] = {
      {1e-12, 1e6, 1.000000499999666646e-6, 1.0000010000005},
      {1e-17, 3.0, 3.000000000000000245e-17, 1.0},  // 1 + i rounds to 1 in doubles
      {1e-300, 1e300, 1.718281828459045446, 2.718281828459045446},
      {1e-4, 1e5, 22014.45604855220919, 22015.45604855220919},  // 1e5 roundings of 1 + i
      {-1e-9, 1e5, -9.999500021665750659e-5, 0.9999000049997833425},
      {0.05, 0.0, 0.0, 1.0},
  };
  for (const Power& p : powers) {
    SCOPED_TRACE(::testing::Message() << p.rate << " over " << p.count);
    expect_close(growth_factor_minus_one(F(p.rate), F(p.count)), p.minus_one);
    expect_close(growth_factor(F(p.rate), F(p.count)), p.factor);
  }
  // ((1 + g) / (1 + r))^n - 1 for rate and growth close together
  expect_close(relative_growth_factor_minus_one(F(2e-9), F(1e-9), I(100000)), 1.000050000166558391e-4);
  // the forward rate between two growths, and the growth rate between two values
  expect_close(growth_rate_between(F(1e-12), F(1.0), F(2e-12), F(2.0)), 3.00000000000099994e-12);
  // A first span of 0 contributes a factor of 1, so the answer is the second rate itself.
  // 1.99^2000 is near 10^598, beyond the doubles, so this rate cannot be reached by forming the
  // factor in a double first.
  expect_close(growth_rate_between(F(0.9), F(0.0), F(0.99), F(2000.0)), 0.99);
  // The ratio is about 1 + 1e-9, and a tenth of that growth is about 1e-10. The expected digits
  // fall short of 1e-10 mostly because 1000.000001 is itself rounded to a double.
  expect_close(growth_rate_over(F(1000.0), F(1000.000001), F(10.0)), 9.999999970252427104e-11);
  // The ratio 1e600 is no double, but its 1000th root is 10^0.6 = 3.981, which leaves a rate of
  // 2.981.
  expect_close(growth_rate_over(F(1e-300), F(1e300), F(1000.0)), 2.981071705534972508);
}

TEST(GrowthFactors, LevelAnnuitiesRoundOnce) {
  struct Annuity {
    const char* label;
    PyResult<PyValue> got;
    double exact;
  };
  // Where rate times count is small, plain sums give the size: 100 * 100000 less about 500 of
  // discount for the first row, 1200 / 12 for the loan, 12000 coupons of 4.1667 plus 1000 for the
  // bond. The due accumulation is the ordinary one times 1 + 1e-4, one more period of growth.
  const Annuity cases[] = {
      {"present value, 1e-9 over 1e5", annuity_value(F(100.0), F(1e-9), I(100000), AnnuityFlow::Discount, false),
       9999500.011666749987},
      {"accumulated, 1e-4 over 1e5", annuity_value(F(100.0), F(1e-4), I(100000), AnnuityFlow::Accumulate, false),
       22014456048.55220814},
      {"accumulated, due", annuity_value(F(100.0), F(1e-4), I(100000), AnnuityFlow::Accumulate, true),
       22016657494.15706336},
      {"at a rate of 0", annuity_value(F(100.0), F(0.0), I(10), AnnuityFlow::Discount, true), 1000.0},
      {"sinking fund payment", level_payment(F(1e6), F(1e-10), I(100000), AnnuityFlow::Accumulate, false),
       9.999950000583333333},
      {"loan payment, subnormal rate", level_payment(F(1200.0), F(1e-310), I(12), AnnuityFlow::Discount, false),
       100.0},
      {"bond of 1000 years of months", annuity_with_final_sum(F(1000 * 0.05 / 12), F(1000.0), F(1e-10 / 12), I(12000)),
       50999.9973997917578},
  };
  for (const Annuity& c : cases) {
    SCOPED_TRACE(c.label);
    expect_close(c.got, c.exact);
  }
}

TEST(GrowthFactors, BeyondTheDoublesIsAnOverflow) {
  // Sizes by row: 1.5^2000 is near 10^352, 0.01^-200 is 10^400, the last discounted payment of the
  // annuity is again near 10^400, and growth by 1e600 in a single period is itself the rate. The
  // same two values spread over 1000 periods do have an answer, as tested above.
  const PyResult<PyValue> beyond[] = {
      growth_factor(F(0.5), F(2000.0)),
      growth_factor_minus_one(F(-0.99), F(-200.0)),
      annuity_value(F(1.0), F(-0.99), I(200), AnnuityFlow::Discount, false),
      growth_rate_over(F(1e-300), F(1e300), F(1.0)),
  };
  for (const PyResult<PyValue>& r : beyond) {
    ASSERT_TRUE(r.failed());
    EXPECT_EQ(r.error().kind, PyErrorKind::Overflow);
  }
  // an underflow is no error: the factor is 0 and the annuity worth 1 / i
  expect_close(growth_factor_minus_one(F(0.5), F(-2000.0)), -1.0);
  // 1.5^-100000 is near 10^-17609 and rounds to 0, so (1 - 0) / 0.5 = 2 remains.
  expect_close(annuity_value(F(1.0), F(0.5), I(100000), AnnuityFlow::Discount, false), 2.0);
}

// Each capability that compounds or discounts, at tiny rates and huge counts, against the
// exact value of its formula; the check re-runs it and must pass.
TEST(GrowthFactors, CapabilitiesAgreeWithHighPrecision) {
  struct Case {
    const char* label;
    RunResult result;
    const char* output;
    double exact;
  };
  // per_year goes in through integer, the other inputs through num. For the first row, 1e-7 /
  // 100000 is 1e-12 a period over 1e6 periods, so a principal of 1e6 earns about 1.
  auto compound = [](double rate, double years, int64_t per_year) {
    return run("compound_interest", {{"principal", num(1e6)},
                                     {"rate", num(rate)},
                                     {"years", num(years)},
                                     {"periods_per_year", integer(per_year)}});
  };
  // Some expected values can be checked by hand: 200000 over 365000 payments is about 0.5479,
  // 100000 such payments leave about 145205.5, and flows that sum to 200 over 3 years give about
  // 66.67 a year.
  const Case cases[] = {
      {"interest at 1e-7 a year, 1e5 periods a year", compound(1e-7, 10, 100000), "interest",
       1.000000499999666621},
      {"interest at 0.001, 1e5 periods a year", compound(0.001, 10, 100000), "interest", 10050.16703366554974},
      {"interest over 1e7 periods", compound(0.05, 100, 100000), "interest", 147412973.5863055528},
      {"present value over 1e12 periods",
       run("present_value", {{"future_value", num(1)}, {"rate", num(1e-12)}, {"periods", num(1e12)}}),
       "discount_factor", 0.3678794411716262687},
      {"annuity at 1e-9",
       run("present_value_annuity", {{"payment", num(100)}, {"rate", num(1e-9)}, {"periods", num(100000)}}),
       "present_value", 9999500.011666749987},
      {"annuity due accumulated over 1e5 periods",
       run("future_value_annuity",
           {{"payment", num(100)}, {"rate", num(1e-4)}, {"periods", num(100000)}, {"timing", text("due")}}),
       "future_value", 22016657494.15706336},
      {"sinking fund at 1e-10",
       run("sinking_fund", {{"future_value", num(1e6)}, {"rate", num(1e-10)}, {"periods", num(100000)}}),
       "payment", 9.999950000583333333},
      {"daily loan over 1000 years at 1e-9",
       run("loan_payment", {{"principal", num(200000)},
                            {"annual_rate", num(1e-9)},
                            {"years", num(1000)},
                            {"payments_per_year", integer(365)}}),
       "payment", 0.5479454794528510665},
      {"its balance after 100000 payments",
       run("loan_balance", {{"principal", num(200000)},
                            {"annual_rate", num(1e-9)},
                            {"years", num(1000)},
                            {"payments_made", integer(100000)},
                            {"payments_per_year", integer(365)}}),
       "balance", 145205.4993432148646},
      {"bond of 1000 years of months at 1e-10",
       run("bond_price", {{"face", num(1000)},
                          {"coupon_rate", num(0.05)},
                          {"ytm", num(1e-10)},
                          {"years", num(1000)},
                          {"frequency", integer(12)}}),
       "price", 50999.9973997917578},
      {"zero-coupon bond over a million years",
       run("zero_coupon_bond",
           {{"face", num(1000)}, {"ytm", num(1e-12)}, {"years", num(1e6)}, {"compounding", text("monthly")}}),
       "price", 999.9990000004999999},
      {"effective rate of 1e5 periods a year", run("effective_annual_rate", {{"rate", num(0.9)}, {"periods_per_year", integer(100000)}}),
       "effective_rate", 1.459593149844289036},
      {"nominal rate of 1e5 periods a year",
       run("nominal_rate", {{"effective_rate", num(1e-10)}, {"periods_per_year", integer(100000)}}),
       "nominal_rate", 9.999999999500005364e-11},
      {"growing annuity with growth close to the rate",
       run("growing_annuity",
           {{"first_payment", num(1000)}, {"rate", num(1e-9)}, {"growth", num(2e-9)}, {"periods", integer(100000)}}),
       "future_value", 100015001.0166941657},
      {"equivalent annual annuity at 1e-12",
       run("equivalent_annual_annuity", {{"rate", num(1e-12)}, {"cash_flows", numbers({-1000, 300, 400, 500})}}),
       "eaa", 66.66666666593333333},
      {"forward rate between tiny spot rates",
       run("forward_rate",
           {{"spot_rate_1", num(1e-12)}, {"maturity_1", num(1)}, {"spot_rate_2", num(2e-12)}, {"maturity_2", num(2)}}),
       "forward_rate", 3.00000000000099994e-12},
      {"forward rate over 2000 years",
       run("forward_rate",
           {{"spot_rate_1", num(0.9)}, {"maturity_1", num(0)}, {"spot_rate_2", num(0.99)}, {"maturity_2", num(2000)}}),
       "forward_rate", 0.99},
      {"growth rate of a millionth over 10 years",
       run("cagr", {{"begin_value", num(1000)}, {"end_value", num(1000.000001)}, {"years", num(10)}}), "cagr",
       9.999999970252427104e-11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Outputs are looked up only after a solved outcome; any other outcome stops the test at this
    // row.
    ASSERT_EQ(outcome_of(c.result), "solved");
    // A NaN residual fails this comparison too, so a check that could not finish does not pass
    // here.
    EXPECT_LE(residual_of(c.result), 1e-9);
    EXPECT_NEAR(output(c.result, c.output), c.exact, kClose * std::fabs(c.exact)) << c.output;
  }
}

}  // namespace
}  // namespace ef
