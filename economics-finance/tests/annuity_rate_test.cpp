#include <cmath>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

ov::ProcedureResult rate_of(double present_value, double payment, double periods, const char* timing = nullptr) {
  ov::CoercedInputs given =
      inputs_of({{"present_value", num(present_value)}, {"payment", num(payment)}, {"periods", num(periods)}});
  if (timing) given.insert_or_assign("timing", text(timing));
  return model_runner("annuity_rate", given);
}

ov::ProcedureResult growing(double first_payment, double rate, double growth, int64_t periods) {
  return run("growing_annuity", {{"first_payment", num(first_payment)},
                                 {"rate", num(rate)},
                                 {"growth", num(growth)},
                                 {"periods", integer(periods)}});
}

void expect_relative(const ov::ProcedureResult& r, const char* name, double expected, double tolerance) {
  ASSERT_EQ(outcome_of(r), "solved");
  EXPECT_EQ(residual_of(r), 0.0);
  EXPECT_NEAR(output(r, name), expected, tolerance * std::fabs(expected)) << name;
}

// Expected rates: python3 bisection of the power-form present value, as the
// procedure searches; the check re-runs the whole search (residual 0).
TEST(AnnuityRate, WorkedExamples) {
  expect_relative(rate_of(1000, 263.8, 4), "rate", 0.021844019077514466, 1e-12);
  expect_relative(rate_of(1000, 263.8, 4, "ordinary"), "rate", 0.021844019077514466, 1e-12);
  expect_relative(rate_of(1000, 263.8, 4, "due"), "rate", 0.03704083696593806, 1e-12);
  // At -99% (1.01 ** 1000) overflows: that counts as far above the target.
  expect_relative(rate_of(100, 1, 1000), "rate", 0.009999522655994863, 1e-12);
  expect_relative(rate_of(40, 1, 100000), "rate", 0.024999999999999994, 1e-12);

  // The true rate is 0, but the first midpoint 0.0 gives exactly 0 and moves the
  // top of the bracket: the search ends just below 0.
  ov::ProcedureResult flat = rate_of(1000, 250, 4);
  ASSERT_EQ(outcome_of(flat), "solved");
  EXPECT_LT(output(flat, "rate"), 0.0);
  EXPECT_GT(output(flat, "rate"), -1e-15);
}

// Near a rate of 0 the present value must keep its digits, or the sign the search
// reads is noise (the power form answers about 9.06e-11 for the first case). Exact
// root: python3 with decimal at 60 digits, bisecting
// 1 * (1 - (1 + r) ** -1000) / r - Decimal(999.9999). The problem itself is
// ill-conditioned (the rate moves 1e-9 relative per ulp of the present value).
TEST(AnnuityRate, RatesNearZero) {
  expect_relative(rate_of(999.9999, 1, 1000), "rate", 1.9980021308336697e-10, 1e-7);
  expect_relative(rate_of(1000.0001, 1, 1000), "rate", -1.9980018641672694e-10, 1e-7);
}

