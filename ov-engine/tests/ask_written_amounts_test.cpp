#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ask/written_amounts.h"
#include "ask_fixture.h"

namespace {

// The folded tokens' sources joined by blanks.
std::string folded(const char* text) {
  std::string out;
  for (const auto& t : ov::ask::fold_amounts(ov::ask::scan_question(text), ask_fixture::terms()).tokens) {
    out += (out.empty() ? "" : " ") + t.source;
  }
  return out;
}

TEST(FoldWrittenAmounts, ReadsMoneyAsPeopleWriteIt) {
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"$2,500", "2500"},
      {"1,234,567.89 left", "1234567.89 left"},
      {"1,2,3", "1 , 2 , 3"},
      {"10, 20", "10 , 20"},
      {"1,000, 2,000", "1000 , 2000"},
      // A sign belongs to the whole grouped number.
      {"-2,500, 800, 1,000", "-2500 , 800 , 1000"},
      {"of -1,000, 300", "of -1000 , 300"},
      {"+1,250.5", "1250.5"},
      {"-2,50", "-2 , 50"},
      // Lakhs: pairs of digits before the last group of three.
      {"12,50,000 rupees", "1250000 rupees"},
      {"-10,00,000, 3,00,000", "-1000000 , 300000"},
      // A lead written with a leading zero starts no grouped number.
      {"00,000 and 0,000", "00 , 000 and 0"},
      // Thousands set apart by spaces, where no number stands beside the run.
      {"a loan of 250 000 euro", "a loan of 250000 euro"},
      {"1 250 000 and -3 500", "1250000 and -3500"},
      {"flows 100 200 300", "flows 100 200 300"},
      {"250 000 000 or 250 500", "250000000 or 250 500"},
      {"in year 3 250 is paid", "in year 3 250 is paid"},
      {"-500, 200 300", "-500 , 200 300"},
      {"15 000, 17 500 and 9 050", "15000 , 17 500 and 9050"},
      {"0 500", "0 500"},
      // A decimal comma: before a percent, and after a lone 0, where the run is no list.
      {"at 7,5 % or 6,25%", "at 7.5 % or 6.25 %"},
      {"a rate of 0,075", "a rate of 0.075"},
      {"x = 0,1,2", "x = 0 , 1 , 2"},
      {"-100, 20,50 %", "-100 , 20.5 %"},
      {"2 %, 2,5 % and 3,1 %", "2 % , 2.5 % and 3.1 %"},
      {"-100,20,50 %", "-100 , 20 , 50 %"},
      {"2,5 and 7", "2 , 5 and 7"},
      {"$50k", "50000"},
      {"50K", "50000"},
      {"1.2M", "1200000"},
      {"3 million", "3000000"},
      // Digits of smaller scales right after add to the amount, as a numeral in words does.
      {"2 million 400 thousand", "2400000"},
      {"3 million and 2 thousand", "3000000 and 2000"},
      {"30 million 5 million", "30000000 5000000"},
      {"fifteen thousand dollars", "15000 dollars"},
      {"twenty-five million", "25000000"},
      {"2 billion", "2000000000"},
      {"2bn and 4 mn", "2000000000 and 4000000"},
      {"5 m", "5 m"},
      {"5m", "5 m"},
      // A lower-case letter is a scale where the number is money by its writing: with a
      // fraction no count of months has, or beside amounts written with their scales.
      {"2.5m", "2500000"},
      // A scale word after the last of a run scales every number of the run written alike.
      {"30, 42 and 55 thousand", "30000 , 42000 and 55000"},
      {"30 42 and 55 thousand", "30000 42000 and 55000"},
      {"from 42 to 55 thousand", "from 42000 to 55000"},
      // Ends of a range far apart are not written alike.
      {"from 700 to 1.5 million", "from 700 to 1500000"},
      {"$2 and $3 million", "2000000 and 3000000"},
      {"in 2015 and $3 million", "in 2015 and 3000000"},
      {"5m and 300k", "5000000 and 300000"},
      {"a 6m horizon", "a 6 m horizon"},
      // After a currency sign a scale's letter is read in either case.
      {"$800m", "800000000"},
      {"$40K and $3.5k", "40000 and 3500"},
      // A scale's letter that opens a hyphenated word scales the number; the word stays.
      {"a $2k-face note", "a 2000 - face note"},
      {"a 3k-step walk", "a 3000 - step walk"},
      {"a well-known k-factor", "a well-known k-factor"},
      {"50 k", "50 k"},
      {"\u20ac300 and \u00a34", "300 and 4"},
      {"of -$1,000, $300", "of -1000 , 300"},
      {"flows: -$2,500.50", "flows : -2500.5"},
      {"5 -$2", "5 -2"},
      {"5-$2", "5 - 2"},
      {"payment no. 3", "payment number 3"},
      {"installment #1", "installment number 1"},
      {"no. of years", "no . of years"},
      {"$ alone", "$ alone"},
      // Rates written in words read as percents; numbers in words only where they state one.
      {"5.75 percent", "5.75 %"},
      {"6 per cent a year", "6 % a year"},
      {"rises 50 basis points", "rises 0.5 %"},
      {"one basis point", "0.01 %"},
      {"25 bps or 1 bp", "0.25 % or 0.01 %"},
      {"twenty-five basis points", "0.25 %"},
      // A fraction of a point, spelled: the fraction is the number.
      {"half a basis point", "0.005 %"},
      // A part of a scale is an amount.
      {"half a million", "500000"},
      {"a quarter of a billion", "a 250000000"},
      {"a quarter of a basis point", "a 0.0025 %"},
      {"half of a basis point", "0.005 %"},
      {"a quarter of the year", "a quarter of the year"},
      {"a quarter of a year to expiry", "a 0.25 year to expiry"},
      // Fractions spelled out read as their value; an ordinal alone stays a word.
      {"a share of one third", "a share of 0.3333333333333333"},
      {"two-thirds of it", "0.6666666666666666 of it"},
      {"three tenths of it", "0.3 of it"},
      {"the third payment", "the third payment"},
      {"one thirds", "one thirds"},
      // Counts spelled out read as numbers, as digits do; "one" alone stands for a thing.
      {"two assets over the last five years", "2 assets over the last 5 years"},
      {"the first eight quarterly payments", "the first 8 quarterly payments"},
      {"twelve payments of 100", "12 payments of 100"},
      {"fifteen end-of-year payments", "15 end-of-year payments"},
      {"twelve payment plans", "12 payment plans"},
      {"a one-year call", "a 1 - year call"},
      {"half a year to expiry", "0.5 year to expiry"},
      {"which one", "which one"},
      {"one of them", "one of them"},
      {"a dozen deposits", "12 deposits"},
      {"two dozen payments", "24 payments"},
      {"a couple of years", "2 years"},
      {"a couple of the bonds", "2 of the bonds"},
      {"one hundred twenty months", "120 months"},
      {"a hundred and fifty days", "150 days"},
      {"forty-two steps", "42 steps"},
      // After a determiner a count stands for what it counts unless their noun follows.
      {"the two correlate", "the two correlate"},
      {"the two projects", "the 2 projects"},
      {"the basis of 5", "the basis of 5"},
  };
  for (const Case& c : cases) EXPECT_EQ(folded(c.text), c.tokens) << c.text;
  EXPECT_DOUBLE_EQ(
      ov::ask::fold_amounts(ov::ask::scan_question("$1,234,567.89"), ask_fixture::terms()).tokens[0].number,
      1234567.89);
}

