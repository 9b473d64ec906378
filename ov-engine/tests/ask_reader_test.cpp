// The per-capability reader, the asked output, foreign words, look-alikes, the
// documented questions, the index, the ranking, the outcome record and the decision, on
// a small package of finance capabilities.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ask/ask.h"
#include "ask/capability_reader.h"
#include "ask/documented_question.h"
#include "ask/outcome.h"
#include "ask/question_index.h"
#include "ask/ranking.h"
#include "ask_fixture.h"
#include "json/json.h"

namespace {

using ov::ask::CapabilityReading;

// Follows a question from its reading by one capability to the outcome written as JSON. The reader
// tests go through read_as(), which scans real text against the fixture package; the tests of
// settling and deciding build their readings by hand, so that scores, needs and doubts are exact.
// The static pointer here keeps one index alive for the whole run, so references into it stay good
// even after the cache has let it go. The last tests cover the cache, the word search and the
// building of documented forms.
const ov::ask::QuestionIndex& fixture_index() {
  static const auto index = ov::ask::current_question_index(ask_fixture::model());
  return *index;
}

// Reads for the named capability directly, without ranking. The lookup is dereferenced at once, so
// key must name a procedure of the fixture package.
CapabilityReading read_as(const char* key, const std::string& question) {
  const ov::ProcedureSpec* procedure = ov::find_procedure(ask_fixture::model().package, key);
  return ov::ask::read_for_capability(ask_fixture::model(), fixture_index(), *procedure,
                                      ov::ask::QuestionView(ov::ask::scan_question(question), ask_fixture::terms()));
}

// Values are written as JSON, which shows their type: 100.0 is a decimal number, "3 kg" in quotes
// is a text.
std::string inputs_of(const CapabilityReading& r) {
  std::string out;
  for (const ov::GivenInput& g : r.inputs) {
    out += (out.empty() ? "" : "; ") + g.name + "=" + ov::json::write(ov::ask::input_value_to_json(g.value));
  }
  return out;
}

// Compares the full text of a doubt and lets other doubts stand beside it.
bool has_doubt(const CapabilityReading& r, const std::string& doubt) {
  const std::vector<std::string> texts = ov::ask::doubt_texts(r.doubts);
  return std::find(texts.begin(), texts.end(), doubt) != texts.end();
}

// The same "5%" becomes 0.05 for the annuity but 5.0 for npv, whose rate counts in percent. When a
// name is given twice the later value is kept, 6% here, and the repetition is doubted.
TEST(CapabilityReader, ReadsNamedValues) {
  struct Case {
    const char* key;
    const char* question;
    const char* inputs;
    const char* doubt;  // "" for none expected
  } cases[] = {
      {"present_value_annuity", "value with payment = 100, rate = 5%, periods = 10", "payment=100.0; rate=0.05; periods=10.0", ""},
      {"npv", "npv with rate = 5%", "rate=5.0", ""},  // the input counts in percent
      {"present_value_annuity", "with rate: 5", "rate=5.0", ""},
      {"weigh", "weigh mass = 3 kg", "mass=\"3 kg\"", ""},
      {"weigh", "weigh mass = 3", "", "mass needs a unit of its kind"},
      {"weigh", "weigh n = 4 kg", "", "n is a pure number, but a unit is written after it"},
      {"annuity_rate", "rate with timing = due", "timing=\"due\"", ""},
      {"annuity_rate", "rate with timing = due at start", "", "timing is written as an expression this reader does not read"},
      {"present_value_annuity", "rate = 5%, rate = 6%", "rate=0.06", "rate is given twice"},
      {"annuity_rate", "ordinary or due", "", "several values of timing are written"},
  };
  for (const Case& c : cases) {
    const CapabilityReading r = read_as(c.key, c.question);
    // Position 0 means the inputs begin with the expected text, so further inputs may follow it.
    // An empty expectation matches at 0 whatever was read, and such a row rests on its doubt.
    EXPECT_EQ(inputs_of(r).find(c.inputs), 0u) << c.question << ": " << inputs_of(r);
    // Looked at only where a doubt is expected; a row with an empty one does not claim that the
    // reading has none.
    if (*c.doubt) { EXPECT_TRUE(has_doubt(r, c.doubt)) << c.question; }
  }
  // A name of another capability's input counts its value as unread.
  EXPECT_EQ(read_as("weigh", "what is face = 3").unread, 1u);
  // Here the name does not matter: a number that finds no input is counted in unread, so that the
  // reading does not pass for complete.
  EXPECT_EQ(read_as("weigh", "what is fee = 3").unread, 1u);  // an unplaced number all the same
}

// A list may be written as a run of numbers or in brackets. The run "1, 2 and 3, 4" is not taken
// apart or guessed at: no input is filled and its four numbers count as unread.
TEST(CapabilityReader, ReadsListsAndRuns) {
  struct Case {
    const char* question;
    const char* returns;  // "" when not read
    std::uint64_t unread;
    const char* doubt;
  } cases[] = {
      {"mean of returns of 5, 7, -2 and 4", "[5.0,7.0,-2.0,4.0]", 0, ""},
      {"with returns of 5, 7, -2 and 4, what is the mean", "[5.0,7.0,-2.0,4.0]", 0, ""},
      {"mean of returns [0.05, 0.02]", "[0.05,0.02]", 0, ""},
      {"mean of 1, 2 and 3, 4", "", 4, ""},
      {"mean of [1, x]", "", 0, "a list that is not a list of numbers"},
      {"mean of (1, 2) and (3, 4)", "[1,2]", 0, "points written as pairs are read only by a documented form"},
  };
  for (const Case& c : cases) {
    const CapabilityReading r = read_as("mean_returns", c.question);
    std::string returns;
    for (const ov::GivenInput& g : r.inputs) {
      // Stays empty when no input called returns was read, which is how a row with "" tells a list
      // that was refused.
      if (g.name == "returns") returns = ov::json::write(ov::ask::input_value_to_json(g.value));
    }
    EXPECT_EQ(returns, c.returns) << c.question;
    if (*c.doubt) { EXPECT_TRUE(has_doubt(r, c.doubt)) << c.question; }
    // The unread count is compared only in rows without a doubt, so the 0 in the other rows checks
    // nothing.
    if (!*c.doubt) { EXPECT_EQ(r.unread, c.unread) << c.question; }
  }
}

TEST(CapabilityReader, FindsTheAskedOutputAndItsBonus) {
  // The output tests need the procedure itself, as they call the steps of the reader one by one
  // instead of going through read_as().
  const ov::ProcedureSpec& bond = *ov::find_procedure(ask_fixture::model().package, "bond_price");
  struct Case {
    const char* question;
    const char* target;  // "" for none
  } cases[] = {
      {"find the current yield of a bond", "current_yield"},
      {"find the bond price", "price"},
      {"find the coupon", "coupon"},  // of two that name the coupon, the one whose symbol it is
      {"is it good?", ""},
  };
  // The results' words need no kinds of the package.
  const ov::ask::CapabilityWords words =
      ov::ask::build_capability_words(ask_fixture::terms(), ov::ModelPackage{}, bond);
  for (const Case& c : cases) {
    const ov::ask::AskedPhrase asked =
        ov::ask::read_asked_phrase(ask_fixture::terms(), ov::ask::scan_question(c.question));
    // No match is turned into "", so "is it good?" passes only if no output at all is picked, not
    // even the primary one.
    EXPECT_EQ(ov::ask::read_asked_output(bond, words, asked).value_or(""), c.target) << c.question;
  }
  const CapabilityReading price = read_as("bond_price", "find the bond price");
  EXPECT_FLOAT_EQ(price.bonus, 2.0f + 1.5f);  // bond and price named, the primary output
  EXPECT_TRUE(has_doubt(read_as("bond_price", "is it good?"),
                        "the question does not say which quantity it asks for"));
  EXPECT_TRUE(has_doubt(read_as("bond_price", "what is r?"),
                        "the asked quantity is written as the symbol 'r'"));
  // "does" stems to "doe", which is still no asked word.
  for (const ov::ask::Doubt& d : read_as("bond_price", "what does the bond price come to?").doubts) {
    // Looks at the words the doubt carries rather than its text, so only a whole word "doe" counts
    // and not those letters inside a longer one.
    EXPECT_EQ(std::find(d.words.begin(), d.words.end(), "doe"), d.words.end()) << d.text();
  }
}

// A sign such as "/" can be foreign just like a word. The third question fits both annuities,
// which take the same kinds of inputs, so the missing word "present" is what sets them apart.
TEST(CapabilityReader, DoubtsForeignWordsAndLookAlikes) {
  struct Case {
    const char* key;
    const char* question;
    const char* doubt;
  } cases[] = {
      {"annuity_rate", "What is the NPV of the annuity?",
       "the question asks about 'npv', which this capability does not mention"},
      {"annuity_rate", "What is the rate / payment?",
       "the question asks about '/', which this capability does not mention"},
      {"present_value_annuity", "What is the value of an annuity of 100 at 5% for 10 periods?",
       "the question does not say 'present', which tells this capability from Interest rate of an annuity"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(has_doubt(read_as(c.key, c.question), c.doubt)) << c.question;
  }
  const CapabilityReading said = read_as("present_value_annuity", "What is the present value of an annuity?");
  // Only look-alike doubts are ruled out. The question gives no numbers, and other doubts about it
  // would not fail the test.
  for (const ov::ask::Doubt& d : said.doubts) EXPECT_NE(d.kind, ov::ask::DoubtKind::LookAlike) << d.text();
}

TEST(DocumentedQuestion, MatchesVariantsAtItsSlots) {
  const auto& documented = fixture_index().documented;
  // The forms are picked below by position 0 to 2, so the count has to hold before any of them is
  // touched.
  ASSERT_EQ(documented.size(), 3u);
  // Matches a question against one form. The span looks into the local tokens, which therefore
  // have to live until the match returns.
  const auto match = [&](std::size_t form, const std::string& question) {
    const auto tokens = ov::ask::scan_question(question);
    const auto [start, end] = ov::ask::trim_question_tokens(tokens);
    return ov::ask::match_documented_question(
        std::span(tokens).subspan(start, end - start), documented[form]);
  };
  const auto values = match(0, "find the price elasticity of demand with p1 = 20, q1 = 100, p2 = 12, q2 = 80");
  ASSERT_TRUE(values);
  std::string read;
  for (const auto& v : *values) read += v.name + "=" + ov::input_value_repr(v.value) + " ";
  EXPECT_EQ(read, "p1=20 q1=100 p2=12 q2=80 ");
  // Each of these differs in one point from the question that matched: q2 is 90 instead of 80, p1
  // is written with a capital, or q2 is left out. One difference outside a slot is enough to
  // refuse the whole question.
  EXPECT_FALSE(match(0, "find the price elasticity of demand with p1 = 20, q1 = 100, p2 = 12, q2 = 90"));
  EXPECT_FALSE(match(0, "find the price elasticity of demand with P1 = 20, q1 = 100, p2 = 12, q2 = 80"));
  EXPECT_FALSE(match(0, "find the price elasticity of demand with p1 = 20, q1 = 100, p2 = 12"));
  // The annuity's periods are written once but no check changes them: a fixed value.
  EXPECT_TRUE(match(1, "find the interest rate of an annuity with present value = 500, payment = 263.80, periods = 4."));
  EXPECT_FALSE(match(1, "find the interest rate of an annuity with present value = 500, payment = 263.80, periods = 5."));
  // A form without a key states no inputs but still takes its place in the list, so positions
  // count it too.
  EXPECT_TRUE(documented[2].key.empty());
  EXPECT_TRUE(documented[2].stated.empty());
}

TEST(DocumentedQuestion, ReadsEachKindOfSlot) {
  using namespace ov::ask;
  // Builds a form with the single input x and one slot, so that a row tests one way of reading.
  // The slot's token is counted from 0: in "x = 1" the number is token 2, after the name and the
  // equals sign.
  const auto documented = [](const char* text, SlotReading reading, std::size_t token) {
    DocumentedQuestion d;
    d.tokens = scan_question(text);
    // One flag for each token, all unset; the size follows the scanned text, so this has to come
    // after the scan.
    d.continues.assign(d.tokens.size(), 0);
    d.stated.push_back({"x", Slot{std::move(reading), token}});
    return d;
  };
  struct Case {
    const char* documented;
    // PlainNumber{true} takes whole numbers only: 2.0 is read as 2, while 2.5 and 1e16 are
    // refused. With false, "2" is read as 2.0. A percent of 7 becomes 0.07, and 7 g becomes 0.007.
    SlotReading reading;
    // Stays 2 even for the list rows, where ListElement carries the position inside the list
    // itself: element 1 is the second, so [1, 5, 3] gives 5. In [9, 5, 3] another element has
    // changed as well, and the form no longer matches.
    std::size_t token;
    const char* asked;
    // With the second field of QuantityText set, the sign is turned round: "-5 kg" is read as '5
    // kg' and "5 kg" as '-5 kg'.
    const char* value;  // repr, "" for no match
  } cases[] = {
      {"x = 1", PlainNumber{true}, 2, "x = 2.5", ""},
      {"x = 1", PlainNumber{true}, 2, "x = 2.0", "2"},
      {"x = 1", PlainNumber{true}, 2, "x = 1e16", ""},
      {"x = 1", PlainNumber{false}, 2, "x = 2", "2.0"},
      {"x = 5 %", PercentNumber{}, 2, "x = 7 %", "0.07"},
      {"x = 5 kg", QuantityText{"kg", true}, 2, "x = -5 kg", "'5 kg'"},
      {"x = 5 kg", QuantityText{"kg", true}, 2, "x = 5 kg", "'-5 kg'"},
      {"x = 5 g", ConvertedUnit{"g"}, 2, "x = 7 g", "0.007"},
      {"x = [1, 2]", ListValue{}, 2, "x = [[1], [2]]", ""},
      {"x = [1, 2]", ListValue{}, 2, "x = [3,4]", "[3, 4]"},
      {"x = [1, 2, 3]", ListText{false}, 2, "x = [1, 2, 3]", "'1, 2, 3'"},
      {"x = [1, 2, 3]", ListElement{1, true}, 2, "x = [1, 5, 3]", "5"},
      {"x = [1, 2, 3]", ListElement{1, true}, 2, "x = [9, 5, 3]", ""},
  };
  for (const Case& c : cases) {
    const auto d = documented(c.documented, c.reading, c.token);
    const auto values = match_documented_question(scan_question(c.asked), d);
    // The form states one input, so a match holds its value at position 0; a refused question
    // becomes "" and is compared the same way.
    EXPECT_EQ(values ? ov::input_value_repr(values->at(0).value) : "", c.value) << c.asked;
  }
}

TEST(QuestionIndex, WeighsWordsByHowFewCapabilitiesHoldThem) {
  const auto& index = fixture_index();
  // The weights below depend on this count. They come out as the logarithm of 1 plus entries over
  // holders: 1 + 6/1 = 7 for a word of one entry, 1 + 6/2 = 4 for a word of two.
  ASSERT_EQ(index.entries.size(), 6u);
  EXPECT_FLOAT_EQ(index.weight_of("yield"), std::log(7.0f));      // one entry of six
  EXPECT_FLOAT_EQ(index.weight_of("annuity"), std::log(4.0f));   // two of six
  // A word that no entry holds weighs nothing, so it cannot raise a score.
  EXPECT_EQ(index.weight_of("absent"), 0.0f);
  EXPECT_TRUE(std::is_sorted(index.vocabulary.begin(), index.vocabulary.end()));
  // Taken by position, so the order of the fixture's capabilities and of an entry's phrases is
  // part of this check.
  const auto& key_phrase = index.entries[1].phrases[1];
  EXPECT_EQ(key_phrase.weight, 3.5f);
  EXPECT_EQ(key_phrase.words, (ov::ask::WordSet{"present", "annuity"}));  // "value" is a stop word
  // The two annuities take the same kinds of inputs, in another order.
  const ov::ask::InputSignature all =
      ov::ask::input_signature(ov::find_procedure(ask_fixture::model().package, "annuity_rate")->inputs, false);
  // The closing pair marks the kind of signature asked for with false; it is part of the key, so
  // the lookup below finds nothing without it.
  EXPECT_EQ(all.back(), (std::pair<std::string, std::string>{"*", "all"}));
  EXPECT_EQ(index.signatures.at(all), (std::vector<std::string>{"annuity_rate", "present_value_annuity"}));
  // Compares addresses, not contents. It needs the fixture's index to be still in the cache, so it
  // has to run before the cache test, which pushes older models out.
  EXPECT_EQ(ov::ask::current_question_index(ask_fixture::model()).get(), &index);  // cached
}

TEST(RankCapabilities, CreditsTheHeaviestPhraseAndTheName) {
  const auto& index = fixture_index();
  const auto ranked = ov::ask::rank_capabilities(index, ov::ask::content_words(ov::ask::scan_question("bond price")));
  ASSERT_FALSE(ranked.empty());
  // The ranking gives positions in the index's entries, not keys, so a rank is of use only
  // together with the index it was made from.
  EXPECT_EQ(index.entries[ranked[0].entry].key, "bond_price");
  // Both words at the name's weight 4.0, then 4.0 times the share of the name's weight
  // (bond, price, yield) that the question covers.
  const float bond = index.weight_of("bond"), price = index.weight_of("price");
  const float name = bond + price + index.weight_of("yield");
  EXPECT_FLOAT_EQ(ranked[0].score, 4.0f * bond + 4.0f * price + 4.0f * (bond + price) / name);
  // Without content words the ranking is empty, rather than a list of all entries at score 0.
  EXPECT_TRUE(ov::ask::rank_capabilities(index, {}).empty());
}

// Compares the whole JSON text, so the order of its members counts as well as their values. Two
// needs and two unread numbers give NEEDS_INPUT, and the message names both after the same colon.
TEST(AskOutcome, ReportsAnIncompleteReading) {
  CapabilityReading r;
  r.key = "annuity_rate";
  r.needs = {"rate", "periods"};
  r.unread = 2;
  const auto out = ov::ask::build_reading_outcome(ask_fixture::model(), r, "reader", {});
  EXPECT_EQ(ov::json::write(out),
            R"({"capability":"annuity_rate","name":"Interest rate of an annuity","kind":"procedure",)"
            R"("inputs":{},"target":null,"request":{"key":"annuity_rate","inputs":{},"target":null},)"
            R"("reading":"reader","outcome":"NEEDS_INPUT","needs":["rate","periods"],"message":"This looks )"
            R"(like Interest rate of an annuity, but the question could not be read completely (it needs: )"
            R"(rate, periods; 2 stated value(s) could not be placed). Check the inputs and solve it from the form."})");
  CapabilityReading doubted;
  doubted.key = "nothing";
  doubted.doubts = {{ov::ask::DoubtKind::NoResultNamed, {}}};
  const auto other = ov::ask::build_reading_outcome(ask_fixture::model(), doubted, "form",
                                                    ov::ask::alternative_items(ask_fixture::model(), {"npv"}));
  EXPECT_EQ(ov::json::write(other.get("alternatives")), R"([{"capability":"npv","name":"Net present value"}])");
  // Doubts alone leave needs an empty list, not an absent one; what is doubted appears in the
  // message, in brackets.
  EXPECT_EQ(ov::json::write(other.get("needs")), "[]");
  EXPECT_NE(ov::json::write(other.get("message")).find("(the question does not name a result this capability gives)"),
            std::string::npos);
}

