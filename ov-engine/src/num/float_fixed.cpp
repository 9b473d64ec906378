// Fixed-point and scientific text of doubles with a precision, and comma grouping.
#include "num/number_text.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>

namespace ov::num {
namespace {

// to_chars with a precision is correctly rounded on the exact binary value:
// 2.675 (really 2.67499999...) with 2 digits -> 2.67; 0.125 with 2 -> 0.12 (tie to even).
// Common precisions are written on the stack so the result is the only allocation.
std::string write_with_precision(double x, std::chars_format format, std::uint64_t precision,
                                 std::size_t max_length, bool grouping) {
  char stack[400];
  std::string heap;
  char* first = stack;
  if (max_length > sizeof stack) {
    heap.resize(max_length);
    first = heap.data();
  }
  auto [end, ec] = std::to_chars(first, first + max_length, x, format, static_cast<int>(precision));
  assert(ec == std::errc{} && "buffer sized for the longest text");
  const std::string_view text(first, static_cast<std::size_t>(end - first));
  if (grouping) return insert_commas(text);
  if (!heap.empty()) {
    heap.resize(text.size());
    return heap;
  }
  return std::string(text);
}

}  // namespace

std::string format_fixed(double x, std::uint64_t precision, bool grouping) {
  if (!std::isfinite(x)) return format_sig_digits(x, 6);
  precision = std::min(precision, kMaxFixedPrecision);
  // "-", 309 integer digits, ".", the fraction.
  return write_with_precision(x, std::chars_format::fixed, precision, 312 + precision, grouping);
}

std::string format_scientific(double x, std::uint64_t precision) {
  if (!std::isfinite(x)) return format_sig_digits(x, 6);
  precision = std::min(precision, kMaxFixedPrecision);
  // "-d.", the fraction, "e-324".
  return write_with_precision(x, std::chars_format::scientific, precision, 8 + precision,
                              /*grouping=*/false);
}

std::string insert_commas(std::string_view text) {
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t end = start;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  const std::size_t digits = end - start;
  if (digits <= 3) return std::string(text);

  std::string out;
  out.reserve(text.size() + (digits - 1) / 3);
  out.append(text.substr(0, start));
  for (std::size_t i = 0; i < digits; ++i) {
    if (i != 0 && (digits - i) % 3 == 0) out.push_back(',');
    out.push_back(text[start + i]);
  }
  out.append(text.substr(end));
  return out;
}

}  // namespace ov::num
