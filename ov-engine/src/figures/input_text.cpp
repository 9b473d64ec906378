/*
 * Reads short typed texts strictly: each reader scans from left to right and gives nothing as soon
 * as the text departs from its form, never a partial result. The number reader tries the solver's
 * own reading first and falls back to a scan that splits off a unit. The formula and assignment
 * readers work on the bytes as given, so the offsets they return point into the caller's text.
 */
#include "figures/input_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "coerce/typed_number.h"
#include "num/number_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

// Bounds the formula and assignment readers; the number reader does not use it.
constexpr std::size_t kMaxReadBytes = 400;

// Setting bit 0x20 folds upper case onto lower: 'A' (0x41) becomes 'a' (0x61). The neighbours '@'
// and '[' become '`' and '{', just outside the range.
bool is_ascii_letter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_word_char(char c) { return is_ascii_letter(c) || is_digit(c) || c == '_'; }

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// The number scan and strtod know only the ASCII hyphen as a minus. Replacing the three-byte sign
// shortens the text, so this must not be used where byte offsets are returned.
std::string replace_minus_signs(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = unicode::decode_next(text, pos);
    if (c == U'\u2212') out += '-';
    else out.append(text.substr(start, pos - start));
  }
  return out;
}

// Operators of several ASCII characters, such as "->" and "<=>", are matched in read_logic_formula
// itself.
bool is_one_char_operator(char32_t c) {
  switch (c) {
    case U'!': case U'&': case U'^': case U'|': case U'~': case U'\u00AC': case U'\u2192':
    case U'\u2194': case U'\u21D2': case U'\u21D4': case U'\u2227': case U'\u2228': case U'\u2295':
      return true;
    default:
      return false;
  }
}

// Expects a word already in lower case and compares it whole, so "north" is not taken for "nor".
bool is_operator_word(std::string_view lower) {
  for (const char* word : {"or", "and", "not", "xor", "nor", "iff", "nand", "xnor", "implies"}) {
    if (lower == word) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> input_value_text(const InputValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
  if (const auto* x = std::get_if<double>(&value)) return num::float_repr(*x);
  // Reached once the other three alternatives are ruled out; std::get throws if the variant ever
  // gains another one.
  const auto& json_value = std::get<json::Value>(value);
  if (const auto b = json_value.as_bool()) return std::string(*b ? "true" : "false");
  if (const auto s = json_value.as_string()) return std::string(*s);
  return std::nullopt;
}

std::optional<std::pair<double, std::string>> read_number_and_unit(std::string_view raw) {
  // A number typed with group separators or a currency sign, as the solver reads it; a
  // percent sign stays a unit, so that the sweep keeps showing percents.
  if (raw.find('%') == std::string_view::npos) {
    const coerce::TypedNumberReading typed = coerce::read_typed_number(raw, false);
    const auto* number = std::get_if<coerce::TypedNumber>(&typed);
    // The solver's reading carries no unit. A text it does not take as a finite number goes on to
    // the scan below.
    if (number && std::isfinite(number->value)) return std::pair{number->value, std::string()};
  }
  const std::string text = replace_minus_signs(unicode::trim_white_space(raw));
  if (text.empty()) return std::nullopt;
  std::size_t pos = 0;
  if (text[pos] == '+' || text[pos] == '-') ++pos;
  const std::size_t body_start = pos;
  bool digits = false;
  while (pos < text.size() && (is_digit(text[pos]) || text[pos] == '.')) digits |= is_digit(text[pos++]);
  if (pos == body_start || !digits) return std::nullopt;
  // "2e3 m" reads as 2000 with unit "m", while in "5eggs" no digit follows the "e", so the number
  // is 5 and the unit "eggs".
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t exp = pos + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    const std::size_t exp_digits = exp;
    while (exp < text.size() && is_digit(text[exp])) ++exp;
    if (exp > exp_digits) pos = exp;  // an "e" without digits belongs to the unit
  }
  const std::string number = text.substr(0, pos);
  // The scan above accepts any run of digits and points, so "1.2.3" is turned away here.
  if (std::count(number.begin(), number.end(), '.') > 1) return std::nullopt;
  char* end = nullptr;
  const double x = std::strtod(number.c_str(), &end);
  // strtod must use up the whole number; under a locale with another decimal point it would stop
  // early at the '.'. An overflow such as "1e999" comes back infinite and is refused.
  if (end != number.c_str() + number.size() || !std::isfinite(x)) return std::nullopt;
  const std::string unit(unicode::trim_white_space(std::string_view(text).substr(pos)));
  // Only the first character counts: "5 * 3" is refused as an expression, while "3 kg/m" keeps
  // "kg/m" as its unit.
  if (!unit.empty() && std::string_view("(*+-/^").find(unit.front()) != std::string_view::npos) return std::nullopt;
  return std::pair{x, unit};
}

std::optional<LogicFormula> read_logic_formula(std::string_view text) {
  if (text.size() > kMaxReadBytes) return std::nullopt;
  LogicFormula formula;
  std::size_t operators = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = unicode::decode_next(text, pos);
    if (unicode::is_white_space(c) || c == '(' || c == ')') continue;
    if (is_one_char_operator(c)) {
      ++operators;
    } else if (c == '-' || c == '=') {
      // A '-' or '=' counts only as the start of "->" or "=>"; alone it refuses the text.
      if (pos >= text.size() || text[pos] != '>') return std::nullopt;
      ++pos;
      ++operators;
    } else if (c == '<') {
      // Near the end of the text substr returns fewer than three bytes, which match neither arrow.
      const std::string_view three = text.substr(start, 3);
      if (three != "<->" && three != "<=>") return std::nullopt;
      pos = start + 3;
      ++operators;
    } else if (c == '0' || c == '1') {
      // 0 and 1 stand for truth values, so longer numbers such as "10" or "1.5" mean this is no
      // logic formula.
      if (pos < text.size() && (text[pos] == '.' || is_word_char(text[pos])) && text[pos] != '_') return std::nullopt;
    } else if (c < 0x80 && (is_ascii_letter(static_cast<char>(c)) || c == '_')) {
      while (pos < text.size() && is_word_char(text[pos])) ++pos;
      const std::string_view word = text.substr(start, pos - start);
      const std::string lower = ascii_lower(word);
      // Operators and truth words match in either case, but names keep theirs: "A AND b" has one
      // operator and the variables "A" and "b", and "a" would be a third.
      if (is_operator_word(lower)) ++operators;
      else if (lower != "true" && lower != "false") formula.occurrences.push_back({start, pos, std::string(word)});
    } else {
      return std::nullopt;
    }
  }
  for (const VariableOccurrence& o : formula.occurrences) formula.variables.push_back(o.name);
  // std::unique drops only adjacent repeats, so the sort has to come first. "a & b | a" has three
  // occurrences and two variables.
  std::sort(formula.variables.begin(), formula.variables.end());
  formula.variables.erase(std::unique(formula.variables.begin(), formula.variables.end()), formula.variables.end());
  if (operators == 0 || formula.variables.empty() || formula.variables.size() > 6) return std::nullopt;
  return formula;
}

