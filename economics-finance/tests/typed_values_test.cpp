// Values typed as text the way people write them, asked through the whole solve path of
// the built-in model: they answer exactly as the plain numbers they stand for, or are
// refused with the cause, never read as other numbers.
#include <gtest/gtest.h>

#include <string>

#include "engine/request.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace ef {
namespace {

// Goes from request text to answer text, so parsing the typed value and wording the reply are both
// part of what is tested.
std::string answer(const std::string& request) { return ov::solve_request_text(get_model(), request); }

TEST(TypedValues, AnswerAsThePlainNumbersTheyStandFor) {
  // Two requests that must get the same answer: one with values as people type them, the other
  // with JSON numbers.
  struct Case {
    std::string typed, plain;
  };
  // What a blank means depends on the input: in the cash-flow list "-1,000 300 400 500" it
  // separates four items, while in the single amount "250 000" it groups digits. In "-100,50,60"
  // the commas must be separators, because groups of two digits cannot be thousands. The
  // covariance text uses ";" between rows and blanks within them.
  const Case cases[] = {
      // A thousands comma inside an item of a list separated by ", " or blanks.
      {R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":"-1,000, 300, 400, 500"}})",
       R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":[-1000,300,400,500]}})"},
      {R"({"key":"npv","inputs":{"rate":"10%","cash_flows":"-1,000 300 400 500"}})",
       R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":[-1000,300,400,500]}})"},
      {R"({"key":"irr","inputs":{"cash_flows":"-100,50,60"}})",
       R"({"key":"irr","inputs":{"cash_flows":[-100,50,60]}})"},
      // Rates and shares typed as percentages, alone and in lists.
      {R"({"key":"sharpe_ratio","inputs":{"returns":"5%, -3%, 8%","risk_free":"1%"}})",
       R"({"key":"sharpe_ratio","inputs":{"returns":[0.05,-0.03,0.08],"risk_free":0.01}})"},
      {R"({"key":"portfolio_return_risk","inputs":{"weights":"60% 40%","expected_returns":"8%; 4%","covariance":"0.04 0.01; 0.01 0.02"}})",
       R"({"key":"portfolio_return_risk","inputs":{"weights":[0.6,0.4],"expected_returns":[0.08,0.04],"covariance":[[0.04,0.01],[0.01,0.02]]}})"},
      // Amounts grouped by commas or blanks, with a currency sign.
      {R"({"key":"loan_payment","inputs":{"principal":"$250,000","annual_rate":"6.5 %","years":"30","payments_per_year":"12"}})",
       R"({"key":"loan_payment","inputs":{"principal":250000,"annual_rate":0.065,"years":30,"payments_per_year":12}})"},
      {R"({"key":"compound_interest","inputs":{"principal":"250 000","rate":0.05,"years":10,"periods_per_year":"1,000"}})",
       R"({"key":"compound_interest","inputs":{"principal":250000,"rate":0.05,"years":10,"periods_per_year":1000}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string typed = answer(c.typed);
    // Guards the comparison below: if both forms were refused with the same text, they would match
    // without anything having been solved.
    EXPECT_NE(typed.find(R"("outcome":"SOLVED")"), std::string::npos) << typed;
    // Compares the whole text, so a difference in the last digit of a converted value, such as
    // "6.5 %" against 0.065, would show.
    EXPECT_EQ(typed, answer(c.plain));
  }
}

TEST(TypedValues, RefusedWithTheCause) {
  // The common ending of the messages about misplaced commas and blanks; a row puts the input's
  // name and the quoted text in front.
  const std::string grouping =
      " is not a number: commas and blanks inside a number group its digits in threes (12,500 or "
      "12 500), and its decimal mark is a point (1.5).";
  // Follows the input's name in the rows where a percentage is given for an amount or a count of
  // years.
  const std::string not_a_percentage = " is not a rate or a share: write it without the % sign.";
  struct Case {
    std::string request, message;
  };
  // In "-1,000,300,400,500" every group after a comma has three digits, so it could be one number
  // or five, and the message quotes the whole text. Elsewhere a list's message quotes just the
  // faulty item, such as '5%'. The value 1e-999 is refused rather than rounded to 0, and 400 nines
  // exceed the largest double, about 1.8e308.
  const Case cases[] = {
      {R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":"-1,000,300,400,500"}})",
       "cash_flows: '-1,000,300,400,500' can be read as one number or as several; separate the "
       "items with ', ', ';' or blanks (as in 1,000, 300), or write each number without commas."},
      {R"({"key":"compound_interest","inputs":{"principal":1000,"rate":0.05,"years":10,"periods_per_year":"1,23"}})",
       "periods_per_year: '1,23'" + grouping},
      {R"({"key":"loan_payment","inputs":{"principal":200000,"annual_rate":0.06,"years":30,"payments_per_year":"1,2"}})",
       "payments_per_year: '1,2'" + grouping},
      {R"({"key":"mean_returns","inputs":{"returns":["0,05"]}})", "returns: '0,05'" + grouping},
      {R"({"key":"simple_interest","inputs":{"principal":"5 5","rate":0.05,"years":2}})",
       "principal: '5 5'" + grouping},
      {R"({"key":"simple_interest","inputs":{"principal":1000,"rate":0.05,"years":"2500%"}})",
       "years: '2500%' is a percentage, but years" + not_a_percentage},
      {R"({"key":"simple_interest","inputs":{"principal":"50%","rate":0.05,"years":2}})",
       "principal: '50%' is a percentage, but principal" + not_a_percentage},
      {R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":"-100, 5%"}})",
       "cash_flows: '5%' is a percentage, but cash_flows" + not_a_percentage},
      {R"({"key":"simple_interest","inputs":{"principal":"1e-999","rate":0.05,"years":2}})",
       "principal: the number 1e-999 is too small."},
      {R"({"key":"simple_interest","inputs":{"principal":1000,"rate":"1e-999","years":2}})",
       "rate: the number 1e-999 is too small."},
      {R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":[-100,)" + std::string(400, '9') + "]}}",
       "cash_flows: the number " + std::string(400, '9') + " is too large."},
  };
  for (const Case& c : cases) {
    // Cuts the label to 160 characters because the last request contains a number of 400 digits.
    SCOPED_TRACE(c.request.substr(0, 160));
    ov::json::ParseResult parsed = ov::json::parse(answer(c.request));
    // The parsed value is read below, so a reply that is not valid JSON has to end the test here.
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().get("outcome").as_string(), "INVALID_INPUT");
    // The full message is compared, so the input's name and the quoted value must be right as well
    // as the cause.
    EXPECT_EQ(parsed.value().get("message").as_string(), c.message);
  }
}

}  // namespace
}  // namespace ef
