// What a question is about and which part of it is asked: a frequency inside a hyphenated
// word, an amount the question asks about ("what is 5,000 worth"), an ordinal that says
// when rather than which one, a part of a whole ("how much of the 12th payment is
// interest"), a count of payments in words, a minus before a currency sign, the time a
// death benefit is paid, and a value later asked without the word "future". Each class with
// rewordings beside questions of the same shape that read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ov::json::Value;

using ask_test::Expected;
using ask_test::expect_reading;
using ask_test::expect_target;
using ask_test::text_of;

TEST(AskPartsTimesAndSubjects, AFrequencyOpeningAHyphenatedWordIsRead) {
  const Expected cases[] = {
      {"What does 10,000 grow to in 6 years at 4% monthly-compounded interest?", "SOLVED", "compound_interest",
       R"({"principal":10000.0,"rate":0.04,"years":6.0,"periods_per_year":12})"},
      {"How much will 10,000 have grown to after 6 years at a 4% quarterly-compounded rate?", "SOLVED", "compound_interest",
       R"({"principal":10000.0,"rate":0.04,"years":6.0,"periods_per_year":4})"},
      {"An annual-pay bond has a face value of 1,000, a 6% coupon and 8 years left. What is its price at a 7% "
       "yield?",
       "SOLVED", "bond_price", R"({"face":1000.0,"coupon_rate":0.06,"years":8.0,"ytm":0.07,"frequency":1})"},
      // As before: the frequency written as a word of its own.
      {"What does 10,000 grow to in 6 years at 4% compounded monthly?", "SOLVED", "compound_interest",
       R"({"principal":10000.0,"rate":0.04,"years":6.0,"periods_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AnAmountTheQuestionAsksAboutIsAValueItStates) {
  const Expected cases[] = {
      {"What is $5,000 worth in 10 years if it earns 4% a year?", "SOLVED", "compound_interest",
       R"({"principal":5000.0,"rate":0.04,"years":10.0})"},
      {"How much is 7,500 worth after 12 years at 3% a year?", "SOLVED", "compound_interest",
       R"({"principal":7500.0,"rate":0.03,"years":12.0})"},
      {"What will 12,000 be worth 5 years from now at 6%?", "SOLVED", "compound_interest",
       R"({"principal":12000.0,"rate":0.06,"years":5.0})"},
      {"If I put 12,000 away at 6% for 5 years, how much is it worth at the end?", "SOLVED", "compound_interest",
       R"({"principal":12000.0,"rate":0.06,"years":5.0})"},
      {"Suppose I invest 12,000 at 6% for 5 years. What will my investment be worth?", "SOLVED", "compound_interest",
       R"({"principal":12000.0,"rate":0.06,"years":5.0})"},
      // As before: a value today of a sum received later.
      {"What is $5,000 received in 10 years worth today at 4%?", "SOLVED", "present_value",
       R"({"future_value":5000.0,"rate":0.04,"periods":10.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AnOrdinalAfterAWordOfTimeSaysWhenNotWhichOne) {
  const Expected cases[] = {
      {"On a 150,000 loan at 5% over 20 years with monthly payments, what is the balance after the 36th payment?",
       "SOLVED", "loan_balance",
       R"({"principal":150000.0,"annual_rate":0.05,"years":20.0,"payments_made":36,"payments_per_year":12})"},
      {"On a 150,000 loan at 5% over 20 years paid monthly, what is still owed once the 60th payment is made?",
       "SOLVED", "loan_balance",
       R"({"principal":150000.0,"annual_rate":0.05,"years":20.0,"payments_made":60,"payments_per_year":12})"},
      // As before: the ordinal picks the payment asked about.
      {"A 30-year loan of 240,000 at 4.5% is repaid monthly. What is the interest in the 100th payment?", "SOLVED",
       "loan_payment_split",
       R"({"principal":240000.0,"annual_rate":0.045,"years":30.0,"payment_number":100,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, APartOfAWholeIsTheResultTheWordsAfterTheWholeName) {
  struct Case {
    const char* question;
    const char* target;
  } cases[] = {
      {"How much of the 12th payment reduces the principal on a 90,000 loan at 6% for 15 years, paid monthly?",
       "principal_part"},
      {"What part of the 12th monthly payment on a 90,000 loan at 6% over 15 years goes to principal?",
       "principal_part"},
      {"On a 90,000 loan at 6% for 15 years paid monthly, how much of payment number 12 is principal?",
       "principal_part"},
      {"What share of the first payment is interest on a 90,000 loan at 6% for 15 years with monthly payments?",
       "interest_part"},
  };
  for (const Case& c : cases) expect_target(c.question, "loan_payment_split", c.target);
}

TEST(AskPartsTimesAndSubjects, ACountOfPaymentsInWordsIsACount) {
  const Expected cases[] = {
      {"How much interest is paid over the first eight monthly payments of a 30,000 loan at 6% for 5 years?",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":30000.0,"annual_rate":0.06,"years":5.0,"payments_made":8,"payments_per_year":12})"},
      {"Over a 4-year 12,000 loan at 9% paid monthly, what total interest do the first twelve payments carry?",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":12000.0,"annual_rate":0.09,"years":4.0,"payments_made":12,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, TheTimeADeathBenefitIsPaidIsAWordOfLifeInsurance) {
  // Every life insurance here pays when the year of death ends; the name of term insurance
  // tells it from an endowment that takes the same values.
  const Expected cases[] = {
      {"A 4-year term insurance of 20,000 pays its benefit at year end after a death. Mortality rates are 0.02, "
       "0.022, 0.025 and 0.028 and interest is 5%; find its net single premium.",
       "SOLVED", "term_insurance",
       R"({"mortality_rates":[0.02,0.022,0.025,0.028],"interest_rate":0.05,"term":4,"benefit":20000.0})"},
      {"A 4-year endowment insurance of 20,000 pays its benefit at year end after a death, or to a survivor when "
       "the term is over. Mortality rates are 0.02, 0.022, 0.025 and 0.028 and interest is 5%; find its net "
       "single premium.",
       "SOLVED", "endowment_insurance",
       R"({"mortality_rates":[0.02,0.022,0.025,0.028],"interest_rate":0.05,"term":4,"benefit":20000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AMinusBeforeTheCurrencySignSignsTheAmount) {
  const Expected cases[] = {
      {"What is the NPV at 8% of cash flows of -$1,000, $300, $400 and $500?", "SOLVED", "npv",
       R"({"rate":0.08,"cash_flows":[-1000.0,300.0,400.0,500.0]})"},
      {"Find the IRR of these flows: -$2,000, $800, $900, $1,000.", "SOLVED", "irr",
       R"({"cash_flows":[-2000.0,800.0,900.0,1000.0]})"},
      // A list after a colon is the list, its first item no value of a name.
      {"Cash flows: -2000, 800, 900, 1000. What is their IRR?", "SOLVED", "irr",
       R"({"cash_flows":[-2000.0,800.0,900.0,1000.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AnAmountBeforeANounIsSaidOfThatNoun) {
  // "a $48 strike" is the strike: the word says nothing of the price stated after it.
  const Expected cases[] = {
      {"A 3-month call on a $50 stock with a $48 strike sells for $3.40. If rates are 2%, what volatility does "
       "that price imply?",
       "SOLVED", "implied_volatility",
       R"({"option_price":3.4,"spot":50.0,"strike":48.0,"time":0.25,"rate":0.02,"option_type":"call"})"},
      {"My $50 stock has a 1-year call with a $48 strike trading at $4.10, and rates are 2%. What is the matching "
       "put worth?",
       "SOLVED", "put_call_parity", R"({"call_price":4.1,"spot":50.0,"strike":48.0,"time":1.0,"rate":0.02})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // A bond's amount and its price, both in dollars with nothing to tell them apart, are no
  // reading at all rather than a guess.
  const Value got = ov::ask::ask_question(
      ef::get_model(), "Buy a $1,000 bond for $965: it pays a 5% coupon once a year for 4 years. What yield is that?");
  EXPECT_FALSE(text_of(got, "outcome") == "SOLVED" && got.get("inputs").get("price").as_double() == 1000.0);
}

TEST(AskPartsTimesAndSubjects, TwoNumbersAfterThePluralOfAListAreThatList) {
  const Expected cases[] = {
      {"A 2-year term policy pays 100,000 at death. The death probabilities are 2% and 3%, and interest is 5%. "
       "What is its net single premium?",
       "SOLVED", "term_insurance",
       R"({"mortality_rates":[0.02,0.03],"interest_rate":0.05,"term":2,"benefit":100000.0})"},
      {"A 2-year term policy pays 100,000 at death, with death probabilities of 0.02 and 0.03 and interest of 5%. "
       "What is its net single premium?",
       "SOLVED", "term_insurance",
       R"({"mortality_rates":[0.02,0.03],"interest_rate":0.05,"term":2,"benefit":100000.0})"},
      // As before: a list of three needs no name.
      {"A 3-year term policy pays 100,000 at death; q is 0.02, 0.03 and 0.04 and interest is 5%. What is its "
       "net single premium?",
       "SOLVED", "term_insurance",
       R"({"mortality_rates":[0.02,0.03,0.04],"interest_rate":0.05,"term":3,"benefit":100000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AClosingFragmentNamesWhatIsAsked) {
  const Expected cases[] = {
      {"A 20-year annuity pays 1,500 a year; the discount rate is 6%. Present value?", "SOLVED",
       "present_value_annuity", R"({"payment":1500.0,"rate":0.06,"periods":20.0})"},
      {"Deposit of 8,000 at 5% for 7 years, compounded monthly: final balance?", "SOLVED", "compound_interest",
       R"({"principal":8000.0,"rate":0.05,"years":7.0,"periods_per_year":12})"},
      {"Cash flows -5,000, 1,500, 2,000, 2,500, discount rate 10% - NPV?", "SOLVED", "npv",
       R"({"rate":0.1,"cash_flows":[-5000.0,1500.0,2000.0,2500.0]})"},
      {"Stock at 40, strike 42, 3 months, rate 3%, volatility 25%. Call price?", "SOLVED", "black_scholes",
       R"({"spot":40.0,"strike":42.0,"time":0.25,"rate":0.03,"volatility":0.25})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  expect_target("Stock at 40, strike 42, 3 months, rate 3%, volatility 25%. Put price?", "black_scholes", "put");
  expect_reading({"Next year's dividend is 2, growing 4% a year forever; required return 9%. Value?", "SOLVED",
                  "gordon_growth", R"({"required_return":0.09,"growth":0.04,"next_dividend":2.0})"});
  // Words after a colon open a clause of their own: "period: accumulated sum" names no timing.
  expect_reading({"Payments of 1,000 yearly for 20 years at 5% per period: accumulated sum?", "SOLVED",
                  "future_value_annuity", R"({"payment":1000.0,"rate":0.05,"periods":20.0})"});
}

TEST(AskPartsTimesAndSubjects, NoWithAFullStopBeforeANumberIsTheNumber) {
  expect_reading({"On a 60,000 ten-year loan at 6% with annual payments, how much of payment no. 4 is interest?",
                  "SOLVED", "loan_payment_split",
                  R"({"principal":60000.0,"annual_rate":0.06,"years":10.0,"payment_number":4,"payments_per_year":1})"});
}

TEST(AskPartsTimesAndSubjects, AResultAskedByItsInitials) {
  const Expected cases[] = {
      {"A perpetuity of 250 a quarter, first paid today, at 2% per quarter: PV?", "SOLVED", "perpetuity",
       R"({"payment":250.0,"rate":0.02,"timing":"due"})"},
      {"Annual payments of 500 for 10 years at 4%: FV?", "SOLVED", "future_value_annuity",
       R"({"payment":500.0,"rate":0.04,"periods":10.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AVerbThatNamesTheResultAsksForIt) {
  const Expected cases[] = {
      {"Use a 4-step binomial tree to price a European put with spot 40, strike 42, one year, rate 3% and "
       "volatility 25%.",
       "SOLVED", "binomial_option",
       R"({"spot":40.0,"strike":42.0,"time":1.0,"rate":0.03,"volatility":0.25,"steps":4,"option_type":"put"})"},
      {"Value the bond: face 1,000, coupon 5%, ten years to run, yield 6%.", "SOLVED", "bond_price",
       R"({"face":1000.0,"coupon_rate":0.05,"years":10.0,"ytm":0.06})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  expect_target("By Black-Scholes, price the put: underlying 40, strike 42, 3 months left, rate 3%, volatility "
                "25%.",
                "black_scholes", "put");
}

TEST(AskPartsTimesAndSubjects, WordsSetAsideAndNumbersThatNameStateNothing) {
  const Expected cases[] = {
      {"At 8% nominal, compounded quarterly rather than annually, what effective yearly rate results?", "SOLVED",
       "effective_annual_rate", R"({"rate":0.08,"periods_per_year":4})"},
      {"How long does money take to double at 3% a year, computed exactly rather than by the rule of 72?", "SOLVED",
       "doubling_time", R"({"rate":0.03})"},
      {"By the rule of 72, how long does money take to double at 8% a year?", "SOLVED", "doubling_time",
       R"({"rate":0.08})"},
      // As before: a number after "instead of" is the value replaced.
      {"Demand rose to 20 cups instead of 15 when the price fell from 5 to 4. What is the price elasticity?",
       "SOLVED", "arc_price_elasticity", R"({"price_1":5.0,"quantity_1":15.0,"price_2":4.0,"quantity_2":20.0})"},
      // A number with its period in a name states a value.
      {"Give the 99% VaR over a 10-day horizon for 2,000,000 held, daily volatility 1%, mean 0.",
       "SOLVED", "parametric_var",
       R"({"mean":0.0,"std_dev":0.01,"confidence":0.99,"horizon":10.0,"portfolio_value":2000000.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// How often or when, denied after a comma of what the sentence has said ("at the end of each
// month, not in advance"), is an alternative set aside: it sets no choice. A span of one period
// after a frequency ("every month for a year") is that span.
TEST(AskPartsTimesAndSubjects, WhatIsDeniedAfterACommaIsSetAside) {
  const Expected cases[] = {
      {"Our tenant pays 450 at the end of each month for one year, not in advance; at 0.6% a month, what are those "
       "payments worth today?",
       "SOLVED", "present_value_annuity", R"({"payment":450.0,"rate":0.006,"periods":12.0,"timing":"ordinary"})"},
      {"A tenant pays 450 monthly for a year at each month's start, not in arrears. Discounting at 0.6% a month, "
       "what is the lease worth now?",
       "SOLVED", "present_value_annuity", R"({"payment":450.0,"rate":0.006,"periods":12.0,"timing":"due"})"},
      {"Our tenant pays 450 at the start of each month for one year rather than in arrears; at 0.6% a month, what "
       "are those payments worth today?",
       "SOLVED", "present_value_annuity", R"({"payment":450.0,"rate":0.006,"periods":12.0,"timing":"due"})"},
      {"Grown at 7% a year, compounded each quarter, not monthly, what does 2,500 reach after 6 years?", "SOLVED",
       "compound_interest", R"({"principal":2500.0,"rate":0.07,"years":6.0,"periods_per_year":4})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // Whatever else, payments made for a year are no perpetuity.
  ask_test::expect_not_solved_by("The tenant pays 450 every month for a year; at 0.6% a month what are the payments "
                                 "worth today?",
                                 "perpetuity");
}

// Only what "instead of" or "rather than" replaces is set aside; what holds instead, said
// right after it, is read: a frequency or timing closes the alternative, and so does the
// subject of the clause that follows.
TEST(AskPartsTimesAndSubjects, OnlyTheReplacedAlternativeIsSetAside) {
  const Expected cases[] = {
      {"Rather than semiannually the $90,000 loan at 7% over 12 years is now repaid quarterly. What is each "
       "repayment?",
       "SOLVED", "loan_payment", R"({"principal":90000.0,"annual_rate":0.07,"years":12.0,"payments_per_year":4})"},
      {"What does $8,000 become over 6 years at 5% if instead of yearly compounding we get quarterly?", "SOLVED",
       "compound_interest", R"({"principal":8000.0,"rate":0.05,"years":6.0,"periods_per_year":4})"},
      {"Rather than paying at the end of every quarter, I deposit $500 at the start of every quarter for 4 years "
       "at 2% a quarter. What is the future value?",
       "SOLVED", "future_value_annuity", R"({"payment":500.0,"rate":0.02,"periods":16.0,"timing":"due"})"},
      {"Instead of spending we invest quarterly: $500 for 4 years at 2% a quarter. What is the future value?",
       "SOLVED", "future_value_annuity", R"({"payment":500.0,"rate":0.02,"periods":16.0})"},
      // The alternative said last is still set aside whole.
      {"What does $8,000 become over 6 years at 5% compounded daily rather than the yearly compounding it had?",
       "SOLVED", "compound_interest", R"({"principal":8000.0,"rate":0.05,"years":6.0,"periods_per_year":365})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AnAsideInBracketsRestatesTheSpanBeforeIt) {
  const Expected cases[] = {
      {"After 5 years (60 deposits) of saving 250 a month at 0.3% monthly, what do my savings come to?",
       "SOLVED", "future_value_annuity", R"({"payment":250.0,"rate":0.003,"periods":60.0})"},
      {"A deposit earns 4% APR, credited daily over the year (365). Which effective yearly rate does it give?",
       "SOLVED", "effective_annual_rate", R"({"rate":0.04,"periods_per_year":365})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // After a span that the loan's payment leaves unused, the aside is the payments made.
  const Value got = ov::ask::ask_question(
      ef::get_model(),
      "Two years (24 payments) have passed on my 5-year, 27,000 loan at 6% paid monthly. What would clearing "
      "the loan cost?");
  EXPECT_FALSE(text_of(got, "outcome") == "SOLVED" && text_of(got, "capability") == "loan_payment");
}

TEST(AskPartsTimesAndSubjects, ACountOfPaymentsAtAFrequencyIsTheTerm) {
  const Expected cases[] = {
      {"A shop owner borrows 90,000 at 6.8%, repaid with 8 annual payments. How large is each?",
       "SOLVED", "loan_payment", R"({"principal":90000.0,"annual_rate":0.068,"years":8.0,"payments_per_year":1})"},
      {"I borrow 12,000 at 9% and repay it with monthly payments over 3 years. What is the payment?", "SOLVED",
       "loan_payment", R"({"principal":12000.0,"annual_rate":0.09,"years":3.0,"payments_per_year":12})"},
      // The count of payments is no payment.
      {"I borrow 12,000 at 9% and repay it in 36 monthly payments. What is the payment?", "SOLVED", "loan_payment",
       R"({"principal":12000.0,"annual_rate":0.09,"years":3.0,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // A count of payments already made is no term.
  expect_reading({"After 50 monthly payments on a 15-year loan of 145,000 at 4.2%, what balance is left?",
                  "SOLVED", "loan_balance",
                  R"({"principal":145000.0,"annual_rate":0.042,"years":15.0,"payments_made":50,"payments_per_year":12})"});
}

TEST(AskPartsTimesAndSubjects, AnAgeDescribesThePersonAndMoreYearsAreASpan) {
  constexpr const char* kRead = R"({"mortality_rates":[0.01,0.012,0.015,0.018,0.02],"years":3})";
  const Expected cases[] = {
      {"From age 60 the one-year death probabilities are 0.01, 0.012, 0.015, 0.018 and 0.02. What is the "
       "probability that a 60-year-old survives 3 more years?",
       "SOLVED", "survival_probability", kRead},
      {"The one-year death probabilities are 0.01, 0.012, 0.015, 0.018 and 0.02. How likely is someone to live "
       "3 more years?",
       "SOLVED", "survival_probability", kRead},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AChainOfValuesIsOneListNoPair) {
  const Expected cases[] = {
      {"The price index went from 200 to 210 and then to 225. What was the inflation rate in each year?", "SOLVED",
       "inflation_adjustment", R"({"price_levels":[200.0,210.0,225.0]})"},
      {"A price index moved from 180 to 189, then to 198.45 and then to 210. What was the average inflation rate?",
       "SOLVED", "inflation_adjustment", R"({"price_levels":[180.0,189.0,198.45,210.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, WordsOfGrammarNameNothingAsked) {
  const Expected cases[] = {
      // Nor does "the most" of "the most I would pay".
      {"The firm just paid a 1.50 dividend that should grow 5% every year forever. Requiring 9%, what's the most "
       "I would pay for one share?",
       "SOLVED", "gordon_growth", R"({"required_return":0.09,"growth":0.05,"dividend":1.5})"},
      {"My card's APR is 18% compounded monthly. What effective annual rate am I paying?", "SOLVED",
       "effective_annual_rate", R"({"rate":0.18,"periods_per_year":12})"},
      {"I'm paying 18% a year compounded monthly on my card; what effective annual rate results?", "SOLVED",
       "effective_annual_rate", R"({"rate":0.18,"periods_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, WordsOfTheModelForKindsAndTimings) {
  const Expected cases[] = {
      // A note is a bond by another name.
      {"How much does a 10,000 zero-coupon note cost if it yields 5% and matures in 4 years?", "SOLVED",
       "zero_coupon_bond", R"({"face":10000.0,"ytm":0.05,"years":4.0})"},
      // What a zero-coupon bond costs is its price.
      {"I'd like a 5,000 zero-coupon bond maturing in 6 years; at a 4% yield, how much will it cost me?", "SOLVED",
       "zero_coupon_bond", R"({"face":5000.0,"ytm":0.04,"years":6.0})"},
      // The options priced here are European.
      {"A European put with strike 40 on a stock at 42 expires in 6 months and sells for 1.80; rates are 3%. "
       "What volatility does its price imply?",
       "SOLVED", "implied_volatility",
       R"({"option_price":1.8,"spot":42.0,"strike":40.0,"time":0.5,"rate":0.03,"option_type":"put"})"},
      // The payments of an annuity may be counted in years.
      {"For 9,000 paid today, an insurer will pay me 1,000 a year for 15 years. What rate of return does that "
       "give?",
       "SOLVED", "annuity_rate", R"({"present_value":9000.0,"payment":1000.0,"periods":15.0})"},
      // What a thing was bought and sold for are where its growth begins and ends.
      {"I bought a painting for 12,000 and sold it 6 years later for 20,000. What was my compound annual growth "
       "rate?",
       "SOLVED", "cagr", R"({"begin_value":12000.0,"end_value":20000.0,"years":6.0})"},
      // A net level premium is paid in advance: the words say what the capability does.
      {"With mortality rates 0.2, 0.4, 0.7 and 1 and 5% interest, what level premium paid in advance buys whole "
       "life cover of 1?",
       "SOLVED", "net_premium_whole_life", R"({"mortality_rates":[0.2,0.4,0.7,1.0],"interest_rate":0.05,"benefit":1.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, ImmediatelyAfterAPaymentSaysWhenAValueIsTaken) {
  const Expected cases[] = {
      {"Deposits of 2,000 are made yearly in arrears for 10 years and earn 5%. What is the balance immediately "
       "after the last deposit?",
       "SOLVED", "future_value_annuity", R"({"payment":2000.0,"rate":0.05,"periods":10.0,"timing":"ordinary"})"},
      // As before: payments that start immediately fall when each period begins.
      {"Payments of 2,000 a year for 10 years, starting immediately, earn 5%. What are they worth today?", "SOLVED",
       "present_value_annuity", R"({"payment":2000.0,"rate":0.05,"periods":10.0,"timing":"due"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // "fall due" names no choice against the timing the question states.
  const Value got = ov::ask::ask_question(
      ef::get_model(),
      "Deposits of 2,000 fall due yearly in arrears for 10 years and earn 5%. What is the balance at the end?");
  EXPECT_FALSE(text_of(got, "outcome") == "SOLVED" && text_of(got.get("inputs"), "timing") == "due")
      << ov::json::write(got.get("inputs"));
}

TEST(AskPartsTimesAndSubjects, ACostPaidBeforeTheFlowsIsTheirFirst) {
  const Expected cases[] = {
      {"I'm buying a machine for 45,000 and expect it to bring in 12,000, 15,000, 18,000 and 14,000 over the next "
       "years. What's my IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-45000.0,12000.0,15000.0,18000.0,14000.0]})"},
      {"I spent 9,000 on a heat pump that saves 2,500, 2,800, 3,000 and 3,200 in the next years. What is its IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-9000.0,2500.0,2800.0,3000.0,3200.0]})"},
      {"A machine costs 45,000. It brings in 12,000, 15,000, 18,000 and 14,000 in the years that follow. What is "
       "its IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-45000.0,12000.0,15000.0,18000.0,14000.0]})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  // An amount paid every month is no cost of the project.
  const Value got = ov::ask::ask_question(
      ef::get_model(), "I pay 500 a month in rent. A project returns -1,000, 300, 400 and 500. What is its IRR?");
  EXPECT_NE(text_of(got, "outcome"), "SOLVED") << ov::json::write(got.get("inputs"));
}

TEST(AskPartsTimesAndSubjects, ListsInRoundBracketsAreListsUnlessTheyArePairs) {
  expect_reading({"I track hours studied (1, 3, 4, 6, 8) and exam scores (55, 65, 70, 80, 88). What is their "
                  "correlation?",
                  "SOLVED", "correlation", R"({"x":[1,3,4,6,8],"y":[55,65,70,80,88]})"});
  // As before: points written as pairs are not read as two lists.
  const Value got = ov::ask::ask_question(ef::get_model(), "Points (1, 2), (2, 4), (3, 5): fit a line.");
  EXPECT_NE(text_of(got, "outcome"), "SOLVED");
}

TEST(AskPartsTimesAndSubjects, APairFromOneValueToAnotherMayNameWhatItCounts) {
  const Expected cases[] = {
      {"When my income rose from 40,000 to 50,000, my coffee purchases went from 20 cups a month down to 15. What "
       "income elasticity does that show?",
       "SOLVED", "income_elasticity",
       R"({"income_1":40000.0,"quantity_1":20.0,"income_2":50000.0,"quantity_2":15.0})"},
      {"When the price of tea rose from 3 to 4, coffee sales went from 200 cups up to 260. What is the cross-price "
       "elasticity?",
       "SOLVED", "cross_price_elasticity",
       R"({"price_other_1":3.0,"quantity_1":200.0,"price_other_2":4.0,"quantity_2":260.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AStockThatPaysNoDividendsHasNoDividendYield) {
  constexpr const char* kRead = R"({"spot":50.0,"strike":52.0,"time":0.5,"rate":0.04,"volatility":0.3,"dividend_yield":0.0})";
  const Expected cases[] = {
      {"A non-dividend-paying stock trades at 50; what is a 6-month call with strike 52 worth at 30% volatility and "
       "a 4% rate?",
       "SOLVED", "black_scholes", kRead},
      {"A stock that pays no dividends trades at 50. What is a 6-month call with strike 52 worth at 30% volatility "
       "and a 4% rate?",
       "SOLVED", "black_scholes", kRead},
      {"A non-dividend stock trades at 50; what is a 6-month call with strike 52 worth at 30% volatility and a 4% "
       "rate?",
       "SOLVED", "black_scholes", kRead},
      {"A stock with zero dividends trades at 50; what is a 6-month call with strike 52 worth at 30% volatility and "
       "a 4% rate?",
       "SOLVED", "black_scholes", kRead},
      // As before: nothing said of dividends.
      {"A stock trades at 50. What is a 6-month call with strike 52 worth at 30% volatility and a 4% rate?", "SOLVED",
       "black_scholes", R"({"spot":50.0,"strike":52.0,"time":0.5,"rate":0.04,"volatility":0.3})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "No income taxes or imports" sets both to zero: two settings may share their negation.
TEST(AskPartsTimesAndSubjects, AnEconomyWithoutTaxesOrImportsHasNone) {
  const Expected cases[] = {
      {"With an MPC of 0.75 and no income taxes or imports, how much does output rise if government purchases go "
       "up by 20 billion?",
       "SOLVED", "spending_multiplier",
       R"({"mpc":0.75,"tax_rate":0.0,"import_propensity":0.0,"spending_change":20000000000.0})"},
      {"What is the spending multiplier in a closed economy without income taxes if the MPC is 0.6?", "SOLVED",
       "spending_multiplier", R"({"mpc":0.6,"tax_rate":0.0,"import_propensity":0.0})"},
      // A stated tax rate is read as before; only the imports are negated.
      {"Spending multiplier when the MPC is 0.8, income is taxed at 20% and there are no imports?", "SOLVED",
       "spending_multiplier",
       R"({"mpc":0.8,"tax_rate":0.2,"import_propensity":0.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, AFirstPaymentOnePeriodOnIsPaidInArrears) {
  const Expected cases[] = {
      {"A preferred share pays 5 a year forever, the first dividend due in one year. At a required return of 8%, "
       "what is it worth?",
       "SOLVED", "perpetuity", R"({"payment":5.0,"rate":0.08,"timing":"ordinary"})"},
      {"A perpetuity pays 300 a year, the first payment a year from now. At 6%, what is its value now?", "SOLVED",
       "perpetuity", R"({"payment":300.0,"rate":0.06,"timing":"ordinary"})"},
      // As before: a first payment today is paid in advance, and "due" alone names the choice.
      {"A perpetuity pays 300 a year with the first payment today. At 6%, what is its value now?", "SOLVED",
       "perpetuity", R"({"payment":300.0,"rate":0.06,"timing":"due"})"},
      {"Find the present value at 4% of an annuity due paying 100 a year over 5 years.", "SOLVED",
       "present_value_annuity", R"({"payment":100.0,"rate":0.04,"periods":5.0,"timing":"due"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskPartsTimesAndSubjects, ZeroRatesInThePluralAreNoZero) {
  const Value got = ov::ask::ask_question(
      ef::get_model(), "Zero rates are quoted at 3% for 2 years and 4% for 5 years. Which forward rate links them?");
  EXPECT_FALSE(got.get("inputs").find("spot_rate_1") && got.get("inputs").get("spot_rate_1").as_double() == 0.0)
      << ov::json::write(got.get("inputs"));
  // As before: a zero-coupon bond has no coupon.
  expect_reading({"What is a 10-year zero coupon bond with face 1,000 worth at a 5% yield?", "SOLVED",
                  "zero_coupon_bond", R"({"face":1000.0,"ytm":0.05,"years":10.0})"});
}

TEST(AskPartsTimesAndSubjects, WhatALoanIsFinancedForIsItsPrincipal) {
  const Expected cases[] = {
      {"I financed a car for 25,000 at 6% over 5 years; how much do I pay each month?", "SOLVED", "loan_payment",
       R"({"principal":25000.0,"annual_rate":0.06,"years":5.0,"payments_per_year":12})"},
      {"How much is the monthly payment when financing 18,000 at 7% for 4 years?", "SOLVED", "loan_payment",
       R"({"principal":18000.0,"annual_rate":0.07,"years":4.0,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
