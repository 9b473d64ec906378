// The symbolic module's functions by name: S, N, the fifteen functions, sqrt,
// sign, diff, Poly and prod.
#include <cmath>
#include <deque>
#include <limits>
#include <variant>

#include "py/arith.h"
#include "py/convert.h"
#include "py/sym_method_hooks.h"
#include "pysym/values.h"
#include "sym/calculus.h"
#include "sym/evaluate.h"
#include "symparse/parse_expression.h"

namespace ov::py {

namespace {

using pysym::make_expr_value;
using sym::Expr;

// Derivatives taken one at a time before a repeated derivative is given up on, and
// the largest tree a derivative may grow to.
constexpr uint64_t kMaxDerivativeSteps = 100;
constexpr std::size_t kMaxDerivativeNodes = 20000;
// Longest cycle of repeated derivatives recognised (sin, cos: 4).
constexpr std::size_t kMaxDerivativeCycle = 8;

PyResult<PyValue> sym_arg(std::span<const PyValue> args, std::string_view function) {
  if (args.empty()) return type_error("sympy." + std::string(function) + "() missing an argument");
  return args[0];
}

bool is_count(const PyValue& v) { return v.is(PyValueTag::Int) || v.is(PyValueTag::Float); }

uint64_t derivative_count(double d) {
  if (std::isnan(d) || d <= 0) return 0;
  if (d >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(d);
}

// The count-th derivative. Stops early at a fixed point (0, exp(x)) and skips ahead
// through a cycle (sin, cos), so huge counts finish.
PyResult<Expr> repeated_derivative(Expr e, const std::string& variable, uint64_t count) {
  std::deque<Expr> recent{e};  // the last derivatives, the newest at the back
  for (uint64_t step = 1; step <= count; ++step) {
    if (step > kMaxDerivativeSteps) {
      return unsupported_error("diff() of order above " + std::to_string(kMaxDerivativeSteps));
    }
    Expr d = sym::sym_derivative(recent.back(), variable);
    if (sym::sym_node_count(d, kMaxDerivativeNodes) > kMaxDerivativeNodes) {
      return unsupported_error("diff() result too large");
    }
    for (std::size_t back = 1; back <= recent.size(); ++back) {
      if (!sym::sym_expr_eq(d, recent[recent.size() - back])) continue;
      // d repeats the derivative `back` steps ago: the sequence has period `back`.
      const uint64_t left = (count - step) % back;
      return recent[recent.size() - back + left];
    }
    recent.push_back(std::move(d));
    if (recent.size() > kMaxDerivativeCycle) recent.pop_front();
  }
  return recent.back();
}

PyResult<PyValue> diff(std::span<const PyValue> args) {
  PY_TRY(PyValue first, sym_arg(args, "diff"));
  PY_TRY(Expr e, pysym::value_to_sym(first));
  if (args.size() < 2) return type_error("diff() needs a variable");
  std::size_t i = 1;
  while (i < args.size()) {
    PY_TRY(std::string variable, value_to_variable_name(args[i]));
    ++i;
    uint64_t count = 1;
    if (i < args.size() && is_count(args[i])) {
      PY_TRY(double d, value_to_f64(args[i]));
      count = derivative_count(d);
      ++i;
    }
    PY_TRY(Expr next, repeated_derivative(std::move(e), variable, count));
    e = std::move(next);
  }
  return make_expr_value(std::move(e));
}

PyResult<PyValue> numeric(const PyValue& v) {
  if (v.is(PyValueTag::Int) || v.is(PyValueTag::Float)) {
    PY_TRY(double d, value_to_f64(v));
    return PyValue::from_float(d);
  }
  PY_TRY(Expr e, pysym::value_to_sym(v));
  sym::NumericValue r = sym::sym_numeric_with_complex(e, sym::NoSymbols{});
  if (const double* d = std::get_if<double>(&r)) return PyValue::from_float(*d);
  if (const sym::ComplexValue* z = std::get_if<sym::ComplexValue>(&r)) {
    return PyValue::from_complex(z->re, z->im);
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  switch (std::get<sym::NumericError>(r)) {
    case sym::NumericError::IndistinguishableFromZero:
      return value_error(sym::kIndistinguishableFromZero);
    case sym::NumericError::Domain:  // complex, but with no bound close enough on its value
      return PyValue::from_complex(nan, nan);
    case sym::NumericError::DivideByZero:
    case sym::NumericError::Undefined: break;
  }
  return PyValue::from_float(nan);
}

PyResult<PyValue> sign(const PyValue& v) {
  std::optional<Expr> e = pysym::value_to_sym_number(v);
  if (!e) return type_error("sign() of this value");
  if (e->is_number()) return make_expr_value(Expr::integer(sgn(e->value())));
  sym::NumericResult r = sym::sym_numeric(*e, sym::NoSymbols{});
  if (r.index()) return unsupported_error("sign");
  // A double may have underflowed, overflowed or cancelled down to its rounding, so the
  // sign is decided at high precision with a bound on the error; a value within that
  // bound of 0 has no sign to tell (it is undecided, never ±1 from what rounding left).
  if (std::optional<int> s = sym::sym_sign_precise(*e)) {
    if (*s == 0) return unsupported_error("sign");
    return make_expr_value(Expr::integer(*s));
  }
  // No value even at high precision (beyond MPFR's range): the double's infinity tells.
  const double d = std::get<double>(r);
  if (d != 0 && !std::isnan(d)) return make_expr_value(Expr::integer(d > 0 ? 1 : -1));
  return unsupported_error("sign");
}

PyResult<PyValue> poly(std::span<const PyValue> args) {
  PY_TRY(PyValue first, sym_arg(args, "Poly"));
  if (args.size() < 2) return unsupported_error("Poly without a generator");
  PY_TRY(std::string generator, value_to_variable_name(args[1]));
  auto g = std::make_shared<const std::string>(generator);
  if (first.is(PyValueTag::Poly)) {
    sym::Poly p = pysym::poly_of(first);
    p.generator = g;
    return pysym::make_poly_value(std::move(p));
  }
  PY_TRY(Expr e, pysym::value_to_sym(first));
  auto read = sym::sym_to_poly(e, generator);
  if (read.index() == 0) return pysym::make_poly_value(std::get<sym::Poly>(std::move(read)));
  if (std::get<sym::PolyError>(read) == sym::PolyError::NotPolynomial) {
    return other_error("PolynomialError");
  }
  auto coefficients = std::make_shared<sym::ExprList>(*sym::expr_poly_coeffs(e, generator));
  while (!coefficients->empty() && coefficients->back().is_zero()) coefficients->pop_back();
  return pysym::make_poly_value(sym::Poly{{}, g, std::move(coefficients)});
}

PyResult<PyValue> prod(std::span<const PyValue> args) {
  PY_TRY(PyValue first, sym_arg(args, "prod"));
  PY_TRY(std::vector<PyValue> items, collect_iterable(first));
  PyValue acc = make_expr_value(Expr::integer(1));
  for (const PyValue& item : items) {
    PY_TRY(PyValue next, op_mul(acc, item));
    acc = std::move(next);
  }
  return acc;
}

PyResult<PyValue> parse(const PyValue& v) {
  if (v.is(PyValueTag::Poly)) return v;
  if (v.is(PyValueTag::Str)) {
    auto read = symparse::parse_expression(str_text(v));
    if (read.index()) return value_error(std::get<std::string>(std::move(read)));
    return make_expr_value(std::get<Expr>(std::move(read)));
  }
  PY_TRY(Expr e, pysym::value_to_sym(v));
  return make_expr_value(std::move(e));
}

}  // namespace

PyResult<PyValue> sym_call(std::string_view name, std::span<const PyValue> args) {
  if (name == "diff") return diff(args);
  if (name == "Poly") return poly(args);
  if (name == "prod") return prod(args);
  const bool one_argument = name == "S" || name == "N" || name == "sqrt" || name == "sign" ||
                            sym::function_kind_named(name).has_value();
  if (!one_argument) return unsupported_error("sympy." + std::string(name));
  PY_TRY(PyValue first, sym_arg(args, name));
  if (name == "S") return parse(first);
  if (name == "N") return numeric(first);
  if (name == "sign") return sign(first);
  PY_TRY(Expr e, pysym::value_to_sym(first));
  if (name == "sqrt") return make_expr_value(sym::sym_sqrt(std::move(e)));
  return make_expr_value(sym::sym_function(*sym::function_kind_named(name), e));
}

}  // namespace ov::py
