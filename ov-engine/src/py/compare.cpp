/*
 * Decides equality, order, identity and membership of script values. value_eq answers a plain bool
 * and takes kinds it cannot compare as unequal, while value_cmp gives an ordering or an error.
 * Both turn to exact rationals when a big int or fraction meets another number, and to doubles for
 * other mixed pairs of plain numbers. op_lt and op_le first charge the work limit, settle sets and
 * float pairs themselves and pass what they do not settle to value_cmp. Sets and dict keys are
 * searched one by one with value_eq, not hashed, so subset tests, lookups and deduplication share
 * its notion of equality.
 */
#include "py/compare.h"

#include <cmath>

#include "num/exact.h"
#include "py/convert.h"
#include "py/exact_cells.h"
#include "py/work_limit.h"

namespace ov::py {

namespace {

using num::Rational;

// Anything neither less nor greater counts as Equal, which would include a NaN, so callers must
// rule NaN out first.
template <class T>
Ordering order_of(const T& x, const T& y) {
  return x < y ? Ordering::Less : (y < x ? Ordering::Greater : Ordering::Equal);
}

Ordering order_of_rationals(const Rational& x, const Rational& y) {
  int c = cmp(x, y);
  return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal);
}

bool sequences_equal(const std::vector<PyValue>& a, const std::vector<PyValue>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!value_eq(a[i], b[i])) return false;
  }
  return true;
}

bool contains_equal(const std::vector<PyValue>& items, const PyValue& item) {
  for (const PyValue& x : items) {
    if (value_eq(x, item)) return true;
  }
  return false;
}

