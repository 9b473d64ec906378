// The compute bodies of the microeconomics family. Each takes its inputs in the
// order of its row in market.cpp and returns the result dict or the first error.
#pragma once

#include <span>

#include "py/compare.h"
#include "py/value.h"

namespace ef::market {

using ov::py::PyResult;
using ov::py::PyValue;

// 0 < p and, only when that holds, 0 < q: the test that both of two quantities
// (a price and a quantity, two firms' outputs) are strictly positive.
inline PyResult<bool> both_positive(const PyValue& p, const PyValue& q) {
  PY_TRY(bool p_positive, ov::py::op_lt(PyValue::from_int(0), p));
  if (!p_positive) return false;
  return ov::py::op_lt(PyValue::from_int(0), q);
}

// equilibrium.cpp: linear demand a - bP against linear supply c + dP.
PyResult<PyValue> market_equilibrium(std::span<const PyValue> args);
PyResult<PyValue> per_unit_tax(std::span<const PyValue> args);

// single_firm.cpp
PyResult<PyValue> monopoly(std::span<const PyValue> args);
PyResult<PyValue> break_even(std::span<const PyValue> args);

// duopoly.cpp: two firms on P = A - BQ with constant marginal costs.
PyResult<PyValue> cournot(std::span<const PyValue> args);
PyResult<PyValue> stackelberg(std::span<const PyValue> args);

// elasticity.cpp
PyResult<PyValue> arc_price_elasticity(std::span<const PyValue> args);
PyResult<PyValue> income_elasticity(std::span<const PyValue> args);
PyResult<PyValue> cross_price_elasticity(std::span<const PyValue> args);
PyResult<PyValue> point_elasticity(std::span<const PyValue> args);

// concentration.cpp
PyResult<PyValue> herfindahl_index(std::span<const PyValue> args);
PyResult<PyValue> gini_coefficient(std::span<const PyValue> args);

}  // namespace ef::market
