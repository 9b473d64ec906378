/*
 * Checks the reader that turns the model index text into a ModelDocument, first on the built-in
 * document and then on small documents put together by index_text. read_model_index reports a
 * failure with a message, while load_model_data answers the same failure with an empty document,
 * and the rule table runs both on each text. Further tests cover repeated keys, the nesting limit
 * and cut-off text. The last one checks that model_document hands every caller the same object,
 * also from two threads.
 */
#include "data/model_document.h"

#include <gtest/gtest.h>

#include <thread>

#include "desktop_documents.h"

namespace orvane {
namespace {

// A small index: the top-level members before "caps" and the capability objects.
std::string index_text(const std::string& caps, const std::string& before_caps = "",
                       const std::string& after_caps = "") {
  // The extra parts bring their own commas: `before_caps` has to end with one and `after_caps` has
  // to begin with one, or the text is not JSON. `caps` holds the members alone, as the braces are
  // added here.
  return R"({"id":"economics_finance","display":"Economics and Finance",)" + before_caps +
         R"("caps":{)" + caps + "}" + after_caps + "}";
}

// The raw string needs the delimiter j because the text itself contains a closing parenthesis
// followed by a quote, as in "A = P(1 + r t)", which would end a plain raw string early.
const std::string kSimpleInterest = R"j("simple_interest":{"name":"Simple interest","kind":"procedure",
 "purpose":"Interest and final amount when interest is earned on the principal only: I = P r t.",
 "eq":[["I = P r t,    A = P(1 + r t)",0]],
 "conditions":["principal > 0","0 <= rate < 1","years >= 0"],
 "outputs":[{"symbol":"interest","meaning":"simple interest earned P r t","unit":""},
            {"symbol":"amount","meaning":"principal plus interest","unit":""}],
 "question":"Find the simple interest with principal = 1000, rate = 5%, years = 3.",
 "math":["g",[["i","I"],["o","="],["i","P"],["s",0.17],["i","r"],["s",0.17],["i","t"],["p",","],["s",1.0],["i","A"],["o","="],["i","P"],["r","("],["n","1"],["o","+"],["i","r"],["i","t"],["r",")"]]],
 "cond_math":[["g",[["i","principal"],["o",">"],["n","0"]]],null,null],
 "example":{"principal":["1000",""],"rate":["0.05",""],"years":["3",""]}})j";

TEST(ModelIndex, TheBuiltInDocumentReadsStrictly) {
  ov::MessageResult<ModelDocument> read = read_model_index(ov::data::model_index());
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->id, "economics_finance");
  EXPECT_EQ(read->dist, "economics-finance-orvane");
  EXPECT_EQ(read->display, "Economics and Finance");
  EXPECT_EQ(read->version, "1.0.3");
  EXPECT_EQ(read->caps.size(), 96u);
  // Two of the 96 capabilities have no templates, and the next two lines name them: 96 - 2 = 94.
  EXPECT_EQ(read->explain.size(), 94u);
  EXPECT_EQ(read->find_explain("bs_greeks"), nullptr);
  EXPECT_EQ(read->find_explain("per_unit_tax"), nullptr);
  for (const auto& [key, cap] : read->caps) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(cap.name.empty());
    EXPECT_TRUE(cap.math.has_value());
    EXPECT_FALSE(cap.target);
    EXPECT_FALSE(cap.example.empty());
    // An absent cond_math reads as an empty list. When it is present it has one entry per
    // condition, so both can be walked with the same index.
    if (!cap.cond_math.empty()) {
      EXPECT_EQ(cap.cond_math.size(), cap.conditions.size());
    }
    if (const Explain* templates = read->find_explain(key)) {
      EXPECT_TRUE(templates->standard && templates->short_);
    }
  }
}

TEST(ModelIndex, ReadsTheSimpleInterestRow) {
  ov::MessageResult<ModelDocument> read = read_model_index(index_text(kSimpleInterest));
  ASSERT_TRUE(read.ok()) << read.error();
  const CapData* cap = read->find_cap("simple_interest");
  ASSERT_NE(cap, nullptr);
  EXPECT_EQ(cap->name, "Simple interest");
  ASSERT_EQ(cap->eq.size(), 1u);
  EXPECT_EQ(cap->eq[0].text, "I = P r t,    A = P(1 + r t)");
  EXPECT_EQ(cap->eq[0].style, 0);
  ASSERT_TRUE(cap->math);
  // Numbers inside a held tree keep their written digits: 1.0 stays "1.0".
  EXPECT_EQ(ov::json::write(cap->math->items()[1].items()[8]), R"(["s",1.0])");
  ASSERT_EQ(cap->cond_math.size(), 3u);
  EXPECT_EQ(ov::json::write(*cap->cond_math[0]), R"(["g",[["i","principal"],["o",">"],["n","0"]]])");
  // A null entry becomes an empty optional instead of being dropped, which keeps the later trees
  // at the position of their conditions.
  EXPECT_FALSE(cap->cond_math[1]);
  ASSERT_EQ(cap->outputs.size(), 2u);
  EXPECT_EQ(cap->outputs[1].symbol, "amount");
  EXPECT_EQ(cap->outputs[1].meaning, "principal plus interest");
  EXPECT_FALSE(cap->target);
  EXPECT_EQ(cap->example.at("rate").value, "0.05");
  EXPECT_EQ(cap->example.at("rate").unit, "");
  EXPECT_EQ(read->dist, "");     // absent: empty text
  EXPECT_TRUE(read->explain.empty());  // absent: empty map
}

