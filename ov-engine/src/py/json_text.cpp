/*
 * Writes a parsed JSON value as Python-style text in one recursive walk that appends to a single
 * shared string. format_value_list starts with an empty string, and append_text picks the wording
 * by kind, calling itself for array items and member values, so the stack depth follows the
 * nesting of the input.
 */
#include "py/json_text.h"

#include <cmath>

#include "num/number_text.h"

namespace ov::py {

namespace {

void append_text(std::string& out, const json::Value& v);

void append_number(std::string& out, std::string_view literal) {
  // The integer reading comes first, so an integer beyond int64 falls through to the double below
  // and is written as a float.
  if (std::optional<int64_t> i = json::literal_to_i64(literal)) {
    out += std::to_string(*i);
    return;
  }
  std::optional<double> d = json::literal_to_double(literal);
  // An infinite double and a literal with no double reading both end as nan, so "inf" is not
  // written.
  out += d && !std::isinf(*d) ? num::float_repr(*d) : "nan";
}

void append_text(std::string& out, const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::Null: out += "None"; break;
    case json::Kind::Bool: out += *v.as_bool() ? "True" : "False"; break;
    case json::Kind::Number: append_number(out, *v.number_text()); break;
    case json::Kind::String: out += num::str_repr(*v.as_string()); break;
    case json::Kind::Array: {
      out += '[';
      bool first = true;
      for (const json::Value& item : v.items()) {
        if (!first) out += ", ";
        first = false;
        append_text(out, item);
      }
      out += ']';
      break;
    }
    case json::Kind::Object: {
      out += '{';
      bool first = true;
      for (const json::Member& m : v.members()) {
        if (!first) out += ", ";
        first = false;
        out += num::str_repr(m.name);
        out += ": ";
        append_text(out, m.value);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string format_value_list(const json::Value& v) {
  std::string out;
  append_text(out, v);
  return out;
}

}  // namespace ov::py
