// format() of floats. Every spec is formatted in the short form [+][,|_][.precision][type],
// where an unknown type gives repr (1.5 with "d" is 1.5): a valid spec through the short
// spec its parsed fields stand for, an invalid one read leniently from its text. A spec
// with a width, an alignment or a space sign is then padded (the full form).
#include "num/number_text.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace ov::num {
namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ".N" with N an unsigned 64-bit decimal that may start with "+"; anything else is no precision.
std::optional<std::uint64_t> read_short_precision(std::string_view text) {
  if (text.size() < 2 || text[0] != '.') return std::nullopt;
  std::size_t pos = text[1] == '+' ? 2 : 1;
  if (pos == text.size()) return std::nullopt;
  std::uint64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return std::nullopt;
    const unsigned digit = c - '0';
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

unsigned sig_digit_count(std::optional<std::uint64_t> precision, unsigned fallback) {
  if (!precision) return fallback;
  return *precision > UINT_MAX ? UINT_MAX : static_cast<unsigned>(*precision);
}

// The text grouped by "," with each comma made the format's separator: 1,234.5 -> 1_234.5.
std::string with_separator(std::string text, char separator) {
  if (separator != ',') std::replace(text.begin(), text.end(), ',', separator);
  return text;
}

std::string format_float_short(double x, std::string_view spec) {
  const bool plus = !spec.empty() && spec.front() == '+';
  if (plus) spec.remove_prefix(1);
  const char separator = !spec.empty() && (spec.front() == ',' || spec.front() == '_')
                             ? spec.front()
                             : '\0';
  const bool grouping = separator != '\0';
  if (grouping) spec.remove_prefix(1);

  std::size_t type_start = 0;
  while (type_start < spec.size() && spec[type_start] != '%' && !is_ascii_letter(spec[type_start])) {
    ++type_start;
  }
  const std::string_view type = spec.substr(type_start);
  if (type.size() > 1) return float_repr(x);
  const std::optional<std::uint64_t> precision = read_short_precision(spec.substr(0, type_start));

  std::string text;
  switch (type.empty() ? '\0' : type[0]) {
    case '\0':
      text = format_sig_digits(x, sig_digit_count(precision, 12));
      if (grouping) text = insert_commas(text);
      break;
    case 'g': case 'G':
      text = format_sig_digits(x, sig_digit_count(precision, 6));
      if (grouping) text = insert_commas(text);
      break;
    case 'f': case 'F':
      text = format_fixed(x, precision.value_or(6), grouping);
      break;
    case '%':
      text = format_fixed(x * 100, precision.value_or(6), grouping);
      text.push_back('%');
      break;
    case 'e': case 'E':
      text = format_scientific(x, precision.value_or(6));
      break;
    default:
      text = float_repr(x);
      break;
  }
  if (grouping) text = with_separator(std::move(text), separator);
  if (plus && text.front() != '-') text.insert(text.begin(), '+');
  return text;
}

// The short spec [+][,|_][.precision][type] that a parsed spec stands for: the flags a
// float ignores ("-" sign, "z", "#", "0") leave nothing behind, so "z.2f" reads as ".2f".
std::string short_spec_of(const FormatSpec& parsed) {
  std::string short_spec;
  if (parsed.sign == '+') short_spec.push_back('+');
  if (parsed.grouping) short_spec.push_back(*parsed.grouping);
  if (parsed.has_precision) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, parsed.precision).ptr;
    short_spec.push_back('.');
    short_spec.append(digits, end);
  }
  return short_spec + parsed.type;
}

}  // namespace

std::string format_float(double x, std::string_view spec) {
  if (spec.empty()) return float_repr(x);
  const std::optional<FormatSpec> parsed = parse_format_spec(spec);
  if (!parsed) return format_float_short(x, spec);  // an invalid spec is read leniently

  // Formatted by the equivalent short spec; the full form then pads. "08.3f" of
  // -3.14159 -> -003.142.
  const std::string short_spec = short_spec_of(*parsed);
  const std::string text = short_spec.empty() ? float_repr(x) : format_float_short(x, short_spec);
  if (parsed->width == 0 && !parsed->align && parsed->sign != ' ') return text;

  std::string_view sign;
  std::string_view body = text;
  if (text.front() == '-' || text.front() == '+') {
    sign = body.substr(0, 1);
    body.remove_prefix(1);
  } else if (parsed->sign == ' ') {
    sign = " ";
  }
  return pad_formatted(*parsed, sign, "", body, '>');
}

}  // namespace ov::num
