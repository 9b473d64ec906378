/*
 * Reads JSON values of an answer into plain C++ values and turns them, with field names, meanings
 * and units, into text for figures. The readers return nothing on a wrong shape or a number that
 * is not finite, so callers can try one reading after another, as describe_field does. The label
 * functions look a field up by name and fall back to that name when no meaning is known. Nothing
 * here keeps state between calls.
 */
#include "figures/field_text.h"

#include <cmath>

#include "figures/figure_context.h"
#include "figures/figure_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

// A unit of "1" marks a pure number and is left out just like an empty one; otherwise the result
// brings its own leading blank.
std::string unit_part(std::string_view unit) {
  return unit.empty() || unit == "1" ? std::string() : " " + std::string(unit);
}

}  // namespace

// One unusable item rejects the whole list, so positions in the result match those in the JSON
// array.
std::optional<std::vector<double>> json_number_list(std::span<const json::Value> values) {
  std::vector<double> numbers;
  numbers.reserve(values.size());
  for (const json::Value& v : values) {
    const auto x = finite_number(v);
    if (!x) return std::nullopt;
    numbers.push_back(*x);
  }
  return numbers;
}

std::optional<std::string> short_value_text(const json::Value& value) {
  if (const auto b = value.as_bool()) return std::string(*b ? "yes" : "no");
  const auto s = value.as_string();
  if (!s) return std::nullopt;
  // The limit counts code points, not bytes, so accented text is not cut off earlier than plain
  // ASCII.
  const std::size_t count = unicode::count_code_points(*s);
  if (count < 1 || count > 48) return std::nullopt;
  return std::string(*s);
}

std::optional<std::pair<double, double>> complex_from_json(const json::Value& value) {
  if (value.is_number()) {
    const auto x = finite_number(value);
    if (!x) return std::nullopt;
    return std::pair{*x, 0.0};
  }
  if (!value.is_object()) return std::nullopt;
  const json::Value* re = value.find("re");
  const json::Value* im = value.find("im");
  if (re == nullptr || im == nullptr) return std::nullopt;
  const auto re_x = finite_number(*re);
  const auto im_x = finite_number(*im);
  if (!re_x || !im_x) return std::nullopt;
  return std::pair{*re_x, *im_x};
}

std::string complex_text(double re, double im) {
  // Negative zero also compares equal to 0, so it gives the real part alone.
  if (im == 0) return sig4(re);
  // The sign is written by hand and the size taken without it, which gives "1 - 2i" rather than "1
  // + -2i".
  return sig4(re) + (im < 0 ? " - " : " + ") + sig4(std::fabs(im)) + "i";
}

std::optional<std::vector<std::vector<double>>> matrix_rows(const json::Value& value) {
  if (!value.is_array() || value.size() < 1 || value.size() > 40) return std::nullopt;
  std::vector<std::vector<double>> rows;
  for (const json::Value& row : value.items()) {
    if (!row.is_array()) return std::nullopt;
    auto numbers = json_number_list(row.items());
    if (!numbers || numbers->empty() || numbers->size() > 40) return std::nullopt;
    // The first row sets the width; a later row of another length rejects the whole matrix.
    if (!rows.empty() && numbers->size() != rows.front().size()) return std::nullopt;
    rows.push_back(std::move(*numbers));
  }
  return rows;
}

std::optional<std::string> describe_field(const FigureField& field) {
  const std::string unit = unit_part(field.unit);
  // Plain numbers must be tried before complex ones: complex_from_json accepts them too, and that
  // branch would lose the unit.
  if (const auto x = finite_number(field.value)) return field.name + " = " + sig4(*x) + unit;
  if (const auto z = complex_from_json(field.value)) {
    return field.name + " = " + complex_text(z->first, z->second);
  }
  if (field.value.is_array() && field.value.size() >= 1 && field.value.size() <= 400) {
    if (const auto numbers = json_number_list(field.value.items())) {
      std::string text = field.name + " = [";
      // Shows at most four entries: [1, 2, 3, 4, 5] becomes "[1, 2, 3, 4, ...]", while four
      // entries are listed in full. A list with an item that is not a finite number falls through
      // to the short text test.
      for (std::size_t i = 0; i < std::min<std::size_t>(numbers->size(), 4); ++i) {
        if (i > 0) text += ", ";
        text += sig4((*numbers)[i]);
      }
      if (numbers->size() >= 5) text += ", ...";
      return text + "]" + unit;
    }
  }
  if (const auto text = short_value_text(field.value)) return field.name + " = " + *text;
  return std::nullopt;
}

std::string field_label(std::span<const FigureField> fields, std::string_view name) {
  const FigureField* field = find_field(fields, name);
  if (field == nullptr || field->meaning.empty()) return std::string(name);
  return field->meaning;
}

std::string series_label(std::span<const FigureField> fields, const SeriesRef& ref) {
  const FigureField* field = find_field(fields, ref.name);
  const std::string suffix = ref.index ? ", entry " + std::to_string(*ref.index + 1) : "";
  // Only the meaning is shortened. The entry number and the unit are added afterwards, so they
  // survive whole and the label can exceed 48 characters.
  std::string label = shorten_at_words(capitalize_first(field_label(fields, ref.name)), 48) + suffix;
  if (field != nullptr && !field->unit.empty() && field->unit != "1") label += " (" + field->unit + ")";
  return label;
}

// Gives the same text as series_label for the same name and index; a change to one wording should
// be made in both.
std::string field_axis_label(std::span<const FigureField> fields, std::string_view name,
                             std::optional<std::uint64_t> index) {
  const FigureField* field = find_field(fields, name);
  std::string label = shorten_at_words(capitalize_first(field_label(fields, name)), 48);
  if (index) label += ", entry " + std::to_string(*index + 1);
  if (field != nullptr && !field->unit.empty() && field->unit != "1") label += " (" + field->unit + ")";
  return label;
}

// Indexes count from 0 inside the code and from 1 in text, so index 1 of w reads "w[2]".
std::string series_name(const SeriesRef& ref) {
  if (!ref.index) return ref.name;
  return ref.name + "[" + std::to_string(*ref.index + 1) + "]";
}

}  // namespace ov::figures
