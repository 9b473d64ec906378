// What the reading shows beside each value: the question's own words, as the user wrote them,
// for values in digits, in words or with a scale, and for inputs that words alone set; and a
// value worked out from a written decimal is the double nearest the exact quotient.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ask/ask.h"
#include "ask/question_index.h"
#include "ask/question_view.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace {

using ov::json::Value;

Value ask(const std::string& question) { return ov::ask::ask_question(ef::get_model(), question); }

TEST(AskWordsShown, EachValueStandsBesideTheWordsItWasReadFrom) {
  struct Case {
    const char* question;
    const char* capability;
    const char* read_from;  // the member as written
  };
  const Case cases[] = {
      // A scale letter, the word "percent" and a count per year said by a word of paying.
      {"What monthly payment repays a 250k mortgage at 6.5 percent over 25 years?", "loan_payment",
       R"({"principal":"250k","annual_rate":"6.5 percent","years":"25 years","payments_per_year":"monthly"})"},
      // Money with its sign and groups, a short form of a year read as words, a span in words
      // and the compounding said with its count.
      {"If I put $3,500 away for nine years at 4% p.a. compounded monthly, what will it be worth?",
       "compound_interest",
       R"({"principal":"$3,500","rate":"4% p.a.","years":"nine years","periods_per_year":"compounded monthly"})"},
      {"A deposit of 1.2 million grows at 3.25 percent a year for twelve years, compounded quarterly. "
       "What is it worth at the end?",
       "compound_interest",
       R"({"principal":"1.2 million","rate":"3.25 percent a year","years":"twelve years",)"
       R"("periods_per_year":"compounded quarterly"})"},
      {"What will 8,000 grow to in 6 years at four-and-a-quarter percent compounded yearly?", "compound_interest",
       R"({"principal":"8,000","rate":"four-and-a-quarter percent","years":"6 years",)"
       R"("periods_per_year":"compounded yearly"})"},
      // A list named by its field shows every item, as written.
      {"Last 5 weekly returns: 1.2%, -0.6%, 2.3%, 0.4%, -3.1%. For a $90k position, what is the historical VaR at "
       "95% confidence?",
       "historical_var",
       R"({"returns":"1.2%, -0.6%, 2.3%, 0.4%, -3.1%","confidence":"95%","portfolio_value":"$90k"})"},
      // Millions written "MM" or "mm", as traders write them.
      {"A firm has $2.5MM of debt at 7% and $6mm of equity costing 12%, with a 21% tax rate. What is its WACC?",
       "wacc",
       R"({"equity_value":"$6mm","debt_value":"$2.5MM","cost_of_equity":"12%","cost_of_debt":"7%",)"
       R"("tax_rate":"21%"})"},
      // Billions written "B" after the digits.
      {"Equity is worth $3.6B and debt $1.1B; equity costs 10%, debt 5%, with 21% tax. Find the WACC.", "wacc",
       R"({"equity_value":"$3.6B","debt_value":"$1.1B","cost_of_equity":"10%","cost_of_debt":"5%","tax_rate":"21%"})"},
      {"What is the effective annual rate of 9% compounded daily?", "effective_annual_rate",
       R"({"rate":"9%","periods_per_year":"compounded daily"})"},
      // A choice by its name, and an input said to be none.
      {"What is the present value of an annuity due paying $800 a quarter for 6 years at 5% a year?",
       "present_value_annuity",
       R"({"payment":"$800 a quarter","rate":"5% a year","periods":"6 years","timing":"annuity due"})"},
      {"Price a European put with no dividends: spot 50, strike 55, 6 months to expiry, 25% volatility, rate 2%.",
       "black_scholes",
       R"({"spot":"50","strike":"55","time":"6 months","rate":"2%","volatility":"25%","dividend_yield":"no dividends"})"},
      // A count per year said of what is paid.
      {"What does a bond with face 1000, a 4% coupon paid semiannually, 8 years to maturity and a 5% yield cost?",
       "bond_price",
       R"({"face":"1000","coupon_rate":"4%","years":"8 years","ytm":"5%","frequency":"semiannually"})"},
      // Values read from an equation, a power, two years and amounts with their times.
      {"Demand for bread is Qd = 500 - 20P and supply is Qs = 50 + 25P. What is the equilibrium price?",
       "market_equilibrium",
       R"({"demand_intercept":"Qd = 500 - 20P","demand_slope":"Qd = 500 - 20P",)"
       R"("supply_intercept":"Qs = 50 + 25P","supply_slope":"Qs = 50 + 25P"})"},
      {"With utility U = x^0.3 y^0.7, income 100, price of x 2 and price of y 5, how much x is demanded?",
       "cobb_douglas_demand",
       R"({"alpha":"x^0.3","beta":"y^0.7","income":"100","price_x":"2","price_y":"5"})"},
      {"Revenue went from $2.1 million in 2016 to $3.4 million in 2023. What is the compound annual growth rate?",
       "cagr", R"({"begin_value":"$2.1 million","end_value":"$3.4 million","years":"2016 ... 2023"})"},
      {"A share trades at 40 and pays a dividend of 0.5 in 2 months and another in 5; with a 3% riskless "
       "rate, what is the forward price for delivery in 6 months?",
       "forward_price_dividends",
       R"({"spot":"40","rate":"3%","time":"6 months","dividends":"0.5 in 2 months ... another in 5",)"
       R"("dividend_times":"0.5 in 2 months ... another in 5"})"},
      // A share said with the other's, and a value given by name with its percent sign.
      {"I hold 60% in fund A with expected return 8% and volatility 15% and 40% in fund B with expected "
       "return 5% and volatility 7%; their correlation is 0.3. What is the portfolio volatility?",
       "two_asset_portfolio",
       R"({"weight_1":"60% ... 40%","return_1":"8%","return_2":"5%","sd_1":"15%","sd_2":"7%","correlation":"0.3"})"},
      {"What is the effective annual rate with rate = 7.5%, periods_per_year = 4?", "effective_annual_rate",
       R"({"rate":"7.5%","periods_per_year":"4"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const Value got = ask(c.question);
    EXPECT_EQ(got.get("capability").as_string().value_or(""), c.capability);
    EXPECT_EQ(ov::json::write(got.get("read_from")), c.read_from);
    // Every value read has its words.
    for (const ov::json::Member& input : got.get("inputs").members()) {
      EXPECT_NE(got.get("read_from").find(input.name), nullptr) << input.name;
    }
  }
}

// A yearly rate over the payments' periods is the exact quotient of the decimal written, rounded
// once: the division of doubles lands a step away from it.
TEST(AskWordsShown, ARateOverPeriodsIsTheNearestDoubleToTheWrittenQuotient) {
  struct Case {
    const char* question;
    double rate;  // the double nearest the written rate over the periods of a year
  };
  const Case cases[] = {
      {"Paying $120 a month on a $4,000 card balance at 19.9% a year, how many months until it is paid off?",
       0.016583333333333332},  // 199/12000
      {"Find the future value of $60 a week for 2 years at 5.2% a year.", 0.001},
      {"What is the present value of an annuity due paying $800 a quarter for 6 years at 5% a year?", 0.0125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const Value got = ask(c.question);
    EXPECT_EQ(got.get("inputs").get("rate").as_double(), c.rate);
  }
  EXPECT_NE(0.199 / 12, 0.016583333333333332);
}

// Tokens folded or read as other words keep what the question wrote: a scale, a sign, groups
// of digits, words of a percent, a short form.
TEST(AskWordsShown, FoldedTokensKeepTheirWrittenWords) {
  const auto index = ov::ask::current_question_index(ef::get_model());
  const std::vector<ov::ask::QuestionToken> scanned =
      ov::ask::scan_question("borrow -$2,500 or 3.5M at 40 basis points p.a. over fifteen years");
  const ov::ask::QuestionView view(index->terms.with_words_read_as(scanned), index->terms);
  std::vector<std::string> numbers;
  for (const ov::ask::StatedNumber& n : view.numbers()) numbers.push_back(ov::ask::written_text(view[n.position]));
  EXPECT_EQ(numbers, (std::vector<std::string>{"-$2,500", "3.5M", "40 basis points", "fifteen"}));
  std::vector<std::string> words;
  for (std::size_t k = 0; k < view.size(); ++k) {
    if (view[k].text == "per" || view[k].text == "annum") words.push_back(ov::ask::written_text(view[k]));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"p.a.", "p.a."}));
  EXPECT_TRUE(ov::ask::same_written_words(view[view.numbers()[2].position], view[view.numbers()[2].position + 1]));
}

