// A word whose meaning changes what is computed is read only where its meaning enters the
// values: periods agree with the periods the capability declares, kinds are ones it
// computes, changes go "to" a level or "by" an amount. Each table holds questions that are
// read, beside questions whose word no reading of the capability uses, which are not
// answered and whose message names the word.
#include <gtest/gtest.h>

#include <string>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_not_read;
using ask_test::expect_reading;
using ask_test::NotRead;

TEST(AskAgreement, PeriodsOfTheValuesAgreeOrTheReadingIsDoubted) {
  const Expected read[] = {
      {"Treasury bills yield 0.25% a month and the market returns 0.8% a month. With a beta of 1.3, what monthly "
       "return does the CAPM give?",
       "SOLVED", "capm", R"({"risk_free":0.0025,"beta":1.3,"market_return":0.008})"},
      {"A bakery's fixed costs are $12,000 a month; each loaf sells at $4 and costs $1.50 to make. How many loaves "
       "a month does it need to sell to break even?",
       "SOLVED", "break_even", R"({"fixed_costs":12000.0,"price":4.0,"variable_cost":1.5})"},
      {"What is the present value of a cash flow of $800 one year from now that grows 3% a year forever, "
       "discounted at 10%?",
       "SOLVED", "growing_perpetuity", R"({"first_payment":800.0,"rate":0.1,"growth":0.03})"},
      // A period said before the compounding, which says its own, is the rate's.
      {"What is the present value of $250 paid at the end of each month for 3 years at 1% monthly compounded "
       "monthly?",
       "SOLVED", "present_value_annuity", R"({"payment":250.0,"rate":0.01,"periods":36.0,"timing":"ordinary"})"},
      {"What is the present value of $250 paid at the end of each month for 3 years at 12% monthly compounded?",
       "SOLVED", "present_value_annuity", R"({"payment":250.0,"rate":0.01,"periods":36.0,"timing":"ordinary"})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"Treasury bills yield 0.25% a month and the market should return 8% a year. With a beta of 1.3, what return "
       "does the CAPM give?",
       "", "capm"},
      {"A bakery's fixed costs are $12,000 a month; each loaf sells at $4 and costs $1.50 to make. How many loaves "
       "must it sell each year to break even?",
       "", "break_even"},
      {"The firm pays a quarterly dividend of $0.50 that grows 5% a year, and shareholders want 9%. What is a share "
       "worth by the Gordon model?",
       "quarterly", "gordon_growth"},
      {"At 1.2% a month, what is the NPV of the yearly cash flows -5000, 2000, 2000 and 2000?", "", "npv"},
      // "One year from now" of the first flow sets the period: a growth per quarter is not its.
      {"What is the present value of a cash flow of $800 one year from now that grows 3% a quarter forever, "
       "discounted at 10%?",
       "quarter", "growing_perpetuity"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

TEST(AskAgreement, AWordOfHowOftenInAnUnlistedFormIsNamed) {
  const NotRead unread[] = {
      {"What does a 30,000 loan at 6% over 4 years cost each calendar quarter?", "quarter", "loan_payment"},
      {"What does 8,000 grow to in 5 years at 4% compounded hourly?", "hourly", "compound_interest"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

// "Six-monthly", "two-weekly", "four-monthly": a count joined to a frequency says every so
// many of its periods; the count is no value of its own.
TEST(AskAgreement, ACountJoinedToAFrequencyDividesIt) {
  const std::string loan = "A 30,000 loan at 6% over 4 years is repaid in ";
  const struct {
    const char* said;
    int per_year;
  } cases[] = {{"six-monthly instalments", 2}, {"two-weekly payments", 26}, {"four-monthly instalments", 3}};
  for (const auto& c : cases) {
    const std::string inputs = R"({"principal":30000.0,"annual_rate":0.06,"years":4.0,"payments_per_year":)" +
                               std::to_string(c.per_year) + "}";
    const std::string question = loan + c.said + ". How large is each one?";
    expect_reading({question.c_str(), "SOLVED", "loan_payment", inputs.c_str()});
  }
}

// "The yearly death probabilities ... are": a frequency right before the noun of a list is
// said of the list, and agrees with the period its items are for or is named.
TEST(AskAgreement, AFrequencyBeforeAListsNounIsSaidOfTheList) {
  expect_reading({"The yearly death probabilities for the next four years are 1%, 1.5%, 2% and 3%. What is the chance "
                  "of surviving all four years?",
                  "SOLVED", "survival_probability", R"({"mortality_rates":[0.01,0.015,0.02,0.03],"years":4})"});
  expect_not_read({"The weekly death probabilities for the next four years are 1%, 1.5%, 2% and 3%. What is the "
                   "chance of surviving all four years?",
                   "weekly", "survival_probability"});
}

// Once a year before a yearly value is its period where nothing counts times a year; in what is
// asked it says what recurs, which a sum with interest does not pay.
TEST(AskAgreement, OnceAYearIsThePeriodOfAYearlyValue) {
  expect_reading({"The annual dividend just paid was 1.90 and dividends grow 2% a year. With a 7% required return, "
                  "what is a share worth?",
                  "SOLVED", "gordon_growth", R"({"required_return":0.07,"growth":0.02,"dividend":1.9})"});
  ask_test::expect_not_solved_by("What annual sum could I draw for 15 years out of 250,000 invested at 4%?",
                                 "simple_interest");
}

TEST(AskAgreement, AnOrdinalIsReadOnlyAsAPosition) {
  const Expected read[] = {
      {"On a 20,000 loan at 7% over 5 years with monthly payments, how much of the 13th payment is interest?",
       "SOLVED", "loan_payment_split", ""},
      // An ordinal spelled out is the same position.
      {"On a 20,000 loan at 7% over 5 years with monthly payments, how much of the thirteenth payment is interest?",
       "SOLVED", "loan_payment_split",
       R"({"principal":20000.0,"annual_rate":0.07,"years":5.0,"payment_number":13,"payments_per_year":12})"},
      {"On a 20,000 loan at 7% over 5 years with monthly payments, how much of the twenty-fourth payment is interest?",
       "SOLVED", "loan_payment_split",
       R"({"principal":20000.0,"annual_rate":0.07,"years":5.0,"payment_number":24,"payments_per_year":12})"},
      // The last one's number is the count: the term times the payments a year, stated or not.
      {"On a 20,000 loan at 7% over 5 years with monthly payments, how much of the final payment is interest?",
       "SOLVED", "loan_payment_split",
       R"({"principal":20000.0,"annual_rate":0.07,"years":5.0,"payment_number":60,"payments_per_year":12})"},
      {"On a 20,000 loan at 7% over 5 years paid quarterly, how much of the last payment is interest?", "SOLVED",
       "loan_payment_split",
       R"({"principal":20000.0,"annual_rate":0.07,"years":5.0,"payment_number":20,"payments_per_year":4})"},
      {"On a 20,000 loan at 7% over 5 years, how much of the last payment is interest?", "SOLVED",
       "loan_payment_split", R"({"principal":20000.0,"annual_rate":0.07,"years":5.0,"payment_number":60})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"On a 20,000 loan at 7% over 5 years with monthly payments, how much of the penultimate payment is interest?",
       "penultimate payment", "loan_payment_split"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

// "How much of W is X" asks for a result that is a part of W; a capability whose results
// are not parts of W does not answer it, whether W is one of its results or a value given.
TEST(AskAgreement, APartAskedIsAResultOfItsWhole) {
  expect_reading({"On a 20,000 loan at 7% over 5 years with monthly payments, how much of the 7th payment is "
                  "principal?",
                  "SOLVED", "loan_payment_split", ""});
  const std::pair<const char*, const char*> not_answered[] = {
      {"I borrowed 200,000 for 25 years at 4.8% with monthly payments. How much of the payment goes to interest?",
       "loan_payment"},
      {"I deposit 300 a month for 10 years at 5% a year compounded monthly. How much of each deposit goes to "
       "interest?",
       "future_value_annuity"},
      {"I save 300 a month for 10 years at 5% a year. How much of the final deposit is interest?",
       "future_value_annuity"},
  };
  for (const auto& [question, capability] : not_answered) ask_test::expect_not_solved_by(question, capability);
}

// An amount paid some times a year, or each period with a word or two between ("in
// advance", "into a savings plan"), recurs: it is no sum paid once nor a goal.
TEST(AskAgreement, AnAmountSaidToFallOftenRecurs) {
  const Expected read[] = {
      {"300 goes in in advance each month for 5 years at 6% compounded monthly. How much is there at the end?",
       "SOLVED", "future_value_annuity", R"({"payment":300.0,"rate":0.005,"periods":60.0,"timing":"due"})"},
      {"I pay 500 into a savings plan twice a year for 10 years at 6% a year compounded semiannually. What will it "
       "be worth at the end?",
       "SOLVED", "future_value_annuity", R"({"payment":500.0,"rate":0.03,"periods":20.0})"},
  };
  for (const Expected& e : read) expect_reading(e);
  ask_test::expect_not_solved_by("I pay 500 into a fund four times a year for 10 years. It earns 8% a year compounded "
                                 "quarterly. What will it be worth at the end?",
                                 "compound_interest");
}

// A yearly effective rate ("APY") is the nominal rate of interest compounded once a year: said
// of yearly compounding, or where the compounding is unsaid and yearly by default, it is read;
// beside more frequent compounding it is no nominal rate.
TEST(AskAgreement, AYearlyEffectiveRateIsTheRateOfYearlyCompounding) {
  const Expected read[] = {
      {"Her savings bond yields 3.1% APY. What is 7,500 worth after 5 years?", "SOLVED", "compound_interest",
       R"({"principal":7500.0,"rate":0.031,"years":5.0})"},
      {"Her savings bond yields 3.1% APY, compounded once a year. What is 7,500 worth after 5 years?", "SOLVED",
       "compound_interest", R"({"principal":7500.0,"rate":0.031,"years":5.0,"periods_per_year":1})"},
  };
  for (const Expected& e : read) expect_reading(e);
  expect_not_read({"Her savings bond yields 3.1% APY compounded quarterly. What is 7,500 worth after 5 years?", "APY",
                   "compound_interest"});
}

TEST(AskAgreement, AKindTheCapabilityDoesNotComputeIsNamed) {
  const Expected read[] = {
      {"What is a 6-month European put worth with the stock at 40, strike 42, a 3% rate and 30% volatility?", "SOLVED",
       "black_scholes", ""},
      // Interest said not to compound is simple, though "compounded" stands inside the phrase.
      {"A note earns 5% a year, not compounded. What interest does 2,000 earn over 4 years?", "SOLVED",
       "simple_interest", ""},
      // A rate said effective is no nominal rate, though the capability gives an effective one.
      {"Which rate compounded monthly gives an effective yearly rate of 6%?", "SOLVED", "nominal_rate",
       R"({"effective_rate":0.06,"periods_per_year":12})"},
      {"What is the effective annual rate of 6% compounded monthly?", "SOLVED", "effective_annual_rate",
       R"({"rate":0.06,"periods_per_year":12})"},
      {"With a riskless rate of 3%, a beta of 1.2 and a market return of 8%, what risk premium does the stock earn?",
       "SOLVED", "capm", R"({"risk_free":0.03,"beta":1.2,"market_return":0.08})"},
      // Compounding said at a frequency is no continuous compounding, whatever period the rate agrees with.
      {"What does 4,000 become in 9 years at 5% with semiannual compounding?", "SOLVED", "compound_interest",
       R"({"principal":4000.0,"rate":0.05,"years":9.0,"periods_per_year":2})"},
      {"At 7% a year with annual compounding, what is 2,500 worth after 6 years?", "SOLVED", "compound_interest",
       R"({"principal":2500.0,"rate":0.07,"years":6.0,"periods_per_year":1})"},
      {"What does 4,000 become in 9 years at 5% compounded continuously?", "SOLVED", "continuous_compounding",
       R"({"principal":4000.0,"rate":0.05,"years":9.0})"},
      // Option models take continuously compounded rates: saying so is their kind.
      {"A European put has strike 30 on a stock at 28, 9 months left, volatility 35% and a risk-free rate of 2% "
       "compounded continuously. What is it worth?",
       "SOLVED", "black_scholes", R"({"spot":28.0,"strike":30.0,"time":0.75,"rate":0.02,"volatility":0.35})"},
      // A kind said of a stated value, to a capability of no such kinds, is the value's as given.
      {"A machine costs 90,000 and should bring after-tax cash inflows of 25,000 at the end of each of the next "
       "five years. What is its IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-90000.0,25000.0,25000.0,25000.0,25000.0,25000.0]})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"What is a 6-month American put worth with the stock at 40, strike 42, a 3% rate and 30% volatility?",
       "American", "black_scholes"},
      {"Price a 6-month Asian call with the stock at 40, strike 42, a 3% rate and 30% volatility.", "Asian",
       "black_scholes"},
      {"A European call on a stock at 60, strike 65, 1 year, volatility 25% and a risk-free rate of 4% compounded "
       "annually: what is it worth?",
       "compounded annually", "black_scholes"},
      {"What is the monthly payment on an interest-only loan of 100,000 at 5% for 10 years?", "interest-only",
       "loan_payment"},
      {"What is the monthly payment on a 200,000 mortgage at an effective annual rate of 6% over 30 years?",
       "effective", "loan_payment"},
      {"What simple interest does 5,000 earn at 4% compounded quarterly over 3 years?", "compounded",
       "simple_interest"},
      {"What will 5,000 grow to at 4% a year charged on the principal only over 3 years, compounded yearly?",
       "principal only", "compound_interest"},
      {"Price a forward-starting call on a stock at 40, strike 42, 6 months, a 3% rate and 30% volatility.",
       "forward-starting", "black_scholes"},
      {"A $50,000 whole life policy pays at the moment of death; death rates 0.02, 0.05, 0.2, 1 and interest 4%. "
       "What is its net single premium?",
       "moment of death", "whole_life_insurance"},
      {"What is the Spearman correlation between 3, 1, 4, 1, 5 and 9, 2, 6, 5, 3?", "Spearman", "correlation"},
      {"What is the harmonic mean of these yearly returns: 4%, 6%, -2%, 9%?", "harmonic", "mean_returns"},
      {"Demand is Qd = 90 - 3P and supply Qs = 6 + 4P. With a rent control of 14, how much is traded?", "", ""},
      {"Demand is Qd = 90 - 3P and supply Qs = 6 + 4P. A subsidy of 2 per unit is paid to sellers. How much is "
       "traded?",
       "subsidy", "per_unit_tax"},
      {"A monopolist that can price discriminate faces P = 70 - 2Q and a marginal cost of 6. What output does it "
       "choose?",
       "discriminate", "monopoly"},
      {"A monopolist with a marginal cost of 6 serves two separate markets, P = 70 - 2Q and P = 50 - Q. What "
       "output does it choose?",
       "separate markets", "monopoly"},
      {"A monopolist facing P = 90 - 3Q with a marginal cost of 12 charges every buyer the most that buyer would "
       "pay. What is its profit?",
       "charges every buyer", "monopoly"},
      {"A $20,000 whole life policy pays the instant that death happens; death rates 0.1, 0.3, 1 and interest 5%. "
       "What is its net single premium?",
       "instant that death", "whole_life_insurance"},
      // A premium over the riskless rate is no return of the market, though the capability
      // may be asked for the stock's premium.
      {"The riskless rate is 3%, the beta 1.2 and the market risk premium 5%. What return does CAPM give?",
       "premium", "capm"},
      // Parity here gives the put from the call; a put's price is no call's.
      {"A European put sells for $2.40 with the stock at 31, strike 30, 4 months left and a 3% continuous rate. "
       "What must the call with the same terms cost?",
       "put", "put_call_parity"},
      {"What is the 99% one-day Monte Carlo VaR for a mean daily return of 0.05% and a daily standard deviation "
       "of 1.2%?",
       "Monte Carlo", "parametric_var"},
      {"A 6-year bond with a 4% coupon and $100 face yields 5% and is bought between coupon dates. What does it "
       "cost?",
       "between coupon dates", "bond_price"},
      {"A 6-year bond with a 4% coupon and $100 face sells for $96. What is its after-tax yield?", "after-tax",
       "bond_ytm"},
      // Said of a span later, not of a value: what is asked is after tax.
      {"Put 10,000 in a deposit at 5% compounded yearly. What will it grow to after taxes in 10 years?",
       "after taxes", "compound_interest"},
      {"What is the key rate duration of a 6-year bond with a 4% coupon and $100 face at a 5% yield?", "key rate",
       "bond_duration"},
      {"With no short selling, what weights give the least variance for two assets of volatility 10% and 30% with "
       "correlation 0.9?",
       "no short selling", "min_variance_two_asset"},
      {"With an MPC of 0.75, what is the balanced-budget multiplier?", "balanced-budget", "spending_multiplier"},
      {"Banks must hold 8% of deposits and keep another 2% as excess reserves. What is the simple money "
       "multiplier?",
       "excess reserves", "money_multiplier"},
      {"Base-year prices 4 and 6 with quantities 30 and 10; current prices 5 and 6.6 with quantities 28 and 12. "
       "What is the chained price index?",
       "", ""},
      {"Fit a line through the origin to y = 3, 5, 8, 9 against x = 1, 2, 3, 4. What is the slope?",
       "through the origin", "ols_simple"},
      {"Prices ran 50, 60, 45, 70, 40, 55. What is the average drawdown?", "average drawdown", "max_drawdown"},
      {"Daily returns have mean 0.1% and standard deviation 2% and follow a Student t distribution. What is the 99% "
       "one-day VaR?",
       "Student", "parametric_var"},
      {"A 3-year term policy of $80,000 with a return-of-premium rider; death rates 0.01, 0.02, 0.03 and interest "
       "5%. What is its net single premium?",
       "return-of-premium", "term_insurance"},
      {"With a beta of 0.9, a 2% risk-free rate and a 7% market return, what return does the Fama-French model "
       "give?",
       "Fama-French", "capm"},
      {"Next year's dividend is $3, growing 5% a year, and investors require 8%. What is the present value of "
       "growth opportunities?",
       "growth opportunities", ""},
      {"Two firms compete on price, Bertrand style, facing P = 120 - Q with marginal costs of 15 each. What price "
       "results?",
       "", "cournot"},
      {"A monopolist faces P = 90 - 3Q and a marginal cost of 12. What output maximizes revenue?", "maximizes revenue",
       "monopoly"},
      {"What is the modified Sharpe ratio of monthly returns 1%, -2%, 3%, 2% with a risk-free rate of 0.2%?",
       "modified Sharpe", "sharpe_ratio"},
      {"What is the Blume-adjusted beta of returns 2%, -1%, 3%, 1% against market returns 1%, -1%, 2%, 1%?", "", ""},
      {"What is the covariance of 2, 4, 6, 9 and 1, 3, 2, 5 by the population formula?", "population formula",
       "correlation"},
      {"Market shares are 40%, 25%, 20% and 15%. What is the HHI if the two smallest firms merge?", "merge",
       "herfindahl_index"},
      {"A collection bought for $4,000 sold for $7,500 after 9 years. What was its yearly growth adjusted for "
       "inflation?",
       "adjusted for inflation", "cagr"},
      {"A 7-year bond with a 4% annual coupon and a 1,000 face is priced at a 5% benchmark yield plus a credit "
       "spread of 2%. What is it worth?",
       "credit spread", "bond_price"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

// When in each period a stated amount falls is read only where it agrees with when the
// capability's payments fall, though the amount's own period is read with it.
TEST(AskAgreement, WhenAnAmountFallsMustAgreeWithTheCapabilitysTiming) {
  const Expected read[] = {
      {"A life annuity pays $5,000 at the start of each year for up to 4 years while the holder lives. Death rates "
       "0.02, 0.03, 0.04, 0.05; interest 5%. What is its present value?",
       "SOLVED", "temporary_annuity_due", ""},
      {"A project costs $30,000 and brings $9,000 at the end of each year for 5 years. At 8%, what is its equivalent "
       "annual annuity?",
       "SOLVED", "equivalent_annual_annuity", ""},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"A life annuity pays $5,000 at the end of each year for up to 4 years while the holder lives. Death rates "
       "0.02, 0.03, 0.04, 0.05; interest 5%. What is its present value?",
       "end of each year", "temporary_annuity_due"},
      {"A project costs $30,000 and brings $9,000 at the start of each year for 5 years. At 8%, what is its "
       "equivalent annual annuity?",
       "start of each year", "equivalent_annual_annuity"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

TEST(AskAgreement, AChangeGoesToALevelOrByAnAmount) {
  const Expected read[] = {
      {"A 10-year bond with a face of 1,000, a 5% coupon and a 6% yield: how much does its price change if the "
       "yield rises by 0.5%?",
       "SOLVED", "bond_price_change",
       R"({"face":1000.0,"coupon_rate":0.05,"years":10.0,"ytm":0.06,"yield_change":0.005})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"Revenue climbed by $3,000 from $12,000 over 4 years. What was the compound annual growth rate?", "", "cagr"},
      {"How long does it take money to triple at 8% a year?", "triple", "doubling_time"},
      // A rate said to rise by an amount changes; it is not that amount.
      {"Inflation climbs by 3% while loans charge 8%. What is the real interest rate?", "", "fisher_real_rate"},
      {"Inflation goes up by 3% while my loan charges 8%. What is the real interest rate?", "", "fisher_real_rate"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

TEST(AskAgreement, TheMomentNowAgreesWithAValueThereNow) {
  const Expected read[] = {
      {"How much must I put aside today at 4% a year to have 15,000 in 6 years?", "SOLVED", "present_value",
       R"({"future_value":15000.0,"rate":0.04,"periods":6.0})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"How much must I put aside each month starting today to have 15,000 at 4% a year? I put in just once.",
       "", "present_value"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

// A yearly rate is nominal over payments more often than yearly; interest added more often
// than the payments, or a rate over payments years apart, compounds into their period.
TEST(AskAgreement, InterestAddedWithinAPaymentPeriodCompoundsIntoIt) {
  const Expected read[] = {
      {"What is $2,000 a year for 8 years worth today at 6% a year compounded quarterly?", "SOLVED",
       "present_value_annuity", R"({"payment":2000.0,"rate":0.06136355062499965,"periods":8.0})"},
      {"What is the present value of $2,000 paid every two years for 8 years at 6% a year?", "SOLVED",
       "present_value_annuity", R"({"payment":2000.0,"rate":0.12360000000000015,"periods":4.0})"},
      {"What is $200 a month for 8 years worth today at 6% a year?", "SOLVED", "present_value_annuity",
       R"({"payment":200.0,"rate":0.005,"periods":96.0})"},
  };
  for (const Expected& e : read) expect_reading(e);
}

// A timing that names its period ("at year-end", "at each quarter's end") says how often the
// payments fall; it is read where the payments a year agree with it, never past a default:
// one payment at year-end is no payment each year.
TEST(AskAgreement, TheTimingOfAPeriodAgreesWithHowOftenPaymentsFall) {
  const Expected read[] = {
      {"A $6,000 loan at 9% a year is repaid at the end of each quarter for 2 years. What is each payment?",
       "SOLVED", "loan_payment", R"({"principal":6000.0,"annual_rate":0.09,"years":2.0,"payments_per_year":4})"},
      {"A $6,000 loan at 9% a year is repaid quarterly, at each quarter's end, for 2 years. What is each payment?",
       "SOLVED", "loan_payment", R"({"principal":6000.0,"annual_rate":0.09,"years":2.0,"payments_per_year":4})"},
      // A hyphenated period is that period: a half-year is no year.
      {"A $6,000 loan at 9% a year is repaid at the end of each half-year for 3 years. What is each payment?",
       "SOLVED", "loan_payment", R"({"principal":6000.0,"annual_rate":0.09,"years":3.0,"payments_per_year":2})"},
      // The point is a day of the period it names last.
      {"A $6,000 loan at 9% a year is repaid on the last day of each quarter for 2 years. What is each payment?",
       "SOLVED", "loan_payment", R"({"principal":6000.0,"annual_rate":0.09,"years":2.0,"payments_per_year":4})"},
      // "each quarter's end" recurs as "the end of each quarter" does.
      {"A $6,000 loan at 9% a year is repaid at each quarter's end for 2 years. What is each payment?",
       "SOLVED", "loan_payment", R"({"principal":6000.0,"annual_rate":0.09,"years":2.0,"payments_per_year":4})"},
      // The first day written in digits is the start of the period.
      {"I pay 80 into a savings account on the 1st of each month at 0.4% a month. What will it hold after 3 years?",
       "SOLVED", "future_value_annuity", R"({"payment":80.0,"rate":0.004,"periods":36.0,"timing":"due"})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"A $6,000 loan at 9% a year is repaid by one payment at year-end for 2 years. What is each payment?",
       "year-end", "loan_payment"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

// Where nothing counts payments a year, flows come once in each of the capability's periods:
// a timing or a frequency of the flows names that period, which must be the rates' (a rate
// said without its period is a year's), else the reading is doubted and names the word.
TEST(AskAgreement, FlowsComeInThePeriodOfTheRateThatDiscountsThem) {
  const Expected read[] = {
      {"Discounting at 3% a quarter, what is the NPV of -2500, 900, 900, 900 and 900, each paid at the close of "
       "every quarter?",
       "SOLVED", "npv", R"({"rate":0.03,"cash_flows":[-2500.0,900.0,900.0,900.0,900.0]})"},
      {"Discounting at 12%, what is the profitability index of -2500, 900, 900, 900 and 900 paid every year?",
       "SOLVED", "profitability_index", R"({"rate":0.12,"cash_flows":[-2500.0,900.0,900.0,900.0,900.0]})"},
      {"An outlay of $10,000 is followed by yearly receipts of $3,000, $4,000, $5,000 and $6,000. With 8% as the "
       "discount rate, what is the discounted payback?",
       "SOLVED", "discounted_payback", R"({"rate":0.08,"cash_flows":[-10000.0,3000.0,4000.0,5000.0,6000.0]})"},
      {"With yearly death probabilities 0.1, 0.3, 0.6 and 1.0 and 5% interest, what net annual premium buys whole "
       "life cover of $50,000?",
       "SOLVED", "net_premium_whole_life",
       R"({"mortality_rates":[0.1,0.3,0.6,1.0],"interest_rate":0.05,"benefit":50000.0})"},
      // No rate: the flows' period is the rate found.
      {"Find the IRR of -2500, 900, 900, 900 and 900 paid at the close of every month.", "SOLVED", "irr",
       R"({"cash_flows":[-2500.0,900.0,900.0,900.0,900.0]})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"Discounting at 0.9% a month, what is the NPV of -2500, 900, 900, 900 and 900, each paid at the close of "
       "every year?",
       "close of every year", "npv"},
      {"Discounting at 0.9% a month, what is the equivalent annual annuity of -2500, 900, 900, 900 and 900, each "
       "paid at the close of every year?",
       "close of every year", "equivalent_annual_annuity"},
      // "each year-end" recurs once a year, which the monthly rates are not for.
      {"Given -2500, 900, 900, 900 and 900 paid at each year-end, a finance rate of 0.9% a month and a "
       "reinvestment rate of 0.7% a month, what is the MIRR?",
       "month", "mirr"},
      {"An outlay of $10,000 is followed by monthly receipts of $3,000, $4,000, $5,000 and $6,000. With 8% as the "
       "discount rate, what is the discounted payback?",
       "monthly", "discounted_payback"},
      // A yearly valuation does not take a premium paid twice a year, though "annual premium" is its kind.
      {"With yearly death probabilities 0.1, 0.3, 0.6 and 1.0 and 5% interest, what net semi-annual premium buys "
       "whole life cover of $50,000?",
       "", "net_premium_whole_life"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
  // A rate with no period beside flows every half-year or quarter.
  for (const char* q : {"Discounting at 12%, what is the NPV of -2500, 900, 900, 900 and 900 with one amount each "
                        "half-year?",
                        "Discounting at 12%, what is the profitability index of -2500, 900, 900, 900 and 900 paid "
                        "every three months?"}) {
    SCOPED_TRACE(q);
    const ov::json::Value got = ov::ask::ask_question(ef::get_model(), q);
    EXPECT_EQ(ask_test::text_of(got, "outcome"), "NEEDS_INPUT");
    EXPECT_NE(ask_test::text_of(got, "message").find("what period the rate 12% is for"), std::string::npos)
        << ask_test::text_of(got, "message");
  }
}

// Payments that grow by a rate of another period than theirs grow in steps no rate per
// period gives: a dividend paid quarterly that grows yearly is valued by no one-period model.
TEST(AskAgreement, PaymentsGrowingByARateOfAnotherPeriodAreNotValued) {
  const Expected cases[] = {
      {"What is a growing perpetuity worth that pays $0.75 each quarter, rising 4% a year, at a required return of "
       "11%?",
       "NEEDS_INPUT", "growing_perpetuity", ""},
      {"What is a growing perpetuity worth that pays $0.75 each quarter, rising 4%, at a required return of 11%?",
       "NEEDS_INPUT", "growing_perpetuity", ""},
      {"What is a growing perpetuity worth that pays $0.75 each quarter, rising 1% a quarter, at a required return "
       "of 3% a quarter?",
       "SOLVED", "growing_perpetuity", R"({"first_payment":0.75,"rate":0.03,"growth":0.01})"},
      // Yearly payments take a yearly growth as it is.
      {"What is a growing perpetuity worth that pays $0.75 each year, rising 4% a year, at a required return of "
       "11%?",
       "SOLVED", "growing_perpetuity", R"({"first_payment":0.75,"rate":0.11,"growth":0.04})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Cash flows at the end of each of a count of periods fall where the net present value
// puts them; at their start they fall a period earlier, which it does not compute.
TEST(AskAgreement, FlowsAtTheStartOfEachOfTheNextPeriodsAreNotFlowsAtTheirEnd) {
  const Expected read[] = {
      {"A machine costs $12,000 today and saves $4,000 at the end of each of the next 4 years. At 8%, what is "
       "the NPV?",
       "SOLVED", "npv", R"({"rate":0.08,"cash_flows":[-12000.0,4000.0,4000.0,4000.0,4000.0]})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"A machine costs $12,000 today and saves $4,000 at the start of each of the next 4 years. At 8%, what is "
       "the NPV?",
       "start of each of the next", "npv"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

// A growth said to fall is negative, whatever verb says it; the level a growth falls to
// is that level.
TEST(AskAgreement, AGrowthSaidToFallIsNegative) {
  const Expected read[] = {
      {"A stock will pay a $4 dividend next year, and its dividends then shrink 3% a year. With a 10% required "
       "return, what is the stock worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.1,"growth":-0.03,"next_dividend":4.0})"},
      {"A stock will pay a $4 dividend next year, and its dividends then decline 3% a year. With a 10% required "
       "return, what is the stock worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.1,"growth":-0.03,"next_dividend":4.0})"},
      {"A stock will pay a $4 dividend next year, and its dividends then grow 3% a year. With a 10% required "
       "return, what is the stock worth?",
       "SOLVED", "gordon_growth", R"({"required_return":0.1,"growth":0.03,"next_dividend":4.0})"},
  };
  for (const Expected& e : read) expect_reading(e);
}

// "Regress y on x" names the dependent list first, by the words the lists were stated
// with, whichever order they were stated in.
TEST(AskAgreement, ARegressionNamesItsListsByTheirWords) {
  const Expected read[] = {
      {"At ages 20, 30, 40 and 50 the workers earned 30, 42, 50 and 55 thousand. Regress earnings on age: what is "
       "the slope?",
       "SOLVED", "ols_simple", R"({"x":[20.0,30.0,40.0,50.0],"y":[30000.0,42000.0,50000.0,55000.0]})"},
      {"At ages 20, 30, 40 and 50 the workers earned 30, 42, 50 and 55 thousand. Regress age on earnings: what is "
       "the slope?",
       "SOLVED", "ols_simple", R"({"x":[30000.0,42000.0,50000.0,55000.0],"y":[20.0,30.0,40.0,50.0]})"},
  };
  for (const Expected& e : read) expect_reading(e);
}

// Flows each written after its time as a label ("Year 0: ..., Year 1: ...") are one list;
// the labels are read with them, as labels.
TEST(AskAgreement, FlowsLabelledByTheirYearAreOneList) {
  const Expected read[] = {
      {"Year 0: -$40,000, Year 1: $15,000, Year 2: $18,000, Year 3: $20,000. At 9%, what is the NPV?", "SOLVED",
       "npv", R"({"rate":0.09,"cash_flows":[-40000.0,15000.0,18000.0,20000.0]})"},
      {"Year 0: -$40,000; Year 1: $15,000; Year 2: $18,000; Year 3: $20,000. What is the IRR?", "SOLVED", "irr",
       R"({"cash_flows":[-40000.0,15000.0,18000.0,20000.0]})"},
  };
  for (const Expected& e : read) expect_reading(e);
}

// A closing fragment may name the value its result is asked at ("NPV at 10%?"): the value
// is a condition of what is asked, not a result given.
TEST(AskAgreement, AClosingFragmentMayNameTheValueItIsAskedAt) {
  const Expected read[] = {
      {"Flows: -5,000, 2,000, 2,500, 3,000. NPV at 7%?", "SOLVED", "npv",
       R"({"rate":0.07,"cash_flows":[-5000.0,2000.0,2500.0,3000.0]})"},
      {"A bond pays a 4% coupon for 8 years on a face of 1,000. Price at a 5% yield?", "SOLVED", "bond_price",
       R"({"face":1000.0,"coupon_rate":0.04,"years":8.0,"ytm":0.05})"},
  };
  for (const Expected& e : read) expect_reading(e);
}

// A choice is written only as words of their own: "annual" inside "semi-annual" is a piece
// of the word for twice a year.
TEST(AskAgreement, AChoiceInsideAHyphenatedWordIsNotWritten) {
  const Expected read[] = {
      {"At a 4.2% yield with semi-annual compounding, what is a 12-year zero paying $50,000 worth today?", "SOLVED",
       "zero_coupon_bond", R"({"face":50000.0,"ytm":0.042,"years":12.0,"compounding":"semiannual"})"},
      {"At a 4.2% yield with annual compounding, what is a 12-year zero paying $50,000 worth today?", "SOLVED",
       "zero_coupon_bond", R"({"face":50000.0,"ytm":0.042,"years":12.0,"compounding":"annual"})"},
  };
  for (const Expected& e : read) expect_reading(e);
}

// A sum borrowed is there now: no target a sinking fund saves for, nor a payment each
// period, even where the loan's own capability cannot take payments at the start.
TEST(AskAgreement, ASumBorrowedIsNoTargetNorAPayment) {
  for (const char* question :
       {"A $90,000 mortgage at 5% over 15 years is paid at the start of each month. What is each payment?",
        "I borrowed $6,000 at 9% for 2 years and repay it monthly in advance. What is each payment?",
        "A lender gives me $12,000 at 6% over 3 years, repaid at the beginning of every quarter. What is each "
        "payment?"}) {
    ask_test::expect_not_solved_by(question, "sinking_fund");
    ask_test::expect_not_solved_by(question, "present_value_annuity");
    ask_test::expect_not_solved_by(question, "future_value_annuity");
  }
}

// A count of the payments still to come says how many were made: the count over the term
// less it. A count that is no payments' leaves a count per year alone.
TEST(AskAgreement, PaymentsLeftGiveThePaymentsMade) {
  const Expected read[] = {
      {"My $90,000 loan at 4% over 10 years is paid monthly; 30 payments are left. What is the balance?", "SOLVED",
       "loan_balance",
       R"({"principal":90000.0,"annual_rate":0.04,"years":10.0,"payments_made":90,"payments_per_year":12})"},
      {"A $48,000 loan at 6% over 4 years is paid monthly, with 10 payments to go. What is still owed?", "SOLVED",
       "loan_balance",
       R"({"principal":48000.0,"annual_rate":0.06,"years":4.0,"payments_made":38,"payments_per_year":12})"},
      {"A $60,000 loan at 5% for 5 years is repaid quarterly. With the remaining 8 payments still due, how much do I "
       "owe?",
       "SOLVED", "loan_balance",
       R"({"principal":60000.0,"annual_rate":0.05,"years":5.0,"payments_made":12,"payments_per_year":4})"},
  };
  for (const Expected& e : read) expect_reading(e);
}

// "The first of each month" is its start and "the last of each month" its end, as "the first
// day" and "the last day" are; a first payment due on signing is paid now.
TEST(AskAgreement, TheFirstTheLastAndASigningSayWhenPaymentsFall) {
  const Expected read[] = {
      {"I save $90 on the first of each month for 4 years at 3% compounded monthly. What will I have?", "SOLVED",
       "future_value_annuity", R"({"payment":90.0,"rate":0.0025,"periods":48.0,"timing":"due"})"},
      {"I save $90 on the last of each month for 4 years at 3% compounded monthly. What will I have?", "SOLVED",
       "future_value_annuity", R"({"payment":90.0,"rate":0.0025,"periods":48.0,"timing":"ordinary"})"},
      // A payment due on signing is paid now.
      {"A dealer finances $12,000; I pay $560 a month for 24 months, the first payment due on signing. What monthly "
       "interest rate am I being charged?",
       "SOLVED", "annuity_rate", R"({"present_value":12000.0,"payment":560.0,"periods":24.0,"timing":"due"})"},
  };
  for (const Expected& e : read) expect_reading(e);
}

// The count in "at the end of each of the next 10 years" is the term, not a word of the
// timing: a stream that lasts that long is no perpetuity.
TEST(AskAgreement, TheCountOfEachOfTheNextPeriodsIsTheTerm) {
  const Expected read[] = {
      {"What is a payment of $300 at the end of each of the next 15 years worth today at 6%?", "SOLVED",
       "present_value_annuity", R"({"payment":300.0,"rate":0.06,"periods":15.0,"timing":"ordinary"})"},
      {"Rent of $950 is paid at the start of each of the next 12 months. At 0.4% a month, what is it worth today?",
       "SOLVED", "present_value_annuity", R"({"payment":950.0,"rate":0.004,"periods":12.0,"timing":"due"})"},
      {"I'll save $250 at the end of each of the next 6 years at 3%. How much will I have then?", "SOLVED",
       "future_value_annuity", R"({"payment":250.0,"rate":0.03,"periods":6.0,"timing":"ordinary"})"},
  };
  for (const Expected& e : read) expect_reading(e);
  ask_test::expect_not_solved_by("What is $700 received at the end of each of the next 10 years worth at 5%?", "perpetuity");
}

// A rate said per period is the rate of the capability's own period, never a year's to be
// divided; a rate with no period is a year's, so a span counted as written in months or days
// beside it leaves the period of the rate unknown.
TEST(AskAgreement, ARateWithoutItsPeriodAgreesOnlyWithYears) {
  const Expected read[] = {
      {"Deposits of $120 go in at the end of every month for 2 years at 0.3% per period. What do they grow to?",
       "SOLVED", "future_value_annuity", R"({"payment":120.0,"rate":0.003,"periods":24.0,"timing":"ordinary"})"},
      {"What are 8 quarterly payments of $400 worth today at 2% a period?", "SOLVED", "present_value_annuity",
       R"({"payment":400.0,"rate":0.02,"periods":8.0})"},
  };
  for (const Expected& e : read) expect_reading(e);
  ask_test::expect_not_solved_by("I put in $80 for 30 months at 4%. What does it come to?", "future_value_annuity");
  const ov::json::Value var = ov::ask::ask_question(
      ef::get_model(), "Returns average 9% with a 20% standard deviation. What is the 5-day 95% value at risk?");
  EXPECT_EQ(ask_test::text_of(var, "outcome"), "NEEDS_INPUT");
  EXPECT_NE(ask_test::text_of(var, "message").find("what period the rate 9% is for"), std::string::npos)
      << ask_test::text_of(var, "message");
}

// Two rates of one capability period, one said per month and one without its period: the
// second may be a year's, unless both measure one series (a daily mean and its deviation).
TEST(AskAgreement, ARateSaidPerMonthGivesNoPeriodToAnotherSeries) {
  const Expected cases[] = {
      {"The T-bill pays 0.25% a month, the stock's beta is 0.8 and the market should return 11%. What return does "
       "the CAPM give?",
       "NEEDS_INPUT", "capm", ""},
      {"The T-bill pays 0.25% a month, the stock's beta is 0.8 and the market should return 0.9% a month. What "
       "return does the CAPM give?",
       "SOLVED", "capm", R"({"risk_free":0.0025,"beta":0.8,"market_return":0.009})"},
      {"A deposit pays 0.5% a month while prices rise 4%. What is the real interest rate?", "NEEDS_INPUT",
       "fisher_real_rate", ""},
      // The period said by an adjective before the rate, as by "a month" after it.
      {"With a beta of 0.8, a quarterly risk-free return of 1% and a market return of 11%, what return does the CAPM "
       "give?",
       "NEEDS_INPUT", "capm", ""},
      {"Prices rise 4% while a weekly deposit rate is 0.1%. What is the real interest rate?", "NEEDS_INPUT",
       "fisher_real_rate", ""},
      {"With a beta of 0.8, a quarterly risk-free return of 1% and a quarterly market return of 2.5%, what return "
       "does the CAPM give?",
       "SOLVED", "capm", R"({"risk_free":0.01,"beta":0.8,"market_return":0.025})"},
      {"Mean return 0.04% a day with a 1.2% standard deviation on 500,000: what is the 1-day 99% VaR?", "SOLVED",
       "parametric_var", R"({"mean":0.0004,"std_dev":0.012,"confidence":0.99,"horizon":1.0,"portfolio_value":500000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// An amount with something added to it or taken from it ("$150 plus what I spend") is not
// the amount the capability takes, and the reading says so.
TEST(AskAgreement, AnAmountWithSomethingAddedOrTakenAwayIsNotThatAmount) {
  const NotRead unread[] = {
      {"I owe $2,500 on a store card at 2% a month and pay $150 a month plus whatever I charge. How many months "
       "until I am clear?",
       "plus", "number_of_periods"},
      {"A $90,000 loan at 6% over 15 years is repaid monthly, minus a fee the bank keeps. What is each payment?",
       "minus", "loan_payment"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

// The value of an annuity at the end of its last period is its value right after the last
// payment only when payments fall at the periods' ends; paid in advance, the last one falls
// a period before.
TEST(AskAgreement, TheLastPaymentIsTheEndOfTheLastPeriodOnlyWhenPaidInArrears) {
  const Expected read[] = {
      {"I save $400 at the end of each year for 6 years at 4%. What do I hold right after the last deposit?",
       "SOLVED", "future_value_annuity", R"({"payment":400.0,"rate":0.04,"periods":6.0,"timing":"ordinary"})"},
      {"I save $400 at the start of each year for 6 years at 4%. What do I hold at the end of the last year?",
       "SOLVED", "future_value_annuity", R"({"payment":400.0,"rate":0.04,"periods":6.0,"timing":"due"})"},
  };
  for (const Expected& e : read) expect_reading(e);
  const NotRead unread[] = {
      {"I save $400 at the start of each year for 6 years at 4%. What do I hold right after the last deposit?",
       "last deposit", "future_value_annuity"},
  };
  for (const NotRead& c : unread) expect_not_read(c);
}

}  // namespace
