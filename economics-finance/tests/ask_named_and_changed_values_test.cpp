// Values named by the input's own symbol written right before them, values written as the
// change of a quantity, shares stated out of their range, the lists of "regress A on B", and
// the values of several goods in a base and a current period.
#include <gtest/gtest.h>

#include <string>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

// "alpha 0.25, beta 0.75": each value belongs to the name before it, though the next name
// stands as close after it; the name before a value also outweighs a result's words.
TEST(AskNamedAndChangedValues, TheSymbolWrittenBeforeANumberHoldsIt) {
  const Expected cases[] = {
      {"How much of each good does a consumer buy with alpha 0.25, beta 0.75, income 80, price of x 4 "
       "and price of y 2?",
       "SOLVED", "cobb_douglas_demand",
       R"({"alpha":0.25,"beta":0.75,"income":80.0,"price_x":4.0,"price_y":2.0})", 5.0},
      {"Utility maximisation: beta 0.7, alpha 0.2, price of y 3, price of x 6, income 90.", "SOLVED",
       "cobb_douglas_demand", R"({"alpha":0.2,"beta":0.7,"income":90.0,"price_x":6.0,"price_y":3.0})",
       10.0 / 3},
      // A longer symbol written before the number names it, not the shorter one inside it.
      {"A share's next dividend is 2.5 and it grows 4% a year. At a 10% required return, what is it worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.1,"growth":0.04,"next_dividend":2.5})", 2.5 / 0.06},
      {"A share's dividend is 2.5 and it grows 4% a year. At a 10% required return, what is it worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.1,"growth":0.04,"dividend":2.5})", 2.6 / 0.06},
      // Read as before: a value after a phrase of its input's words.
      {"What is the CAPM expected return of a stock with beta 1.3, a risk-free rate of 3% and a market "
       "return of 8%?",
       "SOLVED", "capm", R"({"risk_free":0.03,"beta":1.3,"market_return":0.08})", 0.095},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A symbol with its index written without the underscore ("sd1 25%") names its input as
// "sd_1 = 25%" does; a value said again in the asked phrase ("the 16% fund") picks out the thing
// the first was said of, unless that is the second of a pair, whose result the words do not ask,
// and only standing between a determiner and the noun it picks out.
TEST(AskNamedAndChangedValues, AnIndexedSymbolOrAValueSaidAgainNamesItsThing) {
  const char* two = R"({"sd_1":0.16,"sd_2":0.1,"correlation":0.4})";
  const Expected cases[] = {
      {"Weight of asset 1 at minimum variance? sd1 25%, sd2 15%, correlation 0.1", "NEEDS_INPUT",
       "min_variance_two_asset", R"({"sd_1":0.25,"sd_2":0.15,"correlation":0.1})"},
      {"One fund has 16% volatility and another 10% volatility, with correlation 0.4. For a minimum variance "
       "blend, what share belongs in the 16% fund?",
       "SOLVED", "min_variance_two_asset", two},
      {"One fund has 16% volatility and another 10% volatility, with correlation 0.4. For a minimum variance "
       "blend, what share belongs in the 10% fund?",
       "NEEDS_INPUT", "min_variance_two_asset", two},
      // An equal value stated as the amount of something else in the asked phrase is a value left,
      // never the rate said again.
      {"I save 500 at every year's close for 8 years at 4% a year. What will the account hold, after a "
       "charge of 4% of the balance?",
       "NEEDS_INPUT", "", ""},
      {"I save 500 at every year's close for 8 years at 4% a year. What will the account hold, after a "
       "charge of 4%?",
       "NEEDS_INPUT", "", ""},
      // Nor does a value after its noun pick it out: a put "at 40" is one of another strike.
      {"A stock is at 40; the call struck at 45 sells for 1.5. With 3 months to expiry and a 5% rate, what is the put "
       "at 40 worth?",
       "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A base written without an exponent in a product of every base has the exponent 1: "U = x
// y" is x^1 y^1; a product missing a base is no utility of two goods.
TEST(AskNamedAndChangedValues, ABareBaseInAProductHasTheExponentOne) {
  const Expected cases[] = {
      {"A consumer has utility U = x^0.5 y and 120 to spend; x costs 3 and y costs 4. How much of each does "
       "she buy?",
       "SOLVED", "cobb_douglas_demand",
       R"({"alpha":0.5,"beta":1.0,"income":120.0,"price_x":3.0,"price_y":4.0})", 40.0 / 3},
      {"Given U = x y, an income of 90 and prices 3 and 6, what bundle maximises utility?", "SOLVED",
       "cobb_douglas_demand", R"({"alpha":1.0,"beta":1.0,"income":90.0,"price_x":3.0,"price_y":6.0})", 15.0},
      {"Given U = x, an income of 90 and prices 3 and 6, what bundle maximises utility?", "NEEDS_INPUT",
       "cobb_douglas_demand", R"({"income":90.0,"price_x":3.0,"price_y":6.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "spending goes up by 40" gives the spending change even where the question asks how much
// output rises; "output rises by 200" states the change of a result, whose cause the
// question asks: that is never computed as a spending change of 200. "taxes" read as
// "taxe" named nothing; they now share the stem of "tax".
TEST(AskNamedAndChangedValues, AChangeIsTheInputOnlyWhereTheChangedQuantityIsThatInput) {
  const Expected cases[] = {
      {"With an MPC of 0.6 and a tax rate of 20%, how much does output rise when government spending goes "
       "up by 40?",
       "SOLVED", "spending_multiplier", R"({"mpc":0.6,"tax_rate":0.2,"spending_change":40.0})"},
      {"The MPC is 0.75. If government purchases increase by 40, by how much does GDP increase?", "SOLVED",
       "spending_multiplier", R"({"mpc":0.75,"spending_change":40.0})"},
      {"If output rises by 200 and the MPC is 0.8, by how much did government spending rise?", "NEEDS_INPUT",
       "spending_multiplier", ""},
      // A rise in taxes, which a result (the tax multiplier) names, is no spending change:
      // computed as one it answered with the wrong sign.
      {"If taxes rise by 50 and the MPC is 0.8, how much does output change?", "NEEDS_INPUT",
       "spending_multiplier", ""},
      // Read as before: a rise in what no input or result names ("investment") is the change.
      {"If the MPC is 0.9 and investment rises by 10, how much does GDP rise?", "SOLVED", "spending_multiplier",
       R"({"mpc":0.9,"spending_change":10.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A change written as a fall is negative: the price of a bond rises when rates fall, and
// output falls with spending. Read as positive, both answered with the wrong sign. Rises
// read as before (AskStatedValues.ANumberWrittenAsAChangeIsTheChange).
TEST(AskNamedAndChangedValues, AFallIsANegativeChange) {
  const Expected cases[] = {
      {"If government spending drops by 40 and the MPC is 0.75, how much does output change?", "SOLVED",
       "spending_multiplier", R"({"mpc":0.75,"spending_change":-40.0})"},
      {"What do duration and convexity predict for a 20-year 4% bond with face 100 at a 5% yield when rates "
       "fall 30 basis points?",
       "SOLVED", "bond_price_change",
       R"({"face":100.0,"coupon_rate":0.04,"years":20.0,"ytm":0.05,"yield_change":-0.003})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  const auto got = ov::ask::ask_question(ef::get_model(),
                                         "If government spending drops by 40 and the MPC is 0.75, how much does output change?");
  const ov::json::Value& values = got.get("answer").get("values");
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values.items()[2].items()[1].as_double().value_or(0.0), -160.0, 1e-9);
}

// A share written as a decimal above 1 right after its own name is read, so that the
// capability's check answers for it; a whole number there may be a percent without its
// sign and stays unread.
TEST(AskNamedAndChangedValues, AShareOutOfRangeAfterItsNameIsLeftToTheChecks) {
  const Expected cases[] = {
      {"What is the spending multiplier if the MPC is 1.5?", "INVALID_INPUT", "spending_multiplier",
       R"({"mpc":1.5})"},
      {"What is the money multiplier if the reserve ratio is 1.25?", "INVALID_INPUT", "money_multiplier",
       R"({"reserve_ratio":1.25})"},
      {"The reserve ratio is 10. What is the money multiplier?", "NEEDS_INPUT", "money_multiplier", ""},
      {"What is the money multiplier if the reserve ratio is 0.1?", "SOLVED", "money_multiplier",
       R"({"reserve_ratio":0.1})", 10.0},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "Regress A on B": A is the dependent variable and B the explanatory one, or the columns of
// the regressors, though the simple regression declares x first: reading the lists in
// order computed the slope of price on sales.
TEST(AskNamedAndChangedValues, RegressingAOnBMakesADependent) {
  const Expected cases[] = {
      {"Regress sales 3, 5, 8, 9 on price 1, 2, 3, 4: what is the slope?", "SOLVED", "ols_simple",
       R"({"x":[1.0,2.0,3.0,4.0],"y":[3.0,5.0,8.0,9.0]})", 2.1},
      {"Fit output 10, 12, 15, 19, 20 on labour 1, 2, 3, 4, 5 and capital 2, 2, 3, 5, 4 with an intercept. "
       "What are the coefficients of the multiple regression?",
       "SOLVED", "multiple_regression",
       R"({"X":[[1.0,2.0],[2.0,2.0],[3.0,3.0],[4.0,5.0],[5.0,4.0]],"y":[10.0,12.0,15.0,19.0,20.0]})"},
      {"Fit revenue 4, 6, 9, 13 on ads 1, 2, 3, 5 in a multiple regression and give its coefficients.", "SOLVED",
       "multiple_regression", R"({"X":[[1.0],[2.0],[3.0],[5.0]],"y":[4.0,6.0,9.0,13.0]})"},
      // Read as before: lists named by their inputs, and columns of unequal length.
      {"What is the OLS slope of y = 2, 4, 5, 8 on x = 1, 2, 3, 4?", "SOLVED", "ols_simple",
       R"({"x":[1.0,2.0,3.0,4.0],"y":[2.0,4.0,5.0,8.0]})", 1.9},
      {"Regress sales 3, 5, 8, 9 on price 1, 2, 3: what is the slope?", "INVALID_INPUT", "ols_simple", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Each group of values of several goods fills the input of its period and quantity, told by
// the words after it or before it ("cost ... in the base year", "were bought", "now", "from
// ... to"), a quantity's word describing the nearer group; a period's group that no word
// names takes the quantity its other group leaves, and where the words may name either
// group or place two alike nothing is read.
TEST(AskNamedAndChangedValues, GroupsOfGoodsFillTheirPeriodAndQuantity) {
  const Expected cases[] = {
      {"Three goods cost 1, 4 and 10 in the base year, when 30, 20 and 5 were bought, and 2, 4 and 12 now, "
       "when 25, 22 and 6 are bought. What is the Laspeyres index?",
       "SOLVED", "price_indices",
       R"({"base_prices":[1.0,4.0,10.0],"base_quantities":[30.0,20.0,5.0],"current_prices":[2.0,4.0,12.0],)"
       R"("current_quantities":[25.0,22.0,6.0]})",
       125.0},
      // The current period written first.
      {"Two goods cost 3 and 6 now, 2 and 5 in the base year. Now 150 and 40 are bought; in the base year "
       "100 and 50 were bought. What is the Paasche index?",
       "SOLVED", "price_indices",
       R"({"base_prices":[2.0,5.0],"base_quantities":[100.0,50.0],"current_prices":[3.0,6.0],)"
       R"("current_quantities":[150.0,40.0]})"},
      {"A country produces two goods priced 4 and 8 in the base year (50 and 25 units) and 5 and 9 now (60 "
       "and 20 units). What is real GDP?",
       "SOLVED", "gdp_deflator",
       R"({"base_prices":[4.0,8.0],"base_quantities":[50.0,25.0],"current_prices":[5.0,9.0],)"
       R"("current_quantities":[60.0,20.0]})"},
      {"Output grows from [100, 50] to [120, 60] while prices rise from [2, 5] to [3, 6]. What is the GDP "
       "deflator?",
       "SOLVED", "gdp_deflator",
       R"({"base_prices":[2,5],"base_quantities":[100,50],"current_prices":[3,6],"current_quantities":[120,60]})"},
      {"In the base year quantities were 8 and 3 and prices 5 and 10; today quantities are 9 and 2 and "
       "prices 6 and 12. What is the Fisher index?",
       "SOLVED", "price_indices",
       R"({"base_prices":[5.0,10.0],"base_quantities":[8.0,3.0],"current_prices":[6.0,12.0],)"
       R"("current_quantities":[9.0,2.0]})"},
      // "now" between two groups in one phrase may name either, and "are bought at 3 and 6"
      // names the quantities for the prices too: nothing is read.
      {"Two goods cost 3 and 6 now and 2 and 5 in the base year. 150 and 40 are bought now and 100 and 50 "
       "were bought in the base year. What is the Paasche index?",
       "NEEDS_INPUT", "price_indices", "{}"},
      {"In the base year 100 and 50 units were bought at prices 2 and 5; now 150 and 40 are bought at 3 and "
       "6. What is the Laspeyres index?",
       "NEEDS_INPUT", "price_indices", "{}"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A level a change reaches ("climbs to 5.5%") is no change: with the level stated before it,
// the change is the difference. A change "by" an amount, fractions of a point included, is
// the amount.
TEST(AskNamedAndChangedValues, ALevelReachedIsNoChangeButAChangeByAnAmountIs) {
  const char* bond = "An 8-year bond of face 500 with a 4% coupon";
  const std::string prefix = std::string(R"({"face":500.0,"coupon_rate":0.04,"years":8.0,"ytm":0.05,"yield_change":)");
  struct Case {
    std::string question;
    std::string change;
  } cases[] = {
      {std::string(bond) + " yields 5%. What is its price change if the yield climbs to 5.5%?", "0.005"},
      {std::string(bond) + " yields 5%. What is its price change if the yield eases to 4.75%?", "-0.0025"},
      {std::string(bond) + ": what is its price change if yields move up to 5.5% from 5%?", "0.005"},
      {std::string(bond) + " yields 5%. What is its price change if the yield rises by a quarter point?", "0.0025"},
      {std::string(bond) + " yields 5%. What is its price change if the yield falls three quarters of a point?",
       "-0.0075"},
      {std::string(bond) + " yields 5%. What is its price change if the yield rises 1 point?", "0.01"},
  };
  for (const Case& c : cases) {
    const std::string inputs = prefix + c.change + "}";
    expect_reading({c.question.c_str(), "SOLVED", "bond_price_change", inputs.c_str()});
  }
  // Without the level it starts from, the level reached states no change.
  const ov::json::Value got = ov::ask::ask_question(
      ef::get_model(), (std::string(bond) + ". What is its price change if the yield climbs to 5.5%?").c_str());
  EXPECT_NE(ask_test::text_of(got, "outcome"), "SOLVED");
}

// Words that name a result, said of one member in its bracket, after its label or after "with",
// describe that member's input; the rest of a whole whose share is given says it again. Said of
// the whole they still name the result.
TEST(AskNamedAndChangedValues, AResultsWordsSaidOfAMemberDescribeItsInput) {
  const char* portfolio =
      R"({"weight_1":0.55,"return_1":0.11,"return_2":0.05,"sd_1":0.21,"sd_2":0.08,"correlation":0.15})";
  const Expected cases[] = {
      {"I put 55% in a growth fund (expected return 11%, sd 21%) and 45% in a gilt fund (expected return 5%, sd "
       "8%); their correlation is 0.15. How volatile is the mix?",
       "SOLVED", "two_asset_portfolio", portfolio},
      {"Growth fund: expected return 11%, sd 21%. Gilt fund: 5% expected, sd 8%. I put 55% in growth and the rest in "
       "gilts, correlation 0.15. What standard deviation does the mix have?",
       "SOLVED", "two_asset_portfolio", portfolio},
  };
  for (const Expected& e : cases) expect_reading(e);
  ask_test::expect_not_solved_by(
      "Shares return 11% and gilts 5%, sd 21% and 8%, correlation 0.15. With a portfolio expected return of 9%, what "
      "is the standard deviation?",
      "two_asset_portfolio");
}

}  // namespace

// A move of one quantity named before it ("the reserve ratio climbs from 9% to 12%") is never
// split into two inputs, the old level for one and the new for another; a move named by no
// input's own word fills the inputs of its start and end.
TEST(AskNamedAndChangedValues, AMoveOfOneQuantityIsNeverSplitOverTwoInputs) {
  const Expected cases[] = {
      {"The reserve ratio climbs from 9% to 12%. What is the money multiplier?", "NEEDS_INPUT", "money_multiplier",
       ""},
      {"Sales climbed from 200 to 260 over three years. What is the compound annual growth rate?", "SOLVED", "cagr",
       R"({"begin_value":200.0,"end_value":260.0,"years":3.0})"},
      // A noun written with a value ("a 1,000 face") is that value's, not what moves.
      {"Price change, please: 20 years to run, 4% coupon paid twice a year, and a 1,000 face whose yield jumps from "
       "4% to 5%.",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.04,"years":20.0,"ytm":0.04,"yield_change":0.01,"frequency":2})"},
      // Nor is a move of another input a level and its change: the coupon's is no yield's.
      {"The coupon is cut from 7% to 6%. A 12-year bond of face 1,000 yields 6.5%. What is its price?", "NEEDS_INPUT",
       "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}