// A reading doubted only for a word it leaves unused gives way to a complete reading of
// another capability only where that reading uses the word.
TEST(DecideReadings, AReadingThatDropsAWordGivesWayOnlyToOneThatUsesIt) {
  constexpr std::size_t kTokens = 6;
  constexpr std::size_t kDropped = 3;
  // The two readings differ in more than the word: the one that drops it scores 20 against 10. A
  // plain comparison of scores would favour it, so the outcome turns on what the other reading
  // uses.
  const auto readings_where = [&](bool other_uses_it) {
    CapabilityReading first;
    first.key = "bond_price";
    first.score = 20.0f;
    first.ledger = ov::ask::WordLedger(kTokens);
    first.doubts = {{ov::ask::DoubtKind::UnreadWords, {"balloon"}}};
    // Links the doubt about "balloon" to token 3, the place looked up in the other reading's
    // ledger.
    first.unused_tokens = {kDropped};
    CapabilityReading other;
    other.key = "npv";
    other.score = 10.0f;
    other.ledger = ov::ask::WordLedger(kTokens);
    // The range leaves out its end, so {3, 4} marks token 3 alone.
    if (other_uses_it) other.ledger.consume({kDropped, kDropped + 1}, ov::ask::WordRole::Name);
    return std::vector<CapabilityReading>{first, other};
  };
  for (const bool uses : {true, false}) {
    std::vector<CapabilityReading> readings = readings_where(uses);
    const auto out = ov::ask::decide_readings(ask_fixture::model(), readings, {}, fixture_index(), {});
    const std::string outcome(out.get("outcome").as_string().value_or(""));
    if (uses) {
      // npv is given no inputs here, so its own outcome is left open; what counts is that it was
      // chosen and not offered as one of several.
      EXPECT_NE(outcome, "AMBIGUOUS");
      EXPECT_EQ(out.get("capability").as_string().value_or(""), "npv");
    } else {
      EXPECT_EQ(outcome, "AMBIGUOUS");
      EXPECT_FALSE(out.find("answer"));
    }
  }
}

