#include "procedures/cash_flow_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "py/subscript.h"

namespace ef {
namespace {

using namespace ov::py;

PyValue flows_of(const std::vector<double>& xs) { return make_float_list(xs); }

std::string describe(const std::vector<double>& xs) {
  std::string s = "[";
  for (double x : xs) s += (s.size() > 1 ? ", " : "") + std::to_string(x);
  return s + "]";
}

// A float result's value; NaN for an error or another kind.
double float_of(const PyResult<PyValue>& r) {
  return r.ok() && r.value().is(PyValueTag::Float) ? r.value().as_float() : NAN;
}

// -1 followed by 19 zeros and 1e-300: the root lies at v = 1e15, so the derivative's
// (1 + r)^-21 leaves the double range.
std::vector<double> root_near_minus_one() {
  std::vector<double> xs(21, 0.0);
  xs.front() = -1;
  xs.back() = 1e-300;
  return xs;
}

// Expected roots: python3 running the same steps (bracket on v, bisection, three
// Newton steps), its sum() replaced by the runtime's compensated float sum.
TEST(IrrSolve, FindsTheUniqueRoot) {
  struct Case {
    std::vector<double> flows;
    double rate;
  };
  const Case cases[] = {
      {{-1000, 300, 400, 500}, 0.08896339469334996},  // bracket [0, 1] at once
      {{-100, 110}, 0.1},
      {{100, -110}, 0.1},  // first flow positive
      {{-1, 1}, 0.0},      // f(1) is exactly 0: the bracket doubles once more
      {{0, -100, 0, 110}, std::sqrt(1.1) - 1},  // zeros keep their period
      {{-100, 0.5}, -0.995},                    // bracket [128, 256]
      {{-1, 1e80}, 1e80},                       // 300 halvings, Newton finishes
      {{-1, std::ldexp(1.0, 260)}, std::ldexp(1.0, 260)},
      {{-1, 1e300}, 3.259257562135178e+91},  // the cap leaves it far from the root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.flows));
    double rate = float_of(irr_solve(flows_of(c.flows)));
    EXPECT_NEAR(rate, c.rate, 1e-15 * std::max(1.0, std::fabs(c.rate)));
  }
  // Int flows give the same rate as floats.
  PyValue ints = make_list({PyValue::from_int(-100), PyValue::from_int(110)});
  EXPECT_EQ(float_of(irr_solve(ints)), float_of(irr_solve(flows_of({-100, 110}))));
}

TEST(IrrSolve, RefusesFlowsWithoutOneSignChange) {
  const std::string never = "the cash flows never change sign: there is no internal rate of return";
  auto several = [](int n) {
    return "the cash flows change sign " + std::to_string(n) +
           " times: the internal rate of return is not unique, so none is given";
  };
  struct Case {
    std::vector<double> flows;
    std::string message;
  };
  const Case cases[] = {
      {{100, 200, 300}, never},
      {{0, 0}, never},
      {{0, -5}, never},
      {{-100, 230, -132}, several(2)},
      {{1, -1, 0, 1, -1}, several(3)},
      {{-1, 1e-30}, "the internal rate of return is too close to -100%"},  // root at v = 1e30
      // root at v = 1e15: the rate's last digit moves 1 + r by 11%
      {root_near_minus_one(), "the internal rate of return is too close to -100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.flows));
    PyResult<PyValue> r = irr_solve(flows_of(c.flows));
    ASSERT_TRUE(r.failed());
    EXPECT_EQ(r.error().kind, PyErrorKind::Value);
    EXPECT_EQ(r.error().message, c.message);
  }
}

TEST(NpvKernels, SumsAndScales) {
  // python3: sum(cf / 1.1 ** t for t, cf in enumerate([-1000, 300, 400, 500]))
  EXPECT_DOUBLE_EQ(float_of(npv_sum(PyValue::from_float(0.1), flows_of({-1000, 300, 400, 500}))),
                   -21.036814425244188);
  EXPECT_EQ(float_of(npv_sum(PyValue::from_float(0.1), flows_of({}))), 0.0);  // a float
  EXPECT_EQ(float_of(npv_scale(PyValue::from_float(0.0), flows_of({-100, 110}))), 210.0);
  EXPECT_EQ(float_of(npv_scale(PyValue::from_float(0.0), flows_of({}))), 1.0);
  EXPECT_EQ(float_of(npv_scale(PyValue::from_float(0.3), flows_of({0, 0}))), 1.0);  // never 0
  // 100 + 110 / 2: discounted at 100% a period.
  EXPECT_EQ(float_of(npv_scale(PyValue::from_float(1.0), flows_of({-100, 110}))), 155.0);

  const PyValue minus_one = PyValue::from_float(-1.0);
  for (auto kernel : {npv_sum, npv_scale}) {
    PyResult<PyValue> r = kernel(minus_one, flows_of({-100, 110}));
    ASSERT_TRUE(r.failed());
    EXPECT_EQ(r.error().kind, PyErrorKind::ZeroDivision);
  }
}

TEST(NpvKernels, PolynomialInTheDiscountFactor) {
  PyValue f = npv_polynomial(flows_of({1, 2, 3}));
  EXPECT_EQ(float_of(call_value(f, PyValue::from_float(0.0))), 1.0);  // 0.0 ** 0 is 1
  EXPECT_EQ(float_of(call_value(f, PyValue::from_float(2.0))), 17.0);  // 1 + 2*2 + 3*4
}

}  // namespace
}  // namespace ef
