/*
 * Carries values across the edge of a script run in both directions. An input variant goes through
 * one visitor with a case for each alternative, and nested inputs are built from the inside out,
 * rows and edges before the list that holds them. A result goes through a switch on its tag that
 * recurses into containers. Floating-point results share one helper, so zero, NaN and infinity
 * come out alike at any depth.
 */
#include "py/boundary.h"

#include <cmath>

#include "num/exact.h"
#include "num/number_text.h"
#include "py/exact_cells.h"
#include "py/hooks.h"
#include "py/repr.h"

namespace ov::py {

namespace {

// Inherits from several lambdas and lifts their call operators into one overload set, so that
// std::visit picks the lambda by the type of the alternative held.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A float as JSON: -0.0 is written 0.0; NaN and infinities have no form.
json::Value float_json(double x) { return json::Value::from_double(x == 0.0 ? 0.0 : x); }

// Recurses through value_to_json for each item. For a list or set the caller holds the read
// borrow, which must last until this returns because items is a reference into the cell.
json::Value items_json(const std::vector<PyValue>& items) {
  std::vector<json::Value> out;
  out.reserve(items.size());
  for (const PyValue& item : items) out.push_back(value_to_json(item));
  return json::Value::array(std::move(out));
}

}  // namespace

PyValue input_to_value(const CoercedInput& input) {
  return std::visit(
      Overloaded{
          [](const CoercedNumber& n) { return PyValue::from_float(n.value); },
          [](const CoercedInteger& n) { return PyValue::from_int(n.value); },
          [](const CoercedText& t) { return make_str(std::string_view(t.value)); },
          [](const CoercedBoolean& b) { return PyValue::from_bool(b.value); },
          [](const CoercedNumberList& l) { return make_float_list(l.values); },
          [](const CoercedMatrix& m) {
            std::vector<PyValue> rows;
            rows.reserve(m.rows.size());
            for (const std::vector<double>& row : m.rows) rows.push_back(make_float_list(row));
            return make_list(std::move(rows));
          },
          [](const CoercedEdgeList& l) {
            std::vector<PyValue> edges;
            edges.reserve(l.edges.size());
            for (const Edge& e : l.edges) {
              std::vector<PyValue> parts{make_str(std::string_view(e.from)),
                                         make_str(std::string_view(e.to))};
              // The weight adds a third part only when present: ("a", "b") without one, ("a", "b",
              // 2.5) with one.
              if (e.weight) parts.push_back(PyValue::from_float(*e.weight));
              edges.push_back(make_tuple(std::move(parts)));
            }
            return make_list(std::move(edges));
          },
      },
      input);
}

json::Value value_to_json(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::None: return {};
    case PyValueTag::Bool: return json::Value::from_bool(v.as_bool());
    case PyValueTag::Int: return json::Value::from_int(v.as_int());
    // The digits are handed over as literal text, not through a double, which is exact for all
    // integers only up to 2**53.
    case PyValueTag::BigInt: {
      num::TextResult digits = num::bigint_to_decimal(bigint_of(v));
      if (!digits.ok()) return {};
      return json::Value::from_literal(digits.text).value_or(json::Value());
    }
    case PyValueTag::Float: return float_json(v.as_float());
    case PyValueTag::Complex: {
      json::Value out = json::Value::object();
      out.set("re", float_json(v.real()));
      out.set("im", float_json(v.imag()));
      return out;
    }
    case PyValueTag::Fraction: return float_json(num::nearest_double(fraction_of(v)));
    case PyValueTag::Str: return json::Value::from_string(str_text(v));
    // A set keeps its items in the same kind of cell as a list, so both become arrays in stored
    // order.
    case PyValueTag::List:
    case PyValueTag::Set: {
      ReadBorrow borrow(list_cell(v));
      return items_json(list_cell(v).items);
    }
    case PyValueTag::Tuple: return items_json(tuple_cell(v).items);
    case PyValueTag::Dict: {
      ReadBorrow borrow(dict_cell(v));
      json::Value out = json::Value::object();
      for (const auto& [key, value] : dict_cell(v).items) {
        out.set(value_to_string(key), value_to_json(value));
      }
      return out;
    }
    case PyValueTag::Expr: {
      // Only an expression without free symbols is tried as a number. If it has no double value,
      // it falls through to the text form, as one with symbols does.
      if (!expr_has_free_symbols(v)) {
        if (std::optional<double> d = sym_evalf_value(v)) return float_json(*d);
      }
      return json::Value::from_string(expr_to_string(v));
    }
    case PyValueTag::Poly: return json::Value::from_string(poly_to_expr_string(v));
    case PyValueTag::Mpf: return float_json(mpf_to_f64(v));
    case PyValueTag::Function:
    case PyValueTag::Pattern:
    case PyValueTag::Match: return {};
  }
  return {};
}

}  // namespace ov::py
