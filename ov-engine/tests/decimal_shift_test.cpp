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

TEST(DecimalShift, AWrittenNumberDividedOrScaledIsRoundedOnce) {
  struct Case {
    double x, times, per;
    double expected;  // the double nearest the exact quotient of the written decimals
  };
  const Case cases[] = {
      {0.199, 1, 12, 0.016583333333333332},          // the division of doubles gives one step above
      {0.036, 1, 12, 0.003},                          // ... and here one step below
      {0.05, 1, 12, 0.004166666666666667},            // where the division is already nearest
      {-0.0725, 1, 365, -0.00019863013698630136},
      {7, 1, 12, 0.5833333333333334},                 // 7 months in years
      {2.7, 1, 365, 0.0073972602739726025},
      {0.3, 12, 1, 3.6},                              // a month's 0.3 over a year
      {123456.789, 1, 7, 17636.684142857142},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scale_as_written(c.x, c.times, c.per), c.expected) << c.x << " x " << c.times << " / " << c.per;
    if (c.times == 1) {
      EXPECT_EQ(divide_as_written(c.x, static_cast<long long>(c.per)), c.expected) << c.x;
    }
  }
  EXPECT_NE(0.199 / 12, 0.016583333333333332);
  EXPECT_NE(7 * (1.0 / 12), 0.5833333333333334);
  EXPECT_TRUE(std::signbit(divide_as_written(-0.0, 12)));
  EXPECT_EQ(divide_as_written(INFINITY, 12), INFINITY);
  EXPECT_EQ(scale_as_written(1, 1, 0), INFINITY);
}

}  // namespace
}  // namespace ov::num
