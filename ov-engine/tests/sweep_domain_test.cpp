// Line charts over inputs whose answers are not defined everywhere: a price with a pole where
// the required return meets the growth rate, and a payment whose term must come to a whole
// number of payments (or a count of periods written as a plain number).
#include <gtest/gtest.h>

#include <cmath>

#include "figures/figure.h"
#include "figure_fixture.h"

namespace ov::figures {
namespace {

using namespace testing;

constexpr const char* kFixture = R"json({
  "model": "fixture", "version": "1",
  "kinds": {"number": {"dim": [], "unit": "1"}},
  "relations": [],
  "procedures": [
    {"key": "growing_price", "name": "Price", "primary": "price", "method": "d / (r - g)", "native": true,
     "structured_example": "solve('growing_price', r=0.1, g=0.04, d=2)",
     "inputs": [{"symbol": "r", "meaning": "Required return", "kind": "number", "type": "number"},
                {"symbol": "g", "meaning": "Growth rate", "kind": "number", "type": "number"},
                {"symbol": "d", "meaning": "Dividend", "kind": "number", "type": "number"}],
     "outputs": [{"symbol": "price", "meaning": "Price of the share", "kind": "number", "expr": null}]},
    {"key": "payment", "name": "Payment", "primary": "payment", "method": "P / (years * per_year)", "native": true,
     "structured_example": "solve('payment', principal=1200, years=30, per_year=12)",
     "inputs": [{"symbol": "principal", "meaning": "Amount", "kind": "number", "type": "number"},
                {"symbol": "years", "meaning": "Term in years", "kind": "number", "type": "number"},
                {"symbol": "per_year", "meaning": "Payments per year", "kind": "number", "type": "choice",
                 "choices": ["1", "2", "4", "12"]}],
     "outputs": [{"symbol": "payment", "meaning": "Payment per period", "kind": "number", "expr": null}]}
  ]
})json";

ProcedureResult runner(std::string_view key, const CoercedInputs& inputs) {
  ProcedureSolved solved;
  solved.residual = 0;
  if (key == "growing_price") {
    const double r = number_of(inputs, "r"), g = number_of(inputs, "g");
    if (!(r > g)) return ProcedureInvalid{"r must exceed g"};
    solved.outputs.emplace_back("price", json::Value::from_double(number_of(inputs, "d") * (1 + g) / (r - g)));
    return solved;
  }
  const double periods = number_of(inputs, "years") * std::stod(text_of(inputs, "per_year"));
  if (periods < 1 || std::fabs(periods - std::round(periods)) > 1e-9 * periods) {
    return ProcedureInvalid{"years times per_year must be whole"};
  }
  solved.outputs.emplace_back("payment", json::Value::from_double(number_of(inputs, "principal") / std::round(periods)));
  return solved;
}

const Model& fixture() {
  static const Model model = fixture_model(kFixture, runner);
  return model;
}

std::string caption_start(const Figure& figure) { return figure.caption.substr(0, figure.caption.find(" Marked")); }

// The growth rate lies on a sample (0.025 + 4 x 0.00375, which rounds to 0.04000000000000001):
// there the price is 2e17, a pole, not an answer to draw. Off the lattice of samples, the
// sample nearest the pole is a real value and stays.
TEST(LineChart, ASampleAtAPoleIsAGap) {
  const struct {
    double g;
    const char* caption;
    const char* top_tick;  // the highest label of the value axis
  } cases[] = {
      {0.04, "Price of the share as r runs from 0.04375 to 0.175, every other input as you entered it (36 solutions).",
       ">500<"},
      {0.0399, "Price of the share as r runs from 0.04 to 0.175, every other input as you entered it (37 solutions).",
       ">1e+04<"},
      {0.03, "Price of the share as r runs from 0.0325 to 0.175, every other input as you entered it (39 solutions).",
       ">400<"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.g);
    const auto figures = plan_solved(fixture(), "growing_price", {{"r", 0.1}, {"g", c.g}, {"d", 2.0}});
    const Figure* chart = titled(figures, "Price of the share as required return varies");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(caption_start(*chart), c.caption);
    EXPECT_NE(chart->svg.find(c.top_tick), std::string::npos) << chart->svg;
    EXPECT_EQ(chart->svg.find(">1e+17<"), std::string::npos);
  }
}

// A term that must come to whole payments is sampled on the values it admits: every sample
// solves, whatever the number of payments a year.
TEST(LineChart, AnInputAdmittedOnALatticeIsSampledOnIt) {
  const struct {
    double years;
    const char* per_year;
    const char* runs;
  } cases[] = {
      {30, "12", "Payment per period as years runs from 7.5 to 52.5, every other input as you entered it (29 solutions)."},
      {10, "4", "Payment per period as years runs from 2.5 to 17.5, every other input as you entered it (41 solutions)."},
      {7, "1", "Payment per period as years runs from 1 to 15, every other input as you entered it (15 solutions)."},
      {2.5, "2", "Payment per period as years runs from 1 to 4, every other input as you entered it (7 solutions)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    const auto figures =
        plan_solved(fixture(), "payment", {{"years", c.years}, {"principal", 1200.0}, {"per_year", c.per_year}});
    const Figure* chart = titled(figures, "Payment per period as term in years varies");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(caption_start(*chart), c.runs);
    EXPECT_EQ(chart->caption.find("admit no answer"), std::string::npos);
  }
}

}  // namespace
}  // namespace ov::figures