TEST(ModelIndex, ReadingRules) {
  const std::string only_name = R"("k":{"name":"K"})";
  struct Case {
    const char* what;
    std::string text;
    bool reads;
  };
  // Null is accepted for math, target and the two templates, but not for plain texts, lists or
  // maps. A known member given twice fails, while unknown ones are skipped even when repeated,
  // provided they are well-formed. A style must be written as a whole number from 0 to 255, so 1e0
  // fails although it equals 1. A record may be an array of its fields in order: the accepted row
  // stops after eight values, and the rejected one has twelve.
  const Case cases[] = {
      {"null math, target, short, standard",
       index_text(R"("k":{"name":"K","math":null,"target":null})", "",
                  R"(,"explain":{"k":{"short":null,"standard":null}})"),
       true},
      {"unknown members anywhere",
       index_text(R"("k":{"name":"K","extra":[1,{"a":2}],"extra":3,
                  "outputs":[{"symbol":"s","other":1}]})",
                  R"("topics":[],"field":"F","summary":"S","topics":{},)",
                  R"(,"explain":{"k":{"short":"s","more":1}})"),
       true},
      {"equation style 7 is normal text", index_text(R"("k":{"name":"K","eq":[["a",7]]})"), true},
      {"equation style 255", index_text(R"("k":{"name":"K","eq":[["a",255]]})"), true},
      {"trailing blanks", index_text(only_name) + " \n\t\r ", true},
      {"record as an array of its fields",
       index_text(R"("k":["K","procedure","p",[["a",1]],null,["c"],[null],[["s","m","u"]]])"), true},
      {"name null", index_text(R"("k":{"name":null})"), false},
      {"kind null", index_text(R"("k":{"name":"K","kind":null})"), false},
      {"id null", R"({"id":null,"display":"D","caps":{}})", false},
      {"no name", index_text(R"("k":{"kind":"procedure"})"), false},
      {"no id", R"({"display":"D","caps":{}})", false},
      {"no display", R"({"id":"i","caps":{}})", false},
      {"no caps", R"({"id":"i","display":"D"})", false},
      {"name twice", index_text(R"("k":{"name":"K","name":"L"})"), false},
      {"short twice", index_text(only_name, "", R"(,"explain":{"k":{"short":"a","short":"b"}})"), false},
      {"caps twice", index_text(only_name, R"("caps":{},)"), false},
      {"symbol twice", index_text(R"("k":{"name":"K","outputs":[{"symbol":"a","symbol":"b"}]})"), false},
      {"explain null", index_text(only_name, "", R"(,"explain":null)"), false},
      {"dist null", index_text(only_name, R"("dist":null,)"), false},
      {"style 256", index_text(R"("k":{"name":"K","eq":[["a",256]]})"), false},
      {"style -1", index_text(R"("k":{"name":"K","eq":[["a",-1]]})"), false},
      {"style 1.5", index_text(R"("k":{"name":"K","eq":[["a",1.5]]})"), false},
      {"style 1e0", index_text(R"("k":{"name":"K","eq":[["a",1e0]]})"), false},
      {"piece of three", index_text(R"("k":{"name":"K","eq":[["a",1,2]]})"), false},
      {"piece of one", index_text(R"("k":{"name":"K","eq":[["a"]]})"), false},
      {"example of one text", index_text(R"("k":{"name":"K","example":{"x":["1"]}})"), false},
      {"cond_math not an array", index_text(R"("k":{"name":"K","cond_math":null})"), false},
      {"text after the document", index_text(only_name) + " x", false},
      {"a second document", index_text(only_name) + "{}", false},
      {"malformed skipped member", index_text(only_name, R"("topics":[1,],)"), false},
      {"array record with too many values",
       index_text(R"("k":["K","","",[],null,[],[],[],"",null,{},"extra"])"), false},
      {"unterminated", index_text(only_name).substr(0, 40), false},
      {"empty text", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ov::MessageResult<ModelDocument> read = read_model_index(c.text);
    EXPECT_EQ(read.ok(), c.reads) << (read.ok() ? "" : read.error());
    ModelDocument loaded = load_model_data(c.text);
    // This works because every text in the table that reads holds a capability. A new accepted
    // case with empty "caps" would fail here although it was read correctly.
    EXPECT_EQ(loaded.caps.empty(), !c.reads);  // a failed reading is the empty document
    if (!c.reads) {
      EXPECT_TRUE(loaded.id.empty() && loaded.display.empty() && loaded.explain.empty());
    }
  }
}

