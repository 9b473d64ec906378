// The recomputation budget of one planning run: every re-solve a figure needs goes through
// evaluate_within_budget, which counts it, arms the thread's work limit around it and
// refuses once the count, the work allowance or 250 ms since the start are spent.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/answer.h"
#include "engine/input_value.h"
#include "engine/model.h"

namespace ov::figures {

inline constexpr std::uint64_t kMaxEvaluations = 400;
#ifdef OV_INSTRUMENTED_BUILD
// A sanitized debug build runs the same evaluations tens of times slower; its wall-clock limit
// stretches with it so that it plans the figures a release build plans.
inline constexpr std::uint64_t kTimeLimitMicros = 20 * 250'000;
#else
inline constexpr std::uint64_t kTimeLimitMicros = 250'000;
#endif
inline constexpr std::uint64_t kMinUnitCost = 2000;

struct EvaluationBudget {
  using Clock = std::chrono::steady_clock;

  const Model* model = nullptr;
  std::string key;
  std::optional<std::string> target;
  std::optional<double> ms_per_evaluation;  // only when positive and finite
  std::optional<std::uint64_t> unit_cost;   // work of one evaluation, once calibrated
  Clock::time_point start;
  std::uint64_t runs = 0;
  std::uint64_t max_runs = kMaxEvaluations;
  std::uint64_t limited_work = 0;
  std::uint64_t limited_runs = 0;
  std::uint64_t work_spent = 0;
  bool tripped = false;  // the last limited evaluation stopped at its work limit

  // A budget for the request; `requested` is the request's count (none: 400, 0: 1).
  static EvaluationBudget begin(const Model& model, std::string key,
                                std::optional<std::string> target,
                                std::optional<double> ms_per_evaluation,
                                std::optional<std::uint64_t> requested,
                                Clock::time_point start = Clock::now());

  // Takes the caller's solved answer as the cost of one evaluation (at least 2000 steps).
  void calibrate(std::uint64_t work) { unit_cost = std::max(work, kMinUnitCost); }
};

// The derived limits, computed afresh each time.
[[nodiscard]] std::uint64_t count_limit(const EvaluationBudget& budget);
[[nodiscard]] std::optional<std::uint64_t> work_limit(const EvaluationBudget& budget);
[[nodiscard]] std::uint64_t elapsed_micros(const EvaluationBudget& budget);
// Runs below the count limit, work below the work limit and less than 250 ms elapsed.
[[nodiscard]] bool budget_allows(const EvaluationBudget& budget);

// A solved answer, or nothing when the budget refuses, the work limit trips or the outcome
// is not SOLVED. The first evaluation of an uncalibrated budget runs unarmed and calibrates.
[[nodiscard]] std::optional<Answer> evaluate_within_budget(EvaluationBudget& budget,
                                                           std::span<const GivenInput> inputs);

// How many more evaluations the budget allows: the least of the count, work and time left.
[[nodiscard]] std::uint64_t remaining_evaluations(const EvaluationBudget& budget);

}  // namespace ov::figures
