#include "pyre/re_translate.h"

namespace ov::pyre {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `inner` (the text between '{' and the first '}') is a repetition
// count: 'n', 'n,', 'n,m' or ',m' with n and m non-empty ASCII digit runs.
bool is_repetition_count(std::string_view inner) {
  size_t i = 0;
  while (i < inner.size() && is_digit(inner[i])) ++i;
  const bool has_min = i > 0;
  if (i == inner.size()) return has_min;  // 'n' (and '' is not a count)
  if (inner[i] != ',') return false;
  size_t j = i + 1;
  while (j < inner.size() && is_digit(inner[j])) ++j;
  const bool has_max = j > i + 1;
  return j == inner.size() && (has_min || has_max);  // 'n,', 'n,m', ',m' but not ','
}

}  // namespace

// Walks bytes rather than code points: every character that matters here is
// ASCII, and no byte of a multi-byte UTF-8 sequence is ASCII.
py::PyResult<std::string> translate_pattern(std::string_view in) {
  std::string out;
  out.reserve(in.size() + 16);
  bool in_class = false;
  size_t i = 0;
  while (i < in.size()) {
    const char c = in[i];
    if (c == '\\') {
      if (i + 1 == in.size()) return py::other_error("re.error: bad escape (end of pattern)");
      if (in[i + 1] == 'Z' && !in_class) {
        out += "\\z";
      } else {
        out += c;
        out += in[i + 1];
      }
      i += 2;
      continue;
    }
    if (in_class) {
      if (c == '[') {
        out += "\\[";
      } else {
        out += c;
        if (c == ']') in_class = false;
      }
      ++i;
      continue;
    }
    switch (c) {
      case '$': out += "(?:\\z|(?=\\n\\z))"; break;
      case '[':
        out += '[';
        in_class = true;
        if (i + 1 < in.size() && in[i + 1] == '^') out += in[++i];
        if (i + 1 < in.size() && in[i + 1] == ']') {
          out += "\\]";
          ++i;
        }
        break;
      case '{': {
        const size_t close = in.find('}', i + 1);
        const std::string_view inner =
            close == std::string_view::npos ? std::string_view() : in.substr(i + 1, close - i - 1);
        if (close != std::string_view::npos && is_repetition_count(inner)) {
          out += '{';
          if (inner.front() == ',') out += '0';
          out += inner;
          out += '}';
          i = close;
        } else {
          out += "\\{";
        }
        break;
      }
      case '}': out += "\\}"; break;
      default: out += c;
    }
    ++i;
  }
  return out;
}

}  // namespace ov::pyre
