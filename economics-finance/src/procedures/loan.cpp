// Loan terms, payment and number of periods: the level payment of an amortizing
// loan, and how many level payments repay a present value.
#include "procedures/annuity_kernels.h"
#include "procedures/families.h"
#include "procedures/growth_factors.h"
#include "procedures/loan_kernels.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// PMT = P i / (1 - (1 + i)^-n) with i = annual_rate / m and n = years m; total
// paid n PMT, total interest n PMT - P, summed so that it keeps its digits at tiny rates.
PyResult<PyValue> loan_payment(std::span<const PyValue> a) {
  PY_TRY(PyValue terms, loan_terms(a[0], a[1], a[2], a[3]));
  PY_TRY(PyValue P, get_item(terms, I(0)));
  PY_TRY(PyValue i, get_item(terms, I(1)));
  PY_TRY(PyValue n, get_item(terms, I(2)));
  PY_TRY(PyValue payment, get_item(terms, I(3)));
  PY_TRY(PyValue total_paid, op_mul(payment, n));
  PY_TRY(PyValue total_interest, loan_interest_paid(P, i, n, n));
  return result_dict({{"payment", payment},
                      {"number_of_payments", n},
                      {"total_paid", total_paid},
                      {"total_interest", total_interest}});
}

// n = -ln(1 - PV r / p) / ln(1 + r), with p = PMT (1 + r) for payments due; at a rate of
// exactly 0 its limit PV / PMT, so many payments with no interest. Both logarithms as
// log1p: ln(1 + r) would be 0 once 1 + r rounds to 1.
PyResult<PyValue> number_of_periods(std::span<const PyValue> a) {
  PY_TRY(PyValue pv, require_positive("present_value", a[0]));
  PY_TRY(PyValue payment, require_positive("payment", a[1]));
  PY_TRY(PyValue lower, op_neg(F(1e-300)));  // strict: a rate of 0 passes
  PY_TRY(PyValue r, require_rate("rate", a[2], lower, F(1.0)));
  PY_TRY(PyValue due, timing_is_due(a[3]));
  PyValue effective = payment;
  if (is_truthy(due)) {
    PY_TRY(PyValue growth, op_add(I(1), r));
    PY_TRY(PyValue grown, op_mul(payment, growth));
    effective = grown;
  }
  if (value_eq(r, I(0))) {
    PY_TRY(PyValue periods, op_truediv(pv, payment));
    return result_dict({{"periods", periods}});
  }
  PY_TRY(PyValue interest, op_mul(pv, r));
  PY_TRY(bool covers, op_lt(interest, effective));
  PY_CHECK(
      require(covers, "the payment does not even cover the interest: the loan is never repaid"));
  PY_TRY(PyValue share, op_truediv(interest, effective));
  PY_TRY(PyValue minus_share, op_neg(share));
  PY_TRY(PyValue log_rest, log_one_plus(minus_share));  // ln(1 - PV r / p)
  PY_TRY(PyValue numerator, op_neg(log_rest));
  PY_TRY(PyValue log_growth, log_one_plus(r));  // ln(1 + r)
  PY_TRY(PyValue periods, op_truediv(numerator, log_growth));
  return result_dict({{"periods", periods}});
}

constexpr Param kLoanPayment[] = {{"principal", required()},
                                  {"annual_rate", required()},
                                  {"years", required()},
                                  {"payments_per_year", or_int(12)}};
constexpr Param kNumberOfPeriods[] = {{"present_value", required()},
                                      {"payment", required()},
                                      {"rate", required()},
                                      {"timing", or_str("ordinary")}};

constexpr Capability kCapabilities[] = {
    {"loan_payment", loan_payment, kLoanPayment},
    {"number_of_periods", number_of_periods, kNumberOfPeriods},
};

}  // namespace

std::span<const Capability> loan_capabilities() { return kCapabilities; }

}  // namespace ef
