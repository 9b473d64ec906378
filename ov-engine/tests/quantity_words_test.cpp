/*
 * Checks how a quantity's description is reduced to plain words and how labels that are not words
 * are told apart. Table rows go through quantity_wording, whose empty result makes quantity_name
 * fall back on its second argument. Two further tests cover wording_fault, which gives a reason or
 * nothing, and leaves_bracket_open, which tells whether a text stops inside a bracket. The tests
 * share no state, so rows can be added or reordered freely.
 */
#include "figures/quantity_words.h"

#include <gtest/gtest.h>

namespace ov::figures {
namespace {

// Meanings as the model package writes them, and the words figures name them by.
TEST(QuantityWords, NamesAQuantityInWordsAlone) {
  // A colon followed by a space starts a gloss and is cut off with what follows, but "a:b" and a
  // leading colon stay. A bracket that holds a formula or symbols is dropped from the middle of a
  // text while the words after it are kept, as in the "(A in P = A - BQ)" row.
  const struct {
    const char* meaning;
    const char* words;
  } cases[] = {
      {"amount borrowed: the loan or mortgage", "amount borrowed"},
      {"strike price, written K", "strike price"},
      {"ratio a:b of the two", "ratio a:b of the two"},
      {": a leading colon", ": a leading colon"},
      // a gloss inside brackets belongs to the note, which stays whole
      {"Durbin-Watson statistic (about 2: no first-order autocorrelation)",
       "Durbin-Watson statistic (about 2: no first-order autocorrelation)"},
      {"share of equity in the firm's value, E / V", "share of equity in the firm's value"},
      {"growth over the whole period, end / begin - 1", "growth over the whole period"},
      {"modified duration = Macaulay / (1 + y/m)", "modified duration"},
      {"payments per year (2 = semiannual default, 1 = annual, 4 = quarterly)", "payments per year"},
      {"dividend just paid, D0 (give this or next_dividend)", "dividend just paid"},
      {"convexity (1/P) d2P/dy2, years^2", "convexity"},
      {"deposit multiplier 1 / reserve_ratio", "deposit multiplier"},
      {"exponent of good x in the utility U = x^alpha y^beta", "exponent of good x in the utility"},
      {"price at which demand falls to zero (A in P = A - BQ), the intercept of inverse demand",
       "price at which demand falls to zero, the intercept of inverse demand"},
      {"price index with base-year quantities as weights (base year = 100)",
       "price index with base-year quantities as weights"},
      {"cash flows [CF0, CF1, ..., CFn], the first at time 0", "cash flows, the first at time 0"},
      {"fall in price per extra unit of total output (B), the slope", "fall in price per extra unit of total output, the slope"},
      // nothing in words
      {"b = S_xy / S_xx", ""},
      {"-D_mod P dy + C P dy^2 / 2", ""},
      {"sqrt(SSR/(n - 2) / S_xx)", ""},
      {"(1 + y/m)^(-m t) or e^(-y t)", ""},
      {"PV(CF1..CFn) / |CF0|", ""},
      {"[b0 (intercept), b1, ..., bk]", ""},
  };
  // The meaning is streamed into the message because the loop has no other trace of which row
  // failed.
  for (const auto& c : cases) EXPECT_EQ(quantity_wording(c.meaning), c.words) << c.meaning;
  // This meaning has no words, so the second argument is used; the next check shows its
  // underscores turned into spaces.
  EXPECT_EQ(quantity_name("b = S_xy / S_xx", "slope"), "slope");
  EXPECT_EQ(quantity_name("sqrt(SSR/(n - 2) / S_xx)", "slope_std_error"), "slope std error");
  // Words found in the meaning win over the second argument.
  EXPECT_EQ(quantity_name("loan amount", "principal"), "loan amount");
}

TEST(QuantityWords, FindsLabelsThatAreNoWords) {
  // A short lower-case label such as "hhi" is still a symbol, while "R squared" passes because a
  // single letter beside a word is allowed.
  const struct {
    const char* label;
    const char* fault;  // "" for none
  } cases[] = {
      {"b = S_xy / S_xx", "a formula"},
      {"-D_mod P dy + C P dy^2 / 2", "a formula"},
      {"hhi", "a symbol"},
      {"x, entry 5", "a symbol"},
      {"D0", "a symbol"},
      {"K", "a symbol"},
      {"[b0 (intercept), b1, ..., bk]", "a symbol"},
      {"R squared", ""},
      {"Herfindahl-Hirschman index", ""},
      {"Payment per period (USD/yr)", ""},  // a unit may hold a "/"
      {"Rate (per year)", ""},
      {"A new loan", ""},
      {"Value", ""},
  };
  // value_or turns an absent fault into the "" that the table uses for none.
  for (const auto& c : cases) EXPECT_EQ(wording_fault(c.label).value_or(""), c.fault) << c.label;
}

// Both round and square brackets count, and a closing bracket with no opener before it leaves
// nothing open.
TEST(QuantityWords, FindsABracketLeftOpen) {
  EXPECT_TRUE(leaves_bracket_open("Durbin-Watson statistic (about 2"));
  EXPECT_TRUE(leaves_bracket_open("weights [0.2, 0.3"));
  EXPECT_FALSE(leaves_bracket_open("rate (per year)"));
  EXPECT_FALSE(leaves_bracket_open("a) stray close"));
  EXPECT_FALSE(leaves_bracket_open(""));
}

}  // namespace
}  // namespace ov::figures
