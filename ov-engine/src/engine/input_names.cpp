/*
 * Turns what a person typed into something the engine can use: a quantity name into a pointer to
 * its spec, and a value into a number with its unit text. resolve_input_name runs find_matches
 * with a different test at successive stages and returns as soon as a stage decides.
 * read_value_text looks at the form of the value and sends texts through the scanner in
 * read_number_text, while integers and floats take the default unit directly. Nothing is kept
 * between calls, and a failure comes back as null or an empty optional.
 */
#include "engine/input_names.h"

#include <algorithm>
#include <cstddef>

#include "coerce/parse_float_text.h"
#include "unicode/unicode.h"

namespace ov {

namespace {

// The quantity when exactly one satisfies `matches`, with the number that did.
struct Matches {
  // Points into the caller's span, so it is valid as long as those quantities are.
  const QuantitySpec* first = nullptr;
  std::size_t count = 0;
  [[nodiscard]] const QuantitySpec* unique() const { return count == 1 ? first : nullptr; }
};

template <class Predicate>
Matches find_matches(std::span<const QuantitySpec> quantities, Predicate matches) {
  Matches found;
  for (const QuantitySpec& q : quantities) {
    if (!matches(q)) continue;
    // The first match is remembered and later ones are just counted: two matches give count 2, so
    // unique() answers null although `first` is set.
    if (found.count++ == 0) found.first = &q;
  }
  return found;
}

std::string replace_all(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

const QuantitySpec* by_kind_and_role(std::span<const QuantitySpec> quantities,
                                     std::string_view written) {
  // The caller has made sure there is a "/"; without one, npos + 1 would wrap to 0 and both parts
  // would be the whole text. The first slash splits, so "a/b/c" is kind "a" with role "b/c".
  const std::size_t slash = written.find('/');
  const std::string_view kind = written.substr(0, slash);
  std::string_view role = written.substr(slash + 1);
  if (role.empty()) role = "plain";
  return find_matches(quantities, [&](const QuantitySpec& q) {
           return q.kind == kind && q.role == role;
         }).unique();
}

// A label decides even when it finds nothing: its phrase means that kind and no other.
const QuantitySpec* by_label(std::span<const QuantitySpec> quantities, const Label& label) {
  const Matches exact = find_matches(quantities, [&](const QuantitySpec& q) {
    return q.kind == label.kind && q.role == label.role;
  });
  // Several exact matches answer null here; the search by kind alone is for a role that no
  // quantity has.
  if (exact.count > 0) return exact.unique();
  return find_matches(quantities, [&](const QuantitySpec& q) { return q.kind == label.kind; })
      .unique();
}

}  // namespace

const QuantitySpec* resolve_input_name(std::span<const QuantitySpec> quantities,
                                       const ModelPackage& package, std::string_view given) {
  if (auto exact = find_matches(quantities, [&](const QuantitySpec& q) { return q.name == given; });
      exact.count > 0) {
    // Unlike the later stages, this one takes the first quantity even when several share the name.
    return exact.first;
  }
  // The "/" form is judged on the text as given, before trimming and lowering.
  if (given.find('/') != std::string_view::npos) return by_kind_and_role(quantities, given);

  const std::string phrase =
      replace_all(unicode::to_lower(unicode::trim_white_space(given)), '_', ' ');
  // Kinds are compared in their underscore form, so "Elapsed Time" and "elapsed_time" both arrive
  // here as "elapsed_time".
  const std::string kind = replace_all(phrase, ' ', '_');
  if (auto found = find_matches(quantities, [&](const QuantitySpec& q) { return q.kind == kind; })
                       .unique()) {
    return found;
  }
  if (auto label = package.labels.find(phrase); label != package.labels.end()) {
    return by_label(quantities, label->second);
  }
  // Empty descriptions are passed over, or a blank name would match a quantity that has none.
  return find_matches(quantities, [&](const QuantitySpec& q) {
           return !q.desc.empty() && unicode::to_lower(q.desc) == phrase;
         }).unique();
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t i) {
  while (i < text.size() && is_digit(text[i])) ++i;
  return i;
}

// [sign] digits [. digits] [(e|E) [sign] digits] with a digit before or after the point.
// All of it is ASCII, so the scan works on bytes; "e" without digits after it is left to
// the unit ("1e" is 1 in the unit e).
std::optional<NumberWithUnit> read_number_text(std::string_view text,
                                               std::string_view default_unit) {
  std::size_t start = 0;
  // Blanks are decoded as code points because some take several bytes; `start` moves on only once
  // the character is known to be a blank.
  while (start < text.size()) {
    std::size_t next = start;
    if (!unicode::is_white_space(unicode::decode_next(text, next))) break;
    start = next;
  }
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits_start = i;
  i = skip_digits(text, i);
  bool has_digits = i > digits_start;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction_start = i + 1;
    const std::size_t fraction_end = skip_digits(text, fraction_start);
    // A lone "." is refused, while "5." passes: its digits came before the point, and `i` then
    // stands after the point.
    if (!has_digits && fraction_end == fraction_start) return std::nullopt;
    has_digits = true;
    i = fraction_end;
  }
  if (!has_digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponent_end = skip_digits(text, j);
    // The exponent is taken only with digits behind it. In "2e3m" the scan ends at "m"; in "2e+m"
    // it stays at the "e", and "e+m" becomes the unit.
    if (exponent_end > j) i = exponent_end;
  }
  const std::optional<double> number = coerce::parse_float_text(text.substr(start, i - start));
  if (!number) return std::nullopt;
  const std::string_view unit = unicode::trim_white_space(text.substr(i));
  return NumberWithUnit{*number, std::string(unit.empty() ? default_unit : unit)};
}

}  // namespace

std::optional<NumberWithUnit> read_value_text(const InputValue& value,
                                              std::string_view default_unit) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return read_number_text(*text, default_unit);
  }
  if (const auto* whole = std::get_if<int64_t>(&value)) {
    // Integers beyond 2^53 in size may round to a neighbouring double.
    return NumberWithUnit{static_cast<double>(*whole), std::string(default_unit)};
  }
  if (const auto* x = std::get_if<double>(&value)) {
    return NumberWithUnit{*x, std::string(default_unit)};
  }
  return std::nullopt;  // null, booleans, numbers kept as JSON, lists and objects
}

}  // namespace ov