TEST(DecideReadings, WeighsCompleteAndIncompleteReadings) {
  // A reading counts as incomplete through its needs, so one made-up name is enough. Without a
  // target the field stays unset, which is not the same as an empty one.
  const auto reading = [](const char* key, float score, bool complete, const char* target = nullptr) {
    CapabilityReading r;
    r.key = key;
    r.score = score;
    if (!complete) r.needs = {"x"};
    if (target) r.target = target;
    return r;
  };
  // The rows stand on both sides of each limit. Against a complete reading at 10, another complete
  // one competes at 8.5 but not at 8.0; if both have the same target it still competes at 5.0, but
  // not at 4.9. An incomplete reading has to reach 15.0 to hold up the complete one, and 14.9 is
  // too little.
  struct Case {
    std::vector<CapabilityReading> readings;
    const char* outcome;  // "" for the solver's own outcome
    const char* message;  // "" when not checked
  } cases[] = {
      {{reading("npv", 10.0f, true), reading("weigh", 8.5f, true)}, "AMBIGUOUS",
       "This question can be read by several capabilities (npv, weigh): choose one."},
      {{reading("npv", 10.0f, true), reading("weigh", 8.0f, true)}, "", ""},
      {{reading("npv", 10.0f, true, "a"), reading("weigh", 5.0f, true, "a")}, "AMBIGUOUS", ""},
      {{reading("npv", 10.0f, true, "a"), reading("weigh", 4.9f, true, "a")}, "", ""},
      {{reading("bond_price", 15.0f, false), reading("npv", 10.0f, true)}, "AMBIGUOUS",
       "This could be Bond price from its yield or Net present value: choose one."},
      {{reading("bond_price", 14.9f, false), reading("npv", 10.0f, true)}, "", ""},
      {{reading("bond_price", 15.0f, false)}, "NEEDS_INPUT", ""},
  };
  for (Case& c : cases) {
    const auto out = ov::ask::decide_readings(ask_fixture::model(), c.readings, {}, fixture_index(), {});
    const std::string outcome(out.get("outcome").as_string().value_or(""));
    if (*c.outcome) {
      EXPECT_EQ(outcome, c.outcome);
    } else {
      EXPECT_NE(outcome, "AMBIGUOUS");
      // The complete reading is chosen even in the row where the incomplete one scores higher,
      // 14.9 against 10.
      EXPECT_EQ(out.get("capability").as_string().value_or(""), "npv");
    }
    if (*c.message) {
      EXPECT_EQ(out.get("message").as_string().value_or(""), c.message);
    }
    if (outcome == "AMBIGUOUS") {
      // While the choice is open no answer may be given, or a caller could take it for the answer
      // to the question.
      EXPECT_FALSE(out.find("answer"));
    }
  }
  std::vector<CapabilityReading> none;
  const std::vector<ov::ask::Doubt> notes = {{ov::ask::DoubtKind::WordingNotRead, {"uphill"}},
                                             {ov::ask::DoubtKind::AskedNotNamed, {}}};
  // With no reading at all the notes on the question give the reason, joined by semicolons in the
  // order they were passed.
  EXPECT_EQ(ov::ask::decide_readings(ask_fixture::model(), none, {}, fixture_index(), notes)
                .get("message").as_string().value_or(""),
            "No capability of this model reads this question (the wording 'uphill' is not read by this reader; "
            "the asked quantity is not named). Search the capabilities, or use a documented example.");
}

