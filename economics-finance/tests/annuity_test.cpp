/*
 * Runs the level-payment procedures by key (present value, future value and the sinking fund that
 * inverts the latter) and compares their outcomes and outputs with values worked out separately.
 * Inputs are built as named values, passed to the runner, and the result is read back as an
 * outcome string or a named output. One test covers ordinary figures and the limits that still
 * pass, one covers rates so small that rounding could swallow them, and the last covers the exact
 * message of each refusal. The tests share no state, so they can run in any order.
 */
#include <cmath>

#include "procedure_test_support.h"

namespace ef {
namespace {

using namespace ef::testing;

// Expected values from python3 with the power form, e.g.
//   100 * (1 - 1.05 ** -10) / 0.05 * 1.05   (present value, payments due)
//   10000 / ((1.04 ** 5 - 1) / 0.04)        (sinking fund)
TEST(Annuity, WorkedExamples) {
  // One row serves all three procedures, so the row itself names the input that carries the amount
  // and the output to read.
  struct Case {
    const char* key;
    const char* amount;  // payment or future_value
    double value, rate, periods;
    const char* timing;  // nullptr: not given
    const char* output;
    double expected;
  };
  // Payments due earn one more period: the present value 772.17 times 1.05 gives 810.78, while the
  // sinking fund payment is divided instead, 1846.27 / 1.04 = 1775.26. Over 100000 periods at 5%
  // the discounted tail vanishes, leaving 1 / 0.05 = 20.
  const Case cases[] = {
      {"present_value_annuity", "payment", 100, 0.05, 10, nullptr, "present_value", 772.1734929184818},
      {"present_value_annuity", "payment", 100, 0.05, 10, "ordinary", "present_value", 772.1734929184818},
      {"present_value_annuity", "payment", 100, 0.05, 10, "due", "present_value", 810.7821675644059},
      {"future_value_annuity", "payment", 100, 0.05, 10, nullptr, "future_value", 1257.789253554884},
      {"future_value_annuity", "payment", 100, 0.05, 10, "due", "future_value", 1320.6787162326282},
      {"sinking_fund", "future_value", 10000, 0.04, 5, nullptr, "payment", 1846.2711349303381},
      {"sinking_fund", "future_value", 10000, 0.04, 5, "due", "payment", 1775.2607066637868},
      // A rate of exactly 0 takes the factor n, for both timings.
      {"present_value_annuity", "payment", 100, 0.0, 10, "due", "present_value", 1000},
      {"future_value_annuity", "payment", 100, -0.0, 10, nullptr, "future_value", 1000},
      {"future_value_annuity", "payment", 100, 0.0, 10, "due", "future_value", 1000},
      {"sinking_fund", "future_value", 1000, 0.0, 10, "due", "payment", 100},
      // Any finite payment, zero and negative ones included.
      {"present_value_annuity", "payment", 0, 0.05, 10, nullptr, "present_value", 0},
      {"future_value_annuity", "payment", -100, 0.05, 10, nullptr, "future_value", -1257.789253554884},
      // The extreme rates and period counts that still pass.
      {"present_value_annuity", "payment", 1, -0.99, 10, nullptr, "present_value", 1.01010101010101e20},
      {"future_value_annuity", "payment", 1, 0.99, 1, nullptr, "future_value", 1},
      {"present_value_annuity", "payment", 1, 0.05, 100000, nullptr, "present_value", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " rate " << c.rate << " periods " << c.periods
                                      << " timing " << (c.timing ? c.timing : "(none)"));
    // A null timing leaves the input out altogether, which tests the default. An empty string
    // would not do, since it is refused as a bad timing.
    ov::ProcedureResult r =
        c.timing ? run(c.key, {{c.amount, num(c.value)},
                               {"rate", num(c.rate)},
                               {"periods", num(c.periods)},
                               {"timing", text(c.timing)}})
                 : run(c.key, {{c.amount, num(c.value)}, {"rate", num(c.rate)}, {"periods", num(c.periods)}});
    expect_solved(r, {{c.output, c.expected}});
  }
}

// Small rates against the exact factor: the rate's double taken exactly and the
// result rounded once, e.g.
//   python3 -c "from fractions import Fraction as Q; r = Q(1e-12); print(repr(float((1 - (1 + r) ** -1000) / r)))"
// (the future value with ((1 + r) ** 1000 - 1) / r, payments due times (1 + r), the
// sinking fund 1000 divided by the future value of 1). Forming 1 + r first would
// lose these: at 1e-17 the factor would come out as 0.
TEST(Annuity, SmallRatesKeepTheirDigits) {
  // The two values are for a payment of 1 over 1000 periods; payment is the sinking fund's answer
  // for a target of 1000, hence close to 1.
  struct Case {
    double rate;
    const char* timing;
    double present_value, future_value, payment;
  };
  // At 1e-17 both timings share their expected values: the extra factor 1 + r moves 1000 by only
  // 1e-14, less than the gap between neighbouring doubles there.
  const Case cases[] = {
      {1e-17, "ordinary", 999.999999999995, 1000.000000000005, 0.999999999999995},
      {1e-17, "due", 999.999999999995, 1000.000000000005, 0.999999999999995},
      {1e-12, "ordinary", 999.9999994995, 1000.0000004995, 0.9999999995005},
      {1e-12, "due", 999.9999995005, 1000.0000005005, 0.9999999994995},
      {1e-8, "ordinary", 999.9949950167166, 1000.0049950166167, 0.9999950050083333},
      {1e-8, "due", 999.9950050166666, 1000.0050050166667, 0.9999949950083834},
      {-1e-12, "ordinary", 1000.0000005005, 999.9999995005, 1.0000000004995},
  };
  // The tolerance is relative, about 1e-9 on a value of 1000. At a rate of 1e-12 the value differs
  // from 1000 by about 5e-7, so an answer that ignored interest would fail.
  auto expect_near_exact = [](const ov::ProcedureResult& r, const char* name, double exact) {
    // Leaves only this lambda on failure, before an output is read from an unsolved result; the
    // remaining procedures and rows are still checked.
    ASSERT_EQ(outcome_of(r), "solved");
    EXPECT_EQ(residual_of(r), 0.0);
    EXPECT_NEAR(output(r, name), exact, 1e-12 * std::fabs(exact)) << name;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rate " << c.rate << " timing " << c.timing);
    // Captures the current row by reference, so it has to be rebuilt inside the loop.
    auto given = [&](const char* amount_name, double amount) {
      return inputs_of({{amount_name, num(amount)},
                        {"rate", num(c.rate)},
                        {"periods", num(1000)},
                        {"timing", text(c.timing)}});
    };
    expect_near_exact(model_runner("present_value_annuity", given("payment", 1)), "present_value",
                      c.present_value);
    expect_near_exact(model_runner("future_value_annuity", given("payment", 1)), "future_value",
                      c.future_value);
    expect_near_exact(model_runner("sinking_fund", given("future_value", 1000)), "payment",
                      c.payment);
  }
}

// Expected strings are compared whole, so rewording a message in a procedure means changing it
// here too.
TEST(Annuity, RefusedInputs) {
  const std::string bad_timing =
      "invalid: timing is 'ordinary' (end of period) or 'due' (beginning of period)";
  const std::string bad_rate = "invalid: rate must be a decimal rate between -1 and 1 (write 5% or 0.05)";
  // Periods are passed as a double so that a fractional count such as 10.5 can reach the
  // whole-number check.
  auto pva = [](double payment, double rate, double periods) {
    return run("present_value_annuity",
               {{"payment", num(payment)}, {"rate", num(rate)}, {"periods", num(periods)}});
  };
  // The other inputs are valid, so only the timing can cause the refusal. It sends a payment,
  // which suits the two annuity keys but not the sinking fund.
  auto with_timing = [](const char* key, const char* timing) {
    return run(key, {{"payment", num(100)}, {"rate", num(0.05)}, {"periods", num(10)}, {"timing", text(timing)}});
  };
  struct Case {
    ov::ProcedureResult result;
    std::string expected;
  };
  // Rows with several bad inputs pin the order of the checks: a future_value of -1 is reported
  // ahead of a rate of 1.5. The last two rows have inputs within the limits, yet 0.01^-200 is
  // 1e400, past the largest double of about 1.8e308, so they end in "no answer" rather than
  // "invalid".
  const Case cases[] = {
      {pva(NAN, 2.0, 0), "invalid: payment must be a finite number"},  // first input wins
      {pva(INFINITY, 0.05, 10), "invalid: payment must be a finite number"},
      {pva(100, -1.0, 10), bad_rate},
      {pva(100, 1.0, 10), bad_rate},
      {pva(100, 0.05, 10.5), "invalid: periods must be a whole number"},
      {pva(100, 0.05, 0), "invalid: periods must be at least 1"},
      {pva(100, 0.05, 100001), "invalid: periods must be at most 100000"},
      {with_timing("present_value_annuity", "sometimes"), bad_timing},
      {with_timing("future_value_annuity", "Due"), bad_timing},
      {with_timing("present_value_annuity", ""), bad_timing},
      {run("sinking_fund", {{"future_value", num(0)}, {"rate", num(0.05)}, {"periods", num(10)}}),
       "invalid: future_value must be positive"},
      {run("sinking_fund", {{"future_value", num(-1)}, {"rate", num(1.5)}, {"periods", num(10)}}),
       "invalid: future_value must be positive"},
      {run("sinking_fund", {{"future_value", num(1000)}, {"rate", num(0.05)}, {"periods", num(-3)}}),
       "invalid: periods must be at least 1"},
      // Powers beyond the double range: (0.01)^-200 and 1.99^2000.
      {pva(100, -0.99, 200), "no answer"},
      {run("future_value_annuity", {{"payment", num(1)}, {"rate", num(0.99)}, {"periods", num(2000)}}),
       "no answer"},
  };
  // Every procedure has already run while the table was built; this loop only compares outcomes,
  // and a mismatch does not stop the later rows.
  for (const Case& c : cases) EXPECT_EQ(outcome_of(c.result), c.expected);
}

}  // namespace
}  // namespace ef
