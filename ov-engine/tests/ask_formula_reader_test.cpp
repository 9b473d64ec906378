// The formula capability reader on a small package of motion formulas: numbers placed by
// their units and the words around them, the asked quantity named by the label table,
// and what it cannot read said in notes and doubts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/formula_reader.h"
#include "ask/question_index.h"
#include "ask/ranking.h"
#include "engine/input_value.h"
#include "pack/load_pack.h"

namespace {

// Sends whole questions through the formula reader and compares, as plain text, what it placed,
// what it still needs, what it doubts and which symbol it targets. The package holds two relations
// with overlapping kinds, one tied to a required situation, the other with a default and an
// exclusion. It is loaded once and shared; read() takes a question through the index, the scan,
// the ranking and the reader, and reading_of() picks the reading of one relation.
constexpr const char* kMotionPackage = R"j({
  "model": "motion", "version": "1",
  "kinds": {
    "length": {"dim": ["0", "1", "0", "0", "0", "0", "0", "0"], "unit": "m"},
    "speed": {"dim": ["0", "1", "-1", "0", "0", "0", "0", "0"], "unit": "m/s"},
    "time": {"dim": ["0", "0", "1", "0", "0", "0", "0", "0"], "unit": "s"}
  },
  "relations": [
    {"key": "uniform_motion", "name": "Uniform motion", "equation": "d = v t", "lhs": "d", "residual_terms": [], "residual_bounded": [],
     "family": "motion", "order": ["d", "v", "t"],
     "symbols": {"d": {"kind": "length", "desc": "distance travelled"},
                 "v": {"kind": "speed", "desc": "constant speed"},
                 "t": {"kind": "time", "desc": "time of travel"}},
     "forms": {"d": [{"form": {"s": "v"}, "terms": [], "bounded_terms": []}]}, "requires": ["straight_line"],
     "examples": ["How far does a car go at 20 m/s in 5 s?"]},
    {"key": "speed_change", "name": "Speed change", "equation": "v = u + a t", "lhs": "v", "residual_terms": [], "residual_bounded": [],
     "family": "motion", "order": ["v", "u", "t"],
     "symbols": {"v": {"kind": "speed", "role": "final", "desc": "final speed"},
                 "u": {"kind": "speed", "role": "initial", "desc": "initial speed"},
                 "t": {"kind": "time", "desc": "time of travel",
                       "default": {"value": 1, "unit": "s", "unless": ["long_trip"]}}},
     "forms": {"v": [{"form": {"s": "u"}, "terms": [], "bounded_terms": []}]}, "excludes": ["reverse"]}
  ],
  "procedures": [],
  "labels": {"distance": ["length", "plain"], "speed": ["speed", "plain"],
             "final speed": ["speed", "final"], "time": ["time", "plain"]},
  "terms": {"unsupported": ["air resistance"],
            "context": [{"phrase": "in a straight line", "tag": "straight_line"},
                        {"phrase": "backwards", "tag": "reverse"},
                        {"phrase": "long trip", "tag": "long_trip"}],
            "implied": [{"phrase": "from rest", "kind": "speed", "role": "initial", "value": 0,
                         "unit": "m/s"}]}
})j";

// The reader's result flattened for comparison, with an empty target standing for a reading that
// has none.
struct Reading {
  std::string key;
  std::string inputs;  // name=value pairs joined by "; "
  std::vector<std::string> needs, doubts;
  std::string target;
};

ov::Model load_motion_model() {
  auto loaded = ov::load_pack_text(kMotionPackage);
  if (!loaded.ok()) ADD_FAILURE() << loaded.error();
  return ov::Model{std::move(loaded).value(), nullptr};
}

const ov::Model& motion_model() {
  static const ov::Model model = load_motion_model();
  return model;
}

// Returns the readings and, apart from them, the notes on the question as a whole. The ranking
// works on the content words only, while the reader also gets the full tokens.
std::pair<std::vector<Reading>, std::vector<std::string>> read(const std::string& question) {
  const ov::Model& model = motion_model();
  const auto index = ov::ask::current_question_index(model);
  const auto tokens = ov::ask::scan_question(question);
  const auto ranked = ov::ask::rank_capabilities(*index, ov::ask::content_words(tokens));
  const auto read = ov::ask::read_formula_capabilities(model, *index, tokens, ranked);
  std::vector<Reading> readings;
  for (const auto& r : read.readings) {
    Reading out{r.key, "", r.needs, ov::ask::doubt_texts(r.doubts), r.target.value_or("")};
    for (const ov::GivenInput& given : r.inputs) {
      // Inputs are joined in the order the reader lists them, so an expected text such as "v=20
      // m/s; t=5 s" checks that order too.
      out.inputs += (out.inputs.empty() ? "" : "; ") + given.name + "=" + ov::input_value_text(given.value);
    }
    readings.push_back(std::move(out));
  }
  return {readings, ov::ask::doubt_texts(read.notes)};
}