TEST(SettleDoubts, KeepsAWordDoubtOnlyWhereAnotherReadingSpeaksOfTheWord) {
  const auto reading = [](const char* key, bool filled) {
    CapabilityReading r;
    r.key = key;
    if (!filled) r.needs = {"x"};
    return r;
  };
  // Stands in for the lookup in the index: only present_value speaks of "today", so that reading
  // alone can keep the doubt alive.
  const auto speaks_of = [](const std::string& key, const std::string& word) {
    return key == "present_value" && word == "today";
  };
  // A reading that doubts something else of the question does not compete; one whose
  // only doubt is a look-alike, settled alongside, does.
  const ov::ask::Doubt asked_worth{ov::ask::DoubtKind::AskedWordForeign, {"worth"}};
  const ov::ask::Doubt not_sinking{ov::ask::DoubtKind::LookAlike, {"sinking", "Sinking fund"}};
  struct Case {
    bool other_filled;
    const ov::ask::Doubt* other_doubt;  // null for none
    bool other_look_alike;
    std::size_t doubts;
  } cases[] = {{true, nullptr, false, 1},
               {false, nullptr, false, 0},
               {true, &asked_worth, false, 0},
               {true, &not_sinking, true, 1}};
  for (const Case& c : cases) {
    std::vector<CapabilityReading> readings = {reading("sinking_fund", true), reading("present_value", c.other_filled)};
    // A word doubt waits here under its word until the readings are compared. Settling moves it to
    // doubts or drops it, so the list has to be empty afterwards in either case.
    readings[0].word_doubts.push_back({"today", {ov::ask::DoubtKind::ForeignWord, {"today"}}});
    if (c.other_doubt != nullptr) readings[1].doubts.push_back(*c.other_doubt);
    // Uses the doubt given in the row, so a row that sets other_look_alike must also give
    // other_doubt.
    if (c.other_look_alike) readings[1].look_alikes.push_back({"sinking_fund", *c.other_doubt});
    ov::ask::settle_doubts(readings, speaks_of);
    EXPECT_EQ(readings[0].doubts.size(), c.doubts)
        << c.other_filled << " " << (c.other_doubt != nullptr ? c.other_doubt->text() : "");
    EXPECT_TRUE(readings[0].word_doubts.empty());
  }
}

