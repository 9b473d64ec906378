#include <cstdlib>
#include <optional>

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
      {root_near_minus_one(), "no answer", "internal error: Overflow\n"},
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

}  // namespace
}  // namespace ef
