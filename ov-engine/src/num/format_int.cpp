// format() of integers: decimal, binary, octal, hexadecimal and character presentations.
#include "num/number_text.h"

#include <utility>

#include "num/number_text_detail.h"

namespace ov::num {
namespace {

constexpr std::uint64_t kMaxCodePoint = 0x10FFFF;

// An integer as sign and magnitude; `big` is set only when the magnitude needs more than
// 64 bits, so every small value takes the GMP-free path.
struct IntParts {
  bool negative = false;
  std::uint64_t small = 0;
  mpz_srcptr big = nullptr;
};

TextResult error(std::string message) {
  return {TextResult::Status::error, std::move(message)};
}

// Digits of a 64-bit magnitude, written backwards from `end`; returns the first digit.
char* write_small_digits(char* end, std::uint64_t v, unsigned base, bool upper) {
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  do {
    *--end = alphabet[v % base];
    v /= base;
  } while (v != 0);
  return end;
}

// 1234567 with ',' every 3 -> 1,234,567; 255 in binary with '_' every 4 -> 1111_1111.
std::string group_digits(std::string_view digits, char separator, std::size_t group) {
  std::string out;
  out.reserve(digits.size() + digits.size() / group);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % group == 0) out.push_back(separator);
    out.push_back(digits[i]);
  }
  return out;
}

TextResult format_char(const FormatSpec& spec, const IntParts& v) {
  if (v.negative || v.big || v.small > kMaxCodePoint || (v.small >= 0xD800 && v.small <= 0xDFFF)) {
    return error("%c arg not in range(0x110000)");
  }
  std::string body;
  detail::append_utf8(body, static_cast<char32_t>(v.small));
  return {TextResult::Status::ok, pad_formatted(spec, "", "", body, '<')};
}

TextResult format_int_parts(const IntParts& v, std::string_view spec_text) {
  const std::optional<FormatSpec> parsed = parse_format_spec(spec_text);
  if (!parsed) return {TextResult::Status::declined, {}};
  const FormatSpec& spec = *parsed;

  const char type = spec.type.size() == 1 ? spec.type[0] : spec.type.empty() ? 'd' : '\0';
  unsigned base = 10;
  switch (type) {
    case 'd': case 'n': base = 10; break;
    case 'b': base = 2; break;
    case 'o': base = 8; break;
    case 'x': case 'X': base = 16; break;
    case 'c': return format_char(spec, v);
    default: return {TextResult::Status::declined, {}};  // e, f, g, % ... go to the float path
  }

  if (spec.has_precision) return error("Precision not allowed in integer format specifier");
  if (spec.grouping == ',' && base != 10) {
    return error(std::string("Cannot specify ',' with '") + type + "'.");
  }

  // Digits: in a stack buffer for 64-bit magnitudes, from GMP otherwise.
  char small_buf[64];
  std::string big_digits;
  std::string_view digits;
  if (v.big) {
    if (base == 10) {
      if (!detail::append_decimal_magnitude(big_digits, v.big)) {
        return error(std::string(detail::kIntDigitLimitMessage));
      }
    } else {
      detail::append_magnitude_digits(big_digits, v.big, static_cast<int>(base), type == 'X');
    }
    digits = big_digits;
  } else {
    char* end = small_buf + sizeof small_buf;
    const char* first = write_small_digits(end, v.small, base, type == 'X');
    digits = std::string_view(first, static_cast<std::size_t>(end - first));
  }

  std::string grouped;
  if (spec.grouping) {
    grouped = group_digits(digits, *spec.grouping, base == 10 ? 3 : 4);
    digits = grouped;
  }

  std::string_view sign;
  if (v.negative) {
    sign = "-";
  } else if (spec.sign == '+') {
    sign = "+";
  } else if (spec.sign == ' ') {
    sign = " ";
  }

  std::string_view prefix;
  if (spec.alternate) {
    switch (type) {
      case 'b': prefix = "0b"; break;
      case 'o': prefix = "0o"; break;
      case 'x': prefix = "0x"; break;
      case 'X': prefix = "0X"; break;
      default: break;
    }
  }
  return {TextResult::Status::ok, pad_formatted(spec, sign, prefix, digits, '>')};
}

}  // namespace

TextResult format_int(std::int64_t value, std::string_view spec) {
  IntParts parts;
  parts.negative = value < 0;
  // Negate in unsigned arithmetic so INT64_MIN has its magnitude 2^63.
  parts.small = parts.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return format_int_parts(parts, spec);
}

TextResult format_int(const mpz_class& value, std::string_view spec) {
  mpz_srcptr z = value.get_mpz_t();
  IntParts parts;
  parts.negative = mpz_sgn(z) < 0;
  static_assert(sizeof(mp_limb_t) == sizeof(std::uint64_t), "64-bit GMP limbs expected");
  if (mpz_size(z) <= 1) {
    parts.small = mpz_getlimbn(z, 0);  // magnitude; 0 for zero
  } else {
    parts.big = z;
  }
  return format_int_parts(parts, spec);
}

}  // namespace ov::num
