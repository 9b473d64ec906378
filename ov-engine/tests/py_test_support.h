// Small builders and printers for tests of the script runtime.
#pragma once

#include <string>
#include <vector>

#include "num/rational.h"
#include "py/convert.h"
#include "py/exact_cells.h"
#include "py/repr.h"
#include "py/value.h"

namespace ov::py::testing {

inline PyValue I(int64_t i) { return PyValue::from_int(i); }
inline PyValue B(bool b) { return PyValue::from_bool(b); }
inline PyValue F(double f) { return PyValue::from_float(f); }
inline PyValue C(double re, double im) { return PyValue::from_complex(re, im); }
inline PyValue S(const char* s) { return make_str(s); }
inline PyValue None() { return PyValue(); }
inline PyValue Big(const char* decimal) { return normalize_bigint(num::BigInt(decimal)); }
// canonicalize brings the pair to lowest terms, so Frac(2, 4) builds the same value as Frac(1, 2).
// The denominator must not be zero.
inline PyValue Frac(long n, long d) {
  num::Rational q(n, d);
  q.canonicalize();
  return make_fraction(q);
}
inline PyValue L(std::vector<PyValue> items) { return make_list(std::move(items)); }
inline PyValue T(std::vector<PyValue> items) { return make_tuple(std::move(items)); }
inline PyValue Set(std::vector<PyValue> items) { return make_set(std::move(items)); }
inline PyValue D(std::vector<std::pair<PyValue, PyValue>> pairs) {
  return make_dict(std::move(pairs));
}

// "int 5", "float 0.5", "Fraction Fraction(1, 3)", or the error's debug text.
inline std::string show(const PyValue& v) {
  // The "(big)" mark puts the storage tag into the text, so an expectation of "int 5" fails when
  // the value is held as a BigInt.
  return std::string(type_name(v.tag())) + (v.is(PyValueTag::BigInt) ? "(big) " : " ") +
         value_repr(v);
}
inline std::string show(const PyResult<PyValue>& r) {
  // A result is failed, declined or holds a value. Both other states are ruled out before value()
  // is read, so a test can print any result and compare the text.
  if (r.failed()) return r.error().debug_text();
  if (r.declined()) return "declined";
  return show(r.value());
}
template <class T>
std::string show_plain(const PyResult<T>& r) {
  if (r.failed()) return r.error().debug_text();
  if (r.declined()) return "declined";
  // A bool needs its own branch: std::to_string would promote it to int and print "1" or "0".
  if constexpr (std::is_same_v<T, bool>) return r.value() ? "true" : "false";
  else return std::to_string(r.value());
}

}  // namespace ov::py::testing
