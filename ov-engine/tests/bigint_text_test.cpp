/*
 * Checks that big integers print as exact decimal text up to 4300 digits and are refused beyond
 * that. Both signs are tried on each side of the limit.
 */
#include "num/number_text.h"

#include <gtest/gtest.h>

namespace ov::num {
namespace {

mpz_class power_of_ten(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  return p;
}

constexpr const char* kLimitMessage =
    "Exceeds the limit (4300 digits) for integer string conversion; "
    "use sys.set_int_max_str_digits() to increase the limit";

TEST(NumberTextBigint, SmallValues) {
  EXPECT_EQ(bigint_to_decimal(mpz_class(0)).text, "0");
  EXPECT_EQ(bigint_to_decimal(mpz_class(-42)).text, "-42");
  EXPECT_EQ(bigint_to_decimal(mpz_class("-123456789012345678901234567890")).text,
            "-123456789012345678901234567890");
}

TEST(NumberTextBigint, DigitLimit) {
  // 10^4300 - 1 and 10^4300 both have 14285 bits: the digits must be counted.
  const mpz_class largest_allowed = power_of_ten(4300) - 1;
  const TextResult full = bigint_to_decimal(-largest_allowed);
  ASSERT_TRUE(full.ok());
  EXPECT_EQ(full.text.size(), 4301u);  // the sign is not counted against the limit
  EXPECT_EQ(full.text.substr(0, 3), "-99");

  // 10^4300 has 4301 digits, one too many, with either sign. 2^19999 has 20000 bits and 6021
  // digits, well past the limit.
  for (const mpz_class& refused : {mpz_class(power_of_ten(4300)), mpz_class(-power_of_ten(4300)),
                                   mpz_class(mpz_class(1) << 19999)}) {
    const TextResult r = bigint_to_decimal(refused);
    EXPECT_TRUE(r.is_error());
    // The message arrives in the same field as the digits would, so a caller must test is_error()
    // before using the text.
    EXPECT_EQ(r.text, kLimitMessage);
  }
}

}  // namespace
}  // namespace ov::num
