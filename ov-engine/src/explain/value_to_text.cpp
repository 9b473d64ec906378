/*
 * Turns one JSON value into readable text, calling itself for the items of lists and the members
 * of objects. Numbers are handled from their literal, so an integer never passes through a double,
 * and other numbers are shortened. A null at any depth makes the whole result empty-handed, which
 * append_placeholder reports as an unresolved placeholder.
 */
#include "explain/explanation.h"

#include <cmath>

#include "num/number_text.h"

namespace ov::explain {
namespace {

constexpr unsigned kExplanationDigits = 6;

// 6 significant digits, or more where those would read as a whole number the value is not.
std::string number_digits(double x) { return num::format_sig_digits_not_whole(x, kExplanationDigits); }

// A literal without ".", "e" or "E" keeps every digit; "-0" reads as the integer 0.
std::string number_literal_text(std::string_view literal) {
  // "1234567" keeps its seven digits, while "1234567.0" is formatted as 1.23457e+06.
  if (literal.find_first_of(".eE") == std::string_view::npos) {
    return literal == "-0" ? std::string("0") : std::string(literal);
  }
  return number_digits(json::literal_to_double(literal).value_or(NAN));
}

// "{re} {sign} {|im|}i"; the sign follows im's sign bit, so -0.0 gives "1 - 0i".
std::optional<std::string> complex_text(const json::Value& re, const json::Value& im) {
  const auto re_text = re.number_text();
  const auto im_text = im.number_text();
  if (!re_text || !im_text) return std::nullopt;
  const double re_x = json::literal_to_double(*re_text).value_or(NAN);
  const double im_x = json::literal_to_double(*im_text).value_or(NAN);
  // A NaN can carry a sign bit too; leaving it out gives it a plain " + ".
  const bool negative = !std::isnan(im_x) && std::signbit(im_x);
  // The sign is already written, so the digits come from the absolute value: re 1.5 and im -2 give
  // "1.5 - 2i", not "1.5 + -2i".
  return number_digits(re_x) + (negative ? " - " : " + ") + number_digits(std::fabs(im_x)) + "i";
}

bool is_complex_object(const json::Value& value) {
  // Exactly two members: an object with "re", "im" and a third one is written as an ordinary
  // object.
  return value.size() == 2 && value.find("re") != nullptr && value.find("im") != nullptr;
}

}  // namespace

std::optional<std::string> value_to_text(const json::Value& value) {
  switch (value.kind()) {
    case json::Kind::Null:
      return std::nullopt;
    case json::Kind::Bool:
      return std::string(*value.as_bool() ? "yes" : "no");
    case json::Kind::Number:
      return number_literal_text(*value.number_text());
    case json::Kind::String:
      return std::string(*value.as_string());
    case json::Kind::Array: {
      std::string text = "[";
      bool first = true;
      for (const json::Value& item : value.items()) {
        auto item_text = value_to_text(item);
        // One item without text voids the list: [1, null] gives nothing, not "[1]".
        if (!item_text) return std::nullopt;
        if (!first) text += ", ";
        first = false;
        text += *item_text;
      }
      return text + "]";
    }
    case json::Kind::Object: {
      // This choice is final: if "re" or "im" is not a number the result is nothing, with no
      // return to the "{re: ...}" form.
      if (is_complex_object(value)) return complex_text(*value.find("re"), *value.find("im"));
      std::string text = "{";
      bool first = true;
      for (const json::Member& member : value.members()) {
        auto member_text = value_to_text(member.value);
        if (!member_text) return std::nullopt;
        if (!first) text += ", ";
        first = false;
        // Names and string values go in without quotes or escapes, since the text is for reading
        // and not for parsing back.
        text += member.name + ": " + *member_text;
      }
      return text + "}";
    }
  }
  return std::nullopt;
}

}  // namespace ov::explain
