// Characters of UTF-8 text: decoding, counting, character classes and case mapping.
// A character is a code point; str methods, regex positions and the question reader
// all count these, never bytes. The tables come from ICU (root locale), which this
// header keeps out of its includers.
//
// Bad UTF-8: every byte that does not begin a well-formed sequence (a stray
// continuation byte, an overlong form, an encoded surrogate, a value beyond
// U+10FFFF, a truncated sequence, the bytes C0, C1, F5..FF) decodes as U+FFFD and
// takes exactly that one byte. Decoding therefore always advances, and each bad
// byte counts as one character everywhere below. Case mapping copies bad bytes
// through unchanged.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace ov::unicode {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

namespace detail {
char32_t decode_next_multibyte(std::string_view text, std::size_t& pos);
char32_t decode_prev_multibyte(std::string_view text, std::size_t& pos);
bool is_white_space_beyond_ascii(char32_t c);
bool is_alphabetic_beyond_ascii(char32_t c);
bool is_lowercase_beyond_ascii(char32_t c);
bool is_uppercase_beyond_ascii(char32_t c);
bool is_numeric_beyond_ascii(char32_t c);
bool is_unprintable_beyond_ascii(char32_t c);
bool is_currency_symbol_beyond_ascii(char32_t c);
}  // namespace detail

// ---- UTF-8 ----------------------------------------------------------------------

// The character that starts at byte pos (pos < text.size()); pos moves past it.
inline char32_t decode_next(std::string_view text, std::size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return byte;
  }
  return detail::decode_next_multibyte(text, pos);
}

// The character that ends at byte pos (0 < pos <= text.size(), pos on a character
// boundary); pos moves back to its start. Walking backwards meets exactly the
// characters, bad bytes included, that decode_next meets walking forwards.
inline char32_t decode_prev(std::string_view text, std::size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos - 1]);
  if (byte < 0x80) {
    --pos;
    return byte;
  }
  return detail::decode_prev_multibyte(text, pos);
}

// Appends the UTF-8 form of c; a surrogate or a value beyond U+10FFFF appends U+FFFD.
void append_utf8(std::string& out, char32_t c);

// Whether text is well-formed UTF-8 (no byte would decode as a bad byte).
bool is_valid_utf8(std::string_view text);

// Whether every byte is below 0x80 (true for the empty text).
bool is_ascii(std::string_view text);

std::size_t count_code_points(std::string_view text);

// The byte offset at which character number index starts; text.size() when the
// text has index characters or fewer.
std::size_t byte_offset_of(std::string_view text, std::size_t index);

// The number of characters that start before byte offset (offset is clamped to
// text.size()); the inverse of byte_offset_of on character boundaries.
std::size_t code_point_index_of(std::string_view text, std::size_t offset);

// Forward iteration over the characters: for (char32_t c : code_points(text)).
class CodePointIterator {
 public:
  using value_type = char32_t;
  using difference_type = std::ptrdiff_t;
  using iterator_category = std::forward_iterator_tag;

  CodePointIterator() = default;
  CodePointIterator(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}

  char32_t operator*() const {
    std::size_t p = pos_;
    return decode_next(text_, p);
  }
  CodePointIterator& operator++() {
    decode_next(text_, pos_);
    return *this;
  }
  CodePointIterator operator++(int) {
    CodePointIterator old = *this;
    ++*this;
    return old;
  }
  std::size_t byte_offset() const { return pos_; }  // where the current character starts
  friend bool operator==(const CodePointIterator& a, const CodePointIterator& b) {
    return a.pos_ == b.pos_;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

struct CodePoints {
  std::string_view text;
  CodePointIterator begin() const { return {text, 0}; }
  CodePointIterator end() const { return {text, text.size()}; }
};

inline CodePoints code_points(std::string_view text) { return CodePoints{text}; }

// ---- Character classes ----------------------------------------------------------

// Unicode White_Space: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000. Unlike Python's
// str.isspace, the separators U+001C..U+001F are not white space.
inline bool is_white_space(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return detail::is_white_space_beyond_ascii(c);
}

// Unicode Alphabetic: A..Z, a..z, and from U+00AA on letters, letter numbers such
// as U+2160 and some combining marks (so wider than Python's str.isalpha).
inline bool is_alphabetic(char32_t c) {
  if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  return detail::is_alphabetic_beyond_ascii(c);
}

// Unicode Lowercase and Uppercase (U+00AA is lowercase; title-case letters such as
// U+01C5 are neither), as Python's str.islower/isupper judge one character.
inline bool is_lowercase(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z';
  return detail::is_lowercase_beyond_ascii(c);
}
inline bool is_uppercase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return detail::is_uppercase_beyond_ascii(c);
}

// Only the ASCII digits 0..9 (Arabic-Indic and other digits are not).
inline bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

// General category Nd, Nl or No: the ASCII digits, other scripts' digits,
// superscripts (U+00B2), vulgar fractions (U+00BD), Roman numerals (U+2160).
inline bool is_numeric(char32_t c) {
  if (c < 0x80) return is_ascii_digit(c);
  return detail::is_numeric_beyond_ascii(c);
}

// General category Sc: "$" and, beyond ASCII, "¢ £ ¥ € ₹ ₽ ₩ ₫ ₿" and their kin.
inline bool is_currency_symbol(char32_t c) {
  if (c < 0x80) return c == '$';
  return detail::is_currency_symbol_beyond_ascii(c);
}

// The text without Unicode White_Space at either end (U+00A0, U+3000, ... as well
// as ASCII blanks and line breaks; not U+001C..U+001F).
std::string_view trim_white_space(std::string_view text);

// Controls, format characters, line and paragraph separators, private-use,
// surrogate and unassigned code points: what a diagnostic writes as an escape.
inline bool is_unprintable(char32_t c) {
  if (c < 0x80) return c < 0x20 || c == 0x7F;
  return detail::is_unprintable_beyond_ascii(c);
}

// ---- Case mapping (full mappings, root locale) -----------------------------------

// Full upper-case mapping: one character may become several ("ß" gives "SS").
std::string to_upper(std::string_view text);

// Full lower-case mapping with the final-sigma rule: a capital sigma that ends a
// word becomes "ς" ("ΟΔΟΣ" gives "οδος").
std::string to_lower(std::string_view text);

// The first character's full upper-case mapping followed by the lower-case mapping
// of the rest, final sigma judged on the whole text ("hELLO" gives "Hello", "ßA"
// gives "SSa"). Upper case, not title case: "ǆ" gives "Ǆ", where Python's
// str.capitalize gives "ǅ" and "Ss" for "ß".
std::string upper_first_lower_rest(std::string_view text);

}  // namespace ov::unicode
