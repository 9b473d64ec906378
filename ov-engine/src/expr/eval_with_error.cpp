#include "expr/eval_with_error.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

namespace ov::expr {

namespace {

using Result = ExprResult<ValueWithError>;

constexpr double kEps = 2.220446049250313e-16;      // 2^-52
constexpr double kTwoRoundings = 4.440892098500626e-16;  // 2^-51
constexpr double kTwoE = 5.43656365691809;
constexpr double kTiny = DBL_MIN;  // keeps 1/x finite at singular points

// NaN bounds become +infinity, so every later test (bound <= |v|/2, e_b >= |v_b|, e_b > 0)
// treats them as the unknown error they are instead of silently passing.
ValueWithError bounded(Complex v, double err) {
  return {v.re, v.im, std::isnan(err) ? HUGE_VAL : err};
}

ValueWithError exact_input(Complex v) { return bounded(v, modulus(v) * kEps); }

Result eval_sum(const ExprNode& node, const QuantityValues& values) {
  Complex total;
  double err = 0.0, moduli = 0.0;
  for (const ExprNode& term : node.children()) {
    const Result t = eval_with_error(term, values);
    if (!t) return t;
    total = complex_add(total, t->value());
    err += t->err;
    moduli += modulus(t->value());
  }
  return bounded(total, err + kEps * moduli);
}

// Relative bounds add up once over the whole product; a factor that is zero (or NaN)
// contributes its absolute bound times the other factors' moduli instead.
Result eval_product(const ExprNode& node, const QuantityValues& values) {
  const auto children = node.children();
  std::array<ValueWithError, 8> inline_factors;
  std::vector<ValueWithError> heap_factors;
  ValueWithError* factors = inline_factors.data();
  if (children.size() > inline_factors.size()) {
    heap_factors.resize(children.size());
    factors = heap_factors.data();
  }

  Complex v{1.0, 0.0};
  for (std::size_t j = 0; j < children.size(); ++j) {
    Result f = eval_with_error(children[j], values);
    if (!f) return f;
    factors[j] = *f;
    v = complex_mul(v, factors[j].value());
  }

  double rel = 0.0, abs = 0.0;
  for (std::size_t j = 0; j < children.size(); ++j) {
    const double m = modulus(factors[j].value());
    if (m > 0.0) {
      rel += factors[j].err / m;
      continue;
    }
    double others = 1.0;
    for (std::size_t k = 0; k < children.size(); ++k) {
      if (k != j) others *= modulus(factors[k].value());
    }
    abs += factors[j].err * others;
  }
  return bounded(v, abs + (rel + kEps) * modulus(v));
}

Result eval_power(const ExprNode& node, const QuantityValues& values) {
  const Result base = eval_with_error(node.base(), values);
  if (!base) return base;
  const Result exponent = eval_with_error(node.exponent(), values);
  if (!exponent) return exponent;
  const Complex v = principal_pow(base->value(), exponent->value());
  const double mv = modulus(v);
  const double mb = modulus(base->value());
  const double eb = base->err;
  const double ex = exponent->err;
  // A negative power of a base that may be 0 is unbounded.
  if (exponent->re < 0.0 && eb >= mb) return bounded(v, HUGE_VAL);
  if (mb > 0.0) {
    const double mx = modulus(exponent->value());
    return bounded(v, kEps * mv + mv * (ex * std::fabs(std::log(mb)) + mx * eb / mb));
  }
  // b^0 is 1 for every b, so an exact exponent 0 leaves nothing of the base's error: a bound
  // of eb^0 = 1 would let a residual built on 0^0 pass for anything.
  if (exponent->re == 0.0 && exponent->im == 0.0 && ex == 0.0) return bounded(v, kEps * mv);
  const double from_base = eb > 0.0 ? std::pow(eb, std::max(exponent->re, 0.0)) : 0.0;
  return bounded(v, kEps * mv + from_base);
}

// The factor by which an error in the argument a reaches the value v of f(a).
double derivative_factor(ExprFunctionKind kind, Complex a, Complex v) {
  switch (kind) {
    case ExprFunctionKind::Sin:
    case ExprFunctionKind::Cos:
    case ExprFunctionKind::Abs:
    case ExprFunctionKind::Tanh:
      return 1.0;
    case ExprFunctionKind::Tan: {
      const double m = modulus(v);
      return m * m + 1.0;
    }
    case ExprFunctionKind::Asin:
    case ExprFunctionKind::Acos:
      return 1.0 / std::fmax(std::sqrt(std::fabs(1.0 - a.re * a.re)), kTiny);
    case ExprFunctionKind::Atan: return 1.0 / (a.re * a.re + 1.0);
    case ExprFunctionKind::Exp: return modulus(v);
    case ExprFunctionKind::Expm1: return std::fmax(modulus(v) + 1.0, std::exp(a.re));
    case ExprFunctionKind::Log: return 1.0 / modulus(a);
    case ExprFunctionKind::Log1p: return 1.0 / std::fmax(std::fabs(a.re + 1.0), kTiny);
    case ExprFunctionKind::Sinh:
    case ExprFunctionKind::Cosh:
      return std::cosh(a.re);
    case ExprFunctionKind::LambertW:
    case ExprFunctionKind::LambertWLower:
      return 1.0 / std::fmax(std::fabs((v.re + 1.0) * std::exp(v.re)), kTiny);
  }
  return HUGE_VAL;  // unreachable: every kind is handled above
}

Result eval_function(const ExprNode& node, const QuantityValues& values) {
  const Result arg = eval_with_error(node.argument(), values);
  if (!arg) return arg;
  // The value itself comes from eval_node, log-of-power rule included.
  auto value = eval_node(node, values);
  if (!value) return std::move(value).take_failure();
  const Complex v = *value;
  const ExprFunctionKind kind = node.function_kind();
  const double ea = arg->err;
  double err = derivative_factor(kind, arg->value(), v) * ea;
  // Near a square-root singularity the linear bound is too pessimistic (fmin skips a NaN).
  if (kind == ExprFunctionKind::Asin || kind == ExprFunctionKind::Acos) {
    err = std::fmin(err, std::sqrt(2.0 * ea));
  } else if (kind == ExprFunctionKind::LambertW || kind == ExprFunctionKind::LambertWLower) {
    err = std::fmin(err, std::sqrt(kTwoE * ea));
  }
  return bounded(v, err + kTwoRoundings * modulus(v));
}

}  // namespace

ExprResult<ValueWithError> eval_with_error(const ExprNode& node, const QuantityValues& values) {
  switch (node.kind()) {
    case ExprNodeKind::Number: return exact_input({node.number_value(), 0.0});
    case ExprNodeKind::Rational:
      return exact_input({node.numerator() / node.denominator(), 0.0});
    case ExprNodeKind::Complex: return exact_input({node.re(), node.im()});
    case ExprNodeKind::Symbol: {
      const auto it = values.find(node.symbol_name());
      if (it == values.end()) return ExprFailure{"no value for " + node.symbol_name()};
      return exact_input({it->second, 0.0});
    }
    case ExprNodeKind::Sum: return eval_sum(node, values);
    case ExprNodeKind::Product: return eval_product(node, values);
    case ExprNodeKind::Power: return eval_power(node, values);
    case ExprNodeKind::Function: return eval_function(node, values);
  }
  return bounded({NAN, NAN}, HUGE_VAL);  // unreachable: every kind is handled above
}

}  // namespace ov::expr
