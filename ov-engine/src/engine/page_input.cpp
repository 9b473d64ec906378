/*
 * Builds one field's text from its trimmed value and unit; for a kind whose unit is empty or "1",
 * a typed unit is dropped, so ("5", "m", "1") gives "5".
 */
#include "engine/page_input.h"

#include "unicode/unicode.h"

namespace ov {

std::string_view page_input_unit(std::string_view unit, std::string_view kind_unit) {
  // The result is a view into `unit`, which must outlive it.
  return kind_unit.empty() || kind_unit == "1" ? std::string_view() : unicode::trim_white_space(unit);
}

std::string page_input_text(std::string_view value, std::string_view unit, std::string_view kind_unit) {
  const std::string_view trimmed = unicode::trim_white_space(value);
  if (trimmed.empty()) return {};
  const std::string_view unit_text = page_input_unit(unit, kind_unit);
  return unit_text.empty() ? std::string(trimmed) : std::string(trimmed) + " " + std::string(unit_text);
}

}  // namespace ov
