#include "coerce/coerce_value.h"

#include <cmath>

#include "coerce/marked_number.h"
#include "coerce/parse_float_text.h"
#include "num/number_text.h"
#include "unicode/unicode.h"

namespace ov {

namespace {

using unicode::trim_white_space;

CoerceFailure fail(std::string message) { return {std::move(message)}; }

std::string count_text(uint64_t n) { return std::to_string(n); }

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

constexpr std::string_view kMinusSign = "\u2212";

CoerceResult coerce_text(const InputSpec& spec, const InputValue& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) {
    if (std::optional<std::string> refused = check_count(spec, unicode::count_code_points(*text))) {
      return fail(std::move(*refused));
    }
    return accepted<CoercedText>({*text});
  }
  if (const json::Value* j = std::get_if<json::Value>(&value); j && j->is_string()) {
    return accepted<CoercedText>({std::string(*j->as_string())});
  }
  return fail(spec.symbol + ": expected text, got " + input_value_repr(value));
}

CoerceResult coerce_choice(const InputSpec& spec, const InputValue& value) {
  std::string key = unicode::to_lower(trim_white_space(input_value_text(value)));
  for (const std::string& choice : spec.choices) {
    if (unicode::to_lower(choice) == key) return accepted<CoercedText>({choice});
  }
  std::string listed;
  for (size_t i = 0; i < spec.choices.size(); ++i) {
    if (i) listed += ", ";
    listed += spec.choices[i];
  }
  return fail(spec.symbol + ": one of " + listed + "; got " + input_value_repr(value));
}

CoerceResult coerce_boolean(const InputSpec& spec, const InputValue& value) {
  if (const json::Value* j = std::get_if<json::Value>(&value); j && j->is_bool()) {
    return accepted<CoercedBoolean>({*j->as_bool()});
  }
  std::string key = unicode::to_lower(trim_white_space(input_value_text(value)));
  if (key == "true" || key == "yes" || key == "1") return accepted<CoercedBoolean>({true});
  if (key == "false" || key == "no" || key == "0") return accepted<CoercedBoolean>({false});
  return fail(spec.symbol + ": expected true or false, got " + input_value_repr(value));
}

// An optional sign (+, - or U+2212), a digit, then digits, commas and underscores.
bool is_whole_number_text(std::string_view t) {
  if (t.starts_with(kMinusSign)) {
    t.remove_prefix(kMinusSign.size());
  } else if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    t.remove_prefix(1);
  }
  if (t.empty() || t[0] < '0' || t[0] > '9') return false;
  for (char c : t) {
    if (!((c >= '0' && c <= '9') || c == ',' || c == '_')) return false;
  }
  return true;
}

std::string not_exact(const InputSpec& spec, const InputValue& value) {
  return spec.symbol + ": expected a whole number written exactly, got " + input_value_repr(value);
}

std::optional<int64_t> read_integer_part(const InputSpec& spec, const InputValue& value,
                                         std::string& message) {
  if (const int64_t* i = std::get_if<int64_t>(&value)) return *i;
  if (const json::Value* j = std::get_if<json::Value>(&value)) {
    if (j->is_bool()) {
      message = spec.symbol + ": expected a whole number, got " + input_value_repr(value);
      return std::nullopt;
    }
    if (j->is_number()) {
      if (std::optional<int64_t> i = json::literal_to_i64(*j->number_text())) return *i;
    }
  }
  if (const std::string* text = std::get_if<std::string>(&value)) {
    std::string_view trimmed = trim_white_space(*text);
    if (is_whole_number_text(trimmed)) {
      std::string digits;
      std::string normalized = replace_all(std::string(trimmed), kMinusSign, "-");
      for (char c : normalized) {
        if (c != ',' && c != '_') digits += c;
      }
      std::optional<int64_t> i = json::literal_to_i64(digits[0] == '+' ? digits.substr(1) : digits);
      if (!i) message = not_exact(spec, value);
      return i;
    }
  }
  // One number as typed ("$1,200", "50%"), else the reader that list items share.
  std::optional<double> marked;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    marked = coerce::read_marked_number(trim_white_space(*text));
  }
  std::variant<double, std::string> item =
      marked ? std::variant<double, std::string>(*marked) : coerce_number_item(value, spec.symbol);
  if (const std::string* refused = std::get_if<std::string>(&item)) {
    message = *refused;
    return std::nullopt;
  }
  double d = std::get<double>(item);
  if (d != std::trunc(d) || std::fabs(d) > 9007199254740992.0) {
    message = not_exact(spec, value);
    return std::nullopt;
  }
  return static_cast<int64_t>(d);
}

