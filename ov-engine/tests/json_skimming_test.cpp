// parse_skimming: the items of chosen root members' arrays are found, not built, and the
// rest of the document is what parse() gives.
#include "json/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ov::json {
namespace {

// Each found item as "text" or "text=tag" when it has a tag, joined by ';'.
std::string found(std::string_view text, const SkimmedArray& array) {
  std::string log;
  for (const SkimmedItem& item : array.items) {
    log += text.substr(item.begin, item.end - item.begin);
    if (!item.tag.empty()) log += "=" + item.tag;
    log += ';';
  }
  return log;
}

TEST(JsonSkimming, ItemsOfTheRootMemberAreFoundAndTheRestIsKept) {
  struct Case {
    const char* text;
    const char* items;     // found(text, list)
    const char* document;  // the result, written
  } cases[] = {
      {R"({"a":1,"list":[{"k":"x"},[2],"s",-1.5e3,null,true,false],"b":2})",
       R"({"k":"x"}=x;[2];"s";-1.5e3;null;true;false;)", R"({"a":1,"list":[],"b":2})"},
      // blanks and commas around items are not theirs; escapes stay as written
      {"{\"list\" : [ \n\t\"a\\\"b\" ,\r\n {\"k\" : \"\\u0041\"} ] }",
       "\"a\\\"b\";{\"k\" : \"\\u0041\"}=A;", R"({"list":[]})"},
      {R"({"list":[]})", "", R"({"list":[]})"},
      // the tag: the item's own member, the later of two; a value that is no string reads as
      // no text, and the same name deeper down is not the tag
      {R"({"list":[{"k":"a","k":"b"},{"k":"a","k":1},{"k":"a","k":{"k":"c"}},{"x":{"k":"d"}}]})",
       R"({"k":"a","k":"b"}=b;{"k":"a","k":1};{"k":"a","k":{"k":"c"}};{"x":{"k":"d"}};)",
       R"({"list":[]})"},
      // the same name deeper down, or on a value that is not a list, is left alone
      {R"({"in":{"list":[1]},"list":{"x":[2]}})", "", R"({"in":{"list":[1]},"list":{"x":[2]}})"},
      {R"([{"list":[1]}])", "", R"([{"list":[1]}])"},
      // the member again: the document keeps the later value in place, the items are its own
      {R"({"list":[1,2],"z":0,"list":[3]})", "3;", R"({"list":[],"z":0})"},
      {R"({"list":[1],"list":[]})", "", R"({"list":[]})"},
      {R"({"list":[1],"list":null})", "", R"({"list":null})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SkimmedArray list{"list", "k"};
    ParseResult result = parse_skimming(c.text, std::span(&list, 1));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(found(c.text, list), c.items);
    EXPECT_EQ(write(result.value()), c.document);
  }
}

TEST(JsonSkimming, EachItemsTextParsesToTheItemParseGives) {
  const std::string text =
      R"({"one":[{"a":[1,{"b":"\u00e9"}],"k":"x"}, "\ud83d\ude00", 1e400],"two":[[[]],{}],)"
      R"("three":[0]})";
  SkimmedArray arrays[] = {{"one", "k"}, {"two", ""}};
  ParseResult skimmed = parse_skimming(text, arrays);
  ParseResult whole = parse(text);
  ASSERT_TRUE(skimmed.ok()) << skimmed.error();
  ASSERT_TRUE(whole.ok());
  EXPECT_EQ(write(skimmed.value()), R"({"one":[],"two":[],"three":[0]})");
  for (const SkimmedArray& array : arrays) {
    const auto expected = whole.value().get(array.member).items();
    ASSERT_EQ(array.items.size(), expected.size()) << array.member;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const SkimmedItem& item = array.items[i];
      ParseResult alone = parse(std::string_view(text).substr(item.begin, item.end - item.begin));
      ASSERT_TRUE(alone.ok()) << alone.error();
      EXPECT_EQ(write(alone.value()), write(expected[i])) << array.member << " " << i;
    }
  }
}

TEST(JsonSkimming, ErrorsAreThoseOfParse) {
  const std::string deep_item = R"({"list":[)" + std::string(kMaxDepth, '[') +
                                std::string(kMaxDepth, ']') + "]}";
  const std::string deep_enough = R"({"list":[)" + std::string(kMaxDepth - 2, '[') +
                                  std::string(kMaxDepth - 2, ']') + "]}";
  for (const std::string& text :
       {std::string(R"({"list":[1,2)"), std::string(R"({"list":[1]} x)"),
        std::string("{\"list\":[\"\xFF\"]}"), std::string(R"({"list":[{"k":1,}]})"),
        std::string(R"({"list":[1,]})"), std::string("{\"list\":[1]}\0", 13), deep_item}) {
    SCOPED_TRACE(text.substr(0, 40));
    SkimmedArray list{"list", "k"};
    ParseResult skimmed = parse_skimming(text, std::span(&list, 1));
    ParseResult whole = parse(text);
    ASSERT_FALSE(skimmed.ok());
    ASSERT_FALSE(whole.ok());
    EXPECT_EQ(skimmed.error(), whole.error());
    EXPECT_TRUE(list.items.empty());
  }
  SkimmedArray list{"list", ""};
  EXPECT_TRUE(parse_skimming(deep_enough, std::span(&list, 1)).ok());
  EXPECT_TRUE(parse(deep_enough).ok());
}

}  // namespace
}  // namespace ov::json