TEST(SettleDoubts, KeepsALookAlikeDoubtOnlyWhileTheLookAlikeReadsTheQuestion) {
  const auto reading = [](const char* key, bool filled) {
    CapabilityReading r;
    r.key = key;
    if (!filled) r.needs = {"x"};
    return r;
  };
  // No reading speaks of any word, which keeps word doubts out of the picture.
  const auto speaks_of = [](const std::string&, const std::string&) { return false; };
  const ov::ask::Doubt not_split{ov::ask::DoubtKind::LookAlike, {"split", "Split of a payment"}};
  const ov::ask::Doubt not_balance{ov::ask::DoubtKind::LookAlike, {"balance", "Balance left"}};
  struct Case {
    bool split_filled;
    bool balance_filled;
    const ov::ask::Doubt* doubt;  // null for none
  } cases[] = {
      {true, false, &not_split}, {false, true, &not_balance}, {false, false, nullptr}};
  for (const Case& c : cases) {
    std::vector<CapabilityReading> readings = {reading("cumulative", true), reading("split", c.split_filled),
                                               reading("balance", c.balance_filled)};
    // The reading starts with the doubt about split alone, but lists both look-alikes. Settling
    // goes by the list: with only balance filled, the first doubt is replaced by the one about
    // balance; with neither filled, none is left.
    readings[0].doubts = {not_split};
    readings[0].look_alikes = {{"split", not_split}, {"balance", not_balance}};
    ov::ask::settle_doubts(readings, speaks_of);
    // Compares the whole list, so a stale doubt left beside the right one fails too.
    EXPECT_EQ(readings[0].doubts, c.doubt != nullptr ? std::vector<ov::ask::Doubt>{*c.doubt} : std::vector<ov::ask::Doubt>{})
        << c.split_filled << c.balance_filled;
  }
}

