// One number as a person types it into a field, a list or a matrix cell: the one rule every
// reader of an input's number text follows.
//
//   an optional sign (+, - or U+2212) and currency sign, in either order ("-$5", "$-5"),
//   digits, grouped in threes after one to three leading digits (the first not a 0) by
//   commas, by single blanks or by Python's underscores ("12,500", "250 000", "1_000";
//   never "1,5", "12,34", "5 5", "1_2", nor "0,123", which is a decimal comma),
//   an optional fraction and exponent ("1,250.5", "2e-3"), or one of the words inf,
//   infinity, nan,
//   an optional percent sign ("6.5%", "6.5 %" are 0.065), read only where the input takes
//   a rate or a share as a decimal, and never with a currency sign or an exponent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "num/beyond_doubles.h"

namespace ov::coerce {

struct TypedNumber {
  double value = 0;   // infinite or NaN only when written as a word
  std::string plain;  // the decimal without marks or separators: "-12500", "0.5e3"
  bool percent = false;
};

enum class NumberFault : std::uint8_t {
  NotANumber,  // no number's text at all
  Grouping,    // commas or blanks inside the digits that do not group them in threes
  Percent,     // a percent sign where the input takes no percentage
  TooLarge,    // beyond the largest double
  TooSmall,    // not zero, yet nearer zero than the smallest double
};

using TypedNumberReading = std::variant<TypedNumber, NumberFault>;

// Reads the whole text (white space at both ends ignored). `percent_taken` says whether
// the input takes a rate or share, for which "5%" is 0.05.
[[nodiscard]] TypedNumberReading read_typed_number(std::string_view text, bool percent_taken);

// The refusal of an input's value, without a final full stop: "n: 'abc' is not a number",
// "rate: '1,5' is not a number: commas and blanks ...", "years: '25%' is a percentage, but
// years ...", "principal: the number 1e400 is too large". `repr` is the value as messages
// quote it, `written` its text as typed.
[[nodiscard]] std::string number_fault_message(NumberFault fault, std::string_view symbol,
                                               std::string_view repr, std::string_view written);

}  // namespace ov::coerce
