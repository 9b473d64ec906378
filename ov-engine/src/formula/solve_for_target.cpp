/*
 * Finds the value of one quantity of a relation from the others. solve_for_target first checks the
 * signs of the given values, then passes each solved form of the target to try_form, which
 * evaluates it, refines the value with Newton steps and keeps it if its sign and the relation's
 * residual allow. All forms write into one Run, and decide reads that Run at the end to pick a
 * single outcome. Values too large or small for a double are followed by their decimal exponent
 * instead, so they can be reported as out of range.
 */
#include "formula/solve_for_target.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "expr/eval_with_error.h"
#include "expr/magnitude.h"

namespace ov::formula {

using expr::Complex;
using expr::ExprNode;
using expr::ExprNodeKind;
using expr::QuantityValues;

namespace {

// As an error bound, infinity means that nothing is known about the error.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Beyond these decimal exponents a value cannot be held in a double.
constexpr double kHugeExponent = 307;
constexpr int kNewtonSteps = 6;

// The comparisons are negated so that a NaN breaks both signs. Zero breaks "positive" but not
// "nonnegative", and any other word lets every number pass.
bool breaks_sign(std::string_view word, double x) {
  if (word == "positive") return !(x > 0);
  if (word == "nonnegative") return !(x >= 0);
  return false;
}

// A quantity the relation lacks gets "any", which breaks_sign accepts for every value.
std::string_view sign_word_of(const FormulaSpec& relation, std::string_view name) {
  for (const QuantitySpec& q : relation.quantities) {
    if (q.name == name) return q.sign;
  }
  return "any";
}

std::optional<Complex> finite_value(const ExprNode& node, const QuantityValues& values) {
  auto v = expr::eval_node(node, values);
  if (!v.ok() || !expr::is_finite(v.value())) return std::nullopt;
  return v.value();
}

// The candidate of one solved form and its value.
struct Candidate {
  // Borrowed from the SolvedForm, which must outlive the candidate.
  const ExprNode* expr;
  Complex value;
};

// The flags and values one run collects over the solved forms.
struct Run {
  // Runs parallel to bounds: the same index belongs to the same root, so both must grow together.
  std::vector<double> accepted;
  std::vector<double> bounds;
  std::vector<double> rejected;
  // A decimal exponent in base units, not a value. A later form overwrites an earlier one's.
  std::optional<double> out_of_range;
  std::optional<std::pair<double, double>> huge_wrong_sign;  // (sign, exponent)
  bool unreliable = false;
};

// "form" when its magnitude is reliable, else the first such variant.
const ExprNode* reliable_magnitude_node(const SolvedForm& form, const QuantityValues& values) {
  if (expr::magnitude_reliable(form.form, values)) return &form.form;
  for (const ExprNode& v : form.variants) {
    if (expr::magnitude_reliable(v, values)) return &v;
  }
  return nullptr;
}

// A form whose value is not finite anywhere: judge it by its magnitude alone.
void judge_by_magnitude(const SolvedForm& form, const QuantityValues& values, std::string_view word,
                        Run& run) {
  const ExprNode* r = reliable_magnitude_node(form, values);
  if (r == nullptr) {
    // Only a form with a log1p in it is flagged as unreliable. Any other leaves no trace in the
    // run, and if every form does so the outcome is NoRealValue.
    if (contains_log1p(form.form)) run.unreliable = true;
    return;
  }
  std::optional<double> m = expr::magnitude_log10(*r, values);
  // A magnitude a double could hold does not explain the non-finite value, so it is no evidence of
  // overflow. The negated test also drops a NaN.
  if (!m || !(*m > kHugeExponent)) return;
  // The sign decides what a huge value means. For a positive target, exponent 400 with sign -1 is
  // a wrong sign, with sign 1 it is out of range, and with no known sign it is unreliable.
  std::optional<double> s = expr::sign_of(*r, values);
  if (!s) {
    run.unreliable = true;
  } else if ((word == "nonnegative" && *s < 0) || (word == "positive" && !(*s > 0))) {
    run.huge_wrong_sign = {*s, *m};
  } else {
    run.out_of_range = *m;
  }
}

// The form itself when it evaluates finitely, else a finite "alt", else the first finite
// variant. None when the form fails or nothing is finite.
std::optional<Candidate> first_candidate(const SolvedForm& form, const QuantityValues& values,
                                         bool& form_failed) {
  auto direct = expr::eval_node(form.form, values);
  // Keeps a failed evaluation apart from a non-finite result: try_form drops a failed form at
  // once, while a non-finite one still gets its alternatives and the magnitude test.
  form_failed = !direct.ok();
  if (form_failed) return std::nullopt;
  if (expr::is_finite(direct.value())) return Candidate{&form.form, direct.value()};
  std::optional<Candidate> found;
  for (const ExprNode& v : form.variants) {
    if (auto value = finite_value(v, values)) {
      found = Candidate{&v, *value};
      break;
    }
  }
  // Tested after the variants but returned at once, so a finite alt takes precedence over the
  // variant found above.
  if (form.alt) {
    if (auto value = finite_value(*form.alt, values)) return Candidate{&*form.alt, *value};
  }
  return found;
}

// A modulus of zero or NaN gives an infinite bound, so such a value cannot win as the more precise
// one.
double relative_bound(const expr::ValueWithError& v) {
  double modulus = expr::modulus(v.value());
  return modulus > 0 ? v.err / modulus : kInf;
}

// The most precise of the candidate and the form's variants, then one whose magnitude can
// be trusted if the candidate's cannot.
Candidate refine_choice(Candidate c, const SolvedForm& form, const QuantityValues& values) {
  for (const ExprNode& variant : form.variants) {
    auto with_error = expr::eval_with_error(variant, values);
    // Evaluated again on each pass because c may have become an earlier variant.
    auto current = expr::eval_with_error(*c.expr, values);
    if (!with_error.ok() || !current.ok()) continue;
    double modulus = expr::modulus(c.value);
    double rel_c = modulus > 0 ? current.value().err / modulus : kInf;
    const expr::ValueWithError& v = with_error.value();
    // Compares relative errors. A candidate of 2 with error 1e-3 has 5e-4 and loses to a variant
    // of 2 with error 2e-15, which has 1e-15. On a tie the candidate stays.
    if (expr::is_finite(v.value()) && expr::modulus(v.value()) > 0 && relative_bound(v) < rel_c) {
      c = Candidate{&variant, v.value()};
    }
  }
  // A trusted magnitude outranks precision here: the first reliable finite variant replaces the
  // candidate even if its error bound is larger.
  if (!expr::magnitude_reliable(*c.expr, values)) {
    for (const ExprNode& variant : form.variants) {
      if (!expr::magnitude_reliable(variant, values)) continue;
      if (auto value = finite_value(variant, values)) return Candidate{&variant, *value};
    }
  }
  return c;
}

// The bound is an absolute error of x, in base units.
struct Root {
  double x;
  double bound;
};

// Newton steps on the residual from x0: at most six, none longer than 0.1 % of |x|, each
// one lowering the residual.
Root newton_refine(std::span<const ExprNode> terms, const QuantityValues& values,
                   std::string_view target, double x0) {
  // Returned whenever a residual cannot be evaluated; steps already taken are discarded with it.
  const Root unrefined{x0, kInf};
  auto f0 = residual_sum_at(terms, values, target, x0);
  if (!f0) return unrefined;
  double x = x0;
  auto [fx, ex] = *f0;
  double d = NAN;
  for (int step = 0; step < kNewtonSteps; ++step) {
    double s = std::max(std::fabs(x), 1e-300);
    // The slope is a central difference over a step relative to x: at x = 2, h is 2e-7. The floor
    // in s keeps h from being zero.
    double h = s * 1e-7;
    auto plus = residual_sum_at(terms, values, target, x + h);
    auto minus = residual_sum_at(terms, values, target, x - h);
    if (!plus || !minus) return unrefined;
    d = (plus->first - minus->first) / (2 * h);
    // Once the residual is within twice its own error, further steps would follow rounding noise.
    // The slope is computed before this test because the bound after the loop needs it.
    if (fx == 0 || std::fabs(fx) <= 2 * ex || d == 0 || !std::isfinite(d)) break;
    double next = x - fx / d;
    // Refinement should stay at the root the form gave. At x = 2 a step above 0.002 is refused,
    // since it could lead to another root.
    if (!std::isfinite(next) || std::fabs(next - x) > 0.001 * s) break;
    auto f_next = residual_sum_at(terms, values, target, next);
    if (!f_next) return unrefined;
    if (std::fabs(f_next->first) >= std::fabs(fx)) break;
    x = next;
    fx = f_next->first;
    ex = f_next->second;
  }
  if (d == 0 || !std::isfinite(d)) return {x, kInf};
  // Residual uncertainty divided by the slope is the uncertainty of x: ex = 3e-12, a residual of
  // 1e-12 and a slope of 2 give 2e-12.
  return {x, (ex + std::fabs(fx)) / std::fabs(d)};
}

// Records what one form yields in run. The order matters: range and zero tests need the form's raw
// value, while the sign and residual tests need the refined root.
void try_form(const FormulaSpec& relation, const SolvedForm& form, std::string_view target,
              std::string_view word, const QuantityValues& values, Run& run) {
  bool form_failed = false;
  std::optional<Candidate> first = first_candidate(form, values, form_failed);
  if (form_failed) return;
  if (!first) {
    judge_by_magnitude(form, values, word, run);
    return;
  }
  Candidate c = refine_choice(*first, form, values);
  const double a = c.value.re;
  const double b = c.value.im;

  // A subnormal number has already lost digits, so it counts as out of range: 1e-310 is recorded
  // with exponent -310.
  if (b == 0 && std::isfinite(a) && a != 0 && std::fabs(a) < DBL_MIN) {
    run.out_of_range = std::log10(std::fabs(a));
    return;
  }
  if (a == 0 && b == 0) {
    // A computed zero may be a real zero or a small value lost in cancellation or underflow. With
    // a log1p whose magnitude cannot be trusted, another node of the form has to vouch for it.
    if (!expr::magnitude_reliable(*c.expr, values) && contains_log1p(*c.expr)) {
      const ExprNode* r = reliable_magnitude_node(form, values);
      if (r == nullptr) {
        run.unreliable = true;
        return;
      }
      if (word == "positive") {
        std::optional<double> m = expr::magnitude_log10(*r, values);
        if (m && *m < -kHugeExponent) {
          run.out_of_range = *m;
        } else {
          run.unreliable = true;
        }
        return;
      }
    }
    // Zero is impossible for a positive target, so an exponent such as -400 shows that the value
    // underflowed. Otherwise the zero goes on and the sign test below rejects it.
    if (word == "positive") {
      std::optional<double> m = expr::magnitude_log10(*c.expr, values);
      if (m && *m < -kHugeExponent) {
        run.out_of_range = *m;
        return;
      }
    }
  } else if (std::fabs(b) > std::max(std::fabs(a), 1.0) * 1e-9) {
    // The tolerance is 1e-9 of the larger of |a| and 1: with a = 5, an imaginary part of 4e-9
    // passes as rounding and one of 1e-8 does not.
    return;  // not a real value
  }

  const double x0 = a + 0.0;  // -0 becomes +0
  auto c_error = expr::eval_with_error(*c.expr, values);
  const double c_bound = c_error.ok() ? c_error.value().err : kInf;
  Root root{x0, kInf};
  // An error as large as the value leaves neither sign nor size certain, as with a value of 1e-17
  // and an error of 1e-16. Zero is then tried in its place and must pass the same tests.
  bool swamped = a != 0 && c_error.ok() && c_error.value().err >= std::fabs(a);
  if (swamped) {
    root = {0.0, kInf};
  } else if (x0 != 0) {
    root = newton_refine(relation.residual_terms, values, target, x0);
  }

  if (breaks_sign(word, root.x)) {
    run.rejected.push_back(root.x);
    return;
  }
  QuantityValues check = values;
  check.insert_or_assign(std::string(target), root.x);
  // Puts the root back into the relation itself. A solved form can yield values that do not
  // satisfy the original formula, and those are dropped without a record.
  std::optional<std::pair<double, double>> norm = residual_norm(relation, check);
  if (!norm || !residual_accepted(*norm)) return;
  // The same root found twice: equal within 1e-6 of their own size, so ±1e-7 stay two roots.
  for (double accepted : run.accepted) {
    if (std::fabs(root.x - accepted) <= std::max(std::fabs(accepted), std::fabs(root.x)) * 1e-6) {
      return;
    }
  }
  run.accepted.push_back(root.x);
  run.bounds.push_back(std::fmin(root.bound, c_bound));  // fmin passes over a NaN
}

// The order of the tests is the priority: an accepted root outweighs whatever other forms flagged,
// and rejected values count only when nothing was out of range, huge with the wrong sign or
// unreliable.
FormulaOutcome decide(Run run, std::string_view target_view, std::string_view word) {
  std::string target(target_view);
  if (run.accepted.size() == 1) {
    double r = run.accepted.front();
    double e = run.bounds.front();
    // An unknown bound is as good as no bound: the caller's reliability test must see it.
    if (std::isnan(e)) e = kInf;
    // An infinite bound goes out with the value for the caller to judge. A finite bound at least
    // as large as the value means it cannot be told from zero: r = 1e-17 with e = 1e-16 becomes 0,
    // or no admissible value for a positive target.
    if (e < std::fabs(r) || !std::isfinite(e)) return Solved{r, e};
    if (word == "positive") return NoAdmissibleValue{target, {0.0}};
    return Solved{0.0, e};
  }
  if (run.accepted.size() > 1) return SeveralValues{target, std::move(run.accepted)};
  if (run.out_of_range) return OutOfRange{*run.out_of_range, target};
  if (run.huge_wrong_sign) {
    return HugeWrongSign{run.huge_wrong_sign->first, run.huge_wrong_sign->second, target};
  }
  if (run.unreliable) return Unreliable{target};
  if (!run.rejected.empty()) return NoAdmissibleValue{target, std::move(run.rejected)};
  return NoRealValue{target};
}

}  // namespace

// Gives the sum of the terms with the target set to x, and the sum of their error bounds. Newton
// steps need real numbers, so a term that fails, is not finite or has an imaginary part yields
// none.
std::optional<std::pair<double, double>> residual_sum_at(std::span<const ExprNode> terms,
                                                         const QuantityValues& values,
                                                         std::string_view target, double x) {
  QuantityValues trial = values;
  trial.insert_or_assign(std::string(target), x);
  double sum = 0;
  double errors = 0;
  for (const ExprNode& term : terms) {
    auto v = expr::eval_with_error(term, trial);
    if (!v.ok() || !std::isfinite(v.value().re) || v.value().im != 0) return std::nullopt;
    sum += v.value().re;
    errors += v.value().err;
  }
  return std::pair{sum, errors};
}

// Works on complex terms, unlike residual_sum_at, and returns the residual and its error relative
// to the size of the terms, so that the acceptance test does not depend on units.
std::optional<std::pair<double, double>> residual_norm(const FormulaSpec& relation,
                                                       const QuantityValues& values) {
  Complex total;
  double moduli = 0;
  double errors = 0;
  for (const ExprNode& term : relation.residual_terms) {
    auto v = expr::eval_with_error(term, values);
    if (!v.ok() || !expr::is_finite(v.value().value())) return std::nullopt;
    total = expr::complex_add(total, v.value().value());
    moduli += expr::modulus(v.value().value());
    errors += v.value().err;
  }
  double bounded = 0;
  for (const ExprNode& term : relation.residual_bounded) {
    auto v = expr::eval_node(term, values);
    if (!v.ok() || !expr::is_finite(v.value())) return std::nullopt;
    bounded += expr::modulus(v.value());
  }
  // Terms of 100 and -99.9 leave 0.1 over moduli of 199.9, a norm of about 5e-4. The bounded terms
  // can only raise the scale, and a NaN among them is ignored.
  double scale = std::isnan(bounded) ? moduli : std::max(moduli, bounded);
  // When all terms are zero the relation holds exactly, and the division would be 0/0.
  if (!(scale > 0)) return std::pair{0.0, 0.0};
  return std::pair{expr::modulus(total) / scale, errors / scale};
}

// Searches the whole tree below the node; kinds not listed in the switch count as leaves.
bool contains_log1p(const ExprNode& node) {
  if (node.kind() == ExprNodeKind::Function &&
      node.function_kind() == expr::ExprFunctionKind::Log1p) {
    return true;
  }
  switch (node.kind()) {
    case ExprNodeKind::Sum:
    case ExprNodeKind::Product:
    case ExprNodeKind::Power:
    case ExprNodeKind::Function:
      return std::ranges::any_of(node.children(),
                                 [](const ExprNode& c) { return contains_log1p(c); });
    default:
      return false;
  }
}

FormulaOutcome solve_for_target(const FormulaSpec& relation, std::string_view target,
                                const QuantityValues& given) {
  for (const QuantitySpec& q : relation.quantities) {
    auto found = given.find(q.name);
    // A bad input is reported before any form is tried, since it would otherwise surface as a
    // misleading failure of the target. Quantities without a given value are passed over.
    if (found != given.end() && breaks_sign(q.sign, found->second)) {
      return InputSignViolation{found->second, q.name};
    }
  }
  const std::string_view word = sign_word_of(relation, target);
  auto forms = relation.forms.find(target);
  if (forms == relation.forms.end()) return NoRealValue{std::string(target)};
  Run run;
  // Does not stop at the first root: another form may hold a second one, and decide must see both
  // to report several values.
  for (const SolvedForm& form : forms->second) try_form(relation, form, target, word, given, run);
  return decide(std::move(run), target, word);
}

}  // namespace ov::formula
