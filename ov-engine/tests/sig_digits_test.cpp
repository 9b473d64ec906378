/*
 * Checks that format_sig_digits writes a double with a given number of significant digits exactly
 * as Python's 'g' format does. The tests cover ordinary rounding, NaN and infinities, and digit
 * counts larger than the number's exact decimal expansion.
 */
#include "num/number_text.h"

#include <limits>

#include <gtest/gtest.h>

namespace ov::num {
namespace {

// The exponent after rounding picks the form: fixed from -4 up to digits - 1, otherwise
// exponential. 0.00009999 with 3 digits rounds up to 1.00e-4 and so stays fixed as 0.0001, while
// 0.00001234 has exponent -5. Trailing zeros are dropped, so 9.9999 with 4 digits gives 10, not
// 10.00.
TEST(NumberTextSigDigits, MatchesPython) {
  // Expected texts from python3: format(x, '.%dg' % n).
  struct Case {
    double x;
    unsigned digits;
    const char* text;
  } cases[] = {
      {-0.0, 6, "-0"},
      {0.0, 6, "0"},
      {999999.7, 6, "1e+06"},  // the carry makes a seventh digit, so the exponent form
      {1234567.0, 6, "1.23457e+06"},
      {100000.0, 6, "100000"},
      {1000000.0, 6, "1e+06"},
      {0.0001, 6, "0.0001"},
      {0.00001234, 6, "1.234e-05"},
      {2.5, 6, "2.5"},
      {1.0 / 3, 6, "0.333333"},
      {1e16, 6, "1e+16"},
      {-2.5, 0, "-2"},  // 0 digits count as 1; ties go to even
      {0.5, 1, "0.5"},
      {1.5, 1, "2"},
      {123.456, 4, "123.5"},
      {-0.000123456, 3, "-0.000123"},
      {9.9999, 4, "10"},
      {0.00009999, 3, "0.0001"},
      {5e-324, 6, "4.94066e-324"},
      {1.7976931348623157e308, 6, "1.79769e+308"},
      {0.1, 25, "0.1000000000000000055511151"},
      {1.0 / 3, 20, "0.33333333333333331483"},
      {123456789012345678.0, 30, "123456789012345680"},
      {1e22, 30, "10000000000000000000000"},
      {1e300, 400,
       "100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137"
       "508044786404370444383288387817694252323536043057564479218478670698284838720092657580373783"
       "023379478809005936895323497079994508111903896764088007465274278014249457925878882005684283"
       "8115669472196386865459400540160"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " with " << c.digits);
    EXPECT_EQ(format_sig_digits(c.x, c.digits), c.text);
  }
}

TEST(NumberTextSigDigits, SpecialValues) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(format_sig_digits(std::numeric_limits<double>::quiet_NaN(), 6), "nan");
  // The sign of a NaN is dropped, unlike that of an infinity.
  EXPECT_EQ(format_sig_digits(-std::numeric_limits<double>::quiet_NaN(), 6), "nan");
  EXPECT_EQ(format_sig_digits(kInf, 6), "inf");
  EXPECT_EQ(format_sig_digits(-kInf, 6), "-inf");
}

// A double has a finite decimal expansion, so extra digits would be zeros and are dropped. The
// double nearest 1/3 has 54 decimals, and with "0." that makes 56 characters.
TEST(NumberTextSigDigits, CountsBeyondTheExactExpansion) {
  // python3: len(format(1/3, '.1000g')) == 56, len(format(5e-324, '.1000g')) == 757,
  // len(format(2.2250738585072009e-308, '.2000g')) == 773.
  EXPECT_EQ(format_sig_digits(1.0 / 3, 1000).size(), 56u);
  const std::string tiny = format_sig_digits(5e-324, 1000);
  EXPECT_EQ(tiny.size(), 757u);
  EXPECT_EQ(tiny.substr(0, 12), "4.9406564584");
  EXPECT_EQ(tiny.substr(tiny.size() - 12), "7265625e-324");
  EXPECT_EQ(format_sig_digits(2.2250738585072009e-308, 2000).size(), 773u);
  // 1e300 has 301 digits, so 400 already covers it, and the largest possible count must give the
  // same text.
  EXPECT_EQ(format_sig_digits(1e300, std::numeric_limits<unsigned>::max()),
            format_sig_digits(1e300, 400));
}

}  // namespace
}  // namespace ov::num
