// The words a unit text is made of: 49 symbols, five special words and the SI prefixes.
#pragma once

#include <optional>
#include <string_view>

#include "units/unit_exponent.h"

namespace ov::units {

// One word's meaning: factor to base units, additive offset (°C only) and dimensions.
struct UnitWord {
  double factor = 1.0;
  double offset = 0.0;
  Dimensions dims{};
};

// The meaning of a whole word, looked up in this order: the symbol table as written ("min",
// "mi", "mol", "mmHg", "ft" are symbols of their own), the special words (°, deg, rev, °C,
// degC), then an SI prefix in front of a symbol that takes one (mm, kWh, kΩ, µs). nullopt
// for anything else: kkg, Mt, kh, mrev, kdeg, °F. Matching is case-sensitive.
[[nodiscard]] std::optional<UnitWord> unit_symbol(std::string_view word);

}  // namespace ov::units