TEST(AnnuityRate, RefusedInputs) {
  const std::string no_rate = "invalid: no rate between -99% and 99% per period gives this present value";
  struct Case {
    ov::ProcedureResult result;
    std::string expected;
  };
  const Case cases[] = {
      {rate_of(1000, 1, 1), no_rate},    // worth only 100 at -99%
      {rate_of(100, 200, 4), no_rate},   // still worth more than 100 at 99%
      {rate_of(0, 1, 4), "invalid: present_value must be positive"},
      {rate_of(1000, 0, 4), "invalid: payment must be positive"},
      {rate_of(1000, 263.8, 0), "invalid: periods must be at least 1"},
      {rate_of(1000, 263.8, 100001), "invalid: periods must be at most 100000"},
      {rate_of(1000, 263.8, 4, "end"), "invalid: timing is 'ordinary' (end of period) or 'due' (beginning of period)"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected);
}

// One payment due now is worth itself at every rate: no rate is found by it, and none is
// said to be missing from -99% to 99% alone. One payment at the end of the period has its
// rate, pv (1 + r) = payment.
TEST(AnnuityRate, OnePaymentDueNowFixesNoRate) {
  const std::string undetermined =
      "invalid: one payment due now is worth itself at every rate, so the rate is undetermined";
  const std::string none =
      "invalid: one payment due now is worth itself at every rate, so no rate gives another present value";
  struct Case {
    double present_value, payment;
    const char* timing;
    std::string expected;
  };
  const Case cases[] = {
      {1000, 1000, "due", undetermined}, {1e-300, 1e-300, "due", undetermined}, {123.45, 123.45, "due", undetermined},
      {900, 1000, "due", none},          {1000, 900, "due", none},              {1000, 1000, "ordinary", "solved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.timing) + " " + std::to_string(c.present_value) + " " + std::to_string(c.payment));
    EXPECT_EQ(outcome_of(rate_of(c.present_value, c.payment, 1, c.timing)), c.expected);
  }
  // 1000 now for 1100 in a period: 10%, exactly 1100/1000 - 1 in the rounding of the search
  expect_relative(rate_of(1000, 1100, 1, "ordinary"), "rate", 0.1, 1e-15);
}

// Expected values from python3, e.g.
//   pv = 1000 / (0.08 - 0.03) * (1 - (1.03 / 1.08) ** 10); fv = pv * 1.08 ** 10
TEST(GrowingAnnuity, WorkedExamples) {
  expect_solved(growing(1000, 0.08, 0.03, 10), {{"present_value", 7550.133691149122}, {"future_value", 16300.172358573303}});
  expect_solved(growing(1000, 0.05, -0.5, 10), {{"present_value", 1817.0917733424346}, {"future_value", 2959.8510259589852}});
  // Equal rates, or within 1e-15: 1000 * 10 / 1.05.
  expect_solved(growing(1000, 0.05, 0.05, 10), {{"present_value", 9523.809523809523}, {"future_value", 15513.28215978516}});
  expect_solved(growing(1000, 0.05, 0.05 - 5e-16, 10),
                {{"present_value", 9523.809523809523}, {"future_value", 15513.28215978516}});
  // A ratio (1 + g) / (1 + r) of about 5.8e-17, whose distance from 1 rounds to -1.
  expect_solved(growing(1000, 0.9, -0.9999999999999999, 1),
                {{"present_value", 526.3157894736842}, {"future_value", 999.9999999999999}});
}

// Rate and growth close together or both small: the general formula against the
// exact one, e.g.
//   python3 -c "from fractions import Fraction as Q; C, r, g, n = Q(1000), Q(1e-12), Q(0.0), 1000;
//     p = C / (r - g) * (1 - ((1 + g) / (1 + r)) ** n); print(repr(float(p)), repr(float(p * (1 + r) ** n)))"
// Taking the ratio's power directly loses up to 1% here (9444.44 for the first case).
TEST(GrowingAnnuity, CloseRatesKeepTheirDigits) {
  struct Case {
    double rate, growth;
    int64_t periods;
    double present_value, future_value;
  };
  const Case cases[] = {
      {0.05, 0.05 - 2e-15, 10, 9523.809523809443, 15513.282159785023},
      {0.05, 0.05 - 2e-15, 1000, 952380.952380047, 1.472684686409963e+27},
      {0.05, 0.05 + 1e-13, 1000, 952380.95242626, 1.472684686481423e+27},
      {1e-17, 2e-15, 1000, 1000000.000000994, 1000000.000001004},
      {1e-12, 0.0, 1000, 999999.9994995, 1000000.0004995},
      {1e-8, 0.0, 1000, 999994.9950167167, 1000004.9950166168},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rate " << c.rate << " growth " << c.growth << " periods " << c.periods);
    ov::ProcedureResult r = growing(1000, c.rate, c.growth, c.periods);
    expect_relative(r, "present_value", c.present_value, 1e-12);
    expect_relative(r, "future_value", c.future_value, 1e-12);
  }
}

TEST(GrowingAnnuity, RefusedInputs) {
  struct Case {
    ov::ProcedureResult result;
    std::string expected;
  };
  const Case cases[] = {
      {growing(NAN, 0.08, 0.03, 10), "invalid: first_payment must be a finite number"},
      {growing(1000, -1.0, 0.03, 10), "invalid: rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {growing(1000, 0.08, -1.0, 10), "invalid: growth must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {growing(1000, 0.08, 1.0, 0), "invalid: growth must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {growing(1000, 0.08, 0.03, 0), "invalid: periods must be at least 1"},
      {growing(1000, 0.08, 0.03, 100001), "invalid: periods must be at most 100000"},
      // Powers beyond the double range on the way to the present value: (1.99 / 0.5) ** 1000,
      // exp(5000 log(1.4 / 1.1)); and a future value itself beyond it, 1.9 ** 2000 times it.
      {growing(1000, -0.5, 0.99, 1000), "no answer"},
      {growing(1000, 0.1, 0.5, 5000), "no answer"},
      {growing(1000, 0.9, 0.0, 2000), "an output beyond the doubles"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected);
}

}  // namespace
}  // namespace ef
