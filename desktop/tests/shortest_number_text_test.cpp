#include "app/shortest_number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>

namespace orvane {
namespace {

double read(std::string_view text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Expected texts: Python's repr of float(literal) without a whole number's ".0" and with
// the exponent's "+" and leading zeros dropped (python3 -c 'print(repr(float("1e+21")))').
TEST(ShortestNumberText, AFloatIsCopiedInItsFewestDigits) {
  const struct {
    const char* literal;
    const char* copied;
  } cases[] = {
      {"25.0", "25"},
      {"0.1", "0.1"},
      {"0.30000000000000004", "0.30000000000000004"},
      {"1e-07", "1e-7"},
      {"1.5e-05", "1.5e-5"},
      {"0.0001", "0.0001"},
      {"1e+21", "1e21"},
      {"1e+16", "1e16"},
      {"1234567890123456.0", "1234567890123456"},
      {"1.2345678901234568e+17", "1.2345678901234568e17"},
      {"-1199.1010503055138", "-1199.1010503055138"},
      {"2.5E-300", "2.5e-300"},
      {"1.7976931348623157e+308", "1.7976931348623157e308"},
      {"0.0", "0"},
      {"-0.0", "-0"},
      {"100.50", "100.5"},
  };
  for (const auto& c : cases) {
    const std::string copied = shortest_number_text(c.literal);
    EXPECT_EQ(copied, c.copied) << c.literal;
    // It reads back to the very same double, the sign of zero included.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read(copied)), std::bit_cast<std::uint64_t>(read(c.literal)))
        << c.literal;
  }
}

// Integers are exact at any length, and what is no finite number is not touched.
TEST(ShortestNumberText, IntegersAndOtherTextsStayAsTheyAre) {
  for (const char* literal : {"25", "-0", "9007199254740993", "123456789012345678901234567890", "[25.0, 0.5]",
                              "none", "1e999", "-1e999", "nan", "inf", " 25.0", "25.0 ", "", "1.5.2"}) {
    EXPECT_EQ(shortest_number_text(literal), literal) << literal;
  }
}

}  // namespace
}  // namespace orvane
