// Decimal (and other base) text of big integers, with Python's 4300-digit limit.
#include "num/number_text.h"

#include <cstring>

#include "num/number_text_detail.h"

namespace ov::num {
namespace detail {
namespace {

// 2^14284 < 10^4300, so up to 14284 bits the text has at most 4300 digits;
// 2^14288 > 10^4301, so from 14289 bits on it has more. In between, count.
constexpr std::size_t kBitsAlwaysWithinLimit = 14284;
constexpr std::size_t kBitsNeverWithinLimit = 14289;

}  // namespace

void append_magnitude_digits(std::string& out, mpz_srcptr value, int base, bool upper) {
  // A read-only alias of |value| sharing its limbs, so mpz_get_str writes no sign.
  mpz_t magnitude;
  mpz_roinit_n(magnitude, mpz_limbs_read(value), static_cast<mp_size_t>(mpz_size(value)));
  const std::size_t start = out.size();
  out.resize(start + mpz_sizeinbase(magnitude, base) + 1);  // may overestimate by one
  mpz_get_str(out.data() + start, upper ? -base : base, magnitude);
  out.resize(start + std::strlen(out.data() + start));
}

bool append_decimal_magnitude(std::string& out, mpz_srcptr value) {
  const std::size_t bits = mpz_sizeinbase(value, 2);
  if (bits >= kBitsNeverWithinLimit) return false;
  const std::size_t start = out.size();
  append_magnitude_digits(out, value, 10, false);
  if (bits > kBitsAlwaysWithinLimit && out.size() - start > kIntMaxStrDigits) {
    out.resize(start);
    return false;
  }
  return true;
}

}  // namespace detail

TextResult bigint_to_decimal(const mpz_class& value) {
  TextResult result;
  if (sgn(value) < 0) result.text.push_back('-');
  if (!detail::append_decimal_magnitude(result.text, value.get_mpz_t())) {
    result.status = TextResult::Status::error;
    result.text = detail::kIntDigitLimitMessage;
  }
  return result;
}

}  // namespace ov::num
