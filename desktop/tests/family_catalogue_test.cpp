/*
 * Checks the reading of a JSON catalogue of models, topics and capability rows, and the lookups
 * and counts made on the result. The built-in document is read first and compared with the index
 * the program keeps; after that, small documents assembled from kTopics and model_object exercise
 * first-match lookup, counting and the rules for what is read or refused. Lookups give pointers
 * into the vector they search, so that vector has to outlive them.
 */
#include "data/family_catalogue.h"

#include <gtest/gtest.h>

#include "desktop_documents.h"

namespace orvane {
namespace {

// The key irr stands in both topics, so a lookup that took the last match would return the row
// under Bonds. Two topics of two rows make 4 capabilities per model, the base of the totals
// checked below.
const std::string kTopics =
    R"([{"name":"Capital budgeting","caps":[["irr","Internal rate of return","procedure"],)"
    R"(["npv","Net present value","procedure"]]},)"
    R"({"name":"Bonds","caps":[["bond_price","Bond price from its yield","procedure"],)"
    R"(["irr","A second row of the same key","procedure"]]}])";

// The extra text lands just before the closing brace, so it must be empty or start with a comma.
// The id is pasted in as it is, without escaping.
std::string model_object(const std::string& id, const std::string& extra = "") {
  return R"({"topics":)" + kTopics + R"(,"id":")" + id +
         R"(","display":"Economics and Finance","field":"F","summary":"S","version":"1.0.3")" +
         extra + "}";
}

TEST(FamilyCatalogue, TheBuiltInDocumentReadsAndKeepsThisModel) {
  ov::MessageResult<std::vector<IndexModel>> read = read_family_catalogue(ov::data::family_catalogue());
  ASSERT_TRUE(read.ok()) << read.error();
  // Bound by reference and not copied, because the last check compares its address with that of a
  // second call.
  const std::vector<IndexModel>& kept = family_index();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id, "economics_finance");
  EXPECT_EQ(kept[0].display, "Economics and Finance");
  EXPECT_EQ(kept[0].topics.size(), 12u);
  EXPECT_EQ(catalogue_counts(kept).capabilities, 96u);
  std::optional<CapabilityPlace> irr = find_index_capability(kept, "economics_finance", "irr");
  ASSERT_TRUE(irr);
  EXPECT_EQ(irr->row->name, "Internal rate of return");
  EXPECT_EQ(irr->topic->name, "Capital budgeting");
  EXPECT_EQ(&family_index(), &kept);  // read once
}

TEST(FamilyCatalogue, LookupsTakeTheFirstMatch) {
  ov::MessageResult<std::vector<IndexModel>> read =
      read_family_catalogue("[" + model_object("other") + "," + model_object("economics_finance") + "]");
  ASSERT_TRUE(read.ok()) << read.error();
  const std::vector<IndexModel>& models = read.value();
  // The wanted model stands second, so the result must be the address of element 1 in the vector
  // passed in, neither a copy nor simply the first entry.
  EXPECT_EQ(find_index_model(models, "economics_finance"), &models[1]);
  EXPECT_EQ(find_index_model(models, "nope"), nullptr);
  std::optional<CapabilityPlace> irr = find_index_capability(models, "economics_finance", "irr");
  ASSERT_TRUE(irr);
  EXPECT_EQ(irr->row->name, "Internal rate of return");
  EXPECT_EQ(irr->topic->name, "Capital budgeting");
  // Keys match with their case, and an unknown model id gives an empty result just as an unknown
  // key does.
  EXPECT_FALSE(find_index_capability(models, "economics_finance", "IRR"));
  EXPECT_FALSE(find_index_capability(models, "nope", "irr"));
  CatalogueCounts two = catalogue_counts(models);
  EXPECT_EQ(two.models, 2u);
  // 2 models × 2 topics × 2 rows = 8: the repeated irr key counts in both topics.
  EXPECT_EQ(two.capabilities, 8u);
  EXPECT_EQ(two.topics, 0u);  // only told for exactly one entry
  CatalogueCounts one = catalogue_counts({models[1]});
  EXPECT_EQ(one.topics, 2u);
  EXPECT_EQ(one.version, "1.0.3");
}

TEST(FamilyCatalogue, ReadingRules) {
  struct Case {
    const char* what;
    std::string text;
    bool reads;
  };
  // A row takes exactly three texts, and a model written as an array takes six values. The second
  // case is used again by its index after the loop, so its place in the table matters.
  const Case cases[] = {
      {"unknown members", "[" + model_object("m", R"(,"extra":{"a":[1]})") + "]", true},
      {"model and topic as arrays",
       R"([["m","Economics and Finance","F","S","1.0.3",[["Bonds",[["b","B","procedure"]]]]]])", true},
      {"no models", " [ ] \n", true},
      {"row of two texts", R"([["m","D","F","S","V",[["T",[["b","B"]]]]]])", false},
      {"row of four texts", R"([["m","D","F","S","V",[["T",[["b","B","procedure","x"]]]]]])", false},
      {"row with a number", R"([["m","D","F","S","V",[["T",[["b","B",1]]]]]])", false},
      {"model without display", R"([{"id":"m","field":"F","summary":"S","version":"V","topics":[]}])", false},
      {"model of five values", R"([["m","D","F","S","V"]])", false},
      {"display twice", "[" + model_object("m", R"(,"display":"again")") + "]", false},
      {"text after the document", "[]x", false},
      {"not an array", "{}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ov::MessageResult<std::vector<IndexModel>> read = read_family_catalogue(c.text);
    EXPECT_EQ(read.ok(), c.reads) << (read.ok() ? "" : read.error());
  }
  ov::MessageResult<std::vector<IndexModel>> as_array = read_family_catalogue(cases[1].text);
  // The object form puts caps before name, so its members have to be found by name and not by
  // position to agree with the array form.
  ov::MessageResult<std::vector<IndexModel>> as_object = read_family_catalogue(
      R"([{"id":"m","display":"Economics and Finance","field":"F","summary":"S","version":"1.0.3",)"
      R"("topics":[{"caps":[["b","B","procedure"]],"name":"Bonds"}]}])");
  ASSERT_TRUE(as_array.ok() && as_object.ok());
  EXPECT_EQ(as_array->at(0).topics[0].caps[0].name, as_object->at(0).topics[0].caps[0].name);
  EXPECT_EQ(as_array->at(0).topics[0].name, as_object->at(0).topics[0].name);
}

}  // namespace
}  // namespace orvane