// Insertion order does not matter. Equal sizes plus a match for each pair of a suffice because
// keys within a dict are distinct. The search is quadratic in the number of entries.
bool dicts_equal(const PyValue& a, const PyValue& b) {
  ReadBorrow left(dict_cell(a));
  ReadBorrow right(dict_cell(b));
  const auto& x = dict_cell(a).items;
  const auto& y = dict_cell(b).items;
  if (x.size() != y.size()) return false;
  for (const auto& [key, value] : x) {
    bool found = false;
    for (const auto& [other_key, other_value] : y) {
      if (value_eq(key, other_key) && value_eq(value, other_value)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

bool is_number(const PyValue& v) { return v.is_real_number(); }

}  // namespace

PyResult<Rational> float_to_rational(double d) {
  if (std::isnan(d)) return value_error("cannot convert NaN to integer ratio");
  if (std::isinf(d)) return overflow_error();
  return num::rational_from_double(d);
}

PyResult<std::optional<Ordering>> exact_cmp(const PyValue& a, const PyValue& b) {
  using R = std::optional<Ordering>;
  // An infinity has no rational form, so its sign settles the order before any conversion.
  if (b.is(PyValueTag::Float) && std::isinf(b.as_float())) {
    return R(b.as_float() > 0 ? Ordering::Less : Ordering::Greater);
  }
  if (a.is(PyValueTag::Float) && std::isinf(a.as_float())) {
    return R(a.as_float() > 0 ? Ordering::Greater : Ordering::Less);
  }
  auto exact = [](const PyValue& v) -> PyResult<std::optional<Rational>> {
    if (v.is(PyValueTag::Float)) {
      // A NaN gives an empty answer, not an error, and leaves the choice to the caller: value_eq
      // reads it as unequal, value_cmp turns it into an error.
      if (std::isnan(v.as_float())) return std::optional<Rational>();
      return std::optional<Rational>(num::rational_from_double(v.as_float()));
    }
    std::optional<Rational> q = value_to_rational(v);
    if (!q) return type_error("unsupported operand for <");
    return q;
  };
  PY_TRY(std::optional<Rational> x, exact(a));
  PY_TRY(std::optional<Rational> y, exact(b));
  if (!x || !y) return R();
  // Nothing is rounded, so the fraction 1/10 is less than the float 0.1, whose exact value lies
  // slightly above it.
  return R(order_of_rationals(*x, *y));
}

bool value_eq(const PyValue& a, const PyValue& b) {
  using T = PyValueTag;
  if (a.is_none()) return b.is_none();
  // Settles pairs of one kind that have their own rule. Other tags leave the switch and go on to
  // the mixed rules below, whose order matters: mpf, then polynomials, then expressions, before
  // plain numbers.
  if (a.tag() == b.tag()) {
    switch (a.tag()) {
      case T::Str: return a.same_cell(b) || str_text(a) == str_text(b);
      case T::List: {
        ReadBorrow left(list_cell(a));
        ReadBorrow right(list_cell(b));
        return sequences_equal(list_cell(a).items, list_cell(b).items);
      }
      case T::Tuple: return sequences_equal(tuple_cell(a).items, tuple_cell(b).items);
      case T::Set: {
        ReadBorrow left(list_cell(a));
        ReadBorrow right(list_cell(b));
        const auto& x = list_cell(a).items;
        const auto& y = list_cell(b).items;
        // With equal sizes, one direction is enough, since the items of a set are pairwise
        // unequal.
        if (x.size() != y.size()) return false;
        for (const PyValue& item : x) {
          if (!contains_equal(y, item)) return false;
        }
        return true;
      }
      case T::Poly: return poly_eq(a, b);
      default: break;
    }
  }
  // An empty answer from mpf_cmp is not Equal, so a NaN or an operand that is not a number comes
  // out unequal.
  if (a.is(T::Mpf) || b.is(T::Mpf)) return mpf_cmp(a, b) == Ordering::Equal;
  if (a.is(T::Poly) || b.is(T::Poly)) return false;
  if (a.is(T::Expr) || b.is(T::Expr)) return sym_value_eq(a, b);
  if (a.is(T::Dict) && b.is(T::Dict)) return dicts_equal(a, b);
  // A real operand is compared as a complex with zero imaginary part, so 1 == 1+0j. If either side
  // has no complex form, the tests below decide.
  if (a.is(T::Complex) || b.is(T::Complex)) {
    auto x = value_to_complex(a), y = value_to_complex(b);
    if (x && y) return x->first == y->first && x->second == y->second;
  }
  if (a.is(T::BigInt) || b.is(T::BigInt) || a.is(T::Fraction) || b.is(T::Fraction)) {
    PyResult<std::optional<Ordering>> c = exact_cmp(a, b);
    // A failed comparison, such as a big int against a str, means unequal and its error is
    // dropped.
    return c.ok() && c.value() == Ordering::Equal;
  }
  auto simple = [](const PyValue& v) { return v.is_small_int() || v.is(T::Float); };
  if (simple(a) && simple(b)) {
    // Two ints are compared as integers, so 2**53 and 2**53 + 1 stay distinct although they share
    // a double.
    if (a.is_small_int() && b.is_small_int()) return a.small_int() == b.small_int();
    // An int meets a float through its double, so 2**53 + 1 == 2.0**53.
    return value_to_f64(a).value() == value_to_f64(b).value();
  }
  return false;
}

PyResult<Ordering> value_cmp(const PyValue& a, const PyValue& b) {
  using T = PyValueTag;
  if (a.is_small_int() && b.is_small_int()) return order_of(a.small_int(), b.small_int());
  if (a.is(T::Mpf) || b.is(T::Mpf)) {
    std::optional<Ordering> c = mpf_cmp(a, b);
    if (!c) return unsupported_error("nan or not a number");
    return *c;
  }
  // An expression on either side skips the exact and sequence rules and is compared through
  // doubles, even against a big int.
  bool symbolic = a.is(T::Expr) || b.is(T::Expr);
  if (!symbolic) {
    if (a.is(T::BigInt) || b.is(T::BigInt) || a.is(T::Fraction) || b.is(T::Fraction)) {
      PY_TRY(std::optional<Ordering> c, exact_cmp(a, b));
      if (!c) return unsupported_error("nan");
      return *c;
    }
    if (!(is_number(a) && is_number(b))) {
      if (a.is(T::Str) && b.is(T::Str)) {
        // std::string compares bytes as unsigned, which for UTF-8 text is code point order.
        int c = str_text(a).compare(str_text(b));
        return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal);
      }
      bool sequences = (a.is(T::List) && b.is(T::List)) || (a.is(T::Tuple) && b.is(T::Tuple));
      if (!sequences) return type_error("'<' not supported");
      PY_TRY(std::vector<PyValue> x, collect_iterable(a));
      PY_TRY(std::vector<PyValue> y, collect_iterable(b));
      // The first unequal pair decides, so [1, 2, 9] is less than [1, 3]. If that pair has no
      // order, as with "a" and 2, its error is the result. When no pair differs, the shorter
      // sequence is less.
      for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (!value_eq(x[i], y[i])) return value_cmp(x[i], y[i]);
      }
      return order_of(x.size(), y.size());
    }
  }
  PY_TRY(double x, value_to_f64(a));
  PY_TRY(double y, value_to_f64(b));
  // A NaN is an error here, not an ordering. builtin_sorted depends on this to report a NaN it
  // meets among floats.
  if (std::isnan(x) || std::isnan(y)) return unsupported_error("nan");
  return order_of(x, y);
}

PyResult<bool> op_lt(const PyValue& a, const PyValue& b) {
  using T = PyValueTag;
  PY_CHECK(work_tick());
  // Must stay ahead of value_cmp: a NaN makes this false, where value_cmp would fail.
  if (a.is(T::Float) && b.is(T::Float)) return a.as_float() < b.as_float();  // as below
  if (a.is(T::Set) || b.is(T::Set)) {
    if (!(a.is(T::Set) && b.is(T::Set))) return type_error("unsupported operand for <");
    // Less means a proper subset. This is only a partial order: for {1} and {2} neither is less
    // than the other.
    return set_is_subset(a, b) && !set_is_subset(b, a);
  }
  if (a.is(T::Mpf) || b.is(T::Mpf)) return mpf_cmp(a, b) == Ordering::Less;
  if (is_number(a) && is_number(b)) {
    // Int pairs and anything with a big int need the exact comparison, because two different
    // integers can round to the same double.
    if (a.is(T::BigInt) || b.is(T::BigInt) || (a.is_small_int() && b.is_small_int())) {
      PY_TRY(Ordering c, value_cmp(a, b));
      return c == Ordering::Less;
    }
    return value_to_f64(a).value() < value_to_f64(b).value();
  }
  PY_TRY(Ordering c, value_cmp(a, b));
  return c == Ordering::Less;
}

PyResult<bool> op_le(const PyValue& a, const PyValue& b) {
  using T = PyValueTag;
  PY_CHECK(work_tick());
  // Written as a direct comparison, not as the negation of b < a, which would turn true for a NaN.
  if (a.is(T::Float) && b.is(T::Float)) return b.as_float() >= a.as_float();  // as below
  if (a.is(T::Set) || b.is(T::Set)) {
    if (!(a.is(T::Set) && b.is(T::Set))) return type_error("unsupported operand for <=");
    return set_is_subset(a, b);
  }
  // Counts mpf as a number, unlike op_lt, which hands mpf operands to mpf_cmp.
  auto real = [](const PyValue& v) { return v.is_real_number() || v.is(T::Mpf); };
  if (real(a) && real(b)) {
    if (a.is(T::BigInt) || b.is(T::BigInt) || (a.is_small_int() && b.is_small_int())) {
      PY_TRY(Ordering c, value_cmp(a, b));
      return c != Ordering::Greater;
    }
    // No high-precision rule here: mpf operands compare as doubles.
    return value_to_f64(b).value() >= value_to_f64(a).value();
  }
  PY_TRY(Ordering c, value_cmp(a, b));
  return c != Ordering::Greater;
}

bool op_is(const PyValue& a, const PyValue& b) {
  using T = PyValueTag;
  switch (a.tag()) {
    case T::None: return b.is_none();
    case T::Bool: return b.is(T::Bool) && a.as_bool() == b.as_bool();
    case T::Int:  // small ints are cached objects in Python
      // Ints count as identical only from -5 to 256: 256 is 256 holds, 257 is 257 does not, even
      // for one and the same variable.
      return b.is(T::Int) && a.as_int() == b.as_int() && a.as_int() >= -5 && a.as_int() <= 256;
    case T::Str:
    case T::List:
    case T::Tuple:
    case T::Dict:
    case T::Set: return a.same_cell(b);
    // Kinds not listed, floats among them, are never identical, even to themselves.
    default: return false;
  }
}

PyResult<bool> op_contains(const PyValue& container, const PyValue& item) {
  if (container.is(PyValueTag::Str)) {
    if (!item.is(PyValueTag::Str)) return type_error("a str is required");
    return str_text(container).find(str_text(item)) != std::string::npos;
  }
  if (container.is(PyValueTag::Dict)) {
    ReadBorrow borrow(dict_cell(container));
    // Looks at keys only, as Python's in does for a dict.
    for (const auto& [key, value] : dict_cell(container).items) {
      if (value_eq(key, item)) return true;
    }
    return false;
  }
  PY_TRY(std::vector<PyValue> items, collect_iterable(container));
  return contains_equal(items, item);
}

// Both arguments must be sets, which op_lt and op_le check before calling. An empty a is a subset
// of any set, and the cost is the product of the sizes.
bool set_is_subset(const PyValue& a, const PyValue& b) {
  ReadBorrow left(list_cell(a));
  ReadBorrow right(list_cell(b));
  for (const PyValue& item : list_cell(a).items) {
    if (!contains_equal(list_cell(b).items, item)) return false;
  }
  return true;
}

std::vector<PyValue> dedup_values(std::vector<PyValue> values) {
  std::vector<PyValue> kept;
  kept.reserve(values.size());
  for (PyValue& v : values) {
    // The first of equal values stays and input order is kept, so [1, 1.0, 2] becomes [1, 2]. A
    // NaN equals nothing, so repeated NaNs all remain.
    if (!contains_equal(kept, v)) kept.push_back(std::move(v));
  }
  return kept;
}

}  // namespace ov::py
