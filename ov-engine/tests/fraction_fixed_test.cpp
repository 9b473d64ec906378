#include "num/number_text.h"

#include <gtest/gtest.h>

namespace ov::num {
namespace {

TEST(NumberTextFractionFixed, RoundsHalfToEvenExactly) {
  // Expected texts from python3: k = round(Fraction(q) * 10**N) (ties to even), its digits
  // zero-padded to N + 1 with a point before the last N, "-" when k < 0 or q < 0.
  struct Case {
    const char* fraction;
    std::uint64_t precision;
    const char* text;
  } cases[] = {
      {"1/8", 2, "0.12"},
      {"3/8", 2, "0.38"},
      {"-1/1000", 2, "-0.00"},
      {"5/2", 0, "2"},
      {"7/2", 0, "4"},
      {"-5/2", 0, "-2"},
      {"-1/3", 0, "-0"},
      {"0", 3, "0.000"},
      {"1/3", 3, "0.333"},
      {"2/3", 1, "0.7"},
      {"-123456789/100", 1, "-1234567.9"},
      {"1/7", 30, "0.142857142857142857142857142857"},
      {"100000000000000000000000000001/10", 0, "10000000000000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fraction << " with " << c.precision);
    mpq_class q(c.fraction);
    q.canonicalize();
    EXPECT_EQ(format_fraction_fixed(q, c.precision), c.text);
  }
}

}  // namespace
}  // namespace ov::num
