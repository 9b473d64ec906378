/*
 * Checks how a question in words becomes either a reading of one capability with its values, or a
 * message with suggestions. Most cases give ask_in_words a FakeReader, whose three callbacks stand
 * for the reader, the scored index and the suggestions, so the JSON in a case decides what comes
 * back. Other tests cover the display texts of values, the walk through alternative readings and
 * the language check. The last two use the real model package and the default services, so they
 * depend on the model's content.
 */
#include "search/question_adapter.h"

#include <gtest/gtest.h>

#include "lib/model_instance.h"
#include "search/capability_search.h"

namespace orvane {
namespace {

using ov::json::Value;

Value parse(std::string_view text) { return ov::json::parse(text).value(); }

// A string splits at white space into value and unit only when its first part passes as a number:
// "12 kg" gives "12" and "kg", while "12kg" and "3e m" stay whole.
TEST(QuestionAdapter, ValuesReadAsDisplayTexts) {
  struct Case {
    const char* json;
    const char* value;
    const char* unit;
  };
  // The number check is loose, since "1.2.3" still splits from its unit, and a no-break space
  // splits like a blank. A flat list is joined with ", ", but a nested list or an object stays as
  // JSON text; null and an empty list give an empty value.
  const Case cases[] = {
      {R"("12 kg")", "12", "kg"},         {R"("-3.5e-2 m/s")", "-3.5e-2", "m/s"},
      {R"("5%")", "5%", ""},              {R"("3e")", "3e", ""},
      {R"("+")", "+", ""},                {R"("1.2.3 m")", "1.2.3", "m"},
      {R"("12kg")", "12kg", ""},          {R"("  7  ")", "7", ""},
      {R"(". m")", ". m", ""},            {R"("3e m")", "3e m", ""},
      {R"("12\u00a0kg")", "12", "kg"},    {R"("")", "", ""},
      {R"("abc")", "abc", ""},            {"0.05", "0.05", ""},
      {"true", "true", ""},               {"null", "", ""},
      {R"([1,"a",true])", "1, a, true", ""}, {"[[1,2]]", "[[1,2]]", ""},
      {"[]", "", ""},                     {R"({"a":1})", R"({"a":1})", ""},
      // Numbers as a person writes them, not as a float prints.
      {"250000.0", "250000", ""},         {"30.0", "30", ""},
      {"0.060", "0.06", ""},              {"2.50e5", "2.5e5", ""},
      {"1e+16", "1e+16", ""},             {"-1000", "-1000", ""},
      {"[1.0, 2.5]", "1, 2.5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ReadValue v = read_value_texts("x", parse(c.json));
    EXPECT_EQ(v.name, "x");
    EXPECT_EQ(v.value, c.value);
    EXPECT_EQ(v.unit, c.unit);
  }
}

// Services answering fixed texts, so each case shows one rule of the adapter.
struct FakeReader {
  std::string outcome;
  // npv stands second on purpose: a score of 0.75 shows that the hit was found by its key and not
  // taken from the top of the list.
  std::string index = R"([{"key":"other","score":0.9},{"key":"npv","score":0.75}])";
  // Counts calls of the reader, so a test can show that a blank question never reaches it.
  int asked = 0;
  std::vector<SearchHit> suggestions;

  // The callbacks hold a pointer to this object, so it must outlive the services it returns. They
  // read the fields when called, so a field changed between two questions takes effect.
  QuestionServices services() {
    return {[this](std::string_view) { ++asked; return parse(outcome); },
            [this](std::string_view, std::size_t limit) {
              // The limits are part of what is tested: 20 index hits to find a score, 6
              // suggestions. These are EXPECT checks because an ASSERT returns without a value,
              // which a callback with a result cannot do.
              EXPECT_EQ(limit, 20u);
              return index;
            },
            [this](std::string_view, std::size_t limit) {
              EXPECT_EQ(limit, 6u);
              return suggestions;
            }};
  }
};

TEST(QuestionAdapter, AReadingOfTheQuestion) {
  FakeReader reader;
  // Carries a decoy beside most good entries: a name that the catalogue overrides, top-level
  // inputs that lose to the request's, a number among the needs and among the defaults, and a
  // worked_out entry for a value that was not read.
  reader.outcome = R"({"capability":"npv","name":"ignored: the catalogue names it","outcome":"NEEDS_INPUT",
      "message":"m","request":{"inputs":{"rate":"5 %","flows":[-100,60,60]},"target":"npv"},
      "inputs":{"unused":1},"needs":["x",3,"y"],"answer":null,
      "worked_out":{"rate":"5% a year over 12 periods a year","other":"of no value read"},
      "read_from":{"flows":"-100, 60 and 60"},
      "defaults":{"timing":"ordinary: not stated","odd":3,"payments_per_year":"12: not stated"},
      "alternatives":[{"capability":"irr"},{"capability":"npv"},{"capability":"irr"},{"name":"no key"},
        {"capability":"a1","name":"A one"},{"capability":"a2"},{"capability":"a3"},{"capability":"a4"},
        {"capability":"a5"}]})";
  AskResult result = ask_in_words("  What is the NPV?  ", reader.services());
  const QuestionReading* reading = std::get_if<QuestionReading>(&result);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->hit.key, "npv");
  EXPECT_EQ(reading->hit.name, "Net present value");
  EXPECT_EQ(reading->hit.score, 0.75f);
  ASSERT_EQ(reading->values.size(), 2u);
  // The reader's "5 %" passes through the same split as above, into "5" and "%".
  EXPECT_EQ(reading->values[0].value, "5");
  EXPECT_EQ(reading->values[0].unit, "%");
  EXPECT_EQ(reading->values[1].value, "-100, 60, 60");
  // How a value was worked out and the words it was read from are matched by the value's name; a
  // value without an entry gets an empty text, as flows does here.
  EXPECT_EQ(reading->values[0].how, "5% a year over 12 periods a year");
  EXPECT_EQ(reading->values[1].how, "");
  EXPECT_EQ(reading->values[0].words, "");
  EXPECT_EQ(reading->values[1].words, "-100, 60 and 60");
  EXPECT_EQ(reading->defaults, (std::vector<DefaultTaken>{{"timing", "ordinary: not stated"},
                                                          {"payments_per_year", "12: not stated"}}));
  EXPECT_EQ(reading->target, "npv");
  std::vector<std::string> keys;
  for (const SearchHit& h : reading->alternatives) keys.push_back(h.key);
  // From nine alternatives, npv goes because it is the reading itself, the second irr because it
  // repeats and one because it has no key; the other six keep their order.
  EXPECT_EQ(keys, (std::vector<std::string>{"irr", "a1", "a2", "a3", "a4", "a5"}));
  EXPECT_EQ(reading->alternatives[1].name, "A one");
  EXPECT_EQ(reading->alternatives[1].score, 0.0f);
  EXPECT_EQ(reading->outcome, "NEEDS_INPUT");
  EXPECT_EQ(reading->message, "m");
  EXPECT_EQ(reading->needs, (std::vector<std::string>{"x", "y"}));
  // An answer that is present but null counts as not answered.
  EXPECT_FALSE(reading->answered);

