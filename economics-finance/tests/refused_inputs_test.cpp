// A refusal names the inputs it refuses, and the other inputs its reason depends on, as
// data beside its message: the window outlines the first and trusts a further reason only
// when none of either was put back to the worked example.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/request.h"
#include "engine/solve.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace {

using Names = std::vector<std::string>;

ov::Answer solve_text(const char* request) {
  ov::json::ParseResult parsed = ov::json::parse(request);
  EXPECT_TRUE(parsed.ok()) << request;
  const ov::SolveRequest read = ov::read_solve_request(parsed.value());
  return ov::solve(ef::get_model(), read.key, read.given, read.target);
}

TEST(RefusedInputs, NamedAsDataNotFoundInTheWords) {
  struct Case {
    const char* request;
    Names refused;
    Names depends_on;
  };
  const Case cases[] = {
      // The message speaks of "each dividend time" and the title of dividends.
      {R"({"key":"forward_price_dividends","inputs":{"spot":100,"rate":0.05,"time":1,)"
       R"("dividends":[1,1],"dividend_times":[0.25,1.5]}})",
       {"dividend_times"}, {"time"}},
      {R"({"key":"forward_price_dividends","inputs":{"spot":100,"rate":0.05,"time":1,)"
       R"("dividends":[1,1],"dividend_times":[0.5]}})",
       {"dividends", "dividend_times"}, {}},
      {R"({"key":"forward_price_dividends","inputs":{"spot":1,"rate":0.05,"time":1,)"
       R"("dividends":[5],"dividend_times":[0.5]}})",
       {"dividends"}, {"spot", "rate", "dividend_times"}},
      // The title says "Interest and principal"; the bound comes from the loan's length.
      {R"({"key":"loan_payment_split","inputs":{"principal":200000,"annual_rate":0.06,"years":30,)"
       R"("payment_number":999}})",
       {"payment_number"}, {"years", "payments_per_year"}},
      // The title says "variance-covariance".
      {R"({"key":"portfolio_var","inputs":{"weights":[0.5,0.5],"covariance":[[0.04,0.01],[0.01,0.09]],)"
       R"("confidence":2,"portfolio_value":1000000}})",
       {"confidence"}, {}},
      // The refused entry is the text "x", and x is another input.
      {R"({"key":"correlation","inputs":{"x":[1,2,3,4],"y":"2, 4, 5, x"}})", {"y"}, {}},
      {R"({"key":"ols_simple","inputs":{"x":[1,2,3,4],"y":[1,2,3]}})", {"x", "y"}, {}},
      // A matrix sized by the list it goes with.
      {R"({"key":"tangency_portfolio","inputs":{"expected_returns":[0.1,0.12,0.08],)"
       R"("covariance":[[0.04,0],[0,0.09]],"risk_free":0.03}})",
       {"covariance"}, {"expected_returns"}},
      {R"({"key":"portfolio_var","inputs":{"weights":[0.5,0.3,0.2],"covariance":[[0.04,0.01],[0.01,0.09]],)"
       R"("confidence":0.95,"portfolio_value":1000000}})",
       {"covariance"}, {"weights"}},
      // The weights' variance is negative only for these weights.
      {R"({"key":"portfolio_var","inputs":{"weights":[1,-1],"covariance":[[0.04,0.05],[0.05,0.04]],)"
       R"("confidence":0.95,"portfolio_value":1000000}})",
       {"covariance"}, {"weights"}},
      // A matrix no assets can have is refused whatever the weights.
      {R"({"key":"portfolio_var","inputs":{"weights":[0.6,0.4],"covariance":[[0.04,0.07],[0.07,0.09]],)"
       R"("confidence":0.95,"portfolio_value":1000000}})",
       {"covariance"}, {}},
      {R"({"key":"survival_probability","inputs":{"mortality_rates":[0.01,0.02,0.5,1],"years":2,)"
       R"("deferred_years":5}})",
       {"deferred_years"}, {"mortality_rates", "years"}},
      {R"({"key":"survival_probability","inputs":{"mortality_rates":[0.01,0.02,0.5,1],"years":9}})",
       {"years"}, {"mortality_rates"}},
      // A check that gives only its words refuses the inputs they name.
      {R"({"key":"ols_simple","inputs":{"x":[1,1,1],"y":[1,2,3]}})", {"x"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const ov::Answer answer = solve_text(c.request);
    ASSERT_EQ(answer.outcome, "INVALID_INPUT") << answer.message;
    EXPECT_EQ(answer.refused_inputs, c.refused) << answer.message;
    EXPECT_EQ(answer.refusal_depends_on, c.depends_on) << answer.message;
  }
}

TEST(RefusedInputs, KeptOutOfTheAnswersJson) {
  const ov::Answer answer = solve_text(
      R"({"key":"loan_payment_split","inputs":{"principal":200000,"annual_rate":0.06,"years":30,"payment_number":999}})");
  ASSERT_EQ(answer.refused_inputs, Names{"payment_number"});
  EXPECT_EQ(ov::write_answer_json(answer),
            R"({"outcome":"INVALID_INPUT","message":"Interest and principal in a loan payment: payment_number )"
            R"(must be at most 360.","value":null,"unit":null,"solved_for":"interest_part","si":[["principal",)"
            R"(200000.0],["annual_rate",0.06],["years",30.0]]})");
}

TEST(RefusedInputs, NoneForASolvedAnswer) {
  const ov::Answer answer = solve_text(
      R"({"key":"loan_payment_split","inputs":{"principal":200000,"annual_rate":0.06,"years":30,"payment_number":9}})");
  ASSERT_EQ(answer.outcome, "SOLVED");
  EXPECT_TRUE(answer.refused_inputs.empty());
  EXPECT_TRUE(answer.refusal_depends_on.empty());
}

}  // namespace
