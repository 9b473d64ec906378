/*
 * Computes the complex value of an expression tree by recursive descent. eval_node settles leaves,
 * sums and products in its own switch and hands powers and functions to helpers, which call
 * eval_node again for their operands. A failed child is returned at once and unchanged, so its
 * later siblings are not evaluated. Real values travel with an imaginary part of exactly 0,
 * because the real shortcuts test for that exact value.
 */
#include "expr/eval_node.h"

#include <algorithm>
#include <cmath>

#include "expr/lambert_w.h"

namespace ov::expr {

namespace {

using Result = ExprResult<Complex>;

Result eval_symbol(const ExprNode& node, const QuantityValues& values) {
  const auto it = values.find(node.symbol_name());
  if (it == values.end()) return ExprFailure{"no value for " + node.symbol_name()};
  return Complex{it->second, 0.0};
}

// x^(±1/3) for a real x >= 0 through cbrt, which is exact where pow(x, 0.333...) is not.
bool is_cube_root_exponent(const ExprNode& exponent) {
  // Compares the stored parts literally: 2/6, or a Number close to a third, does not match and
  // goes through principal_pow.
  return exponent.kind() == ExprNodeKind::Rational && exponent.denominator() == 3.0 &&
         (exponent.numerator() == 1.0 || exponent.numerator() == -1.0);
}

Result eval_power(const ExprNode& node, const QuantityValues& values) {
  const Result base = eval_node(node.base(), values);
  if (!base) return base;
  const ExprNode& exponent_node = node.exponent();
  if (is_cube_root_exponent(exponent_node) && base->re >= 0.0 && base->im == 0.0) {
    const double root = std::cbrt(base->re);
    // For x = 8 this gives 2 for exponent 1/3 and 0.5 for -1/3.
    return Complex{exponent_node.numerator() > 0.0 ? root : 1.0 / root, 0.0};
  }
  const Result exponent = eval_node(exponent_node, values);
  if (!exponent) return exponent;
  return principal_pow(*base, *exponent);
}

// log(b^x) as x·ln b for a positive real b, so that log(10^400) stays finite.
Result eval_log_of_power(const ExprNode& power, const QuantityValues& values) {
  const Result base = eval_node(power.base(), values);
  if (!base) return base;
  const Result exponent = eval_node(power.exponent(), values);
  if (!exponent) return exponent;
  if (base->re > 0.0 && base->im == 0.0 && exponent->im == 0.0) {
    // 10^400 itself would overflow to infinity, while 400 · 2.302585 gives about 921.03.
    return Complex{exponent->re * std::log(base->re), 0.0};
  }
  // Other bases need the power formed first to land on the principal branch: log((-2)^2) is ln 4 ≈
  // 1.386, whereas 2·log(-2) would add 2πi.
  return complex_log(principal_pow(*base, *exponent));
}

Result eval_lambert_w(Complex z, bool lower_branch) {
  // Rounding residue in the imaginary part is ignored up to 1e-12 of |re|, or of 1 when |re| is
  // smaller: at re = 5 the limit is 5e-12.
  if (std::fabs(z.im) > std::max(std::fabs(z.re), 1.0) * 1e-12) {
    return ExprFailure{"LambertW of a complex number"};
  }
  auto w = lambert_w(z.re, lower_branch);
  if (!w) return std::move(w).take_failure();
  return Complex{*w, 0.0};
}

Result eval_function(const ExprNode& node, const QuantityValues& values) {
  const ExprFunctionKind kind = node.function_kind();
  // This test must come before the argument is evaluated, since evaluating the power could already
  // overflow.
  if (kind == ExprFunctionKind::Log && node.argument().kind() == ExprNodeKind::Power) {
    return eval_log_of_power(node.argument(), values);
  }
  const Result arg = eval_node(node.argument(), values);
  if (!arg) return arg;
  const Complex z = *arg;
  const double a = z.re, b = z.im;
  switch (kind) {
    case ExprFunctionKind::Sin: return complex_sin(z);
    case ExprFunctionKind::Cos: return complex_cos(z);
    case ExprFunctionKind::Tan: return complex_div(complex_sin(z), complex_cos(z));
    case ExprFunctionKind::Asin: return complex_asin(z);
    case ExprFunctionKind::Acos: return complex_acos(z);
    case ExprFunctionKind::Atan:
      if (b != 0.0) return ExprFailure{"complex atan"};
      return Complex{std::atan(a), 0.0};
    case ExprFunctionKind::Exp: return complex_exp(z);
    case ExprFunctionKind::Expm1: {
      // For small a, exp(a) - 1 cancels: at a = 1e-20 it would give 0, while expm1 gives 1e-20.
      if (b == 0.0) return Complex{std::expm1(a), 0.0};
      const Complex e = complex_exp(z);
      return Complex{e.re - 1.0, e.im};
    }
    case ExprFunctionKind::Log: return complex_log(z);
    case ExprFunctionKind::Log1p:
      // At or below -1 the complex logarithm takes over: a = -3 gives log(-2) ≈ 0.693 + πi.
      if (a > -1.0 && b == 0.0) return Complex{std::log1p(a), 0.0};
      return complex_log({a + 1.0, b});
    case ExprFunctionKind::Abs: return Complex{modulus(z), 0.0};
    // The hyperbolic functions are real-only: the imaginary part is dropped.
    case ExprFunctionKind::Sinh: return Complex{std::sinh(a), 0.0};
    case ExprFunctionKind::Cosh: return Complex{std::cosh(a), 0.0};
    case ExprFunctionKind::Tanh: return Complex{std::tanh(a), 0.0};
    case ExprFunctionKind::LambertW: return eval_lambert_w(z, false);
    case ExprFunctionKind::LambertWLower: return eval_lambert_w(z, true);
  }
  return Complex{NAN, NAN};  // unreachable: every kind is handled above
}

}  // namespace

ExprResult<Complex> eval_node(const ExprNode& node, const QuantityValues& values) {
  switch (node.kind()) {
    case ExprNodeKind::Number: return Complex{node.number_value(), 0.0};
    case ExprNodeKind::Rational: return Complex{node.numerator() / node.denominator(), 0.0};
    case ExprNodeKind::Complex: return Complex{node.re(), node.im()};
    case ExprNodeKind::Symbol: return eval_symbol(node, values);
    case ExprNodeKind::Sum: {
      // A sum without terms yields 0, and a product without factors yields 1.
      Complex total;
      for (const ExprNode& term : node.children()) {
        const Result v = eval_node(term, values);
        if (!v) return v;
        total = complex_add(total, *v);
      }
      return total;
    }
    case ExprNodeKind::Product: {
      Complex total{1.0, 0.0};
      for (const ExprNode& factor : node.children()) {
        const Result v = eval_node(factor, values);
        if (!v) return v;
        total = complex_mul(total, *v);
      }
      return total;
    }
    case ExprNodeKind::Power: return eval_power(node, values);
    case ExprNodeKind::Function: return eval_function(node, values);
  }
  return Complex{NAN, NAN};  // unreachable: every kind is handled above
}

}  // namespace ov::expr
