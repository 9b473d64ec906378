#include "symparse/unreadable.h"

#include "unicode/unicode.h"

namespace ov::symparse {

namespace {

std::string hex(unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += kHex[(value >> shift) & 15];
  return text;
}

// U+00F7, U+1F600: four hexadecimal digits at least, as Unicode writes them.
std::string code_point_text(char32_t c) {
  return "U+" + hex(c, c > 0xFFFFF ? 6 : c > 0xFFFF ? 5 : 4);
}

// Whether c can stand somewhere in an expression once the special characters are replaced:
// in a number, an operator, a string or a comment, as a blank or line break, or in a name,
// which may hold digits of any script after its first letter.
bool readable(char32_t c, bool in_name) {
  if (c == '$' || c == '?' || c == '`') return false;
  if (c == '\t' || c == '\n' || c == '\r' || c == '\f') return true;
  if (c < 0x80) return !unicode::is_unprintable(c);
  return unicode::is_alphabetic(c) || (in_name && unicode::is_numeric(c));
}

// What to write instead, for characters people type for an operation the notation spells
// in ASCII.
std::optional<std::string> replacement(char32_t c) {
  if (c == U'\u221a') return "sqrt(...)";
  if (c == U'\u00f7' || c == U'\u2215') return "/";
  if (c >= 0xFF01 && c <= 0xFF5E) return std::string(1, static_cast<char>(c - 0xFEE0));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> encoding_or_space_problem(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = unicode::decode_next(text, pos);
    if (c == unicode::kReplacementCharacter && pos - start == 1) {
      return "the byte 0x" + hex(static_cast<unsigned char>(text[start]), 2) +
             " is not valid UTF-8";
    }
    if (c >= 0x80 && unicode::is_white_space(c)) {
      return "it holds " + code_point_text(c) + ", a space that is not a plain blank";
    }
  }
  return std::nullopt;
}

std::optional<std::string> foreign_character(std::string_view text) {
  bool in_name = false;
  for (char32_t c : unicode::code_points(text)) {
    const bool ok = readable(c, in_name);
    in_name = c == '_' || unicode::is_alphabetic(c) || (in_name && unicode::is_numeric(c));
    if (ok) continue;
    if (unicode::is_unprintable(c))
      return "it holds " + code_point_text(c) + ", an invisible character";
    std::string shown = "'";
    unicode::append_utf8(shown, c);
    shown += "'";
    if (c >= 0x80) shown += " (" + code_point_text(c) + ")";
    std::string message = shown + " is not part of an expression";
    if (std::optional<std::string> instead = replacement(c))
      message += "; write " + *instead + " instead";
    return message;
  }
  return std::nullopt;
}

}  // namespace ov::symparse
