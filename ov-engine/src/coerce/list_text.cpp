#include "coerce/list_text.h"

#include <variant>

#include "coerce/typed_number.h"
#include "num/number_text.h"
#include "unicode/unicode.h"

namespace ov {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_separator(char32_t c) { return c == ';' || unicode::is_white_space(c); }

bool has_separator(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (is_separator(unicode::decode_next(text, pos))) return true;
  }
  return false;
}

// Bare commas that may as well group thousands as separate items.
bool commas_read_both_ways(std::string_view text, const std::vector<std::string>& items) {
  if (text.find(',') == std::string_view::npos) return false;
  if (std::holds_alternative<coerce::TypedNumber>(coerce::read_typed_number(text, true))) return true;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (items[i].size() > 1 && items[i][0] == '0' && is_digit(items[i][1])) return true;
  }
  return false;
}

}  // namespace

std::optional<std::vector<std::string>> split_list_text(std::string_view text) {
  std::string_view t = unicode::trim_white_space(text);
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
  const bool separated = has_separator(t);
  std::vector<std::string> items;
  std::string current;
  for (std::size_t pos = 0; pos < t.size();) {
    const std::size_t start = pos;
    const char32_t c = unicode::decode_next(t, pos);
    const bool grouping_comma = c == ',' && separated && start > 0 && is_digit(t[start - 1]) &&
                                pos < t.size() && is_digit(t[pos]);
    if ((c == ',' && !grouping_comma) || is_separator(c)) {
      if (!current.empty()) items.push_back(std::move(current));
      current.clear();
    } else {
      current.append(t.substr(start, pos - start));
    }
  }
  if (!current.empty()) items.push_back(std::move(current));
  if (!separated && commas_read_both_ways(t, items)) return std::nullopt;
  return items;
}

std::string ambiguous_list_message(std::string_view symbol, std::string_view text) {
  return std::string(symbol) + ": " + num::str_repr(unicode::trim_white_space(text)) +
         " can be read as one number or as several; separate the items with ', ', ';' or "
         "blanks (as in 1,000, 300), or write each number without commas";
}

}  // namespace ov
