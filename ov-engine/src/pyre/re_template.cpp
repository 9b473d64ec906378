#include "pyre/re_template.h"

#include <charconv>

#include "unicode/unicode.h"

namespace ov::pyre {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

py::PyError template_error(std::string detail) {
  return py::other_error("re.error: " + std::move(detail));
}

py::PyResult<uint32_t> checked_group(uint64_t number, const RePattern& pattern) {
  if (number > pattern.group_count) {
    return template_error("invalid group reference " + std::to_string(number));
  }
  return static_cast<uint32_t>(number);
}

// The group of a '\g<...>' reference text: '+' and digits (below 2^64) are a
// number; anything else, the empty text and "-" included, is a name.
py::PyResult<uint32_t> referenced_group(std::string_view ref, const RePattern& pattern) {
  std::string_view digits = ref;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  uint64_t number = 0;
  const char* last = digits.data() + digits.size();
  if (!digits.empty() && is_digit(digits.front())) {
    auto [ptr, ec] = std::from_chars(digits.data(), last, number);
    if (ec == std::errc() && ptr == last) return checked_group(number, pattern);
  }
  if (auto named = pattern.group_number(ref)) return *named;
  return template_error("unknown group name '" + std::string(ref) + "'");
}

char escaped_char(char c) {
  switch (c) {
    case '\\': return '\\';
    case 'a': return '\a';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    default: return 0;
  }
}

}  // namespace

void ReplacementTemplate::add_literal(std::string_view bytes) {
  if (!pieces_.empty() && pieces_.back().group == kLiteral) {
    literals_ += bytes;
    pieces_.back().end = literals_.size();
    return;
  }
  const size_t begin = literals_.size();
  literals_ += bytes;
  pieces_.push_back({kLiteral, begin, literals_.size()});
}

py::PyResult<ReplacementTemplate> ReplacementTemplate::parse(std::string_view t,
                                                             const RePattern& pattern) {
  ReplacementTemplate out;
  size_t i = 0;
  while (i < t.size()) {
    // A run of plain text; no byte of a multi-byte character is a backslash.
    const size_t backslash = t.find('\\', i);
    const size_t run_end = backslash == std::string_view::npos ? t.size() : backslash;
    if (run_end > i) out.add_literal(t.substr(i, run_end - i));
    i = run_end;
    if (i == t.size()) break;

    if (i + 1 == t.size()) {  // a backslash that ends the template stands for itself
      out.add_literal("\\");
      break;
    }
    const char c = t[i + 1];
    if (is_digit(c)) {
      const bool two_digits = i + 2 < t.size() && is_digit(t[i + 2]);
      const uint64_t number = two_digits ? (c - '0') * 10 + (t[i + 2] - '0') : (c - '0');
      PY_TRY(uint32_t g, checked_group(number, pattern));
      out.add_group(g);
      i += two_digits ? 3 : 2;
    } else if (c == 'g') {
      // '\g', one character that is not checked (a '<' when well formed), then
      // the reference text up to the first '>'.
      if (i + 2 < t.size() && t[i + 2] == '>') return template_error("missing <");
      size_t ref_begin = i + 2;
      if (ref_begin < t.size()) unicode::decode_next(t, ref_begin);
      const size_t close = t.find('>', ref_begin);
      if (close == std::string_view::npos) return template_error("missing >");
      PY_TRY(uint32_t g, referenced_group(t.substr(ref_begin, close - ref_begin), pattern));
      out.add_group(g);
      i = close + 1;
    } else if (const char e = escaped_char(c)) {
      out.add_literal(std::string_view(&e, 1));
      i += 2;
    } else if (is_ascii_letter(c)) {
      return template_error(std::string("bad escape \\") + c);
    } else {
      // The backslash stays; the character after it is read as ordinary text.
      out.add_literal("\\");
      i += 1;
    }
  }
  return out;
}

void ReplacementTemplate::expand(std::string_view text, std::span<const GroupSpan> groups,
                                 std::string& out) const {
  for (const Piece& piece : pieces_) {
    if (piece.group == kLiteral) {
      out.append(literals_, piece.begin, piece.end - piece.begin);
    } else if (const GroupSpan span = groups[piece.group]; span.taken()) {
      out.append(text.substr(span.start, span.end - span.start));
    }
  }
}

}  // namespace ov::pyre
