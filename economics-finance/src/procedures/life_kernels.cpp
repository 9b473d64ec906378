#include "procedures/life_kernels.h"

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
  PY_CHECK(require(all_probabilities, "each mortality rate q is a probability between 0 and 1"));
  if (must_end_at_one) {
    // Exact: a last rate of 0.9999999999 leaves survivors past the table.
    PY_CHECK(require(value_eq(rows.back(), I(1)),
                     "the table must end with q = 1 (no one survives past its last age)"));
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

PyResult<PyValue> insurance_apv_sum(const PyValue& q, const PyValue& v, const PyValue& term) {
  PY_TRY(PyValue p, survival_probabilities(q));
  PY_TRY(int64_t n, to_i64(term));
  const std::vector<PyValue>& rates = list_cell(q).items;
  const std::vector<PyValue>& alive = list_cell(p).items;
  std::vector<PyValue> terms;
  terms.reserve(n > 0 ? static_cast<size_t>(n) : 0);
  for (int64_t k = 0; k < n; ++k) {
    PY_TRY(PyValue years, op_add(I(k), I(1)));
    PY_TRY(PyValue discount, op_pow(v, years));  // Overflow for v near 100 and long tables
    PY_TRY(PyValue weighted, op_mul(discount, alive[k]));
    PY_TRY(PyValue term_value, op_mul(weighted, rates[k]));
    terms.push_back(std::move(term_value));
  }
  return fsum_of(std::move(terms));
}

}  // namespace ef
