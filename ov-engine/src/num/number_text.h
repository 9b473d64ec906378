// Number text: Python's repr of floats, complex numbers, strings and big integers, and the
// format() mini-language over plain C++ numbers. Pure functions: no runtime values, no
// exceptions, no locale. The value runtime picks the function by the value's kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace ov::num {

// Python's default limit on the digits of an integer's decimal text (sign not counted).
inline constexpr std::size_t kIntMaxStrDigits = 4300;

// Writers of "f", "%" and "e" clamp their precision to this; the engine never asks for more.
inline constexpr std::uint64_t kMaxFixedPrecision = 65535;

// A text, an error message, or a refusal to handle the input at all.
struct TextResult {
  enum class Status : std::uint8_t { ok, error, declined };
  Status status = Status::ok;
  std::string text;  // the text when ok, the message when error, empty when declined

  [[nodiscard]] bool ok() const noexcept { return status == Status::ok; }
  [[nodiscard]] bool is_error() const noexcept { return status == Status::error; }
  [[nodiscard]] bool is_declined() const noexcept { return status == Status::declined; }
};

// ---- repr ------------------------------------------------------------------------------

// Python's repr: 0.1+0.2 -> 0.30000000000000004, 1e16 -> 1e+16, 100.0 -> 100.0, nan, -inf.
[[nodiscard]] std::string float_repr(double x);
// The same text written at `out`, which has room for kFloatReprCapacity chars; returns its end.
// For writers that append many numbers without a string for each.
inline constexpr std::size_t kFloatReprCapacity = 40;  // "-" + 17 digits + "." + "e-324" fit
char* write_float_repr(char* out, double x);

// Python's repr of complex(re, im): 0j, 2j, (-0+0j), (1-0j), (nan+1j), (1+infj).
[[nodiscard]] std::string complex_repr(double re, double im);

// Quoted text with Python's escapes: it's -> "it's", a\nb -> 'a\nb'. Only characters below
// 32 and 127 are escaped; everything above 127 is copied as is.
[[nodiscard]] std::string str_repr(std::string_view utf8);

// Decimal text of an integer, or an error holding the 4300-digit refusal message. Magnitudes
// of 14289 bits or more are refused without converting.
[[nodiscard]] TextResult bigint_to_decimal(const mpz_class& value);

// ---- format() mini-language -------------------------------------------------------------

// [[fill]align][sign][z][#][0][width][grouping][.precision][type]
struct FormatSpec {
  bool has_precision = false;
  std::uint64_t precision = 0;
  std::string type;              // empty, or one character (UTF-8)
  std::uint64_t width = 0;       // characters; at most 1048576
  char32_t fill = U' ';
  char sign = '-';               // '+', '-' or ' '
  std::optional<char> align;     // '<', '>', '^' or '='
  std::optional<char> grouping;  // ',' or '_'
  bool alternate = false;        // '#'
  bool zero = false;             // '0' before the width
};

// Parses a spec; nullopt when it is invalid (width above 1048576, "." without digits,
// overflowing numbers, or a type of two or more characters).
[[nodiscard]] std::optional<FormatSpec> parse_format_spec(std::string_view spec);

// sign + prefix + body padded to spec.width characters (UTF-8 code points) with spec.fill,
// placed by spec.align or, when the spec has none, by default_align.
[[nodiscard]] std::string pad_formatted(const FormatSpec& spec, std::string_view sign,
                                        std::string_view prefix, std::string_view body,
                                        char default_align);

// format(int, spec) for the integer presentations (none, d, n, b, o, x, X, c). Declines an
// invalid spec or any other type, so the caller can format the value as a float instead;
// errors carry Python's messages ("Precision not allowed in integer format specifier", ...).
[[nodiscard]] TextResult format_int(std::int64_t value, std::string_view spec);
[[nodiscard]] TextResult format_int(const mpz_class& value, std::string_view spec);

// format(float, spec); never fails. An invalid spec, or one without width, alignment and
// space sign, is read in the short form: [+][,|_][.precision][type]. Unknown types give
// repr. "_" groups the integer digits as "," does: 353811.0 with _.2f -> 353_811.00.
[[nodiscard]] std::string format_float(double x, std::string_view spec);

// Fixed point with `precision` digits after the point, correctly rounded: 2.675 -> 2.67,
// -0.0 -> -0.00. NaN and infinities give nan, inf, -inf. Grouping adds "," every 3 digits.
[[nodiscard]] std::string format_fixed(double x, std::uint64_t precision, bool grouping);

// Scientific with `precision` digits after the point: 1234.5, 2 -> 1.23e+03.
// NaN and infinities give nan, inf, -inf.
[[nodiscard]] std::string format_scientific(double x, std::uint64_t precision);

// The general format with `digits` significant digits (0 counts as 1), trailing zeros
// dropped: 1234567.0, 6 -> 1.23457e+06; 100000.0 -> 100000; 999999.7 -> 1e+06; -0.0 -> -0.
[[nodiscard]] std::string format_sig_digits(double x, unsigned digits);

// The same, with as many more digits (at most 17) as it takes for a value below 1000 not to
// read as a whole number it is not: a class or a count told by the fraction would contradict
// "1" for 1.0000007 at 6 digits, which gives 1.000001. Within a billionth of the whole number
// the difference is taken as rounding in the computation (1.0000000000000002 stays 1); an
// amount in the thousands (17029.98 at 6 digits, 17030) reads as rounded anyway.
[[nodiscard]] std::string format_sig_digits_not_whole(double x, unsigned digits);

// "," between groups of three integer digits after an optional "-": -1234567.5 ->
// -1,234,567.5. Text without leading digits (nan, inf) comes back unchanged.
[[nodiscard]] std::string insert_commas(std::string_view number_text);

// Exact fixed-point text of a fraction: q × 10^precision rounded half to even.
// 1/8, 2 -> 0.12; -1/1000, 2 -> -0.00; 5/2, 0 -> 2. The text has about `precision` digits, so
// the caller keeps precision to what memory allows.
[[nodiscard]] std::string format_fraction_fixed(const mpq_class& q, std::uint64_t precision);

}  // namespace ov::num
