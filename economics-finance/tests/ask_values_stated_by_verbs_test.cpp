// A verb with a value right after it ("costs 6", "priced at 92", "trading at 950") states
// that value: the number before the verb counts nothing and the verb is not its word.
#include <gtest/gtest.h>

#include "ask_test_support.h"

namespace {

using ask_test::Expected;
using ask_test::expect_reading;

TEST(AskValuesStatedByVerbs, AVerbBeforeAValueIsThatValuesWord) {
  const Expected cases[] = {
      {"What is the yield to maturity of a 12-year 6% coupon bond with face 100 priced at 94?", "SOLVED", "bond_ytm",
       R"({"price":94.0,"face":100.0,"coupon_rate":0.06,"years":12.0})"},
      {"What is the yield of a 7-year bond with a 3% coupon and face 1000 trading at 960?", "SOLVED", "bond_ytm",
       R"({"price":960.0,"face":1000.0,"coupon_rate":0.03,"years":7.0})"},
      {"A one-year call with strike 90 on a stock at 100 costs 14.2 and the rate is 3%. What is the put with the "
       "same strike worth?",
       "SOLVED", "put_call_parity", R"({"call_price":14.2,"spot":100.0,"strike":90.0,"time":1.0,"rate":0.03})"},
      // Read as before: a noun counted by its number keeps its count beside a value "at".
      {"A firm sells 300 cups at 3 and 240 cups at 3.5. What is the price elasticity of demand?", "SOLVED", "", ""},
  };
  for (const Expected& e : cases) expect_reading(e);
}

}  // namespace
