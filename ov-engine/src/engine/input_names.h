// Reading what a person types: the name of a formula capability's quantity, and a value
// with its unit. Both answer nothing instead of failing; the caller words the message.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/input_value.h"
#include "pack/model_package.h"

namespace ov {

// The one quantity that `given` means, or null. Stages, the first that decides wins:
//   1. a quantity's exact name (bytes, no trimming);
//   2. with a "/": kind/role ("speed/initial"; "speed/" means role "plain"), and nothing
//      else is tried;
//   3. the kind in words ("time", "Elapsed_Time" is read as "elapsed time");
//   4. a label of the package, by (kind, role), else by kind alone; decides either way;
//   5. a quantity's description.
// From stage 3 on, `given` is trimmed, lowered, and its "_" read as blanks. Several
// matches in a stage give null (stage 3 then goes on to the labels).
[[nodiscard]] const QuantitySpec* resolve_input_name(std::span<const QuantitySpec> quantities,
                                                     const ModelPackage& package,
                                                     std::string_view given);

// A number and the unit it was written in.
struct NumberWithUnit {
  double number;
  std::string unit;
};

// Splits a given value into a number and a unit text: "3.5 km/h" -> (3.5, "km/h"),
// "-2e3m" -> (-2000, "m"), ".5 s" -> (0.5, "s"), "1e" -> (1, "e"), "1/2 m" -> (1, "/2 m").
// A text without a unit, an integer and a float take `default_unit`. Nothing for a text
// that does not start (after blanks) with a number ("km", "", ".") and for JSON values.
// The unit text is not checked here: the unit reader decides whether "apples" is a unit.
[[nodiscard]] std::optional<NumberWithUnit> read_value_text(const InputValue& value,
                                                            std::string_view default_unit);

}  // namespace ov
