// Float text. Expected values from python3: float(text), "none" for ValueError.
#include "coerce/parse_float_text.h"

#include <gtest/gtest.h>

#include "unicode/unicode.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace ov::coerce {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ParseFloatText, AcceptedTexts) {
  struct Case {
    std::string text;
    double expected;
  };
  // The rows near the limits pin correct rounding. The long decimal is the exact value of the
  // double nearest 0.1, 2e-324 lies below half of the smallest subnormal (about 4.94e-324) and so
  // becomes zero, and 4.9e-324 rounds up to that subnormal, which the literal 5e-324 also denotes.
  const Case cases[] = {
      {" -1.5e3 ", -1500.0},
      {"1_000.5", 1000.5},
      {"1e1_0", 1e10},
      {"Infinity", kInf},
      {"iNF", kInf},
      {"-inf", -kInf},
      {"+.5", 0.5},
      {"1.", 1.0},
      {"1.e5", 1e5},
      {"1e+5", 1e5},
      {"1E5", 1e5},
      {"-0", -0.0},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"1e999", kInf},
      {"-1e999", -kInf},
      {"1.7976931348623159e308", kInf},  // just past the largest double
      {"1e-999", 0.0},
      {"2e-324", 0.0},
      {"4.9e-324", 5e-324},
      {"\xC2\xA0 2.5\xE3\x80\x80", 2.5},  // U+00A0 ... U+3000 around it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<double> d = parse_float_text(c.text);
    // This has to be fatal, since the next lines dereference the optional.
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, c.expected);
    // Equality alone would let "-0" pass as 0.0, because the two zeros compare equal; the sign bit
    // tells them apart.
    EXPECT_EQ(std::signbit(*d), std::signbit(c.expected));
  }
  // NaN differs from every value, itself included, so these texts cannot sit in the table above.
  for (const char* nan_text : {"nan", "-nan", "NaN"}) {
    SCOPED_TRACE(nan_text);
    std::optional<double> d = parse_float_text(nan_text);
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(std::isnan(*d));
    EXPECT_FALSE(std::signbit(*d));  // the sign is not applied to NaN
  }
}

TEST(ParseFloatText, RefusedTexts) {
  for (const char* text : {"", " ", "-", "+", ".", "0x10", "1__0", "_1", "1_", "1_.5", "1e_5",
                           "--1", "+-1", "e5", "1e", ".e5", "1.2.3", "1-2", "1,5", "1 5",
                           "1e5.0", "infinit", "nan1", "\xD9\xA1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_float_text(text).has_value());
  }
}

TEST(TrimWhiteSpace, UnicodeWhiteSpaceOnly) {
  EXPECT_EQ(unicode::trim_white_space("\t\n a b\r\xE2\x80\xA8"), "a b");  // U+2028 at the end
  // The literal is split because a hex escape takes as many hex digits as follow, and "a" is one.
  EXPECT_EQ(unicode::trim_white_space("\x1F" "a"), "\x1F" "a");  // U+001F is not White_Space
  EXPECT_EQ(unicode::trim_white_space(" \xC2\xA0 "), "");
}

}  // namespace
}  // namespace ov::coerce
