// Method calls on re.Pattern values: argument checks, then forwarding; and the
// module functions that take a pattern text.
#include "pyre/re_methods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "num/rational.h"
#include "py/convert.h"
#include "py/repr.h"
#include "pyre/re_compile.h"
#include "pyre/re_module.h"
#include "re_test_support.h"

namespace ov::pyre {
namespace {

using namespace ov::pyre::testing;

// Arguments are checked before the pattern runs, and a failed check comes back as an error in the
// result, which repr_of prints in the same column as a normal value.
TEST(RePatternMethods, ChecksThenForwards) {
  const PyValue p = re_compile("a+").value();
  struct Case {
    const char* name;
    std::vector<PyValue> args;
    const char* expected;
  };
  // The second argument means different things: for search, match and findall it is a start
  // position, for split a limit on the number of splits. So findall over "aa ba" from 1 gives 'a'
  // twice, while split of "xaxax" with 1 cuts once and leaves 'xax'. True is accepted as the
  // integer 1, a float is not, and 18446744073709551616 is 2^64, one more than an unsigned 64-bit
  // integer can hold.
  const Case cases[] = {
      {"search", {S("baa")}, "<re.Match object; span=(1, 3), match='aa'>"},
      {"search", {S("baa"), I(2)}, "<re.Match object; span=(2, 3), match='a'>"},
      {"search", {S("baa"), PyValue::from_bool(true)}, "<re.Match object; span=(1, 3), match='aa'>"},
      {"match", {S("baa")}, "None"},
      {"match", {S("baa"), I(1)}, "<re.Match object; span=(1, 3), match='aa'>"},
      {"search", {I(5)}, R"(Type("a str is required"))"},
      {"search", {}, "Type(\"search()\")"},
      {"search", {S("a"), PyValue::from_float(1.0)}, R"(Type("an integer is required"))"},
      {"match", {S("a"), py::normalize_bigint(num::BigInt("18446744073709551616"))},
       R"(Unsupported("an integer beyond 64 bits"))"},
      {"fullmatch", {S("a")}, R"(Unsupported("re.fullmatch"))"},
      {"sub", {S("x")}, "Type(\"sub()\")"},
      {"sub", {S("x"), I(1)}, R"(Type("a str is required"))"},
      {"sub", {S("x"), S("baa"), I(1)}, "'bx'"},  // the count is not read
      {"split", {S("xaxx")}, "['x', 'xx']"},
      {"split", {S("xaxax"), I(1)}, "['x', 'xax']"},
      {"split", {}, "Type(\"split()\")"},
      {"split", {S("a"), S("1")}, R"(Type("an integer is required"))"},
      {"findall", {S("aa ba")}, "['aa', 'a']"},
      {"findall", {S("aa ba"), I(1)}, "['a', 'a']"},
      {"findall", {}, "Type(\"findall()\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(repr_of(pattern_method(p, c.name, c.args)), c.expected);
  }
}

// These functions compile the pattern text first, so a bad pattern gives its compile error in
// place of a result.
TEST(ReModule, FunctionsByPatternText) {
  EXPECT_EQ(repr_of(re::compile(R"(\d+)")), R"(re.compile('\\d+'))");
  EXPECT_EQ(repr_of(re::search(R"(\d+)", S("ab12"))), "<re.Match object; span=(2, 4), match='12'>");
  EXPECT_EQ(repr_of(re::match(R"(\d+)", S("ab12"))), "None");
  EXPECT_EQ(repr_of(re::sub(R"(\d)", S("#"), S("a1b2"))), "'a#b#'");
  // The last argument limits the splits: one cut, and the rest stays whole as 'b,c'.
  EXPECT_EQ(repr_of(re::split(",", S("a,b,c"), 1)), "['a', 'b,c']");
  EXPECT_EQ(repr_of(re::findall(R"(\d)", S("a1b2"))), "['1', '2']");
  // Just the start of the message is compared, which leaves the wording of the reason open.
  EXPECT_EQ(repr_of(re::search("(", S("x"))).rfind(R"(Other("re.error: )", 0), 0u);
  EXPECT_EQ(repr_of(re::findall("a", I(1))), R"(Type("a str is required"))");
}

}  // namespace
}  // namespace ov::pyre
