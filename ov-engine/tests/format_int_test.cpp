/*
 * Checks what format_int gives for a whole number and a format spec: finished text, an error whose
 * message sits in the same text field, or a declined result. Expected texts for successful cases
 * go mostly through one helper, which runs the GMP overload and then the 64-bit one where the
 * value fits. The error, declined and digit-limit tests call format_int directly, since they look
 * at the result's state as well as its text.
 */
#include "num/number_text.h"

#include <gtest/gtest.h>

namespace ov::num {
namespace {

// Formats through both entry points: the 64-bit one and the GMP one.
void expect_int_text(const mpz_class& value, std::string_view spec, std::string_view text) {
  SCOPED_TRACE(value.get_str() + " with '" + std::string(spec) + "'");
  const TextResult big = format_int(value, spec);
  EXPECT_TRUE(big.ok()) << big.text;
  EXPECT_EQ(big.text, text);
  // Values outside long, such as 18446744073709551616, have no 64-bit counterpart, and get_si
  // would return a truncated number for them, so they stop at the GMP check.
  if (value.fits_slong_p()) {
    const TextResult small = format_int(std::int64_t{value.get_si()}, spec);
    EXPECT_TRUE(small.ok()) << small.text;
    EXPECT_EQ(small.text, text);
  }
}

// The extremes matter here: -9223372036854775808 has a magnitude one above the largest int64, so a
// plain signed negation would overflow before the digits are written. With "#", the sign comes
// before the base prefix, as in -0XFF.
TEST(NumberTextFormatInt, MatchesPython) {
  // Expected texts from python3: format(v, spec).
  struct Case {
    // Kept as decimal text because several values are too large for any built-in integer literal;
    // mpz_class parses them.
    const char* value;
    const char* spec;
    const char* text;
  } cases[] = {
      {"255", "#06x", "0x00ff"},
      {"-5", "04", "-005"},
      {"1234567", ",", "1,234,567"},
      {"255", "_b", "1111_1111"},
      {"255", "X", "FF"},
      {"255", "#o", "0o377"},
      {"65", "c", "A"},
      {"8364", "c", "\u20ac"},
      {"65", ">3c", "  A"},
      {"65", "03c", "00A"},
      {"0", "", "0"},
      {"0", "+", "+0"},
      {"42", "+d", "+42"},
      {"42", " d", " 42"},
      {"-42", " d", "-42"},
      {"42", "*^9", "***42****"},
      {"42", "<6", "42    "},
      {"-42", "=+8", "-     42"},
      {"255", "#b", "0b11111111"},
      {"-255", "#X", "-0XFF"},
      {"1234567", "_", "1_234_567"},
      {"11259375", "_x", "ab_cdef"},
      {"12345", "n", "12345"},
      {"-9223372036854775808", "", "-9223372036854775808"},
      {"-9223372036854775808", "#x", "-0x8000000000000000"},
      {"9223372036854775807", "_", "9_223_372_036_854_775_807"},
      {"18446744073709551615", "x", "ffffffffffffffff"},
      {"18446744073709551616", "d", "18446744073709551616"},
      {"18446744073709551616", ",", "18,446,744,073,709,551,616"},
      {"-18446744073709551615", "+_", "-18_446_744_073_709_551_615"},
      {"1267650600228229401496703205376", "x", "10000000000000000000000000"},
      {"-1267650600228229401496703205376", "#_o", "-0o20_0000_0000_0000_0000_0000_0000_0000_0000"},
  };
  for (const Case& c : cases) expect_int_text(mpz_class(c.value), c.spec, c.text);
}

TEST(NumberTextFormatInt, DeparturesFromPython) {
  // Zero padding is not grouped (Python: -0,000,003).
  expect_int_text(-3, "010,", "-000000003");
  // An explicit alignment keeps the space fill (Python: 50000).
  expect_int_text(5, "<05", "5    ");
  // "c" ignores precision and grouping (Python refuses both).
  expect_int_text(65, ".2c", "A");
  expect_int_text(65, ",c", "A");
}

// For "c" the value must be a code point outside the surrogates: 55296 and 57343 are the ends of
// 0xD800 to 0xDFFF, and 1114112 is 0x110000, one past the last. 18446744073709551616 is 2^64,
// whose low 64 bits are zero, so narrowing it before the range check would wrongly accept it.
TEST(NumberTextFormatInt, Errors) {
  struct Case {
    const char* value;
    const char* spec;
    const char* message;
  } cases[] = {
      {"-1", "c", "%c arg not in range(0x110000)"},
      {"1114112", "c", "%c arg not in range(0x110000)"},
      {"55296", "c", "%c arg not in range(0x110000)"},
      {"57343", "c", "%c arg not in range(0x110000)"},
      {"18446744073709551616", "c", "%c arg not in range(0x110000)"},
      {"5", ".2", "Precision not allowed in integer format specifier"},
      {"5", ".0d", "Precision not allowed in integer format specifier"},
      {"5", ",x", "Cannot specify ',' with 'x'."},
      {"5", ",X", "Cannot specify ',' with 'X'."},
      {"5", ",b", "Cannot specify ',' with 'b'."},
      {"5", ",o", "Cannot specify ',' with 'o'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " with '" + c.spec + "'");
    const TextResult r = format_int(mpz_class(c.value), c.spec);
    EXPECT_TRUE(r.is_error());
    EXPECT_EQ(r.text, c.message);
  }
  // 1114111 is 0x10FFFF, the highest code point, and still formats.
  EXPECT_EQ(format_int(std::int64_t{1114111}, "c").text, "\U0010FFFF");
}

TEST(NumberTextFormatInt, DeclinesNonIntegerSpecs) {
  // Declined differs from an error: no message is checked. The list mixes valid specs of
  // non-integer types, such as ".2f", with ones that do not parse, such as "." and "1048577".
  for (const char* spec : {"e", "f", ".2f", "g", "%", "s", "xx", ".", "1048577", "\u20ac"}) {
    SCOPED_TRACE(spec);
    EXPECT_TRUE(format_int(std::int64_t{65}, spec).is_declined());
    EXPECT_TRUE(format_int(mpz_class(65), spec).is_declined());
  }
}

TEST(NumberTextFormatInt, DecimalDigitLimit) {
  mpz_class largest_allowed;
  mpz_ui_pow_ui(largest_allowed.get_mpz_t(), 10, 4300);
  // Copied before the subtraction: 10^4300 has 4301 digits and is refused, while one less is 4300
  // nines and passes.
  const mpz_class refused = largest_allowed;
  largest_allowed -= 1;

  const TextResult full = format_int(largest_allowed, "+");
  ASSERT_TRUE(full.ok());
  // 4300 digits plus the sign, which does not count towards the limit.
  EXPECT_EQ(full.text.size(), 4301u);

  for (const char* spec : {"", "d", "n", ","}) {
    SCOPED_TRACE(spec);
    const TextResult r = format_int(refused, spec);
    EXPECT_TRUE(r.is_error());
    EXPECT_EQ(r.text,
              "Exceeds the limit (4300 digits) for integer string conversion; "
              "use sys.set_int_max_str_digits() to increase the limit");
  }
  // Other bases have no limit.
  EXPECT_TRUE(format_int(refused, "x").ok());
}

}  // namespace
}  // namespace ov::num
