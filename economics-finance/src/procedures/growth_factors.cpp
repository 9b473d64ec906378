#include "procedures/growth_factors.h"

#include <cmath>

#include "procedures/script.h"
#include "py/work_limit.h"

namespace ef {

namespace {

// Extended precision: 64 bits of mantissa on x86-64, so that n ln(1 + i) keeps the 53
// bits of a double even for the largest exponents a double can take (about 745).
using Wide = long double;

// The few steps a kernel call stands for (1 + i, a product, a difference), counted
// against the work limit as the script operations they replace would be.
constexpr int kTicksPerCall = 3;

PyStatus count_ticks() {
  for (int i = 0; i < kTicksPerCall; ++i) PY_CHECK(work_tick());
  return ov::py::Unit{};
}

struct Operands {
  Wide rate;
  Wide count;
};

PyResult<Operands> operands(const PyValue& rate, const PyValue& count) {
  PY_CHECK(count_ticks());
  PY_TRY(double i, value_to_f64(rate));
  PY_TRY(double n, value_to_f64(count));
  return Operands{i, n};
}

// The double of a finite result; beyond the double range an Overflow (a NaN here is
// made of an infinity, such as a payment of 0 times a factor beyond every range).
PyResult<PyValue> rounded(Wide x) {
  const double d = static_cast<double>(x);
  if (!std::isfinite(d)) return overflow_error();
  return F(d);
}

// n ln(1 + i); 0 for n = 0 whatever the rate, as x ** 0 is 1.
Wide log_growth(const Operands& o) {
  if (o.count == 0) return 0;
  return o.count * std::log1p(o.rate);
}

// e^(change / count) - 1: the rate per unit of count of a growth whose logarithm
// changes by `change` over `count`.
PyResult<PyValue> rate_per_count(Wide change, Wide count) {
  return rounded(std::expm1(change / count));
}

// a or s, times 1 + i when the payments are due at each period's start.
Wide annuity_factor(const Operands& o, AnnuityFlow flow, bool due) {
  if (o.rate == 0) return o.count;
  // 1 - (1 + i)^-n = -((1 + i)^-n - 1)
  const Wide growth = flow == AnnuityFlow::Discount ? -std::expm1(-log_growth(o))
                                                    : std::expm1(log_growth(o));
  const Wide factor = growth / o.rate;
  return due ? factor * (1 + o.rate) : factor;
}

}  // namespace

PyResult<PyValue> growth_factor(const PyValue& rate, const PyValue& count) {
  PY_TRY(Operands o, operands(rate, count));
  return rounded(std::exp(log_growth(o)));
}

PyResult<PyValue> growth_factor_minus_one(const PyValue& rate, const PyValue& count) {
  PY_TRY(Operands o, operands(rate, count));
  return rounded(std::expm1(log_growth(o)));
}

PyResult<PyValue> relative_growth_factor_minus_one(const PyValue& growth, const PyValue& rate,
                                                   const PyValue& count) {
  PY_TRY(Operands o, operands(rate, count));
  PY_TRY(double g, value_to_f64(growth));
  // (1 + g) / (1 + r) = 1 + (g - r) / (1 + r); g - r is exact in extended precision
  // when g and r are close, which is where the ratio would lose its digits.
  const Wide relative = (static_cast<Wide>(g) - o.rate) / (1 + o.rate);
  return rounded(std::expm1(log_growth({relative, o.count})));
}

PyResult<PyValue> growth_rate_between(const PyValue& rate_1, const PyValue& count_1,
                                      const PyValue& rate_2, const PyValue& count_2) {
  PY_TRY(Operands first, operands(rate_1, count_1));
  PY_TRY(Operands second, operands(rate_2, count_2));
  return rate_per_count(log_growth(second) - log_growth(first), second.count - first.count);
}

PyResult<PyValue> growth_rate_over(const PyValue& begin, const PyValue& end, const PyValue& count) {
  PY_CHECK(count_ticks());
  PY_TRY(double b, value_to_f64(begin));
  PY_TRY(double e, value_to_f64(end));
  PY_TRY(double t, value_to_f64(count));
  // ln(e / b) without forming e / b, which may leave the double range. Within a factor
  // of 2 as log1p((e - b) / b), where e - b is exact: the two logarithms would cancel.
  const bool near = e >= b / 2 && e <= b * 2;
  const Wide change = near ? std::log1p((static_cast<Wide>(e) - b) / b)
                           : std::log(static_cast<Wide>(e)) - std::log(static_cast<Wide>(b));
  return rate_per_count(change, t);
}

PyResult<PyValue> annuity_value(const PyValue& payment, const PyValue& rate, const PyValue& periods,
                                AnnuityFlow flow, bool due) {
  PY_TRY(Operands o, operands(rate, periods));
  PY_TRY(double c, value_to_f64(payment));
  return rounded(c * annuity_factor(o, flow, due));
}

PyResult<PyValue> level_payment(const PyValue& amount, const PyValue& rate, const PyValue& periods,
                                AnnuityFlow flow, bool due) {
  PY_TRY(Operands o, operands(rate, periods));
  PY_TRY(double x, value_to_f64(amount));
  return rounded(x / annuity_factor(o, flow, due));
}

PyResult<PyValue> annuity_with_final_sum(const PyValue& payment, const PyValue& final_sum,
                                         const PyValue& rate, const PyValue& periods) {
  PY_TRY(Operands o, operands(rate, periods));
  PY_TRY(double c, value_to_f64(payment));
  PY_TRY(double f, value_to_f64(final_sum));
  const Wide discount = std::exp(-log_growth(o));
  return rounded(c * annuity_factor(o, AnnuityFlow::Discount, false) + f * discount);
}

PyResult<PyValue> log_one_plus(const PyValue& rate) { return math("log1p", rate); }

}  // namespace ef