// Short forms joined of several tokens are read as their words, the last point of one written
// with points ends a sentence only where nothing goes on after it, and a numeral's words joined
// by hyphens are read apart.
TEST(AskWordsShown, JoinedShortFormsAreReadAsTheirWords) {
  const auto index = ov::ask::current_question_index(ef::get_model());
  const auto read = [&](const char* text) {
    std::string out;
    for (const ov::ask::QuestionToken& t : index->terms.with_words_read_as(ov::ask::scan_question(text))) {
      out += (out.empty() ? "" : " ") + t.text;
    }
    return out;
  };
  const std::pair<const char*, const char*> cases[] = {
      {"s.d. 17%, exp ret 8%", "standard deviation 17 % , expected return 8 %"},
      {"E(r) 9% and E[R] = 3%", "expected return 9 % and expected return = 3 %"},
      {"the fund's s.d.?", "the fund's standard deviation ?"},
      {"4% p.a. Then", "4 % per annum . then"},
      {"E(x) of y", "e ( x ) of y"},
      // A numeral's words joined by hyphens are written apart; other hyphened words stay whole.
      {"two-and-three-quarters percent", "two and three quarters percent"},
      {"a one-and-a-half-year rock-and-roll tour", "a one and a half year rock-and-roll tour"},
      {"two and one-third percent; one-quarter", "two and one third percent ; one-quarter"},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(read(text), words) << text;
}

}  // namespace