TEST(SettleDoubts, TellsMutualLookAlikesApartOnlyByAClearlyBetterScore) {
  const ov::ask::Doubt not_term{ov::ask::DoubtKind::LookAlike, {"term", "Term"}};
  const ov::ask::Doubt not_whole{ov::ask::DoubtKind::LookAlike, {"whole", "Whole"}};
  const auto speaks_of = [](const std::string&, const std::string&) { return false; };
  // 20 against 15 is clear enough: the better reading loses its doubt and the other keeps it. The
  // second row swaps the scores to show that the position in the list does not matter. 16 against
  // 15 is too close, and both stay doubted.
  struct Case {
    float term_score;
    float whole_score;
    bool term_doubted;
    bool whole_doubted;
  } cases[] = {{20.0f, 15.0f, false, true}, {15.0f, 20.0f, true, false}, {16.0f, 15.0f, true, true}};
  for (const Case& c : cases) {
    std::vector<CapabilityReading> readings(2);
    readings[0].key = "term";
    readings[0].score = c.term_score;
    readings[0].doubts = {not_term};
    // Each reading names the other as its look-alike. If both doubts were simply dropped or kept,
    // a clear winner could not be told from a tie.
    readings[0].look_alikes = {{"whole", not_term}};
    readings[1].key = "whole";
    readings[1].score = c.whole_score;
    readings[1].doubts = {not_whole};
    readings[1].look_alikes = {{"term", not_whole}};
    ov::ask::settle_doubts(readings, speaks_of);
    EXPECT_EQ(!readings[0].doubts.empty(), c.term_doubted) << c.term_score << " " << c.whole_score;
    EXPECT_EQ(!readings[1].doubts.empty(), c.whole_doubted) << c.term_score << " " << c.whole_score;
  }
}