TEST(FoldWrittenAmounts, ANumeralInWordsIsOneValueWithWhatIsWrittenAgainstIt) {
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      // Scales chained downward; no part of a numeral is a value of its own.
      {"one hundred fifty thousand dollars", "150000 dollars"},
      {"three hundred twenty thousand or four hundred ten thousand", "320000 or 410000"},
      {"twenty five bucks", "25 bucks"},
      {"one million two hundred thousand", "1200000"},
      {"a million and a half", "1500000"},
      {"a thousand and two thousand", "1000 and 2000"},
      {"between five and ten years", "between 5 and 10 years"},
      {"two thousand and five payments", "2005 payments"},
      {"forty thousand and five years", "40000 and 5 years"},
      {"fifty thousand and six percent", "50000 and 6 %"},
      // Decimals spelled digit by digit.
      {"three point two five percent", "3.25 %"},
      {"zero point five percent", "0.5 %"},
      {"four point one seven", "4.17"},
      {"one point five million", "1500000"},
      {"rose by one point", "rose by one point"},
      // The part of one after a number or before its scale.
      {"one and a half million", "1500000"},
      {"six and a half percent", "6.5 %"},
      {"two and a quarter years", "2.25 years"},
      {"five and three quarters percent", "5.75 %"},
      // Said as a measure, the part before its unit stays singular.
      {"five and three quarter percent", "5.75 %"},
      {"two and three quarter million", "2750000"},
      {"five and three quarter apples", "5 and 3 quarter apples"},
      {"3 and a half months", "3.5 months"},
      {"6 and a half percent", "6.5 %"},
      {"a year and a half", "1.5 year"},
      {"two years and a quarter", "2.25 years"},
      {"3 months and a half", "3.5 months"},
      {"half a dozen payments", "6 payments"},
      {"a couple hundred dollars", "200 dollars"},
      {"a couple thousand dollars", "2000 dollars"},
      {"one and a third years", "1.3333333333333333 years"},
      // Fractions of a percent, of a scale, of one.
      {"a quarter of a percent", "a 0.25 %"},
      {"half a percent", "0.5 %"},
      {"two thirds of it", "0.6666666666666666 of it"},
      {"three quarters of a million", "750000"},
      // Digits with scale words.
      {"1.25 million", "1250000"},
      {"2.5 thousand", "2500"},
      {"twenty-five hundred", "2500"},
      {"fifteen hundred and six", "1506"},
      {"250k", "250000"},
      {"3 hundred thousand", "300000"},
      // After a number in words a scale's letter scales it even apart; after digits it stays.
      {"twelve k", "12000"},
      {"two hundred k", "200000"},
      {"12 k", "12 k"},
      // A list said aloud: digits one by one, a list opening with one, a scale closing the run or
      // closing each numeral.
      {"scores of three five six and eight", "scores of 3 5 6 and 8"},
      {"one, two and four", "1 , 2 and 4"},
      {"one two three and five thousand", "1000 2000 3000 and 5000"},
      {"eleven thousand fourteen thousand and nine thousand", "11000 14000 and 9000"},
      // A scale said alone before a unit of money counts one of it; before anything else it stays.
      {"a bond with thousand dollar face", "a bond with 1000 dollar face"},
      {"thousands of dollars", "thousands of dollars"},
      // A scaled decimal is whole: what follows it is another amount.
      {"one point six billion and five hundred million", "1600000000 and 500000000"},
      {"two million three million", "2000000 3000000"},
      {"which one, the red or the blue", "which one , the red or the blue"},
      // A numeral not read whole is no value, nor is any part of it; numbers said in parts
      // ("twelve fifteen") are not taken for a list.
      {"two thousand thousand dollars", "two thousand thousand dollars"},
      {"twenty thirty", "twenty thirty"},
      {"twelve fifteen", "twelve fifteen"},
  };
  for (const Case& c : cases) EXPECT_EQ(folded(c.text), c.tokens) << c.text;
  const auto unread = [](const char* text) {
    return ov::ask::fold_amounts(ov::ask::scan_question(text), ask_fixture::terms()).unread_numerals;
  };
  EXPECT_EQ(unread("pay five hundred hundred or two million and six thousand"),
            std::vector<std::string>{"five hundred hundred"});
}

