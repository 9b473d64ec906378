#include <cmath>
#include <cstdlib>
#include <optional>

#include "big_float.h"
#include "procedure_test_support.h"
#include "py/work_limit.h"

namespace ef {
namespace {

using namespace ef::testing;

RunResult irr_of(std::vector<double> flows) { return run("irr", {{"cash_flows", numbers(flows)}}); }

std::string describe(const std::vector<double>& xs) {
  std::string s = "[";
  for (double x : xs) s += (s.size() > 1 ? ", " : "") + std::to_string(x);
  return s + "]";
}

// -1, 19 zeros, 1e-300: the root lies so close to -100% that a power overflows.
std::vector<double> root_near_minus_one() {
  std::vector<double> xs(21, 0.0);
  xs.front() = -1;
  xs.back() = 1e-300;
  return xs;
}

// What one call writes on standard error, with OV_DEBUG set to the empty value or
// absent; the answer in `answer`.
std::string stderr_of(const ov::CoercedInputs& inputs, bool debug, ov::ProcedureResult& answer) {
  if (debug) {
    setenv("OV_DEBUG", "", 1);
  } else {
    unsetenv("OV_DEBUG");
  }
  ::testing::internal::CaptureStderr();
  answer = model_runner("irr", inputs);
  std::string written = ::testing::internal::GetCapturedStderr();
  unsetenv("OV_DEBUG");
  return written;
}

// Rates: python3 following the solver's steps; the residual is |NPV(r)| over the
// discounted magnitudes of the flows.
TEST(Irr, SolvesAndChecksTheRate) {
  struct Case {
    std::vector<double> flows;
    double rate;
  };
  const Case cases[] = {
      {{-100, 110}, 0.1},
      {{-100, 0, 121}, 0.1},  // a zero flow keeps its period
      {{-1000, 300, 400, 500}, 0.08896339469334996},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.flows));
    expect_solved(irr_of(c.flows), {{"irr", c.rate}});
  }
}

