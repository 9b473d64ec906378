/*
 * Checks the conversion between nominal and effective yearly rates in both directions, and the
 * yearly growth rate between two values. Small helpers build the requests, and the tests judge the
 * results by worked numbers, by a tighter relative comparison near a rate of 0, and by the outcome
 * text of refused inputs. Cases given to expect_solved are also repeated through the solver; the
 * others are read from the runner alone.
 */
#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

RunResult effective(double rate, int64_t per_year) {
  return run("effective_annual_rate",
             {{"rate", num(rate)}, {"periods_per_year", integer(per_year)}});
}
RunResult nominal(double effective_rate, int64_t per_year) {
  return run("nominal_rate",
             {{"effective_rate", num(effective_rate)}, {"periods_per_year", integer(per_year)}});
}
RunResult growth(double begin_value, double end_value, double years) {
  return run(
      "cagr",
      {{"begin_value", num(begin_value)}, {"end_value", num(end_value)}, {"years", num(years)}});
}

// Exact values: effective rates with Fractions,
//   python3 -c "from fractions import Fraction as Q; q = Q(r / m); print(float((1 + q) ** m - 1))"
// nominal rates and CAGRs with decimal.Decimal at 60 digits:
//   p = ((1 + Decimal(e)).ln() / m).exp() - 1
//   cagr = ((Decimal(end) / Decimal(begin)).ln() / t).exp() - 1
TEST(RateConversions, WorkedExamples) {
  expect_solved(effective(0.06, 12),
                {{"effective_rate", 0.06167781186449957}, {"periodic_rate", 0.005}});
  expect_solved(effective(0.05, 1), {{"effective_rate", 0.05}, {"periodic_rate", 0.05}});
  expect_solved(effective(0.0, 12), {{"effective_rate", 0.0}, {"periodic_rate", 0.0}});
  // 100000 is the largest count accepted. The effective rate may pass 1 although the nominal one
  // may not: here it comes close to e ** 0.999 - 1, about 1.7156.
  expect_solved(effective(0.999, 100000),
                {{"effective_rate", 1.7155513547601664}, {"periodic_rate", 0.999 / 100000}});
  // A count given as a double is accepted when it is whole, so 12.0 must give what the integer 12
  // gives.
  expect_solved(
      run("effective_annual_rate", {{"rate", num(0.06)}, {"periods_per_year", num(12.0)}}),
      {{"effective_rate", 0.06167781186449957}});
  // Backwards from the yearly rate: 1.1025 ** (1/2) - 1 = 0.05 a period, times 2 periods = 0.1.
  expect_solved(nominal(0.1025, 2), {{"nominal_rate", 0.1}, {"periodic_rate", 0.05}});
  expect_solved(nominal(0.08, 12),
                {{"nominal_rate", 0.07720836132004145}, {"periodic_rate", 0.006434030110003455}});
  // The years do not enter total_growth, 1210 / 1000 - 1 = 0.21, while cagr takes the root: 1.21
  // ** (1/2) - 1 = 0.1.
  expect_solved(growth(1000, 1210, 2), {{"cagr", 0.1}, {"total_growth", 0.21}});
  expect_solved(growth(1000, 2000, 5), {{"cagr", 0.14869835499703501}, {"total_growth", 1.0}});
  expect_solved(growth(1000, 1000, 3), {{"cagr", 0.0}, {"total_growth", 0.0}});
  expect_solved(growth(1000, 500, 2), {{"cagr", -0.2928932188134525}, {"total_growth", -0.5}});
}

// Small rates keep their digits: (1 + r/m)^m - 1 used to lose them to the 1 (and
// be exactly 0 at 1e-17). Exact values as above.
TEST(RateConversions, StayAccurateNearAZeroRate) {
  struct Case {
    double rate, effective_rate, nominal_rate;
  };
  // With 12 periods the results differ from the rate by about 11/24 of its square, upwards for
  // effective and downwards for nominal: 4.58e-17 at a rate of 1e-8.
  const Case cases[] = {
      {1e-17, 1e-17, 1e-17},
      {1e-12, 1.0000000000004584e-12, 9.999999999995416e-13},
      {1e-8, 1.0000000045833333e-08, 9.999999954166667e-09},
      {-1e-8, -9.999999954166667e-09, -1.0000000045833333e-08},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    RunResult e = effective(c.rate, 12);
    RunResult n = nominal(c.rate, 12);
    ASSERT_EQ(outcome_of(e), "solved");
    ASSERT_EQ(outcome_of(n), "solved");
    // The tolerance is purely relative because expect_solved allows an absolute 1e-9 on small
    // values, which would let a result of 0 pass for 1e-12.
    EXPECT_NEAR(output(e, "effective_rate"), c.effective_rate, 1e-14 * std::fabs(c.effective_rate));
    EXPECT_NEAR(output(n, "nominal_rate"), c.nominal_rate, 1e-14 * std::fabs(c.nominal_rate));
    EXPECT_NEAR(output(n, "periodic_rate"), c.nominal_rate / 12,
                1e-14 * std::fabs(c.nominal_rate / 12));
  }
}

TEST(RateConversions, RefusedInputs) {
  struct Case {
    const char* label;
    ov::ProcedureResult result;
    std::string expected;
  };
  const Case cases[] = {
      {"rate 1", effective(1.0, 12),
       "invalid: rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"rate -1", effective(-1.0, 12),
       "invalid: rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"rate nan", effective(NAN, 12), "invalid: rate must be a finite number"},
      {"per year 0", effective(0.06, 0), "invalid: periods_per_year must be at least 1"},
      {"per year 100001", effective(0.06, 100001),
       "invalid: periods_per_year must be at most 100000"},
      {"per year 12.5",
       run("effective_annual_rate", {{"rate", num(0.06)}, {"periods_per_year", num(12.5)}}),
       "invalid: periods_per_year must be a whole number"},
      {"effective 1", nominal(1.0, 12),
       "invalid: effective_rate must be a decimal rate between -1 and 1 (write 5% or 0.05)"},
      {"nominal per year 100001", nominal(0.08, 100001),
       "invalid: periods_per_year must be at most 100000"},
      {"begin -1", growth(-1, 1210, 2), "invalid: begin_value must be positive"},
      {"begin inf", growth(INFINITY, 1210, 2), "invalid: begin_value must be a finite number"},
      {"end 0", growth(1000, 0, 2), "invalid: end_value must be positive"},
      {"years 0", growth(1000, 1210, 0), "invalid: years must be positive"},
      {"power overflows", growth(1, 1e10, 1e-3), "no answer"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected) << c.label;
  // The largest count still solves; the empty list compares no outputs, only the outcome and the
  // residual.
  expect_solved(nominal(0.08, 100000), {});
  // A growth rate beyond the doubles is no answer, flagged as beyond their range.
  const ov::ProcedureResult beyond = growth(1e-300, 1e300, 1);
  // 1e300 / 1e-300 is 1e600, past the doubles. The outcome text does not show the flag, so it is
  // read directly, and std::get would throw if the result held another type.
  ASSERT_EQ(outcome_of(beyond), "no answer");
  EXPECT_TRUE(std::get<ov::ProcedureNoAnswer>(beyond).beyond_range);
}

}  // namespace
}  // namespace ef
