// ask_question and the word search over the built-in model: refusals and their messages,
// the documented path, the decision, and values written the way people write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ask/ask.h"
#include "ask/capability_reader.h"
#include "ask/question_view.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace {

using ov::json::Value;

Value ask(const std::string& question) { return ov::ask::ask_question(ef::get_model(), question); }

std::string text_of(const Value& v, const char* member) {
  return std::string(v.get(member).as_string().value_or(""));
}

// Each other reading the reader made says what it took from the question, so that the page
// of that capability shows the question's values and not its own worked example.
TEST(AskQuestion, AlternativesCarryTheValuesTheyRead) {
  const Value got = ask("How much is the monthly payment on a 25-year home loan of $180,000?");
  EXPECT_EQ(text_of(got, "capability"), "loan_payment");
  std::size_t with_values = 0;
  for (const Value& alternative : got.get("alternatives").items()) {
    SCOPED_TRACE(text_of(alternative, "capability"));
    ASSERT_TRUE(alternative.get("inputs").is_object());
    EXPECT_EQ(alternative.get("complete").as_bool(), std::optional<bool>(false));  // no rate is given
    with_values += alternative.get("inputs").size() > 0;
  }
  EXPECT_GT(with_values, 0u);
}

// A reading names what the capability takes for each optional input the question left out,
// complete or not, so that a value never stated is seen; an input stated, or one with no
// single value to stand in for it (a spending change), is not named.
TEST(AskQuestion, TheOutcomeNamesTheDefaultsTheQuestionLeft) {
  struct Case {
    const char* question;
    const char* outcome;
    const char* defaults;  // the member as written, "null" when absent
  };
  const Case cases[] = {
      {"Saving 150 a month for 20 years at 6%, what will I have?", "SOLVED",
       R"({"timing":"ordinary: not stated"})"},
      {"Saving 150 at the start of each month for 20 years at 6%, what will I have?", "SOLVED", "null"},
      {"What is the price of a 10-year bond with face 1000, a 5% coupon and a 6% yield?", "SOLVED",
       R"({"frequency":"2: not stated"})"},
      {"What is the price of a bond?", "NEEDS_INPUT", R"({"frequency":"2: not stated"})"},
      {"What is the Sharpe ratio of returns 2%, 3%, -1% and 4%?", "SOLVED",
       R"({"risk_free":"0: not stated","periods_per_year":"1: not stated"})"},
      {"What is the Sharpe ratio of monthly returns 2%, 3%, -1% and 4% with a risk-free rate of 0.1%?",
       "SOLVED", "null"},
      {"What is the 95% value at risk of returns 2%, -3%, 1%, -4% and 5%?", "SOLVED",
       R"({"portfolio_value":"1: not stated"})"},
      {"What is the spending multiplier with an mpc of 0.8?", "SOLVED",
       R"({"tax_rate":"0: not stated","import_propensity":"0: not stated"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const Value got = ask(c.question);
    EXPECT_EQ(text_of(got, "outcome"), c.outcome) << text_of(got, "message");
    EXPECT_EQ(ov::json::write(got.get("defaults")), c.defaults);
    // After what was read and how, before the alternatives and the ending.
    std::vector<std::string_view> names;
    for (const ov::json::Member& member : got.members()) names.push_back(member.name);
    const auto at = [&](std::string_view name) { return std::find(names.begin(), names.end(), name); };
    if (at("defaults") == names.end()) continue;
    for (const char* before : {"reading", "read_from", "worked_out"}) {
      if (at(before) != names.end()) {
        EXPECT_LT(at(before), at("defaults")) << before;
      }
    }
    for (const char* after : {"alternatives", "outcome"}) {
      if (at(after) != names.end()) {
        EXPECT_GT(at(after), at("defaults")) << after;
      }
    }
  }
}

TEST(AskQuestion, RefusesWhatItCannotRead) {
  struct Case {
    std::string question;
    const char* outcome;
    const char* message;
  } cases[] = {
      {std::string(2001, 'a'), "INVALID_INPUT", "The question is longer than 2000 characters."},
      {"   ", "UNRECOGNIZED_FORMAT", "Type a question, e.g. one of the documented examples."},
      {"what is the of and?", "UNRECOGNIZED_FORMAT",
       "No capability of this model matches these words. Search the capabilities or use one of "
       "the documented examples."},
      {"Tell me a joke about accountants.", "UNRECOGNIZED_FORMAT",
       "This documented question is not answered by the package: see the capability's guide for "
       "what it computes."},
  };
  for (const Case& c : cases) {
    const Value got = ask(c.question);
    EXPECT_EQ(text_of(got, "outcome"), c.outcome) << c.question;
    EXPECT_EQ(text_of(got, "message"), c.message) << c.question;
    EXPECT_TRUE(got.get("capability").is_null());
  }
  std::string tokens_399, tokens_400;
  for (int i = 0; i < 399; ++i) tokens_399 += "x ";
  tokens_400 = tokens_399 + "x";
  EXPECT_EQ(text_of(ask(tokens_400), "message"), "The question is too long to read.");
  EXPECT_NE(text_of(ask(tokens_399), "message"), "The question is too long to read.");
  std::string greek;
  for (int i = 0; i < 2000; ++i) greek += "\u03b1";
  EXPECT_NE(text_of(ask(greek), "outcome"), "INVALID_INPUT");  // characters, not bytes
}

TEST(AskQuestion, ReadsAVariantOfADocumentedQuestion) {
  const Value got = ask(
      "find the midpoint price elasticity of demand with price_1 = 20, quantity_1 = 100, "
      "price_2 = 12 and quantity_2 = 80");
  EXPECT_EQ(text_of(got, "outcome"), "SOLVED");
  EXPECT_EQ(text_of(got, "reading"), "form");
  EXPECT_EQ(text_of(got, "message"), "Price elasticity of demand (midpoint).");
  EXPECT_EQ(ov::json::write(got.get("inputs")),
            R"({"price_1":20,"quantity_1":100,"price_2":12,"quantity_2":80})");
  EXPECT_TRUE(got.get("request").get("target").is_null());
  EXPECT_EQ(text_of(got.get("answer"), "outcome"), "SOLVED");
}

TEST(AskQuestion, ANegationWordLeavesTheReadingIncomplete) {
  const Value got = ask("How much simple interest with principal = 2000, rate = 5%, years = 3, "
                        "not counting counter-clockwise fees?");
  EXPECT_EQ(text_of(got, "outcome"), "NEEDS_INPUT");
  EXPECT_NE(text_of(got, "message").find(
                "the word 'not' changes the meaning in a way this reader does not read"),
            std::string::npos);
  EXPECT_EQ(text_of(got, "message").find("clockwise"), std::string::npos);  // only the first
  EXPECT_FALSE(got.find("answer"));
}

// Values written as people write them reach the inputs as the numbers they mean.
TEST(AskQuestion, ReadsAmountsPercentsAndCountsAsWritten) {
  struct Case {
    const char* question;
    const char* input;
    const char* value;
  } cases[] = {
      {"What is the loan payment with principal = $250,000, annual_rate = 6.5%, years = 30?",
       "principal", "250000.0"},
      {"What is the loan payment with principal = $250,000, annual_rate = 6.5%, years = 30?",
       "annual_rate", "0.065"},
      {"How much simple interest with principal = $50k, rate = 5%, years = 3?", "principal",
       "50000.0"},
      {"How much simple interest with principal = 1.2M, rate = 5%, years = 3?", "principal",
       "1200000.0"},
      {"How much simple interest with principal = 3 million, rate = 5%, years = 3?", "principal",
       "3000000.0"},
      {"How much simple interest with principal = 1,234,567.89, rate = 5%, years = 3?",
       "principal", "1234567.89"},
      {"Find the arithmetic mean return of returns of 5%, 2%, -1% and 4%.", "returns",
       "[0.05,0.02,-0.01,0.04]"},
      {"Find the arithmetic mean return of returns of 5, 2, -1 and 4.", "returns",
       "[5.0,2.0,-1.0,4.0]"},
  };
  for (const Case& c : cases) {
    const Value got = ask(c.question);
    const Value* value = got.get("inputs").find(c.input);
    ASSERT_NE(value, nullptr) << c.question << "\n" << ov::json::write(got);
    EXPECT_EQ(ov::json::write(*value), c.value) << c.question;
  }
}

// A count written with its unit reaches an input that counts in that unit.
TEST(ReadForCapability, ReadsACountWrittenWithItsUnit) {
  const auto& model = ef::get_model();
  const auto index = ov::ask::current_question_index(model);
  const ov::ProcedureSpec& loan = *ov::find_procedure(model.package, "loan_payment");
  const char* questions[] = {
      "What is the loan payment with principal = 100000, annual_rate = 5% over a 30-year term?",
      "What is the loan payment with principal = 100000, annual_rate = 5% over 30 yrs?",
      "What is the loan payment with principal = 100000 at 5%/yr over 30 years?",
  };
  for (const char* question : questions) {
    const ov::ask::QuestionView view(ov::ask::scan_question(question), index->terms);
    const ov::ask::CapabilityReading reading =
        ov::ask::read_for_capability(model, *index, loan, view);
    EXPECT_EQ(reading.unread, 0u) << question;
    std::string years;
    for (const ov::GivenInput& given : reading.inputs) {
      if (given.name == "years") years = ov::input_value_repr(given.value);
    }
    EXPECT_EQ(years, "30.0") << question;
  }
}

// A stream said to go on forever is no annuity of a number of payments, though the same
// question reads completely for a perpetuity; a stream of a stated length reads for it.
TEST(ReadForCapability, AStreamThatNeverEndsIsNoAnnuityOfSomePayments) {
  const auto& model = ef::get_model();
  const auto index = ov::ask::current_question_index(model);
  struct Case {
    const char* question;
    const char* key;
    bool complete;
  };
  const Case cases[] = {
      {"What is $2,500 a year forever worth today at 4%, starting in 6 years?", "present_value_annuity", false},
      {"What is $2,500 a year in perpetuity worth today at 4%?", "perpetuity", true},
      {"What is the present value of an annuity of $2,500 a year for 6 years at 4%?", "present_value_annuity", true},
  };
  for (const Case& c : cases) {
    const ov::ask::QuestionView view(ov::ask::scan_question(c.question), index->terms);
    const ov::ask::CapabilityReading reading =
        ov::ask::read_for_capability(model, *index, *ov::find_procedure(model.package, c.key), view);
    EXPECT_EQ(reading.complete(), c.complete) << c.question;
  }
}

TEST(WordSearch, RanksByKeyNameAndWords) {
  const auto& model = ef::get_model();
  const Value hits = ov::json::parse(ov::ask::search_question_index(model, "black scholes", 3)).value();
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(text_of(hits.items()[0], "key"), "black_scholes");
  EXPECT_EQ(ov::ask::search_question_index(model, "", 5), "[]");
  EXPECT_EQ(ov::ask::search_question_index(model, "?!", 5), "[]");
  EXPECT_EQ(ov::ask::search_question_index(model, "energy", 0), "[]");
  EXPECT_LE(ov::json::parse(ov::ask::search_question_index(model, "energy", 1)).value().size(), 1u);
  const Value by_key = ov::json::parse(ov::ask::search_question_index(model, "black_scholes", 2)).value();
  EXPECT_EQ(text_of(by_key.items()[0], "key"), "black_scholes");
  for (const Value& hit : hits.items()) {
    const std::string score = ov::json::write(hit.get("score"));
    EXPECT_LE(score.size() - score.find('.'), 4u) << score;  // three decimals at most
  }
}

// A capability's key or its own abbreviation names it before any capability whose name
// merely holds the same word; words that name the other one still lead to it.
TEST(WordSearch, PutsTheCapabilityAnAbbreviationNamesFirst) {
  const auto& model = ef::get_model();
  const auto first_hit = [&](const char* query) {
    const Value hits = ov::json::parse(ov::ask::search_question_index(model, query, 3)).value();
    return hits.size() == 0 ? std::string() : text_of(hits.items()[0], "key");
  };
  struct Case {
    const char* query;
    const char* first;
  } cases[] = {
      {"npv", "npv"},           {"NPV", "npv"},          {"npv ", "npv"},
      {"irr", "irr"},           {"EAR", "effective_annual_rate"},
      {"npv crossover", "crossover_rate"}, {"crossover", "crossover_rate"},
  };
  for (const Case& c : cases) EXPECT_EQ(first_hit(c.query), c.first) << c.query;
  // The same in a question that names the capability by its abbreviation alone.
  const Value got = ask("What is the NPV of -1000, 300, 400, 500 at 10%?");
  EXPECT_EQ(text_of(got, "capability"), "npv");
  EXPECT_FALSE(got.find("alternatives"));
}

}  // namespace
