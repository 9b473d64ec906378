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

// The sum of terms(k) for k = 2, 3, ... until they no longer change it: the series below
// converge at least as fast as 1/8^k where they are used.
template <typename Term>
Wide series_from_two(Term term) {
  Wide sum = 0;
  for (int k = 2; k < 64; ++k) {
    const Wide add = term(k);
    if (sum + add == sum) break;
    sum += add;
  }
  return sum;
}

// i - ln(1 + i) = i^2/2 - i^3/3 + i^4/4 - ...: the difference loses every digit of i
// below i^2 (a rate of 1e-12 none kept), the series none.
Wide rate_less_log_growth(Wide i) {
  if (std::fabs(i) >= 0.125L) return i - std::log1p(i);
  Wide power = i;  // i^(k-1), then i^k
  return series_from_two([&](int k) {
    power *= -i;
    return -power / k;
  });
}

// x - (1 - e^-x) = x^2/2! - x^3/3! + x^4/4! - ...
Wide exponent_less_decay(Wide x) {
  if (std::fabs(x) >= 0.125L) return x + std::expm1(-x);
  Wide term = -x;  // (-x)^(k-1) / (k-1)!, then (-x)^k / k!
  return series_from_two([&](int k) {
    term *= -x / k;
    return term;
  });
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

PyResult<PyValue> annuity_with_final_sum_change(const PyValue& payment, const PyValue& final_sum,
                                                const PyValue& rate, const PyValue& change,
                                                const PyValue& per_year, const PyValue& periods) {
  PY_TRY(Operands o, operands(rate, periods));
  PY_TRY(double c, value_to_f64(payment));
  PY_TRY(double f, value_to_f64(final_sum));
  PY_TRY(double dy, value_to_f64(change));
  PY_TRY(double m, value_to_f64(per_year));
  const Wide i = o.rate / m;
  const Wide L = std::log1p(i);
  // ln(v / v') = ln((1 + i + dy/m) / (1 + i))
  const Wide D = std::log1p((static_cast<Wide>(dy) / m) / (1 + i));
  Wide coupons = 0;
  for (Wide k = 1; k <= o.count; ++k) coupons += std::exp(-k * L) * std::expm1(-k * D);
  return rounded(c * coupons + f * std::exp(-o.count * L) * std::expm1(-o.count * D));
}

PyResult<PyValue> compounded(const PyValue& amount, const PyValue& rate, const PyValue& count) {
  PY_TRY(Operands o, operands(rate, count));
  PY_TRY(double x, value_to_f64(amount));
  return rounded(x * std::exp(log_growth(o)));
}

PyResult<PyValue> compounded_gain(const PyValue& amount, const PyValue& rate, const PyValue& count) {
  PY_TRY(Operands o, operands(rate, count));
  PY_TRY(double x, value_to_f64(amount));
  return rounded(x * std::expm1(log_growth(o)));
}

namespace {

// Shares of a loan's first payments, per unit of principal.
struct LoanShares {
  Wide principal_repaid, interest, principal_part;
};

// With L = ln(1 + i), a(m) = (1 - e^-mL) / i and PMT = 1 / a(n), over the first k of n
// payments:
//   principal repaid  PMT e^-(n-k)L a(k)
//   interest          PMT (k - e^-(n-k)L a(k)) = PMT ((k - a(k)) + a(k) (1 - e^-(n-k)L))
//   in payment k      PMT e^-(n-k+1)L
// where k - a(k) = (k (i - L) + (kL - (1 - e^-kL))) / i; every term has the sign of i.
LoanShares loan_shares(const Operands& loan, Wide paid) {
  const Wide payment = 1 / annuity_factor(loan, AnnuityFlow::Discount, false);
  if (loan.rate == 0) return {payment * paid, 0, payment};
  const Wide i = loan.rate;
  const Wide L = std::log1p(i);
  const Wide a_paid = -std::expm1(-paid * L) / i;
  const Wide still_due = loan.count - paid;
  const Wide paid_less_a = (paid * rate_less_log_growth(i) + exponent_less_decay(paid * L)) / i;
  return {payment * std::exp(-still_due * L) * a_paid,
          payment * (paid_less_a + a_paid * -std::expm1(-still_due * L)),
          payment * std::exp(-(still_due + 1) * L)};
}

PyResult<Wide> loan_share(const PyValue& principal, const PyValue& rate, const PyValue& paid,
                          const PyValue& periods, Wide LoanShares::*share) {
  PY_TRY(Operands loan, operands(rate, periods));
  PY_TRY(double k, value_to_f64(paid));
  PY_TRY(double P, value_to_f64(principal));
  return P * (loan_shares(loan, k).*share);
}

}  // namespace

PyResult<PyValue> loan_principal_repaid(const PyValue& principal, const PyValue& rate,
                                        const PyValue& paid, const PyValue& periods) {
  PY_TRY(Wide repaid, loan_share(principal, rate, paid, periods, &LoanShares::principal_repaid));
  return rounded(repaid);
}

PyResult<PyValue> loan_interest_paid(const PyValue& principal, const PyValue& rate,
                                     const PyValue& paid, const PyValue& periods) {
  PY_TRY(Wide interest, loan_share(principal, rate, paid, periods, &LoanShares::interest));
  return rounded(interest);
}

PyResult<PyValue> loan_principal_part(const PyValue& principal, const PyValue& rate,
                                      const PyValue& number, const PyValue& periods) {
  PY_TRY(Wide part, loan_share(principal, rate, number, periods, &LoanShares::principal_part));
  return rounded(part);
}

PyResult<PyValue> log_one_plus(const PyValue& rate) { return math("log1p", rate); }

}  // namespace ef
