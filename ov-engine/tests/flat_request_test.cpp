#include "engine/flat_request.h"

#include <gtest/gtest.h>

#include "engine/input_value.h"

namespace ov {
namespace {

// The flat reader either reads what the tree reader reads, or leaves the text to it.
TEST(FlatRequest, ReadsAsTheTreeReaderOrDeclines) {
  using namespace std::literals;
  struct Case {
    std::string_view text;
    bool flat;
  };
  const Case cases[] = {
      {R"({"key":"loan","inputs":{"p":200000,"r":0.05,"n":"30","t":"due"},"target":"p"})", true},
      {R"( {"inputs":{"x":1e400,"y":-0.0,"z":12345678901234567890,"w":"a\u00e9\n"},"key":"k"} )", true},
      {R"({"key":"k","inputs":{},"note":null,"flag":true,"n":3,"s":"x"})", true},
      {R"({"key":"k"})", true},
      {R"({})", false},  // no key: the tree reader says what a request is
      {R"({"key":"k","inputs":{"x":1,"x":2}})", false},  // the tree keeps 2 at the first place
      {R"({"key":"a","key":"b"})", false},
      {R"({"target":"a","target":"b"})", false},
      {R"({"key":5,"inputs":{"x":"1"},"target":3})", false},
      {R"({"key":"k","inputs":[["a",1],["b"]]})", false},
      {R"({"key":"k","inputs":{"x":[1,2]}})", false},
      {R"({"key":"k","inputs":{"x":null,"y":true}})", false},
      {R"({"key":"k","inputs":3})", false},
      {R"({"key":"k","extra":{"inputs":{}}})", false},
      {R"(["key","k"])", false},
      {R"("k")", false},
      {R"({"key":"k"} x)", false},
      {"{\"key\":\"k\"}\0"sv, false},  // a NUL byte ends the reading early
      {R"({"key":"k")", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<SolveRequest> flat = read_flat_solve_request(c.text);
    ASSERT_EQ(flat.has_value(), c.flat);
    if (!flat) continue;
    const SolveRequest tree = read_solve_request(json::parse(c.text).value());
    EXPECT_EQ(flat->key, tree.key);
    EXPECT_EQ(flat->target, tree.target);
    ASSERT_EQ(flat->given.size(), tree.given.size());
    for (size_t i = 0; i < tree.given.size(); ++i) {
      EXPECT_EQ(flat->given[i].name, tree.given[i].name);
      EXPECT_EQ(flat->given[i].value.index(), tree.given[i].value.index());
      EXPECT_EQ(input_value_repr(flat->given[i].value), input_value_repr(tree.given[i].value));
    }
  }
}

}  // namespace
}  // namespace ov
