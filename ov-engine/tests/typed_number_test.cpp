// One number as typed: marks, grouping and the faults that refuse it.
#include "coerce/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace ov::coerce {
namespace {

TEST(TypedNumber, ReadsTheMarksPeopleType) {
  struct Case {
    std::string text;
    double expected;
  };
  const Case cases[] = {
      {"5%", 0.05},
      {"6.5%", 0.065},
      {"6.5 %", 0.065},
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
      {"- $ 1 000", -1000},
      {"\u20ac1.5e3", 1500},  // €
      {"\u00a3.5", 0.5},      // £
      {"\u20b9100", 100},     // ₹
      // Blanks group thousands as commas do, one blank of any kind between groups.
      {"250 000", 250000},
      {"1 234 567.5", 1234567.5},
      {"250\u00a0000", 250000},  // a no-break space
      {"\u22124", -4},           // the minus sign
      {" 12 ", 12},
      {"1_000.5", 1000.5},
      {"12_345_678", 12345678},
      {"0.123", 0.123},
      {"0", 0},
      {"1.", 1},
      {"2e-3", 0.002},
      {"1e-320", 1e-320},  // subnormal, still a double
      {"0e-999", 0},       // a zero written small is zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TypedNumberReading read = read_typed_number(c.text, true);
    ASSERT_TRUE(std::holds_alternative<TypedNumber>(read));
    EXPECT_EQ(std::get<TypedNumber>(read).value, c.expected);
  }
  EXPECT_NE(0.0007, 0.07 / 100);  // why the exponent is shifted rather than divided
}

TEST(TypedNumber, KeepsTheDigitsOfAWholeNumber) {
  struct Case {
    std::string text, plain;
  };
  const Case cases[] = {
      {" 12,500 ", "12500"}, {"+7", "7"}, {"\u22124", "-4"}, {"1_000", "1000"},
      {"9,223,372,036,854,775,808", "9223372036854775808"}, {"$1,200.50", "1200.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TypedNumberReading read = read_typed_number(c.text, false);
    ASSERT_TRUE(std::holds_alternative<TypedNumber>(read));
    EXPECT_EQ(std::get<TypedNumber>(read).plain, c.plain);
  }
}

TEST(TypedNumber, ReadsTheWordsOfFloat) {
  for (const char* word : {"inf", "-Infinity", "nan", "NaN"}) {
    SCOPED_TRACE(word);
    TypedNumberReading read = read_typed_number(word, false);
    ASSERT_TRUE(std::holds_alternative<TypedNumber>(read));
    EXPECT_FALSE(std::isfinite(std::get<TypedNumber>(read).value));
  }
}

TEST(TypedNumber, NamesWhyATextIsRefused) {
  using enum NumberFault;
  struct Case {
    std::string text;
    bool percent_taken;
    NumberFault fault;
  };
  const Case cases[] = {
      // Not a number's text at all.
      {"", true, NotANumber}, {"abc", true, NotANumber}, {"5 percent", true, NotANumber},
      {"%", true, NotANumber}, {"%5", true, NotANumber}, {"5%%", true, NotANumber},
      {"5%5", true, NotANumber}, {"5e2%", true, NotANumber}, {"-%", true, NotANumber},
      {"inf%", true, NotANumber}, {"nan%", true, NotANumber}, {"$", true, NotANumber},
      {"5$", true, NotANumber}, {"$$5", true, NotANumber}, {"$5%", true, NotANumber},
      {"-$-5", true, NotANumber}, {"--5%", true, NotANumber}, {"$+-5", true, NotANumber},
      {"A$5", true, NotANumber}, {"0x10", true, NotANumber},
      {"1.2.3", true, NotANumber}, {"$inf", true, NotANumber}, {"2]", true, NotANumber},
      // Commas or blanks that do not group digits in threes, or mix the two.
      {"1,5", true, Grouping}, {"1,23", true, Grouping}, {",5", true, Grouping},
      {"5,", true, Grouping}, {"1,,000", true, Grouping}, {"12,34,567", true, Grouping},
      {"1,2345", true, Grouping}, {"1234,567", true, Grouping}, {",500", true, Grouping},
      {"1,000,", true, Grouping}, {"1.5,000", true, Grouping}, {"1,000.000,5", true, Grouping},
      {"5 5", true, Grouping}, {"1 2 3", true, Grouping}, {"1  000", true, Grouping},
      {"1,000 000", true, Grouping}, {"1, 000", true, Grouping}, {"1,000_000", true, Grouping},
      {"1.000 5", true, Grouping},
      // Underscores group in threes as commas do; a first group that starts with 0 is a
      // decimal comma ("0,123" is not 123).
      {"1_2", true, Grouping}, {"1__0", true, Grouping}, {"1_0000", true, Grouping},
      {"1.000_5", true, Grouping}, {"0,123", true, Grouping}, {"-0,5", true, Grouping},
      {"0 123", true, Grouping}, {"012,345", true, Grouping}, {"0_001", true, Grouping},
      // A percent sign where the input takes no percentage.
      {"2500%", false, Percent}, {"50 %", false, Percent}, {"-1,000%", false, Percent},
      // Beyond the doubles, whatever marks surround the digits.
      {"1e400", false, TooLarge}, {"-1e400", false, TooLarge}, {std::string(400, '9'), false, TooLarge},
      {"$1e999", false, TooLarge}, {"1e-999", false, TooSmall}, {"-0.0001e-330", false, TooSmall},
      {"1e-330%", true, NotANumber},  // no exponent with a percent sign, however small
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.percent_taken ? " (percent taken)" : ""));
    TypedNumberReading read = read_typed_number(c.text, c.percent_taken);
    ASSERT_TRUE(std::holds_alternative<NumberFault>(read));
    EXPECT_EQ(static_cast<int>(std::get<NumberFault>(read)), static_cast<int>(c.fault));
  }
}

}  // namespace
}  // namespace ov::coerce