std::optional<std::vector<AssignmentEntry>> read_assignment_list(std::string_view text) {
  if (text.empty() || text.size() > kMaxReadBytes) return std::nullopt;
  const auto is_blank = [](char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; };
  std::vector<AssignmentEntry> entries;
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && (is_blank(text[pos]) || text[pos] == ',' || text[pos] == ';')) ++pos;
    // Separators are optional and may repeat or trail: "a=1 b=0;" reads as two entries.
    if (pos == text.size()) break;
    if (!is_ascii_letter(text[pos]) && text[pos] != '_') return std::nullopt;
    const std::size_t name_start = pos;
    while (pos < text.size() && is_word_char(text[pos])) ++pos;
    std::string name(text.substr(name_start, pos - name_start));
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    if (pos == text.size() || (text[pos] != ':' && text[pos] != '=')) return std::nullopt;
    ++pos;
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    const std::size_t value_start = pos;
    while (pos < text.size() && (is_ascii_letter(text[pos]) || is_digit(text[pos]))) ++pos;
    const std::string value = ascii_lower(text.substr(value_start, pos - value_start));
    // The whole run of letters and digits must be a truth value, so "a=10" and an empty value in
    // "a=" are refused.
    if (value != "true" && value != "false" && value != "0" && value != "1" && value != "f" && value != "t") {
      return std::nullopt;
    }
    const bool repeated = std::any_of(entries.begin(), entries.end(), [&](const AssignmentEntry& e) { return e.name == name; });
    // Checked before adding, so a seventh entry refuses the whole list. Names are compared by
    // case: "a" and "A" are different.
    if (repeated || entries.size() == 6) return std::nullopt;
    entries.push_back({std::move(name), value_start, pos});
  }
  // A text of separators alone, such as ", ;", gets here without an entry.
  if (entries.empty()) return std::nullopt;
  return entries;
}

}  // namespace ov::figures
