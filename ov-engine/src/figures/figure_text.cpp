#include "figures/figure_text.h"

#include <cctype>
#include <charconv>

#include "num/number_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

bool allowed_in_xml(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return c != 0xFFFE && c != 0xFFFF;
}

// The first `count` characters as bytes.
std::string_view first_chars(std::string_view text, std::size_t count) {
  return text.substr(0, unicode::byte_offset_of(text, count));
}

std::string cut_with_dots(std::string_view text, std::size_t limit, bool trim_blanks) {
  if (unicode::count_code_points(text) <= limit) return std::string(text);
  std::string_view kept = first_chars(text, limit >= 3 ? limit - 3 : 0);
  if (trim_blanks) {
    while (!kept.empty()) {
      std::size_t pos = kept.size();
      const char32_t last = unicode::decode_prev(kept, pos);
      if (!unicode::is_white_space(last)) break;
      kept = kept.substr(0, pos);
    }
  }
  return std::string(kept) + "...";
}

std::string_view first_char(std::string_view text) { return first_chars(text, 1); }

// Whether the text opens with a symbol rather than a word: a single letter ("x, entry 5",
// "b = S_xy / S_xx"; the article in "a new loan" is a word), a name with "_" or a digit
// ("mortality_rates", "x2"), or a formula ("x^alpha"). Its case is part of it.
bool starts_with_symbol(std::string_view text) {
  const std::string_view word = text.substr(0, text.find_first_of(" ,"));
  if (word.find_first_of("_0123456789^/*=+()[]") != std::string_view::npos) return true;
  if (unicode::count_code_points(word) != 1) return false;
  const bool article = word == "a" && text.size() > 2 && text[1] == ' ' &&
                       std::isalpha(static_cast<unsigned char>(text[2]));
  return !article;
}

std::string cut_before_last_parenthesis(std::string_view text, bool keep_when_leading) {
  if (text.empty() || text.back() != ')') return std::string(text);
  const std::size_t open = text.rfind(" (");
  if (open == std::string_view::npos) return std::string(text);
  if (open == 0 && keep_when_leading) return std::string(text);
  return std::string(text.substr(0, open));
}

}  // namespace

std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = unicode::decode_next(text, pos);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (allowed_in_xml(c)) unicode::append_utf8(out, c);
    }
  }
  return out;
}

std::string shorten_text(std::string_view text, std::size_t limit) {
  return cut_with_dots(text, limit, true);
}

std::string truncate_chars(std::string_view text, std::size_t limit) {
  return cut_with_dots(text, limit, false);
}

std::string truncate_left(std::string_view text, std::size_t limit) {
  const std::size_t count = unicode::count_code_points(text);
  if (count <= limit) return std::string(text);
  const std::size_t keep = limit >= 2 ? limit - 2 : 0;
  return ".." + std::string(text.substr(unicode::byte_offset_of(text, count - keep)));
}

std::string capitalize_first(std::string_view text) {
  if (starts_with_symbol(text)) return std::string(text);
  const std::string_view first = first_char(text);
  return unicode::to_upper(first) + std::string(text.substr(first.size()));
}

std::string lowercase_first_word(std::string_view text) {
  const std::string_view trimmed = unicode::trim_white_space(text);
  std::size_t pos = 0;
  std::size_t count = 0;
  bool capital_then_lower = true;
  while (pos < trimmed.size()) {
    const char32_t c = unicode::decode_next(trimmed, pos);
    if (unicode::is_white_space(c)) break;
    const bool fits = count == 0 ? unicode::is_uppercase(c) : unicode::is_lowercase(c);
    capital_then_lower = capital_then_lower && fits;
    ++count;
  }
  if (count < 2 || !capital_then_lower) return std::string(text);
  const std::string_view first = first_char(text);
  return unicode::to_lower(first) + std::string(text.substr(first.size()));
}

std::string strip_parenthetical(std::string_view text) {
  return cut_before_last_parenthesis(text, false);
}

std::string label_without_unit(std::string_view text) {
  return cut_before_last_parenthesis(text, true);
}

std::string_view quantity_wording(std::string_view meaning) {
  // Everyday words after ": " and the textbook's letter after ", written" name the
  // quantity again.
  for (const std::string_view gloss : {std::string_view(": "), std::string_view(", written ")}) {
    const std::size_t at = meaning.find(gloss);
    if (at != std::string_view::npos && at > 0) meaning = meaning.substr(0, at);
  }
  return meaning;
}

std::string computed_title(std::string_view label) {
  const std::string cut = truncate_chars(label, 70);
  const std::string lower = unicode::to_lower(cut);
  if (lower.size() > 3 && lower.starts_with("the ")) return capitalize_first(cut) + ", as computed";
  return "The computed " + lowercase_first_word(cut);
}

std::string fixed1(double x) { return num::format_fixed(x, 1, false); }

std::string short_number(double x) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

std::string sig4(double x) { return num::format_sig_digits(x, 4); }

std::vector<double> pick_evenly(const std::vector<double>& values, std::size_t count) {
  if (count >= values.size() || count < 2) return values;
  std::vector<double> picked;
  for (std::size_t i = 0; i < count; ++i) picked.push_back(values[i * (values.size() - 1) / (count - 1)]);
  return picked;
}

}  // namespace ov::figures
