#include "unicode/unicode.h"

#include <cstdint>
#include <cstring>

namespace ov::unicode {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

namespace detail {

// Well-formed sequences (Unicode Table 3-7); the second byte's range depends on
// the lead byte, which rules out overlong forms, surrogates and values beyond
// U+10FFFF:
//   C2..DF  80..BF
//   E0      A0..BF  80..BF       E1..EC, EE..EF  80..BF  80..BF
//   ED      80..9F  80..BF       (not D800..DFFF)
//   F0      90..BF  80..BF 80..BF   F1..F3  80..BF ...   F4  80..8F ...
char32_t decode_next_multibyte(std::string_view text, std::size_t& pos) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned lead = s[pos];
  std::size_t length;
  char32_t c;
  unsigned low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++pos;
    return kReplacementCharacter;
  }
  if (text.size() - pos < length) {
    ++pos;
    return kReplacementCharacter;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned byte = s[pos + i];
    if (byte < low || byte > high) {
      ++pos;
      return kReplacementCharacter;
    }
    low = 0x80;
    high = 0xBF;
    c = (c << 6) | (byte & 0x3F);
  }
  pos += length;
  return c;
}

// The last character is either the well-formed sequence that starts at the nearest
// non-continuation byte and ends exactly at pos, or else the single byte before
// pos. A forward walk agrees: a lead byte is never inside another well-formed
// sequence, so the forward walk stops at it too.
char32_t decode_prev_multibyte(std::string_view text, std::size_t& pos) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t start = pos - 1;
  while (start > 0 && pos - start < 4 && is_continuation(s[start])) --start;
  std::size_t end = start;
  const char32_t c = decode_next(text, end);
  if (end == pos) {
    pos = start;
    return c;
  }
  --pos;
  return kReplacementCharacter;
}

}  // namespace detail

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
    return;
  }
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
  char bytes[4];
  std::size_t n;
  if (c < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    n = 2;
  } else if (c < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    n = 3;
  } else {
    bytes[0] = static_cast<char>(0xF0 | (c >> 18));
    n = 4;
  }
  for (std::size_t i = 1; i < n; ++i) {
    bytes[i] = static_cast<char>(0x80 | ((c >> (6 * (n - 1 - i))) & 0x3F));
  }
  out.append(bytes, n);
}

namespace {

// Where the run of ASCII bytes from pos ends, eight bytes at a time: whole documents are
// checked this way, and most of their bytes are ASCII.
std::size_t skip_ascii(std::string_view text, std::size_t pos) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  for (std::uint64_t word; text.size() - pos >= sizeof word; pos += sizeof word) {
    std::memcpy(&word, text.data() + pos, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  for (std::size_t pos = skip_ascii(text, 0); pos < text.size(); pos = skip_ascii(text, pos)) {
    const std::size_t start = pos;
    if (decode_next(text, pos) == kReplacementCharacter && pos - start == 1) return false;
  }
  return true;
}

bool is_ascii(std::string_view text) { return skip_ascii(text, 0) == text.size(); }

std::size_t count_code_points(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) decode_next(text, pos);
  return count;
}

std::size_t byte_offset_of(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (; index > 0 && pos < text.size(); --index) decode_next(text, pos);
  return pos;
}

std::size_t code_point_index_of(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < offset; ++count) decode_next(text, pos);
  return count;
}

std::string_view trim_white_space(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    size_t next = begin;
    if (!unicode::is_white_space(unicode::decode_next(text, next))) break;
    begin = next;
  }
  size_t end = text.size();
  while (end > begin) {
    size_t prev = end;
    if (!unicode::is_white_space(unicode::decode_prev(text, prev))) break;
    end = prev;
  }
  return text.substr(begin, end - begin);
}

}  // namespace ov::unicode
