// The shortest text of a number that reads back as the same number, for what Copy puts on
// the clipboard: the answer's literal "25.0" is copied as 25, as the value row shows it.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// A decimal literal of a float as the fewest digits that read back to the same double,
// laid out as Python's repr lays them out but without a ".0" of a whole number, nor "+" or
// leading zeros in an exponent:
//   "25.0" -> "25"       "0.1" -> "0.1"        "1e-07" -> "1e-7"      "1e+21" -> "1e21"
//   "-0.0" -> "-0"       "9007199254740992.0" -> "9007199254740992"
// An integer literal is exact at any length and is given back as it is; so is a text that
// is no finite decimal number (a list, a word, "1e999").
[[nodiscard]] std::string shortest_number_text(std::string_view literal);

}  // namespace orvane