CoerceResult coerce_integer(const InputSpec& spec, const InputValue& value) {
  std::string message;
  std::optional<int64_t> n = read_integer_part(spec, value, message);
  if (!n) return fail(std::move(message));
  double d = static_cast<double>(*n);
  if (spec.min && spec.min->value > d) {
    return fail(spec.symbol + ": must be at least " + spec.min->text + ", got " +
                num::format_sig_digits(d, 6));
  }
  if (spec.max && d > spec.max->value) {
    return fail(spec.symbol + ": must be at most " + spec.max->text + ", got " +
                num::format_sig_digits(d, 6));
  }
  return accepted<CoercedInteger>({*n});
}

CoerceResult coerce_vector(const InputSpec& spec, const InputValue& value) {
  std::vector<InputValue> items;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    for (std::string& piece : split_list_text(*text)) items.emplace_back(std::move(piece));
  } else if (std::optional<std::vector<InputValue>> list = input_value_to_list(value)) {
    items = std::move(*list);
  } else {
    return CoerceFailure{};
  }
  std::vector<double> numbers;
  numbers.reserve(items.size());
  for (const InputValue& item : items) {
    std::variant<double, std::string> n = coerce_number_item(item, spec.symbol);
    if (std::string* refused = std::get_if<std::string>(&n)) return fail(std::move(*refused));
    numbers.push_back(std::get<double>(n));
  }
  if (std::optional<std::string> refused = check_count(spec, numbers.size())) {
    return fail(std::move(*refused));
  }
  return accepted<CoercedNumberList>({std::move(numbers)});
}

}  // namespace

std::optional<std::string> check_count(const InputSpec& spec, uint64_t count) {
  if (spec.min_length && count < *spec.min_length) {
    return spec.symbol + ": needs at least " + count_text(*spec.min_length) + " entries, got " +
           count_text(count);
  }
  if (spec.max_length && count > *spec.max_length) {
    return spec.symbol + ": allows at most " + count_text(*spec.max_length) + " entries, got " +
           count_text(count);
  }
  return std::nullopt;
}

std::variant<double, std::string> coerce_number_item(const InputValue& value,
                                                     std::string_view symbol) {
  auto not_a_number = [&] {
    return std::string(symbol) + ": " + input_value_repr(value) + " is not a number";
  };
  std::optional<double> d;
  switch (value.index()) {
    case 0: {  // text
      std::string text = replace_all(std::get<std::string>(value), kMinusSign, "-");
      std::erase(text, ',');
      d = coerce::parse_float_text(text);
      break;
    }
    case 1: d = static_cast<double>(std::get<int64_t>(value)); break;
    case 2: d = std::get<double>(value); break;
    default: {
      const json::Value& j = std::get<json::Value>(value);
      if (j.is_bool()) {
        return std::string(symbol) + ": expected a number, got " + input_value_repr(value);
      }
      if (j.is_string()) {
        std::string text = replace_all(std::string(*j.as_string()), kMinusSign, "-");
        std::erase(text, ',');
        d = coerce::parse_float_text(text);
      } else if (j.is_number()) {
        d = json::literal_to_double(*j.number_text());
        if (d && !std::isfinite(*d)) return not_a_number();
      }
      break;
    }
  }
  if (!d) return not_a_number();
  if (!std::isfinite(*d)) {
    return std::string(symbol) + ": " + input_value_repr(value) + " is not a finite number";
  }
  return *d;
}

std::vector<std::string> split_list_text(std::string_view text) {
  std::string_view t = trim_white_space(text);
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
  std::vector<std::string> items;
  std::string current;
  for (size_t pos = 0; pos < t.size();) {
    size_t start = pos;
    char32_t c = unicode::decode_next(t, pos);
    if (c == ',' || c == ';' || unicode::is_white_space(c)) {
      if (!current.empty()) items.push_back(std::move(current));
      current.clear();
    } else {
      current.append(t.substr(start, pos - start));
    }
  }
  if (!current.empty()) items.push_back(std::move(current));
  return items;
}

CoerceResult coerce_value(const InputSpec& spec, const InputValue& value) {
  const std::string& type = spec.type;
  if (type == "text") return coerce_text(spec, value);
  if (type == "choice") return coerce_choice(spec, value);
  if (type == "boolean") return coerce_boolean(spec, value);
  if (type == "integer") return coerce_integer(spec, value);
  if (type == "vector") return coerce_vector(spec, value);
  if (type == "matrix") return coerce_matrix(spec, value);
  if (type == "edges") return coerce_edges(spec, value);
  return fail(spec.symbol + ": unknown input type " + num::str_repr(type));
}

}  // namespace ov