TEST(DecideReadings, AReadingOfAValueAtAnotherTimeLeavesTheQuestionToOneThatReadsIt) {
  CapabilityReading today;
  today.key = "bond_price";
  today.score = 30.0f;
  CapabilityReading later;
  later.key = "npv";
  later.score = 12.0f;
  struct Case {
    ov::ask::DoubtKind doubt;
    bool ambiguous;
  } cases[] = {{ov::ask::DoubtKind::WorthLater, false},
               {ov::ask::DoubtKind::WorthNow, false},
               {ov::ask::DoubtKind::ForeignWord, true}};
  for (const Case& c : cases) {
    // Set before the copy into the vector below, since each round reuses the same reading. At 30
    // against 12 the doubted reading is far ahead, yet a doubt about the time of the value makes
    // it give way, while a foreign word leaves both to choose from.
    today.doubts = {{c.doubt, {"w"}}};
    std::vector<CapabilityReading> readings = {today, later};
    const auto out = ov::ask::decide_readings(ask_fixture::model(), readings, {}, fixture_index(), {});
    EXPECT_EQ(out.get("outcome").as_string().value_or("") == "AMBIGUOUS", c.ambiguous) << static_cast<int>(c.doubt);
    if (!c.ambiguous) {
      EXPECT_EQ(out.get("capability").as_string().value_or(""), "npv");
    }
  }
}

TEST(DebugLines, ShowEachReading) {
  CapabilityReading r;
  r.key = "npv";
  r.score = 12.3456f;
  r.needs = {"rate"};
  // The quotes are part of the word, to check that the line escapes them as JSON does.
  r.doubts = {{ov::ask::DoubtKind::ForeignWord, {"\"why\""}}};
  r.target = "npv";
  // The score is rounded to three decimals, 12.3456 to 12.346, and the line ends with its own line
  // feed, which the count below relies on.
  EXPECT_EQ(ov::ask::debug_line(r),
            "npv                                      score  12.346 complete false needs [\"rate\"] "
            "unread 0 doubt [\"the question asks about '\\\"why\\\"', which this capability does not mention\"] "
            "target Some(\"npv\")\n");
  const std::vector<CapabilityReading> ten(10, r);
  // Counts the lines written to stderr under one setting. The variable belongs to the whole
  // process, so it is removed again before returning, or later tests would write debug lines too.
  const auto lines_written = [&](const char* setting) {
    setenv("OV_ASK_DEBUG", setting, 1);
    testing::internal::CaptureStderr();
    ov::ask::write_debug_lines(ten);
    const std::string written = testing::internal::GetCapturedStderr();
    unsetenv("OV_ASK_DEBUG");
    return std::count(written.begin(), written.end(), '\n');
  };
  // Ten readings give eight lines, the most that are written, and only the setting "1" turns them
  // on.
  EXPECT_EQ(lines_written("1"), 8);
  EXPECT_EQ(lines_written("true"), 0);
}

}  // namespace

