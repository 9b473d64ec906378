/*
 * Exercises loan_payment and number_of_periods through two helpers that build the named inputs and
 * omit an optional one when the caller gives none, so the procedures' defaults are tested too.
 * Expected figures come from exact rational or high-precision arithmetic, with special attention
 * to rates so close to zero that the textbook formulas lose their digits. The refusal tests
 * compare complete messages and fix the order of the checks. Tests that need a malformed or
 * missing input bypass the helpers and call run directly.
 */
#include <optional>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Without per_year the key itself is absent from the inputs, which is different from passing 12:
// it makes the procedure fall back on its own default, monthly payments.
RunResult loan(double principal, double annual_rate, double years,
               std::optional<int64_t> per_year = std::nullopt) {
  if (!per_year) {
    return run(
        "loan_payment",
        {{"principal", num(principal)}, {"annual_rate", num(annual_rate)}, {"years", num(years)}});
  }
  return run("loan_payment", {{"principal", num(principal)},
                              {"annual_rate", num(annual_rate)},
                              {"years", num(years)},
                              {"payments_per_year", integer(*per_year)}});
}

// A null timing leaves the key out, so the default is used. The worked examples expect the same
// count for that as for "ordinary".
RunResult periods(double present_value, double payment, double rate, const char* timing = nullptr) {
  if (!timing) {
    return run(
        "number_of_periods",
        {{"present_value", num(present_value)}, {"payment", num(payment)}, {"rate", num(rate)}});
  }
  return run("number_of_periods", {{"present_value", num(present_value)},
                                   {"payment", num(payment)},
                                   {"rate", num(rate)},
                                   {"timing", text(timing)}});
}

// Gives the printed form of an output, which can tell 360 from 360.0 where a comparison of doubles
// cannot. The result must be a solved one, since std::get throws std::bad_variant_access
// otherwise. An unknown name gives "absent" and a value without number text gives "not a number",
// so either shows up in the failure message.
std::string number_text(const ov::ProcedureResult& r, const char* name) {
  for (const auto& [key, value] : std::get<ov::ProcedureSolved>(r).outputs) {
    if (key == name) return std::string(value.number_text().value_or("not a number"));
  }
  return "absent";
}

// Exact payments: python3 -c "from fractions import Fraction as Q; i = Q(r / m);
//   p = Q(P) * i / (1 - (1 + i) ** -n); print(float(p), float(p * n), float(p * n - P))"
TEST(LoanPayment, WorkedExamples) {
  {
    // Monthly payments make the periodic rate 0.06 / 12 = 0.005 and the count 30 * 12 = 360.
    // Interest is the total paid less the principal: 431676.38 - 200000 = 231676.38.
    SCOPED_TRACE("200000 at 6% over 30 years, monthly by default");
    RunResult r = loan(200000, 0.06, 30);
    expect_solved(r, {{"payment", 1199.1010503055047},
                      {"number_of_payments", 360},
                      {"total_paid", 431676.3781099817},
                      {"total_interest", 231676.37810998174}});
    EXPECT_EQ(number_text(r, "number_of_payments"), "360");  // an int, not 360.0
  }
  struct Case {
    double principal, annual_rate, years;
    int64_t per_year;
    double payment, payments;
  };
  // The first row uses 0.08 / 4 = 0.02 per quarter over 20 quarters. The fourth multiplies
  // 0.3333333333 by 3 and accepts 0.9999999999 as one period, while 0.999999 is refused further
  // down, so the rounding allowance lies between those gaps. The last row sits on both upper
  // limits, 1000 years and 365 payments a year.
  const Case cases[] = {
      {10000, 0.08, 5, 4, 611.5671812529039, 20},
      {1200, 0.0, 1, 12, 100.0, 12},          // no interest: P / n
      {3000, 0.0, 2.5, 12, 100.0, 30},        // 2.5 years of monthly payments
      {300, 0.0, 0.3333333333, 3, 300.0, 1},  // 0.9999999999 periods counts as 1
      {365000, 0.0, 1000, 365, 1.0, 365000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.principal << ", " << c.annual_rate << ", " << c.years << ", " << c.per_year);
    // The total is derived from the expected payment and count, so the rows need not list it.
    expect_solved(loan(c.principal, c.annual_rate, c.years, c.per_year),
                  {{"payment", c.payment},
                   {"number_of_payments", c.payments},
                   {"total_paid", c.payment * c.payments}});
  }
  // With no interest the payments must return exactly the principal: 12 * 100 = 1200.
  expect_solved(loan(1200, 0.0, 1, 12), {{"total_paid", 1200.0}, {"total_interest", 0.0}});
}

