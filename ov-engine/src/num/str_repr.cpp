// repr of a str: Python's quoting, escaping only ASCII control characters.
#include "num/number_text.h"

namespace ov::num {

std::string str_repr(std::string_view utf8) {
  // Single quotes unless the text holds a single quote and no double quote: it's -> "it's".
  const bool has_single = utf8.find('\'') != std::string_view::npos;
  const bool has_double = utf8.find('"') != std::string_view::npos;
  const char quote = has_single && !has_double ? '"' : '\'';

  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size() + 2);
  out.push_back(quote);
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\t': out += "\\t"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\\': out += "\\\\"; continue;
      default: break;
    }
    if (ch == quote) {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c < 32 || c == 127) {  // ESC -> \x1b; bytes of characters above 127 pass as is
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  out.push_back(quote);
  return out;
}

}  // namespace ov::num
