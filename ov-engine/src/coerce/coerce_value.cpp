/*
 * Turns a raw input into the type its spec names, or into a failure that may carry a message.
 * coerce_value picks a reader by the type's name, and each reader returns either an accepted value
 * or a failure. Number readers share typed_item, which brings text, integers, doubles and JSON
 * values to one form; list items then need only be finite, while whole numbers must also be exact.
 * check_count and coerce_number_item are open to the matrix and edge readers as well, so limits
 * and numbers are judged alike there. No state is kept between calls.
 */
#include "coerce/coerce_value.h"

#include <charconv>
#include <cmath>

#include "coerce/list_text.h"
#include "coerce/typed_number.h"
#include "num/number_text.h"
#include "unicode/unicode.h"

namespace ov {

namespace {

using unicode::trim_white_space;

CoerceFailure fail(std::string message) { return {std::move(message)}; }

std::string count_text(uint64_t n) { return std::to_string(n); }

CoerceResult coerce_text(const InputSpec& spec, const InputValue& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) {
    // The length limits count code points and not bytes, so an accented letter stored as two bytes
    // counts once.
    if (std::optional<std::string> refused = check_count(spec, unicode::count_code_points(*text))) {
      return fail(std::move(*refused));
    }
    return accepted<CoercedText>({*text});
  }
  if (const json::Value* j = std::get_if<json::Value>(&value); j && j->is_string()) {
    return accepted<CoercedText>({std::string(*j->as_string())});
  }
  return fail(spec.symbol + ": expected text, got " + input_value_words(value));
}

CoerceResult coerce_choice(const InputSpec& spec, const InputValue& value) {
  std::string key = unicode::to_lower(trim_white_space(input_value_text(value)));
  for (const std::string& choice : spec.choices) {
    // Case and outer blanks are ignored, but the spec's own spelling is returned: " put " gives
    // "Put" where that is the choice. Of choices that differ only in case, the first wins.
    if (unicode::to_lower(choice) == key) return accepted<CoercedText>({choice});
  }
  std::string listed;
  for (size_t i = 0; i < spec.choices.size(); ++i) {
    if (i) listed += ", ";
    listed += spec.choices[i];
  }
  return fail(spec.symbol + ": one of " + listed + "; got " + input_value_words(value));
}

CoerceResult coerce_boolean(const InputSpec& spec, const InputValue& value) {
  if (const json::Value* j = std::get_if<json::Value>(&value); j && j->is_bool()) {
    return accepted<CoercedBoolean>({*j->as_bool()});
  }
  // Whatever is no JSON boolean is judged by its text, so "Yes" and "1" are both true.
  std::string key = unicode::to_lower(trim_white_space(input_value_text(value)));
  if (key == "true" || key == "yes" || key == "1") return accepted<CoercedBoolean>({true});
  if (key == "false" || key == "no" || key == "0") return accepted<CoercedBoolean>({false});
  return fail(spec.symbol + ": expected true or false, got " + input_value_words(value));
}

std::string not_exact(const InputSpec& spec, const InputValue& value) {
  return spec.symbol + ": expected a whole number written exactly, got " + input_value_words(value);
}

// A number item before its finiteness is judged, or the message that refuses it.
std::variant<coerce::TypedNumber, std::string> typed_item(const InputValue& value,
                                                          const InputSpec& spec) {
  auto refused = [&](coerce::NumberFault fault, std::string_view written) {
    return coerce::number_fault_message(fault, spec.symbol, input_value_words(value), written);
  };
  auto read = [&](std::string_view text, bool percent_taken) -> std::variant<coerce::TypedNumber, std::string> {
    coerce::TypedNumberReading reading = coerce::read_typed_number(text, percent_taken);
    if (const auto* fault = std::get_if<coerce::NumberFault>(&reading)) return refused(*fault, text);
    return std::get<coerce::TypedNumber>(std::move(reading));
  };
  // The cases follow the order of the alternatives in InputValue: text, int64, double, then JSON.
  // A change of that order must be made here too.
  switch (value.index()) {
    case 0: return read(std::get<std::string>(value), spec.percent);
    case 1: {
      const int64_t i = std::get<int64_t>(value);
      // Carries its digits along as text, so that a whole number can be read back without passing
      // through the double, which may round it.
      return coerce::TypedNumber{static_cast<double>(i), std::to_string(i), false};
    }
    // No written form exists for a double. The empty text sends a whole-number reading to the test
    // on the value itself.
    case 2: return coerce::TypedNumber{std::get<double>(value), "", false};
    default: {
      const json::Value& j = std::get<json::Value>(value);
      // Refused by name, so that true is never taken for 1.
      if (j.is_bool()) return spec.symbol + ": expected a number, got " + input_value_words(value);
      if (j.is_string()) return read(*j.as_string(), spec.percent);
      // A number the request kept as written because no double holds it.
      if (j.is_number()) return read(*j.number_text(), false);
      // What remains is JSON null, an array or an object.
      return refused(coerce::NumberFault::NotANumber, "");
    }
  }
}

// "-12500" and the like: a whole number in plain digits, read exactly.
std::optional<int64_t> plain_whole_number(const coerce::TypedNumber& n, bool& out_of_range) {
  // Skips one leading minus, since starts_with counts as 0 or 1. In "--5" a minus is left over,
  // and the text is not taken as plain digits.
  const std::string_view digits = std::string_view(n.plain).substr(n.plain.starts_with('-'));
  // Digits marked as a percent are not the value itself, so they are left to the double. These
  // early returns do not touch out_of_range; the caller must set it to false beforehand.
  if (n.percent || digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int64_t i = 0;
  const char* last = n.plain.data() + n.plain.size();
  auto [end, ec] = std::from_chars(n.plain.data(), last, i);
  // Here the text is known to be digits, so a failure means that it does not fit in 64 bits, as
  // with 9223372036854775808.
  out_of_range = ec != std::errc() || end != last;
  return out_of_range ? std::nullopt : std::optional<int64_t>(i);
}

// Tries the exact sources first: an int64, a JSON literal that fits one, then plain typed digits.
// Only what is left is judged as a double.
std::variant<int64_t, std::string> read_whole_number(const InputSpec& spec, const InputValue& value) {
  if (const int64_t* i = std::get_if<int64_t>(&value)) return *i;
  if (const json::Value* j = std::get_if<json::Value>(&value)) {
    if (j->is_bool()) return spec.symbol + ": expected a whole number, got " + input_value_words(value);
    if (j->is_number()) {
      if (std::optional<int64_t> i = json::literal_to_i64(*j->number_text())) return *i;
    }
  }
  std::variant<coerce::TypedNumber, std::string> item = typed_item(value, spec);
  if (std::string* refused = std::get_if<std::string>(&item)) return std::move(*refused);
  const coerce::TypedNumber& n = std::get<coerce::TypedNumber>(item);
  bool out_of_range = false;
  // Must come before the tests on the double: 9007199254740993 would be rounded there to
  // 9007199254740992, while its digits give it exactly.
  if (std::optional<int64_t> exact = plain_whole_number(n, out_of_range)) return *exact;
  if (out_of_range) return not_exact(spec, value);
  if (!std::isfinite(n.value)) {
    return spec.symbol + ": " + input_value_words(value) + " is not a finite number";
  }
  // A double is taken when it has no fraction and lies within 2^53 either way: 3.0 gives 3, 2.5 is
  // refused. Beyond that, doubles are at least 2 apart, so the number written may have been
  // rounded to a neighbour. The bound also keeps the cast below within int64.
  if (n.value != std::trunc(n.value) || std::fabs(n.value) > 9007199254740992.0) {
    return not_exact(spec, value);
  }
  return static_cast<int64_t>(n.value);
}

CoerceResult coerce_integer(const InputSpec& spec, const InputValue& value) {
  std::variant<int64_t, std::string> n = read_whole_number(spec, value);
  if (std::string* refused = std::get_if<std::string>(&n)) return fail(std::move(*refused));
  const int64_t whole = std::get<int64_t>(n);
  double d = static_cast<double>(whole);
  // The double serves only for the comparison and the message; the accepted value is the exact
  // integer. Both bounds are inclusive.
  if (spec.min && spec.min->value > d) {
    return fail(spec.symbol + ": must be at least " + spec.min->text + ", got " +
                num::format_sig_digits(d, 6));
  }
  if (spec.max && d > spec.max->value) {
    return fail(spec.symbol + ": must be at most " + spec.max->text + ", got " +
                num::format_sig_digits(d, 6));
  }
  return accepted<CoercedInteger>({whole});
}

// Text is split into pieces and a list is taken as it is; the items are then read alike, and the
// first bad one refuses the whole vector. A value that is neither gives a failure without a
// message.
CoerceResult coerce_vector(const InputSpec& spec, const InputValue& value) {
  std::vector<InputValue> items;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    ListTextReading pieces = split_list_text(*text);
    if (const ListTextRefusal* refusal = std::get_if<ListTextRefusal>(&pieces)) {
      return fail(list_text_refusal_message(spec.symbol, *refusal));
    }
    for (std::string& piece : std::get<std::vector<std::string>>(pieces)) items.emplace_back(std::move(piece));
  } else if (std::optional<std::vector<InputValue>> list = input_value_to_list(value)) {
    items = std::move(*list);
  } else {
    return CoerceFailure{};
  }
  std::vector<double> numbers;
  numbers.reserve(items.size());
  for (const InputValue& item : items) {
    std::variant<double, std::string> n = coerce_number_item(item, spec);
    if (std::string* refused = std::get_if<std::string>(&n)) return fail(std::move(*refused));
    numbers.push_back(std::get<double>(n));
  }
  // Counted after the items are read, so a bad item is reported before a wrong count.
  if (std::optional<std::string> refused = check_count(spec, numbers.size())) {
    return fail(std::move(*refused));
  }
  return accepted<CoercedNumberList>({std::move(numbers)});
}

}  // namespace

// Returns the message of the refusal, or none when the count is within the limits. Both limits are
// inclusive, and one that is not set does not restrict. The caller chooses what is counted:
// characters, numbers or edges.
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

// Reads one vector item, matrix cell or edge weight. Finiteness is tested here and not in
// typed_item, because the whole-number reader makes its own test after trying the digits.
std::variant<double, std::string> coerce_number_item(const InputValue& value,
                                                     const InputSpec& spec) {
  std::variant<coerce::TypedNumber, std::string> item = typed_item(value, spec);
  if (std::string* refused = std::get_if<std::string>(&item)) return std::move(*refused);
  const double d = std::get<coerce::TypedNumber>(item).value;
  if (!std::isfinite(d)) {
    return spec.symbol + ": " + input_value_words(value) + " is not a finite number";
  }
  return d;
}

// Type names are compared exactly, with their case, and one that matches none is refused by name.
// A new type needs its line here.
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
