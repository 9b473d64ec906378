/*
 * Turns a value and a format spec into a str value, choosing the writer by the value's tag.
 * Integers try the exact integer writers first and go through a double only when those decline the
 * spec. Fractions have an exact path for plain fixed-point specs and otherwise also go through a
 * double. Kinds without number presentations accept only the empty spec.
 */
#include "py/format.h"

#include <cmath>

#include "num/exact.h"
#include "num/number_text.h"
#include "py/exact_cells.h"
#include "py/repr.h"

namespace ov::py {

namespace {

PyResult<PyValue> text_value(num::TextResult text) {
  // Only errors are caught here, so callers must deal with a declined result before handing the
  // text over.
  if (text.is_error()) return value_error(std::move(text.text));
  return make_str(std::move(text.text));
}

// A big int or a Fraction formatted through its nearest double, which must be finite as
// float() of it must: 10**400 or Fraction(10**400, 3) is an Overflow, not "inf".
PyResult<PyValue> format_as_float(double nearest, std::string_view spec) {
  if (std::isinf(nearest)) return overflow_error();
  return make_str(num::format_float(nearest, spec));
}

PyResult<PyValue> format_small_int(int64_t i, std::string_view spec) {
  num::TextResult text = num::format_int(i, spec);
  // Declining means the spec is not an integer presentation. The cast rounds beyond 2^53, so 2^53
  // + 1 is written as 2^53.
  if (text.is_declined()) return make_str(num::format_float(static_cast<double>(i), spec));
  return text_value(std::move(text));
}

PyResult<PyValue> format_big_int(const num::BigInt& n, std::string_view spec) {
  if (spec.empty() || spec == "d") return text_value(num::bigint_to_decimal(n));
  if (spec == "," || spec == ",d") {
    num::TextResult text = num::bigint_to_decimal(n);
    // Commas go only into digits; an error's message must reach text_value unchanged.
    if (text.ok()) text.text = num::insert_commas(text.text);
    return text_value(std::move(text));
  }
  num::TextResult text = num::format_int(n, spec);
  if (!text.is_declined()) return text_value(std::move(text));
  return format_as_float(num::nearest_double(n), spec);
}

// A spec of the form ".Nf": the exact decimal form of a Fraction.
std::optional<uint64_t> exact_fixed_precision(std::string_view spec) {
  // The shortest match is one digit, as in ".2f", which gives 2; ".f" is too short, and "8.2f"
  // fails on its first character.
  if (spec.size() < 3 || spec.front() != '.' || spec.back() != 'f') return std::nullopt;
  uint64_t n = 0;
  for (char c : spec.substr(1, spec.size() - 2)) {
    // The bound is tested before multiplying, so n * 10 + 9 still fits 64 bits.
    if (c < '0' || c > '9' || n > (UINT64_MAX - 9) / 10) return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  return n;
}

PyResult<PyValue> format_complex(double re, double im, std::string_view spec) {
  std::string real = num::format_float(re, spec);
  std::string imag = num::format_float(im, spec);
  // The imaginary part needs a sign to join the two: 1.5 and 2.0 under ".1f" give "1.5+2.0j".
  if (imag.empty() || (imag[0] != '-' && imag[0] != '+')) imag.insert(0, "+");
  return make_str(real + imag + "j");
}

}  // namespace

PyResult<PyValue> format_value(const PyValue& v, std::string_view spec) {
  switch (v.tag()) {
    case PyValueTag::Bool:
      if (spec.empty()) return make_str(v.as_bool() ? "True" : "False");
      // With a spec a bool is formatted as the int 1 or 0.
      return format_small_int(v.small_int(), spec);
    case PyValueTag::Int: return format_small_int(v.as_int(), spec);
    case PyValueTag::BigInt: return format_big_int(bigint_of(v), spec);
    case PyValueTag::Float: return make_str(num::format_float(v.as_float(), spec));
    case PyValueTag::Complex:
      if (spec.empty()) return make_str(value_to_string(v));
      return format_complex(v.real(), v.imag(), spec);
    case PyValueTag::Fraction:
      if (spec.empty()) return make_str(value_to_string(v));
      // Beyond the fixed-point writers' precision the float form (which clamps)
      // serves, so a huge precision cannot exhaust memory.
      if (std::optional<uint64_t> n = exact_fixed_precision(spec); n && *n <= num::kMaxFixedPrecision) {
        // Digits come from the exact ratio, so 1/3 under ".20f" is all threes, where its nearest
        // double would drift after about 16 digits.
        return make_str(num::format_fraction_fixed(fraction_of(v), *n));
      }
      return format_as_float(num::nearest_double(fraction_of(v)), spec);
    default:
      if (spec.empty()) return make_str(value_to_string(v));
      return unsupported_error("format spec " + std::string(spec) + " for this value");
  }
}

}  // namespace ov::py
