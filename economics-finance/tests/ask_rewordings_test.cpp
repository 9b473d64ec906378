// Classes of wording, each read by one rule: for each, questions in several wordings
// (another verb, another order, a synonym, other numbers) and one that the reader read the
// same way before the rule took its present form ("as before").
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskRewordings, AtTheMoneyPutsTheStrikeAtTheSpot) {
  // "At the money", "ATM", "struck at the current price" and "a strike equal to the spot" set
  // the strike to the value read for the spot.
  const Expected cases[] = {
      // As before.
      {"What does a three-month at-the-money call cost on a share trading at 35, with 40% volatility "
       "and a 2% riskless rate?",
       "SOLVED", "black_scholes", R"({"spot":35.0,"strike":35.0,"time":0.25,"rate":0.02,"volatility":0.4})",
       2.8691438685863417},
      {"Shares trade at 120; an ATM call expires in half a year, volatility is 18% and the riskless "
       "rate 3%. How much is the call worth?",
       "SOLVED", "black_scholes", R"({"spot":120.0,"strike":120.0,"time":0.5,"rate":0.03,"volatility":0.18})",
       6.9789578037299833},
      {"How much is a call struck at the current stock price worth if the stock sits at 75, expiry is "
       "1 year away, volatility 25% and the riskless rate 4%?",
       "SOLVED", "black_scholes", R"({"spot":75.0,"strike":75.0,"time":1.0,"rate":0.04,"volatility":0.25})",
       8.8777848306180616},
      {"With the share at 58, volatility 30% and a riskless rate of 1%, how much is a 2-year call "
       "worth whose strike equals the spot price?",
       "SOLVED", "black_scholes", R"({"spot":58.0,"strike":58.0,"time":2.0,"rate":0.01,"volatility":0.3})",
       10.232092064544648},
      // As before.
      {"How much is a 12-month call with strike 60 worth on a share at 55, with volatility 25% and a "
       "riskless rate of 3%?",
       "SOLVED", "black_scholes", R"({"spot":55.0,"strike":60.0,"time":1.0,"rate":0.03,"volatility":0.25})",
       4.1633299165500581},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, AValueInsteadOfAnotherMakesAPair) {
  // "20 rather than 15", "20 instead of 15", also with the noun between ("180 sandwiches
  // rather than 220"): the value replaced comes first.
  const Expected cases[] = {
      {"The price of a sandwich rose from 6 to 7 and the deli sold 180 sandwiches rather than 220. How "
       "price elastic is demand?",
       "SOLVED", "arc_price_elasticity", R"({"price_1":6.0,"quantity_1":220.0,"price_2":7.0,"quantity_2":180.0})",
       -1.3},
      {"When the price fell from 9 to 7.5, shoppers bought 40 boxes instead of 30. Compute the "
       "midpoint price elasticity.",
       "SOLVED", "arc_price_elasticity", R"({"price_1":9.0,"quantity_1":30.0,"price_2":7.5,"quantity_2":40.0})",
       -1.5714285714285714},
      // As before.
      {"Raising the price from 50 to 60 left the shop selling 70 instead of 90. Find the arc "
       "elasticity.",
       "SOLVED", "arc_price_elasticity", R"({"price_1":50.0,"quantity_1":90.0,"price_2":60.0,"quantity_2":70.0})",
       -1.375},
      {"Income went from 30000 to 36000 and the family bought 12 books rather than 9. How income "
       "elastic is their demand?",
       "SOLVED", "income_elasticity", R"({"income_1":30000.0,"quantity_1":9.0,"income_2":36000.0,"quantity_2":12.0})",
       1.5714285714285714},
      // As before.
      {"The price rose from 4 to 5 and sales fell from 120 to 100. Find the arc price elasticity.",
       "SOLVED", "arc_price_elasticity", R"({"price_1":4.0,"quantity_1":120.0,"price_2":5.0,"quantity_2":100.0})",
       -0.81818181818181823},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, AmountsWithTheirTimesFillBothLists) {
  // Each amount with "in" or "after" and its time; "another in 11" repeats the amount, its
  // time counted as the first one's.
  const Expected cases[] = {
      {"A share priced at 48 pays 0.6 after 2 months and 0.6 after 8 months; at a 4% riskless rate, "
       "compute the forward price for delivery in 10 months.",
       "SOLVED", "forward_price_dividends", R"({"spot":48.0,"rate":0.04,"time":0.8333333333333334,"dividends":[0.6,0.6],"dividend_times":[0.16666666666666666,0.6666666666666666]})",
       48.406736843299811},
      {"Compute the forward price for delivery in one year on a stock at 75 with a dividend of 1.5 in "
       "5 months and another in 11, the riskless rate being 3%.",
       "SOLVED", "forward_price_dividends", R"({"spot":75.0,"rate":0.03,"time":1.0,"dividends":[1.5,1.5],"dividend_times":[0.4166666666666667,0.9166666666666666]})",
       74.253854321878933},
      {"A stock at 33 will pay a dividend of 0.4 in 1 month and another of 0.5 in 7 months. At 5%, "
       "compute the forward price for delivery in 9 months.",
       "SOLVED", "forward_price_dividends", R"({"spot":33.0,"rate":0.05,"time":0.75,"dividends":[0.4,0.5],"dividend_times":[0.08333333333333333,0.5833333333333334]})",
       33.34325378219107},
      // As before.
      {"Compute the forward price for delivery half a year out on a stock at 20 paying 0.25 in 3 "
       "months, with a 2% riskless rate.",
       "SOLVED", "forward_price_dividends", R"({"spot":20.0,"rate":0.02,"time":0.5,"dividends":[0.25],"dividend_times":[0.25]})",
       19.949750211468508},
      {"A stock priced at 62 pays a dividend of 0.9 in 4 months and another in 10 months; with a 3% "
       "riskless rate, what is the forward price for delivery in 12 months?",
       "SOLVED", "forward_price_dividends", R"({"spot":62.0,"rate":0.03,"time":1.0,"dividends":[0.9,0.9],"dividend_times":[0.3333333333333333,0.8333333333333334]})",
       62.06548863032051},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, AnOutlayAndWhatComesBackAreFlowsFromNow) {
  // An amount paid out and one received a whole number of years later: the word nearest each
  // amount says which is which ("spend ... collect", "pay ... receive", "buy ... sell").
  const Expected cases[] = {
      // As before.
      {"I spend 1,500 now and collect 1,650 in a year. Which IRR does that make?",
       "SOLVED", "irr", R"({"cash_flows":[-1500.0,1650.0]})",
       0.10000000000000003},
      {"Pay 400 today to receive 460 back two years later: compute the internal rate of return.",
       "SOLVED", "irr", R"({"cash_flows":[-400.0,0.0,460.0]})",
       0.072380529476360936},
      {"At 5%, compute the NPV if I buy it for 2,000 and sell it for 2,150 in one year.",
       "SOLVED", "npv", R"({"rate":0.05,"cash_flows":[-2000.0,2150.0]})",
       47.619047619047478},
      // As before.
      {"Invest 700 and get 784 back in 1 year. Compute the IRR.",
       "SOLVED", "irr", R"({"cash_flows":[-700.0,784.0]})",
       0.11999999999999988},
      {"I spend 2,400 today and collect 2,760 a year later. What IRR is that?",
       "SOLVED", "irr", R"({"cash_flows":[-2400.0,2760.0]})",
       0.15000000000000013},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, ACostBeforeFlowsIsTheFirstFlow) {
  // A cost written right before a run of flows, as "needs ... up front", "requires ...
  // upfront", "paying ... now" or "costs", is the first flow, paid out.
  const Expected cases[] = {
      {"A project needs 8,000 up front and pays back 3,000, 3,500 and 4,000 over three years. Compute "
       "its IRR.",
       "SOLVED", "irr", R"({"cash_flows":[-8000.0,3000.0,3500.0,4000.0]})",
       0.1417445143498644},
      {"A shop fit-out requires 6,000 upfront and then brings in 2,000, 2,500 and 3,000. After how "
       "many years is it paid back?",
       "SOLVED", "payback_period", R"({"cash_flows":[-6000.0,2000.0,2500.0,3000.0]})",
       2.5},
      {"At 7%, compute the NPV of paying 10,000 now for inflows of 4,000, 4,000 and 4,000.",
       "SOLVED", "npv", R"({"rate":0.07,"cash_flows":[-10000.0,4000.0,4000.0,4000.0]})",
       497.26417766560007},
      // As before.
      {"A venture that costs 2,500 returns 1,000, 1,000 and 1,200. Compute its IRR.",
       "SOLVED", "irr", R"({"cash_flows":[-2500.0,1000.0,1000.0,1200.0]})",
       0.12994577560007348},
      {"A new machine needs 15,000 up front and then brings in 5,000, 6,000 and 7,000 over three years. "
       "Compute its NPV at 8%.",
       "SOLVED", "npv", R"({"rate":0.08,"cash_flows":[-15000.0,5000.0,6000.0,7000.0]})",
       330.48823858151445},
      // A run that opens with its cost, all written without signs: the first is paid out.
      {"Initial investment 5,000, then 2,000, 2,000 and 2,000. What is the NPV at 6%?",
       "SOLVED", "npv", R"({"rate":0.06,"cash_flows":[-5000.0,2000.0,2000.0,2000.0]})",
       346.0238989232712},
      {"Outlay 1.5m, then 400k, 600k and 800k. What is the IRR?",
       "SOLVED", "irr", R"({"cash_flows":[-1500000.0,400000.0,600000.0,800000.0]})", 0.0865525480707757},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, AUnitCostAndItsPriceInEitherOrder) {
  // "sells for 14 and costs 6 to bake": a verb right before a value states it, in either order.
  const Expected cases[] = {
      // As before.
      {"Fixed costs are 9,000 a month; each pizza sells for 14 and costs 6 to bake. How many pizzas "
       "must be sold to break even?",
       "SOLVED", "break_even", R"({"fixed_costs":9000.0,"price":14.0,"variable_cost":6.0})",
       1125},
      // As before.
      {"How many units break even when a unit costs 11 to assemble, sells for 20 and fixed costs are "
       "27,000?",
       "SOLVED", "break_even", R"({"fixed_costs":27000.0,"price":20.0,"variable_cost":11.0})",
       3000},
      // As before.
      {"Each shirt sells for 25 and costs 10 to print, and fixed costs run to 4,500. How many shirts "
       "must be sold to break even?",
       "SOLVED", "break_even", R"({"fixed_costs":4500.0,"price":25.0,"variable_cost":10.0})",
       300},
      // As before.
      {"With fixed costs of 12,000, a selling price of 30 and variable costs of 18 per unit, how many "
       "units must be sold to break even?",
       "SOLVED", "break_even", R"({"fixed_costs":12000.0,"price":30.0,"variable_cost":18.0})",
       1000},
      // As before.
      {"A candle retails at 12 and costs 4.5 to make; fixed costs are 6,000. How many candles must be "
       "sold to break even?",
       "SOLVED", "break_even", R"({"fixed_costs":6000.0,"price":12.0,"variable_cost":4.5})",
       800},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, HowOftenIsCountedInTheYear) {
  // "every two weeks", "every 2 weeks", "every other week" and "twice a month" state payments
  // per year; a monthly loan reads as before.
  const Expected cases[] = {
      // As before.
      {"Compute the payment on a 90,000 loan at 5% over 15 years repaid every two weeks.",
       "SOLVED", "loan_payment", R"({"principal":90000.0,"annual_rate":0.05,"years":15.0,"payments_per_year":26})",
       328.23664710333668},
      {"I take a 25,000 loan at 6% for 5 years and pay every 2 weeks. How much is each installment?",
       "SOLVED", "loan_payment", R"({"principal":25000.0,"annual_rate":0.06,"years":5.0,"payments_per_year":26})",
       222.8141490529332},
      {"How much is every installment on a 40,000 loan over 10 years at 4.5% paid every other week?",
       "SOLVED", "loan_payment", R"({"principal":40000.0,"annual_rate":0.045,"years":10.0,"payments_per_year":26})",
       191.17984848242813},
      {"A 200,000 mortgage at 3.5% for 30 years is paid twice a month. How large is the payment?",
       "SOLVED", "loan_payment", R"({"principal":200000.0,"annual_rate":0.035,"years":30.0,"payments_per_year":24})",
       448.85986605148742},
      // As before.
      {"Compute the monthly installment for a 90,000 loan at 5% over 15 years.",
       "SOLVED", "loan_payment", R"({"principal":90000.0,"annual_rate":0.05,"years":15.0,"payments_per_year":12})",
       711.71426406739181},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, PaymentsFromTodayAreDue) {
  // "the first one today", "in advance", "the first payment made immediately", "begin today"
  // and "at the start of the year" make payments due; without them they are ordinary.
  const Expected cases[] = {
      {"4 yearly payments of 2,500 at 7%, the first one today: how much are they worth now?",
       "SOLVED", "present_value_annuity", R"({"payment":2500.0,"rate":0.07,"periods":4.0,"timing":"due"})",
       9060.7901110410039},
      {"An annuity of 24 monthly payments of 300 is paid in advance; at 0.4% a month, how much is it "
       "worth today?",
       "SOLVED", "present_value_annuity", R"({"payment":300.0,"rate":0.004,"periods":24.0,"timing":"due"})",
       6879.5590462189857},
      {"A perpetuity of 80 a year at 5% has its first payment made immediately. How much is it worth?",
       "SOLVED", "perpetuity", R"({"payment":80.0,"rate":0.05,"timing":"due"})",
       1680},
      {"6 yearly payments of 700 begin today; at 4% what are they worth now?",
       "SOLVED", "present_value_annuity", R"({"payment":700.0,"rate":0.04,"periods":6.0,"timing":"due"})",
       3816.275631711346},
      {"A lease of 1,200 a month for 36 months starts today; with 0.5% interest a month, how much is it "
       "worth now?",
       "SOLVED", "present_value_annuity", R"({"payment":1200.0,"rate":0.005,"periods":36.0,"timing":"due"})",
       39642.44558455392},
      // As before.
      {"How much will annual deposits of 1,500 for 8 years at 3% grow to if each is made at the start "
       "of the year?",
       "SOLVED", "future_value_annuity", R"({"payment":1500.0,"rate":0.03,"periods":8.0,"timing":"due"})",
       13738.659191462244},
      // As before.
      {"4 yearly payments of 2,500 at 7%: how much are they worth now?",
       "SOLVED", "present_value_annuity", R"({"payment":2500.0,"rate":0.07,"periods":4.0})",
       8468.0281411598171},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, ChangesInPercentagePointsAndBasisPoints) {
  // "half a percentage point", "a quarter of a percentage point", "a 40 basis point rise",
  // "drop 30 bps" and "a 60 basis point fall" are changes of the yield, a fall negative.
  const Expected cases[] = {
      {"Take a 12-year bond of face 1,000 with a 6% annual coupon and a 6.5% yield: estimate its price change "
       "if yields rise by half a percentage point.",
       "SOLVED", "bond_price_change", R"({"face":1000.0,"coupon_rate":0.06,"years":12.0,"ytm":0.065,"yield_change":0.005,"frequency":1})",
       -38.61130138475167},
      // As before.
      {"A 9-year bond has face 1,000, a 5% coupon and a 5% yield. Estimate its price change after a 40 "
       "basis point rise in yields.",
       "SOLVED", "bond_price_change", R"({"face":1000.0,"coupon_rate":0.05,"years":9.0,"ytm":0.05,"yield_change":0.004})",
       -28.211708895817438},
      // As before.
      {"A 6-year bond has face 100, a 3% coupon and a 4% yield. Estimate its price change when yields "
       "drop 30 bps.",
       "SOLVED", "bond_price_change", R"({"face":100.0,"coupon_rate":0.03,"years":6.0,"ytm":0.04,"yield_change":-0.003})",
       1.5518755986967214},
      {"A 15-year bond has face 1,000, a 4% coupon and a 4.5% yield. Estimate its price change after a "
       "60 basis point fall in yields.",
       "SOLVED", "bond_price_change", R"({"face":1000.0,"coupon_rate":0.04,"years":15.0,"ytm":0.045,"yield_change":-0.006})",
       65.310688868254246},
      // As before.
      {"A 15-year bond has face 1,000, a 4% coupon and a 4.5% yield. Estimate its price change if "
       "yields rise by 1%.",
       "SOLVED", "bond_price_change", R"({"face":1000.0,"coupon_rate":0.04,"years":15.0,"ytm":0.045,"yield_change":0.01})",
       -97.416085039075895},
      {"A 12-year bond of face 500 with a 4% coupon yields 5%. Estimate its price change if yields "
       "climb by a quarter of a percentage point.",
       "SOLVED", "bond_price_change", R"({"face":500.0,"coupon_rate":0.04,"years":12.0,"ytm":0.05,"yield_change":0.0025})",
       -10.412507139926436},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, ValuesInBracketsAfterANameFillItsSideOfEachPair) {
  // "fund P (return 7%, volatility 12%) and ... fund Q (return 2%, volatility 4%)": the first
  // name's values go to the first input of each pair, the second name's to the second.
  const Expected cases[] = {
      {"Put 45% in fund P (return 7%, volatility 12%) and the rest in fund Q (return 2%, volatility "
       "4%); the two correlate at 0.3. Find the portfolio's expected return.",
       "SOLVED", "two_asset_portfolio", R"({"weight_1":0.45,"return_1":0.07,"return_2":0.02,"sd_1":0.12,"sd_2":0.04,"correlation":0.3})",
       0.04250000000000001},
      {"Hold 25% of stock C (expected return 12%, standard deviation 30%) and 75% of stock D (expected "
       "return 5%, standard deviation 8%) with correlation 0.05. Find the portfolio's standard "
       "deviation.",
       "SOLVED", "two_asset_portfolio", R"({"weight_1":0.25,"return_1":0.12,"return_2":0.05,"sd_1":0.3,"sd_2":0.08,"correlation":0.05})",
       0.067500000000000004},
      // As before.
      {"Mix gold (volatility 16%) and bonds (volatility 5%) whose correlation is -0.1. Find the "
       "minimum variance portfolio's standard deviation.",
       "SOLVED", "min_variance_two_asset", R"({"sd_1":0.16,"sd_2":0.05,"correlation":-0.1})",
       0.11111111111111112},
      // As before.
      {"Put 50% in stocks with return 9% and volatility 20% and 50% in bonds with return 3% and "
       "volatility 6%, correlation 0.2: find the portfolio's expected return.",
       "SOLVED", "two_asset_portfolio", R"({"weight_1":0.5,"return_1":0.09,"return_2":0.03,"sd_1":0.2,"sd_2":0.06,"correlation":0.2})",
       0.059999999999999998},
      // As before.
      {"Compute the portfolio's expected return with 30% in fund A (return 9%, volatility 20%) and 70% "
       "in fund B (return 4%, volatility 6%), correlation 0.2.",
       "SOLVED", "two_asset_portfolio", R"({"weight_1":0.3,"return_1":0.09,"return_2":0.04,"sd_1":0.2,"sd_2":0.06,"correlation":0.2})",
       0.05499999999999999},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, AmountsAtPricesInEitherOrder) {
  // "250 papers at 2 and 200 papers at 2.5", and with the price first, "at a price of 8 buyers
  // take 900 units".
  const Expected cases[] = {
      // As before.
      {"A kiosk sells 250 papers at 2 and 200 papers at 2.5. How price elastic is demand?",
       "SOLVED", "arc_price_elasticity", R"({"price_1":2.0,"quantity_1":250.0,"price_2":2.5,"quantity_2":200.0})",
       -1},
      // As before.
      {"Shoppers bought 60 melons at 4 and 45 melons at 5. Compute the midpoint elasticity of demand.",
       "SOLVED", "arc_price_elasticity", R"({"price_1":4.0,"quantity_1":60.0,"price_2":5.0,"quantity_2":45.0})",
       -1.2857142857142858},
      // As before.
      {"Compute the price elasticity if 900 units sell at a price of 8 and 750 units at a price of 9.",
       "SOLVED", "arc_price_elasticity", R"({"price_1":8.0,"quantity_1":900.0,"price_2":9.0,"quantity_2":750.0})",
       -1.5454545454545454},
      {"At a price of 8 buyers take 900 units and at a price of 9 they take 750. Compute the price "
       "elasticity.",
       "SOLVED", "arc_price_elasticity", R"({"price_1":8.0,"quantity_1":900.0,"price_2":9.0,"quantity_2":750.0})",
       -1.5454545454545454},
      {"At a price of 3 a cafe sells 500 cups and at 3.5 it sells 420 cups. What is the arc price "
       "elasticity?",
       "SOLVED", "arc_price_elasticity", R"({"price_1":3.0,"quantity_1":500.0,"price_2":3.5,"quantity_2":420.0})",
       -1.1304347826086956},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, BaseAndCurrentLists) {
  // Groups of values told apart by "base", "base-year", "now", "this year's" and "current".
  const Expected cases[] = {
      // As before.
      {"Two goods cost 5 and 2 in the base period, when 10 and 30 were bought, and cost 6 and 3 now, "
       "when 12 and 28 are bought. Compute the Paasche index.",
       "SOLVED", "price_indices", R"({"base_prices":[5.0,2.0],"base_quantities":[10.0,30.0],"current_prices":[6.0,3.0],"current_quantities":[12.0,28.0]})",
       136.36363636363637},
      {"Compute the GDP deflator from base-year prices 4, 9 and 15 with quantities 30, 12 and 6; this "
       "year's prices 5, 10 and 15 with quantities 32, 12 and 7.",
       "SOLVED", "gdp_deflator", R"({"base_prices":[4.0,9.0,15.0],"base_quantities":[30.0,12.0,6.0],"current_prices":[5.0,10.0,15.0],"current_quantities":[32.0,12.0,7.0]})",
       112.90322580645162},
      {"Base-year prices [2, 8] with quantities [40, 5]; current prices [3, 9] with quantities [38, "
       "6]. Compute the Laspeyres index.",
       "SOLVED", "price_indices", R"({"base_prices":[2,8],"base_quantities":[40,5],"current_prices":[3,9],"current_quantities":[38,6]})",
       137.5},
      // Each group named by its own period word, the next group's word right after it.
      {"A basket had base-year prices 3 and 7 with base quantities 20 and 10; current prices are 4 and 8 "
       "with current quantities 22 and 9. Compute the Laspeyres price index.",
       "SOLVED", "price_indices", R"({"base_prices":[3.0,7.0],"base_quantities":[20.0,10.0],"current_prices":[4.0,8.0],"current_quantities":[22.0,9.0]})",
       123.07692307692308},
      {"Compute the GDP deflator: in the base year prices were 6 and 11 and quantities 40 and 15; this "
       "year prices are 7 and 12 and quantities 42 and 16.",
       "SOLVED", "gdp_deflator", R"({"base_prices":[6.0,11.0],"base_quantities":[40.0,15.0],"current_prices":[7.0,12.0],"current_quantities":[42.0,16.0]})",
       113.55140186915888},
      // A period word between two groups in one phrase names neither: the reading asks.
      {"Prices were 3 and 6 now and 2 and 5 in the base year, with quantities 10 and 20 and 11 and 19. "
       "Compute the Laspeyres index.",
       "NEEDS_INPUT", "price_indices", "{}"},
  };
  for (const Expected& e : cases) expect_reading(e);
}

TEST(AskRewordings, OneValueSharedByAFamilyOrGivenToEachMember) {
  // "each have", "share", "both firms" give every member one value; "firm 1 ... 25 and firm 2
  // ... 40", also with the value first ("25 for firm 1 and 40 for firm 2"), one each.
  const Expected cases[] = {
      // As before.
      {"Two Cournot duopolists facing P = 80 - Q each have a marginal cost of 8. Find each firm's "
       "output.",
       "SOLVED", "cournot", R"({"price_intercept":80.0,"price_slope":1.0,"cost_1":8.0,"cost_2":8.0})",
       24},
      // As before.
      {"Cournot competition with P = 140 - 2Q, where both firms share a marginal cost of 20: find each "
       "firm's output.",
       "SOLVED", "cournot", R"({"price_intercept":140.0,"price_slope":2.0,"cost_1":20.0,"cost_2":20.0})",
       20},
      // As before.
      {"Cournot duopoly with P = 160 - Q: firm 1 faces a marginal cost of 25 and firm 2 faces 40. Find "
       "each firm's output.",
       "SOLVED", "cournot", R"({"price_intercept":160.0,"price_slope":1.0,"cost_1":25.0,"cost_2":40.0})",
       50},
      {"Cournot duopoly with P = 160 - Q, a marginal cost of 25 for firm 1 and 40 for firm 2: find "
       "each firm's output.",
       "SOLVED", "cournot", R"({"price_intercept":160.0,"price_slope":1.0,"cost_1":25.0,"cost_2":40.0})",
       50},
      // As before.
      {"Cournot duopoly with P = 160 - Q where firm 1 pays a marginal cost of 25 and firm 2 pays a "
       "marginal cost of 40: find each firm's output.",
       "SOLVED", "cournot", R"({"price_intercept":160.0,"price_slope":1.0,"cost_1":25.0,"cost_2":40.0})",
       50},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
