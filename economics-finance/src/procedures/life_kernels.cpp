#include "procedures/life_kernels.h"

#include <cmath>
#include <vector>

#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

PyResult<PyValue> mortality_table(const PyValue& rates, bool must_end_at_one) {
  PY_TRY(PyValue q, number_list("mortality_rates", rates, 1));
  const std::vector<PyValue>& rows = list_cell(q).items;
  // Every rate is compared before the verdict, as all(0 <= x <= 1 for x in q) over a
  // built list would.
  bool all_probabilities = true;
  for (const PyValue& rate : rows) {
    PY_TRY(bool in_range, op_le(I(0), rate));
    if (in_range) {
      PY_TRY(bool at_most_one, op_le(rate, I(1)));
      in_range = at_most_one;
    }
    all_probabilities = all_probabilities && in_range;
  }
  PY_CHECK(require(all_probabilities, "each mortality rate q is a probability between 0 and 1", {"mortality_rates"}));
  if (must_end_at_one) {
    // Exact: a last rate of 0.9999999999 leaves survivors past the table.
    PY_CHECK(require(value_eq(rows.back(), I(1)),
                     "the table must end with q = 1 (no one survives past its last age)", {"mortality_rates"}));
  }
  return q;
}

PyResult<PyValue> survival_probabilities(const PyValue& q) {
  const std::vector<PyValue>& rates = list_cell(q).items;
  std::vector<PyValue> p;
  p.reserve(rates.size() + 1);
  p.push_back(F(1.0));
  for (const PyValue& rate : rates) {
    PY_TRY(PyValue survive_year, op_sub(I(1), rate));
    PY_TRY(PyValue next, op_mul(p.back(), survive_year));
    p.push_back(std::move(next));
  }
  return make_list(std::move(p));
}

PyResult<PyValue> life_discount_factor(const PyValue& interest_rate) {
  PY_TRY(PyValue lower, op_neg(F(1.0)));
  PY_TRY(PyValue i, require_rate("interest_rate", interest_rate, lower, F(1.0)));
  PY_TRY(PyValue growth, op_add(I(1), i));
  return op_truediv(I(1), growth);
}

namespace {

// Extended precision: a 15-bit exponent, so that v^k and p[k] for a thousand years at
// -50% (2^1000, 2^-1000) are numbers, and 64 bits of mantissa for the running product.
using Wide = long double;

// Whether values now of later years are discounted by more than 1 each year (a negative rate).
PyResult<bool> growing_discount(const PyValue& v) { return op_lt(F(1.0), v); }

// v^(k + shift) p[k] for k = 0..last, as the running product of v (1 - q[k]).
PyResult<std::vector<Wide>> wide_discounted_survival(const PyValue& q, const PyValue& v, int64_t last, int shift) {
  PY_TRY(double factor, value_to_f64(v));
  const std::vector<PyValue>& rates = list_cell(q).items;
  std::vector<Wide> w;
  w.reserve(static_cast<size_t>(last) + 1);
  w.push_back(std::pow(static_cast<Wide>(factor), shift));
  for (int64_t k = 0; k < last; ++k) {
    PY_TRY(double rate, value_to_f64(rates[static_cast<size_t>(k)]));
    w.push_back(w.back() * factor * (1 - static_cast<Wide>(rate)));
  }
  return w;
}

// A term rounded to a double; Overflow beyond the doubles.
PyResult<PyValue> rounded_term(Wide x) {
  const double d = static_cast<double>(x);
  if (!std::isfinite(d)) return ov::py::overflow_error();
  return F(d);
}

// fsum over k < count of v^(k + shift) p[k], times q[k] with `deaths`.
PyResult<PyValue> discounted_survival_sum(const PyValue& q, const PyValue& v, const PyValue& count, int shift,
                                          bool deaths) {
  PY_TRY(int64_t n, to_i64(count));
  const std::vector<PyValue>& rates = list_cell(q).items;
  std::vector<PyValue> terms;
  terms.reserve(n > 0 ? static_cast<size_t>(n) : 0);
  PY_TRY(bool growing, growing_discount(v));
  if (growing) {
    PY_TRY(std::vector<Wide> w, wide_discounted_survival(q, v, n, shift));
    for (int64_t k = 0; k < n; ++k) {
      Wide term = w[static_cast<size_t>(k)];
      if (deaths) {
        PY_TRY(double rate, value_to_f64(rates[static_cast<size_t>(k)]));
        term *= rate;
      }
      PY_TRY(PyValue rounded, rounded_term(term));
      terms.push_back(std::move(rounded));
    }
  } else {
    PY_TRY(PyValue p, survival_probabilities(q));
    const std::vector<PyValue>& alive = list_cell(p).items;
    for (int64_t k = 0; k < n; ++k) {
      PY_TRY(PyValue years, op_add(I(k), I(shift)));
      PY_TRY(PyValue discount, op_pow(v, years));
      PY_TRY(PyValue term, op_mul(discount, alive[static_cast<size_t>(k)]));
      if (deaths) {
        PY_TRY(term, op_mul(term, rates[static_cast<size_t>(k)]));
      }
      terms.push_back(std::move(term));
    }
  }
  PY_TRY(PyValue total, fsum_of(std::move(terms)));
  if (total.is(PyValueTag::Float) && !std::isfinite(total.as_float())) return ov::py::overflow_error();
  return total;
}

}  // namespace

PyResult<PyValue> insurance_apv_sum(const PyValue& q, const PyValue& v, const PyValue& term) {
  return discounted_survival_sum(q, v, term, 1, true);
}

PyResult<PyValue> annuity_due_apv_sum(const PyValue& q, const PyValue& v, const PyValue& n) {
  return discounted_survival_sum(q, v, n, 0, false);
}

PyResult<PyValue> pure_endowment_value(const PyValue& q, const PyValue& v, const PyValue& n) {
  PY_TRY(bool growing, growing_discount(v));
  if (growing) {
    PY_TRY(int64_t years, to_i64(n));
    PY_TRY(std::vector<Wide> w, wide_discounted_survival(q, v, years, 0));
    return rounded_term(w.back());
  }
  PY_TRY(PyValue discount, op_pow(v, n));
  PY_TRY(PyValue p, survival_probabilities(q));
  PY_TRY(PyValue survive_term, get_item(p, n));
  return op_mul(discount, survive_term);
}

}  // namespace ef
