#include "app/shortest_number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace orvane {

namespace {

// "1e+21" -> "1e21", "1e-07" -> "1e-7"; a fixed text is left alone.
std::string without_exponent_padding(std::string text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::size_t digits = e + 1;
  std::string sign;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
    if (text[digits] == '-') sign = "-";
    ++digits;
  }
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  return text.substr(0, e + 1) + sign + text.substr(digits);
}

}  // namespace

std::string shortest_number_text(std::string_view literal) {
  const bool is_integer = literal.find_first_of(".eE") == std::string_view::npos;
  double value = 0.0;
  const char* end = literal.data() + literal.size();
  const auto [stop, error] = std::from_chars(literal.data(), end, value);
  if (is_integer || error != std::errc() || stop != end || !std::isfinite(value)) return std::string(literal);
  // Fixed from 1e-4 up to 1e16, as Python's repr lays a float out, so a value copied reads
  // as the row shows it; an exponent outside.
  char buffer[32];  // at most 24 characters either way: 17 digits, a sign, a point, "e-308"
  const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string text(buffer, scientific.ptr);
  const int exponent = std::stoi(text.substr(text.find('e') + 1));
  if (value != 0.0 && (exponent < -4 || exponent >= 16)) return without_exponent_padding(text);
  const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, fixed.ptr);
}

}  // namespace orvane
