// Questions that were once answered wrongly and reported as solved, each class beside a
// question of the same shape that was always read right: the outcome, the capability, the
// values read and, for a computed answer, its value.
#include <gtest/gtest.h>

#include <string>

#include "ask_test_support.h"

namespace {

using ov::json::Value;

using ask_test::Expected;
using ask_test::expect_reading;
using ask_test::text_of;

TEST(AskMisreadings, ASignBelongsToTheWholeGroupedNumber) {
  const Expected cases[] = {
      {"What is the NPV of -1,000, 300, 400, 500 at 10%?", "SOLVED", "npv",
       R"({"rate":0.1,"cash_flows":[-1000.0,300.0,400.0,500.0]})", -21.036814425244188},
      {"What is the IRR of -2,500, 800, 900, 1,000, 700?", "SOLVED", "irr",
       R"({"cash_flows":[-2500.0,800.0,900.0,1000.0,700.0]})", 0.13679705509907802},
      // Written without separators, as before.
      {"What is the NPV of -1000, 300, 400, 500 at 10%?", "SOLVED", "npv",
       R"({"rate":0.1,"cash_flows":[-1000.0,300.0,400.0,500.0]})", -21.036814425244188},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskMisreadings, AFrequencyThatQualifiesARateIsNoPaymentFrequency) {
  const Expected cases[] = {
      {"What is the payment on a $200,000 loan at an annual rate of 6% for 30 years?", "SOLVED",
       "loan_payment", R"({"principal":200000.0,"annual_rate":0.06,"years":30.0})", 1199.1010503055138},
      // Annual payments are a frequency all the same.
      {"What is the payment on a 200000 loan at 6% for 30 years with annual payments?", "SOLVED",
       "loan_payment", R"({"principal":200000.0,"annual_rate":0.06,"years":30.0,"payments_per_year":1})",
       14529.78229800944},
      {"What will 1000 grow to in 5 years at 6% compounded semi-annually?", "SOLVED",
       "compound_interest", R"({"principal":1000.0,"rate":0.06,"years":5.0,"periods_per_year":2})",
       1343.9163793441223},
      // "Every two weeks" is 26 times a year.
      {"How much is each payment on a 150000 loan at 5% for 20 years if I pay every two weeks?", "SOLVED",
       "loan_payment", R"({"principal":150000.0,"annual_rate":0.05,"years":20.0,"payments_per_year":26})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskMisreadings, NumbersOfAnInputsMeaningAreNoValuesAndBasisPointsAreHundredthsOfAPercent) {
  const std::string bond = "How much does the price of a bond with face = 1000, coupon_rate = 5%, "
                           "years = 10 and ytm = 6% change if the yield rises ";
  const char* inputs = R"({"face":1000.0,"coupon_rate":0.05,"years":10.0,"ytm":0.06,"yield_change":)";
  const struct {
    std::string rise;
    std::string change;
  } cases[] = {
      {"50 basis points?", "0.005}"},
      {"one basis point?", "0.0001}"},
      {"1 bp?", "0.0001}"},
      {"0.5%?", "0.005}"},
  };
  for (const auto& c : cases) {
    const std::string question = bond + c.rise;
    const std::string read = std::string(inputs) + c.change;
    expect_reading({question.c_str(), "SOLVED", "bond_price_change", read.c_str()});
  }
}

TEST(AskMisreadings, TheOneNumberLeftIsNoValueOfAResult) {
  const Expected cases[] = {
      // 2000 is the present value the question states, not the payment it asks for.
      {"The present value of a perpetuity is 2000 at 5%. What is the payment?", "NEEDS_INPUT",
       "perpetuity", R"({"rate":0.05})"},
      {"What is the present value of a perpetuity of 100 a year at 5%?", "SOLVED", "perpetuity",
       R"({"payment":100.0,"rate":0.05})", 2000.0},
      {"What simple interest does 1500 earn at 4% over 5 years?", "SOLVED", "simple_interest",
       R"({"principal":1500.0,"rate":0.04,"years":5.0})", 1800.0},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A number stated as a result by that result's own name is no value of the input that the
// question asks about: the reading doubts it rather than solve for a tax of 12 or 21.
TEST(AskMisreadings, AResultNamedBeforeItsValueIsNoInput) {
  const char* curves = R"("demand_intercept":90.0,"demand_slope":2.0,"supply_intercept":5.0,"supply_slope":3.0)";
  const std::string doubted_12 = std::string("{") + curves + R"(,"tax":12.0})";
  const std::string doubted_21 = std::string("{") + curves + R"(,"tax":21.0})";
  const std::string stated_4 = std::string("{") + curves + R"(,"tax":4.0})";
  const Expected cases[] = {
      {"Demand is Qd = 90 - 2P and supply is Qs = 5 + 3P. Which tax per unit brings the seller price down "
       "to 12?", "NEEDS_INPUT", "per_unit_tax", doubted_12.c_str()},
      {"Demand is Qd = 90 - 2P and supply is Qs = 5 + 3P. Which per-unit tax leads to a buyer price of 21?",
       "NEEDS_INPUT", "per_unit_tax", doubted_21.c_str()},
      // The tax stated by its own name is read as before.
      {"With demand 90 - 2P and supply 5 + 3P, a per-unit tax of 4 is charged: what is the buyer price?",
       "SOLVED", "per_unit_tax", stated_4.c_str()},
      // A result has one value: its name before both values of a pair names the pair; before
      // one of them it still describes the result, unless it is said of that member alone.
      {"I put 40% into fund A with expected return 7% and volatility 12% and 60% into fund B with expected "
       "return 11% and volatility 20%; their correlation is 0.3. What is the standard deviation of the portfolio?",
       "SOLVED", "two_asset_portfolio",
       R"({"weight_1":0.4,"return_1":0.07,"return_2":0.11,"sd_1":0.12,"sd_2":0.2,"correlation":0.3})"},
      {"I put 40% into a fund with volatility 12% and 60% into one with volatility 20% that returns 11%; the "
       "expected return is 7%; correlation 0.3. What is the standard deviation?",
       "NEEDS_INPUT", "two_asset_portfolio", ""},
      {"I put 40% into a fund with expected return 7% and volatility 12% and 60% into one returning 11% with "
       "volatility 20%; correlation 0.3. What is the standard deviation?",
       "SOLVED", "two_asset_portfolio",
       R"({"weight_1":0.4,"return_1":0.07,"return_2":0.11,"sd_1":0.12,"sd_2":0.2,"correlation":0.3})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskMisreadings, ASpanOfTimeIsCountedInTheUnitOfItsInput) {
  const char* call = R"({"spot":50.0,"strike":50.0,"time":0.5,"rate":0.04,"volatility":0.3})";
  const Expected cases[] = {
      {"What is the price of a call option with 6 months to expiry, spot 100, strike 95, rate 5% "
       "and volatility 20%?", "SOLVED", "black_scholes",
       R"({"spot":100.0,"strike":95.0,"time":0.5,"rate":0.05,"volatility":0.2})", 9.872742400408974},
      {"What is the price of a call with spot 50, strike 50, 2 quarters to expiry, rate 4% and "
       "volatility 30%?", "SOLVED", "black_scholes", call, 4.695220239954558},
      {"What is the price of a call with spot 50, strike 50, 26 weeks to expiry, rate 4% and "
       "volatility 30%?", "SOLVED", "black_scholes", call, 4.695220239954558},
      {"What is the price of a call with spot 50, strike 50, 0.5 years to expiry, rate 4% and "
       "volatility 30%?", "SOLVED", "black_scholes", call, 4.695220239954558},
      {"What is the monthly payment on a 20000 loan at 6% over 18 months?", "SOLVED", "loan_payment",
       R"({"principal":20000.0,"annual_rate":0.06,"years":1.5,"payments_per_year":12})", 1164.6346105937803},
      // Spans of time spelled out read the same; one that no input takes describes the
      // question ("across the past four years").
      {"What is a one-year call on a share at 70 with strike 75 worth at a 4% rate and 35% volatility?",
       "SOLVED", "black_scholes", R"({"spot":70.0,"strike":75.0,"time":1.0,"rate":0.04,"volatility":0.35})"},
      {"What is the price of a call with spot 50, strike 50, half a year to expiry, rate 4% and "
       "volatility 30%?",
       "SOLVED", "black_scholes", call, 4.695220239954558},
      {"Over the last four years my fund made 6%, -2%, 9% and 4%; with a 1% risk-free rate, what Sharpe "
       "ratio does it have?",
       "SOLVED", "sharpe_ratio", R"({"returns":[0.06,-0.02,0.09,0.04],"risk_free":0.01})"},
      {"What is a 10-year bond with face 1000 and a 5% coupon worth at a 6% yield?", "SOLVED", "bond_price",
       R"({"face":1000.0,"coupon_rate":0.05,"years":10.0,"ytm":0.06})"},
      // An input that counts payments in years or months takes 240 months as 240; 300 a
      // month is a payment, not a count of months.
      {"What is the future value of 300 a month for 240 months at 0.5% a month?", "SOLVED",
       "future_value_annuity", R"({"payment":300.0,"rate":0.005,"periods":240.0})", 138612.26854844182},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskMisreadings, AQuestionAboutSomethingElseMatchesNothing) {
  const char* nothing = "No capability of this model matches these words. Search the capabilities "
                        "or use one of the documented examples.";
  for (const char* question : {"how is the weather in paris today",
                               "A 3 kg object moves at 4 m/s. What is its kinetic energy?"}) {
    const Value got = ov::ask::ask_question(ef::get_model(), question);
    EXPECT_EQ(text_of(got, "outcome"), "UNRECOGNIZED_FORMAT") << question;
    EXPECT_EQ(text_of(got, "message"), nothing) << question;
    EXPECT_TRUE(got.get("capability").is_null()) << question;
  }
  // Words the model knows, or a capability named by a word of its name, keep a question.
  const Expected cases[] = {
      {"A prize pays 3000 at the start of each year forever. What is it worth at 6%?", "SOLVED",
       "perpetuity", R"({"payment":3000.0,"rate":0.06,"timing":"due"})"},
      {"How strongly are hours studied 2, 4, 6, 8 and exam scores 65, 70, 80, 85 correlated?",
       "SOLVED", "correlation", R"({"x":[2.0,4.0,6.0,8.0],"y":[65.0,70.0,80.0,85.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Two capabilities that take the same inputs are told apart by the words of their names
// that do not share a stem: "compounding" says nothing "compound" does not.
TEST(AskMisreadings, LookAlikesAreToldApartByWordsOfAnotherStem) {
  const Expected cases[] = {
      {"If I leave 4000 in an account paying 3% compounded monthly, what will it be after 6 years?", "SOLVED",
       "compound_interest", R"({"principal":4000.0,"rate":0.03,"years":6.0,"periods_per_year":12})"},
      // "compounded", a word of compound interest, is part of "compounded continuously".
      {"If I leave 4000 in an account paying 3% compounded continuously, what will it be after 6 years?",
       "SOLVED", "continuous_compounding", R"({"principal":4000.0,"rate":0.03,"years":6.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A count of payments ("the first 24 payments") does not say which one payment to split,
// so the cumulative interest is the capability that reads the question; an ordinal does
// ("the 12th payment").
TEST(AskMisreadings, ACountOfPaymentsIsNoPaymentToSplit) {
  const Expected cases[] = {
      {"How much interest do I pay in the first 24 payments of a $150,000 loan at 5.5% over 15 years?", "SOLVED",
       "loan_cumulative_interest", R"({"principal":150000.0,"annual_rate":0.055,"years":15.0,"payments_made":24})",
       15795.830815927387},
      {"How much of the 12th payment on a $90,000 loan at 6% for 10 years goes to interest?", "SOLVED",
       "loan_payment_split", R"({"principal":90000.0,"annual_rate":0.06,"years":10.0,"payment_number":12})"},
      // "The first 3 years" of monthly or quarterly payments are the payments made in them.
      {"How much interest goes into the first 3 years of a 250000 loan at 6% over 20 years with monthly "
       "payments?",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":250000.0,"annual_rate":0.06,"years":20.0,"payments_made":36,"payments_per_year":12})",
       43194.908178251215},
      {"How much interest do I pay in the first 2 years of a 120000 loan at 5% for 10 years with quarterly "
       "payments?",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":120000.0,"annual_rate":0.05,"years":10.0,"payments_made":8,"payments_per_year":4})"},
      // A span already passed, "after 4 years" or "4 years into" the loan, counts the same way.
      {"A 200,000 loan at 5% over 15 years is paid monthly. What is the balance after 4 years?", "SOLVED",
       "loan_balance",
       R"({"principal":200000.0,"annual_rate":0.05,"years":15.0,"payments_made":48,"payments_per_year":12})"},
      {"Four years into a 15-year, 200,000 loan at 5% paid monthly, what balance is left?", "SOLVED",
       "loan_balance",
       R"({"principal":200000.0,"annual_rate":0.05,"years":15.0,"payments_made":48,"payments_per_year":12})"},
      {"I am 3 years into a 20-year loan of 150,000 at 6% with quarterly payments. How much interest have I "
       "paid so far?",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":150000.0,"annual_rate":0.06,"years":20.0,"payments_made":12,"payments_per_year":4})"},
      // No frequency stated: the capability's own count a year (monthly) counts the span.
      {"What interest goes into the first 18 months of an 80000 car loan at 3% over 6 years?", "SOLVED",
       "loan_cumulative_interest", R"({"principal":80000.0,"annual_rate":0.03,"years":6.0,"payments_made":18})"},
      // A span that holds no whole number of payments is no count of them.
      {"How much interest is paid in the first 5 months of a 100000 loan at 4% for 10 years with quarterly "
       "payments?",
       "NEEDS_INPUT", "loan_cumulative_interest", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// One payment named by its place in the schedule ("the 5th payment", "payment 5", "payment
// number 5") is split, never counted as the payments made through it; "through" or "after"
// it does count them.
TEST(AskMisreadings, OnePaymentByItsPlaceIsNoCountOfPayments) {
  const char* split = R"({"principal":8000.0,"annual_rate":0.09,"years":3.0,"payment_number":5})";
  const Expected cases[] = {
      {"What is the interest paid in the 5th payment of an 8,000 loan at 9% for 3 years?", "SOLVED",
       "loan_payment_split", split},
      {"What is the interest paid in payment 5 of an 8,000 loan at 9% for 3 years?", "SOLVED", "loan_payment_split",
       split},
      {"On an 8,000 loan at 9% for 3 years, how much interest is paid in payment number 5?", "SOLVED",
       "loan_payment_split", split},
      {"How much interest is paid through the 5th payment of an 8,000 loan at 9% for 3 years?", "SOLVED",
       "loan_cumulative_interest", R"({"principal":8000.0,"annual_rate":0.09,"years":3.0,"payments_made":5})"},
      {"How much interest goes out in the first 5 payments of an 8,000 loan at 9% for 3 years?", "SOLVED",
       "loan_cumulative_interest", R"({"principal":8000.0,"annual_rate":0.09,"years":3.0,"payments_made":5})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A percent paid on a face is a coupon: it is no yield of a zero-coupon bond nor the rate of
// a sum that grows, so a coupon bond without its yield asks for it; with its yield it is
// priced. An input that says what a bond pays takes it.
TEST(AskMisreadings, ACouponIsNoYield) {
  const Expected cases[] = {
      {"A bond pays 4% a year on its 2,000 face and matures in 9 years. What is it worth?", "NEEDS_INPUT", "", ""},
      {"A 9-year bond with a 2,000 face value carries a 4% coupon. What price should it fetch?", "NEEDS_INPUT", "",
       ""},
      {"What price fits a bond of 2,000 face value with a coupon rate of 4% and 9 years to run?", "NEEDS_INPUT", "",
       ""},
      {"A firm sells 2,000 bonds paying 4% interest each year, due in 9 years. What is one worth?", "NEEDS_INPUT",
       "", ""},
      {"What is a 9-year bond worth with 2,000 par paying 4% each year?", "NEEDS_INPUT", "", ""},
      {"A bond pays 4% a year on its 2,000 face, matures in 9 years and yields 5%. What is it worth?", "SOLVED",
       "bond_price", R"({"face":2000.0,"coupon_rate":0.04,"years":9.0,"ytm":0.05})"},
      // What a bond pays is the nominal rate an input says a bond pays, with inflation beside it.
      {"A bond pays 5.5% and inflation stands at 2.6%. What is the real interest rate?", "SOLVED",
       "fisher_real_rate", R"({"nominal_rate":0.055,"inflation_rate":0.026})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// The start said of no period ("at the outset", "up front") is now: a value at the end of
// the payments does not answer what is needed then. Said of each period, it is when the
// payments fall.
TEST(AskMisreadings, TheStartOfNoPeriodIsNow) {
  for (const char* asked : {"at the start", "at the outset", "at the beginning", "up front"}) {
    ask_test::expect_not_solved_by(
        std::string("I plan to draw 1,500 each month for 20 years from savings earning 4%. What must I hold ") +
            asked + "?",
        "");
  }
  const Expected timed[] = {
      {"I save 1,500 at the start of each month for 20 years at 4%. What will I have at the end?", "SOLVED",
       "future_value_annuity", R"({"payment":1500.0,"rate":0.0033333333333333335,"periods":240.0,"timing":"due"})"},
      // "Today" in a condition says when the first payment falls, not what is asked.
      {"What is 700 a year for 6 years worth at the end if the first deposit is made today at 3%?", "SOLVED",
       "future_value_annuity", R"({"payment":700.0,"rate":0.03,"periods":6.0,"timing":"due"})"},
  };
  for (const Expected& e : timed) expect_reading(e);
}

// An amount said to be paid now ("4,000 put in today", "4,000 now") is no value later, so no
// present value discounts it; what it grows to is asked.
TEST(AskMisreadings, AnAmountPaidNowIsNoValueLater) {
  for (const char* question : {"What does 4,000 put in today come to after 9 years at 6%?",
                               "What will 4,000 placed now be worth 9 years on at 6%?"}) {
    ask_test::expect_not_solved_by(question, "present_value");
  }
  const Expected cases[] = {
      {"I place 4,000 today at 6%. What will I have after 9 years?", "SOLVED", "compound_interest",
       R"({"principal":4000.0,"rate":0.06,"years":9.0})"},
      {"What is 4,000 received in 9 years worth today at 6%?", "SOLVED", "present_value",
       R"({"future_value":4000.0,"rate":0.06,"periods":9.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// An ordinal before a word of kind and the noun it picks ("my fourth car-loan payment", "the
// second monthly payment") picks one of many, which a capability of the whole loan does not
// read.
TEST(AskMisreadings, AnOrdinalPicksItsNounPastAWordOfKind) {
  for (const char* question : {"How much of my fourth mortgage payment is interest on 150,000 at 5% over 20 years?",
                               "On 150,000 at 5% for 20 years, what share of the second monthly payment is principal?"}) {
    ask_test::expect_not_solved_by(question, "loan_payment");
  }
}

// How often interest compounds is not how often a sum is paid: one sum with its compounding
// counted in words or digits is no payment of an annuity.
TEST(AskMisreadings, CompoundingCountsNoPayments) {
  for (const char* one_sum : {"FV of 3,000 at 6% compounded four times a year for 5 years?",
                              "FV of 3,000 at 6% compounded 12 times a year for 5 years?"}) {
    SCOPED_TRACE(one_sum);
    const Value got = ov::ask::ask_question(ef::get_model(), one_sum);
    EXPECT_FALSE(text_of(got, "outcome") == "SOLVED" && text_of(got, "capability") == "future_value_annuity")
        << ov::json::write(got.get("inputs"));
  }
  expect_reading({"Deposits of 3,000 a quarter for 5 years at 6% compounded 4 times a year: what is their FV?",
                  "SOLVED", "future_value_annuity", R"({"payment":3000.0,"rate":0.015,"periods":20.0})"});
}

// Payments drawn out of a sum make it a sum there now: it is no goal that deposits reach,
// nor an amount paid each period. The amount drawn itself may still be either.
TEST(AskMisreadings, ASumDrawnFromIsNoGoalNorPayment) {
  for (const char* drawn_from : {"For 15 years, what even annual withdrawal can a 60,000 account sustain at 4%?",
                                 "How much could I withdraw at each year's end for 15 years out of 60,000 at 4%?",
                                 "What even yearly sum could I withdraw over 15 years out of 60,000 at 4%?"}) {
    SCOPED_TRACE(drawn_from);
    const Value got = ov::ask::ask_question(ef::get_model(), drawn_from);
    if (text_of(got, "outcome") == "SOLVED") {
      EXPECT_NE(text_of(got, "capability"), "sinking_fund") << ov::json::write(got.get("inputs"));
      EXPECT_NE(text_of(got, "capability"), "future_value_annuity") << ov::json::write(got.get("inputs"));
    }
  }
  const Expected drawn[] = {
      {"To withdraw 60,000 in 15 years, how much must I save each year at 4%?", "SOLVED", "sinking_fund",
       R"({"future_value":60000.0,"rate":0.04,"periods":15.0})"},
      {"A $900 yearly withdrawal for 15 years at 4%: what is it worth today?", "SOLVED", "present_value_annuity",
       R"({"payment":900.0,"rate":0.04,"periods":15.0})"},
  };
  for (const Expected& e : drawn) expect_reading(e);
}

// A choice described in the input's meaning ("'due' at the start (beginning)") is read
// from the question's words where they say it of a period; a question that gives no
// description leaves the default, and "at the end" of the whole term describes no timing.
TEST(AskMisreadings, AChoiceIsReadFromItsDescription) {
  const Expected cases[] = {
      {"If I put 500 into an account at the beginning of each quarter for 12 quarters at 1.5% a quarter, how "
       "much will I have at the end?",
       "SOLVED", "future_value_annuity", R"({"payment":500.0,"rate":0.015,"periods":12.0,"timing":"due"})"},
      {"What are 6 yearly payments of 800, starting today, worth at 7%?", "SOLVED", "present_value_annuity",
       R"({"payment":800.0,"rate":0.07,"periods":6.0,"timing":"due"})"},
      {"What are 6 yearly payments of 800, commencing today, worth at 7%?", "SOLVED", "present_value_annuity",
       R"({"payment":800.0,"rate":0.07,"periods":6.0,"timing":"due"})"},
      {"What are 6 yearly payments of 800, beginning next year, worth at 7%?", "SOLVED", "present_value_annuity",
       R"({"payment":800.0,"rate":0.07,"periods":6.0,"timing":"ordinary"})"},
      {"What are 6 yearly payments of 800, starting immediately, worth at 7%?", "SOLVED", "present_value_annuity",
       R"({"payment":800.0,"rate":0.07,"periods":6.0,"timing":"due"})"},
      {"A prize pays 3000 at the start of each year forever. What is it worth at 6%?", "SOLVED",
       "perpetuity", R"({"payment":3000.0,"rate":0.06,"timing":"due"})", 53000.0},
      {"A prize pays 3000 at the end of each year forever. What is it worth at 6%?", "SOLVED",
       "perpetuity", R"({"payment":3000.0,"rate":0.06,"timing":"ordinary"})", 50000.0},
      {"A prize pays 3000 each year forever. What is it worth at 6%?", "SOLVED", "perpetuity",
       R"({"payment":3000.0,"rate":0.06})", 50000.0},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "How much will I have" asks for the amount later: a sinking fund, which takes that
// amount and gives the payment, does not answer it with the payment stated as the goal.
TEST(AskMisreadings, TheAmountLaterIsNoInputWhenAsked) {
  const Value got = ov::ask::ask_question(ef::get_model(),
                                          "If I put 500 into a fund at the beginning of each quarter for 12 "
                                          "quarters at 1.5% a quarter, how much will I have at the end?");
  EXPECT_FALSE(text_of(got, "outcome") == "SOLVED" && text_of(got, "capability") == "sinking_fund")
      << ov::json::write(got.get("inputs"));
}

// The capability the asked phrase names wins over one whose words only overlap, and a
// value stated next to the name of another capability's input is no value of this one.
TEST(AskMisreadings, TheCapabilityTheQuestionNamesWins) {
  const Expected cases[] = {
      {"What is the effective annual rate for a nominal rate of 5%?", "NEEDS_INPUT", "effective_annual_rate",
       R"({"rate":0.05})"},
      {"What is the nominal rate compounded quarterly for an effective annual rate of 6.17%?", "SOLVED",
       "nominal_rate", R"({"effective_rate":0.0617,"periods_per_year":4})"},
      {"What's the Sharpe ratio of my portfolio if the risk-free rate is 4.5%?", "NEEDS_INPUT", "sharpe_ratio",
       R"({"risk_free":0.045})"},
      {"What is the Sharpe ratio of returns 4%, -1%, 6%, 2% if the risk-free rate is 1%?", "SOLVED",
       "sharpe_ratio", R"({"returns":[0.04,-0.01,0.06,0.02],"risk_free":0.01})"},
      // An APY stated is the effective rate; the APR asked is the nominal rate.
      {"A savings account pays an APY of 4.07%. With monthly compounding, what is the APR?", "SOLVED",
       "nominal_rate", R"({"effective_rate":0.0407,"periods_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // A stated coupon is no yield of a zero-coupon bond.
  const Value bond = ov::ask::ask_question(ef::get_model(),
                                           "What is a bond with face value 100 and a 6% coupon worth with 20 years to maturity?");
  EXPECT_FALSE(text_of(bond, "outcome") == "SOLVED" && text_of(bond, "capability") == "zero_coupon_bond")
      << ov::json::write(bond.get("inputs"));
}

// "In the first year" narrows the question to part of the term without saying how many
// payments that is: no reading answers for the whole term in its place. A span with its
// count ("the first 4 years") is read as before.
TEST(AskMisreadings, AFirstPeriodWithoutACountIsNotTheWholeTerm) {
  const Expected cases[] = {
      {"For a $90,000 mortgage at 5% over 25 years paid monthly, what part of a payment during the first year "
       "is interest?",
       "NEEDS_INPUT", "", ""},
      {"What total interest is paid over the first month of a 20-year loan of 40000 at 7% with monthly payments?",
       "NEEDS_INPUT", "", ""},
      {"How much interest do I pay in the first 4 years of a 90000 loan at 5% for 25 years with monthly payments?",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":90000.0,"annual_rate":0.05,"years":25.0,"payments_made":48,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A frequency word and the count in brackets after it must agree: "quarterly (12 times a
// year)" says two things, and neither may fill the count. A count that says the word
// again reads as before.
TEST(AskMisreadings, AFrequencyAndItsBracketedCountMustAgree) {
  const Expected cases[] = {
      {"What does $2,500 grow to in 8 years at 4% compounded quarterly (12 times a year)?", "NEEDS_INPUT", "", ""},
      {"What does $2,500 grow to in 8 years at 4% compounded weekly (365 times)?", "NEEDS_INPUT", "", ""},
      {"What does $2,500 grow to in 8 years at 4% compounded quarterly (4 times a year)?", "SOLVED",
       "compound_interest", R"({"principal":2500.0,"rate":0.04,"years":8.0,"periods_per_year":4})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A result asked by its own name ("the delta of a put") is that result, whatever the
// option it is of; a capability that does not give it answers nothing. Words before a
// stated number name it only up to a stop word: "a call on a stock at 60" states the
// stock's price, and "the interest part of payment 12" the payment's place.
TEST(AskMisreadings, AResultAskedByItsNameIsThatResult) {
  const char* option = R"({"spot":60.0,"strike":65.0,"time":0.5,"rate":0.03,"volatility":0.4})";
  const Expected cases[] = {
      {"What is the delta of a put on a stock at 60 with strike 65, 6 months to expiry, rate 3% and volatility 40%?",
       "SOLVED", "bs_greeks", option},
      {"What is the rho of a call on a stock at 60 with strike 65, 6 months to expiry, rate 3% and volatility 40%?",
       "SOLVED", "bs_greeks", option},
      {"What is a call on a stock at 60 with strike 65, 6 months to expiry, rate 3% and volatility 40% worth?",
       "SOLVED", "black_scholes", option},
      {"What is the interest part of payment 12 on a loan of 80000 at 5% over 15 years?", "SOLVED",
       "loan_payment_split", R"({"principal":80000.0,"annual_rate":0.05,"years":15.0,"payment_number":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  for (const std::string greek : {"delta", "rho"}) {
    const Value got = ov::ask::ask_question(
        ef::get_model(), "What is the " + greek + " of a call on a stock at 60 with strike 65, 6 months to expiry, "
                         "rate 3% and volatility 40%?");
    EXPECT_EQ(text_of(got, "target").substr(0, 5), "call_") << greek;
  }
  // The standard error of the slope is that result, not the slope it is of.
  ask_test::expect_target(
      "With x = 10, 20, 30, 40, 50 and y = 7, 9, 14, 15, 21, find the standard error of the fitted slope.",
      "ols_simple", "slope_std_error");
  // Conditional value at risk is another name of the expected shortfall, not of the VaR.
  ask_test::expect_target(
      "Returns have mean 0.2% and standard deviation 1.5% a day; what is the conditional value at risk at 99% "
      "on 500,000?",
      "parametric_var", "cvar");
}

// What is asked is never read as a value the question states. "How much must be invested"
// asks for the sum invested, which compound interest takes, not gives; a value "later"
// (its value "in 8 years") is no value today but the sum grown; a rate's period
// ("5% a year") says nothing recurs, so one sum is no payment each period. Questions that
// state the sum and ask for its value read as before.
TEST(AskMisreadings, WhatIsAskedIsNoStatedValue) {
  const Expected cases[] = {
      {"How much should be deposited today at 4% compounded monthly to have 8,000 in 3 years?", "NEEDS_INPUT", "",
       ""},
      {"What will $3,000 be worth in 8 years at 5%?", "SOLVED", "compound_interest",
       R"({"principal":3000.0,"rate":0.05,"years":8.0})"},
      {"What is 2500 worth after 6 years at 4% a year?", "SOLVED", "compound_interest",
       R"({"principal":2500.0,"rate":0.04,"years":6.0})"},
      {"What is the future value of 1000 at 5% a year for 10 years?", "SOLVED", "compound_interest",
       R"({"principal":1000.0,"rate":0.05,"years":10.0})"},
      {"What is $3,000 received in 8 years worth today at 5%?", "SOLVED", "present_value",
       R"({"future_value":3000.0,"rate":0.05,"periods":8.0})"},
      {"What does 1000 grow to at 5% a year over 10 years?", "SOLVED", "compound_interest",
       R"({"principal":1000.0,"rate":0.05,"years":10.0})"},
      // What a sum will be worth, interest unqualified, is compounded; what it is worth now
      // is no value at the end.
      {"How much will $4,000 be worth in 6 years at 5% interest?", "SOLVED", "compound_interest",
       R"({"principal":4000.0,"rate":0.05,"years":6.0})"},
      {"I will receive $9,000 in 4 years. At 6% interest, what is that worth to me now?", "SOLVED",
       "present_value", R"({"future_value":9000.0,"rate":0.06,"periods":4.0})"},
      // One deposit, where nothing recurs, is no payment made every period.
      {"My 1,500 deposit earns 3% a year. What will the deposit be worth in 9 years?", "SOLVED", "compound_interest",
       R"({"principal":1500.0,"rate":0.03,"years":9.0})"},
      {"I make a 300 deposit every month for 24 months at 0.5% a month. How much will I have?", "SOLVED",
       "future_value_annuity", R"({"payment":300.0,"rate":0.005,"periods":24.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "How much will I have" asks for an amount later, as plainly as the word "future"; "will I
// have to save" asks what must be paid, and "worth today" what it is worth now. Interest
// compounded monthly is added monthly: no amount paid every month.
TEST(AskMisreadings, WhatThereWillBeLaterIsAFutureValue) {
  const Expected cases[] = {
      {"I deposit 250 at the close of every month for 48 months at 0.3% a month. What will I have then?", "SOLVED",
       "future_value_annuity", R"({"payment":250.0,"rate":0.003,"periods":48.0,"timing":"ordinary"})"},
      {"I pay 300 a month for 10 years at 0.5% a month. How much will it be worth today?", "SOLVED",
       "present_value_annuity", R"({"payment":300.0,"rate":0.005,"periods":120.0})"},
      {"If I leave 3000 in an account at 6% compounded quarterly, how much will I have after 8 years?", "SOLVED",
       "compound_interest", R"({"principal":3000.0,"rate":0.06,"years":8.0,"periods_per_year":4})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // What must be saved is stated already: no value at the end answers it.
  const Value got = ov::ask::ask_question(
      ef::get_model(), "I deposit 250 at the close of every month for 48 months at 0.3% a month. How much will I need to save?");
  EXPECT_NE(text_of(got, "outcome"), "SOLVED") << ov::json::write(got.get("inputs"));
  const Value must = ov::ask::ask_question(
      ef::get_model(), "I deposit 250 at the close of every month for 48 months at 0.3% a month. How much must I save?");
  EXPECT_NE(text_of(must, "outcome"), "SOLVED") << ov::json::write(must.get("inputs"));
}

// A rate stated for one period is no rate over another: "1% a month" is no annual rate of
// 1%. A rate stated for the input's own period reads as before.
TEST(AskMisreadings, ARatePerMonthIsNoAnnualRate) {
  const Expected cases[] = {
      {"What is the simple interest on 1000 at 1% a month for 2 years?", "NEEDS_INPUT", "simple_interest", ""},
      {"What is the monthly payment on a 20000 loan at 0.5% a month for 5 years?", "NEEDS_INPUT", "loan_payment", ""},
      {"What is the simple interest on 1000 at 6% a year for 2 years?", "SOLVED", "simple_interest",
       R"({"principal":1000.0,"rate":0.06,"years":2.0})", 1120.0},
      // Letters joined by points say the period too.
      {"Simple interest on 1000 at 1% p.m. for 2 years?", "NEEDS_INPUT", "simple_interest", ""},
      {"Simple interest on 1000 at 6% p.a. for 2 years?", "SOLVED", "simple_interest",
       R"({"principal":1000.0,"rate":0.06,"years":2.0})", 1120.0},
      {"Simple interest on 1000 at 6% p/a for 2 years?", "SOLVED", "simple_interest",
       R"({"principal":1000.0,"rate":0.06,"years":2.0})", 1120.0},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "now" said beside a value that holds now ("the yield right now is 6.2%", "costs 4,000 now",
// "have now made 60 payments") or after a span it counts from ("a year from now") is read;
// beside a sum to have later it is not.
TEST(AskMisreadings, NowBesideAValueThatHoldsNow) {
  const Expected cases[] = {
      {"A 1,000 par bond with a 5% coupon has 7 years left; the market yield right now is 6.2%. What is it worth?",
       "SOLVED", "bond_price", R"({"face":1000.0,"coupon_rate":0.05,"years":7.0,"ytm":0.062})"},
      {"I want 10,000 five years from now; earning 4% a year, what should I invest today?", "SOLVED", "present_value",
       R"({"future_value":10000.0,"rate":0.04,"periods":5.0})"},
      {"Project A costs 4,000 now and returns 1,300, 1,600 and 1,900; project B costs 5,000 now and returns "
       "1,500, 2,000 and 2,500. At what rate are their NPVs equal?",
       "SOLVED", "crossover_rate",
       R"({"cash_flows_a":[-4000.0,1300.0,1600.0,1900.0],"cash_flows_b":[-5000.0,1500.0,2000.0,2500.0]})"},
      {"How much will I have in 6 years if I want 8,000 now at 3% a year?", "NEEDS_INPUT", "", ""},
      // After the value with a stress between, or before the verb that states it.
      {"Gilts yield 3.5% just now, the market should return 8% and the fund's beta is 0.9. What return should "
       "it earn?",
       "SOLVED", "capm", R"({"risk_free":0.035,"beta":0.9,"market_return":0.08})"},
      {"We took a $180,000 mortgage over 25 years at 4.2%, paid monthly, and have now made 60 payments. What "
       "is still owed?",
       "SOLVED", "loan_balance",
       R"({"principal":180000.0,"annual_rate":0.042,"years":25.0,"payments_made":60,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A frequency right after a coupon rate says how often the coupon is paid: the rate stays a
// year's ("coupon 4% semiannually", "cpn 4% s/a"). After any other rate it is the rate's period.
TEST(AskMisreadings, AFrequencyAfterACouponRateIsHowOftenItIsPaid) {
  const char* paid_twice = R"({"price":962.5,"face":1000.0,"coupon_rate":0.04,"years":6.0,"frequency":2})";
  const Expected cases[] = {
      {"Price 962.50, par 1000, coupon 4% semiannually, 6 years to maturity. Yield to maturity?", "SOLVED",
       "bond_ytm", paid_twice},
      {"YTM? px 962.50; par 1000; cpn 4% s/a; 6 yrs", "SOLVED", "bond_ytm", paid_twice},
      {"A 1000 bond with a coupon of 7% quarterly and 3 years left yields 6%. What is its price?", "SOLVED",
       "bond_price", R"({"face":1000.0,"coupon_rate":0.07,"years":3.0,"ytm":0.06,"frequency":4})"},
      {"Simple interest on 1000 at 3% semiannually for 2 years?", "NEEDS_INPUT", "simple_interest", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// An amount each period ("2,500 a year", "payments of 400") is no lump sum, and payments
// that come more often than the yearly rate and span they are given with are counted in
// their own periods: the rate per period is the yearly rate over the payments in a year.
TEST(AskMisreadings, RecurringAmountsAreNoLumpSums) {
  const Expected cases[] = {
      {"What is the present value of receiving 2,500 a year for 8 years at 5%?", "SOLVED", "present_value_annuity",
       R"({"payment":2500.0,"rate":0.05,"periods":8.0})"},
      {"What is the present value of 2,500 received in 8 years at 5%?", "SOLVED", "present_value",
       R"({"future_value":2500.0,"rate":0.05,"periods":8.0})"},
      {"Monthly payments of 400 for 3 years at 6% a year: what are they worth today?", "SOLVED",
       "present_value_annuity", R"({"payment":400.0,"rate":0.005,"periods":36.0})"},
      {"Quarterly payments of 1,000 for 5 years at 8% a year compounded quarterly: what is their present value?",
       "SOLVED", "present_value_annuity", R"({"payment":1000.0,"rate":0.02,"periods":20.0})"},
      // The verb that puts one sum in says nothing recurs; a plural or a frequency does.
      {"We deposit 7,500 at 3% a year and leave it for 12 years. What is its future value?", "SOLVED",
       "compound_interest", R"({"principal":7500.0,"rate":0.03,"years":12.0})"},
      {"Save $7,500 at 3% for 12 years: future value?", "SOLVED", "compound_interest",
       R"({"principal":7500.0,"rate":0.03,"years":12.0})"},
      {"We deposit 750 every year at 3% for 12 years. What is the future value?", "SOLVED", "future_value_annuity",
       R"({"payment":750.0,"rate":0.03,"periods":12.0})"},
      {"Deposits of 750 at 3% a year for 12 years: what is their future value?", "SOLVED", "future_value_annuity",
       R"({"payment":750.0,"rate":0.03,"periods":12.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// What a sum is worth now is the end of its growth and what was put in its start; a value
// "from" which another "became" is the start.
TEST(AskMisreadings, WhatASumIsWorthNowIsItsEndValue) {
  constexpr const char* kGrowth = R"({"begin_value":1000.0,"end_value":1500.0,"years":5.0})";
  const Expected cases[] = {
      {"My investment is worth $1,500 now; I put in $1,000 five years ago. Annual return?", "SOLVED", "cagr", kGrowth},
      {"From $1,000, my investment became $1,500 in 5 years. Annual return?", "SOLVED", "cagr", kGrowth},
      {"Five years ago I invested $1,000; my investment is now $1,500. What annual return is that?", "SOLVED", "cagr",
       kGrowth},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "Payment number 3", "payment #3", "installment #1" pick one payment: they count no
// payments made, and the words after them ("goes to principal") count nothing.
TEST(AskMisreadings, APaymentNamedByItsNumberIsOnePayment) {
  constexpr const char* kThird =
      R"({"principal":12000.0,"annual_rate":0.08,"years":4.0,"payment_number":3,"payments_per_year":4})";
  const Expected cases[] = {
      {"A 4-year loan of 12,000 at 8% is paid quarterly. How much of payment number 3 goes to principal?", "SOLVED",
       "loan_payment_split", kThird},
      {"A 4-year loan of 12,000 at 8% is paid quarterly. How much of payment #3 goes to principal?", "SOLVED",
       "loan_payment_split", kThird},
      {"A 4-year loan of 12,000 at 8% is paid quarterly. How much of installment #2 is interest?", "SOLVED",
       "loan_payment_split",
       R"({"principal":12000.0,"annual_rate":0.08,"years":4.0,"payment_number":2,"payments_per_year":4})"},
      // As before: a count of payments made.
      {"A 4-year loan of 12,000 at 8% is paid quarterly. How much principal is repaid in the first 3 payments?",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":12000.0,"annual_rate":0.08,"years":4.0,"payments_made":3,"payments_per_year":4})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "By the end of year 20" names the moment a 20-year span ends: it restates the span and
// says nothing of when each payment falls.
TEST(AskMisreadings, TheMomentASpanEndsIsNoTimingOfPayments) {
  const Expected cases[] = {
      {"I put in 1,500 at the start of every year, 20 years running, at 5%. How much is there by the end of year 20?",
       "SOLVED", "future_value_annuity", R"({"payment":1500.0,"rate":0.05,"periods":20.0,"timing":"due"})"},
      {"Yearly deposits of 1,500 are made in arrears over 20 years at 5%. How much is there by the end of year 20?",
       "SOLVED", "future_value_annuity", R"({"payment":1500.0,"rate":0.05,"periods":20.0,"timing":"ordinary"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A count of payments spelled out is a value: where a capability takes no count (a
// perpetuity), it is a value placed nowhere, not a description to pass over.
TEST(AskMisreadings, ASpelledCountOfPaymentsIsAValue) {
  const Expected cases[] = {
      {"Present value at 6% of ten end-of-quarter payments of 300?", "NEEDS_INPUT", "present_value_annuity", ""},
      {"Present value at 6% of twelve payments of 300?", "SOLVED", "present_value_annuity",
       R"({"payment":300.0,"rate":0.06,"periods":12.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "Annualize" asks for the result scaled to a year, and "52 weeks in a year" after weekly
// returns says their count per year again.
TEST(AskMisreadings, APeriodCountThatMakesAYearSaysTheFrequencyAgain) {
  const Expected cases[] = {
      {"Monthly returns on my fund: 1.2%, -0.4%, 2.1%, 0.8%, -1.0%, 1.5%. Risk-free is 0.2% per month. Annualize "
       "the Sharpe ratio using 12 months a year.",
       "SOLVED", "sharpe_ratio",
       R"({"returns":[0.012,-0.004,0.021,0.008,-0.01,0.015],"risk_free":0.002,"periods_per_year":12})"},
      {"Weekly returns 0.5%, -0.3%, 1.1%, 0.2%, -0.8%; risk-free 0.04% a week. What is the annualized Sharpe ratio, "
       "taking 52 weeks in a year?",
       "SOLVED", "sharpe_ratio",
       R"({"returns":[0.005,-0.003,0.011,0.002,-0.008],"risk_free":0.0004,"periods_per_year":52})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "How much of installment 1 is interest" asks for a part that a loan's balance does not
// give: no reading answers with the whole instalment. A part the capability computes, or
// words after "is" that name no result ("is still owed"), read as before.
TEST(AskMisreadings, APartNoResultGivesIsNotAnsweredWithTheWhole) {
  const Expected cases[] = {
      {"A 5-year loan of 30,000 at 9% is repaid quarterly. How much of installment number 1 is interest?", "SOLVED",
       "loan_payment_split",
       R"({"principal":30000.0,"annual_rate":0.09,"years":5.0,"payment_number":1,"payments_per_year":4})"},
      {"How much of a 200,000 loan at 5% over 15 years, paid monthly, is still owed after 4 years?", "SOLVED",
       "loan_balance",
       R"({"principal":200000.0,"annual_rate":0.05,"years":15.0,"payments_made":48,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A word the capability knows only as a qualifier, followed by a noun it does not know, names
// another quantity: "excess skewness" is no excess return. A period or a participle
// before the noun ("its annual uplift") only qualifies it.
TEST(AskMisreadings, AKnownQualifierBeforeAForeignNounAsksForSomethingElse) {
  const Expected cases[] = {
      {"What is the excess skewness of these weekly returns: 0.5%, -1%, 2%, 1.5%?", "NEEDS_INPUT", "sharpe_ratio",
       ""},
      {"A flat bought for $200,000 sold for $300,000 after 8 years. What was its annual uplift?", "SOLVED", "cagr",
       R"({"begin_value":200000.0,"end_value":300000.0,"years":8.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// An aside in brackets that says a value again, by its input's name, is that value once: the
// share written before it fills no other input. An aside with another value is read apart.
TEST(AskMisreadings, AnAsideInBracketsRestatesTheValueBeforeIt) {
  const Expected cases[] = {
      {"If people consume 75 cents of every additional dollar (an MPC of 0.75), what is the spending multiplier?",
       "SOLVED", "spending_multiplier", R"({"mpc":0.75})"},
      {"With an MPC of 0.9 and 20 cents of each extra dollar going to imports, what is the spending multiplier?",
       "SOLVED", "spending_multiplier", R"({"mpc":0.9,"import_propensity":0.2})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// The share of extra income saved is the rest of the share spent: a multiplier that takes the
// share spent is not computed from it, and the doubt names the word that said so.
TEST(AskMisreadings, AShareSavedIsNoShareSpent) {
  const Expected cases[] = {
      {"Families put aside 15 cents of every extra dollar. What is the spending multiplier?", "NEEDS_INPUT",
       "spending_multiplier", ""},
      {"If the marginal propensity to save is 0.4, what is the spending multiplier?", "NEEDS_INPUT",
       "spending_multiplier", ""},
      {"Families spend 85 cents of every extra dollar. What is the spending multiplier?", "SOLVED",
       "spending_multiplier", R"({"mpc":0.85})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  const Value saved = ov::ask::ask_question(ef::get_model(), cases[1].question);
  EXPECT_NE(text_of(saved, "message").find("'save'"), std::string::npos) << text_of(saved, "message");
}

// An amount named by the noun right after it ("a $15 margin") is what that noun names: where
// it names a result of the capability and none of its inputs, it fills no input.
TEST(AskMisreadings, AnAmountNamedByAResultFillsNoInput) {
  const Expected cases[] = {
      {"Each chair sells for $40 and leaves a $15 margin; fixed costs are $3,000 a month. How many chairs must we "
       "sell to break even?",
       "NEEDS_INPUT", "break_even", ""},
      {"Each chair sells for $40 and has a variable cost of $25; fixed costs are $3,000 a month. How many chairs "
       "must we sell to break even?",
       "SOLVED", "break_even", R"({"fixed_costs":3000.0,"price":40.0,"variable_cost":25.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A count said to be what is left ("9 payments left", "9 remaining payments") counts the
// payments still to come, not those made: the word is read with the count, not as the
// "remaining" of the balance asked. Those made are the count over the term less it.
TEST(AskMisreadings, ACountOfWhatIsLeftIsNoCountMade) {
  const Expected cases[] = {
      {"On a $25,000 loan at 7% over 4 years, paid monthly, 9 payments have been made. What balance remains?",
       "SOLVED", "loan_balance", R"({"principal":25000.0,"annual_rate":0.07,"years":4.0,"payments_made":9,"payments_per_year":12})"},
      {"On a $25,000 loan at 7% over 4 years, paid monthly, 9 payments are left. What balance remains?",
       "SOLVED", "loan_balance", R"({"principal":25000.0,"annual_rate":0.07,"years":4.0,"payments_made":39,"payments_per_year":12})"},
      {"On a $25,000 loan at 7% over 4 years with 9 remaining monthly payments, what balance is outstanding?",
       "NEEDS_INPUT", "loan_balance", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// An amount "a year" recurs: it is no single return one year after the outlay, which only
// "in a year" or "a year later" says; one a month later is no flow a year's rate discounts.
TEST(AskMisreadings, AReturnIsAYearAfterTheOutlayOnlyWhenSaidSo) {
  const Expected cases[] = {
      {"A press costs $120,000 and brings in $40,000 of profit a year. What is its NPV at 9%?", "NEEDS_INPUT",
       "npv", ""},
      {"A press costs $120,000 and brings in $130,000 in a year. What is its NPV at 9%?", "SOLVED", "npv",
       R"({"rate":0.09,"cash_flows":[-120000.0,130000.0]})", -733.9449541284412},
      {"A press costs $120,000 and brings in $130,000 a year later. What is its NPV at 9%?", "SOLVED", "npv",
       R"({"rate":0.09,"cash_flows":[-120000.0,130000.0]})", -733.9449541284412},
      {"A press costs $120,000 and brings in $130,000 a month later. What is its NPV at 9%?", "NEEDS_INPUT", "npv",
       ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Exponents are those of a product of powers only: powers added to each other are another
// utility, which no capability computes.
TEST(AskMisreadings, PowersAddedToEachOtherAreNoProduct) {
  const Expected cases[] = {
      {"Her utility is U = x^0.3 + y^0.7 with a budget of 900 and prices px = 3, py = 7. How much of each good "
       "does she buy?",
       "NEEDS_INPUT", "cobb_douglas_demand", ""},
      {"Her utility is U = x^0.3 y^0.7 with a budget of 900 and prices px = 3, py = 7. How much of each good "
       "does she buy?",
       "SOLVED", "cobb_douglas_demand", R"({"alpha":0.3,"beta":0.7,"income":900.0,"price_x":3.0,"price_y":7.0})",
       90.0},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A premium paid once is the value of the cover, not the premium paid every year; rates
// "from now on" say when a series starts, not that anything is paid now.
TEST(AskMisreadings, ASinglePremiumIsNoAnnualPremium) {
  const Expected cases[] = {
      {"Death rates from now on are 0.2, 0.5 and 1 and interest is 3%. What single premium buys 20,000 of whole "
       "life cover?",
       "SOLVED", "whole_life_insurance", R"({"mortality_rates":[0.2,0.5,1.0],"interest_rate":0.03,"benefit":20000.0})",
       18745.39569352638},
      {"Death rates from now on are 0.2, 0.5 and 1 and interest is 3%. What annual premium buys 20,000 of whole "
       "life cover?",
       "SOLVED", "net_premium_whole_life",
       R"({"mortality_rates":[0.2,0.5,1.0],"interest_rate":0.03,"benefit":20000.0})", 8703.658930921325},
      {"What is the one-off premium on 20,000 of whole life cover if death rates are 0.2, 0.5 and 1 and interest "
       "is 3%?",
       "SOLVED", "whole_life_insurance", R"({"mortality_rates":[0.2,0.5,1.0],"interest_rate":0.03,"benefit":20000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A quantity measured at a price is of the good that price is of: sales of one good against
// the price of another give the cross-price elasticity.
TEST(AskMisreadings, AQuantityIsOfTheGoodItsPriceIsOf) {
  const Expected cases[] = {
      {"When the price of bread rises from $2 to $2.50, sales of butter fall from 800 to 700 packs. What is the "
       "elasticity?",
       "SOLVED", "cross_price_elasticity",
       R"({"price_other_1":2.0,"quantity_1":800.0,"price_other_2":2.5,"quantity_2":700.0})", -0.6},
      {"When the price of bread rises from $2 to $2.50, sales of bread fall from 800 to 700 loaves. What is the "
       "elasticity?",
       "SOLVED", "arc_price_elasticity", R"({"price_1":2.0,"quantity_1":800.0,"price_2":2.5,"quantity_2":700.0})",
       -0.6},
      {"The price of good X rises from 4 to 5 and the quantity demanded of X falls from 10 to 8. Elasticity?",
       "SOLVED", "arc_price_elasticity", R"({"price_1":4.0,"quantity_1":10.0,"price_2":5.0,"quantity_2":8.0})", -1.0},
      // The good may be named before the noun of what is bought; a name is no good.
      {"As the price of jam climbed from $3 to $3.60, daily scone orders at the cafe dropped from 120 to 105. What "
       "is the elasticity?",
       "SOLVED", "cross_price_elasticity",
       R"({"price_other_1":3.0,"quantity_1":120.0,"price_other_2":3.6,"quantity_2":105.0})"},
      {"As the price of jam climbed from $3 to $3.60, Acme orders at the cafe dropped from 120 to 105. What is the "
       "elasticity?",
       "SOLVED", "arc_price_elasticity", R"({"price_1":3.0,"quantity_1":120.0,"price_2":3.6,"quantity_2":105.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Coins count in a number spelled out as in digits: "forty cents" is 0.40, not 40.
TEST(AskMisreadings, CoinsSpelledOutArePartsOfTheWhole) {
  const char* value = R"({"required_return":0.08,"growth":0.03,"dividend":0.4})";
  const Expected cases[] = {
      {"The last dividend was forty cents; it grows 3% a year forever and I want 8%. What is the share worth?",
       "SOLVED", "gordon_growth", value},
      {"The last dividend was 40 cents; it grows 3% a year forever and I want 8%. What is the share worth?", "SOLVED",
       "gordon_growth", value},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A count of things priced right after it ("80,000 units at $45 each") is no amount of money,
// though the price is per the thing it counts.
TEST(AskMisreadings, ACountOfThingsPricedIsNoMoney) {
  ask_test::expect_not_solved_by(
      "Output of 80,000 units at $45 each, variable cost $20 per unit and fixed costs of $600k: what is the "
      "break-even quantity?",
      "break_even");
  expect_reading({"A price of $45 each, variable cost $20 per unit and fixed costs of $600k: what is the break-even "
                  "quantity?",
                  "SOLVED", "break_even", R"({"fixed_costs":600000.0,"price":45.0,"variable_cost":20.0})", 24000.0});
}

// A sum needed by a time to come ("needs $8,000 in 4 years") is a goal, no payment each period.
TEST(AskMisreadings, ASumNeededLaterIsNoPayment) {
  ask_test::expect_not_solved_by("Our club needs $8,000 for new kit in 4 years. The bank pays 3% per annum "
                                 "compounded yearly. What equal deposit, made as each year ends, covers it?",
                                 "present_value_annuity");
  expect_reading({"We want $50,000 for a boat in 7 years and the fund yields 4% per annum compounded yearly. What "
                  "level deposit at every year's end does that take?",
                  "SOLVED", "sinking_fund", R"({"future_value":50000.0,"rate":0.04,"periods":7.0,"timing":"ordinary"})",
                  6330.480601975211});
}

// Words around the values that name nothing of the reading: a count in words pointing back at
// things said ("the two funds"), an ordinal of something the capability has no word for ("my
// first car"); and a verb of change with its object between it and "by" signs the change.
TEST(AskMisreadings, WordsThatPointBackOrOrderOtherThingsStateNothing) {
  const Expected cases[] = {
      {"Ben has 55% of his savings in an index fund with expected return 9% and standard deviation 16%, and the "
       "rest in a bond fund with expected return 3.5% and standard deviation 5%. The correlation between those two "
       "funds is 0.1. What is the standard deviation of his portfolio?",
       "SOLVED", "two_asset_portfolio",
       R"({"weight_1":0.55,"return_1":0.09,"return_2":0.035,"sd_1":0.16,"sd_2":0.05,"correlation":0.1})"},
      {"When she got her first job she began putting 200 monthly into savings that pay 0.4% a month. How much "
       "will they hold after 60 months?",
       "SOLVED", "future_value_annuity", R"({"payment":200.0,"rate":0.004,"periods":60.0})"},
      // A thing the capability's texts speak of but count nothing of, as a loan speaks of cars.
      {"Buying my first car: 12,000 borrowed over 4 years at 7% APR, paid monthly. What is the monthly payment?",
       "SOLVED", "loan_payment", R"({"principal":12000.0,"annual_rate":0.07,"years":4.0,"payments_per_year":12})"},
      {"With an MPC of 0.8, how much does GDP change when the state cuts its spending on defence by 12 billion?",
       "SOLVED", "spending_multiplier", R"({"mpc":0.8,"spending_change":-12000000000.0})"},
      // The thing ordered is the noun past how often it falls, and a repayment is a payment: the
      // loan's level payment answers neither.
      {"Boat finance, 25,000 at 8% for 6 years, paid each quarter. In the first quarterly payment, how much is "
       "interest?",
       "NEEDS_INPUT", "", ""},
      {"Tractor finance, 30,000 at 7% for 5 years with monthly repayments. Of the first monthly repayment, what part "
       "goes on interest?",
       "NEEDS_INPUT", "", ""},
      // The one picked, said again by its ordinal, is read once.
      {"A 12,000 loan over 3 years at 6% is repaid monthly. Take repayment number 5: how much of that 5th "
       "repayment goes on interest?",
       "SOLVED", "loan_payment_split",
       R"({"principal":12000.0,"annual_rate":0.06,"years":3.0,"payment_number":5,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// An ordinal picks a payment by whatever name the payments go by, past a word of kind ("my 4th
// car payment"); the part asked is of that payment, whose words name no result asked; and an
// ordinal equal to the term ("the 4th" of a 4-year loan) still picks one.
TEST(AskMisreadings, AnOrdinalPicksAPaymentByAnyNameAndItsPartIsAsked) {
  const char* loan = R"({"principal":15000.0,"annual_rate":0.05,"years":4.0,"payment_number":4})";
  const Expected cases[] = {
      {"How much of the fourth instalment is interest on a 15,000 loan over 4 years at 5%?", "SOLVED",
       "loan_payment_split", loan, 58.948500560975},
      {"On a 15,000 loan over 4 years at 5%, how much of my 4th car payment goes to principal?", "SOLVED",
       "loan_payment_split", loan},
      {"What part of my fourth car payment is interest, on a 15,000 loan over 4 years at 5%?", "SOLVED",
       "loan_payment_split", loan, 58.948500560975},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Amounts of thousands are no chances of death; periods numbered in a range of words ("years one
// to four") say when flows fall; and the capability the asked words name by a keyword
// ("net present value") keeps the question from a look-alike that only knows a word beside it.
TEST(AskMisreadings, AmountsAreNoChancesAndTheNamedCapabilityKeepsItsQuestion) {
  const char* flows = R"({"rate":0.09,"cash_flows":[-80000.0,25000.0,30000.0,28000.0,20000.0]})";
  const Expected cases[] = {
      {"An extruder bought for 80,000 today returns 25,000, 30,000, 28,000 and 20,000 in years one to four. Money "
       "costs 9%: what net present value does this machine have?",
       "SOLVED", "npv", flows},
      {"An extruder bought for 80,000 today returns 25,000, 30,000, 28,000 and 20,000 in years 1 through 4. Money "
       "costs 9%: what net present value does this machine have?",
       "SOLVED", "npv", flows},
  };
  for (const Expected& e : cases) expect_reading(e);
  const Value got = ov::ask::ask_question(
      ef::get_model(),
      "A policy pays 50,000 on death within 3 years; interest is 4% and the yearly amounts are 2,000, 2,500 and "
      "3,000. What single premium covers it?");
  EXPECT_EQ(text_of(got, "outcome"), "NEEDS_INPUT");
  EXPECT_EQ(got.get("inputs").find("mortality_rates"), nullptr);
}

// What something sells or trades for is a price, never a span of time, however near a word of
// time it stands ("six months to expiration sells for 4.20").
TEST(AskMisreadings, WhatSomethingSellsForIsNoSpan) {
  const Value got = ov::ask::ask_question(
      ef::get_model(),
      "A call with strike 55 and six months to expiration sells for 4.20, while the shares trade at 53; the rate "
      "is 5%. By put-call parity, what is the put worth?");
  ASSERT_NE(got.get("inputs").find("time"), nullptr);
  EXPECT_EQ(got.get("inputs").get("time").as_double(), 0.5);
}

}  // namespace

// A rise said of an amount paid every period grows that amount: it is never the interest rate
// of an annuity of it. A rise said of the money saved is what it earns.
TEST(AskMisreadings, ARiseOfAnAmountPaidEachPeriodIsNoInterestRate) {
  const Expected cases[] = {
      {"The lease is 900 a month and climbs 4% a year. What will it be in 6 years?", "NEEDS_INPUT", "", ""},
      {"I put away 300 a month and the account grows 5% a year. What will it hold after 8 years?", "SOLVED",
       "future_value_annuity", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}