// Near a zero rate the payment tends to P / n; the factor 1 - (1 + i)^-n must not
// cancel (at 1e-17 it used to end in a division by zero). Exact values as above.
TEST(LoanPayment, StaysAccurateNearAZeroRate) {
  struct Case {
    double annual_rate, payment, total_paid, total_interest;
  };
  // For tiny rates the interest is close to P * r * (n + 1) / (2m): 200000 * 1e-8 * 361 / 24 =
  // 0.0300833, as in the third row. The last rate is slightly below zero and still solved, whereas
  // -1e-300 is refused in the next test, so the lower limit of the rate has a minute tolerance
  // that lies between the two.
  const Case cases[] = {
      {1e-17, 555.5555555555557, 200000.00000000003, 3.008333333333334e-11},
      {1e-12, 555.555555563912, 200000.00000300835, 3.008333333348333e-06},
      {1e-8, 555.5556391203745, 200000.03008333483, 0.03008333483332176},
      {-1e-301, 555.5555555555555, 200000.0, -3.0083333333333336e-295},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.annual_rate);
    RunResult r = loan(200000, c.annual_rate, 30);
    // A fatal check, because the residual and the outputs exist to be compared only for a solved
    // result.
    ASSERT_EQ(outcome_of(r), "solved");
    EXPECT_EQ(residual_of(r), 0.0);
    // The tolerance is relative, about 5.6e-12 on a payment of 555.56, tight enough to expose
    // digits lost by cancellation.
    EXPECT_NEAR(output(r, "payment"), c.payment, 1e-14 * c.payment);
    EXPECT_NEAR(output(r, "total_paid"), c.total_paid, 1e-14 * c.total_paid);
    // n PMT - P cancels: its error is that of total_paid, a few units of 1e-11 here.
    EXPECT_NEAR(output(r, "total_interest"), c.total_interest, 1e-15 * c.total_paid);
  }
}

TEST(LoanPayment, RefusedInputs) {
  // Zero itself is allowed, as the interest-free examples show, but 1 is not.
  const std::string rate_message =
      "invalid: annual_rate must be a decimal rate between 0 and 1 (write 5% or 0.05)";
  const std::string whole_message =
      "invalid: years times the number of payments per year must be a whole number of periods "
      "(at least 1)";
  struct Case {
    const char* label;
    ov::ProcedureResult result;
    std::string expected;
  };
  // Rows with two faults fix the order: a NaN principal is reported ahead of a rate of -5, and 400
  // payments a year ahead of -1 years. The row with 1000.5 years would give 12006 whole months, so
  // it is the limit on years that refuses it, while 2.55 years fails for its 30.6 periods.
  const Case cases[] = {
      {"principal 0", loan(0, 0.06, 30), "invalid: principal must be positive"},
      {"principal nan", loan(NAN, -5, 30), "invalid: principal must be a finite number"},
      {"rate inf", loan(1000, INFINITY, 30), "invalid: annual_rate must be a finite number"},
      {"rate -0.01", loan(1000, -0.01, 30), rate_message},
      {"rate 1", loan(1000, 1.0, 30), rate_message},
      {"rate -1e-300", loan(1000, -1e-300, 30), rate_message},
      {"per year 0", loan(1000, 0.06, 30, 0), "invalid: payments_per_year must be at least 1"},
      {"per year 366", loan(1000, 0.06, 30, 366), "invalid: payments_per_year must be at most 365"},
      {"per year before years", loan(1000, 0.06, -1, 400),
       "invalid: payments_per_year must be at most 365"},
      {"years -1", loan(1000, 0.06, -1), "invalid: years must be positive"},
      {"years inf", loan(1000, 0.06, INFINITY), "invalid: years must be a finite number"},
      {"years 1000.5", loan(1000, 0.06, 1000.5), "invalid: years must be at most 1000"},
      {"30.6 periods", loan(1000, 0.06, 2.55), whole_message},
      {"0.999999 periods", loan(1000, 0.06, 0.333333, 3), whole_message},
      {"half a period", loan(1000, 0.06, 0.5, 1), whole_message},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected) << c.label;

  // The helper takes the payments per year as an integer, so a fractional 12.5 can only be
  // supplied by calling run directly.
  EXPECT_EQ(outcome_of(run("loan_payment", {{"principal", num(1000)},
                                            {"annual_rate", num(0.06)},
                                            {"years", num(1)},
                                            {"payments_per_year", num(12.5)}})),
            "invalid: payments_per_year must be a whole number");
  // A required input that is missing gives "no answer", not an "invalid:" message, which is kept
  // for values that were given and broke a rule.
  EXPECT_EQ(outcome_of(run("loan_payment", {{"principal", num(1000)}, {"annual_rate", num(0.06)}})),
            "no answer");  // years missing
}

