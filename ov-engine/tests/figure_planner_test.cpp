/*
 * Checks how charts are planned and drawn under a limit on solver runs, work and time. A small
 * JSON model with one native procedure stands in for a real one, and its runner counts its calls
 * in a thread-local counter, which tests set back to zero just before the stretch they measure.
 * The budget tests calibrate a unit cost and read the limits derived from it, then run requests
 * through the budget. The planning and line chart tests solve the same request, price 100 and
 * steps 10, and compare titles, captions and SVG text with figures worked out by hand.
 */
#include "figures/figure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figures/budget.h"
#include "figures/drawers.h"
#include "figures/figure_context.h"
#include "figure_fixture.h"
#include "py/work_limit.h"

namespace ov::figures {
namespace {

using namespace testing;

// "cost" ticks the work counter `steps` times and answers y = price times the mode's factor
// (2 without a mode) and the yes/no "dear" when y is above 150; a y beyond the doubles is
// no answer, as an overflow.
constexpr const char* kFixture = R"json({
  "model": "fixture", "version": "1",
  "kinds": {"number": {"dim": [], "unit": "1"}, "length": {"dim": ["0", "1"], "unit": "m"}},
  "relations": [],
  "procedures": [
    {"key": "cost", "name": "Cost", "primary": "y", "method": "y = 2 p", "native": true,
     "structured_example": "solve('cost', price=100, steps=10)",
     "inputs": [
       {"symbol": "price", "meaning": "Price of one unit", "kind": "length", "type": "number", "min": 0},
       {"symbol": "steps", "meaning": "work steps", "kind": "number", "type": "integer"},
       {"symbol": "mode", "meaning": "Pricing mode", "kind": "number", "type": "choice", "required": false,
        "choices": ["single", "double", "triple"]}],
     "outputs": [{"symbol": "y", "meaning": "Total cost", "kind": "length", "expr": null},
                 {"symbol": "dear", "meaning": "Whether it is dear", "kind": "number", "expr": null}]}
  ]
})json";

// Counted on entry to the runner, so a run cut short by the work limit or ending beyond range
// counts like a solved one. Inputs refused before the runner is reached leave it unchanged.
thread_local std::size_t runner_calls = 0;

ProcedureResult cost_runner(std::string_view, const CoercedInputs& inputs) {
  ++runner_calls;
  const double steps = number_of(inputs, "steps");
  // The loop does nothing but spend work: one tick per step, so a request's steps value is its
  // work count. That lets the budget tests choose a cost exactly.
  for (double k = 0; k < steps; ++k) {
    // Leaving at the first refused tick is what makes an armed limit effective; without it the
    // loop would run all its steps and still answer.
    if (!py::work_tick().ok()) return ProcedureNoAnswer{};
  }
  double factor = 2;
  if (const auto it = inputs.find("mode"); it != inputs.end()) {
    const std::string& mode = std::get<CoercedText>(it->second).value;
    // Single gives 1 and triple gives 3; double falls through to 2, the same factor as no mode at
    // all.
    factor = mode == "single" ? 1 : mode == "triple" ? 3 : 2;
  }
  const double y = factor * number_of(inputs, "price");
  // A finite price can still overflow here: 1e308 times 2 is infinite. Setting beyond_range tells
  // this case apart from a run stopped by the work limit, which returns the plain no-answer above.
  if (!std::isfinite(y)) return ProcedureNoAnswer{.beyond_range = true};
  ProcedureSolved solved;
  solved.outputs.emplace_back("y", json::Value::from_double(y));
  // The comparison is strict: a price of 75 gives y = 150 and "no", while 100 gives 200 and "yes".
  solved.outputs.emplace_back("dear", json::Value::from_bool(y > 150));
  solved.residual = 0;
  return solved;
}

const Model& fixture() {
  // Built once, on first use, and kept until the program ends, so the reference handed out stays
  // valid across tests.
  static const Model model = fixture_model(kFixture, cost_runner);
  return model;
}

