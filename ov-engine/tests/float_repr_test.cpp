#include "num/number_text.h"
#include "num/number_text_detail.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace ov::num {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberTextFloatRepr, MatchesPython) {
  // Expected texts from python3: repr(x) for each x.
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {kNaN, "nan"},
      {-kNaN, "nan"},
      {kInf, "inf"},
      {-kInf, "-inf"},
      {1e16, "1e+16"},
      {1e15, "1000000000000000.0"},
      {1.5e-7, "1.5e-07"},
      {5e-324, "5e-324"},
      {0.1 + 0.2, "0.30000000000000004"},
      {9999999999999998.0, "9999999999999998.0"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {123456789.0, "123456789.0"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.00123, "0.00123"},
      {123.25, "123.25"},
      {100.0, "100.0"},
      {5.0, "5.0"},
      {0.5, "0.5"},
      {1e100, "1e+100"},
      {-2.5e-5, "-2.5e-05"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {1.0 / 3, "0.3333333333333333"},
      {-1e22, "-1e+22"},
      {123456789012345678.0, "1.2345678901234568e+17"},
      {9007199254740992.0, "9007199254740992.0"},
      // whole numbers on both sides of 2^53, where every integer stops being a double
      {9007199254740991.0, "9007199254740991.0"},
      {-9007199254740991.0, "-9007199254740991.0"},
      {9007199254740994.0, "9007199254740994.0"},
      {4503599627370497.0, "4503599627370497.0"},
      {1e15 + 1, "1000000000000001.0"},
      {-123.0, "-123.0"},
      {654159.0, "654159.0"},
      {1152921504606846976.0, "1.152921504606847e+18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(float_repr(c.x), c.text);
  }
}

TEST(NumberTextFloatRepr, RoundTripsRandomDoubles) {
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 5000; ++i) {
    const std::uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x)) continue;
    const std::string text = float_repr(x);
    SCOPED_TRACE(text);
    double back = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(ec, std::errc{});
    ASSERT_EQ(end, text.data() + text.size());
    EXPECT_EQ(std::memcmp(&back, &x, sizeof x), 0);
  }
}

// repr takes to_chars' fixed text for most numbers; the digits laid out one by one must
// give the same text for every double, whatever its magnitude.
std::string repr_from_digits(double x) {
  char text[kFloatReprCapacity];
  return std::string(text, detail::write_repr_from_shortest_digits(text, x));
}

void expect_same_repr(double x) {
  if (!std::isfinite(x) || x == 0 || (std::fabs(x) < 0x1p53 && x == std::trunc(x))) return;
  ASSERT_EQ(float_repr(x), repr_from_digits(x)) << std::hexfloat << x;
}

TEST(NumberTextFloatRepr, FixedTextAgreesWithDigitLayout) {
  // Where the layout changes, where whole numbers start, and halves and ties around them.
  const double edges[] = {1e-4, 1e-5, 1e15, 1e16, 0x1p52, 0x1p53, 0x1p52 - 0.5, 0x1p51 + 0.5,
                          0.3, 2.5e-4, 5e-4, 0.125, 1.5, 9.5, 4503599627370495.5,
                          999999999999999.9, 0.00010000000000000002, 123456789.12345679};
  for (double edge : edges) {
    double below = edge, above = edge;
    for (int step = 0; step < 64; ++step) {
      for (double x : {edge, below, above, -below, -above}) expect_same_repr(x);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, kInf);
    }
  }
  std::mt19937_64 rng(20261212);
  // Every bit pattern alike (all magnitudes), then magnitudes spread evenly over the range
  // the fixed text covers, where bit patterns rarely fall.
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    expect_same_repr(x);
  }
  std::uniform_real_distribution<double> exponent(-5.0, 16.5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 2'000'000; ++i) {
    const double x = std::pow(10.0, exponent(rng)) * (unit(rng) < 0.5 ? -1 : 1);
    expect_same_repr(x);
    // short decimals, whose neighbours are where two shortest candidates are closest
    expect_same_repr(std::round(x * 1e4) / 1e4 + 0.0001);
  }
}

TEST(NumberTextComplexRepr, MatchesPython) {
  // Expected texts from python3: repr(complex(re, im)).
  struct Case {
    double re, im;
    const char* text;
  } cases[] = {
      {0.0, 0.0, "0j"},
      {-0.0, 0.0, "(-0+0j)"},
      {1.0, -0.0, "(1-0j)"},
      {0.0, 2.0, "2j"},
      {0.0, -1.5, "-1.5j"},
      {0.0, kNaN, "nanj"},
      {1.0, 2.0, "(1+2j)"},
      {1.0, -2.0, "(1-2j)"},
      {-0.0, 1.0, "(-0+1j)"},
      {kNaN, 1.0, "(nan+1j)"},
      {1.0, kInf, "(1+infj)"},
      {1.0, -kInf, "(1-infj)"},
      {1.5, 1e16, "(1.5+1e+16j)"},
      {1e16, 100.0, "(1e+16+100j)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(complex_repr(c.re, c.im), c.text);
  }
}

}  // namespace
}  // namespace ov::num