// Exact counts: python3 with Fraction inputs and decimal.Decimal(...).ln() at 60
// digits (a Fraction series for log1p below 1e-6): periods = -ln(1 - PV r / p) / ln(1 + r).
TEST(NumberOfPeriods, WorkedExamplesAndSmallRates) {
  struct Case {
    double present_value, payment, rate;
    const char* timing;
    double periods;
  };
  // At 1% the interest on 10000 is 100, so a payment of 500 leaves 1 - 100/500 = 0.8 and the count
  // is -ln(0.8) / ln(1.01) = 22.4257. Paying at the start of the period makes each payment worth
  // 1.01 times as much, 505 here, which shortens the count to 22.1773. The result is not rounded
  // up to whole periods.
  const Case cases[] = {
      {10000, 500, 0.01, nullptr, 22.42574187803646},
      {10000, 500, 0.01, "ordinary", 22.42574187803646},
      {10000, 500, 0.01, "due", 22.17728891884647},
      {10000, 100, 0.01, "due", 463.81578511752247},     // effective payment 101
      {10000, 500, 1e-17, nullptr, 20.000000000000004},  // ln(1 + r) used to be 0
      {10000, 500, 1e-12, nullptr, 20.00000000021},
      {10000, 500, 1e-8, nullptr, 20.000002100000277},
      {10000, 500, 1e-8, "due", 20.00000190000024},
      // No interest: the limit PV / PMT, whatever the timing.
      {10000, 500, 0, nullptr, 20},
      {10000, 300, 0, "due", 33.333333333333336},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.payment << " at " << c.rate << " " << (c.timing ? c.timing : "(default)"));
    RunResult r = periods(c.present_value, c.payment, c.rate, c.timing);
    ASSERT_EQ(outcome_of(r), "solved");
    EXPECT_EQ(residual_of(r), 0.0);
    // At a rate of 1e-8 the count exceeds 20 by only 2.1e-6, so the tolerance of about 2e-13 still
    // tells a correct small-rate result from one that merely returns the limit.
    EXPECT_NEAR(output(r, "periods"), c.periods, 1e-14 * c.periods);
  }
}

TEST(NumberOfPeriods, RefusedInputs) {
  const std::string rate_message =
      "invalid: rate must be a decimal rate between 0 and 1 (write 5% or 0.05)";
  struct Case {
    const char* label;
    ov::ProcedureResult result;
    std::string expected;
  };
  // A payment of 100 equals the first period's interest, 10000 * 0.01, so the logarithm's argument
  // would be 1 - 1 = 0 and no finite count exists. The same payment with "due" is solved in the
  // examples, because it counts as 101. The timing is matched with case, so "Due" is refused.
  const Case cases[] = {
      {"present value 0", periods(0, 500, 0.01), "invalid: present_value must be positive"},
      {"present value nan", periods(NAN, 500, 0.01),
       "invalid: present_value must be a finite number"},
      {"payment -1", periods(10000, -1, 0.01), "invalid: payment must be positive"},
      {"payment inf", periods(10000, INFINITY, 0.01), "invalid: payment must be a finite number"},
      {"rate nan", periods(10000, 500, NAN), "invalid: rate must be a finite number"},
      {"rate below 0", periods(10000, 500, -0.01), rate_message},
      {"rate 1", periods(10000, 500, 1), rate_message},
      {"timing", periods(10000, 500, 0.01, "Due"),
       "invalid: timing is 'ordinary' (end of period) or 'due' (beginning of period)"},
      {"interest only", periods(10000, 100, 0.01),
       "invalid: the payment does not even cover the interest: the loan is never repaid"},
      {"interest only, given timing", periods(10000, 100, 0.01, "ordinary"),
       "invalid: the payment does not even cover the interest: the loan is never repaid"},
  };
  // The label is streamed into the assertion, which names the failing row without a scoped trace.
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected) << c.label;
}

}  // namespace
}  // namespace ef
