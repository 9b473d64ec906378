// parse_handing_over: the items of one root member's array go to a taker as they are read,
// and the rest of the document is what parse() gives.
#include "json/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ov::json {
namespace {

// What the taker saw: "|" where an array began, then each item's text.
struct Taken {
  std::string log;
  ItemTaker taker{[this] { log += '|'; }, [this](Value&& item) { log += write(item) + ';'; }};
};

TEST(JsonHandingOver, ItemsOfTheRootMemberGoToTheTakerAndTheRestIsKept) {
  struct Case {
    const char* text;
    const char* handed;    // the taker's log
    const char* document;  // the result, written
  } cases[] = {
      {R"({"a":1,"list":[{"k":1},[2],"x"],"b":2})", "|{\"k\":1};[2];\"x\";",
       R"({"a":1,"list":[],"b":2})"},
      // the same name deeper down, or on a value that is not a list, is left alone
      {R"({"in":{"list":[1]},"list":{"x":[2]}})", "", R"({"in":{"list":[1]},"list":{"x":[2]}})"},
      {R"([{"list":[1]}])", "", R"([{"list":[1]}])"},
      // the member again: the taker starts over, the document keeps the later value in place
      {R"({"list":[1,2],"z":0,"list":[3]})", "|1;2;|3;", R"({"list":[],"z":0})"},
      {R"({"list":[1],"list":[]})", "|1;|", R"({"list":[]})"},
      {R"({"list":[1],"list":null})", "|1;", R"({"list":null})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Taken taken;
    ParseResult result = parse_handing_over(c.text, "list", taken.taker);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(taken.log, c.handed);
    EXPECT_EQ(write(result.value()), c.document);
  }
}

TEST(JsonHandingOver, ErrorsAreThoseOfParse) {
  for (const char* text : {R"({"list":[1,2)", R"({"list":[1]} x)", "{\"list\":[\"\xFF\"]}"}) {
    SCOPED_TRACE(text);
    Taken taken;
    ParseResult handed = parse_handing_over(text, "list", taken.taker);
    ParseResult whole = parse(text);
    ASSERT_FALSE(handed.ok());
    ASSERT_FALSE(whole.ok());
    EXPECT_EQ(handed.error(), whole.error());
  }
}

}  // namespace
}  // namespace ov::json
