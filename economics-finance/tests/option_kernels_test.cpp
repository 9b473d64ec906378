#include "procedures/option_kernels.h"

#include <gtest/gtest.h>

#include "procedures/script.h"
#include "py/repr.h"

namespace ef {
namespace {

std::string repr_of(const PyResult<PyValue>& r) {
  return r.ok() ? value_repr(r.value()) : r.error().debug_text();
}

// Ints come back as floats, in market order.
TEST(OptionInputs, ReturnsFloats) {
  PyResult<OptionInputs> in = option_inputs(I(100), I(90), I(1), F(0.05), F(0.2), I(0));
  ASSERT_TRUE(in.ok());
  const OptionInputs& m = in.value();
  EXPECT_EQ(value_repr(make_tuple({m.spot, m.strike, m.time, m.rate, m.volatility,
                                   m.dividend_yield})),
            "(100.0, 90.0, 1.0, 0.05, 0.2, 0.0)");
}

// Expected: python3 -c "import math; N = lambda x: 0.5 * math.erfc(-x / math.sqrt(2));
//   n = lambda x: math.exp(((-x) * x) / 2) / math.sqrt(2 * 3.141592653589793)"
TEST(NormalDistribution, MatchesTheFormulas) {
  struct Case {
    double x;
    const char* cdf;
    const char* pdf;
  };
  const Case cases[] = {
      {0.0, "0.5", "0.3989422804014327"},
      {1.96, "0.9750021048517795", "0.058440944333451476"},
      {-1.96, "0.024997895148220435", "0.058440944333451476"},
      {40.0, "1.0", "0.0"},  // the tails round off without an error
      {-40.0, "0.0", "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(repr_of(norm_cdf(F(c.x))), c.cdf);
    EXPECT_EQ(repr_of(norm_pdf(F(c.x))), c.pdf);
  }
}

}  // namespace
}  // namespace ef
