// Characters of a UTF-8 text as the runtime counts them: a character is a byte that
// does not continue a character, with the continuation bytes after it.
#pragma once

#include <cstddef>
#include <string_view>

namespace ov::py {

inline bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

inline size_t char_count(std::string_view text) {
  size_t n = 0;
  for (char c : text) n += !is_continuation_byte(c);
  return n;
}

// Calls f(std::string_view) with each character's bytes, in order.
template <class F>
void for_each_char(std::string_view text, F&& f) {
  size_t start = 0;
  for (size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size() || !is_continuation_byte(text[i])) {
      if (i > start) f(text.substr(start, i - start));
      start = i;
    }
  }
}

}  // namespace ov::py
