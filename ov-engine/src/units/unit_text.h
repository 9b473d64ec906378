// The lexical side of unit texts: trimming, normalising typographic forms (m², kg·m, the
// minus sign U+2212, "**" for powers) and splitting into tokens. Everything works in
// caller-owned fixed buffers, so reading a unit allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ov::units {

// Longest unit text, in characters after normalising and trimming.
inline constexpr std::size_t kMaxUnitChars = 60;

// The text without Unicode White_Space at either end.
[[nodiscard]] std::string_view trim_unit_space(std::string_view text);

// A normalised unit text: at most kMaxUnitChars characters, so 4 bytes each always fit.
struct NormalisedUnit {
  std::array<char, kMaxUnitChars * 4> bytes;
  std::size_t size = 0;
  [[nodiscard]] std::string_view view() const { return {bytes.data(), size}; }
};

// Trims the text and replaces "²" by "^2", "³" by "^3", "·" and "⋅" by "*", "−" by "-", then
// every "**" by "^" (left to right, no overlap: "***" gives "^*"). False when the result is
// empty or longer than kMaxUnitChars characters.
[[nodiscard]] bool normalise_unit_text(std::string_view text, NormalisedUnit& out);

enum class UnitTokenKind : std::uint8_t {
  open,    // (
  close,   // )
  times,   // *
  divide,  // /
  one,     // a lone 1: the dimensionless unit
  power,   // ^2, ^-1, ^2.5, ^(1/2), ^( -3 )
  word,    // letters and ° µ μ Ω, or "%"
};

struct UnitToken {
  UnitTokenKind kind;
  std::string_view text;  // word: the word; power: the text after "^"; else the character
};

// Every token is at least one character long, so a normalised text never has more.
struct UnitTokens {
  std::array<UnitToken, kMaxUnitChars> items;
  std::size_t size = 0;
};

// Splits a normalised text into tokens, skipping white space between them. False for a
// character that starts no token, a "1" followed by a letter, digit, "." or "_", or a "^"
// without a well-formed exponent after it.
[[nodiscard]] bool tokenize_unit(std::string_view normalised, UnitTokens& out);

// The exponent written in a power token's text, blanks and parentheses removed: "( 1 / 2 )"
// gives "1/2". The result points into `buffer`.
[[nodiscard]] std::string_view power_exponent_text(std::string_view power_text,
                                                   std::array<char, kMaxUnitChars>& buffer);

}  // namespace ov::units
