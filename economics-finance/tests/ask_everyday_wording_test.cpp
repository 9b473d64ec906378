// Everyday words for the things the reader already knows: when in a period a payment
// falls, what is left of a loan, what is left out, when a sum is paid and which way a
// value moves. Each is read with its meaning or the question is doubted; none is taken
// without it.
#include <gtest/gtest.h>

#include <string>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_not_read;
using ask_test::expect_not_solved_by;
using ask_test::expect_reading;
using ask_test::expect_target;
using ask_test::NotRead;
using ask_test::text_of;

TEST(AskEverydayWording, StartOfEachPeriodInOtherWordsMakesPaymentsDue) {
  const Expected cases[] = {
      // A period joined to its end recurs as "at the end of each year" does.
      {"I add 4,000 to a retirement account at each year-end for 20 years at 6%. What will the account hold?",
       "SOLVED", "future_value_annuity", R"({"payment":4000.0,"rate":0.06,"periods":20.0,"timing":"ordinary"})"},
      {"Putting $1,150 aside at the commencement of every year for 6 years at 3.5%, what is the end balance?",
       "SOLVED", "future_value_annuity", R"({"payment":1150.0,"rate":0.035,"periods":6.0,"timing":"due"})"},
      {"Putting $750 in at the top of every year for 7 years at 5%, what is the end balance?", "SOLVED",
       "future_value_annuity", R"({"payment":750.0,"rate":0.05,"periods":7.0,"timing":"due"})"},
      {"At 7%, what is a run of $2,600 yearly payments over 11 years worth now if the payments start right away?",
       "SOLVED", "present_value_annuity", R"({"payment":2600.0,"rate":0.07,"periods":11.0,"timing":"due"})"},
      {"A prize of 12,000 a year is paid forever, starting right now. At 6%, what is it worth?", "SOLVED",
       "perpetuity", R"({"payment":12000.0,"rate":0.06,"timing":"due"})"},
      {"Present value of 2.5k/yr for 14 yrs at 4.5%, payments at beginning", "SOLVED", "present_value_annuity",
       R"({"payment":2500.0,"rate":0.045,"periods":14.0,"timing":"due"})"},
      {"Future value of deposits of 250 a month for 2 years at 0.3% a month, deposits made at end", "SOLVED",
       "future_value_annuity", R"({"payment":250.0,"rate":0.003,"periods":24.0,"timing":"ordinary"})"},
      // "immediately after the final deposit" says when the balance is taken, not when deposits fall.
      {"Deposits of 450 made yearly in arrears earn 3% for 8 years. What is the balance immediately after the final "
       "deposit?",
       "SOLVED", "future_value_annuity", R"({"payment":450.0,"rate":0.03,"periods":8.0,"timing":"ordinary"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskEverydayWording, WhatIsLeftOfALoanIsItsBalance) {
  const Expected cases[] = {
      {"Once 48 payments are made on a $210,000 mortgage at 4.5% over 25 years, what is the residual balance?",
       "SOLVED", "loan_balance", R"({"principal":210000.0,"annual_rate":0.045,"years":25.0,"payments_made":48})"},
      {"Once 48 payments are made on a $210,000 mortgage at 4.5% over 25 years, how much is still owing?", "SOLVED",
       "loan_balance", R"({"principal":210000.0,"annual_rate":0.045,"years":25.0,"payments_made":48})"},
      // Some of the payments, counted before "of" and a word that points at them.
      {"A $210,000 mortgage at 4.5% over 25 years: 48 of those payments are behind us. What is still owed?",
       "SOLVED", "loan_balance", R"({"principal":210000.0,"annual_rate":0.045,"years":25.0,"payments_made":48})"},
      {"A $210,000 mortgage at 4.5% over 25 years, and we have paid 48 of the monthly instalments. How much is "
       "still owed?",
       "SOLVED", "loan_balance",
       R"({"principal":210000.0,"annual_rate":0.045,"years":25.0,"payments_made":48,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A word that leaves part of the question out changes what is asked: no capability computes
// it, so it is never answered as though the word were not there.
TEST(AskEverydayWording, WordsThatLeaveSomethingOutAreNotDropped) {
  const NotRead cases[] = {
      {"Saving $640 yearly for 9 years at 2.5%, what do the savings grow to, barring the first payment?", "barring"},
      {"Saving $640 yearly for 9 years at 2.5%, what do the savings grow to, excepting the last payment?",
       "excepting"},
      {"Saving $640 yearly for 9 years at 2.5%, what do the savings grow to other than the first payment?", "other"},
      {"Saving $640 yearly for 9 years at 2.5%, what do the savings grow to, not counting the last payment?", "not"},
  };
  for (const NotRead& c : cases) expect_not_read(c);
}

// A count a year that is no whole number is no count an integer input can take: rounding
// "every two years" to once a year computes what was not asked.
TEST(AskEverydayWording, ACountPerYearThatIsNoWholeNumberIsNotRounded) {
  expect_not_read({"At 3% compounded biennially, what does $1,800 grow to after 12 years?", "biennially"});
}

// "today" beside a stated sum says when that sum is paid; it does not ask for a value now.
TEST(AskEverydayWording, TodayBesideASumSaysWhenItIsPaid) {
  expect_not_solved_by("What will $3,300 that I park in a deposit today be worth 7 years on at 3.5%?",
                       "present_value");
  expect_reading({"If $3,300 arrives 7 years from now, what is it worth today at 3.5%?", "SOLVED", "present_value",
                  R"({"future_value":3300.0,"rate":0.035,"periods":7.0})"});
}

// The sum payments are drawn from is there now: never the payment, nor a value at the end.
TEST(AskEverydayWording, ASumPaymentsComeOutOfIsNoPayment) {
  const NotRead cases[] = {
      {"Over 18 years at 4.5%, what yearly withdrawal can I spend from savings of $180,000?", ""},
      {"Over 18 years at 4.5%, what yearly withdrawal can I take out from a $180,000 retirement pot?", ""},
  };
  for (const NotRead& c : cases) expect_not_read(c);
  // "from 1,500 to 2,700" is a change, not a source.
  expect_reading({"By what yearly growth rate does a fund go from $1,500 to $2,700 over 8 years?", "SOLVED", "cagr",
                  R"({"begin_value":1500.0,"end_value":2700.0,"years":8.0})"});
}

// "twice" counts the sums it follows: one sum compounded is not what was asked.
TEST(AskEverydayWording, TwiceSaysASumRecurs) {
  expect_not_read({"I put $2,200 in twice at 4.5% for 7 years. What do I end up with?", ""});
  expect_not_read({"Twice over I put $2,200 in at 4.5% for 7 years. What do I end up with?", ""});
}

// "at the very start" alone asks for a sum now; "at the start of each month" says when payments fall.
TEST(AskEverydayWording, AtTheOutsetAsksForASumNow) {
  const Expected cases[] = {
      {"At 3.5% over 12 years, how much do I need at the very start to take $6,000 out every year?", "SOLVED",
       "present_value_annuity", R"({"payment":6000.0,"rate":0.035,"periods":12.0})"},
      {"At 3.5% over 12 years, how much must I hold at the outset to draw $6,000 yearly?", "SOLVED",
       "present_value_annuity", R"({"payment":6000.0,"rate":0.035,"periods":12.0})"},
      {"At the start of every month for 3 years I pay in $80, earning 0.4% a month. What is the end balance?", "SOLVED",
       "future_value_annuity", R"({"payment":80.0,"rate":0.004,"periods":36.0,"timing":"due"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "outlet #3" names an outlet; only an input that picks one thing ("payment #17") takes such a number.
TEST(AskEverydayWording, ANumberThatNamesAThingIsNoValue) {
  expect_not_solved_by("Outlet #3 has fixed costs of $9,000 a month, a price of $40 a unit and a variable cost of $25 a "
                       "unit. What is its break-even volume?",
                       "");
  expect_reading({"For a $64,000 mortgage at 5.5% over 12 years paid monthly, how much of payment #17 is interest?",
                  "SOLVED", "loan_payment_split",
                  R"({"principal":64000.0,"annual_rate":0.055,"years":12.0,"payment_number":17,"payments_per_year":12})"});
  // A count of payments after a verb ("made 45 payments") counts them; it names none of them.
  expect_reading({"A 140k mortgage at 5.2% for 25 years, paid monthly. We made 45 payments. What is the balance?",
                  "SOLVED", "loan_balance",
                  R"({"principal":140000.0,"annual_rate":0.052,"years":25.0,"payments_made":45,"payments_per_year":12})"});
  // The number of an exercise heading the question names it.
  const char* deposits = R"({"payment":2200.0,"rate":0.045,"periods":6.0,"timing":"ordinary"})";
  const Expected headed[] = {
      {"Problem 6: A saver deposits $2,200 at the end of each year for 6 years at 4.5% a year. Find the accumulated "
       "value.",
       "SOLVED", "future_value_annuity", deposits},
      {"Quiz 2, Q3: A saver deposits $2,200 at the end of each year for 6 years at 4.5% a year. Find the "
       "accumulated value.",
       "SOLVED", "future_value_annuity", deposits},
      {"Exercise 7.4 A saver deposits $2,200 at the end of each year for 6 years at 4.5% a year. Find the "
       "accumulated value.",
       "SOLVED", "future_value_annuity", deposits},
      // A bare number closed by its mark numbers the item: no term of a cost curve, no value.
      {"14) A saver deposits $2,200 at the end of each year for 6 years at 4.5% a year. Find the accumulated value.",
       "SOLVED", "future_value_annuity", deposits},
      {"(3) A sole seller faces P = 90 - 3Q and total cost C = 100 + 15Q. Which output maximizes profit?", "SOLVED",
       "monopoly", R"({"price_intercept":90.0,"price_slope":3.0,"marginal_cost":15.0,"fixed_cost":100.0})"},
      {"12. A sole seller faces P = 90 - 3Q and total cost C = 100 + 15Q. Which output maximizes profit?", "SOLVED",
       "monopoly", R"({"price_intercept":90.0,"price_slope":3.0,"marginal_cost":15.0,"fixed_cost":100.0})"},
      // A few words of a topic before the item, a number written "#", and a part of a book.
      {"Annuities worksheet #5: A saver deposits $2,200 at the end of each year for 6 years at 4.5% a year. Find "
       "the accumulated value.",
       "SOLVED", "future_value_annuity", deposits},
      {"Chapter 11: A saver deposits $2,200 at the end of each year for 6 years at 4.5% a year. Find the "
       "accumulated value.",
       "SOLVED", "future_value_annuity", deposits},
      // A bracket that refers to a part of a book or a question.
      {"A saver deposits $2,200 at the end of each year for 6 years at 4.5% a year. Find the accumulated value "
       "(see section 3, savings plans).",
       "SOLVED", "future_value_annuity", deposits},
      {"A saver deposits $2,200 at the end of each year for 6 years at 4.5% a year (question 9 of the set). Find "
       "the accumulated value.",
       "SOLVED", "future_value_annuity", deposits},
      // A number joined to a bracketed letter names a retirement plan.
      {"A saver deposits $2,200 into a 457(b) at the end of each year for 6 years at 4.5% a year. Find the "
       "accumulated value.",
       "SOLVED", "future_value_annuity", deposits},
  };
  for (const Expected& e : headed) expect_reading(e);
}

// Which way a yield moves is said by the word of change, or by "lower" after a change either
// way; a second level with no word of change beside it is no change.
// "First time poster", "a first-time buyer": an ordinal of occasions places no payment.
TEST(AskEverydayWording, AnOrdinalOfOccasionsPlacesNothing) {
  const char* loan = R"({"principal":175000.0,"annual_rate":0.055,"years":25.0,"payments_per_year":12})";
  const Expected cases[] = {
      {"First time poster here. I borrowed $175,000 at 5.5% for 25 years with monthly payments. What is my payment?",
       "SOLVED", "loan_payment", loan},
      {"As a first-time buyer I borrowed $175,000 at 5.5% for 25 years with monthly payments. What is my payment?",
       "SOLVED", "loan_payment", loan},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskEverydayWording, TheDirectionOfAChangeIsRead) {
  const Expected cases[] = {
      {"By how much does the price of an 8-year $500 par note with a 3% coupon change if its 4.5% yield has moved "
       "0.25% lower?",
       "SOLVED", "bond_price_change",
       R"({"face":500.0,"coupon_rate":0.03,"years":8.0,"ytm":0.045,"yield_change":-0.0025})"},
      {"By how much does the price of an 8-year $500 par note with a 3% coupon change if its 4.5% yield spikes by "
       "0.25%?",
       "SOLVED", "bond_price_change",
       R"({"face":500.0,"coupon_rate":0.03,"years":8.0,"ytm":0.045,"yield_change":0.0025})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  for (const char* question :
       {"By how much does the price of an 8-year $500 par note with a 3% coupon change if its yield is 4.5% and later "
        "5%?",
        "At a yield of 4.5% now and 5% later, what is an 8-year $500 par note with a 3% coupon worth?"}) {
    expect_not_solved_by(question, "");
  }
}

// Words of a second sum, of a share of the term or of the part of a loan still to run: a
// reading that leaves them unused computes something else.
TEST(AskEverydayWording, WordsOfASecondSumOrAPartOfTheTermAreNotDropped) {
  const NotRead cases[] = {
      {"Today I deposit $3,500 and next year the same again, at 4%. What is there after 9 years?", ""},
      {"I began with $3,500 at 4% for 9 years, and put in another $3,500 when half the time had gone. What is there "
       "at the end?",
       ""},
      {"Midway through a 15-year $95,000 mortgage at 5% paid monthly, what balance remains?", ""},
      {"What total interest is paid over the rest of a $95,000 mortgage at 5% for 15 years, 40 payments in?", ""},
  };
  for (const NotRead& c : cases) expect_not_read(c);
  // "the rest in fund D" is the other weight, read as such.
  expect_reading({"With 55% in fund C (return 9%, volatility 18%) and the rest in fund D (return 4%, volatility 6%), "
                  "correlation 0.1, what is the expected return?",
                  "SOLVED", "two_asset_portfolio", ""});
}

// How often a list of returns comes, said after the list, is how many periods make a year.
TEST(AskEverydayWording, HowOftenAListOfReturnsComesAfterIt) {
  const Expected cases[] = {
      {"Returns of 1.5%, -0.5%, 2.5% and 0.5% per month, with a 0.1% risk-free rate: what is the Sharpe ratio?",
       "SOLVED", "sharpe_ratio", R"({"returns":[0.015,-0.005,0.025,0.005],"risk_free":0.001,"periods_per_year":12})"},
      {"Returns of 1.5%, -0.5%, 2.5% and 0.5% a quarter, with a 0.4% risk-free rate: what is the Sharpe ratio?",
       "SOLVED", "sharpe_ratio", R"({"returns":[0.015,-0.005,0.025,0.005],"risk_free":0.004,"periods_per_year":4})"},
      {"Returns of 1.5%, -0.5%, 2.5% and 0.5% every week, with a 0.02% risk-free rate: what is the Sharpe ratio?",
       "SOLVED", "sharpe_ratio", R"({"returns":[0.015,-0.005,0.025,0.005],"risk_free":0.0002,"periods_per_year":52})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "paid per annum" after a coupon says how often it is paid, as "paid annually" does.
TEST(AskEverydayWording, PaidPerAPeriodSaysHowOften) {
  for (const char* how : {"per annum", "per year", "annually"}) {
    const std::string question =
        std::string("Price an 8-year $500 par note whose 3% coupon is paid ") + how + ", at a 4.5% market yield.";
    expect_reading({question.c_str(), "SOLVED", "bond_price",
                    R"({"face":500.0,"coupon_rate":0.03,"years":8.0,"ytm":0.045,"frequency":1})"});
  }
}

// A sum needed by a time to come is no loan taken now, whatever the thing it buys.
TEST(AskEverydayWording, ASumNeededLaterIsNoLoan) {
  expect_reading({"I'll want $14,000 for a kitchen in 4 years. Earning 3% a year, how much should I set aside at the "
                  "end of each year?",
                  "SOLVED", "sinking_fund",
                  R"({"future_value":14000.0,"rate":0.03,"periods":4.0,"timing":"ordinary"})"});
}

// "by the end of payment 30" says until when interest adds up; "in payment 30" picks one payment.
TEST(AskEverydayWording, ByTheEndOfAPaymentIsAMomentNotOnePayment) {
  const Expected cases[] = {
      {"A truck loan of $26,000 runs 4 years at 8% APR with monthly payments. What interest will have been paid by "
       "the end of payment 30?",
       "SOLVED", "loan_cumulative_interest",
       R"({"principal":26000.0,"annual_rate":0.08,"years":4.0,"payments_made":30,"payments_per_year":12})"},
      {"A truck loan of $26,000 runs 4 years at 8% APR with monthly payments. What interest is in payment 30?",
       "SOLVED", "loan_payment_split",
       R"({"principal":26000.0,"annual_rate":0.08,"years":4.0,"payment_number":30,"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A sum a deposit "reaches" or "builds" is a value to come, whatever the tense; the sum that
// itself reaches something is there now.
TEST(AskEverydayWording, ASumReachedIsAValueToCome) {
  const Expected cases[] = {
      {"Which monthly deposit reaches $22,000 over 3 years at 4.8% a year compounded monthly?", "SOLVED",
       "sinking_fund", R"({"future_value":22000.0,"rate":0.004,"periods":36.0})"},
      {"Which quarterly deposit builds $25,000 in 6 years at 5% with quarterly compounding?", "SOLVED",
       "sinking_fund", R"({"future_value":25000.0,"rate":0.0125,"periods":24.0})"},
      {"Compounded yearly at 3%, what does $1,800 reach after 12 years?", "SOLVED", "compound_interest",
       R"({"principal":1800.0,"rate":0.03,"years":12.0,"periods_per_year":1})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// An amount with a word of how often right after it is an amount each period, whatever
// verb follows: "$60 weekly grows" is no single sum.
TEST(AskEverydayWording, AnAmountSaidWeeklyIsNoSingleSum) {
  expect_not_solved_by("What does $60 weekly grow to over 6 years at 4.16% compounded weekly?", "compound_interest");
}

// "how much would I have now" after saving asks a balance built up, which no value today gives.
TEST(AskEverydayWording, WhatWouldBeHeldNowIsNoPresentValue) {
  expect_not_solved_by("What would my account hold now if I had paid in $75 a month for the past six years at 0.4% a "
                       "month?",
                       "present_value_annuity");
}

// A result asked by the one-word name its own capability goes by ("vega") is that capability's,
// though the words around it are those of another that takes the same inputs.
TEST(AskEverydayWording, AResultAskedByItsOwnNameIsItsCapabilitys) {
  for (const char* asked : {"Work out the vega", "Find the gamma"}) {
    const std::string question =
        std::string(asked) +
        " for a European option with spot $70, strike $72, 9 months to expiry, a 3% risk-free rate and 35% volatility.";
    expect_reading({question.c_str(), "SOLVED", "bs_greeks", ""});
  }
  expect_reading({"Find the call price for a European option with spot $70, strike $72, 9 months to expiry, a 3% "
                  "risk-free rate and 35% volatility.",
                  "SOLVED", "black_scholes", ""});
}

// "regress q on p" makes q the dependent variable: written against the capability's own
// symbols the other way round, the reading says it cannot take the lists as named.
TEST(AskEverydayWording, RegressedTheOtherWayRoundIsNotTakenAsNamed) {
  expect_not_read({"Regress x on y for x = 2, 3, 5, 6, 9 and y = 1, 4, 4, 7, 8. What is the slope?", "Regress ... on"});
  expect_reading({"Regress y on x for x = 2, 3, 5, 6, 9 and y = 1, 4, 4, 7, 8. What is the slope?", "SOLVED",
                  "ols_simple", R"({"x":[2.0,3.0,5.0,6.0,9.0],"y":[1.0,4.0,4.0,7.0,8.0]})"});
  expect_reading({"With q = 1, 3, 2, 6, 4 and p = 2, 5, 3, 7, 6, regress q on p. What is the slope?", "SOLVED",
                  "ols_simple", R"({"x":[2.0,5.0,3.0,7.0,6.0],"y":[1.0,3.0,2.0,6.0,4.0]})"});
}

// A move said of a price states no incomes: no income elasticity is computed from it.
TEST(AskEverydayWording, AMoveSaidOfOneKindFillsNoPairOfAnother) {
  expect_not_solved_by("A price climbing from 8 to 9 sees sales drop from 300 to 270. What is the income elasticity of "
                       "demand?",
                       "income_elasticity");
  expect_reading({"Income climbing from 30000 to 33000 sees sales rise from 300 to 321. What is the income elasticity "
                  "of demand?",
                  "SOLVED", "income_elasticity",
                  R"({"income_1":30000.0,"quantity_1":300.0,"income_2":33000.0,"quantity_2":321.0})"});
}

// "they each deposit $35" pays the amount once for each of several people, which no input
// takes; "each costs" says what one unit costs, and one payer's deposits compute.
TEST(AskEverydayWording, EachOfSeveralPayersIsNotOnePayment) {
  expect_not_solved_by("Over 7 years they each deposit $35 weekly into an account paying 2.5% annually. What is the "
                       "balance then?",
                       "");
  expect_not_read({"My sister and I each deposit $60 a month at 3% a year for 4 years. What will we have?", "I each",
                   "future_value_annuity"});
  expect_reading({"Over 7 years I deposit $35 weekly into an account paying 2.5% annually. What is the balance then?",
                  "SOLVED", "future_value_annuity",
                  R"({"payment":35.0,"rate":0.0004807692307692308,"periods":364.0})"});
  expect_reading({"I sell lamps at $50 and each costs $30 to make, with fixed costs of $12,000. How many must I sell "
                  "to break even?",
                  "SOLVED", "break_even", R"({"fixed_costs":12000.0,"price":50.0,"variable_cost":30.0})"});
}

// A quantity the model knows, said to a capability whose texts never name it, is not read
// past: the answer would leave it out. Said to one that takes it, or not said, it computes.
TEST(AskEverydayWording, AQuantityOfAnotherCapabilityIsNotReadPast) {
  const NotRead doubted[] = {
      {"A $9,400 deferred car loan at 7.2% runs 4 years; what is the monthly payment?", "deferred", "loan_payment"},
      {"How much is $8,000 due in 5 years worth today at 6% before depreciation?", "depreciation", "present_value"},
      {"What does $3,000 grow to at 5% a year for 12 years net of tax?", "", "compound_interest"},
      {"Allowing for mortality, what is the present value of $2,500 a year for 15 years at 4%?", "",
       "present_value_annuity"},
  };
  for (const NotRead& c : doubted) expect_not_read(c);
  expect_reading({"A $9,400 car loan at 7.2% runs 4 years; what is the monthly payment?", "SOLVED", "loan_payment",
                  R"({"principal":9400.0,"annual_rate":0.072,"years":4.0,"payments_per_year":12})"});
  expect_reading({"What is the price, in the local currency, of a $500-par note with a 2.5% annual coupon, 9 years "
                  "left and a 3.1% yield?",
                  "SOLVED", "bond_price", R"({"face":500.0,"coupon_rate":0.025,"years":9.0,"ytm":0.031,"frequency":1})"});
}

// A rate said as a margin over another ("3% above the base rate", "2.1% over SOFR") is not
// the rate itself; a span after "over" is a span.
TEST(AskEverydayWording, ARateAsAMarginOverAnotherIsNotTheRate) {
  expect_not_read({"A home loan of $415,000 costs 2.1% over SOFR for 20 years. What is the monthly installment?",
                   "over SOFR", "loan_payment"});
  expect_not_read({"A $12,000 business loan is priced 3% above the base rate, repaid over 4 years. What is the payment?",
                   "above the base rate", "loan_payment"});
  expect_reading({"A home loan of $415,000 at 6.3% is repaid over 20 years. What is the monthly installment?", "SOLVED",
                  "loan_payment", R"({"principal":415000.0,"annual_rate":0.063,"years":20.0,"payments_per_year":12})"});
}

// A kind of a group the capability does not declare is still looked for where the group says
// what such a capability computes: none of them taxes, and their averages are arithmetic.
TEST(AskEverydayWording, AKindOfAGroupNotDeclaredIsLookedFor) {
  const NotRead doubted[] = {
      {"Revenue grew from 150 to 240 over 5 years. What is the median yearly growth?", "median", "cagr"},
      {"What is the after-tax NPV at 9% of -2000, 700, 800, 900?", "after-tax", "npv"},
      // The cost of debt it takes is the one before tax: an after-tax cost would be taxed again.
      {"What is the WACC with equity of 700 at 10%, debt of 300 at an after-tax cost of 4%, and tax at 21%?",
       "after-tax", "wacc"},
  };
  for (const NotRead& c : doubted) expect_not_read(c);
  expect_reading({"What is the WACC with equity of 700 at 10%, debt of 300 at a 5% pre-tax cost, and tax at 21%?",
                  "SOLVED", "wacc",
                  R"({"equity_value":700.0,"debt_value":300.0,"cost_of_equity":0.1,"cost_of_debt":0.05,"tax_rate":0.21})"});
  expect_reading({"What is the NPV at 9% of -2000, 700, 800, 900?", "SOLVED", "npv", ""});
}

// A kind said of the asked result is that result's own: the cost of capital computed is the one
// after tax, and the tax multiplier names no tax rate.
TEST(AskEverydayWording, AKindSaidOfTheAskedResultIsThatResultsKind) {
  const char* firm = R"({"equity_value":900.0,"debt_value":600.0,"cost_of_equity":0.12,"cost_of_debt":0.07,"tax_rate":0.3})";
  expect_not_read({"What is the pre-tax WACC with equity of 900 at 12%, debt of 600 at 7%, and tax at 30%?",
                   "pre-tax", "wacc"});
  expect_reading({"What is the after-tax WACC with equity of 900 at 12%, debt of 600 at 7%, and tax at 30%?",
                  "SOLVED", "wacc", firm});
  expect_target("What is the tax multiplier when the marginal propensity to consume is 0.6?", "spending_multiplier",
                "tax_multiplier");
  expect_target("What is the geometric average of yearly returns of 12%, -4% and 9%?", "mean_returns",
                "geometric_mean");
}

// A verb made another by its particle ranks as that verb: "put away" saves, while "a put" is
// still the option.
TEST(AskEverydayWording, APhrasalVerbIsTheVerbItMakes) {
  expect_reading({"how much should i put away every year for 8 years to have eighty thousand at five percent",
                  "SOLVED", "sinking_fund", R"({"future_value":80000.0,"rate":0.05,"periods":8.0})"});
  expect_reading({"What is a put in the money worth with spot 40, strike 45, 6 months, rate 3% and volatility 25%?",
                  "SOLVED", "black_scholes", R"({"spot":40.0,"strike":45.0,"time":0.5,"rate":0.03,"volatility":0.25})"});
}

// Spoken, with no comma between fields: a label and its copula before a value name that value.
TEST(AskEverydayWording, ALabelAndItsCopulaNameTheValueAfterThem) {
  expect_reading({"what is the break even volume if fixed costs are ninety thousand price is thirty and variable "
                  "cost is eighteen",
                  "SOLVED", "break_even", R"({"fixed_costs":90000.0,"price":30.0,"variable_cost":18.0})"});
}

// What is asked of one of the lists a capability takes together is not its answer: "plan B's
// NPV is zero" at its own IRR, not where the two plans' NPVs cross.
TEST(AskEverydayWording, WhatIsAskedOfOneListIsNotAskedOfBoth) {
  const char* flows = "Plan A: -800, 300, 400, 500. Plan B: -800, 600, 200, 200. ";
  expect_not_read({(std::string(flows) + "At what rate is plan B's NPV zero?").c_str(), "B's", "crossover_rate"});
  expect_not_solved_by(std::string(flows) + "What is the IRR of plan A?", "crossover_rate");
  expect_reading({(std::string(flows) + "At what rate do A and B have equal NPVs?").c_str(), "SOLVED", "crossover_rate",
                  R"({"cash_flows_a":[-800.0,300.0,400.0,500.0],"cash_flows_b":[-800.0,600.0,200.0,200.0]})"});
}

// "In today's money" asks for a value net of inflation where the result is a value later, and
// says nothing more where the result is a value now.
TEST(AskEverydayWording, TodaysMoneyIsRealOnlyForAValueLater) {
  expect_not_solved_by("If we put away $450 a month for 15 years at 6%, what will it come to in today's money?",
                       "future_value_annuity");
  expect_reading({"Twelve years of $1,800 paid as each month closes, discounted at 0.4% a month: what is that worth "
                  "in today's dollars?",
                  "SOLVED", "present_value_annuity",
                  R"({"payment":1800.0,"rate":0.004,"periods":144.0,"timing":"ordinary"})"});
}

// "minus" or "negative" right before a value, after no other, is its sign, in digits or words;
// the reading shows the words as written.
TEST(AskEverydayWording, AWordOfSignBeforeAValueMakesItNegative) {
  for (const char* loss : {"minus 4%", "negative four percent", "minus four per cent"}) {
    const std::string question = std::string("Growth has a 70% chance of returning 11% and a downturn a 30% chance of ") +
                                 "returning " + loss + ". What is the expected return?";
    expect_reading({question.c_str(), "SOLVED", "scenario_return",
                    R"({"probabilities":[0.7,0.3],"returns":[0.11,-0.04]})"});
    const ov::json::Value got = ov::ask::ask_question(ef::get_model(), question);
    EXPECT_NE(text_of(got.get("read_from"), "returns").find(loss), std::string::npos) << ov::json::write(got.get("read_from"));
  }
}

// A share or sum paid down on a purchase is part of the price, not a rate nor the loan: what is
// financed is the rest of the price.
TEST(AskEverydayWording, AValuePaidDownIsPartOfThePrice) {
  const ov::json::Value got = ov::ask::ask_question(
      ef::get_model(),
      "We're purchasing a $380k townhouse, putting 15% down, with a 25-year mortgage on the balance. What is the "
      "monthly payment?");
  EXPECT_NE(text_of(got, "outcome"), "SOLVED");
  const ov::json::Value* principal = got.get("inputs").find("principal");
  EXPECT_TRUE(principal == nullptr || principal->as_double().value_or(0) == 323000.0) << ov::json::write(got);
  expect_reading({"We put $60,000 down on a $400k condo at 6% and finance the rest over 15 years. What is the monthly "
                  "payment?",
                  "SOLVED", "loan_payment",
                  R"({"principal":340000.0,"annual_rate":0.06,"years":15.0,"payments_per_year":12})"});
  expect_reading({"A $24,000 truck with a $4,000 down payment is financed at 5% for 4 years, paid monthly. What is "
                  "the payment?",
                  "SOLVED", "loan_payment",
                  R"({"principal":20000.0,"annual_rate":0.05,"years":4.0,"payments_per_year":12})"});
  // Where the loan is stated beside the price, which one is meant is not guessed.
  expect_not_solved_by("The house costs 400k; I put 80k down and borrow 320k at 6% for 30 years. Monthly payment?",
                       "loan_payment");
}

// The NPV asked without a rate is no IRR, however often the IRR's texts speak of NPVs; an IRR
// asked as the rate that makes the NPV zero still is one.
TEST(AskEverydayWording, AnAbbreviationOfAnotherCapabilityAskedIsNotAnswered) {
  expect_not_solved_by("Find the NPV of an investment whose flows are -6,500, 2,000, 2,600 and 3,100 in years 0 to 3.",
                       "irr");
  expect_reading({"Flows of -6,500, 2,000, 2,600 and 3,100: what discount rate brings the NPV to zero?", "SOLVED", "irr",
                  R"({"cash_flows":[-6500.0,2000.0,2600.0,3100.0]})"});
  expect_reading({"Compute the NPV at 7% of a venture with flows of -6,500, 2,000, 2,600 and 3,100.", "SOLVED", "npv",
                  R"({"rate":0.07,"cash_flows":[-6500.0,2000.0,2600.0,3100.0]})"});
}

// Said aloud, a value is corrected as it is spoken: the one said after "no wait", "sorry" or
// "I mean" is read, the one before is not, whether or not the new one repeats its unit.
TEST(AskEverydayWording, AValueTakenBackGivesWayToTheOneSaidAfter) {
  const Expected cases[] = {
      {"I'm saving 12,000, sorry, 13,500 at 3.9% compounded quarterly for eight years, no wait, nine years. "
       "What will it grow to?",
       "SOLVED", "compound_interest", R"({"principal":13500.0,"rate":0.039,"years":9.0,"periods_per_year":4})"},
      {"we borrowed sixty thousand over four years at seven percent no wait i mean seven point five percent "
       "what monthly payment is that",
       "SOLVED", "loan_payment", R"({"principal":60000.0,"annual_rate":0.075,"years":4.0,"payments_per_year":12})"},
      {"a deposit of 2,000 for 6 years, no wait, 7, at 5% a year compounded yearly: what's it worth at the end",
       "SOLVED", "compound_interest", R"({"principal":2000.0,"rate":0.05,"years":7.0,"periods_per_year":1})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "Worth at the end", "going to be worth", "what'll it be worth", "the end of the twelfth year"
// of a twelve-year plan: a value once the time is over, so the sum the payments grow to, not
// their value today.
TEST(AskEverydayWording, WorthAtTheEndIsAValueLater) {
  const char* plan = R"({"payment":2500.0,"rate":0.07,"periods":12.0,"timing":"due"})";
  const std::string saving = "Twelve years running, I save 2,500 when each year opens and earn 7% a year. ";
  const std::string at_the_end = saving + "What's it all worth at the end?";
  const std::string by_the_last_year = saving + "What's it worth by the end of the twelfth year?";
  const Expected cases[] = {
      {at_the_end.c_str(), "SOLVED", "future_value_annuity", plan},
      {by_the_last_year.c_str(), "SOLVED", "future_value_annuity", plan},
      {"Say I park 9,000 with my bank for 6 years at 3% compounded monthly, how much is it gonna be "
       "worth?",
       "SOLVED", "compound_interest", R"({"principal":9000.0,"rate":0.03,"years":6.0,"periods_per_year":12})"},
      {"I deposit 7,200 at 2.5% for 4 years. What'll it be worth?", "SOLVED", "compound_interest",
       R"({"principal":7200.0,"rate":0.025,"years":4.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
  expect_target(at_the_end.c_str(), "future_value_annuity", "future_value");
  // One year of twelve is no restated term: the interest of that year alone is not the plan's.
  expect_not_solved_by(saving + "What interest does the twelfth year bring?", "future_value_annuity");
  // One sum placed, where nothing recurs, is no payment each period: its unit of money counts no
  // things, and "at the end" is no end of each period.
  for (const char* question : {"A sum of $6,000 sits 4 years at a monthly rate of 0.8%. What is it worth at the close?",
                               "7,000 dollars sits 3 years at a quarterly rate of 1.5%. What is it worth at the end?",
                               "7000 sits 3 years at a quarterly rate of 1.5%. What is it worth at the end?"}) {
    expect_not_solved_by(question, "future_value_annuity");
  }
}

// A keyword of one capability that another never writes ("force of interest") names it, even
// where a plainer keyword of the other ("how much interest") is written too.
TEST(AskEverydayWording, ALookAlikesOwnKeywordIsNotOutweighedByAPlainerOne) {
  expect_target("2,000 sits for 6 years at a force of interest of 4%: what interest does it earn?",
                "continuous_compounding", "interest");
  expect_reading({"principal 4,200; force of int. 2.9%; 42 mo -> interest?", "SOLVED", "continuous_compounding",
                  R"({"principal":4200.0,"rate":0.029,"years":3.5})"});
  expect_target("I deposit 2,000 at 5% simple interest for 6 years: what interest does it earn?", "simple_interest",
                "interest");
}

// "How much interest" names neither kind of interest: a deposit earns compound interest unless
// the question says otherwise, and a reading that cannot compute the kind it says ("never
// compounded") gives way to the one that reads it.
TEST(AskEverydayWording, InterestIsSimpleOnlyWhereTheQuestionSaysSo) {
  const Expected cases[] = {
      {"A deposit of 3,000 sits at 4% a year for 6 years: what interest accrues on it?", "SOLVED", "compound_interest",
       R"({"principal":3000.0,"rate":0.04,"years":6.0})"},
      {"How much interest will 4,000 earn in 5 years at 3% a year if interest is never compounded?", "SOLVED",
       "simple_interest", R"({"principal":4000.0,"rate":0.03,"years":5.0})"},
      {"How much interest do I get on 4,000 over 5 years at 3% a year, with no compounding?", "SOLVED",
       "simple_interest", R"({"principal":4000.0,"rate":0.03,"years":5.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// Money put in, invested or saved is no sum borrowed where nothing is borrowed; the sum a
// payment is "on" is what is owed, neither a payment nor a value to reach.
TEST(AskEverydayWording, MoneySavedIsNoLoanAndAPaymentOnASumIsOwedOnIt) {
  for (const char* question : {"I put $4,000 in at 5% for 3 years; how much interest do I earn each year?",
                               "I invest 7,500 at 4% for 6 years, paid yearly. What is the total interest?"}) {
    expect_not_solved_by(question, "loan_payment");
  }
  expect_reading({"I borrowed 4,000 at 5% for 3 years, paying yearly. What is the total interest?", "SOLVED",
                  "loan_payment", R"({"principal":4000.0,"annual_rate":0.05,"years":3.0,"payments_per_year":1})"});
  expect_reading({"What is the yearly payment on 4,000 at 5% for 3 years?", "SOLVED", "loan_payment",
                  R"({"principal":4000.0,"annual_rate":0.05,"years":3.0,"payments_per_year":1})"});
}

// "What does it reach?" with no target after the verb asks for the value reached later; "to
// reach 20,000" names the target to save for.
TEST(AskEverydayWording, WhatASumReachesIsItsValueLater) {
  const Expected cases[] = {
      {"The trust parks 12 million for 5 years at 7.5% compounded yearly. What does it reach?", "SOLVED",
       "compound_interest", R"({"principal":12000000.0,"rate":0.075,"years":5.0,"periods_per_year":1})"},
      {"Put 200 by every month for 10 years at 6%: what does the fund reach?", "SOLVED", "future_value_annuity",
       R"({"payment":200.0,"rate":0.005,"periods":120.0})"},
      {"How much must I save each month at 5% to reach 20,000 in 4 years?", "SOLVED", "sinking_fund",
       R"({"future_value":20000.0,"rate":0.004166666666666667,"periods":48.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// "At the end, what is it worth?": the end of the term said before the question word asks for
// the value then; "put 2,400 away" saves as "put away 2,400" does, and no option is read.
TEST(AskEverydayWording, TheEndSaidFirstAndASumPutAwayAreASavingPlan) {
  const char* plan = R"({"payment":2400.0,"rate":0.055,"periods":12.0})";
  const Expected cases[] = {
      {"At the end, what's it all worth if I put 2,400 away each year for 12 years at 5.5%?", "SOLVED",
       "future_value_annuity", plan},
      {"By the end of it, what will I have if I put $2,400 aside each year for 12 years at 5.5%?", "SOLVED",
       "future_value_annuity", plan},
      {"At the end of each year I put 2,400 away for 12 years at 5.5%. What is that plan worth today?", "SOLVED",
       "present_value_annuity", R"({"payment":2400.0,"rate":0.055,"periods":12.0,"timing":"ordinary"})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// ", which I put into a fund": a relative word after a comma opens no question of its own; the
// request after it says what is asked.
TEST(AskEverydayWording, ARelativeClauseAsksNothing) {
  expect_reading({"Grandpa left me 15,000, which I put into a fund earning 5% for 8 years. Tell me the final amount.",
                  "SOLVED", "compound_interest", R"({"principal":15000.0,"rate":0.05,"years":8.0})"});
}

// After a question whether, a question word that opens a clause after a comma asks: "is this
// a present value? ..., what's it worth today".
TEST(AskEverydayWording, AQuestionAfterACommaFollowsAQuestionWhether) {
  expect_reading({"Would this be a present value? 750 every quarter for 4 years, money earning 8% a year, what's "
                  "it all worth today",
                  "SOLVED", "present_value_annuity", R"({"payment":750.0,"rate":0.02,"periods":16.0})"});
}

// An amount a verb of paying or saving states, with "at the start of every month" later in its
// sentence, is paid every month: never the sum a sinking fund builds. Said once ("at the end
// of this year"), it is one sum.
TEST(AskEverydayWording, AnAmountPaidAtATimeOfEveryPeriodRecurs) {
  const char* due = R"({"payment":100.0,"rate":0.005,"periods":36.0,"timing":"due"})";
  const Expected cases[] = {
      {"I pay $100 into a holiday pot at the start of every month for 3 years, earning 0.5% a month. How much "
       "is there at the end?",
       "SOLVED", "future_value_annuity", due},
      {"I pay $100 into a holiday pot at the start of every month for 3 years, earning 0.5% a month. How much "
       "will be in there by then?",
       "SOLVED", "future_value_annuity", due},
      {"I deposit $2,400 at the end of this year and leave it for 5 years at 3%. How much will it grow to?", "SOLVED",
       "compound_interest", R"({"principal":2400.0,"rate":0.03,"years":5.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// How often instalments fall is no compounding: a loan repaid in monthly instalments is no sum
// compounded monthly, whatever result is asked, and the size of each instalment is its payment.
TEST(AskEverydayWording, InstalmentsSayHowOftenPaymentsFallNotHowOftenInterestCompounds) {
  ask_test::expect_not_solved_by(
      "A mortgage of $210,000 carries 5.25% a year and is cleared by quarterly instalments across 20 years. What "
      "is the amount?",
      "compound_interest");
  expect_reading({"The loan of $210,000 carries five and one-quarter percent (5.25%) a year, to be cleared by level "
                  "monthly instalments across twenty (20) years. Find the size of every monthly instalment.",
                  "SOLVED", "loan_payment",
                  R"({"principal":210000.0,"annual_rate":0.0525,"years":20.0,"payments_per_year":12})"});
}

}  // namespace