TEST(Irr, RefusesFlowsItCannotAnswer) {
  struct Case {
    std::vector<double> flows;
    const char* message;
  };
  const Case cases[] = {
      {{100, 200, 300}, "the cash flows never change sign: there is no internal rate of return"},
      {{-100, 230, -132},
       "the cash flows change sign 2 times: the internal rate of return is not unique, so none is given"},
      {{-1, 1e-30}, "the internal rate of return is too close to -100%"},
      {{-100}, "cash_flows needs at least 2 values"},
      {{}, "cash_flows needs at least 2 values"},
      {{-100, NAN}, "cash_flows must be a finite number"},
      {{-100, INFINITY}, "cash_flows must be a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.flows));
    EXPECT_EQ(outcome_of(irr_of(c.flows)), std::string("invalid: ") + c.message);
  }
  // An input of another kind reaches the list validator as it is.
  EXPECT_EQ(outcome_of(run("irr", {{"cash_flows", num(5)}})),
            "invalid: cash_flows needs at least 2 values");
}

// The check substitutes the rate back: for [-1, 1e300] the solver stops far from the
// root, NPV there is all of the first flow, and the residual is 1.
TEST(Irr, CheckRefusesARateThatIsNotARoot) {
  RunResult r = irr_of({-1, 1e300});
  ASSERT_EQ(outcome_of(r), "solved");
  EXPECT_NEAR(output(r, "irr"), 3.259257562135178e+91, 1e-15 * 3.26e91);
  EXPECT_EQ(residual_of(r), 1.0);
}

// Lines appear only under OV_DEBUG, one per failure that is not the user's.
TEST(Irr, DebugLines) {
  struct Case {
    std::optional<std::vector<double>> flows;  // none: cash_flows not given
    std::string outcome;
    std::string lines;
  };
  const Case cases[] = {
      {std::vector<double>{-100, 110}, "solved", ""},
      {std::vector<double>{100, 200, 300},
       "invalid: the cash flows never change sign: there is no internal rate of return", ""},
      {std::nullopt, "no answer", ""},
      {std::vector<double>{-1, 1e300}, "solved", "check failed: residual 1\n"},
      {root_near_minus_one(), "invalid: the internal rate of return is too close to -100%", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flows ? describe(*c.flows) : "no cash_flows");
    ov::CoercedInputs inputs;
    if (c.flows) inputs.insert_or_assign("cash_flows", numbers(*c.flows));
    ov::ProcedureResult answer;
    EXPECT_EQ(stderr_of(inputs, false, answer), "");
    EXPECT_EQ(stderr_of(inputs, true, answer), c.lines);
    EXPECT_EQ(outcome_of(answer), c.outcome);
  }
}

// A work limit that runs out inside the solver gives no answer; one that runs out
// just after it, inside the check, keeps the rate with a NaN residual.
TEST(Irr, WorkLimitInTheSolverOrTheCheck) {
  const ov::CoercedInputs inputs = inputs_of({{"cash_flows", numbers({-100, 110})}});
  ov::ProcedureResult answer;
  uint64_t allowance = 0;
  for (;; ++allowance) {
    ov::py::arm_work_limit(allowance);
    answer = model_runner("irr", inputs);
    ov::py::disarm_work_limit();
    if (outcome_of(answer) != "no answer") break;
    ASSERT_LT(allowance, 100000u);
  }
  ASSERT_GT(allowance, 0u);
  ov::py::arm_work_limit(allowance - 1);
  std::string lines = stderr_of(inputs, true, answer);
  ov::py::disarm_work_limit();
  EXPECT_EQ(outcome_of(answer), "no answer");
  EXPECT_EQ(lines, "internal error: Unsupported(\"work limit\")\n");

  ov::py::arm_work_limit(allowance);
  lines = stderr_of(inputs, true, answer);
  ov::py::disarm_work_limit();
  ASSERT_EQ(outcome_of(answer), "solved");
  EXPECT_NEAR(output(answer, "irr"), 0.1, 1e-15);
  EXPECT_TRUE(std::isnan(residual_of(answer)));
  EXPECT_EQ(lines, "check error: Unsupported(\"work limit\")\ncheck failed: residual NaN\n");
}

// sum CFt v^t at 256 bits, by Horner's rule.
Big npv_at(const std::vector<double>& flows, const Big& v) {
  Big total;
  for (auto cf = flows.rbegin(); cf != flows.rend(); ++cf) total = total * v + Big(*cf);
  return total;
}

// The rate r = 1/v - 1 at which flows that start with an outlay and then only come in
// are worth 0, by bisection on v at 256 bits (the value rises with v).
Big reference_irr(const std::vector<double>& flows) {
  Big lo(0.25), hi(1.0);
  while (npv_at(flows, hi).to_double() < 0) {
    lo = hi;
    hi = hi * Big(2);
  }
  for (int i = 0; i < 90; ++i) {
    const Big mid = (lo + hi) / Big(2);
    if (npv_at(flows, mid).to_double() < 0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return Big(2) / (lo + hi) - Big(1);
}

std::vector<double> outlay_then(double outlay, std::vector<double> later) {
  later.insert(later.begin(), -outlay);
  return later;
}

// Long lists whose rate is 0 or below: the root lies at v >= 1, where f(2) = sum CFt 2^t
// leaves the doubles past 1,023 flows, so the search reads the sign of f(v) / v^n there.
// irr and the crossover with a project of no flows find the same rate.
TEST(Irr, LongListsAtRatesOfZeroAndBelow) {
  const std::vector<double> daily_loss = [] {
    std::vector<double> flows(30 * 365, 0.0);
    for (size_t t = 0; t < flows.size(); ++t) flows[t] = 4 + static_cast<double>(t % 7) / 4;
    return outlay_then(100000, flows);
  }();
  struct Case {
    const char* label;
    std::vector<double> flows;
    Big reference;
  };
  std::vector<double> last_only(1024, 0.0);
  last_only.back() = 1;
  std::vector<double> tiny_late(1100, 0.0);
  tiny_late.back() = 1e-300;  // (1 + r)^1100 = 1e-300: r = -46.6%
  const Case cases[] = {
      {"2,000 for 1,024 payments of 1", outlay_then(2000, std::vector<double>(1024, 1.0)), Big()},
      {"a rate of exactly 0", outlay_then(1024, std::vector<double>(1024, 1.0)), Big()},
      {"one flow at t = 1024", outlay_then(1000, last_only), exp(log(Big(1000)) / Big(-1024)) - Big(1)},
      {"1e-300 at t = 1100", outlay_then(1, tiny_late), exp(log(Big(1e-300)) / Big(1100)) - Big(1)},
      {"thirty years of daily flows of a losing project", daily_loss, Big()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const double want = (c.reference.to_double() != 0 ? c.reference : reference_irr(c.flows)).to_double();
    const RunResult r = irr_of(c.flows);
    expect_solved(r, {});
    EXPECT_NEAR(output(r, "irr"), want, 1e-12 * std::max(std::fabs(want), 1e-4));
    const std::vector<double> nothing(c.flows.size(), 0.0);
    const RunResult crossover =
        run("crossover_rate", {{"cash_flows_a", numbers(c.flows)}, {"cash_flows_b", numbers(nothing)}});
    expect_solved(crossover, {});
    EXPECT_NEAR(output(crossover, "crossover_rate"), want, 1e-12 * std::max(std::fabs(want), 1e-4));
  }
  EXPECT_NEAR(output(irr_of(cases[0].flows), "irr"), -0.00118674334, 1e-11);
  EXPECT_EQ(std::fabs(output(irr_of(cases[1].flows), "irr")) < 1e-15, true);
}

// The net present value at -50% over 1,100 periods: each discount factor 2^t is beyond the
// doubles from t = 1024 on, but flows of 1e-300 keep every term within them; the check
// rounds each term once instead of forming the factor.
TEST(Irr, NpvOfTinyFlowsAtMinusFiftyPercent) {
  for (const double rate : {-0.5, -0.25, -0.9}) {
    SCOPED_TRACE(rate);
    std::vector<double> flows(1101, 1e-300);
    flows[0] = -1e-300;
    const RunResult r = run("npv", {{"rate", num(rate)}, {"cash_flows", numbers(flows)}});
    const Big want = npv_at(flows, Big(1) / (Big(1) + Big(rate)));
    if (std::fabs(want.to_double()) > 1e308) {
      EXPECT_NE(outcome_of(r), "solved");
      continue;
    }
    expect_solved(r, {});
    EXPECT_NEAR(output(r, "npv"), want.to_double(), 1e-12 * std::fabs(want.to_double()));
  }
}

}  // namespace
}  // namespace ef
