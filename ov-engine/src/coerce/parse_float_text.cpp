/*
 * Turns a whole text into one double, or into nothing when it is no number. The text is trimmed
 * and loses its sign, then the words for infinity and NaN are tried before the decimal path. There
 * underscores are dropped first, since neither the grammar check nor std::from_chars takes them.
 * The grammar check also yields a magnitude, needed only when std::from_chars reports a value out
 * of range.
 */
#include "coerce/parse_float_text.h"

#include <charconv>
#include <limits>
#include <string>

#include "unicode/unicode.h"

namespace ov::coerce {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Only `text` is folded, so `lower` must already be in lower case.
bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// The body without its underscores, each of which must sit between two digits
// (1_000 passes; 1__0, _1, 1_ and 1_.5 do not).
std::optional<std::string> without_digit_separators(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '_') {
      out.push_back(body[i]);
      continue;
    }
    if (i == 0 || i + 1 == body.size() || !is_digit(body[i - 1]) || !is_digit(body[i + 1])) {
      return std::nullopt;
    }
  }
  return out;
}

// Checks digits[.digits][(e|E)[sign]digits] with at least one mantissa digit, and
// gives the decimal exponent of the leading non-zero digit (1.5e3 -> 3, 0.02 -> -2;
// 0 for a zero mantissa), which tells an overflow from an underflow.
std::optional<int64_t> check_decimal(std::string_view s) {
  size_t i = 0;
  int64_t int_digits = 0, digits = 0, first_nonzero = -1;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (is_digit(s[i])) {
      if (first_nonzero < 0 && s[i] != '0') first_nonzero = digits;
      ++digits;
      if (!point) ++int_digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t start = i;
    for (; i < s.size() && is_digit(s[i]); ++i) {
      // Once the value reaches 1'000'000'000 further digits are consumed but not added, so it
      // stays below 10^10 and cannot overflow int64_t.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');  // saturates
    }
    if (i == start) return std::nullopt;
    if (negative) exponent = -exponent;
  }
  // Anything left over, such as the blank in "250 000", refuses the text.
  if (i != s.size()) return std::nullopt;
  if (first_nonzero < 0) return 0;
  // For "0.02", int_digits is 1 and first_nonzero is 2, so 1 - 1 - 2 gives -2.
  return int_digits - 1 - first_nonzero + exponent;
}

}  // namespace


std::optional<double> parse_float_text(std::string_view text) {
  std::string_view body = unicode::trim_white_space(text);
  bool negative = false;
  // std::from_chars accepts no leading "+", so the sign comes off here; a second one finds no
  // digit in check_decimal and fails.
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body.empty()) return std::nullopt;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (equals_ignoring_ascii_case(body, "inf") || equals_ignoring_ascii_case(body, "infinity")) {
    return negative ? -kInf : kInf;
  }
  if (equals_ignoring_ascii_case(body, "nan")) return std::numeric_limits<double>::quiet_NaN();

  std::optional<std::string> plain = without_digit_separators(body);
  if (!plain) return std::nullopt;
  std::optional<int64_t> magnitude = check_decimal(*plain);
  if (!magnitude) return std::nullopt;

  double value = 0.0;
  const char* first = plain->data();
  const char* last = first + plain->size();
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // std::from_chars leaves `value` unchanged here: "1e400" has magnitude 400 and becomes
    // infinity, "1e-400" becomes zero.
    value = *magnitude > 0 ? kInf : 0.0;
  } else if (ec != std::errc() || end != last) {
    return std::nullopt;
  }
  // Negating last keeps the sign of "-0" and of an overflow.
  return negative ? -value : value;
}

}  // namespace ov::coerce
