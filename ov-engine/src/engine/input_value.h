// A given input as a request states it: a name and a value in one of four forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/json.h"

namespace ov {

// text (a JSON string), integer (a JSON number written as a 64-bit integer),
// float (any other JSON number that a double holds), or a JSON value kept as parsed
// (null, booleans, lists, objects, and numbers beyond the doubles such as 1e400 or
// 1e-999, kept as written so that messages can say they are too large or too small).
using InputValue = std::variant<std::string, int64_t, double, json::Value>;

struct GivenInput {
  std::string name;
  InputValue value;
};

InputValue input_value_from_json(const json::Value& v);
// The same, taking a list or object over instead of copying it.
InputValue input_value_from_json(json::Value&& v);
// A JSON number literal as input_value_from_json reads it.
InputValue input_value_from_literal(std::string_view literal);

// The value for messages: a text quoted ('2.5%'), an integer in decimal, a float by
// its repr, a JSON number as written (1e400), any other JSON value as Python prints the
// parsed object (True, None, [1, 'a']).
std::string input_value_repr(const InputValue& v);

// The value as a message to the user names it: a text quoted ('2.5%'), a number as
// input_value_repr writes it, true or false, "an empty value" for null, a list of numbers
// and texts as input_value_repr writes it ([1, 'a']), "a list" for any other and "an
// object" for an object (never Python's None, True or {'a': 1}).
std::string input_value_words(const InputValue& v);

// A text as it stands; anything else as input_value_repr.
std::string input_value_text(const InputValue& v);

// "[" + the items' reprs joined by ", " + "]".
std::string input_row_repr(const std::vector<InputValue>& items);

// What list() would make of the value: the items of a JSON list (numbers read as
// the request reader reads them) or the member names of a JSON object; nothing for
// every other value.
std::optional<std::vector<InputValue>> input_value_to_list(const InputValue& v);

}  // namespace ov
