// mpf cells, the conversions to and from other number kinds, and the comparison.
#include "pympf/mpf.h"

#include <cmath>
#include <string>

#include "py/exact_cells.h"
#include "py/hooks.h"
#include "pympf/mpf_operand.h"
#include "support/defect.h"

namespace ov::py {

namespace {

// The kind has no negative zero: every conversion to it gives +0, as does every
// conversion of a zero back to a double.
void clear_zero_sign(mpfr_ptr x) {
  if (mpfr_zero_p(x)) mpfr_set_zero(x, 1);
}

PyValue adopt_mpf(PyMpf* cell) {
  clear_zero_sign(cell->number);
  return PyValue::adopt(PyValueTag::Mpf, cell);
}

struct ThreadConstants {
  ThreadConstants() {
    // Without thread-local caches MPFR shares its constants between threads
    // unguarded; the engine computes on several threads at once.
    if (!mpfr_buildopt_tls_p()) internal_defect("mpmath constants");
  }
  ~ThreadConstants() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
};

}  // namespace

void mpf_thread_constants() {
  thread_local ThreadConstants constants;
  (void)constants;
}

PyValue make_mpf(mpfr_srcptr x) {
  auto* cell = new PyMpf(mpfr_get_prec(x));
  mpfr_set(cell->number, x, MPFR_RNDN);
  return adopt_mpf(cell);
}

PyValue make_mpf(double d) {
  auto* cell = new PyMpf(53);
  mpfr_set_d(cell->number, d, MPFR_RNDN);
  return adopt_mpf(cell);
}

std::optional<PyValue> make_mpf_from_text(std::string_view text, mpfr_prec_t bits) {
  std::string terminated(text);
  if (terminated.empty() || std::isspace(static_cast<unsigned char>(terminated[0]))) {
    return std::nullopt;
  }
  mpf_thread_constants();
  auto* cell = new PyMpf(bits);
  char* end = nullptr;
  mpfr_strtofr(cell->number, terminated.c_str(), &end, 10, MPFR_RNDN);
  if (end != terminated.c_str() + terminated.size()) {
    delete cell;
    return std::nullopt;
  }
  return adopt_mpf(cell);
}

mpfr_srcptr mpf_operand(const PyValue& v, ConvertScratch& scratch) {
  mpfr_ptr out = scratch.get();
  switch (v.tag()) {
    case PyValueTag::Mpf: return mpf_number(v);
    case PyValueTag::Bool:
    case PyValueTag::Int: mpfr_set_si(out, v.small_int(), MPFR_RNDN); return out;
    case PyValueTag::BigInt: mpfr_set_z(out, bigint_of(v).get_mpz_t(), MPFR_RNDN); return out;
    case PyValueTag::Float:
      mpfr_set_d(out, v.as_float(), MPFR_RNDN);
      clear_zero_sign(out);
      return out;
    case PyValueTag::Fraction: {
      // Numerator and denominator are each rounded before the division: two
      // roundings, as reading both from decimal text would give.
      const num::Rational& q = fraction_of(v);
      FixedMpfr<kMpfConvertBits> numerator, denominator;
      mpfr_set_z(numerator.get(), q.get_num_mpz_t(), MPFR_RNDN);
      mpfr_set_z(denominator.get(), q.get_den_mpz_t(), MPFR_RNDN);
      mpfr_div(out, numerator.get(), denominator.get(), MPFR_RNDN);
      return out;
    }
    default: return nullptr;
  }
}

std::optional<MpfNumber> value_to_mpf(const PyValue& v) {
  ConvertScratch scratch;
  mpfr_srcptr x = mpf_operand(v, scratch);
  if (x == nullptr) return std::nullopt;
  MpfNumber copy(mpfr_get_prec(x));
  mpfr_set(copy.get(), x, MPFR_RNDN);
  return copy;
}

double mpf_to_f64(mpfr_srcptr x) {
  if (mpfr_zero_p(x)) return 0.0;
  // Two roundings on purpose: to 53 bits over the unbounded exponent range, then
  // the conversion rounds a subnormal again (exact for normal doubles). NaN and
  // the infinities pass through both.
  FixedMpfr<53> rounded;
  mpfr_set(rounded.get(), x, MPFR_RNDN);
  return mpfr_get_d(rounded.get(), MPFR_RNDN);
}

// ---- Hooks of the core runtime ----

double mpf_to_f64(const PyValue& mpf) { return mpf_to_f64(mpf_number(mpf)); }

bool mpf_is_zero(const PyValue& mpf) { return mpfr_zero_p(mpf_number(mpf)); }

std::optional<Ordering> mpf_cmp(const PyValue& a, const PyValue& b) {
  ConvertScratch scratch_a, scratch_b;
  mpfr_srcptr x = mpf_operand(a, scratch_a);
  mpfr_srcptr y = mpf_operand(b, scratch_b);
  if (x == nullptr || y == nullptr || mpfr_nan_p(x) || mpfr_nan_p(y)) return std::nullopt;
  int c = mpfr_cmp(x, y);
  return c < 0 ? Ordering::Less : c > 0 ? Ordering::Greater : Ordering::Equal;
}

}  // namespace ov::py