// The pointer leads into the vector passed in, so it is good only until that vector is assigned
// anew; null means the relation has no reading.
const Reading* reading_of(const std::vector<Reading>& readings, const std::string& key) {
  for (const Reading& r : readings) {
    if (r.key == key) return &r;
  }
  return nullptr;
}

TEST(FormulaReader, PlacesNumbersByUnitAndNamesTheAskedQuantity) {
  // v is the relation's one speed and t its one time, so the units alone place both numbers. The
  // closing phrase gives the tag straight_line that the relation requires, which leaves nothing to
  // doubt.
  const auto [readings, notes] = read("What distance does a car cover at 20 m/s for 5 s in a straight line?");
  EXPECT_TRUE(notes.empty());
  const Reading* r = reading_of(readings, "uniform_motion");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->target, "d");
  EXPECT_EQ(r->inputs, "v=20 m/s; t=5 s");
  EXPECT_TRUE(r->needs.empty());
  EXPECT_TRUE(r->doubts.empty());
}

// A doubt leaves the reading in place. The second and third questions state the straight line, so
// that the whole-list comparison sees just the one doubt each is written for.
TEST(FormulaReader, SaysWhatItCannotRead) {
  struct Case {
    const char* question;
    const char* key;
    std::vector<std::string> doubts;  // of that key's reading
  } cases[] = {
      {"What distance at 20 m/s for 5 s?", "uniform_motion",
       {"the situation 'straight line' is not stated"}},
      {"What distance at 20 m/s for 5 s in a straight line with air resistance?", "uniform_motion",
       {"the wording 'air resistance' is not read by this reader"}},
      {"What distance at 20 m/s for 5 s in a straight line, [1, 2]?", "uniform_motion",
       {"a list of values"}},
  };
  for (const Case& c : cases) {
    const auto [readings, notes] = read(c.question);
    const Reading* r = reading_of(readings, c.key);
    ASSERT_NE(r, nullptr) << c.question;
    EXPECT_EQ(r->doubts, c.doubts) << c.question;
  }
}

TEST(FormulaReader, RolesDefaultsAndImpliedValues) {
  // Not const, because std::tie assigns later results to both names. r points into the first
  // result and must not be used after that.
  auto [readings, notes] = read("What is the final speed from rest after 3 s?");
  const Reading* r = reading_of(readings, "speed_change");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->target, "v");
  // Rest is not written as a number: the phrase table supplies 0 m/s for a speed whose role is
  // initial, which is u.
  EXPECT_EQ(r->inputs, "u=0.0 m/s; t=3 s");
  // The default time stands unless the trip is long; a stated exclusion drops the reading.
  std::tie(readings, notes) = read("What is the final speed from rest?");
  EXPECT_TRUE(reading_of(readings, "speed_change")->needs.empty());
  std::tie(readings, notes) = read("What is the final speed from rest on a long trip?");
  // The phrase sets the tag long_trip, which the default of 1 s lists under "unless", so t is
  // needed again and the reading stays, incomplete.
  EXPECT_EQ(reading_of(readings, "speed_change")->needs, std::vector<std::string>{"t"});
  std::tie(readings, notes) = read("What is the final speed from rest backwards?");
  // An excluded tag removes the reading, where a missing required tag only adds a doubt.
  EXPECT_EQ(reading_of(readings, "speed_change"), nullptr);
}

TEST(FormulaReader, WordsPlaceNumbersOfOneDimension) {
  // Asked for the time, both speeds are unknown: the words around each number decide, in
  // whichever order the question states them.
  for (const char* question : {"From an initial speed of 5 m/s to a final speed of 15 m/s, what time does it take?",
                               "With a final speed of 15 m/s and an initial speed of 5 m/s, what time does it take?"}) {
    const auto [readings, notes] = read(question);
    const Reading* r = reading_of(readings, "speed_change");
    ASSERT_NE(r, nullptr) << question;
    EXPECT_EQ(r->target, "t") << question;
    // The inputs come in the relation's own order v, u, t, so both wordings must give the same
    // text.
    EXPECT_EQ(r->inputs, "v=15 m/s; u=5 m/s") << question;
  }
}

TEST(FormulaReader, UnnamedOrUnplaceableGivesNoReading) {
  auto [readings, notes] = read("What is it at 20 m/s for 5 s?");
  EXPECT_TRUE(readings.empty());
  // No label matches, so even numbers that would fit v and t give no reading, and the reason is
  // reported for the question as a whole.
  EXPECT_EQ(notes, std::vector<std::string>{"the asked quantity is not named"});
  // A length fits no unknown of uniform motion when the distance is asked.
  std::tie(readings, notes) = read("What distance at 20 m for 5 s in a straight line?");
  EXPECT_EQ(reading_of(readings, "uniform_motion"), nullptr);
}

}  // namespace
