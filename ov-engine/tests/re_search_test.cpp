// One search of a pattern and the re.Match value it gives. Expected texts come
// from Python: python3 -c "import re; print(repr(re.compile(p).search(t, pos)))"
// (mode 'match' and 'fullmatch' likewise).
#include "pyre/re_match.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "py/repr.h"
#include "pyre/re_compile.h"
#include "pyre/re_methods.h"
#include "re_test_support.h"

namespace ov::pyre {
namespace {

using namespace ov::pyre::testing;

// Runs a search that is expected not to fail; finding nothing is a normal result and comes back as
// None.
PyValue search(std::string_view pattern, std::string_view text, ReMode mode = ReMode::Search,
               int64_t pos = 0) {
  auto r = re_search(compiled(pattern), mode, S(text), pos);
  // ADD_FAILURE is used because the ASSERT macros cannot return from a function that has a result.
  // It also matters for rows that expect None: the value returned after a failure prints as None
  // too, and without this line such a row would pass.
  if (r.failed()) ADD_FAILURE() << pattern << ": " << r.error().debug_text();
  return r.ok() ? r.value() : PyValue();
}

// Turns an error into a str value that begins with "error ", so that tables can compare it like a
// result. Its repr has quotes around it, hence "'error Index'" in the expected texts.
PyValue call(const PyValue& match, std::string_view name, std::vector<PyValue> args = {}) {
  auto r = match_method(match, name, args);
  return r.ok() ? r.value() : S("error " + r.error().debug_text());
}

TEST(ReSearch, AgreesWithPython) {
  constexpr ReMode kS = ReMode::Search, kM = ReMode::Match, kF = ReMode::FullMatch;
  struct Case {
    const char* pattern;
    const char* text;
    ReMode mode;
    int64_t pos;
    const char* python;
  };
  // A full match is more than a match followed by an end check: in "a|ab" over "ab" the first
  // alternative stops at 1, and the engine must go back and try the second to reach the end.
  // Starting at pos does not cut the text, so "(?<=a)b" from 1 still sees the 'a' at 0, and "^b"
  // from 1 fails. In "aéx" the match ends at character 3 but at byte 4, because 'é' takes two
  // bytes in UTF-8.
  const Case cases[] = {
      {"b", "abc", kS, 0, "<re.Match object; span=(1, 2), match='b'>"},
      {"b", "abc", kM, 0, "None"},
      {"b", "abc", kM, 1, "<re.Match object; span=(1, 2), match='b'>"},
      {"b", "abc", kF, 0, "None"},
      {"b", "b", kF, 0, "<re.Match object; span=(0, 1), match='b'>"},
      {"b+", "bbb", kF, 0, "<re.Match object; span=(0, 3), match='bbb'>"},
      {"a|ab", "ab", kF, 0, "<re.Match object; span=(0, 2), match='ab'>"},
      // '^' and '\A' refer to the whole text; look-behind sees before pos.
      {"^b", "abc", kS, 1, "None"},
      {R"(\Ab)", "abc", kS, 1, "None"},
      {"(?<=a)b", "abc", kS, 1, "<re.Match object; span=(1, 2), match='b'>"},
      {"(?<=a)b", "abc", kM, 1, "<re.Match object; span=(1, 2), match='b'>"},
      {"c", "abc", kM, 1, "None"},
      // pos is clamped to the text.
      {"b", "abc", kS, -5, "<re.Match object; span=(1, 2), match='b'>"},
      {"", "abc", kS, 99, "<re.Match object; span=(3, 3), match=''>"},
      {"c", "abc", kS, 99, "None"},
      // Positions count characters, not bytes.
      {"é(x)", "aéx", kS, 0, "<re.Match object; span=(1, 3), match='éx'>"},
      {"x", "ééx", kS, 2, "<re.Match object; span=(2, 3), match='x'>"},
      {"x", "ééx", kM, 2, "<re.Match object; span=(2, 3), match='x'>"},
      // Unicode classes as in Python.
      {R"(\d+)", "ab١٢3", kS, 0, "<re.Match object; span=(2, 5), match='١٢3'>"},
      {R"(\w+)", " Straße ", kS, 0, "<re.Match object; span=(1, 7), match='Straße'>"},
      {R"(\bé)", "a é", kS, 0, "<re.Match object; span=(2, 3), match='é'>"},
      {".", "\n", kS, 0, "None"},
      // The translated constructs.
      {"a$", "xa", kS, 0, "<re.Match object; span=(1, 2), match='a'>"},
      {"a$", "xa\n", kS, 0, "<re.Match object; span=(1, 2), match='a'>"},
      {"a$", "ab", kS, 0, "None"},
      {"a$", "a\nb", kS, 0, "None"},
      {R"(a\Z)", "xa\n", kS, 0, "None"},
      {"x{,2}y", "xxy", kS, 0, "<re.Match object; span=(0, 3), match='xxy'>"},
      {"x{a}", "x{a}", kS, 0, "<re.Match object; span=(0, 4), match='x{a}'>"},
      {"[]a]+", "]a]b", kS, 0, "<re.Match object; span=(0, 3), match=']a]'>"},
      {R"((?P<y>\d+)-(\d+))", "on 2024-05", kS, 0,
       "<re.Match object; span=(3, 10), match='2024-05'>"},
      {"(?P<q>a)(?P=q)", "baa", kS, 0, "<re.Match object; span=(1, 3), match='aa'>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " over " + c.text + " from " + std::to_string(c.pos));
    EXPECT_EQ(py::value_repr(search(c.pattern, c.text, c.mode, c.pos)), c.python);
  }
}

// The match must hold the very str that was searched and not an equal copy, so identity is tested.
TEST(ReSearch, MatchSharesTheSearchedText) {
  const PyValue text = S("abc");
  auto m = re_search(compiled("b"), ReMode::Search, text, 0);
  ASSERT_TRUE(m.ok());
  EXPECT_TRUE(match_record(m.value()).text.same_cell(text));
}

TEST(ReSearch, GroupAccessors) {
  // python3: m = re.search('é(x)', 'aéx'); m.span(0), m.span(1), m.start(1), m.end()
  const PyValue m = search("é(x)", "aéx");
  // The text has 'é' at character 1 and 'x' at character 2. Byte offsets would put 'x' at 3, so
  // these checks also guard the conversion to characters for groups.
  EXPECT_EQ(py::value_repr(call(m, "span")), "(1, 3)");
  EXPECT_EQ(py::value_repr(call(m, "span", {I(1)})), "(2, 3)");
  EXPECT_EQ(py::value_repr(call(m, "start", {I(1)})), "2");
  EXPECT_EQ(py::value_repr(call(m, "end")), "3");

  // m = re.search('(a)|(b)', 'b')
  const PyValue ab = search("(a)|(b)", "b");
  struct Case {
    const char* name;
    std::vector<PyValue> args;
    const char* expected;
  };
  // Here group 1 took no part and group 2 matched. An absent group reads as None and its positions
  // as -1, and groups puts its argument in the place of None. With several arguments group gives a
  // tuple, but one bad index fails the whole call. A bool is not accepted as a group number,
  // although the pattern methods take one as a start position.
  const Case cases[] = {
      {"groups", {}, "(None, 'b')"},
      {"groups", {S("-")}, "('-', 'b')"},
      {"group", {}, "'b'"},
      {"group", {I(1)}, "None"},
      {"group", {I(0), I(2)}, "('b', 'b')"},
      {"start", {I(1)}, "-1"},
      {"end", {I(1)}, "-1"},
      {"span", {I(1)}, "(-1, -1)"},
      {"span", {I(2), I(99)}, "(0, 1)"},  // arguments beyond those read are ignored
      {"group", {I(3)}, "'error Index'"},
      {"group", {I(-1)}, "'error Index'"},
      {"group", {PyValue::from_bool(true)}, "'error Index'"},
      {"group", {S("nosuch")}, "'error Index'"},
      {"group", {I(1), I(3)}, "'error Index'"},
      {"start", {PyValue::from_float(1.0)}, "'error Index'"},
      {"expand", {}, R"('error Unsupported("Match.expand")')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(py::value_repr(call(ab, c.name, c.args)), c.expected);
  }
}

TEST(ReSearch, GroupsByNameAndNumber) {
  // The year covers characters 3 to 7, and the name y stands for group 1.
  const PyValue m = search(R"((?P<y>\d+)-(\d+))", "on 2024-05");
  // match_group is called directly here, so an error prints as plain "Index", without the text
  // that call adds.
  EXPECT_EQ(repr_of(match_group(m, S("y"))), "'2024'");
  EXPECT_EQ(repr_of(match_group(m, I(2))), "'05'");
  // Group names are case-sensitive.
  EXPECT_EQ(repr_of(match_group(m, S("Y"))), "Index");
  EXPECT_EQ(py::value_repr(call(m, "groups")), "('2024', '05')");
  EXPECT_EQ(py::value_repr(call(m, "span", {S("y")})), "(3, 7)");
}

TEST(ReSearch, Repr) {
  // The repr shows the pattern as it was given, with '$' unchanged and not in its translated form.
  // The single quote in the text makes the repr switch to double quotes, and the backslash is
  // doubled.
  EXPECT_EQ(py::value_repr(compiled(R"(it's \d$)")), R"(re.compile("it's \\d$"))");
  EXPECT_EQ(py::value_repr(search("b\n", "ab\n")), R"(<re.Match object; span=(1, 3), match='b\n'>)");
}

// Nested quantifiers backtrack exponentially when the final letter is missing
// at the end; the engine's budget turns that into an error instead of a hang.
TEST(ReSearch, CatastrophicPatternHitsTheMatchLimit) {
  // A run of 40 letters can be divided among the repeats of (a+)+ in 2^39 ways, and none of them
  // is followed by 'b', because a 'c' comes next. The final 'b' means that an engine which first
  // looks for a required letter still finds one and has to try the match.
  const std::string text = std::string(40, 'a') + "cb";
  // A steady clock is not moved by changes to the system time.
  const auto started = std::chrono::steady_clock::now();
  auto r = re_search(compiled("(a+)+b"), ReMode::Match, S(text), 0);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(r.failed());
  EXPECT_EQ(r.error().debug_text(), R"(Other("re.error: match limit exceeded"))");
  // The bound is wide on purpose for slow machines: it tells a stop at the budget from a very long
  // search and does not measure speed.
  EXPECT_LT(elapsed, std::chrono::seconds(5));
}

// The literals are split after \xFF because a hex escape takes in the hex digits that follow, and
// 'b' is one. In the first text 'a' is character 0 and the bad byte character 1, so the match
// begins at 2. In the second, '.' does not accept the bad byte.
TEST(ReSearch, TextWithBadUtf8) {
  // A bad byte counts as one character and is never part of a match.
  EXPECT_EQ(py::value_repr(search("b+", "a\xFF" "bb")), "<re.Match object; span=(2, 4), match='bb'>");
  EXPECT_EQ(py::value_repr(search("a.b", "a\xFF" "b")), "None");
}

}  // namespace
}  // namespace ov::pyre
