// Moving a written number's decimal point: the result is the double nearest to the
// shifted decimal, where a division by a power of ten can land one step off.
#include "num/decimal_shift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ov::num {
namespace {

TEST(DecimalShift, APercentBecomesTheFractionAsWritten) {
  struct Case {
    double x;
    int places;
    double expected;
  };
  const Case cases[] = {
      {7.2, 2, 0.072},     {5.4, 2, 0.054},     {3.6, 2, 0.036},   {-1.8, 2, -0.018},
      {0.35, 2, 0.0035},   {4.1, 2, 0.041},     {100, 2, 1},       {6.5, 2, 0.065},
      {12.5, 3, 0.0125},   {1e308, 2, 1e306},   {123456789012345.6, 2, 1234567890123.456},
      {2.5, -2, 250},      {1.7976931348623157e308, -1, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shift_point_left(c.x, c.places), c.expected) << c.x << " shifted " << c.places;
  }
  // The division this replaces is off by one step on some of them.
  EXPECT_NE(7.2 / 100, 0.072);
}

TEST(DecimalShift, ZeroNonFiniteAndUnderflowKeepTheirSign) {
  EXPECT_TRUE(std::signbit(shift_point_left(-0.0, 2)));
  EXPECT_TRUE(std::isnan(shift_point_left(std::nan(""), 2)));
  EXPECT_EQ(shift_point_left(-INFINITY, 2), -INFINITY);
  EXPECT_EQ(shift_point_left(5e-324, 2), 0.0);
  EXPECT_TRUE(std::signbit(shift_point_left(-5e-324, 2)));
}

}  // namespace
}  // namespace ov::num
