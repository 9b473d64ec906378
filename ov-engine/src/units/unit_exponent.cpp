#include "units/unit_exponent.h"

#include <cstddef>

#include "units/unit_text.h"

namespace ov::units {

namespace {

__extension__ using Wide = __int128;
__extension__ using UWide = unsigned __int128;

constexpr Wide kMinI64 = INT64_MIN;
constexpr Wide kMaxI64 = INT64_MAX;

UWide magnitude(Wide x) { return x < 0 ? UWide(0) - UWide(x) : UWide(x); }

UWide gcd(UWide a, UWide b) {
  while (b != 0) {
    const UWide r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// num/den with any signs and 128-bit parts, reduced and checked against the 64-bit range.
std::optional<UnitExponent> reduce_wide(Wide num, Wide den) {
  if (den == 0) return std::nullopt;
  if (num == 0) return UnitExponent{};
  if (den < 0) {
    num = -num;  // |num| and |den| stay below 2^127 for every caller
    den = -den;
  }
  const UWide g = gcd(magnitude(num), UWide(den));
  num /= Wide(g);
  den /= Wide(g);
  if (num < kMinI64 || num > kMaxI64 || den > kMaxI64) return std::nullopt;
  return UnitExponent{static_cast<std::int64_t>(num), static_cast<std::int64_t>(den)};
}

// Decimal digits after an optional sign, within the signed 64-bit range ("+5", "-12"; not
// "", "-", "1_0"). The form Rust's and Python's integer readers accept.
std::optional<std::int64_t> parse_signed_digits(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  Wide value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kMaxI64 + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < kMinI64 || value > kMaxI64) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

// "n/d": each side trimmed and read as a signed integer.
std::optional<UnitExponent> parse_fraction(std::string_view text, std::size_t slash) {
  const auto num = parse_signed_digits(trim_unit_space(text.substr(0, slash)));
  const auto den = parse_signed_digits(trim_unit_space(text.substr(slash + 1)));
  if (!num || !den) return std::nullopt;
  return reduce_wide(*num, *den);
}

// "a.b": the signs in front of a decide, then the digits of a and b form one integer that is
// divided by 10^len(b). "-1.25" -> -125/100 -> -5/4.
std::optional<UnitExponent> parse_decimal(std::string_view text, std::size_t point) {
  constexpr std::size_t kMaxFractionDigits = 18;
  const bool negative = text.front() == '-';
  std::string_view whole = text.substr(0, point);
  while (!whole.empty() && (whole.front() == '+' || whole.front() == '-')) whole.remove_prefix(1);
  const std::string_view fraction = text.substr(point + 1);
  if (fraction.size() > kMaxFractionDigits) return std::nullopt;

  // The two parts joined: at most 60-odd characters in practice, but any length is handled.
  char joined[64];
  if (whole.size() + fraction.size() > sizeof joined) return std::nullopt;  // beyond 64 bits
  std::size_t n = 0;
  for (char c : whole) joined[n++] = c;
  for (char c : fraction) joined[n++] = c;
  const auto digits = parse_signed_digits(std::string_view(joined, n));
  if (!digits) return std::nullopt;

  Wide den = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) den *= 10;
  const Wide num = negative ? -Wide(*digits) : Wide(*digits);
  return reduce_wide(num, den);
}

}  // namespace

std::optional<UnitExponent> UnitExponent::make(std::int64_t num, std::int64_t den) {
  return reduce_wide(num, den);
}

std::optional<UnitExponent> add(UnitExponent a, UnitExponent b) {
  return reduce_wide(Wide(a.num) * b.den + Wide(b.num) * a.den, Wide(a.den) * b.den);
}

std::optional<UnitExponent> subtract(UnitExponent a, UnitExponent b) {
  return reduce_wide(Wide(a.num) * b.den - Wide(b.num) * a.den, Wide(a.den) * b.den);
}

std::optional<UnitExponent> multiply(UnitExponent a, UnitExponent b) {
  return reduce_wide(Wide(a.num) * b.num, Wide(a.den) * b.den);
}

bool is_dimensionless(const Dimensions& dims) noexcept {
  for (const UnitExponent& e : dims) {
    if (!e.is_zero()) return false;
  }
  return true;
}

std::optional<UnitExponent> parse_unit_exponent(std::string_view text) {
  text = trim_unit_space(text);
  if (text.empty()) return std::nullopt;
  if (const auto slash = text.find('/'); slash != std::string_view::npos) {
    return parse_fraction(text, slash);
  }
  if (const auto point = text.find('.'); point != std::string_view::npos) {
    return parse_decimal(text, point);
  }
  const auto whole = parse_signed_digits(text);
  if (!whole) return std::nullopt;
  return UnitExponent{*whole, 1};
}

}  // namespace ov::units
