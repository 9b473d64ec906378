// Reading unit texts such as km/h, kg*m^2/s^2, m², J/(kg*K) or °C into a factor to base units,
// an offset and exact dimension exponents. Pure functions of the text; safe on any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "units/unit_exponent.h"

namespace ov::units {

// One unit in base units: a value v in this unit is v × factor + offset (kg, m, s, A, K,
// mol, cd, rad). Only °C and degC have an offset (273.15).
struct ParsedUnit {
  double factor = 1.0;
  double offset = 0.0;
  Dimensions dims{};

  [[nodiscard]] bool is_offset_unit() const noexcept { return offset != 0.0; }
  // Whether the unit measures the same thing as a kind with these dimensions.
  [[nodiscard]] bool fits(const Dimensions& kind_dims) const noexcept { return dims == kind_dims; }
};

// A value given in `unit`, in base units. Differences (a kind whose values are intervals,
// such as a temperature change) take the factor only: 5 °C warmer is 5 K warmer.
[[nodiscard]] inline double to_base_units(double value, const ParsedUnit& unit,
                                          bool is_difference) noexcept {
  return is_difference ? value * unit.factor : value * unit.factor + unit.offset;
}

// The inverse of to_base_units: a value in base units as it reads in `unit`.
[[nodiscard]] inline double from_base_units(double value, const ParsedUnit& unit,
                                            bool is_difference) noexcept {
  return (is_difference ? value : value - unit.offset) / unit.factor;
}

// A ParsedUnit, or the reason the text is not one.
class [[nodiscard]] UnitResult {
 public:
  UnitResult(ParsedUnit unit) noexcept : state_(unit) {}  // NOLINT: implicit on purpose
  static UnitResult failure(std::string message) noexcept {
    return UnitResult(std::move(message));
  }

  [[nodiscard]] bool ok() const noexcept { return state_.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }
  // Only when ok().
  [[nodiscard]] const ParsedUnit& unit() const { return std::get<0>(state_); }
  // Only when !ok().
  [[nodiscard]] const std::string& error() const { return std::get<1>(state_); }

 private:
  explicit UnitResult(std::string message) noexcept : state_(std::move(message)) {}
  std::variant<ParsedUnit, std::string> state_;
};

// Reads a unit text. Factors are joined by "*" and "/" strictly left to right (J/kg*K is
// J·K/kg; J/(kg*K) needs the parentheses), each factor taking at most one power (^2, ^-1,
// ^0.5, ^(1/2)); "1" is the dimensionless unit, so 1/s reads. Failures, first one wins:
//   "empty or oversized unit"  nothing left after trimming, or over 60 characters
//   "not a unit: {}"           the text as given: a stray character, "m2", "1s", "m^+2",
//                              "N m", a missing factor, an unreadable power
//   "unknown unit: {}"         the word: "kkg", "°F"
//   "unbalanced parenthesis"   "(m/s"
//   "an offset unit cannot be combined with another unit"   "°C/s"
//   "an offset unit cannot be raised to a power"             "°C^2"
[[nodiscard]] UnitResult parse_unit_for_quantity(std::string_view text);

}  // namespace ov::units