TEST(ModelIndex, OptionalMembersAndRepeatedKeys) {
  // Repeating a key inside a map is allowed, unlike repeating a member of one record, which the
  // rules above reject.
  ModelDocument doc = load_model_data(index_text(
      R"("k":{"name":"first"},"k":{"name":"K","math":null},"j":{"name":"J"})", "",
      R"(,"explain":{"k":{"standard":"s"},"k":{"short":"later"}})"));
  ASSERT_EQ(doc.caps.size(), 2u);
  EXPECT_EQ(doc.find_cap("k")->name, "K");  // the later capability replaces the earlier
  const CapData* j = doc.find_cap("j");
  EXPECT_TRUE(j->kind.empty() && j->purpose.empty() && j->eq.empty() && j->conditions.empty() &&
              j->cond_math.empty() && j->outputs.empty() && j->question.empty() &&
              j->example.empty());
  EXPECT_FALSE(j->math);
  EXPECT_FALSE(j->target);
  const Explain* e = doc.find_explain("k");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->short_, "later");
  // The later entry replaces the earlier one as a whole and is not merged with it, so the
  // "standard" text of the first "k" is gone.
  EXPECT_FALSE(e->standard);
  EXPECT_EQ(doc.find_explain("j"), nullptr);
}

TEST(ModelIndex, NestingOf128LevelsFails) {
  // The top object, "caps" and the capability are three levels; the tree adds the rest.
  auto with_tree_depth = [](int depth) {
    return index_text(R"("k":{"name":"K","math":)" + std::string(depth, '[') +
                      std::string(depth, ']') + "}");
  };
  // 3 + 124 = 127 levels still read and 3 + 125 = 128 do not.
  EXPECT_TRUE(read_model_index(with_tree_depth(124)).ok());
  EXPECT_FALSE(read_model_index(with_tree_depth(125)).ok());
  // A skipped member counts towards the same limit. It lies directly in the top object, one level
  // deep, so 1 + 126 = 127 reads and 1 + 127 = 128 fails.
  auto with_skipped_depth = [](int depth) {
    return index_text("", R"("topics":)" + std::string(depth, '[') + std::string(depth, ']') + ",");
  };
  EXPECT_TRUE(read_model_index(with_skipped_depth(126)).ok());
  EXPECT_FALSE(read_model_index(with_skipped_depth(127)).ok());
}

TEST(ModelIndex, EveryTruncationOfTheBuiltInDocumentFails) {
  std::string_view text = ov::data::model_index();
  // The last character that is not blank closes the document. Cuts stop there because a longer
  // piece would lack nothing but trailing blanks, and that reads.
  std::size_t end = text.find_last_not_of(" \t\r\n");
  // The step grows with the position and starts again after each 997: 0, 1, 3, 7, 15 and so on.
  // This samples cuts at many different places without parsing the large document once for each
  // byte.
  for (std::size_t cut = 0; cut <= end; cut += 1 + cut % 997) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(read_model_index(text.substr(0, cut)).ok());
  }
}

TEST(ModelIndex, OneDocumentForEveryThread) {
  std::optional<std::size_t> position = find_model("economics_finance");
  ASSERT_TRUE(position);
  // The id is matched exactly: a different letter case or a trailing blank finds nothing.
  EXPECT_FALSE(find_model("Economics_finance"));
  EXPECT_FALSE(find_model("economics_finance "));
  // Each thread writes its own slot and the slots are read after both joins, so the test needs no
  // lock of its own.
  const ModelDocument* seen[2] = {};
  std::thread a([&] { seen[0] = &model_document(*position); });
  std::thread b([&] { seen[1] = &model_document(*position); });
  a.join();
  b.join();
  // Addresses are compared, not contents: two equal copies would fail. The call from the main
  // thread below has to give that same object too.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], &model_document(*position));
  EXPECT_FALSE(seen[0]->caps.empty());
}

}  // namespace
}  // namespace orvane
