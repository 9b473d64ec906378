/*
 * Finds the base-10 logarithm and the sign of an expression even when its value overflows or
 * underflows a double, and judges whether rounding error leaves the magnitude meaningful.
 * magnitude_log10 and sign_of walk the tree by structure and fall back on eval_node for leaves and
 * functions other than exp. magnitude_reliable follows the same structure but uses the error
 * bounds of eval_with_error. An empty optional means undecided, and in a product one undecided
 * factor leaves the whole undecided.
 */
#include "expr/magnitude.h"

#include <algorithm>
#include <cmath>

#include "expr/eval_with_error.h"

namespace ov::expr {

namespace {

constexpr double kLn10 = 2.302585092994046;
// A sum's largest term stands for the sum only when it beats the next one by this many decades.
constexpr double kDominanceDecades = 17.0;

// Exp gets its own path because log10(e^a) is a / ln 10, which needs no exponential and so cannot
// overflow.
bool is_exp(const ExprNode& node) {
  return node.kind() == ExprNodeKind::Function && node.function_kind() == ExprFunctionKind::Exp;
}

// The value's real part when it evaluates to a real number with a finite real part.
std::optional<double> finite_real(const ExprNode& node, const QuantityValues& values) {
  const auto v = eval_node(node, values);
  if (!v || v->im != 0.0 || !std::isfinite(v->re)) return std::nullopt;
  return v->re;
}

std::optional<double> sign_of_value(const ExprNode& node, const QuantityValues& values) {
  const auto x = finite_real(node, values);
  // Zero has no sign here; it may also be a tiny value that underflowed.
  if (!x || *x == 0.0) return std::nullopt;
  return *x > 0.0 ? 1.0 : -1.0;
}

std::optional<double> sum_magnitude(const ExprNode& sum, const QuantityValues& values) {
  // The dominant-term search below runs when the direct value fails, is not finite or is 0. For
  // exp(1000) + exp(900) the terms give 434.29 and 390.87; the gap of 43.4 exceeds 17, so the
  // answer is 434.29.
  if (const auto direct = log10_abs(sum, values)) return direct;
  const auto terms = sum.children();
  if (terms.empty()) return std::nullopt;
  // Starting at -infinity lets a single term win, since its gap to the runner-up is then infinite.
  double largest = -HUGE_VAL, runner_up = -HUGE_VAL;
  int at_largest = 0;
  for (const ExprNode& term : terms) {
    const auto m = magnitude_log10(term, values);
    // A term of unknown size might be the largest, so the sum stays undecided. An exact 0 counts
    // as unknown too, having no logarithm.
    if (!m) return std::nullopt;
    if (*m > largest) {
      runner_up = largest;
      largest = *m;
      at_largest = 1;
    } else if (*m == largest) {
      // Equally large terms might cancel or reinforce each other, so a tie rules out a dominant
      // term.
      ++at_largest;
    } else if (*m > runner_up) {
      runner_up = *m;
    }
  }
  if (at_largest == 1 && largest - runner_up > kDominanceDecades) return largest;
  return std::nullopt;
}

std::optional<double> sum_sign(const ExprNode& sum, const QuantityValues& values) {
  if (const auto direct = sign_of_value(sum, values)) return direct;
  const auto m = magnitude_log10(sum, values);
  if (!m) return std::nullopt;
  // The dominant term decides the sign.
  for (const ExprNode& term : sum.children()) {
    const auto tm = magnitude_log10(term, values);
    // Exact comparison works for a dominant term because sum_magnitude returned that term's own
    // magnitude, and the same computation repeats here.
    if (tm && *tm == *m) return sign_of(term, values);
  }
  return std::nullopt;
}

std::optional<double> power_sign(const ExprNode& power, const QuantityValues& values) {
  const auto base = sign_of(power.base(), values);
  if (!base) return std::nullopt;
  if (*base > 0.0) return 1.0;
  // A negative base keeps its sign under an odd whole exponent.
  const auto x = eval_node(power.exponent(), values);
  if (!x || x->im != 0.0 || x->re != std::trunc(x->re)) return std::nullopt;
  // fmod keeps the sign of its first operand, so -3 gives -1; comparing with 0 handles negative
  // exponents as well.
  return std::fmod(x->re, 2.0) == 0.0 ? 1.0 : -1.0;
}

// An evaluation with finite real value and bound and an imaginary part of exactly 0.
std::optional<ValueWithError> finite_real_with_error(const ExprNode& node,
                                                     const QuantityValues& values) {
  auto v = eval_with_error(node, values);
  if (!v || v->im != 0.0 || !std::isfinite(v->re) || !std::isfinite(v->err)) return std::nullopt;
  return *v;
}

bool power_magnitude_reliable(const ExprNode& power, const QuantityValues& values) {
  const auto exponent = finite_real_with_error(power.exponent(), values);
  if (!exponent || !magnitude_reliable(power.base(), values)) return false;
  // An exact 0 base counts as resolved but has no logarithm; f = 0 then removes the exponent's
  // error from the test.
  const double f = magnitude_log10(power.base(), values).value_or(0.0);
  const double x = exponent->re;
  // The left side is the error of x·f in decades. Half a decade is allowed, or 1e-9 of the
  // magnitude once that is larger, which happens beyond 5e8 decades.
  return exponent->err * std::fabs(f) <= std::max(std::fabs(x * f) * 1e-9, 0.5);
}

bool exp_magnitude_reliable(const ExprNode& exp, const QuantityValues& values) {
  const auto arg = finite_real_with_error(exp.argument(), values);
  if (!arg) return false;
  // Dividing by ln 10 turns the argument's error into decades: a bound of 0.1 on exp(1000) is
  // 0.043, well under 0.5.
  return arg->err / kLn10 <= std::max(std::fabs(arg->re / kLn10) * 1e-9, 0.5);
}

}  // namespace

std::optional<double> log10_abs(const ExprNode& node, const QuantityValues& values) {
  const auto v = eval_node(node, values);
  if (!v || !is_finite(*v)) return std::nullopt;
  const double m = modulus(*v);
  if (!(m > 0.0)) return std::nullopt;
  return std::log10(m);
}

std::optional<double> magnitude_log10(const ExprNode& node, const QuantityValues& values) {
  switch (node.kind()) {
    case ExprNodeKind::Sum: return sum_magnitude(node, values);
    case ExprNodeKind::Product: {
      double total = 0.0;
      for (const ExprNode& factor : node.children()) {
        const auto m = magnitude_log10(factor, values);
        if (!m) return std::nullopt;
        // Adding logarithms avoids overflow: 1e200 · 1e200 gives 400.
        total += *m;
      }
      return total;
    }
    case ExprNodeKind::Power: {
      const auto x = finite_real(node.exponent(), values);
      if (!x) return std::nullopt;
      const auto m = magnitude_log10(node.base(), values);
      if (!m) return std::nullopt;
      // (1e200)^3 gives 3 · 200 = 600, though the power itself overflows.
      return *x * *m;
    }
    case ExprNodeKind::Function:
      if (is_exp(node)) {
        const auto a = finite_real(node.argument(), values);
        if (!a) return std::nullopt;
        return *a / kLn10;
      }
      return log10_abs(node, values);
    default:
      return log10_abs(node, values);
  }
}

std::optional<double> sign_of(const ExprNode& node, const QuantityValues& values) {
  switch (node.kind()) {
    case ExprNodeKind::Sum: return sum_sign(node, values);
    case ExprNodeKind::Product: {
      double sign = 1.0;
      for (const ExprNode& factor : node.children()) {
        const auto s = sign_of(factor, values);
        if (!s) return std::nullopt;
        sign *= *s;
      }
      return sign;
    }
    case ExprNodeKind::Power: return power_sign(node, values);
    case ExprNodeKind::Function:
      // exp(-5000) evaluates to 0, which would leave the sign undecided, so the value is not
      // consulted.
      if (is_exp(node)) return 1.0;
      return sign_of_value(node, values);
    default:
      return sign_of_value(node, values);
  }
}

bool value_resolved(const ExprNode& node, const QuantityValues& values) {
  const auto v = eval_with_error(node, values);
  if (!v || !std::isfinite(v->re) || !std::isfinite(v->im) || !std::isfinite(v->err)) {
    return false;
  }
  // With the error at most half the modulus, a nonzero value keeps its sign if real, and its
  // magnitude is off by at most about 0.3 decades. For 1 + (-1) the value is 0 but the bound is
  // not, so it is unresolved.
  return v->err <= modulus(v->value()) / 2.0;
}

bool magnitude_reliable(const ExprNode& node, const QuantityValues& values) {
  switch (node.kind()) {
    case ExprNodeKind::Sum:
      // exp(1000) + 1 overflows and is unresolved, yet it passes below: its magnitude is 434.29
      // and both terms are reliable.
      if (value_resolved(node, values)) return true;
      if (!magnitude_log10(node, values)) return false;
      return std::all_of(node.children().begin(), node.children().end(),
                         [&](const ExprNode& term) { return magnitude_reliable(term, values); });
    case ExprNodeKind::Product:
      // Factors are judged one by one because their product may overflow although each is well
      // known.
      return std::all_of(node.children().begin(), node.children().end(),
                         [&](const ExprNode& f) { return magnitude_reliable(f, values); });
    case ExprNodeKind::Power: return power_magnitude_reliable(node, values);
    case ExprNodeKind::Function:
      if (is_exp(node)) return exp_magnitude_reliable(node, values);
      return value_resolved(node, values);
    default:
      return value_resolved(node, values);
  }
}

}  // namespace ov::expr
