// The unit written after a number, the text of a list token as a JSON array, and the
// sameness of two such values: shared by every path of the question reader, so that a unit
// or a list means the same thing everywhere.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ask/question_tokens.h"
#include "json/json.h"
#include "units/parse_unit.h"

namespace ov::ask {

struct UnitReading {
  std::string text;        // the unit tokens' sources joined
  std::size_t tokens = 0;  // how many tokens it uses
  units::ParsedUnit unit;
};

// The longest unit over at most 7 tokens after the Number token at p, the first a word, "%" or "°",
// the others also numbers and "/ ^ * ( ) -" written close: "10 m/s" reads m/s, "5 /s" nothing.
[[nodiscard]] std::optional<UnitReading> read_unit_after(std::span<const QuestionToken> tokens,
                                                         std::size_t p);

// Levels of nesting of a list met by following first elements down; an empty list ends the count.
[[nodiscard]] inline std::size_t list_depth(const json::Value& list) {
  return list.size() > 0 && list.items()[0].is_array() ? 1 + list_depth(list.items()[0]) : 1;
}

// An array of numbers or arrays (at most two levels inside the outer one, 2000 elements
// each) from JSON or a forgiving bracket text ("[+5, .5,]"); "(1, 2)" reads as [1, 2].
[[nodiscard]] std::optional<json::Value> read_list_literal(std::string_view text);

// Arrays element by element, numbers within a relative 1e-9; nothing else is the same.
[[nodiscard]] bool same_json_values(const json::Value& a, const json::Value& b);

// The finite value of a JSON number; nothing for other values or overflowing texts.
[[nodiscard]] std::optional<double> finite_number(const json::Value& v);

}  // namespace ov::ask
