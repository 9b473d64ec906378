// Converting one given value to its input's declared type, with messages in the
// user's terms that begin with the input's symbol.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "coerce/coerced_input.h"
#include "engine/input_value.h"
#include "pack/declared_input.h"

namespace ov {

// A failed coercion: a sentence without its final full stop, or, without a
// message, the wrong-shape failure (not a list where the type needs one), which
// the caller words itself.
struct CoerceFailure {
  std::optional<std::string> message;
};

using CoerceResult = std::variant<CoercedInput, CoerceFailure>;

// A successful coercion to the variant T, built in place.
template <class T>
CoerceResult accepted(T value) {
  return CoerceResult(std::in_place_index<0>, std::in_place_type<T>, std::move(value));
}

// Dispatches on the declared type: "text", "choice", "boolean", "integer",
// "vector", "matrix", "edges"; any other type fails with "{}: unknown input type {}".
CoerceResult coerce_value(const InputSpec& spec, const InputValue& value);

// One number of a list, a matrix cell or an edge weight, read by the rule of typed
// numbers (coerce/typed_number.h) with the percent sign the input takes: a finite double,
// or the message that says why not.
std::variant<double, std::string> coerce_number_item(const InputValue& value,
                                                     const InputSpec& spec);

// The refusal of a count outside min_length..max_length: "{}: needs at least {}
// entries, got {}" or "{}: allows at most {} entries, got {}".
std::optional<std::string> check_count(const InputSpec& spec, uint64_t count);

// The two readers of structured types.
CoerceResult coerce_matrix(const InputSpec& spec, const InputValue& value);
CoerceResult coerce_edges(const InputSpec& spec, const InputValue& value);

}  // namespace ov
