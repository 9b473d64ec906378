// Numbers typed with a percent sign, group commas or a currency sign.
#include "coerce/marked_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ov::coerce {
namespace {

TEST(MarkedNumber, ReadsTheMarksPeopleType) {
  struct Case {
    std::string text;
    double expected;
  };
  const Case cases[] = {
      {"5%", 0.05},
      {"6.5%", 0.065},
      {"0.07%", 0.0007},  // the double nearest 7e-4, not 0.07 / 100 (one ulp off)
      {"-2%", -0.02},
      {".5%", 0.005},
      {"1,250.5%", 12.505},
      {"250,000", 250000},
      {"1,234,567.89", 1234567.89},
      {"-12,345", -12345},
      {"999,999,999,999,999,999,999", 999999999999999999999.0},
      {"$250,000", 250000},
      {"$5", 5},
      {"-$5", -5},
      {"$-5", -5},
      {"+$5", 5},
      {"\u20ac1.5e3", 1500},  // €
      {"\u00a3.5", 0.5},      // £
      {"\u20b9100", 100},     // ₹
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<double> read = read_marked_number(c.text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.expected);
  }
  EXPECT_NE(0.0007, 0.07 / 100);  // why the exponent is shifted rather than divided
}

TEST(MarkedNumber, RefusesMarksOutOfPlaceAndPlainNumbers) {
  const char* refused[] = {
      // No mark: the plain reader's business.
      "5", "-1.5e3", "", "abc",
      // Commas that are not groups of three after one to three digits.
      "1,5", "12,34,567", "1,2345", "1234,567", ",500", "1,", "1,000,", "1,000.000,5", "1.5,000",
      // Percent signs out of place or doubled, or with an exponent.
      "%", "%5", "5%%", "5%5", "5e2%", "-%", "inf%", "nan%",
      // Currency signs out of place, doubled, or with a percent sign.
      "$", "5$", "$$5", "$5%", "-$-5", "--5%", "$+-5", "A$5",
      // Blanks and underscores are not this reader's.
      "6.5 %", "$ 5", "1_000%", "1,000_000",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_EQ(read_marked_number(text), std::nullopt);
  }
}

}  // namespace
}  // namespace ov::coerce
