// Loan amortization: how a level payment splits into interest and principal, the
// interest paid over the first payments and the balance still owed. Closed forms
// only, never a walk over the schedule.
#include "procedures/families.h"
#include "procedures/growth_factors.h"
#include "procedures/loan_kernels.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// B_k, the balance after k of n payments: the present value of the n - k payments
// still due, PMT (1 - (1 + i)^-(n-k)) / i, or P - PMT k at a rate of exactly zero;
// B_0 is the principal itself. (Accumulating P (1 + i)^k and subtracting the grown
// payments instead cancels catastrophically late in long loans at high rates.)
PyResult<PyValue> loan_balance_after(const PyValue& principal, const PyValue& rate,
                                     const PyValue& payment, const PyValue& k,
                                     const PyValue& n) {
  if (value_eq(k, I(0))) return principal;
  if (value_eq(rate, I(0))) {
    PY_TRY(PyValue paid, op_mul(payment, k));
    return op_sub(principal, paid);
  }
  PY_TRY(PyValue remaining, op_sub(n, k));
  return annuity_value(payment, rate, remaining, AnnuityFlow::Discount, false);
}

// The loan_terms tuple taken apart. The bodies' arguments are principal,
// annual_rate, years, the count, payments_per_year.
struct LoanTerms {
  PyValue principal, rate, payments, payment;
};

PyResult<LoanTerms> terms_of(std::span<const PyValue> a) {
  PY_TRY(PyValue terms, loan_terms(a[0], a[1], a[2], a[4]));
  PY_TRY(PyValue P, get_item(terms, I(0)));
  PY_TRY(PyValue i, get_item(terms, I(1)));
  PY_TRY(PyValue n, get_item(terms, I(2)));
  PY_TRY(PyValue payment, get_item(terms, I(3)));
  return LoanTerms{P, i, n, payment};
}

// Payment k: interest i B_(k-1) on the balance before it, the rest repays principal:
// PMT (1 + i)^-(n - k + 1), the payment discounted over the periods left (not PMT less
// the interest, which keeps no digit of a small principal part late at high rates).
PyResult<PyValue> loan_payment_split(std::span<const PyValue> a) {
  PY_TRY(LoanTerms loan, terms_of(a));
  // A count of payments is bounded by the loan's number of payments, set by years and
  // payments_per_year.
  PY_TRY(PyValue k, require_whole_number("payment_number", a[3], I(1), loan.payments, {"years", "payments_per_year"}));
  PY_TRY(PyValue before, op_sub(k, I(1)));
  PY_TRY(PyValue B, loan_balance_after(loan.principal, loan.rate, loan.payment, before, loan.payments));
  PY_TRY(PyValue interest, op_mul(B, loan.rate));
  PY_TRY(PyValue principal_part, loan_principal_part(loan.principal, loan.rate, k, loan.payments));
  return result_dict(
      {{"interest_part", interest}, {"principal_part", principal_part}, {"payment", loan.payment}});
}

// Over the first k payments: principal repaid P - B_k, interest k PMT - (P - B_k), each
// from its own closed form rather than as these differences, which cancel at tiny rates
// and early in long loans at high ones. After the last payment the whole principal.
PyResult<PyValue> loan_cumulative_interest(std::span<const PyValue> a) {
  PY_TRY(LoanTerms loan, terms_of(a));
  PY_TRY(PyValue k, require_whole_number("payments_made", a[3], I(1), loan.payments, {"years", "payments_per_year"}));
  PyValue repaid = loan.principal;
  PY_TRY(bool open, op_lt(k, loan.payments));
  if (open) {
    PY_TRY(repaid, loan_principal_repaid(loan.principal, loan.rate, k, loan.payments));
  }
  PY_TRY(PyValue interest, loan_interest_paid(loan.principal, loan.rate, k, loan.payments));
  return result_dict({{"cumulative_interest", interest}, {"principal_repaid", repaid}});
}

// B_k for 0 <= k <= n, never below 0.0 (max keeps 0.0 over a zero, -0.0 or negative
// balance); exactly 0.0 after the last payment.
PyResult<PyValue> loan_balance(std::span<const PyValue> a) {
  PY_TRY(LoanTerms loan, terms_of(a));
  PY_TRY(PyValue k, require_whole_number("payments_made", a[3], I(0), loan.payments, {"years", "payments_per_year"}));
  PyValue balance = F(0.0);
  PY_TRY(bool open, op_lt(k, loan.payments));
  if (open) {
    PY_TRY(PyValue B, loan_balance_after(loan.principal, loan.rate, loan.payment, k, loan.payments));
    const PyValue floor_and_balance[] = {F(0.0), B};
    PY_TRY(PyValue clamped, builtin_min_max(floor_and_balance, true));
    balance = clamped;
  }
  return result_dict({{"balance", balance}, {"payment", loan.payment}});
}

constexpr Param kPaymentSplit[] = {{"principal", required()},
                                   {"annual_rate", required()},
                                   {"years", required()},
                                   {"payment_number", required()},
                                   {"payments_per_year", or_int(12)}};
constexpr Param kPaymentsMade[] = {{"principal", required()},
                                   {"annual_rate", required()},
                                   {"years", required()},
                                   {"payments_made", required()},
                                   {"payments_per_year", or_int(12)}};

constexpr Capability kCapabilities[] = {
    {"loan_payment_split", loan_payment_split, kPaymentSplit},
    {"loan_cumulative_interest", loan_cumulative_interest, kPaymentsMade},
    {"loan_balance", loan_balance, kPaymentsMade},
};

}  // namespace

std::span<const Capability> amortization_capabilities() { return kCapabilities; }

}  // namespace ef
