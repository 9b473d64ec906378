#include "num/number_text.h"

#include <limits>

#include <gtest/gtest.h>

namespace ov::num {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FloatCase {
  double x;
  const char* spec;
  const char* text;
};

void expect_float_texts(const FloatCase* first, const FloatCase* last) {
  for (; first != last; ++first) {
    SCOPED_TRACE(testing::Message() << first->x << " with '" << first->spec << "'");
    EXPECT_EQ(format_float(first->x, first->spec), first->text);
  }
}

TEST(NumberTextFormatFloat, MatchesPython) {
  // Expected texts from python3: format(x, spec).
  static constexpr FloatCase cases[] = {
      {1.5, "", "1.5"},
      {0.125, ".0%", "12%"},  // tie goes to even
      {0.5, ".0%", "50%"},
      {0.1, "%", "10.000000%"},
      {kInf, "%", "inf%"},
      {1.0, "g", "1"},
      {123456789.0, "g", "1.23457e+08"},
      {1.0 / 3, ".10g", "0.3333333333"},
      {0.000012345, ".3g", "1.23e-05"},
      {12345.678, ",g", "12,345.7"},
      {-0.0, "g", "-0"},
      {1234567.891, ",.2f", "1,234,567.89"},
      {-1234567.0, ",.0f", "-1,234,567"},
      {3.14159, ">10.2f", "      3.14"},
      {-3.14159, "08.3f", "-003.142"},
      {1.5, "*^7", "**1.5**"},
      {2.5, "10", "       2.5"},
      {kNaN, ">6", "   nan"},
      {-kInf, ">6", "  -inf"},
      {-kInf, "=+7", "-   inf"},
      {1.5, "+.1f", "+1.5"},
      {1.5, " .1f", " 1.5"},
      {-1.5, " .1f", "-1.5"},
      {kNaN, " f", " nan"},
      {kNaN, "+f", "+nan"},
      {1.5, "+", "+1.5"},
      {0.1, "f", "0.100000"},
      {2.675, ".2f", "2.67"},  // the double lies just below the tie
      {1.25, ".1f", "1.2"},
      {1.35, ".1f", "1.4"},
      {-0.0, ".2f", "-0.00"},
      {-0.001, ".2f", "-0.00"},
      {1e22, "f", "10000000000000000000000.000000"},
      {kInf, "f", "inf"},
      {1234.5, ".2e", "1.23e+03"},
      {-1234.5, ".0e", "-1e+03"},
      {1e-310, ".3e", "1.000e-310"},
      {5e-324, "e", "4.940656e-324"},
      {1.7976931348623157e308, ".3e", "1.798e+308"},
      {-kInf, "e", "-inf"},
      // "_" groups the integer digits in threes, as "," does
      {1234567.5, "_.1f", "1_234_567.5"},
      {1234567.5, ">12_.1f", " 1_234_567.5"},
      {353811.0, "+_.2f", "+353_811.00"},
      {12345.678, "_g", "12_345.7"},
      {12345.678, "_.1%", "1_234_567.8%"},
      {-1234567.0, "_.0f", "-1_234_567"},
      {1234.5, "_e", "1.234500e+03"},
      {kInf, "_.2f", "inf"},
      // Valid specs without width, alignment or space sign: the flags a float ignores
      // ("-", "z", "#", "0") leave the precision and type in force.
      {0.5, "_.2f", "0.50"},
      {1.5, "-.1f", "1.5"},
      {62.71583718661785, "z.1f", "62.7"},
      {1.5, "#.2f", "1.50"},
      {1.5, "0.3e", "1.500e+00"},
  };
  expect_float_texts(std::begin(cases), std::end(cases));
}

TEST(NumberTextFormatFloat, DeparturesFromPython) {
  static constexpr FloatCase cases[] = {
      {1.5, "d", "1.5"},    // an unknown type gives repr (Python refuses)
      {0.1 + 0.2, "n", "0.30000000000000004"},
      {1234.5, "E", "1.234500e+03"},  // upper-case types still write lower-case letters
      {1e6, "G", "1e+06"},
      {kInf, "F", "inf"},
      {0.1 + 0.2, "+", "+0.3"},  // no type: 12 significant digits (Python: repr)
      {1.0, ".2", "1"},          // (Python: 1.0)
      {1.5, ".+2f", "1.50"},     // the short form allows "+" in the precision
      // Invalid specs are read in the short form; a precision that is not "." and digits
      // there does not count, and a type text of two or more characters gives repr.
      {1.5, ".f", "1.500000"},
      {1.5, "1048577.1f", "1.500000"},
      {1.5, "5.2ff", "1.5"},
      {1.5, "+xx", "1.5"},  // repr is the whole result: no plus flag
      {-0.0001, "z.2f", "-0.00"},                // "z" is accepted and ignored
      {-1.5, "<05", "-1.5 "},                   // explicit alignment keeps the space fill
  };
  expect_float_texts(std::begin(cases), std::end(cases));
}

TEST(NumberTextFormatFloat, FixedAndScientificWriters) {
  EXPECT_EQ(format_fixed(1234567.891, 2, true), "1,234,567.89");
  EXPECT_EQ(format_fixed(0.125 * 100, 0, false), "12");
  EXPECT_EQ(format_fixed(-kInf, 2, true), "-inf");
  EXPECT_EQ(format_fixed(kNaN, 2, false), "nan");
  EXPECT_EQ(format_scientific(kNaN, 2), "nan");
  EXPECT_EQ(format_scientific(-0.0, 2), "-0.00e+00");
  // Precisions beyond the writers' limit are clamped rather than allocated.
  EXPECT_EQ(format_fixed(1.5, 1'000'000'000'000, false).size(), 2 + kMaxFixedPrecision);
  EXPECT_EQ(format_scientific(1.5, 1'000'000'000'000).size(), 6 + kMaxFixedPrecision);
}

TEST(NumberTextInsertCommas, GroupsLeadingDigits) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},         {"-", "-"},           {"123", "123"},       {"1000", "1,000"},
      {"-1234567.5", "-1,234,567.5"},         {"1234e+05", "1,234e+05"},
      {"nan", "nan"},   {"-inf", "-inf"},     {"+1234", "+1234"},   {"123456", "123,456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(insert_commas(c.in), c.out);
  }
}

}  // namespace
}  // namespace ov::num
