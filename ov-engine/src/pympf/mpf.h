// High-precision floats (the script's mpf values): an MPFR number in a shared,
// immutable cell. They are operands only: every operation that involves one
// computes at kMpfWorkBits and hands back a float rounded once, so no runtime
// operation makes a new mpf value; the constructors here are for the modules that
// bring such values in.
#pragma once

#include <mpfr.h>

#include <optional>
#include <string_view>

#include "py/value.h"

namespace ov::py {

// Precision of every arithmetic result that involves an mpf.
inline constexpr mpfr_prec_t kMpfWorkBits = 117;
// Precision of the conversion of another number kind (bool, int, big int, float,
// Fraction) to a high-precision number.
inline constexpr mpfr_prec_t kMpfConvertBits = 64;

// The cell of an mpf value: NaN, an infinity, or a finite number at its own
// precision. A zero is always +0 (the kind has no negative zero).
struct PyMpf final : ObjectCell {
  explicit PyMpf(mpfr_prec_t bits) { mpfr_init2(number, bits); }
  ~PyMpf() override { mpfr_clear(number); }
  PyMpf(const PyMpf&) = delete;
  PyMpf& operator=(const PyMpf&) = delete;

  mpfr_t number;
};

inline mpfr_srcptr mpf_number(const PyValue& mpf) { return mpf.cell<PyMpf>().number; }

// An owned MPFR number (heap limbs), for callers that keep a converted value.
class MpfNumber {
 public:
  explicit MpfNumber(mpfr_prec_t bits) { mpfr_init2(x_, bits); }
  MpfNumber(MpfNumber&& other) noexcept {
    mpfr_init2(x_, MPFR_PREC_MIN);
    mpfr_swap(x_, other.x_);
  }
  MpfNumber& operator=(MpfNumber&& other) noexcept {
    mpfr_swap(x_, other.x_);
    return *this;
  }
  ~MpfNumber() { mpfr_clear(x_); }

  mpfr_ptr get() { return x_; }
  mpfr_srcptr get() const { return x_; }

 private:
  mpfr_t x_;
};

// An MPFR number of a fixed, small precision whose limbs live in the object, so
// temporaries of the arithmetic rule cost no allocation. Not copyable: the number
// points into the object itself.
template <mpfr_prec_t Bits>
class FixedMpfr {
 public:
  FixedMpfr() {
    mpfr_custom_init(limbs_, Bits);
    mpfr_custom_init_set(x_, MPFR_NAN_KIND, 0, Bits, limbs_);
  }
  FixedMpfr(const FixedMpfr&) = delete;
  FixedMpfr& operator=(const FixedMpfr&) = delete;

  mpfr_ptr get() { return x_; }
  mpfr_srcptr get() const { return x_; }

 private:
  mp_limb_t limbs_[(Bits - 1) / GMP_NUMB_BITS + 1];
  mpfr_t x_;
};

// ---- Making mpf values ----

// A copy of `x` at its own precision (-0 stored as +0).
PyValue make_mpf(mpfr_srcptr x);
// Exactly the double (NaN and infinities kept, -0.0 stored as +0).
PyValue make_mpf(double d);
// Decimal text ("0.1", "-2.5e-3", "inf", "nan") read at `bits`, rounded to
// nearest, ties to even; nothing when the whole text is not such a number.
std::optional<PyValue> make_mpf_from_text(std::string_view text, mpfr_prec_t bits);

// ---- Conversions ----

// The high-precision number of a value: bool, int and float exactly, a big int
// rounded to kMpfConvertBits, a Fraction as its numerator and denominator each
// rounded to kMpfConvertBits and divided at that precision, an mpf as a copy.
// -0.0 becomes +0. Nothing for any other kind ("not a number").
std::optional<MpfNumber> value_to_mpf(const PyValue& v);

// The double nearest to x: rounded to 53 bits (ties to even), then scaled into the
// double range, where a subnormal result is rounded once more and a result beyond
// the largest double is an infinity. Every zero gives +0.0.
double mpf_to_f64(mpfr_srcptr x);

// The per-thread store of MPFR's cached constants, taken before the operations
// that fill it (decimal text, general powers) and freed when the thread ends.
// A library built without per-thread caches is a fatal internal error
// ("mpmath constants").
void mpf_thread_constants();

// The mpf hooks of the core runtime (mpf_binary_op, mpf_to_f64, mpf_is_zero,
// mpf_cmp) are declared in py/hooks.h.

}  // namespace ov::py
