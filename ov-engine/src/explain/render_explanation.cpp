/*
 * Fills a template in one pass from left to right, copying plain text and replacing each
 * well-formed placeholder with a value looked up in the data. parse_placeholder decides whether a
 * brace opens a placeholder at all, and append_placeholder whether its value can be found and
 * written. The two failures differ: a malformed placeholder stays as ordinary text, while an
 * unresolved one makes render_explanation return nothing.
 */
#include "explain/explanation.h"

namespace ov::explain {
namespace {

std::optional<PlaceholderKind> kind_of(std::string_view word) {
  if (word == "in") return PlaceholderKind::In;
  if (word == "out") return PlaceholderKind::Out;
  if (word == "val") return PlaceholderKind::Val;
  if (word == "unit") return PlaceholderKind::Unit;
  return std::nullopt;
}

bool is_name_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

// Letters, digits and '_' with no leading digit: "x1" is a name, while "1x", " x" and the empty
// text are not.
bool is_name(std::string_view name) {
  if (name.empty() || !is_name_start(name.front())) return false;
  for (char c : name) {
    if (!is_name_char(c)) return false;
  }
  return true;
}

// A missing or non-object section reads as empty.
const json::Value* section_entry(const json::Value& data, std::string_view section,
                                 std::string_view name) {
  const json::Value* values = data.find(section);
  if (values == nullptr || !values->is_object()) return nullptr;
  return values->find(name);
}

const json::Value* find_entry(const json::Value& data, const ExplanationPlaceholder& p) {
  switch (p.kind) {
    case PlaceholderKind::In:
      return section_entry(data, "inputs", p.name);
    case PlaceholderKind::Out:
      return section_entry(data, "outputs", p.name);
    case PlaceholderKind::Val:
    case PlaceholderKind::Unit:
      // The output wins when an input has the same name; the input is read only if no such output
      // exists.
      if (const json::Value* out = section_entry(data, "outputs", p.name)) return out;
      return section_entry(data, "inputs", p.name);
  }
  return nullptr;
}

// Absent or null: no unit; a string as it is; any other value as compact JSON. "1" is the
// dimensionless marker and counts as no unit.
std::string unit_text(const json::Value& entry) {
  const json::Value& unit = entry.get("unit");
  std::string text;
  if (unit.is_string()) {
    text = std::string(*unit.as_string());
  } else if (!unit.is_null()) {
    text = json::write(unit);
  }
  return text == "1" ? std::string() : text;
}

// Appends the placeholder's text; false when it cannot be resolved.
bool append_placeholder(std::string& out, const ExplanationPlaceholder& p, const json::Value& data) {
  const json::Value* entry = find_entry(data, p);
  if (entry == nullptr || !entry->is_object()) return false;
  const std::string unit = unit_text(*entry);
  if (p.kind == PlaceholderKind::Unit) {
    out += unit;
    // Here the unit is the whole text, so lacking one is a failure: for a dimensionless value
    // "{unit:n}" voids the template, while "{val:n}" just writes the number.
    return !unit.empty();
  }
  const json::Value* value = entry->find("value");
  if (value == nullptr) return false;
  auto text = value_to_text(*value);
  if (!text) return false;
  out += *text;
  // The unit follows for "in" and "out" as well as "val", after one space.
  if (!unit.empty()) out += " " + unit;
  return true;
}

}  // namespace

std::optional<ExplanationPlaceholder> parse_placeholder(std::string_view after_brace) {
  // The first colon may lie far beyond this brace. kind_of then sees everything before it, as in
  // "price} in", and turns it down.
  const std::size_t colon = after_brace.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto kind = kind_of(after_brace.substr(0, colon));
  if (!kind) return std::nullopt;
  const std::size_t close = after_brace.find('}', colon + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view name = after_brace.substr(colon + 1, close - colon - 1);
  if (!is_name(name)) return std::nullopt;
  // For "in:rate} ..." the colon is at 2 and the closing brace at 7, so the name has 7 - 2 - 1 = 4
  // bytes and the length is 8.
  return ExplanationPlaceholder{*kind, name, close + 1};
}

std::optional<std::string> render_explanation(std::string_view template_text,
                                              const json::Value& data) {
  std::string out;
  bool complete = true;
  std::size_t pos = 0;
  while (true) {
    const std::size_t brace = template_text.find('{', pos);
    if (brace == std::string_view::npos) {
      // `pos` may equal the template's size here, when it ends with a placeholder or a lone brace;
      // substr then gives an empty view.
      out.append(template_text.substr(pos));
      break;
    }
    out.append(template_text.substr(pos, brace - pos));
    const auto placeholder = parse_placeholder(template_text.substr(brace + 1));
    if (!placeholder) {
      // Only the brace itself is consumed, so a placeholder right behind it is still found:
      // "{{in:x}" writes "{" and then the value of x.
      out += '{';
      pos = brace + 1;
      continue;
    }
    // Scanning runs on to the end even after a failure; only the verdict changes.
    if (!append_placeholder(out, *placeholder, data)) complete = false;
    // Lands just past the closing brace: with "{in:rate}" at 0 this is 0 + 1 + 8 = 9. Inserted
    // values are not scanned again, so braces inside them stay plain text.
    pos = brace + 1 + placeholder->length;
  }
  // Drops the partly filled text, so a caller gets either the whole explanation or nothing.
  if (!complete) return std::nullopt;
  return out;
}

}  // namespace ov::explain