  // Without inputs in the request, the top-level inputs are read instead. A target that is not a
  // string is left out, and the missing texts and lists come back empty.
  reader.outcome = R"({"capability":"npv","inputs":{"rate":0.05},"request":{"target":7},"answer":{"v":1}})";
  reader.index = "[]";  // not among the word search's hits: score 0
  // The assignment replaces the variant that the old pointer looked into, so the pointer must be
  // taken again from the new result.
  reading = std::get_if<QuestionReading>(&(result = ask_in_words("npv", reader.services())));
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->hit.score, 0.0f);
  ASSERT_EQ(reading->values.size(), 1u);
  EXPECT_EQ(reading->values[0].value, "0.05");
  EXPECT_FALSE(reading->target);
  EXPECT_TRUE(reading->answered);
  EXPECT_TRUE(reading->outcome.empty() && reading->message.empty() && reading->needs.empty());
  EXPECT_TRUE(reading->defaults.empty());
}

// The reader's own message is shown for AMBIGUOUS and INVALID_INPUT, but not for OUT_OF_SCOPE, and
// an empty one gives way to the general message. Suggestions come from the answer's alternatives,
// else from the word search.
TEST(QuestionAdapter, AMessageWhenNoCapabilityReadsTheQuestion) {
  SearchHit found = make_search_hit(kModelId, "irr", "", 0.3f, "");
  const char* unread = kUnreadQuestionMessage;
  struct Case {
    const char* outcome;
    std::vector<SearchHit> search;
    const char* message;
    std::vector<std::string> keys;
    // Cases about the reader's outcome keep this neutral text; cases about the language of a
    // question replace it.
    const char* question = "question";
  };
  const char* english_only = kEnglishOnlyMessage;
  // Alternatives are cut to six but, unlike in a reading, a repeated key stays. A question
  // recognised as another Latin-script language is turned away even when the reader names a
  // capability, and the search hits are not offered. The words "in der Art" inside an English
  // question are not enough for that, and an AMBIGUOUS outcome keeps its message even for a
  // Russian question.
  const Case cases[] = {
      {R"({"outcome":"AMBIGUOUS","message":"Which one?","alternatives":[{"capability":"a"},{"capability":"a"}]})",
       {found}, "Which one?", {"a", "a"}},
      {R"({"outcome":"AMBIGUOUS","message":"","alternatives":[{"capability":"a"}]})", {}, unread, {"a"}},
      {R"({"outcome":"OUT_OF_SCOPE","message":"too long"})", {found}, unread, {"irr"}},
      {R"({"outcome":"AMBIGUOUS","message":"Which one?","alternatives":[{"capability":"1"},{"capability":"2"},)"
       R"({"capability":"3"},{"capability":"4"},{"capability":"5"},{"capability":"6"},{"capability":"7"}]})",
       {}, "Which one?", {"1", "2", "3", "4", "5", "6"}},
      {R"({"outcome":"OUT_OF_SCOPE"})", {}, unread, {}},
      {"[1,2]", {found}, unread, {"irr"}},
      // A question in another script is not read for its language, and the user is told so.
      {R"({"outcome":"OUT_OF_SCOPE"})", {}, english_only, {}, "Кредит 250000 на 30 лет"},
      {R"({"outcome":"OUT_OF_SCOPE"})", {}, english_only, {}, "NPV проекта при ставке 10%"},
      {R"({"outcome":"OUT_OF_SCOPE"})", {}, english_only, {}, "贷款 250000 元"},
      // So is one in another language of the Latin script, before the reader reads its numbers.
      {R"({"outcome":"OUT_OF_SCOPE"})", {}, english_only, {}, "Prêt de 250000 à 6 % sur 30 ans"},
      {R"({"capability":"annuity_rate"})", {found}, english_only, {},
       "Wie hoch ist die monatliche Rate für einen Kredit von 250000 über 30 Jahre?"},
      {R"({"capability":"loan_payment"})", {found}, english_only, {},
       "¿Cuál es el pago mensual de una hipoteca de 250000 a 30 años?"},
      {R"({"capability":"loan_payment"})", {found}, english_only, {}, "Qual è la rata mensile di un mutuo di 250000?"},
      {R"({"capability":"loan_payment"})", {found}, english_only, {},
       "Wat is de maandelijkse betaling van een lening van 250000 voor 30 jaar?"},
      {R"({"outcome":"OUT_OF_SCOPE"})", {}, unread, {}, "What is the Laspeyres index of the basket, in der Art of 1995?"},
      // A question too long to read says so.
      {R"({"outcome":"INVALID_INPUT","message":"The question is longer than 2000 characters."})", {found},
       "The question is longer than 2000 characters.", {"irr"}},
      {R"({"outcome":"AMBIGUOUS","message":"Which one?","alternatives":[{"capability":"a"}]})", {}, "Which one?",
       {"a"}, "Кредит или облигация?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    FakeReader reader;
    reader.outcome = c.outcome;
    reader.suggestions = c.search;
    AskResult result = ask_in_words(c.question, reader.services());
    const AskMessage* message = std::get_if<AskMessage>(&result);
    // Stops the test here if a reading came back, since the lines below follow the pointer.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->message, c.message);
    std::vector<std::string> keys;
    for (const SearchHit& h : message->suggestions) keys.push_back(h.key);
    EXPECT_EQ(keys, c.keys);
  }
  for (const char* blank : {"", "  \t\n "}) {
    FakeReader reader;
    AskResult result = ask_in_words(blank, reader.services());
    ASSERT_TRUE(std::holds_alternative<AskMessage>(result));
    EXPECT_EQ(std::get<AskMessage>(result).message, "Type a question, e.g. one of the worked examples.");
    EXPECT_TRUE(std::get<AskMessage>(result).suggestions.empty());
    // Blank input is answered before the reader is asked.
    EXPECT_EQ(reader.asked, 0);
  }
}

// The walk offers the main hit first and then the alternatives, passing over the page that is
// open. With irr open it gives npv and then mirr.
TEST(QuestionAdapter, OtherReadingsLeaveOutTheOpenPage) {
  QuestionReading reading;
  reading.hit = make_search_hit(kModelId, "npv", "", 0.5f, "");
  reading.alternatives = {make_search_hit(kModelId, "irr", "", 0, ""),
                          make_search_hit(kModelId, "mirr", "", 0, "")};
  auto walk = [&](std::string_view model_id, std::string_view key) {
    std::vector<std::string> keys;
    std::size_t position = 0;
    while (std::optional<OtherReading> other = next_other_reading(reading, model_id, key, position)) {
      keys.push_back(other->hit->key);
      // The next call must start from the returned position; with the old one it would find the
      // same reading again and the loop would not end.
      position = other->next_position;
    }
    return keys;
  };
  EXPECT_EQ(walk(kModelId, "npv"), (std::vector<std::string>{"irr", "mirr"}));
  EXPECT_EQ(walk(kModelId, "irr"), (std::vector<std::string>{"npv", "mirr"}));
  // The open page is known by model and key together, so npv of another model hides nothing.
  EXPECT_EQ(walk("other_model", "npv"), (std::vector<std::string>{"npv", "irr", "mirr"}));
}

// No question the package documents, nor one of its forms, reads as another language.
TEST(QuestionAdapter, TheModelsOwnQuestionsAreEnglish) {
  const ov::ModelPackage& package = ef::get_model().package;
  // Counted so that the test cannot pass on empty lists; the floor at the end fails if the package
  // stops supplying its questions.
  std::size_t questions = 0;
  for (const ov::ProcedureSpec& spec : package.procedures) {
    for (const std::string& question : spec.questions) {
      EXPECT_FALSE(written_in_another_language(question)) << question;
      ++questions;
    }
  }
  for (const Value& form : package.forms) {
    // A form without a text under "q" becomes an empty string, which must also pass the check but
    // is not counted as a question.
    const std::string question(form.get("q").as_string().value_or(""));
    EXPECT_FALSE(written_in_another_language(question)) << question;
    questions += !question.empty();
  }
  EXPECT_GT(questions, 400u);
}

// No services are passed, so the defaults answer. The score is only required to be above zero,
// which shows that the word search found the capability too without fixing its ranking.
TEST(QuestionAdapter, TheEnginesReaderReadsAWorkedExampleQuestion) {
  AskResult result = ask_in_words("What is the monthly payment on a 200000 mortgage at 6% for 30 years?");
  const QuestionReading* reading = std::get_if<QuestionReading>(&result);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->hit.key, "loan_payment");
  EXPECT_GT(reading->hit.score, 0.0f);
}

}  // namespace
}  // namespace orvane
