// Goods written one at a time, each an amount at its price ("20 hats at $10", "tea $3 (100
// boxes)"), fill the base and current lists of the period written before them; lists
// written whole read as before.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskGoodsAtPrices, EachAmountAtItsPriceUnderItsPeriod) {
  const char* indices = R"({"base_prices":[2.0,4.0],"base_quantities":[10.0,5.0],"current_prices":[3.0,5.0],"current_quantities":[12.0,4.0]})";
  const Expected cases[] = {
      {"In the base year, 10 units at $2 and 5 units at $4 were bought; in the current year 12 units at $3 and 4 "
       "units at $5. Laspeyres index?",
       "SOLVED", "price_indices", indices},
      {"Base year: apples $2 (10 crates), pears $4 (5 crates). Current year: apples $3 (12 crates), pears $5 (4 "
       "crates). Laspeyres index?",
       "SOLVED", "price_indices", indices},
      {"Last year a shop sold 20 hats at $10 and 30 scarves at $8; this year 25 hats at $11 and 28 scarves at $9. "
       "What is the Paasche price index?",
       "SOLVED", "price_indices",
       R"({"base_prices":[10.0,8.0],"base_quantities":[20.0,30.0],"current_prices":[11.0,9.0],"current_quantities":[25.0,28.0]})"},
      {"Base year: tea $3 (100 boxes) and rice $2 (50 bags). This year: tea $4 (90 boxes) and rice $2.50 (60 "
       "bags). Compute the GDP deflator.",
       "SOLVED", "gdp_deflator",
       R"({"base_prices":[3.0,2.0],"base_quantities":[100.0,50.0],"current_prices":[4.0,2.5],"current_quantities":[90.0,60.0]})"},
      // As before: the lists written whole.
      {"Base prices 2 and 4 with base quantities 10 and 5; current prices 3 and 5 with current quantities 12 and "
       "4. Laspeyres index?",
       "SOLVED", "price_indices", indices},
      // Goods without their period are not told apart.
      {"A shop sold 20 hats at $10 and 30 scarves at $8, then 25 hats at $11 and 28 scarves at $9. What is the "
       "Paasche price index?",
       "NEEDS_INPUT", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
