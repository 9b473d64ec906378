/*
 * Meters repeated solves of one model against a count, an amount of work and a wall-clock time.
 * evaluate_within_budget asks budget_allows first, then solves and books the work used. Unless the
 * caller has calibrated, the first solve measures the unit cost, from which work_limit and the
 * later allowances are derived. remaining_evaluations forecasts from the same counters without
 * spending anything. The running totals live in the EvaluationBudget passed in, while the work
 * itself is read from the counter in py.
 */
#include "figures/budget.h"

#include <cmath>
#include <limits>

#include "engine/solve.h"
#include "py/work_limit.h"

namespace ov::figures {
namespace {

constexpr std::uint64_t kAllOnes = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kExpensiveUnitCost = 20000;

// The comparison is made before adding, because the unsigned sum would wrap round to a small
// number.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > kAllOnes - b ? kAllOnes : a + b;
}
std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) {
  return (a != 0 && b > kAllOnes / a) ? kAllOnes : a * b;
}

// Truncation toward zero; negative and NaN give 0, 2^64 and beyond all ones.
std::uint64_t saturating_from_double(double x) {
  // The negated comparison also catches NaN, for which x > 0 is false.
  if (!(x > 0)) return 0;
  // Converting a double too large for the target type is undefined, so 2^64 and above must be
  // caught before the cast.
  if (x >= 18446744073709551616.0) return kAllOnes;
  return static_cast<std::uint64_t>(x);
}

std::uint64_t positive_difference(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

Answer solve_request(const EvaluationBudget& budget, std::span<const GivenInput> inputs) {
  // A sample that fails is left out, whatever its message would say.
  return solve(*budget.model, budget.key, inputs, budget.target, FailureDetail::OutcomeOnly);
}

}  // namespace

EvaluationBudget EvaluationBudget::begin(const Model& model, std::string key,
                                         std::optional<std::string> target,
                                         std::optional<double> ms_per_evaluation,
                                         std::optional<std::uint64_t> requested,
                                         Clock::time_point start) {
  EvaluationBudget budget;
  budget.start = start;
  // A request for 1000 becomes 400, and a request for 0 still gets one run.
  budget.max_runs = !requested ? kMaxEvaluations
                    : *requested == 0 ? 1
                                      : std::min(*requested, kMaxEvaluations);
  // work_limit divides by this timing, so a zero, negative or non-finite one is dropped here and
  // counts as unknown.
  if (ms_per_evaluation && std::isfinite(*ms_per_evaluation) && *ms_per_evaluation > 0) {
    budget.ms_per_evaluation = ms_per_evaluation;
  }
  // Only a pointer is kept: the model must outlive the budget.
  budget.model = &model;
  budget.key = std::move(key);
  budget.target = std::move(target);
  return budget;
}

std::uint64_t count_limit(const EvaluationBudget& budget) {
  // With the caller's timing known and evaluations expensive, the time-based work limit
  // governs and the count is lifted to the maximum.
  if (budget.ms_per_evaluation && budget.unit_cost && *budget.unit_cost >= kExpensiveUnitCost) {
    return kMaxEvaluations;
  }
  return budget.max_runs;
}

std::optional<std::uint64_t> work_limit(const EvaluationBudget& budget) {
  if (!budget.unit_cost) return std::nullopt;
  const std::uint64_t unit = *budget.unit_cost;
  if (budget.ms_per_evaluation) {
    // The work allowed is what fits in 450 ms at the caller's pace, capped at 400 evaluations: 9
    // ms each gives 50 units of work, 1 ms each gives 400 rather than 450.
    const double factor = std::min(450.0 / *budget.ms_per_evaluation, 400.0);
    return saturating_from_double(factor * static_cast<double>(unit));
  }
  // Without a timing, the allowance is one and a half times the work of all runs: 2000 steps for
  // 400 runs gives 1,200,000.
  return saturating_mul(saturating_mul(unit, budget.max_runs), 3) / 2;
}

std::uint64_t elapsed_micros(const EvaluationBudget& budget) {
  const auto now = EvaluationBudget::Clock::now();
  if (now < budget.start) return 0;  // a clock that reads earlier counts as no time
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(now - budget.start).count());
}

bool budget_allows(const EvaluationBudget& budget) {
  if (budget.runs >= count_limit(budget)) return false;
  if (const auto limit = work_limit(budget); limit && budget.work_spent >= *limit) return false;
  return elapsed_micros(budget) < kTimeLimitMicros;
}

std::optional<Answer> evaluate_within_budget(EvaluationBudget& budget,
                                             std::span<const GivenInput> inputs) {
  budget.tripped = false;
  if (!budget_allows(budget)) return std::nullopt;
  // Counted before solving, so a run that fails or trips uses up the count too.
  ++budget.runs;
  const std::uint64_t before = py::work_counter();
  Answer answer;
  if (!budget.unit_cost) {
    answer = solve_request(budget, inputs);
    budget.calibrate(py::work_counter() - before);
    // Books the calibrated cost, which is at least 2000, not the raw count. This run stays out of
    // limited_work and limited_runs, which cover armed runs alone.
    budget.work_spent = *budget.unit_cost;
  } else {
    const std::uint64_t limit = *work_limit(budget);
    const std::uint64_t left = positive_difference(limit, budget.work_spent);
    const std::uint64_t unit = *budget.unit_cost;
    // One run may take an eighth of the whole limit, or one and a half units if that is more, but
    // no more than is left. With a unit of 2000 and 4 runs the limit is 12,000, so the choice is
    // between 1500 and 3000, and 3000 is armed.
    std::uint64_t allowance = std::max(limit / 8, unit + unit / 2);
    allowance = std::max<std::uint64_t>(std::min(allowance, left), 1);
    py::arm_work_limit(allowance);
    answer = solve_request(budget, inputs);
    const bool tripped = py::disarm_work_limit();
    const std::uint64_t used = py::work_counter() - before;
    // The work is booked before the trip is looked at, so a stopped run still pays for what it
    // used.
    budget.work_spent = saturating_add(budget.work_spent, used);
    budget.limited_work = saturating_add(budget.limited_work, used);
    budget.limited_runs = saturating_add(budget.limited_runs, 1);
    budget.tripped = tripped;
    if (tripped) return std::nullopt;
  }
  if (answer.outcome != outcome::kSolved) return std::nullopt;
  return answer;
}

std::uint64_t remaining_evaluations(const EvaluationBudget& budget) {
  std::uint64_t count_left = positive_difference(count_limit(budget), budget.runs);
  if (budget.unit_cost) {
    // Once armed runs exist, their mean cost replaces the calibrated one. The floor of 1 keeps the
    // division below from dividing by zero.
    const std::uint64_t average =
        budget.limited_runs > 0 ? std::max<std::uint64_t>(budget.limited_work / budget.limited_runs, 1)
                                : *budget.unit_cost;
    const std::uint64_t work_left = positive_difference(*work_limit(budget), budget.work_spent) / average;
    count_left = std::min(count_left, work_left);
  }
  const std::uint64_t elapsed = elapsed_micros(budget);
  if (elapsed >= kTimeLimitMicros) return 0;
  if (budget.runs == 0) return count_left;
  // Time left is divided by the mean time per run so far: 10 runs in 50,000 microseconds make 5000
  // each, so the remaining 200,000 allow 40 more.
  const std::uint64_t per_run = std::max<std::uint64_t>(elapsed / budget.runs, 1);
  return std::min((kTimeLimitMicros - elapsed) / per_run, count_left);
}

}  // namespace ov::figures
