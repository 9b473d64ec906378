// Exact fixed-point text of a Fraction (format ".Nf" without going through a double).
#include "num/number_text.h"

#include "num/number_text_detail.h"

namespace ov::num {

std::string format_fraction_fixed(const mpq_class& q, std::uint64_t precision) {
  // k = q × 10^N rounded half to even: floor division, then compare twice the remainder
  // with the denominator.
  mpz_class scaled;
  mpz_ui_pow_ui(scaled.get_mpz_t(), 10, precision);
  scaled *= q.get_num();
  mpz_class k;
  mpz_class remainder;
  mpz_fdiv_qr(k.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(), q.get_den_mpz_t());
  remainder <<= 1;
  const int versus_half = cmp(remainder, q.get_den());
  if (versus_half > 0 || (versus_half == 0 && mpz_odd_p(k.get_mpz_t()))) ++k;

  std::string digits;
  detail::append_magnitude_digits(digits, k.get_mpz_t(), 10, false);
  if (digits.size() < precision + 1) digits.insert(0, precision + 1 - digits.size(), '0');

  std::string out;
  out.reserve(digits.size() + 2);
  // -1/1000 with 2 digits rounds to 0 but keeps its sign: -0.00.
  if (sgn(k) < 0 || (sgn(k) == 0 && sgn(q) < 0)) out.push_back('-');
  const std::size_t point = digits.size() - precision;
  out.append(digits, 0, point);
  if (precision > 0) {
    out.push_back('.');
    out.append(digits, point, std::string::npos);
  }
  return out;
}

}  // namespace ov::num
