// Number literals: the JSON number grammar and exact readers of the literal text. The
// conversions use std::from_chars / std::to_chars, which are correctly rounded and ignore the
// locale.
#include "json/json.h"
#include "json/json_number.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace ov::json {
namespace detail {
namespace {

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t at) noexcept {
  while (at < text.size() && is_digit(text[at])) ++at;
  return at;
}

// from_chars reports out-of-range instead of rounding to infinity or zero. Which of the two
// is decided by the decimal order of the first significant digit: out-of-range literals are
// far from order 0 (beyond 1e308 or below 1e-323), so its sign is enough.
//   "1e400" -> order 400 (overflow); "0.001e-400" -> order -403 (underflow);
//   "17976931348623159e292" -> order 308 (overflow).
bool literal_overflows(std::string_view literal) noexcept {
  std::size_t at = literal.front() == '-' ? 1 : 0;
  const std::size_t int_begin = at;
  const std::size_t int_end = skip_digits(literal, at);
  std::int64_t order = 0;
  bool found = false;
  for (std::size_t i = int_begin; i < int_end; ++i) {
    if (literal[i] != '0') {
      order = static_cast<std::int64_t>(int_end - i) - 1;
      found = true;
      break;
    }
  }
  at = int_end;
  if (at < literal.size() && literal[at] == '.') {
    const std::size_t frac_begin = at + 1;
    at = skip_digits(literal, frac_begin);
    for (std::size_t i = frac_begin; !found && i < at; ++i) {
      if (literal[i] != '0') {
        order = -static_cast<std::int64_t>(i - frac_begin) - 1;
        found = true;
      }
    }
  }
  if (!found) return false;  // all digits zero: "0e999" is zero, not infinity
  if (at < literal.size()) {  // exponent, saturated well past any order that matters
    ++at;
    const bool negative = literal[at] == '-';
    if (literal[at] == '-' || literal[at] == '+') ++at;
    constexpr std::int64_t kCap = std::int64_t{1} << 40;
    std::int64_t exponent = 0;
    for (; at < literal.size() && exponent < kCap; ++at) exponent = exponent * 10 + (literal[at] - '0');
    order += negative ? -exponent : exponent;
  }
  return order > 0;
}

}  // namespace

NumberScan scan_number(std::string_view text, std::size_t start) noexcept {
  std::size_t at = start;
  if (at < text.size() && text[at] == '-') ++at;
  if (at >= text.size() || !is_digit(text[at])) return {NumberScan::Error::no_digits, at};
  at = text[at] == '0' ? at + 1 : skip_digits(text, at);
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = at + 1;
    at = skip_digits(text, fraction);
    if (at == fraction) return {NumberScan::Error::no_fraction_digits, at};
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = at;
    at = skip_digits(text, exponent);
    if (at == exponent) return {NumberScan::Error::no_exponent_digits, at};
  }
  return {NumberScan::Error::none, at};
}

double valid_literal_to_double(std::string_view literal) noexcept {
  double x = 0.0;
  const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), x);
  (void)end;
  if (ec == std::errc()) return x;
  const double magnitude = literal_overflows(literal) ? std::numeric_limits<double>::infinity() : 0.0;
  return literal.front() == '-' ? -magnitude : magnitude;
}

}  // namespace detail

bool is_number_literal(std::string_view text) noexcept {
  const detail::NumberScan scan = detail::scan_number(text, 0);
  return scan.error == detail::NumberScan::Error::none && scan.end == text.size();
}

std::optional<std::int64_t> literal_to_i64(std::string_view literal) noexcept {
  if (!is_number_literal(literal)) return std::nullopt;
  std::int64_t n = 0;
  const char* last = literal.data() + literal.size();
  const auto [end, ec] = std::from_chars(literal.data(), last, n);
  if (ec != std::errc() || end != last) return std::nullopt;  // out of range, or "." / "e" follows
  return n;
}

std::optional<std::uint64_t> literal_to_u64(std::string_view literal) noexcept {
  if (!is_number_literal(literal) || literal.front() == '-') return std::nullopt;
  std::uint64_t n = 0;
  const char* last = literal.data() + literal.size();
  const auto [end, ec] = std::from_chars(literal.data(), last, n);
  if (ec != std::errc() || end != last) return std::nullopt;
  return n;
}

std::optional<double> literal_to_double(std::string_view literal) noexcept {
  if (!is_number_literal(literal)) return std::nullopt;
  return detail::valid_literal_to_double(literal);
}

}  // namespace ov::json
