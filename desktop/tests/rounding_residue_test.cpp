/*
 * Runs worked examples with some fields typed over through run_compute and checks the text of one
 * named row in each outcome. Decimals such as 0.1 have no exact binary form, so a result that is
 * zero on paper can come out as a tiny residue. Such a row must read "0" while its exact digits
 * keep the residue. The closing cases hold the other side of the rule: a result that is small but
 * real must not be flattened to zero.
 */
#include "compute/rounding_residue.h"

#include <gtest/gtest.h>

#include "compute/compute_bridge.h"
#include "lib/model_instance.h"
#include "typed_page_support.h"

namespace orvane {
namespace {

TEST(RoundingResidue, ZeroWithinTheRoundingOfTheInputsIsShownAsZero) {
  struct Case {
    const char* what;
    // example_typed_over skips a name the page does not have, so a misspelt field leaves the
    // worked example's own value in place.
    CapabilityInputs page;
    const char* output;
    const char* shown;  // the row's text; its exact digits are never cut
  };
  // The zeros can be checked by hand: ten payments of 100 add up to the price of 1000, and the
  // mean of 0.1, 0.2 and 0.3 equals the benchmark's 0.2.
  const Case cases[] = {
      {"an annuity rate for a level stream that adds up to the price",
       example_typed_over("annuity_rate", {{"present_value", "1000"}, {"payment", "100"}, {"periods", "10"}}), "rate", "0"},
      {"an information ratio of equal mean returns",
       example_typed_over("information_ratio", {{"portfolio_returns", "0.1, 0.2, 0.3"}, {"benchmark_returns", "0.2, 0.2, 0.2"}}),
       "information_ratio", "0"},
      {"the mean active return beside it",
       example_typed_over("information_ratio", {{"portfolio_returns", "0.1, 0.2, 0.3"}, {"benchmark_returns", "0.2, 0.2, 0.2"}}),
       "mean_active_return", "0"},
      {"an intercept of a line through the origin",
       example_typed_over("ols_simple", {{"x", "0.1, 0.2, 0.3"}, {"y", "0.3, 0.6, 0.9"}}), "intercept", "0"},
      {"the standard error of a perfect fit", example_typed_over("ols_simple", {{"x", "0.1, 0.2, 0.3"}, {"y", "0.3, 0.6, 0.9"}}),
       "slope_std_error", "0"},
      {"a hedge of assets in perfect step",
       example_typed_over("two_asset_portfolio", {{"weight_1", "1.5"}, {"sd_1", "0.3"}, {"sd_2", "0.9"}, {"correlation", "1"}}),
       "std_dev", "0"},
      {"its variance", example_typed_over("two_asset_portfolio", {{"weight_1", "1.5"}, {"sd_1", "0.3"}, {"sd_2", "0.9"}, {"correlation", "1"}}),
       "variance", "0"},
      // Real small values stay.
      {"a rate that is small but real",
       example_typed_over("annuity_rate", {{"present_value", "999999.9"}, {"payment", "100000"}, {"periods", "10"}}), "rate",
       "1.81818e-08"},
      {"interest on a tiny rate, an amount", example_typed_over("simple_interest", {{"principal", "1000"}, {"rate", "1e-15"}, {"years", "1"}}),
       "interest", "1e-12"},
      {"a yield a little above par", example_typed_over("bond_ytm", {{"price", "999.99"}, {"face", "1000"}, {"coupon_rate", "0"}}),
       "ytm", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ComputeOutcome outcome = run_compute(model_descriptors()[0], c.page);
    ASSERT_TRUE(outcome.solved) << outcome.message;
    const auto row = std::find_if(outcome.rows.begin(), outcome.rows.end(),
                                  [&](const DisplayRow& r) { return r.name == c.output; });
    // Stops the test here, because the end iterator must not be dereferenced below.
    ASSERT_NE(row, outcome.rows.end());
    // A null text asks only that the row is not "0", for a value whose digits are not pinned.
    if (c.shown) {
      EXPECT_EQ(row->text, c.shown) << row->exact;
    } else {
      EXPECT_NE(row->text, "0") << row->exact;
    }
    // A computation that gave an exact zero would fail here, so each zero case must really produce
    // a residue.
    if (row->text == "0") EXPECT_NE(row->exact, "0") << "the residue's digits stay for the copy and the tooltip";
  }
}

}  // namespace
}  // namespace orvane
