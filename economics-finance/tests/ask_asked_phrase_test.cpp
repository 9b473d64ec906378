// What a question asks for must be said by the capability that answers it, as a phrase:
// a measure, an index or a method it does not give opens the form, however well the
// values fit; the twin that names what the capability gives is still computed.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ask_test_support.h"

namespace {

using ask_test::expect_not_read;
using ask_test::expect_not_solved_by;
using ask_test::expect_reading;
using ask_test::Expected;
using ask_test::expect_target;
using ask_test::NotRead;

TEST(AskAskedPhrase, AMeasureTheCapabilityDoesNotGiveIsDoubted) {
  const NotRead cases[] = {
      // Another index of concentration or inequality over the same shares or incomes.
      {"Work out the Atkinson index for the shares 35%, 25%, 25% and 15%.", "Atkinson index", "herfindahl_index"},
      {"What is the Theil index of the household incomes 18000, 26000, 41000, 75000?", "Theil index",
       "gini_coefficient"},
      // A quantity index from the same four lists as the price index.
      {"Find the Paasche quantity index: base prices 5, 8; base quantities 30, 12; current prices 6, 9; "
       "current quantities 28, 15.",
       "quantity index", "price_indices"},
      // Another lattice than the capability's.
      {"Price a put option on a 40-step trinomial tree with spot 62, strike 60, 9 months, rate 3% and volatility 25%.",
       "trinomial tree", "binomial_option"},
      // Another capability's name of three words, whose words one with a cost and a price holds apart.
      {"A van costs 40,000 and we can sell it for 8,000 after 5 years. Borrowing at 7%, what is the equivalent "
       "annual cost?",
       "", "bond_ytm"},
      // The elasticity of a good to its own price is not the cross-price one.
      {"What is the own-price elasticity of butter when its price goes from $3 to $4 and sales drop from "
       "500 to 420?",
       "", "cross_price_elasticity"},
  };
  for (const NotRead& c : cases) expect_not_read(c);
}

TEST(AskAskedPhrase, AMeasureTheCapabilityGivesIsStillComputed) {
  expect_target("Find the Paasche price index: base prices 5, 8; base quantities 30, 12; current prices 6, 9; "
                "current quantities 28, 15.",
                "price_indices", "paasche");
  expect_target("Price a put option on a 40-step binomial tree with spot 62, strike 60, 9 months, rate 3% and "
                "volatility 25%.",
                "binomial_option", "price");
  expect_target("What is the Herfindahl index for the shares 35%, 25%, 25% and 15%?", "herfindahl_index", "hhi");
  expect_target("What is the cross-price elasticity of tea if coffee goes from $4 to $5 and tea sales rise "
                "from 200 to 230?",
                "cross_price_elasticity", "elasticity");
  // A name that owns what is asked, or that the question wrote before, names no kind of it.
  expect_target("Lindqvist Foods is funded by $80 million of equity costing 10% and $30 million of debt costing 5%, "
                "with a 28% tax rate. Find Lindqvist's weighted average cost of capital.",
                "wacc", "wacc");
  expect_target("Norrby Holdings pays $2.40 a share on its preferred stock every year, forever; investors want 6%. "
                "What should one Norrby preferred share be worth?",
                "perpetuity", "present_value");
}

TEST(AskAskedPhrase, APortfolioNamedByAnotherCapabilityIsNotTheTangencyOne) {
  // Returns and a risk-free rate are there too, which only the tangency portfolio reads.
  expect_not_read({"What are the minimum-variance weights given expected returns 6% and 11%, covariance "
                   "[[0.03, 0.004], [0.004, 0.06]] and a risk-free rate of 2%?",
                   "", "tangency_portfolio"});
  // The ratio it maximizes is another capability's, asked of none of the minimum-variance one's results.
  expect_not_read({"For the covariance matrix [[0.06, 0.02], [0.02, 0.09]], which weights maximize the Sharpe ratio?",
                   "Sharpe ratio", "global_min_variance"});
  expect_target("What are the tangency portfolio weights given expected returns 6% and 11%, covariance "
                "[[0.03, 0.004], [0.004, 0.06]] and a risk-free rate of 2%?",
                "tangency_portfolio", "weights");
}

// An incomplete reading that takes what is asked for one of its inputs and leaves a value
// unplaced does not outweigh the complete one that places them all: a savings plan, not
// the sinking fund that takes the monthly amount for the goal.
TEST(AskAskedPhrase, AReadingThatPlacesEveryValueIsNotOutweighed) {
  const Expected cases[] = {
      {"I stash $90 a month in a drawer fund for 4 years at 3% a year; what will it hold?", "SOLVED",
       "future_value_annuity", R"({"payment":90.0,"rate":0.0025,"periods":48.0})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// A question that states no value is a reading only where it writes a phrase of the model:
// words some capability happens to share ("price", "year") make none.
TEST(AskAskedPhrase, NoValueAndNoPhraseOfTheModelIsNoReading) {
  const Expected cases[] = {
      {"Should I move my savings into silver or shares next year?", "UNRECOGNIZED_FORMAT", "", "{}"},
      {"Is it smarter to lease or buy a van this year?", "UNRECOGNIZED_FORMAT", "", "{}"},
      // Its name or an abbreviation opens the form.
      {"How do I work out the internal rate of return?", "NEEDS_INPUT", "irr", "{}"},
      {"What is the NPV?", "NEEDS_INPUT", "npv", "{}"},
      // A noun of a capability's name is enough: the form opens with what the words say.
      {"How much would I pay each month on a mortgage?", "NEEDS_INPUT", "loan_payment", R"({"payments_per_year":12})"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

// The verbs of money the terms know ("withdraw", "borrow", "save") are words of the model, so a
// question in them and a few other words is read; an amount asked every period ("each year") is
// no single sum, which the capability that takes it as an input does not give.
TEST(AskAskedPhrase, VerbsOfMoneyAndAnAmountAskedEachPeriod) {
  expect_reading({"I retire with 640,000 and want it to last 25 years at 5%. How much can I withdraw each year?",
                  "SOLVED", "loan_payment",
                  R"({"principal":640000.0,"annual_rate":0.05,"years":25.0,"payments_per_year":1})"});
  expect_reading({"I quit with 640,000 at 5% for 25 years. How much can I withdraw?", "NEEDS_INPUT", "", ""});
  expect_not_solved_by("I hold 640,000 and want it to run 25 years at 5%. How much might I take out each year?",
                       "future_value_annuity");
  // Spending draws on a sum, as withdrawing does; an amount drawn out is no deposit paid in.
  expect_reading({"Beginning with 90,000 at 4% for 12 years, how much may I spend every year?", "SOLVED",
                  "loan_payment", R"({"principal":90000.0,"annual_rate":0.04,"years":12.0,"payments_per_year":1})"});
  expect_not_solved_by("I withdraw 1,800 a month. How much do I need saved to last 15 years at 6%?",
                       "future_value_annuity");
  // "take out" and "pull out" draw on a sum, as "withdraw" does; "take out a loan" borrows.
  expect_not_solved_by("I retire with 420,000 earning 6%. How much can I take out each year for 18 years?",
                       "sinking_fund");
  expect_not_solved_by("I stop working with 420,000 earning 6%. How much can I take out each year for 18 years?",
                       "sinking_fund");
  // An amount asked each period is no single sum, even where nothing is taken each period.
  expect_reading({"Leaving work with 420,000 that earns 6%, how much could I take out yearly for 18 years?",
                  "NEEDS_INPUT", "", ""});
  expect_not_solved_by("My pot of 150,000 grows 5% a year. What might I pull out every year for 15 years?",
                       "sinking_fund");
  expect_reading({"We take out a 24,000 car loan at 7% over 4 years; how much is each monthly instalment?", "SOLVED",
                  "loan_payment", R"({"principal":24000.0,"annual_rate":0.07,"years":4.0,"payments_per_year":12})"});
}

// The result asked among several of one capability: by its label ("complete life expectancy",
// "Fisher index"), by the noun its symbol ends in ("what revenue"), by the other pieces of its
// symbol where the key word names two ("buyers" of buyer_price, "firm 2" of profit_2), by its
// symbol in the clause where the asked words only name the capability ("what does Black-Scholes
// give for a put"), or in an aside ("(pure endowment)"). None falls back to the main result.
TEST(AskAskedPhrase, TheResultAskedIsTheOneItsWordsName) {
  const char* curves = "Demand is Qd = 640 - 12P and supply is Qs = 40 + 8P. A tax of 5 per unit is put on the good. ";
  const std::pair<std::string, const char*> market[] = {
      {"What price will buyers pay?", "buyer_price"},
      {"What price do sellers keep?", "seller_price"},
      {"What quantity is traded?", "quantity"},
      {"What revenue does the tax raise?", "tax_revenue"},
  };
  for (const auto& [asked, target] : market) expect_target((curves + asked).c_str(), "per_unit_tax", target);
  expect_target("Two firms choose quantities against inverse demand P = 140 - Q, and each has a marginal cost of 26. "
                "What profit does firm 2 make?",
                "cournot", "profit_2");
  expect_target("A stock trades at 72. What does Black-Scholes give for a 4-month European put struck at 75, with "
                "volatility of 30% and a riskless rate of 2.5%?",
                "black_scholes", "put");
  expect_target("One-year death probabilities from age 92 are 0.25, 0.35, 0.5, 0.7 and 1. What is the complete life "
                "expectancy?",
                "life_expectancy", "complete");
  expect_target("Sales of the seven firms in a market are 90, 70, 45, 30, 20, 15 and 5. What is the four-firm "
                "concentration ratio?",
                "herfindahl_index", "cr4");
  expect_target("A 4-year endowment of 15,000, yearly death chances 0.01, 0.02, 0.03 and 0.05, interest 4%: what is "
                "the survivor's (pure endowment) part worth?",
                "endowment_insurance", "pure_endowment");
  expect_target("Machine A costs 500 and returns 100, 200 and 450; machine B costs 500 and returns 300, 200 and 100. "
                "Which discount rate makes both NPVs the same?",
                "crossover_rate", "crossover_rate");
  // Who moves first names the leader; what one of the two produces is that one's output.
  const char* duopoly = "Inverse demand is P = 260 - 2Q, each firm's marginal cost is 20, and one firm moves first. ";
  const std::pair<std::string, const char*> firms[] = {
      {"How much does the follower produce?", "q_follower"},
      {"What does the leader produce?", "q_leader"},
  };
  for (const auto& [asked, target] : firms) expect_target((duopoly + asked).c_str(), "stackelberg", target);
  // A portfolio's risk, however it is asked, is its standard deviation.
  const char* holdings = "Lena splits her savings 65/35 between an equity fund (expected return 9%, standard deviation "
                         "19%) and a bond fund (expected return 3%, standard deviation 6%); the two are correlated at "
                         "0.25. ";
  for (const char* asked : {"How risky is her portfolio?", "What is the risk of her portfolio?",
                            "How volatile is the mix?"}) {
    expect_target((std::string(holdings) + asked).c_str(), "two_asset_portfolio", "std_dev");
  }
}

// A capability that knows the words around what is asked but not the noun heading it does
// not answer for the one that knows that noun.
TEST(AskAskedPhrase, TheNounHeadingWhatIsAskedOutweighsTheWordsAroundIt) {
  expect_target("What delta does a European put have with spot 36, strike 40, volatility 33%, rate 2%, maturity "
                "0.75 years?",
                "bs_greeks", "put_delta");
  // As before: the price the question asks of a European put.
  expect_target("How much is this European put worth given spot 36, strike 40, volatility 33%, rate 2% and 9 months left?",
                "black_scholes", "put");
}

// "What quantity maximizes profit": the noun before a verb of what it does to another result is
// the one asked.
TEST(AskAskedPhrase, TheNounBeforeAVerbOfWhatItDoesIsAsked) {
  expect_target("A monopoly's demand is P = 120 - 3Q and marginal cost is 30. What output maximises profit?",
                "monopoly", "quantity");
  expect_target("A monopoly's demand is P = 120 - 3Q and marginal cost is 30. Which price makes the most profit?",
                "monopoly", "price");
}

// A plain verb of a request ("could you run the vega", "tell me the duration") asks for
// what it is done to; a request by a verb that names the result ("would you price") asks
// for that result.
TEST(AskAskedPhrase, ARequestAsksForWhatItsVerbIsDoneTo) {
  expect_target("Could you run the vega of the European call? Spot 118, strike 120, 9 months, vol 24%, rate 2.5%.",
                "bs_greeks", "vega");
  expect_target("Can you please work out the NPV of a project costing 1,500 that returns 600 a year for 3 years "
                "at 9%?",
                "npv", "npv");
  expect_target("Would you price this European put for me: spot 44, strike 45, volatility 21%, rate 5% and 4 "
                "months to expiry?",
                "black_scholes", "put");
  expect_target("At prices 3, 4, 5 and 6 we sold 900, 700, 560 and 450 units. On a log-log fit, tell me the "
                "elasticity of demand.",
                "log_log_elasticity", "elasticity");
  expect_target("Face 1,000, coupon 4% paid yearly, 6 years left, yield 5%. Get the bond's price and tell me the "
                "Macaulay duration.",
                "bond_duration", "macaulay_duration");
  // Who is to do it, and a verb of expecting or hoping before "to", name nothing asked.
  expect_reading({"An 8-year bond has a 4.5% coupon paid semiannually, a $1,000 face and a market yield of 5.5%. What "
                  "would he hope to pay for it?",
                  "SOLVED", "bond_price",
                  R"({"face":1000.0,"coupon_rate":0.045,"years":8.0,"ytm":0.055,"frequency":2})"});
}

// "How much does output climb" asks for the change in output, not the multiplier that gives it.
TEST(AskAskedPhrase, AVerbOfChangeAsksForTheChange) {
  expect_target("MPC 0.75; the state buys $30 billion more goods. How much does national output climb?",
                "spending_multiplier", "output_change");
  // As before: the multiplier asked by its name.
  expect_target("MPC 0.75 and no taxes. Give its spending multiplier.", "spending_multiplier", "spending_multiplier");
}

}  // namespace
