#include "explain/explanation.h"

#include <cmath>

#include "num/number_text.h"

namespace ov::explain {
namespace {

constexpr unsigned kExplanationDigits = 6;

bool reads_as_whole(std::string_view text) { return text.find_first_of(".en") == std::string_view::npos; }

// 6 significant digits, but more where those read as a whole number the value is not: a
// class or a count told by the fraction would contradict "1" for 1.0000007, so it shows
// as 1.000001. Within a billionth of the whole number the difference is taken as rounding
// in the computation (1.0000000000000002 stays 1). Only below 1000, where classes and
// counts of periods live: an amount in the thousands (17029.98 as 17030) reads as rounded.
std::string number_digits(double x) {
  std::string text = num::format_sig_digits(x, kExplanationDigits);
  const double whole = std::round(x);
  if (!reads_as_whole(text) || std::fabs(x) >= 1000 || std::fabs(x - whole) <= 1e-9 * std::fabs(whole)) return text;
  for (unsigned digits = kExplanationDigits + 1; digits <= 17 && reads_as_whole(text); ++digits) {
    text = num::format_sig_digits(x, digits);
  }
  return text;
}

// A literal without ".", "e" or "E" keeps every digit; "-0" reads as the integer 0.
std::string number_literal_text(std::string_view literal) {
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
  const bool negative = !std::isnan(im_x) && std::signbit(im_x);
  return number_digits(re_x) + (negative ? " - " : " + ") + number_digits(std::fabs(im_x)) + "i";
}

bool is_complex_object(const json::Value& value) {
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
        if (!item_text) return std::nullopt;
        if (!first) text += ", ";
        first = false;
        text += *item_text;
      }
      return text + "]";
    }
    case json::Kind::Object: {
      if (is_complex_object(value)) return complex_text(*value.find("re"), *value.find("im"));
      std::string text = "{";
      bool first = true;
      for (const json::Member& member : value.members()) {
        auto member_text = value_to_text(member.value);
        if (!member_text) return std::nullopt;
        if (!first) text += ", ";
        first = false;
        text += member.name + ": " + *member_text;
      }
      return text + "}";
    }
  }
  return std::nullopt;
}

}  // namespace ov::explain
