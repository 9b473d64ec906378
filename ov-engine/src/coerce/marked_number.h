// A single number typed into one field with the marks people write around it: a
// trailing percent sign, commas between groups of three digits, a leading currency
// sign. List items never come here: in a list a comma separates items.
#pragma once

#include <optional>
#include <string_view>

namespace ov::coerce {

// The number of a text that carries at least one of the marks, the rest being a plain
// decimal (digits, an optional fraction and, without a percent sign, an exponent):
//   "5%" -> 0.05          "6.5%" -> 0.065       "0.07%" -> 0.0007 (the double nearest 7e-4)
//   "250,000" -> 250000   "1,234,567.89" -> 1234567.89
//   "$250,000" -> 250000  "-$5" and "$-5" -> -5  "€1.5e3" -> 1500
// Nothing for a text without a mark (the plain reader's business), for a mark out of
// place or doubled, for blanks, and for a currency sign with a percent sign:
//   "1,5"  "12,34,567"  "1,2345"  ",500"  "%5"  "5%%"  "5$"  "$$5"  "$5%"  "5e2%"  "6.5 %"
std::optional<double> read_marked_number(std::string_view text);

}  // namespace ov::coerce