// Steps stays an integer and price a double; the captions show the difference, as "steps = 10"
// beside "price = 100.0".
std::vector<GivenInput> request(double price, int64_t steps) {
  return {{"price", price}, {"steps", steps}};
}

using B = EvaluationBudget;

TEST(EvaluationBudget, Limits) {
  // The run count is held between 1 and 400: nothing given means 400, 0 is raised to 1 and 1000 is
  // lowered to 400. A negative time per evaluation is dropped as if it had not been given.
  EXPECT_EQ(B::begin(fixture(), "cost", {}, {}, std::nullopt).max_runs, 400u);
  EXPECT_EQ(B::begin(fixture(), "cost", {}, {}, 0).max_runs, 1u);
  EXPECT_EQ(B::begin(fixture(), "cost", {}, {}, 1000).max_runs, 400u);
  EXPECT_FALSE(B::begin(fixture(), "cost", {}, -3.0, {}).ms_per_evaluation);

  B plain = B::begin(fixture(), "cost", {}, {}, {});
  // There is no work limit until a first run has been measured, since the limit is a multiple of
  // the unit cost.
  EXPECT_FALSE(work_limit(plain));
  plain.calibrate(10);
  // Ten ticks are far below the smallest unit cost, so 2000 is used instead. The work limit is
  // then 600 such units, and the 400 runs are the tighter bound.
  EXPECT_EQ(plain.unit_cost, 2000u);
  EXPECT_EQ(work_limit(plain), 1'200'000u);
  EXPECT_EQ(remaining_evaluations(plain), 400u);  // 1,200,000 / 2000 = 600 left by work

  B timed = B::begin(fixture(), "cost", {}, 10.0, 50);
  timed.calibrate(50'000);
  // At 50,000 ticks a run, the 50 runs asked for no longer bound the count, which goes to 400.
  // Time bounds the work instead: 450 ms at 10 ms each is 45 runs, and 45 x 50,000 = 2,250,000. At
  // 0.5 ms the cap of 400 runs gives 400 x 50,000 = 20,000,000.
  EXPECT_EQ(count_limit(timed), 400u);
  EXPECT_EQ(work_limit(timed), 2'250'000u);
  EXPECT_EQ(remaining_evaluations(timed), 45u);
  timed.ms_per_evaluation = 0.5;
  EXPECT_EQ(work_limit(timed), 20'000'000u);  // 450 / 0.5 = 900, capped at 400

  B cheap = B::begin(fixture(), "cost", {}, 10.0, 50);
  // A run of 19,999 ticks is cheap enough for the requested 50 to stand as the limit.
  cheap.calibrate(19'999);
  EXPECT_EQ(count_limit(cheap), 50u);
}

TEST(EvaluationBudget, CalibratesArmsAndTrips) {
  B budget = B::begin(fixture(), "cost", {}, {}, {});
  ASSERT_TRUE(evaluate_within_budget(budget, request(100, 10)));
  EXPECT_EQ(budget.unit_cost, 2000u);  // the unarmed first run calibrates
  EXPECT_EQ(budget.limited_runs, 0u);
  // Each limited run may use max(L / 8, 1.5 units) = 150,000 steps.
  ASSERT_TRUE(evaluate_within_budget(budget, request(100, 149'000)));
  EXPECT_FALSE(budget.tripped);
  // With L = 1,200,000, L / 8 is 150,000 and 1.5 units only 3000, so the larger share applies. The
  // run of 149,000 steps fits and the one of 151,000 is stopped on the way.
  EXPECT_FALSE(evaluate_within_budget(budget, request(100, 151'000)));
  EXPECT_TRUE(budget.tripped);
  EXPECT_EQ(budget.runs, 3u);
  EXPECT_EQ(budget.limited_runs, 2u);
  // The first run is charged at the unit cost of 2000 rather than its 10 ticks, and the stopped
  // run at no less than its full allowance.
  EXPECT_GE(budget.work_spent, 2000u + 149'000u + 150'000u);
  EXPECT_EQ(py::detail::work_limit.limit, UINT64_MAX);  // never left armed
  // A text where a number belongs fails without a trip. The flag describes the latest evaluation
  // only, so it goes back to false after the trip above.
  EXPECT_FALSE(evaluate_within_budget(budget, std::vector<GivenInput>{{"price", std::string("cheap")}}));
  EXPECT_FALSE(budget.tripped);
}

// A sample beyond the doubles is left out after its one run: the recomputations that find
// which input to change, which a request shown to the user makes, are not spent on it.
TEST(EvaluationBudget, ASampleBeyondTheDoublesCostsOneRun) {
  const auto huge = request(1e308, 10);
  runner_calls = 0;
  EXPECT_EQ(solve(fixture(), "cost", huge, std::nullopt).message,
            "Cost: a step of the computation goes beyond the range of numbers this program computes "
            "with (about 1e308): make price smaller.");
  EXPECT_EQ(runner_calls, 2u);  // the request, then price moved to the example's 100

  B budget = B::begin(fixture(), "cost", {}, {}, {});
  runner_calls = 0;
  EXPECT_FALSE(evaluate_within_budget(budget, huge));
  EXPECT_EQ(runner_calls, 1u);
  EXPECT_EQ(budget.runs, 1u);
}

TEST(EvaluationBudget, RefusesOnceItsTimeIsSpent) {
  // The start is set 50 ms further back than the whole time limit, so no time is left. The request
  // must then be refused before it counts as a run.
  B late = B::begin(fixture(), "cost", {}, {}, {}, B::Clock::now() - std::chrono::microseconds(kTimeLimitMicros + 50'000));
  EXPECT_EQ(remaining_evaluations(late), 0u);
  EXPECT_FALSE(evaluate_within_budget(late, request(100, 10)));
  EXPECT_EQ(late.runs, 0u);
  B future = B::begin(fixture(), "cost", {}, {}, {}, B::Clock::now() + std::chrono::hours(1));
  EXPECT_EQ(elapsed_micros(future), 0u);  // a clock behind the start counts as no time
}

TEST(PlanFigures, ChartsTheAnswerOverItsInputs) {
  const auto inputs = request(100, 10);
  const auto figures = plan_figures(fixture(), "cost", inputs, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_FALSE(figures.empty());
  EXPECT_LE(figures.size(), 4u);
  // The slug joins the procedure key with the figure's position counted from 1; the clip path id
  // below carries the same key and number, which keeps ids distinct between figures on one page.
  EXPECT_EQ(figures[0].slug, "cost-live-1");
  EXPECT_EQ(figures[0].title, "Total cost as price of one unit varies");
  EXPECT_EQ(figures[0].caption.substr(0, 39), "Total cost as price runs from 25 to 175");
  EXPECT_TRUE(figures[0].caption.ends_with(" Your inputs: price = 100.0, steps = 10."));
  EXPECT_NE(figures[0].svg.find("clip-path=\"url(#ovr-cost-1-k)\""), std::string::npos);
  // y = 2 x 100 = 200, which is above 150, hence "yes".
  EXPECT_NE(figures[0].svg.find(">y = 200 m;  dear = yes</text>"), std::string::npos);
}

TEST(PlanFigures, ASmallBudgetSamplesPresetValues) {
  // Five evaluations left: no probing; the first input is charted at 0.7 and 1.3 times its value.
  const auto inputs = request(100, 10);
  // The answer is passed in already solved. The three solutions in the caption are the entered
  // price of 100 and the two presets, 70 and 130.
  const auto figures = plan_figures(fixture(), "cost", inputs, std::nullopt, std::nullopt, 5,
                                    MeasuredAnswer{solve(fixture(), "cost", inputs, std::nullopt), 0});
  ASSERT_FALSE(figures.empty());
  EXPECT_TRUE(figures[0].caption.starts_with(
      "Total cost as price runs from 70 to 130 m, every other input as you entered it (3 solutions)."))
      << figures[0].caption;
}

TEST(PlanFigures, NeverSolvesMoreOftenThanTheBudgetAllows) {
  const auto inputs = request(100, 10);
  for (const std::uint64_t budget : {1u, 7u, 20u, 60u}) {
    // Solved before the counter is reset, so the count covers the planner's own runs alone. Even a
    // budget of 1 must leave some figure to show.
    const Answer answer = solve(fixture(), "cost", inputs, std::nullopt);
    runner_calls = 0;
    const auto figures = plan_figures(fixture(), "cost", inputs, std::nullopt, std::nullopt, budget,
                                      MeasuredAnswer{answer, 0});
    EXPECT_LE(runner_calls, budget) << budget;
    EXPECT_FALSE(figures.empty()) << budget;
  }
}

// A context for the request price = 100, steps = 10, as the planner builds it.
FigureContext cost_context() {
  FigureContext context;
  context.inputs = request(100, 10);
  context.fields = build_figure_context(fixture(), "cost", solve(fixture(), "cost", context.inputs, std::nullopt));
  // No entry index: y is charted as a single number, not as one element of a list.
  context.series = {{"y", std::nullopt}};
  return context;
}

TEST(LineChart, FlatOrTooFewPointsDrawNothing) {
  const FigureContext context = cost_context();
  SweepInput steps;
  steps.name = "steps";
  steps.entered = 10;
  steps.integer = true;
  steps.series = context.series;
  EvaluationBudget budget = EvaluationBudget::begin(fixture(), "cost", {}, {}, {});
  budget.calibrate(10);
  // The runner uses steps only for work, so y stays at 200 across the sweep and the line would be
  // flat.
  EXPECT_FALSE(draw_line_chart(budget, context, steps, 9));  // y does not move with steps

  SweepInput price;
  price.name = "price";
  price.entered = 100;
  price.series = context.series;
  // One preset plus the entered 100 makes two points. The same sweep is refused while price counts
  // as continuous and drawn once it is marked as integer.
  price.preset_values = std::vector<double>{130};
  EXPECT_FALSE(draw_line_chart(budget, context, price, 9));  // two points of a continuous input
  price.integer = true;
  const auto whole = draw_line_chart(budget, context, price, 9);
  ASSERT_TRUE(whole);  // two points suffice for whole numbers
  EXPECT_TRUE(whole->caption.starts_with("Total cost as price runs from 100 to 130, every other input as you "
                                         "entered it (2 solutions). Marked: your price = 100 gives y = 200."))
      << whole->caption;
}

TEST(PlanFigures, NothingWithoutASolvedAnswer) {
  const std::vector<GivenInput> bad{{"price", std::string("cheap")}};
  // The first request has a price that is not a number, the second names a procedure the model
  // lacks. Both must give an empty list rather than fail.
  EXPECT_TRUE(plan_figures(fixture(), "cost", bad, {}, {}, {}, std::nullopt).empty());
  EXPECT_TRUE(plan_figures(fixture(), "nope", bad, {}, {}, {}, std::nullopt).empty());
}

TEST(PlanFigures, ABudgetOfOneLeavesOnlyFiguresWithoutEvaluations) {
  // No solved answer is passed in, so the single run allowed goes to solving the request itself
  // and none is left for a sweep. Sweep titles are recognised by the word "varies".
  const auto figures = plan_figures(fixture(), "cost", request(100, 10), {}, {}, 1, std::nullopt);
  for (const Figure& figure : figures) EXPECT_EQ(figure.title.find("varies"), std::string::npos) << figure.title;
}

}  // namespace
}  // namespace ov::figures
