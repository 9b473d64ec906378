// Explanation texts: a capability's template filled with the values of one answer.
//
// A placeholder is "{kind:name}": "in" reads the named input, "out" the named output, "val"
// the output or else the input (value and unit), "unit" the same lookup but writes the unit
// alone. A brace that does not open a well-formed placeholder is ordinary text; a placeholder
// that names a value the data lacks voids the whole template, so the caller tries its next one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"

namespace ov::explain {

enum class PlaceholderKind : unsigned char { In, Out, Val, Unit };

struct ExplanationPlaceholder {
  PlaceholderKind kind;
  std::string_view name;  // points into the text given to parse_placeholder
  std::size_t length;     // bytes after the opening brace, the closing brace included
};

// Reads the placeholder that starts right after an opening brace: "in:rate} ..." gives
// {In, "rate", 8}. Nothing when the text does not start with one ("{price}", "{in: x}").
[[nodiscard]] std::optional<ExplanationPlaceholder> parse_placeholder(std::string_view after_brace);

// The template filled from `data`, an object {"inputs": {name: {"value", "unit"}},
// "outputs": {...}}; nothing when any placeholder stays unresolved.
[[nodiscard]] std::optional<std::string> render_explanation(std::string_view template_text,
                                                            const json::Value& data);

// One JSON value as explanation text: integers as written, other numbers with 6 significant
// digits (1234567.0 -> 1.23457e+06) or as many more as it takes not to read as a whole
// number they are not (1.0000007 -> 1.000001), booleans as yes/no, lists "[a, b]", {"re", "im"} as
// "1.5 - 2i", other objects "{a: 1, b: yes}". Nothing for null or anything holding a null.
[[nodiscard]] std::optional<std::string> value_to_text(const json::Value& value);

}  // namespace ov::explain
