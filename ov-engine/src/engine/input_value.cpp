/*
 * Brings JSON values into the four forms of InputValue and writes them back as text for messages.
 * Numbers are sorted into their form by input_value_from_literal, whichever way they come in. On
 * the way out, input_value_repr is the base that the words, text and row writers fall back on.
 */
#include "engine/input_value.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "num/beyond_doubles.h"
#include "num/number_text.h"
#include "py/json_text.h"

namespace ov {

InputValue input_value_from_json(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::String: return std::string(*v.as_string());
    case json::Kind::Number: return input_value_from_literal(*v.number_text());
    default: return v;
  }
}

InputValue input_value_from_literal(std::string_view literal) {
  // The integer reading is tried first, so "5" stays an integer; a literal it does not take goes
  // on to the double.
  if (std::optional<int64_t> i = json::literal_to_i64(literal)) return *i;
  std::optional<double> d = json::literal_to_double(literal);
  if (!d) return NAN;
  // Kept as written, so that the readers can say it is too large or too small.
  if (num::beyond_doubles(literal, *d)) {
    if (std::optional<json::Value> kept = json::Value::from_literal(literal)) return std::move(*kept);
  }
  return *d;
}

InputValue input_value_from_json(json::Value&& v) {
  // Texts and numbers change form and go through the copying overload; null, booleans, lists and
  // objects are moved in as they are.
  if (v.is_string() || v.is_number()) return input_value_from_json(std::as_const(v));
  return std::move(v);
}

std::string input_value_repr(const InputValue& v) {
  // The case numbers are the positions of the alternatives in InputValue, so reordering that
  // variant means changing these cases too.
  switch (v.index()) {
    case 0: return num::str_repr(std::get<std::string>(v));
    case 1: return std::to_string(std::get<int64_t>(v));
    case 2: return num::float_repr(std::get<double>(v));
    default: {
      const json::Value& j = std::get<json::Value>(v);
      // A number no double holds, as it was written.
      if (std::optional<std::string_view> literal = j.number_text()) return std::string(*literal);
      return py::format_value_list(j);
    }
  }
}

std::string input_value_words(const InputValue& v) {
  const json::Value* j = std::get_if<json::Value>(&v);
  if (!j || j->is_number() || j->is_string()) return input_value_repr(v);
  if (std::optional<bool> b = j->as_bool()) return *b ? "true" : "false";
  if (j->is_array()) {
    // Shown as it stands when nothing in it is named otherwise: [1, 'a'].
    const auto plain = [](const json::Value& item) { return item.is_number() || item.is_string(); };
    const std::span<const json::Value> items = j->items();
    // An empty list counts as plain, since all_of holds when there are no items.
    return std::all_of(items.begin(), items.end(), plain) ? input_value_repr(v) : "a list";
  }
  if (j->is_object()) return "an object";
  // Null is what remains once numbers, texts, booleans, lists and objects are handled.
  return "an empty value";
}

std::string input_value_text(const InputValue& v) {
  if (const std::string* text = std::get_if<std::string>(&v)) return *text;
  return input_value_repr(v);
}

std::string input_row_repr(const std::vector<InputValue>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += input_value_repr(items[i]);
  }
  return out + "]";
}

std::optional<std::vector<InputValue>> input_value_to_list(const InputValue& v) {
  const json::Value* j = std::get_if<json::Value>(&v);
  if (!j) return std::nullopt;
  std::vector<InputValue> items;
  if (j->is_array()) {
    items.reserve(j->size());
    // Converting item by item turns numbers into integers or doubles; nested lists and objects
    // stay JSON values.
    for (const json::Value& item : j->items()) items.push_back(input_value_from_json(item));
    return items;
  }
  if (j->is_object()) {
    items.reserve(j->size());
    // The names become texts in member order, and the members' values are dropped.
    for (const json::Member& m : j->members()) items.push_back(m.name);
    return items;
  }
  return std::nullopt;
}

}  // namespace ov
