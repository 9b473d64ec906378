// Internal to the JSON module: the number-literal scanner shared by the literal readers and
// the parser, and the double reader for literals already known to be valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ov::json::detail {

// Result of scanning the longest JSON number at a position:
//   number = [ "-" ] ( "0" / digit1-9 *digit ) [ "." 1*digit ] [ ( "e" / "E" ) [ "+" / "-" ] 1*digit ]
struct NumberScan {
  enum class Error : std::uint8_t { none, no_digits, no_fraction_digits, no_exponent_digits };
  Error error = Error::none;
  std::size_t end = 0;  // one past the literal, or the offset of the offending character
};

// Scans from `start`; stops before the first character that cannot extend the number, so
// "01" scans as "0" and the caller decides what the "1" means.
[[nodiscard]] NumberScan scan_number(std::string_view text, std::size_t start) noexcept;

// The nearest double of a valid literal, with overflow to +-inf and underflow to +-0.0.
[[nodiscard]] double valid_literal_to_double(std::string_view literal) noexcept;

}  // namespace ov::json::detail
