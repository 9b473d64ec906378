/*
 * Checks four price and quantity lists as one unit, then prices a basket as a sum of products. The
 * checks run from shape to sign to total, and each relies on the one before it. Costing takes any
 * price list with any quantity list, so current prices can be set against base quantities, but it
 * does not compare lengths itself.
 */
#include "procedures/price_baskets.h"

#include <vector>

#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// all(0 < x for x in values) when `strict`, else all(0 <= x ...): every
// item is compared before the verdict, as over a built list of truth values.
PyResult<bool> all_above(const PyValue& values, bool strict) {
  bool all = true;
  for (const PyValue& x : list_cell(values).items) {
    // No early exit: an item whose comparison fails returns its error even after an earlier item
    // has made the verdict false.
    PY_TRY(bool above, strict ? op_lt(I(0), x) : op_le(I(0), x));
    all = all && above;
  }
  return all;
}

// 0 < sum(quantities), the plain sum from the int 0.
PyResult<bool> positive_total(const PyValue& quantities) {
  // With negative quantities already refused, a positive total means at least one positive item:
  // [0, 5] passes and [0, 0] does not.
  PY_TRY(PyValue total, builtin_sum(quantities));
  return op_lt(I(0), total);
}

}  // namespace

PyResult<PriceBasket> price_quantity_baskets(const PyValue& base_prices,
                                             const PyValue& base_quantities,
                                             const PyValue& current_prices,
                                             const PyValue& current_quantities) {
  PY_TRY(PyValue p0, number_list("base_prices", base_prices, 1));
  PY_TRY(PyValue q0, number_list("base_quantities", base_quantities, 1));
  PY_TRY(PyValue p1, number_list("current_prices", current_prices, 1));
  PY_TRY(PyValue q1, number_list("current_quantities", current_quantities, 1));

  // len(p0) == len(q0) == len(p1) == len(q1), neighbours left to right.
  const PyValue* lists[] = {&p0, &q0, &p1, &q1};
  bool same_length = true;
  PY_TRY(PyValue previous, builtin_len(p0));
  // Stops at the first unequal pair; comparing neighbours is enough because equality carries along
  // the chain.
  for (size_t i = 1; same_length && i < 4; ++i) {
    PY_TRY(PyValue length, builtin_len(*lists[i]));
    same_length = value_eq(previous, length);
    previous = length;
  }
  PY_CHECK(require(same_length, "one price and quantity per good in each year"));

  // Adding two lists joins them, so [2, 3] and [4, 5] become [2, 3, 4, 5] and one pass covers both
  // years.
  PY_TRY(PyValue prices, op_add(p0, p1));
  PY_TRY(bool signs_ok, all_above(prices, true));
  if (signs_ok) {
    PY_TRY(PyValue quantities, op_add(q0, q1));
    PY_TRY(bool nonnegative, all_above(quantities, false));
    signs_ok = nonnegative;
  }
  PY_CHECK(require(signs_ok, "prices must be positive and quantities non-negative"));

  PY_TRY(bool positive, positive_total(q0));
  if (positive) {
    PY_TRY(bool current_positive, positive_total(q1));
    positive = current_positive;
  }
  PY_CHECK(require(positive, "each year needs a positive quantity"));
  return PriceBasket{std::move(p0), std::move(q0), std::move(p1), std::move(q1)};
}

PyResult<PyValue> basket_cost(const PyValue& prices, const PyValue& quantities) {
  const PyValue lists[] = {prices, quantities};
  // zip ends at the shorter list, so surplus items would drop out of the cost without an error.
  // Prices [2, 3] with quantities [10, 4] give 20 + 12 = 32.
  PY_TRY(PyValue pairs, builtin_zip(lists));
  PY_TRY(std::vector<PyValue> rows, collect_iterable(pairs));
  std::vector<PyValue> products;
  products.reserve(rows.size());
  for (const PyValue& row : rows) {
    const std::vector<PyValue>& pq = tuple_cell(row).items;
    PY_TRY(PyValue product, op_mul(pq[0], pq[1]));
    products.push_back(std::move(product));
  }
  return fsum_of(std::move(products));
}

}  // namespace ef
