// Doubts as kinds with the words they name: the texts that the outcome's messages quote,
// and the formula reader's notes on the wording, which every reading of the question
// shares while its other notes stay its own.
#include <gtest/gtest.h>

#include <string>

#include "ask/ask.h"
#include "ask/doubt.h"
#include "json/json.h"
#include "pack/load_pack.h"

namespace {

using ov::ask::Doubt;
using ov::ask::DoubtKind;

// The kind picks the sentence and the words fill its gaps by position, so their order matters:
// {"25", "tax"} gives "the words before 25 describe a result, not tax", and swapping them would
// still compile but say something else. Kinds with fixed sentences, such as `NoQuantityAsked`,
// take an empty list. The texts are compared whole, so changing a message means changing its row
// here.
TEST(Doubt, TextNamesItsWordsInOrder) {
  struct Case {
    Doubt doubt;
    const char* text;
    // True only for the `WordingNotRead` and `WordingSetsState` rows. `UnreadWords` also quotes
    // the question but is false, as it speaks of what one reading leaves unused.
    bool about_the_wording;
  } cases[] = {
      {{DoubtKind::GivenTwice, {"rate"}}, "rate is given twice", false},
      {{DoubtKind::ResultBefore, {"25", "tax"}}, "the words before 25 describe a result, not tax", false},
      {{DoubtKind::OptionalMentioned, {"fee", "fee_rate"}},
       "the question mentions 'fee' of the optional input fee_rate, which is not read", false},
      {{DoubtKind::LookAlike, {"present", "Interest rate of an annuity"}},
       "the question does not say 'present', which tells this capability from Interest rate of an annuity", false},
      {{DoubtKind::RateOfOtherPeriod, {"2"}}, "the rate 2% is for a period other than the payments'", false},
      {{DoubtKind::UnreadWords, {"every other week"}}, "the question says 'every other week', which this reading does not use",
       false},
      {{DoubtKind::TwoCounts, {"bimonthly"}}, "the question says 'bimonthly', which may mean either of two counts a year",
       false},
      {{DoubtKind::NoQuantityAsked, {}}, "the question does not say which quantity it asks for", false},
      {{DoubtKind::Negation, {"without"}},
       "the word 'without' changes the meaning in a way this reader does not read", false},
      {{DoubtKind::AskedNotPart, {"height", "distance travelled"}}, "the asked 'height' is not part of distance travelled",
       false},
      {{DoubtKind::WordingNotRead, {"uphill"}}, "the wording 'uphill' is not read by this reader", true},
      {{DoubtKind::WordingSetsState, {}}, "the wording sets which state a stated quantity belongs to", true},
      {{DoubtKind::AskedNotNamed, {}}, "the asked quantity is not named", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.doubt.text(), c.text);
    // The row's text is added to the failure message, since the compared values are just true and
    // false and would not tell which kind failed.
    EXPECT_EQ(ov::ask::is_about_the_wording(c.doubt), c.about_the_wording) << c.text;
  }
}

// A formula of motion, whose reader notes the wording it cannot read, beside a procedure
// that knows nothing of motion.
constexpr const char* kPackage = R"j({
  "model": "wording", "version": "1",
  "kinds": {
    "number": {"dim": ["0", "0", "0", "0", "0", "0", "0", "0"], "unit": "1"},
    "length": {"dim": ["0", "1", "0", "0", "0", "0", "0", "0"], "unit": "m"},
    "speed": {"dim": ["0", "1", "-1", "0", "0", "0", "0", "0"], "unit": "m/s"},
    "time": {"dim": ["0", "0", "1", "0", "0", "0", "0", "0"], "unit": "s"}
  },
  "relations": [
    {"key": "uniform_motion", "name": "Uniform motion", "equation": "d = v t", "lhs": "d", "residual_terms": [],
     "residual_bounded": [], "family": "motion", "order": ["d", "v", "t"],
     "symbols": {"d": {"kind": "length", "desc": "distance travelled"},
                 "v": {"kind": "speed", "desc": "constant speed"},
                 "t": {"kind": "time", "desc": "time of travel"}},
     "forms": {"d": [{"form": {"s": "v"}, "terms": [], "bounded_terms": []}]}}
  ],
  "procedures": [
    {"key": "fare", "name": "Taxi fare", "topic": "travel", "primary": "fare", "native": true,
     "inputs": [{"symbol": "kilometres", "meaning": "kilometres driven", "kind": "number"}],
     "outputs": [{"symbol": "fare", "meaning": "fare of the ride"}],
     "keywords": [], "templates": [], "questions": []}
  ],
  "labels": {},
  "forms": [],
  "terms": {"unsupported": ["headwind"]}
})j";

// The fare's single input is stated as 12 kilometres, yet the question must not be solved
// outright. The package lists "headwind" under `unsupported`, and the doubt this raises has to
// count against the taxi fare too, although that procedure has nothing to do with motion.
TEST(AskQuestion, NotesOnTheWordingDoubtEveryReading) {
  auto loaded = ov::load_pack_text(kPackage);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  // The package is moved out of `loaded`, so the assertion on `ok()` must come first and `loaded`
  // is not read afterwards.
  const ov::Model model{std::move(loaded).value(), nullptr};
  // The formula reader names no asked quantity here either; only its note on the wording
  // stands against the fare.
  const ov::json::Value out = ov::ask::ask_question(model, "What is the taxi fare for 12 kilometres in a headwind?");
  // The empty default makes an outcome that is not a string fail the comparison instead of being
  // unwrapped.
  EXPECT_EQ(out.get("outcome").as_string().value_or(""), "NEEDS_INPUT");
  EXPECT_EQ(out.get("capability").as_string().value_or(""), "fare");
  // The part in parentheses is the `WordingNotRead` sentence from the table above with 'headwind'
  // as its word, and "Taxi fare" is the procedure's `name`, not its key. A change to either text
  // shows up here.
  EXPECT_EQ(out.get("message").as_string().value_or(""),
            "This looks like Taxi fare, but the question could not be read completely (the wording 'headwind' is "
            "not read by this reader). Check the inputs and solve it from the form.");
}

}  // namespace