// Words said for an equation's symbols between its terms are those symbols; elsewhere they stay.
TEST(FoldWrittenAmounts, SymbolsSpokenBetweenTermsAreWritten) {
  EXPECT_EQ(folded("P equals one hundred minus two Q"), "P = 100 - 2 Q");
  EXPECT_EQ(folded("Qs equals 10 plus 3P"), "Qs = 10 + 3 P");
  EXPECT_EQ(folded("P equals 120 minus Q"), "P = 120 - Q");
  EXPECT_EQ(folded("the cost equals 40"), "the cost equals 40");
  EXPECT_EQ(folded("fees minus rebates"), "fees minus rebates");
}

// A period that labels a field is written after its value, as a span is; inside a field it stays.
TEST(FoldWrittenAmounts, APeriodLabellingAFieldFollowsItsValue) {
  EXPECT_EQ(folded("Years: 20; rate 4%"), "20 Years ; rate 4 %");
  EXPECT_EQ(folded("pay 300, months: 36."), "pay 300 , 36 months .");
  EXPECT_EQ(folded("for 2 years: 5%"), "for 2 years : 5 %");
}

// Coins said after a whole sum with its unit are its fraction; a number that something after it
// counts is a value of its own, and after "and" only a coin's word joins it.
TEST(FoldWrittenAmounts, CoinsAfterTheWholeSumAreItsFraction) {
  struct Case {
    const char* text;
    const char* tokens;
    const char* written;  // what the first number token was read from
  } cases[] = {
      {"costs thirty-one dollars seventy-five, and", "costs 31.75 , and", "thirty-one dollars seventy-five"},
      {"nine dollars and twenty-five cents a week", "9.25 a week", "nine dollars and twenty-five cents"},
      {"one dollar twenty", "1.2", "one dollar twenty"},
      {"6 bucks 50 each", "6 bucks 50 each", "6"},
      {"14 euros and 5 cents", "14.05", "14 euros and 5 cents"},
      {"20 dollars 4 times a year", "20 dollars 4 times a year", "20"},
      {"5 dollars 30 shares", "5 dollars 30 shares", "5"},
      {"8 dollars and 40 units", "8 dollars and 40 units", "8"},
      {"3 dollars 250", "3 dollars 250", "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(folded(c.text), c.tokens) << c.text;
    const auto tokens = ov::ask::fold_amounts(ov::ask::scan_question(c.text), ask_fixture::terms()).tokens;
    const auto number = std::ranges::find(tokens, ov::ask::TokenKind::Number, &ov::ask::QuestionToken::kind);
    ASSERT_NE(number, tokens.end()) << c.text;
    EXPECT_EQ(ov::ask::written_text(*number), c.written) << c.text;
  }
}

}  // namespace
