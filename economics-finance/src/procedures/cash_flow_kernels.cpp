#include "procedures/cash_flow_kernels.h"

#include <string>
#include <vector>

#include "procedures/scaled_series.h"
#include "procedures/script.h"
#include "procedures/validators.h"

namespace ef {

namespace {

// sum(terms) from the int 0, as the script's sum() adds them.
PyResult<PyValue> sum_of(std::vector<PyValue> terms) { return builtin_sum(make_list(std::move(terms))); }

// The number of adjacent pairs of non-zero flows whose signs differ; the first
// non-zero flow's sign in `first_positive` (untouched when there is none).
PyResult<int64_t> sign_changes(const std::vector<PyValue>& flows, bool& first_positive) {
  int64_t changes = 0;
  bool seen = false;
  bool previous = false;
  for (const PyValue& cf : flows) {
    if (value_eq(cf, I(0))) continue;  // 0.0 too: a zero keeps its period but no sign
    PY_TRY(bool positive, op_lt(I(0), cf));
    if (!seen) {
      first_positive = positive;
    } else if (positive != previous) {
      ++changes;
    }
    seen = true;
    previous = positive;
  }
  return changes;
}

// f(v) = sum CFt v^t; f(0.0) = CF0 since 0.0 ** 0 is 1.0.
PyResult<PyValue> polynomial_at(const PyValue& cash_flows, std::span<const PyValue> args) {
  PyValue v = args.empty() ? PyValue() : args[0];
  PY_TRY(std::vector<PyValue> flows, collect_iterable(cash_flows));
  std::vector<PyValue> terms;
  terms.reserve(flows.size());
  for (size_t t = 0; t < flows.size(); ++t) {
    PY_TRY(PyValue power, op_pow(v, I(static_cast<int64_t>(t))));
    PY_TRY(PyValue term, op_mul(flows[t], power));
    terms.push_back(std::move(term));
  }
  return sum_of(std::move(terms));
}

// sum weight(t) CFt v^t by Horner's rule from the last flow to the first, where v is the
// discount factor of one period: no power of v is formed, so where the terms stay within
// the doubles every step does too (2^1100 never appears for 1,101 flows at -50%).
template <typename Weight>
PyResult<PyValue> discounted_sum(const PyValue& v, const std::vector<PyValue>& flows, Weight weight) {
  PyValue total = F(0.0);
  for (size_t t = flows.size(); t-- > 0;) {
    PY_TRY(PyValue scaled, op_mul(total, v));
    PY_TRY(PyValue term, weight(flows[t], static_cast<int64_t>(t)));
    PY_TRY(total, op_add(scaled, term));
  }
  return total;
}

// discounted_sum, and where a step of it leaves the doubles, the same on the flows scaled
// by a power of two (see scaled_series) and scaled back: 1e308 + 1e308 / 1.1 overflows on
// the way to an NPV of 7.4e307 that does not. Tiny flows at -50% are summed as given,
// where their scaled copies would overflow instead.
template <typename Weight>
PyResult<PyValue> discounted_sum_in_range(const PyValue& v, const std::vector<PyValue>& flows, Weight weight) {
  PY_TRY(PyValue total, discounted_sum(v, flows, weight));
  PY_TRY(PyValue finite, math("isfinite", total));
  if (is_truthy(finite)) return total;
  const ScaledSeries scaled = scaled_series(make_list(flows));
  if (scaled.exponent == 0) return total;
  PY_TRY(PyValue scaled_total, discounted_sum(v, list_cell(scaled.scaled).items, weight));
  return times_power_of_two(scaled_total, scaled.exponent);
}

// v = 1.0 / (1.0 + rate); ZeroDivision at rate -1.
PyResult<PyValue> discount_factor(const PyValue& rate) {
  PY_TRY(PyValue base, op_add(F(1.0), rate));
  return op_truediv(F(1.0), base);
}

// d NPV / dr = -v sum t CFt v^t.
PyResult<PyValue> npv_derivative(const PyValue& rate, const std::vector<PyValue>& flows) {
  PY_TRY(PyValue v, discount_factor(rate));
  PY_TRY(PyValue weighted, discounted_sum(v, flows, [](const PyValue& cf, int64_t t) { return op_mul(I(t), cf); }));
  PY_TRY(PyValue minus_v, op_neg(v));
  return op_mul(minus_v, weighted);
}

// Whether f(v) > 0 agrees with the sign f has just above v = 0: then the root lies
// above v. Beyond v = 1 the sign is read from f(v) / v^n = sum CFt w^(n - t) with
// w = 1 / v, whose powers are at most 1: f(2) itself overflows for 1,024 flows whose
// root lies at or above v = 1 (a rate of 0 or below).
PyResult<bool> root_above(const PyValue& f, const std::vector<PyValue>& flows, const PyValue& v, bool sign0) {
  PY_TRY(bool beyond_one, op_lt(F(1.0), v));
  PyValue y;
  if (beyond_one) {
    PY_TRY(PyValue w, op_truediv(F(1.0), v));
    std::vector<PyValue> reversed(flows.rbegin(), flows.rend());
    PY_TRY(y, discounted_sum(w, reversed, [](const PyValue& cf, int64_t) { return PyResult<PyValue>(cf); }));
  } else {
    PY_TRY(y, call_value(f, v));
  }
  PY_TRY(bool positive, op_lt(I(0), y));
  return positive == sign0;
}

// The bisection's bracket [lo, hi] on v: hi doubles from 1 until f changes sign
// there, probing at most v = 2^59.
PyStatus bracket_root(const PyValue& f, const std::vector<PyValue>& flows, bool sign0, PyValue& lo,
                      PyValue& hi) {
  PY_TRY(PyValue limit, op_pow(F(2.0), I(60)));
  for (;;) {
    PY_TRY(bool above, root_above(f, flows, hi, sign0));
    if (!above) return ov::py::Unit{};
    lo = hi;
    PY_TRY(hi, op_mul(hi, I(2)));
    PY_TRY(bool below_limit, op_lt(hi, limit));
    PY_CHECK(require(below_limit, "the internal rate of return is too close to -100%"));
  }
}

// Halves [lo, hi] until the midpoint meets an end (about 53 steps for ordinary
// rates); the cap of 300 binds only for rates above about 4.5e74.
PyStatus bisect_root(const PyValue& f, const std::vector<PyValue>& flows, bool sign0, PyValue& lo,
                     PyValue& hi) {
  for (int i = 0; i < 300; ++i) {
    PY_TRY(PyValue sum, op_add(lo, hi));
    PY_TRY(PyValue mid, op_truediv(sum, I(2)));
    if (value_eq(mid, lo) || value_eq(mid, hi)) break;
    PY_TRY(bool above, root_above(f, flows, mid, sign0));
    if (above) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return ov::py::Unit{};
}

// Up to 3 Newton steps on r; a step is kept only when it stays above -100% and does
// not make |NPV| larger.
PyResult<PyValue> polish_rate(PyValue r, const PyValue& cash_flows,
                              const std::vector<PyValue>& flows) {
  for (int step = 0; step < 3; ++step) {
    PY_TRY(PyValue value, npv_sum(r, cash_flows));
    PY_TRY(PyValue d, npv_derivative(r, flows));
    if (value_eq(d, I(0))) break;
    PY_TRY(PyValue delta, op_truediv(value, d));
    PY_TRY(PyValue finite, math("isfinite", delta));
    if (!is_truthy(finite)) break;
    PY_TRY(PyValue next, op_sub(r, delta));
    PY_TRY(bool above_minus_one, op_lt(I(-1), next));
    if (!above_minus_one) break;
    PY_TRY(PyValue next_value, npv_sum(next, cash_flows));
    PY_TRY(PyValue next_size, builtin_abs(next_value));
    PY_TRY(PyValue size, builtin_abs(value));
    PY_TRY(bool worse, op_lt(size, next_size));
    if (worse) break;
    r = std::move(next);
  }
  return r;
}

}  // namespace

PyResult<int64_t> flow_sign_changes(const PyValue& cash_flows) {
  PY_TRY(std::vector<PyValue> flows, collect_iterable(cash_flows));
  bool first_positive = false;
  return sign_changes(flows, first_positive);
}

PyResult<PyValue> npv_sum(const PyValue& rate, const PyValue& cash_flows) {
  PY_TRY(PyValue v, discount_factor(rate));
  PY_TRY(std::vector<PyValue> flows, collect_iterable(cash_flows));
  return discounted_sum_in_range(v, flows, [](const PyValue& cf, int64_t) { return PyResult<PyValue>(cf); });
}

PyResult<PyValue> npv_scale(const PyValue& rate, const PyValue& cash_flows) {
  PY_TRY(PyValue v, discount_factor(rate));
  PY_TRY(std::vector<PyValue> flows, collect_iterable(cash_flows));
  PY_TRY(PyValue s, discounted_sum_in_range(v, flows, [](const PyValue& cf, int64_t) { return builtin_abs(cf); }));
  return is_truthy(s) ? s : F(1.0);
}

PyValue npv_polynomial(const PyValue& cash_flows) {
  return make_function([cash_flows](std::span<const PyValue> args) {
    return polynomial_at(cash_flows, args);
  });
}

// Searches v = 1 / (1 + r) in (0, 2^59]: there f(v) = sum CFt v^t has exactly one
// positive root when the flows change sign once, and f has the sign of its first
// non-zero flow just above v = 0. Bisection on v, then Newton polishing on r.
PyResult<PyValue> irr_solve(const PyValue& given_flows, bool refuse_out_of_reach) {
  PY_TRY(std::vector<PyValue> given, collect_iterable(given_flows));
  bool sign0 = false;
  PY_TRY(int64_t changes, sign_changes(given, sign0));
  PY_CHECK(require(changes >= 1, "the cash flows never change sign: there is no internal rate of return"));
  PY_CHECK(require(changes == 1, "the cash flows change sign " + std::to_string(changes) +
                                     " times: the internal rate of return is not unique, so none is given"));

  // Trailing zeros change no rate, yet f(v) / v^n beyond v = 1 would lose the flows that
  // do to underflow (w^1999 at w = 0.9). A power of two changes no rate either: flows near
  // 1e308 are scaled down so that their sums stay within the doubles (tiny ones are left
  // as they are, since scaled up they would overflow sooner at large v).
  size_t kept = given.size();
  while (kept > 1 && value_eq(given[kept - 1], I(0))) --kept;
  given.resize(kept);
  const PyValue trimmed = make_list(std::move(given));
  const ScaledSeries scaled = scaled_series(trimmed);
  const PyValue cash_flows = scaled.exponent > 0 ? scaled.scaled : trimmed;
  PY_TRY(std::vector<PyValue> flows, collect_iterable(cash_flows));

  PyValue f = npv_polynomial(cash_flows);
  PyValue lo = F(0.0);
  PyValue hi = F(1.0);
  PY_CHECK(bracket_root(f, flows, sign0, lo, hi));
  PY_CHECK(bisect_root(f, flows, sign0, lo, hi));
  PY_CHECK(require(!refuse_out_of_reach || !value_eq(lo, I(0)),
                   "the internal rate of return is too large to be found (above 1e90 per period)"));

  PY_TRY(PyValue sum, op_add(lo, hi));
  PY_TRY(PyValue v, op_truediv(sum, I(2)));
  PY_TRY(PyValue inverse, op_truediv(F(1.0), v));
  PY_TRY(PyValue r, op_sub(inverse, F(1.0)));
  // A root above v = 2^53 rounds r to -1 itself, where no net present value exists; short
  // of that, the last digit of r moves 1 + r by v 2^-53 relative, and the flows discounted
  // over t periods by t times that: past 1e-10 no rate written as a double is a root.
  PY_TRY(bool above_minus_one, op_lt(F(-1.0), r));
  PY_TRY(double root_factor, value_to_f64(v));
  const double last_period = static_cast<double>(flows.size() - 1);
  const bool precise = last_period * root_factor * 0x1p-53 <= 1e-10;
  PY_CHECK(require(above_minus_one && precise, "the internal rate of return is too close to -100%"));
  return polish_rate(std::move(r), cash_flows, flows);
}

}  // namespace ef
