// The format-spec mini-language: parsing and padding.
#include "num/number_text.h"

#include "num/number_text_detail.h"

namespace ov::num {
namespace {

// Also bounds the padding of a parsed spec: with a four-byte fill, about 4 MB.
constexpr std::uint64_t kMaxWidth = 1048576;

bool is_align(char32_t c) { return c == '<' || c == '>' || c == '^' || c == '='; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The code point at `pos` and its byte length; a stray byte reads as itself.
struct CodePoint {
  char32_t value;
  std::size_t length;
};

// `pos` must be below text.size(). A truncated or broken sequence falls back to its lead byte with
// length 1.
CodePoint decode_utf8(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length <= 1 || pos + length > text.size()) return {lead, 1};
  // The shift leaves the lead byte's payload bits: for length 3, 0x7F >> 3 is 0x0F, the low four.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) return {lead, 1};
    value = value << 6 | (c & 0x3F);
  }
  return {value, length};
}

// Reads a run of decimal digits at `pos`; false on overflow of 64 bits.
bool read_u64(std::string_view text, std::size_t& pos, std::uint64_t& value) {
  // With no digit at `pos` the result is 0 and true with `pos` unmoved, so a caller that needs
  // digits must compare positions.
  value = 0;
  for (; pos < text.size() && is_digit(text[pos]); ++pos) {
    const unsigned digit = text[pos] - '0';
    // Tested before multiplying, since unsigned arithmetic would wrap silently: after
    // 1844674407370955161 a digit 5 still fits, a 6 is refused.
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

}  // namespace

std::optional<FormatSpec> parse_format_spec(std::string_view text) {
  FormatSpec spec;
  std::size_t pos = 0;

  // [[fill]align]: "*^7" has fill '*', "<5" fill ' '.
  if (!text.empty()) {
    const CodePoint first = decode_utf8(text, 0);
    if (first.length < text.size()) {
      const CodePoint second = decode_utf8(text, first.length);
      // The second character is tried first so that an alignment character can itself be the fill:
      // "<<5" has fill '<' and align '<'.
      if (is_align(second.value)) {
        spec.fill = first.value;
        spec.align = static_cast<char>(second.value);
        pos = first.length + second.length;
      }
    }
    if (!spec.align && is_align(first.value)) {
      spec.align = static_cast<char>(first.value);
      pos = 1;
    }
  }

  auto take = [&](char c) {
    if (pos < text.size() && text[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  };

  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-' || text[pos] == ' ')) {
    spec.sign = text[pos++];
  }
  take('z');  // negative-zero coercion: accepted, no effect
  spec.alternate = take('#');
  // Taken before the width is read, so "08" gives zero and width 8, and a lone "0" gives zero and
  // width 0.
  spec.zero = take('0');

  if (!read_u64(text, pos, spec.width) || spec.width > kMaxWidth) return std::nullopt;

  if (pos < text.size() && (text[pos] == ',' || text[pos] == '_')) spec.grouping = text[pos++];

  if (take('.')) {
    const std::size_t digits_start = pos;
    if (!read_u64(text, pos, spec.precision) || pos == digits_start) return std::nullopt;
    spec.has_precision = true;
  }

  if (pos < text.size()) {
    // The rest must be exactly one code point, which also refuses members out of order: "#+5"
    // leaves "+5" here.
    if (decode_utf8(text, pos).length != text.size() - pos) return std::nullopt;
    spec.type = text.substr(pos);
  }

  // "08.3f" pads with zeros after the sign: -003.142.
  if (spec.zero && !spec.align) {
    spec.fill = U'0';
    spec.align = '=';
  }
  return spec;
}

std::string pad_formatted(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                          std::string_view body, char default_align) {
  const std::size_t length =
      detail::utf8_length(sign) + detail::utf8_length(prefix) + detail::utf8_length(body);
  std::string out;
  // Text is never cut to the width. Returning here also keeps the unsigned subtraction below from
  // wrapping.
  if (length >= spec.width) {
    out.reserve(sign.size() + prefix.size() + body.size());
    out.append(sign).append(prefix).append(body);
    return out;
  }

  std::string fill;
  detail::append_utf8(fill, spec.fill);
  // Counted in characters, while the reserve below needs bytes, hence the factor fill.size().
  const std::size_t fills = spec.width - length;
  out.reserve(sign.size() + prefix.size() + body.size() + fills * fill.size());
  auto append_fills = [&](std::size_t n) {
    if (fill.size() == 1) {
      out.append(n, fill[0]);
    } else {
      for (; n > 0; --n) out += fill;
    }
  };

  switch (spec.align.value_or(default_align)) {
    case '<':
      out.append(sign).append(prefix).append(body);
      append_fills(fills);
      break;
    case '=':
      // Fills go between prefix and body: "-", "0x", "ff" at width 8 with fill '0' give -0x000ff.
      out.append(sign).append(prefix);
      append_fills(fills);
      out.append(body);
      break;
    case '^':
      append_fills(fills / 2);
      out.append(sign).append(prefix).append(body);
      // The right side takes the odd fill: 5 fills split into 2 and 3.
      append_fills(fills - fills / 2);
      break;
    default:  // '>'
      append_fills(fills);
      out.append(sign).append(prefix).append(body);
      break;
  }
  return out;
}

}  // namespace ov::num
