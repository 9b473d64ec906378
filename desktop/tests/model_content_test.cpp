// The built-in model index and family catalogue agree with the model package and with
// each other: names, outputs, worked examples, the order of topics and rows, formula
// trees that lay out, and explanation templates that fill for the worked example.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/request.h"
#include "formula_test_support.h"
#include "explain/explanation.h"
#include "json/json.h"
#include "lib/model_instance.h"
#include "lib/structured_example.h"
#include "math/formula_check.h"
#include "math/headless_ui.h"

namespace {

using ov::json::Value;

// The other checks mostly compare the two documents with each other, so a capability missing from
// both would not show there. This fixed count catches it, and it has to change whenever a
// capability is added or removed.
constexpr std::size_t kCapabilities = 96;
constexpr std::size_t kTopics = 12;
// Keys that stand in "caps" but have no templates in "explain". The ordering test takes them out
// of the listed keys before it compares, which leaves 96 - 2 = 94. A key that gains templates has
// to leave this set.
const std::set<std::string> kWithoutExplanation = {"bs_greeks", "per_unit_tax"};

// A file that cannot be opened gives empty text instead of an error, so callers notice it through
// their own checks: the JSON parse or the size of the icon. Binary mode keeps the bytes as stored,
// which the icon's signature with its "\r\n" depends on.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns a value, so it cannot use ASSERT, which needs a void function. A document that does not
// parse is recorded as a failure and replaced by a default Value, and the calling test runs on
// with that.
Value read_document(const std::string& name) {
  ov::json::ParseResult parsed = ov::json::parse(read_file(std::string(ORVANE_DATA_DIR) + "/model/" + name));
  EXPECT_TRUE(parsed.ok()) << name << ": " << (parsed.ok() ? "" : parsed.error());
  return parsed.ok() ? std::move(parsed).value() : Value();
}

const Value& index_document() {
  // Parsed at the first call and kept for the run, so references and spans that tests take into it
  // stay valid. A parse failure is reported once, in the test that happened to call first.
  static const Value index = read_document("index.json");
  return index;
}

const Value& catalogue_document() {
  static const Value catalogue = read_document("catalogue.json");
  return catalogue;
}

const Value& catalogue_entry() {
  const Value& catalogue = catalogue_document();
  // With no entry in the catalogue the document itself is returned, so the reference is valid and
  // nothing is read past the end; the size check in the first test reports the real cause.
  return catalogue.items().empty() ? catalogue : catalogue.items()[0];
}

// Searches the package by exact key. The result is null for a key the package lacks, so callers
// assert on it before they read the spec.
const ov::ProcedureSpec* procedure(std::string_view key) {
  for (const ov::ProcedureSpec& spec : ef::get_model().package.procedures)
    if (spec.key == key) return &spec;
  return nullptr;
}

// A value that holds no string reads as "", so a missing or mistyped member appears as a mismatch
// with the expected text instead of stopping the test. Two members that both hold no string would
// compare equal.
std::string text(const Value& value) { return std::string(value.as_string().value_or("")); }

std::string lower(std::string s) {
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can have for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// ---- the two documents against each other and the package ---------------------------------

TEST(ModelContent, CatalogueHoldsThisModelAsTheIndexDescribesIt) {
  const Value& index = index_document();
  const Value& entry = catalogue_entry();
  EXPECT_EQ(catalogue_document().size(), 1u) << "the catalogue lists this model alone";
  EXPECT_EQ(text(entry.get("id")), "economics_finance");
  EXPECT_EQ(text(entry.get("display")), "Economics and Finance");
  // These members are compared between the documents without fixing their text here; the member
  // order check further down makes sure the index really has them.
  for (const char* member : {"id", "display", "field", "summary", "version"})
    EXPECT_EQ(text(entry.get(member)), text(index.get(member))) << member;
  EXPECT_EQ(text(index.get("dist")), "economics-finance-orvane");
  EXPECT_EQ(text(index.get("version")), "1.0.3");

  // The whole list of names is compared, so an added, missing or moved top-level member fails, not
  // just a wrong value.
  const std::vector<std::string> order = {"id", "dist", "display", "field", "summary",
                                          "version", "topics", "caps", "explain"};
  std::vector<std::string> names;
  for (const ov::json::Member& m : index.members()) names.push_back(m.name);
  EXPECT_EQ(names, order);
}

// Walks the catalogue and the index side by side, position by position, and gathers the keys in
// `listed`. That list then serves as the reference for the order of "caps" and, once filtered and
// sorted, for "explain".
TEST(ModelContent, TopicsAndRowsFollowTheOrderingRules) {
  const Value& index = index_document();
  std::span<const Value> topics = catalogue_entry().get("topics").items();
  ASSERT_EQ(topics.size(), index.get("topics").size());
  std::vector<std::string> listed;  // capability keys in topic order
  std::string previous_topic;
  for (std::size_t t = 0; t < topics.size(); ++t) {
    const std::string topic = text(topics[t].get("name"));
    SCOPED_TRACE(topic);
    // Strictly less, so two topics that differ in letter case alone fail as well. The empty
    // starting value sorts before any real name, which lets the first topic pass.
    EXPECT_LT(lower(previous_topic), lower(topic)) << "topics are alphabetical";
    previous_topic = topic;
    const Value& index_topic = index.get("topics").items()[t];
    EXPECT_EQ(text(index_topic.get("name")), topic);
    // Has to stop the test on a mismatch, because the row loop uses the catalogue's row number to
    // index the other document's list.
    ASSERT_EQ(index_topic.get("caps").size(), topics[t].get("caps").size());

    std::string previous_name;
    for (std::size_t r = 0; r < topics[t].get("caps").size(); ++r) {
      // A catalogue row is an array of key, name and kind, while the index lists just the key
      // under its topic and keeps the name in "caps".
      std::span<const Value> row = topics[t].get("caps").items()[r].items();
      ASSERT_EQ(row.size(), 3u);
      const std::string key = text(row[0]), name = text(row[1]);
      EXPECT_EQ(text(index_topic.get("caps").items()[r]), key);
      // Less or equal, unlike the topics: two capabilities may share a display name, since the key
      // tells them apart.
      EXPECT_LE(lower(previous_name), lower(name)) << key << " sorts by name";
      previous_name = name;
      EXPECT_EQ(text(row[2]), "procedure");
      const ov::ProcedureSpec* spec = procedure(key);
      ASSERT_NE(spec, nullptr) << key;
      EXPECT_EQ(name, spec->name);
      // rfind with position 0 can match at the start alone, so this is a prefix test. For a topic
      // "Trade" the package's topic must begin with "trade /", in lower case.
      EXPECT_EQ(spec->topic.rfind(lower(topic) + " /", 0), 0u) << key << " is filed under " << spec->topic;
      EXPECT_EQ(text(index.get("caps").get(key).get("name")), name);
      listed.push_back(key);
    }
  }
  std::vector<std::string> caps;
  for (const ov::json::Member& m : index.get("caps").members()) caps.push_back(m.name);
  // Comparing the two sequences as a whole finds a wrong order, a key missing from a topic and a
  // key filed under no topic in one step.
  EXPECT_EQ(caps, listed) << "caps stand in topic order, each once";
  EXPECT_EQ(topics.size(), kTopics);
  EXPECT_EQ(caps.size(), kCapabilities);

  std::vector<std::string> explained;
  for (const ov::json::Member& m : index.get("explain").members()) explained.push_back(m.name);
  EXPECT_TRUE(std::is_sorted(explained.begin(), explained.end()));
  std::vector<std::string> expected;
  for (const std::string& key : listed)
    if (!kWithoutExplanation.contains(key)) expected.push_back(key);
  // `listed` is in topic order but "explain" is kept in key order, so the expected keys are sorted
  // before the comparison.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(explained, expected) << "every capability but two has explanations";
}

// Compact JSON of a member path inside one capability of the index.
std::string capability_json(std::string_view key, std::string_view member) {
  // Comparing written JSON and not parsed numbers makes the digits count too: a spacing of 1.0 and
  // one of 1 are different text.
  return ov::json::write(index_document().get("caps").get(key).get(member));
}

TEST(ModelContent, DocumentedFormulaTreesAreTheIndexs) {
  using orvane::math::testing::kExampleTrees;
  // The numbers are positions in kExampleTrees, so reordering that list means changing this table.
  // Position 6 is a condition and not a main formula, so it is compared separately after the loop.
  const struct {
    const char* key;
    std::size_t tree;  // position in kExampleTrees
  } cases[] = {{"perpetuity", 0},       {"continuous_compounding", 1}, {"compound_interest", 2},
               {"herfindahl_index", 3}, {"sharpe_ratio", 4},           {"simple_interest", 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(capability_json(c.key, "math"), ov::json::write(orvane::math::testing::tree(kExampleTrees[c.tree])))
        << c.key;
  }
  // "0 < rate < 1" as the doubling time's condition.
  EXPECT_EQ(ov::json::write(index_document().get("caps").get("doubling_time").get("cond_math").items()[0]),
            ov::json::write(orvane::math::testing::tree(kExampleTrees[6])));
}

TEST(ModelContent, DocumentedRowsReadAsDocumented) {
  const Value& simple = index_document().get("caps").get("simple_interest");
  EXPECT_EQ(text(simple.get("name")), "Simple interest");
  EXPECT_EQ(text(simple.get("purpose")),
            "Interest and final amount when interest is earned on the principal only: I = P r t.");
  EXPECT_EQ(capability_json("simple_interest", "eq"), R"~([["I = P r t,    A = P(1 + r t)",0]])~");
  EXPECT_EQ(capability_json("simple_interest", "conditions"), R"~(["principal > 0","0 <= rate < 1","years >= 0"])~");
  // Trees stand at the position of the condition they draw: entry 0 belongs to "principal > 0".
  EXPECT_EQ(ov::json::write(simple.get("cond_math").items()[0]), R"~(["g",[["i","principal"],["o",">"],["n","0"]]])~");
  EXPECT_EQ(text(simple.get("question")), "Find the simple interest with principal = 1000, rate = 5%, years = 3.");
  EXPECT_EQ(capability_json("simple_interest", "example"),
            R"~({"principal":["1000",""],"rate":["0.05",""],"years":["3",""]})~");
  // An equation can be cut into several pieces of text and style. Here the n is a piece of its own
  // with style 1, between two pieces of style 0.
  EXPECT_EQ(capability_json("present_value", "eq"), R"~([["PV = FV/((1 + r)",0],["n",1],[")",0]])~");

  const Value& explain = index_document().get("explain");
  EXPECT_EQ(text(explain.get("simple_interest").get("short")),
            "The simple interest earned is {out:interest} and the final amount is {out:amount}.");
  EXPECT_EQ(text(explain.get("loan_payment").get("short")),
            "The level payment is {out:payment}, repaying the principal of {in:principal} over "
            "{val:number_of_payments} periods.");
}

// The value text of one input of a structured example, as the index writes it.
std::string example_text(const Value& value) {
  if (value.is_string()) return text(value);
  if (!value.is_array()) return ov::json::write(value);
  std::string out;
  // The first item decides between the two forms. The list [1,2,3] becomes "1, 2, 3" without
  // brackets, while [[1,2],[3,4]] becomes "[[1, 2], [3, 4]]": each row is written by the recursive
  // call and bracketed, then the whole is bracketed. An empty list gives "".
  const bool matrix = !value.items().empty() && value.items()[0].is_array();
  for (const Value& item : value.items()) {
    if (!out.empty()) out += ", ";
    out += matrix ? "[" + example_text(item) + "]" : ov::json::write(item);
  }
  return matrix ? "[" + out + "]" : out;
}

// Runs one check over the capabilities of the index, each paired with its spec in the package. An
// ASSERT inside the check returns from that call alone, so the next capability is still examined;
// a key without a spec ends the whole walk.
class EachCapability : public ::testing::Test {
 protected:
  template <typename Check>
  void for_each_capability(Check check) {
    const Value& caps = index_document().get("caps");
    for (const ov::json::Member& cap : caps.members()) {
      // Adds the key to every failure reported inside this turn of the loop; without it a failed
      // comparison would not say which capability it concerns.
      SCOPED_TRACE(cap.name);
      const ov::ProcedureSpec* spec = procedure(cap.name);
      ASSERT_NE(spec, nullptr);
      check(cap.name, cap.value, *spec);
    }
  }
};

TEST_F(EachCapability, HasItsMembersInOrder) {
  for_each_capability([](const std::string&, const Value& cap, const ov::ProcedureSpec&) {
    std::vector<std::string> names;
    for (const ov::json::Member& m : cap.members()) names.push_back(m.name);
    std::vector<std::string> order = {"name", "kind", "purpose", "eq", "conditions",
                                      "outputs", "question", "math", "example"};
    // cond_math is optional, and when present it stands between "math" and "example". end() - 1
    // points at "example", and insert places the new name before it.
    if (cap.find("cond_math")) order.insert(order.end() - 1, "cond_math");
    EXPECT_EQ(names, order);
    EXPECT_EQ(text(cap.get("kind")), "procedure");
    EXPECT_FALSE(text(cap.get("purpose")).empty());
    EXPECT_FALSE(text(cap.get("question")).empty());
  });
}

TEST_F(EachCapability, OutputsAreThePackagesOutputs) {
  for_each_capability([](const std::string&, const Value& cap, const ov::ProcedureSpec& spec) {
    std::span<const Value> outputs = cap.get("outputs").items();
    // Outputs are matched by position, so their order counts, and the loop may index both lists
    // only when the sizes agree.
    ASSERT_EQ(outputs.size(), spec.outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      EXPECT_EQ(text(outputs[i].get("symbol")), spec.outputs[i].symbol);
      EXPECT_EQ(text(outputs[i].get("meaning")), spec.outputs[i].meaning);
      EXPECT_EQ(text(outputs[i].get("unit")), "");
    }
  });
}

TEST_F(EachCapability, ExampleIsTheStructuredExample) {
  for_each_capability([](const std::string&, const Value& cap, const ov::ProcedureSpec& spec) {
    // The package's example takes the same route as a real request: it is turned into request text
    // and parsed, and its inputs are then compared with the texts in the index.
    std::optional<std::string> request = ef::request_of_structured_example(spec.structured_example);
    ASSERT_TRUE(request);
    ov::json::ParseResult parsed = ov::json::parse(*request);
    ASSERT_TRUE(parsed.ok());
    const Value& inputs = parsed.value().get("inputs");
    const Value& example = cap.get("example");
    // Equal sizes, together with finding each given input in the example below, rule out an extra
    // input in the index that the package does not give.
    EXPECT_EQ(example.size(), inputs.size());
    for (const ov::json::Member& given : inputs.members()) {
      EXPECT_TRUE(std::any_of(spec.inputs.begin(), spec.inputs.end(),
                              [&](const ov::InputSpec& in) { return in.symbol == given.name; }))
          << given.name << " is not an input";
      std::span<const Value> pair = example.get(given.name).items();
      ASSERT_EQ(pair.size(), 2u) << given.name;
      EXPECT_EQ(text(pair[0]), example_text(given.value)) << given.name;
      EXPECT_EQ(text(pair[1]), "");
    }
  });
}

// The message of the typeset check, or "" when the tree lays out; sizes as on screen:
// 21 for the main formula, 15.5 for a condition.
std::string typeset_fault(const ov::json::Value& tree, float size) {
  static orvane::math::HeadlessUi* ui = new orvane::math::HeadlessUi();  // kept for the run
  // Without fonts nothing can be measured. The text returned is not empty, so the tests fail
  // instead of passing with no formula laid out.
  if (!ui->fonts()) return "no fonts";
  const orvane::math::ImGuiTextMeasurer fonts(*ui->fonts());
  const auto extent = orvane::math::check_formula_typeset(fonts, tree, size);
  return extent.ok() ? "" : extent.error();
}

TEST_F(EachCapability, FormulaTreesAndConditionsTypeset) {
  for_each_capability([](const std::string&, const Value& cap, const ov::ProcedureSpec&) {
    EXPECT_EQ(typeset_fault(cap.get("math"), 21), "");
    std::span<const Value> conditions = cap.get("conditions").items();
    EXPECT_TRUE(conditions.size() >= 1 && conditions.size() <= 5);
    for (const Value& condition : conditions) EXPECT_FALSE(text(condition).empty());
    // A condition without a tree holds null, so the list stays as long as the conditions and
    // shares their positions. A list of nulls alone fails: in that case the member should be left
    // out.
    if (const Value* trees = cap.find("cond_math")) {
      ASSERT_EQ(trees->size(), conditions.size());
      EXPECT_TRUE(std::any_of(trees->items().begin(), trees->items().end(),
                              [](const Value& tree) { return !tree.is_null(); }));
      for (std::size_t i = 0; i < conditions.size(); ++i) {
        const Value& tree = trees->items()[i];
        if (!tree.is_null()) {
          EXPECT_EQ(typeset_fault(tree, 15.5f), "") << text(conditions[i]);
        }
      }
    }
    std::span<const Value> eq = cap.get("eq").items();
    EXPECT_FALSE(eq.empty());
    for (const Value& piece : eq) {
      ASSERT_EQ(piece.size(), 2u);
      EXPECT_TRUE(piece.items()[0].is_string());
      // has_value comes first so that the later dereferences are reached only with a number
      // present. The range 0 to 2 is narrower than what the document reader accepts, which is up
      // to 255.
      EXPECT_TRUE(piece.items()[1].as_i64().has_value() && *piece.items()[1].as_i64() >= 0 &&
                  *piece.items()[1].as_i64() <= 2);
    }
  });
}

// A prose run ("continuous:", "payback") that ends in a letter or a colon and is followed at
// once by a symbol runs into it: "continuous:P". `where` names the first such place.
void find_prose_touching_symbol(const Value& node, std::string& where) {
  // Returning when `where` is already set ends the search in the remaining branches. Strings,
  // numbers and null end the recursion because they are not arrays.
  if (!where.empty() || !node.is_array() || node.items().empty()) return;
  std::span<const Value> parts = node.items();
  const std::string head = text(parts[0]);
  if (head == "g" && parts.size() > 1 && parts[1].is_array()) {
    std::span<const Value> row = parts[1].items();
    // Written as i + 1 < size so that an empty row does not wrap around below zero; the last
    // element has nothing after it to touch.
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
      const Value& run = row[i];
      if (!run.is_array() || run.size() < 2 || text(run.items()[0]) != "t") continue;
      const std::string prose = text(run.items()[1]);
      const Value* next = &row[i + 1];
      // Steps down through scripts to the base that is drawn first: ["^",["i","P"],["n","2"]] is
      // judged as ["i","P"]. The loop handles scripts nested in the base as well.
      while (next->is_array() && next->size() > 1 && (text(next->items()[0]) == "^" || text(next->items()[0]) == "_" ||
                                                      text(next->items()[0]) == "^_")) {
        next = &next->items()[1];  // a symbol with scripts starts with its base
      }
      const std::string next_head = next->is_array() && next->size() > 0 ? text(next->items()[0]) : "";
      const bool symbol = next_head == "i" || next_head == "k" || next_head == "n";
      // A run that ends in a blank passes, since the blank keeps it apart from the symbol.
      // "payback" before an "i" node is reported, "payback " is not.
      const bool open_end = !prose.empty() && (std::isalpha(static_cast<unsigned char>(prose.back())) || prose.back() == ':');
      if (symbol && open_end) where = prose + " " + ov::json::write(*next);
    }
  }
  // Visits the children of every kind of node, not just rows, so a row inside a fraction or a
  // script is reached too.
  for (const Value& child : parts) find_prose_touching_symbol(child, where);
}

TEST_F(EachCapability, ProseInFormulasStandsApartFromSymbols) {
  for_each_capability([](const std::string&, const Value& cap, const ov::ProcedureSpec&) {
    std::string where;
    find_prose_touching_symbol(cap.get("math"), where);
    // The list of condition trees can be passed as it is: its first element is a tree or null,
    // never a tag, so the search goes straight on to its children.
    if (const Value* trees = cap.find("cond_math")) find_prose_touching_symbol(*trees, where);
    EXPECT_EQ(where, "");
  });
  // Proves the finder on a tree known to be wrong; otherwise a finder that never reports anything
  // would let the loop above pass.
  std::string where;
  find_prose_touching_symbol(
      ov::json::parse(R"(["g", [["s", 1.0], ["t", "continuous:"], ["i", "P"], ["o", "="]]])").value(), where);
  EXPECT_EQ(where, R"(continuous: ["i","P"])");
}

// The explanation data of the worked example as the compute worker builds it: each
// example input as a number when its text reads as one, else as the text; each output of
// the answer as it comes. The inputs named in `left_out` are neither sent nor listed.
// Nothing when the request without them is not solved.
using Names = std::set<std::string, std::less<>>;
std::optional<Value> explanation_data(const Value& example, const ov::ProcedureSpec& spec, const Names& left_out) {
  Value inputs = Value::object(), outputs = Value::object();
  for (const ov::json::Member& given : example.members()) {
    if (left_out.contains(given.name)) continue;
    const std::string text_value = text(given.value.items()[0]);
    // "0.05" becomes a number, while the text of a list such as "1, 2" stays text.
    std::optional<Value> number = Value::from_literal(text_value);
    Value entry = Value::object();
    entry.set("value", number ? std::move(*number) : Value::from_string(text_value));
    entry.set("unit", Value::from_string(""));
    inputs.set(given.name, std::move(entry));
  }
  // The fallback "{}" keeps the parse working when the package's example gives no request.
  ov::json::ParseResult request = ov::json::parse(
      ef::request_of_structured_example(spec.structured_example).value_or("{}"));
  EXPECT_TRUE(request.ok());
  // The request carries the package's own values, not the texts of the index, so lists and
  // matrices reach the solver as arrays. The filtered object then replaces the request's inputs.
  Value sent = Value::object();
  for (const ov::json::Member& given : request.value().get("inputs").members())
    if (!left_out.contains(given.name)) sent.set(given.name, given.value);
  request.value().set("inputs", std::move(sent));
  ov::json::ParseResult answer =
      ov::json::parse(ov::solve_request_text(ef::get_model(), ov::json::write(request.value())));
  if (!answer.ok() || text(answer.value().get("outcome")) != "SOLVED") return std::nullopt;
  // The answer lists its values as triples of name, value and unit, which are regrouped here by
  // name as the templates look them up.
  for (const Value& triple : answer.value().get("values").items()) {
    Value entry = Value::object();
    entry.set("value", triple.items()[1]);
    entry.set("unit", triple.items()[2]);
    outputs.set(text(triple.items()[0]), std::move(entry));
  }
  Value data = Value::object();
  data.set("inputs", std::move(inputs));
  data.set("outputs", std::move(outputs));
  return data;
}

// For callers that count an unsolved request as a failure. The test that clears optional inputs
// calls explanation_data directly, because there an unsolved request is an expected answer.
Value example_data(const Value& example, const ov::ProcedureSpec& spec, const Names& left_out = {}) {
  std::optional<Value> data = explanation_data(example, spec, left_out);
  EXPECT_TRUE(data) << spec.key << " is not solved";
  return data ? std::move(*data) : Value::object();
}

TEST(ModelContent, WorkedExplanationsReadAsDocumented) {
  const struct {
    const char* key;
    const char* left_out;  // an optional input the user did not give
    const char* standard;  // "" when the paragraph cannot be filled
    const char* short_text;
  } cases[] = {
      {"simple_interest", "",
       "This calculation determines the simple interest and total repayment or accumulation. It "
       "uses a principal of 1000, an annual rate of 0.05, and a time of 3 years. The resulting "
       "interest is 150, which when added to the original principal gives a final amount of 1150. "
       "Interest is charged on the principal alone, never on interest already earned.",
       "The simple interest earned is 150 and the final amount is 1150."},
      {"money_multiplier", "monetary_base", "",
       "The money multiplier is 4, against a simple multiplier of 10 from the reserve ratio of 0.1 alone."},
      {"loan_payment", "", nullptr,
       "The level payment is 1199.1, repaying the principal of 200000 over 360 periods."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const Value& templates = index_document().get("explain").get(c.key);
    const ov::ProcedureSpec* spec = procedure(c.key);
    ASSERT_NE(spec, nullptr);
    const Value data = example_data(index_document().get("caps").get(c.key).get("example"), *spec, {c.left_out});
    std::optional<std::string> standard = ov::explain::render_explanation(text(templates.get("standard")), data);
    if (c.standard) {
      EXPECT_EQ(standard.value_or(""), c.standard);
    }
    EXPECT_EQ(ov::explain::render_explanation(text(templates.get("short")), data).value_or(""), c.short_text);
  }
}

// The short template is the fallback when the paragraph names an input the user left
// empty, so it names no optional input: with all of them cleared, every capability that has
// templates is still explained. Where one of two optional inputs must be given (a dividend
// now or the next one), each is cleared on its own.
TEST_F(EachCapability, IsExplainedWithEveryOptionalInputCleared) {
  const Value& explain = index_document().get("explain");
  for_each_capability([&](const std::string& key, const Value& cap, const ov::ProcedureSpec& spec) {
    const Value* templates = explain.find(key);
    if (!templates) return;
    Names optional;
    for (const ov::InputSpec& input : spec.inputs)
      if (!input.required) optional.insert(input.symbol);
    if (optional.empty()) return;
    std::vector<Names> cleared{optional};
    // Clearing everything at once is tried first. If that request is not solved, the set is
    // replaced by one set per optional input, so each is tried with the others still given.
    if (!explanation_data(cap.get("example"), spec, optional)) {
      cleared.clear();
      for (const std::string& name : optional) cleared.push_back({name});
    }
    for (const Names& left_out : cleared) {
      // begin() can be read because the sets are never empty: the case of no optional inputs has
      // already returned.
      SCOPED_TRACE("without " + *left_out.begin() + (left_out.size() > 1 ? " and the rest" : ""));
      const std::optional<Value> data = explanation_data(cap.get("example"), spec, left_out);
      if (!data) continue;  // this one cannot be left out alone either
      bool explained = false;
      for (const char* which : {"standard", "short"})
        explained = explained || ov::explain::render_explanation(text(templates->get(which)), *data).has_value();
      EXPECT_TRUE(explained) << "short: " << text(templates->get("short"));
    }
  });
}

// Whether `word` stands in `text` on its own, not inside a longer word ("inflation").
bool holds_word(const std::string& text, std::string_view word) {
  auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  // Goes on from the next character after a match inside a longer word, so "inflation is inf" is
  // still found at its second place. In "inflation" the letter after "inf" rules the match out;
  // the full stop in "inf." does not.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool starts = at == 0 || !letter(text[at - 1]);
    const bool ends = at + word.size() == text.size() || !letter(text[at + word.size()]);
    if (starts && ends) return true;
  }
  return false;
}

TEST_F(EachCapability, TemplatesFillForTheWorkedExample) {
  const Value& explain = index_document().get("explain");
  for_each_capability([&](const std::string& key, const Value& cap, const ov::ProcedureSpec& spec) {
    const Value* templates = explain.find(key);
    if (!templates) return;  // which keys lack templates is checked with the order
    const Value data = example_data(cap.get("example"), spec);
    for (const char* which : {"short", "standard"}) {
      SCOPED_TRACE(which);
      const std::string t = text(templates->get(which));
      // A template without an output would fill without trouble and still not state the result, so
      // this is tested before rendering.
      EXPECT_NE(t.find("{out:"), std::string::npos) << "names no output";
      std::optional<std::string> filled = ov::explain::render_explanation(t, data);
      // Stops this capability's check, because the lines below dereference the result; an unfilled
      // short text therefore also skips the standard one.
      ASSERT_TRUE(filled) << t;
      for (const char* leftover : {"{in:", "{out:", "{val:", "{unit:"})
        EXPECT_EQ(filled->find(leftover), std::string::npos) << leftover << " in: " << *filled;
      for (const char* word : {"nan", "inf"})
        EXPECT_FALSE(holds_word(*filled, word)) << word << " in: " << *filled;
    }
  });
}

TEST(WindowIcon, IsA256SquareRgbaPng) {
  const std::string png = read_file(std::string(ORVANE_DATA_DIR) + "/icon/orvane.png");
  // 33 bytes are the 8 of the signature and the 25 of the header chunk, so each fixed position
  // read below lies inside the text.
  ASSERT_GE(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  auto u32 = [&](std::size_t at) {
    // PNG stores numbers with the highest byte first: 00 00 01 00 is 256. Each char goes through
    // uint8_t so that a byte above 127 is not sign-extended, and is widened to 32 bits before it
    // is shifted.
    return (std::uint32_t(std::uint8_t(png[at])) << 24) | (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
  };
  EXPECT_EQ(u32(16), 256u);
  EXPECT_EQ(u32(20), 256u);
  EXPECT_EQ(png[24], 8) << "bit depth";
  EXPECT_EQ(png[25], 6) << "colour type RGBA";
}

}  // namespace
