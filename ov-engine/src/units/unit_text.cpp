#include "units/unit_text.h"

#include "unicode/unicode.h"

namespace ov::units {

namespace {

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

bool is_word_char(char32_t c) {
  return (c < 0x80 && unicode::is_alphabetic(c)) || c == U'\u00B0' || c == U'\u00B5' ||
         c == U'\u03BC' || c == U'\u03A9';
}

// What may not follow a lone "1": it would be part of a number or a name ("1s", "10", "1.5").
bool continues_number_or_name(char32_t c) {
  return unicode::is_alphabetic(c) || unicode::is_numeric(c) || c == '.' || c == '_';
}

// A cursor over the code points of the normalised text.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  [[nodiscard]] bool at_end() const { return pos_ >= text_.size(); }
  [[nodiscard]] std::size_t pos() const { return pos_; }
  [[nodiscard]] char32_t peek() const {
    std::size_t p = pos_;
    return unicode::decode_next(text_, p);
  }
  void advance() { unicode::decode_next(text_, pos_); }
  bool accept(char32_t c) {
    if (at_end() || peek() != c) return false;
    advance();
    return true;
  }
  void skip_space() {
    while (!at_end() && unicode::is_white_space(peek())) advance();
  }
  // One or more ASCII digits.
  bool digits() {
    const std::size_t start = pos_;
    while (!at_end() && is_digit(peek())) advance();
    return pos_ > start;
  }
  [[nodiscard]] std::string_view since(std::size_t start) const {
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// After the "^": either -?digits(.digits)? or "(" -?digits [/ digits] ")" with blanks allowed
// inside the parentheses only.
bool scan_power_exponent(Scanner& s) {
  if (s.accept('(')) {
    s.skip_space();
    s.accept('-');
    if (!s.digits()) return false;
    s.skip_space();
    if (s.accept('/')) {
      s.skip_space();
      if (!s.digits()) return false;
      s.skip_space();
    }
    return s.accept(')');
  }
  s.accept('-');
  if (!s.digits()) return false;
  // The point belongs to the exponent only when a digit follows it: "^2." leaves the ".".
  if (!s.at_end() && s.peek() == '.') {
    Scanner after = s;
    after.advance();
    if (!after.at_end() && is_digit(after.peek())) {
      s = after;
      s.digits();
    }
  }
  return true;
}

}  // namespace

std::string_view trim_unit_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    if (!unicode::is_white_space(unicode::decode_next(text, next))) break;
    start = next;
  }
  std::size_t end = text.size();
  while (end > start) {
    std::size_t prev = end;
    if (!unicode::is_white_space(unicode::decode_prev(text, prev))) break;
    end = prev;
  }
  return text.substr(start, end - start);
}

bool normalise_unit_text(std::string_view text, NormalisedUnit& out) {
  // White space is never produced nor consumed by the replacements, so trimming first gives
  // the same text as trimming last, and the character count below is the final one.
  text = trim_unit_space(text);
  out.size = 0;
  std::size_t chars = 0;
  auto put_ascii = [&](char c) {
    if (++chars > kMaxUnitChars) return false;
    out.bytes[out.size++] = c;
    return true;
  };

  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = unicode::decode_next(text, pos);
    bool fits = true;
    switch (c) {
      case U'\u00B2': fits = put_ascii('^') && put_ascii('2'); break;
      case U'\u00B3': fits = put_ascii('^') && put_ascii('3'); break;
      case U'\u00B7':
      case U'\u22C5':
      case U'*':
        // A star right after a pending star turns the pair into "^".
        if (out.size > 0 && out.bytes[out.size - 1] == '*') {
          out.bytes[out.size - 1] = '^';
        } else {
          fits = put_ascii('*');
        }
        break;
      case U'\u2212': fits = put_ascii('-'); break;
      default:
        if (++chars > kMaxUnitChars) return false;
        for (std::size_t i = start; i < pos; ++i) out.bytes[out.size++] = text[i];
    }
    if (!fits) return false;
  }
  return out.size > 0;
}

bool tokenize_unit(std::string_view normalised, UnitTokens& out) {
  out.size = 0;
  Scanner s(normalised);
  auto push = [&](UnitTokenKind kind, std::string_view text) {
    if (out.size == out.items.size()) return false;  // only for texts longer than the limit
    out.items[out.size++] = UnitToken{kind, text};
    return true;
  };

  for (s.skip_space(); !s.at_end(); s.skip_space()) {
    const std::size_t start = s.pos();
    const char32_t c = s.peek();
    s.advance();
    bool pushed = false;
    switch (c) {
      case '(': pushed = push(UnitTokenKind::open, s.since(start)); break;
      case ')': pushed = push(UnitTokenKind::close, s.since(start)); break;
      case '*': pushed = push(UnitTokenKind::times, s.since(start)); break;
      case '/': pushed = push(UnitTokenKind::divide, s.since(start)); break;
      case '%': pushed = push(UnitTokenKind::word, s.since(start)); break;
      case '1':
        if (!s.at_end() && continues_number_or_name(s.peek())) return false;
        pushed = push(UnitTokenKind::one, s.since(start));
        break;
      case '^': {
        const std::size_t exponent_start = s.pos();
        if (!scan_power_exponent(s)) return false;
        pushed = push(UnitTokenKind::power, s.since(exponent_start));
        break;
      }
      default:
        if (!is_word_char(c)) return false;
        while (!s.at_end() && is_word_char(s.peek())) s.advance();
        pushed = push(UnitTokenKind::word, s.since(start));
    }
    if (!pushed) return false;
  }
  return true;
}

std::string_view power_exponent_text(std::string_view power_text,
                                     std::array<char, kMaxUnitChars>& buffer) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < power_text.size();) {
    const std::size_t start = pos;
    const char32_t c = unicode::decode_next(power_text, pos);
    if (c == '(' || c == ')' || unicode::is_white_space(c)) continue;
    for (std::size_t i = start; i < pos && n < buffer.size(); ++i) buffer[n++] = power_text[i];
  }
  return {buffer.data(), n};
}

}  // namespace ov::units