namespace {

TEST(QuestionIndexCache, KeepsTheNewest64Models) {
  // The copies are equal in content, but each counts as a model of its own. The vector has its
  // full size from the start, so no model moves while the cache knows it.
  std::vector<ov::Model> models(65, ask_fixture::model());
  // Holding this pointer keeps the first index alive after it leaves the cache. Otherwise a new
  // index could land at the same address and look like the old one.
  const auto first = ov::ask::current_question_index(models[0]);
  EXPECT_EQ(ov::ask::current_question_index(models[0]), first);
  // Adds 64 newer models, just enough to push out the first; with one fewer it would still be
  // held.
  for (std::size_t i = 1; i < models.size(); ++i) (void)ov::ask::current_question_index(models[i]);
  EXPECT_NE(ov::ask::current_question_index(models[0]), first);  // evicted, built again
}

// Measures each bonus as the difference between two queries of the same words in another order.
// What the words themselves earn is the same in both and cancels out, so only the bonus for the
// wording remains.
TEST(WordSearch, AddsKeyNameAndNamingBonuses) {
  const auto score_of = [](const char* query, const char* key) {
    const auto hits = ov::json::parse(ov::ask::search_question_index(ask_fixture::model(), query, 10)).value();
    for (const auto& hit : hits.items()) {
      if (hit.get("key").as_string() == key) return *hit.get("score").as_double();
    }
    // Below zero, so a capability missing from the hits cannot be mistaken for one that scored
    // nothing.
    return -1.0;
  };
  // The same words in an order that is neither the key, nor a keyword, nor part of the name.
  // "bond price" is the key (10.0) and a whole keyword (20.0).
  EXPECT_NEAR(score_of("bond price", "bond_price") - score_of("price bond", "bond_price"), 10.0 + 20.0, 1e-2);
  // Part of the name (3.0), four of its five words in a row (20.0 x 4/5).
  EXPECT_NEAR(score_of("price from its yield", "bond_price") -
                  score_of("yield its from price", "bond_price"), 3.0 + 16.0, 1e-2);
  const std::string hit = ov::ask::search_question_index(ask_fixture::model(), "yield", 1);
  EXPECT_NE(hit.find(R"("snippet":"")"), std::string::npos);  // no texts: the empty method
}

}  // namespace

namespace {

// Which stated inputs of a built form are slots, in order: "S" slot, "G" given.
std::string slot_pattern(const char* form) {
  const auto built = ov::ask::build_documented_question(ask_fixture::model(), ov::json::parse(form).value());
  // "none" means that no form was built, which is different from "", a form that was built but
  // states no inputs.
  if (!built) return "none";
  std::string out;
  for (const auto& s : built->stated) out += std::holds_alternative<ov::ask::Slot>(s.value) ? "S" : "G";
  return out;
}

TEST(BuildDocumentedQuestion, KeepsOnlyConfirmedUnambiguousSlots) {
  // A check confirms a slot when question and inputs change together in that one place. In "a = 3,
  // b = 2" only a has moved from 1 to 3, in the text and in the inputs, so a stays a slot, while
  // b, which no check changes, becomes a given value: "SG".
  struct Case {
    const char* form;
    const char* pattern;
  } cases[] = {
      // Without checks every paired slot stays; with an empty list none does.
      {R"({"q": "a = 1, b = 2", "key": "k", "outcome": "SOLVED", "inputs": {"a": 1, "b": 2}})", "SS"},
      {R"({"q": "a = 1, b = 2", "key": "k", "outcome": "SOLVED", "inputs": {"a": 1, "b": 2}, "checks": []})", "GG"},
      // A value written twice says nothing about which occurrence holds it.
      {R"({"q": "a = 5, b = 5", "key": "k", "outcome": "SOLVED", "inputs": {"a": 5, "b": 5}})", "GG"},
      // A percent and a plain number; a number after "^" is never a slot.
      {R"({"q": "a = 5%, b = 10^2", "key": "k", "outcome": "SOLVED", "inputs": {"a": 0.05, "b": 2}})", "SG"},
      {R"({"q": "a = 1, b = 2", "key": "k", "outcome": "SOLVED", "inputs": {"a": 1, "b": 2},
           "checks": [{"q": "a = 3, b = 2", "inputs": {"a": 3, "b": 2}}]})", "SG"},
      // A check that differs in two places, or changes the wrong value, confirms nothing.
      {R"({"q": "a = 1, b = 2", "key": "k", "outcome": "SOLVED", "inputs": {"a": 1, "b": 2},
           "checks": [{"q": "a = 3, b = 4", "inputs": {"a": 3, "b": 4}},
                      {"q": "a = 7, b = 2", "inputs": {"a": 1, "b": 7}}]})", "GG"},
      {R"({"q": "a = 1", "key": "", "outcome": "SOLVED", "inputs": {"a": 1}})", "none"},
      {R"({"q": "a = 1", "key": "k", "outcome": "SOLVED"})", "none"},
      {R"({"key": "k", "outcome": "SOLVED", "inputs": {}})", "none"},
      {R"({"q": "a = 1", "key": "k", "outcome": "INVALID_INPUT", "inputs": {"a": 1}})", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(slot_pattern(c.form), c.pattern) << c.form;

  // Only the first 32 checks are read.
  std::string checks;
  // Fillers without inputs, which confirm nothing but use up the limit. The 33rd check would
  // confirm a, so "G" shows that it was not read.
  for (int i = 0; i < 32; ++i) checks += R"({"q": "x"},)";
  const std::string late = R"({"q": "a = 1", "key": "k", "outcome": "SOLVED", "inputs": {"a": 1}, "checks": [)" +
                           checks + R"({"q": "a = 3", "inputs": {"a": 3}}]})";
  EXPECT_EQ(slot_pattern(late.c_str()), "G");
}

}  // namespace
