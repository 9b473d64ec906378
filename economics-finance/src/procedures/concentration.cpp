// Concentration and inequality of a list of non-negative amounts: the
// Herfindahl-Hirschman index of market shares and the Gini coefficient of
// incomes. Only proportions enter, so percent, fractions and sales all do.
#include <vector>

#include "procedures/market.h"
#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef::market {

namespace {

// Every item >= 0 and, only then, a positive total (the plain sum: the test only
// needs its sign; the results use exact sums).
PyStatus require_nonnegative_with_positive_total(const PyValue& xs, std::string_view message) {
  bool all_nonnegative = true;
  for (const PyValue& x : list_cell(xs).items) {
    PY_TRY(bool nonnegative, op_le(I(0), x));
    all_nonnegative = all_nonnegative && nonnegative;
  }
  bool valid = all_nonnegative;
  if (valid) {
    PY_TRY(PyValue total, builtin_sum(xs));
    PY_TRY(bool positive, op_lt(I(0), total));
    valid = positive;
  }
  return require(valid, message);
}

}  // namespace

// Shares s_i = x_i / fsum(x); HHI = 10000 fsum(s_i^2) on the 0..10000 scale,
// CR4 the percent held by the four largest, and 1 / h equal-sized firms give the
// same index.
PyResult<PyValue> herfindahl_index(std::span<const PyValue> args) {
  PY_TRY(PyValue xs, number_list("market_shares", args[0], 1));
  PY_CHECK(require_nonnegative_with_positive_total(
      xs, "shares (or sales) must be non-negative with a positive total"));
  // Only proportions enter: amounts near the ends of the float range are first
  // brought to a power of two that keeps their total and squares inside it.
  const PyValue amount_list = scaled_series(xs).scaled;
  PY_TRY(PyValue total, math_fsum(amount_list));
  const std::vector<PyValue>& amounts = list_cell(amount_list).items;
  std::vector<PyValue> shares, squares;
  shares.reserve(amounts.size());
  squares.reserve(amounts.size());
  for (const PyValue& x : amounts) {
    PY_TRY(PyValue s, op_truediv(x, total));
    shares.push_back(std::move(s));
  }
  for (const PyValue& s : shares) {
    PY_TRY(PyValue square, op_mul(s, s));
    squares.push_back(std::move(square));
  }
  PyValue share_list = make_list(std::move(shares));
  PY_TRY(PyValue h, fsum_of(std::move(squares)));
  PY_TRY(PyValue hhi, op_mul(I(10000), h));
  PY_TRY(PyValue descending, builtin_sorted(share_list, true));
  PY_TRY(PyValue top_four, get_slice(descending, std::nullopt, 4));
  PY_TRY(PyValue top_share, math_fsum(top_four));
  PY_TRY(PyValue cr4, op_mul(I(100), top_share));
  // h >= 1/n > 0: the scaled total stays within the float range.
  PY_TRY(PyValue equivalent, op_truediv(I(1), h));
  return result_dict(
      {{"hhi", hhi}, {"hhi_fraction", h}, {"cr4", cr4}, {"equivalent_firms", equivalent}});
}

// Sorted-rank form: G = fsum((2i - n - 1) x_(i)) / (n fsum(x)) over the incomes in
// ascending order, i = 1..n. 0 when all are equal, (n - 1)/n when one holds all.
PyResult<PyValue> gini_coefficient(std::span<const PyValue> args) {
  PY_TRY(PyValue xs, number_list("incomes", args[0], 2));
  PY_CHECK(require_nonnegative_with_positive_total(
      xs, "incomes must be non-negative with a positive total"));
  // Scale-free, so computed on the incomes brought to a power of two that keeps
  // their total inside the float range.
  PY_TRY(PyValue ascending, builtin_sorted(scaled_series(xs).scaled, false));
  PY_TRY(PyValue n, builtin_len(xs));
  const std::vector<PyValue>& sorted = list_cell(ascending).items;
  std::vector<PyValue> terms;
  terms.reserve(sorted.size());
  for (size_t k = 0; k < sorted.size(); ++k) {
    PY_TRY(PyValue twice_rank, op_mul(I(2), I(static_cast<int64_t>(k) + 1)));
    PY_TRY(PyValue offset, op_sub(twice_rank, n));
    PY_TRY(PyValue weight, op_sub(offset, I(1)));
    PY_TRY(PyValue term, op_mul(weight, sorted[k]));
    terms.push_back(std::move(term));
  }
  PY_TRY(PyValue numerator, fsum_of(std::move(terms)));
  PY_TRY(PyValue total, math_fsum(ascending));
  PY_TRY(PyValue denominator, op_mul(n, total));
  PY_TRY(PyValue gini, op_truediv(numerator, denominator));
  return result_dict({{"gini", gini}});
}

}  // namespace ef::market
