// Whether a verified value has enough certain digits to be shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formula/shown_unit.h"

namespace ov::formula {

// |error| / |value|; 0 for a value of 0. A bound that is not a number counts as an infinite
// one: it must never pass for a small one (NaN > 1e-5 is false).
[[nodiscard]] double relative_uncertainty(double value, double error_bound);

// The number of decimal digits an uncertainty leaves certain: floor(-log10 u), at least 0.
[[nodiscard]] int certain_digits(double relative_uncertainty);

// The OUT_OF_SCOPE message when more than 1e-5 of the value (in base units) is uncertain;
// none otherwise. `relation_name` opens it, `phrase` and `target` name the value, which it
// shows in `unit`.
[[nodiscard]] std::optional<std::string> unreliable_value_message(std::string_view relation_name,
                                                                  std::string_view phrase,
                                                                  std::string_view target,
                                                                  double value, double error_bound,
                                                                  const ShownUnit& unit);

}  // namespace ov::formula
