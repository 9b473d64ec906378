// sub, split and findall over all matches of a pattern. Expected texts come from
// python3 -c "import re; print(repr(re.sub(p, repl, t)))" (split and findall
// likewise), except the named departures: an empty match right after a match is
// not reported here (Python before 3.7), and a few template escapes differ.
#include "pyre/re_sub.h"

#include <gtest/gtest.h>

#include <string>

#include "py/repr.h"
#include "pyre/re_compile.h"
#include "pyre/re_methods.h"
#include "re_test_support.h"

namespace ov::pyre {
namespace {

using namespace ov::pyre::testing;

// Gives the result or the error as text, so that one expected column can hold both.
std::string sub(std::string_view pattern, const PyValue& repl, std::string_view text) {
  return repr_of(regex_sub(compiled(pattern), repl, S(text)));
}

TEST(ReSub, Templates) {
  struct Case {
    const char* pattern;
    const char* repl;
    const char* text;
    const char* expected;
  };
  // A group reference in a template is read as far as it goes: "\10" is group 10 and not group 1
  // before a '0', and the name in "\g<x\g<1>" runs to the first '>'. Between the angle brackets a
  // plus sign and leading zeros are allowed, so "+02" is group 2. A minus sign, an empty text or a
  // number of twenty digits is taken as a name and reported as unknown. After "\g", the end of the
  // template gives "missing >" and a character other than '<' gives "missing <".
  const Case cases[] = {
      {"a", "-", "banana", "'b-n-n-'"},
      {R"((\w+)-(\w+))", R"(\2 and \1)", "x-y", "'y and x'"},
      {R"((\w+)-(\w+))", R"(\g<2>!)", "x-y", "'y!'"},
      {R"((?P<w>\w))", R"(<\g<w>\g<+1>\g<1>>\n\t\\\-é)", "ab", R"('<aaa>\n\t\\\\-é<bbb>\n\t\\\\-é')"},
      {"(a)|b", R"([\1])", "ab", "'[a][]'"},  // a group that took no part inserts nothing
      {"é", "ü", "aébé", "'aübü'"},
      {"x*", "-", "abc", "'-a-b-c-'"},
      {"b", "\\", "abc", R"('a\\c')"},            // departure: Python rejects a trailing backslash
      {"(b)", R"(\0\g<0>)", "abc", "'abbc'"},     // departure: Python reads '\0' as NUL
      {"(b)", R"(\10)", "abc", R"(Other("re.error: invalid group reference 10"))"},
      {"(b)", R"(\g<x\g<1>)", "abc", R"(Other("re.error: unknown group name 'x\g<1'"))"},
      {"(b)", R"(\3)", "abc", R"(Other("re.error: invalid group reference 3"))"},
      {"(b)", R"(\g<+02>)", "abc", R"(Other("re.error: invalid group reference 2"))"},
      {"(b)", R"(\g<99999999999999999999>)", "abc",
       R"(Other("re.error: unknown group name '99999999999999999999'"))"},
      {"(b)", R"(\g<>)", "abc", R"(Other("re.error: unknown group name ''"))"},
      {"(b)", R"(\g<-1>)", "abc", R"(Other("re.error: unknown group name '-1'"))"},
      {"(b)", R"(\g<1)", "abc", R"(Other("re.error: missing >"))"},
      {"(b)", R"(\g)", "abc", R"(Other("re.error: missing >"))"},
      {"(b)", R"(\g>1>)", "abc", R"(Other("re.error: missing <"))"},
      {"(b)", R"(\q)", "abc", R"(Other("re.error: bad escape \q"))"},
      {"(b)", R"(\b)", "abc", R"(Other("re.error: bad escape \b"))"},  // departure: Python gives \x08
      {"z", R"(\q)", "abc", "'abc'"},  // template errors need a match
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " -> " + c.repl);
    EXPECT_EQ(sub(c.pattern, S(c.repl), c.text), c.expected);
  }
}

// In "axb" the pattern matches empty at 0, then 'x' from 1 to 2, then empty at 3. The empty match
// at 2 touches the end of 'x' and is dropped, so there are three dashes and not four.
TEST(ReSub, EmptyMatchRightAfterAMatchIsSkipped) {
  // Python 3.7 and later give '-a--b-'.
  EXPECT_EQ(sub("x*", S("-"), "axb"), "'-a-b-'");
}

TEST(ReSub, FunctionAndOtherRepl) {
  // The function gets the match as its first argument, and group without arguments gives the whole
  // matched text.
  auto doubled_upper = py::make_function([](std::span<const PyValue> args) -> py::PyResult<PyValue> {
    auto g = match_method(args[0], "group", {});
    std::string t = py::str_text(g.value());
    // This arithmetic holds for the letters 'a' to 'z' alone, which is enough because the pattern
    // below matches nothing but 'a'.
    for (char& c : t) c = static_cast<char>(c - 'a' + 'A');
    return S(t + t);
  });
  EXPECT_EQ(sub("a", doubled_upper, "banana"), "'bAAnAAnAA'");

  // Returns an integer, to show that a result other than a str is converted before it is inserted.
  auto span_start = py::make_function([](std::span<const PyValue> args) -> py::PyResult<PyValue> {
    return match_method(args[0], "start", {});
  });
  EXPECT_EQ(sub("é", span_start, "aéé"), "'a12'");  // str() of an int, positions in characters

  // A None result is inserted as the text "None", not as an empty string.
  auto none = py::make_function([](std::span<const PyValue>) -> py::PyResult<PyValue> { return PyValue(); });
  EXPECT_EQ(sub("b", none, "abc"), "'aNonec'");

  // An error from the function ends the substitution and becomes its result; the text built so far
  // is not returned.
  auto failing = py::make_function(
      [](std::span<const PyValue>) -> py::PyResult<PyValue> { return py::value_error("boom"); });
  EXPECT_EQ(sub("b", failing, "abc"), R"(Value("boom"))");

  // The type of the replacement is looked at once there is a match. The same integer therefore
  // passes unnoticed over "xyz" and is an error over "abc".
  EXPECT_EQ(sub("b", I(1), "xyz"), "'xyz'");
  EXPECT_EQ(sub("b", I(1), "abc"), R"(Type("repl must be a str or a function"))");
}

TEST(ReSplit, PiecesAndGroups) {
  struct Case {
    const char* pattern;
    const char* text;
    int64_t maxsplit;
    const char* expected;
  };
  // A limit of 0 or below means no limit. Groups of the separator are put between the pieces, with
  // None for one that took no part: in "a,b;c" the comma gives ',' and None, the semicolon None
  // and ';'. A separator at either end of the text leaves an empty piece there, and an empty text
  // gives one empty piece, not an empty list.
  const Case cases[] = {
      {",", "a,b,,c", 0, "['a', 'b', '', 'c']"},
      {",", "a,b,,c", 1, "['a', 'b,,c']"},
      {",", "a,b,,c", -3, "['a', 'b', '', 'c']"},
      {",", "a,b,,c", 10, "['a', 'b', '', 'c']"},
      {"(,)|(;)", "a,b;c", 0, "['a', ',', None, 'b', None, ';', 'c']"},
      {R"(\s+)", " a  b ", 0, "['', 'a', 'b', '']"},
      {";", "abc", 0, "['abc']"},
      {";", "", 0, "['']"},
      {"x*", "axb", 0, "['', 'a', 'b', '']"},  // departure: Python 3.7+ gives ['', 'a', '', 'b', '']
      {R"([;,]\s*)", "A-B 2; B–C, C D", 0, "['A-B 2', 'B–C', 'C D']"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " over " + c.text);
    EXPECT_EQ(repr_of(regex_split(compiled(c.pattern), c.text, c.maxsplit)), c.expected);
  }
}

TEST(ReFindall, ItemsAndStartPosition) {
  struct Case {
    const char* pattern;
    const char* text;
    int64_t pos;
    const char* expected;
  };
  // Without groups an item is the whole match, with one group it is that group's text, and with
  // two it is a tuple. A group that took no part gives '' here, where split gives None. The start
  // counts characters and is clamped: -4 acts as 0, and 9 as 3, where the empty match at the end
  // is still found.
  const Case cases[] = {
      {R"(\d)", "a1b22", 0, "['1', '2', '2']"},
      {R"((\d)(\w))", "1a2b", 0, "[('1', 'a'), ('2', 'b')]"},
      {"(a)|b", "ab", 0, "['a', '']"},
      {"(a)(b)?", "a ab", 0, "[('a', ''), ('a', 'b')]"},
      {R"(\d*)", "a1b", 0, "['', '1', '']"},      // departure: Python 3.7+ adds a '' at 2
      {R"(\d*)", "a1b", 1, "['1', '', '']"},      // from a later start every empty match counts
      {R"(\d*)", "a1b", -4, "['', '1', '']"},
      {R"(\d*)", "a1b", 3, "['']"},
      {R"(\d*)", "a1b", 9, "['']"},
      {".", "aéb", 1, "['é', 'b']"},
      {"", "éé", 0, "['', '', '']"},
      {"", "éé", 1, "['', '']"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " over " + c.text + " from " + std::to_string(c.pos));
    EXPECT_EQ(repr_of(regex_findall(compiled(c.pattern), c.text, c.pos)), c.expected);
  }
}

// These spans are in bytes, unlike the positions that a match value reports.
TEST(ReCapturesAll, ByteSpansOfEveryMatch) {
  // In UTF-8 the text is five bytes: 'é' at 0 to 2, 'é' at 2 to 4 and '1' at 4 to 5. The digit is
  // optional, so the first 'é' matches without it.
  auto all = regex_captures_all(compiled(R"(é(\d)?)"), "éé1");
  ASSERT_TRUE(all.ok());
  const CaptureList& list = all.value();
  // The entries are indexed below, so a wrong count must stop the test here.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0][0].start, 0u);
  EXPECT_EQ(list[0][0].end, 2u);
  // A group that took no part keeps its slot in the list, so group numbers stay valid as indexes;
  // taken() tells the two cases apart.
  EXPECT_FALSE(list[0][1].taken());
  EXPECT_EQ(list[1][0].start, 2u);
  EXPECT_EQ(list[1][1].start, 4u);
  EXPECT_EQ(list[1][1].end, 5u);
}

TEST(ReCapturesAll, EngineFailureDropsEverything) {
  // The leading "b " cannot match, as the pattern needs an 'a' first, so the scan moves on to the
  // long run and uses up the match limit there.
  const std::string text = "b " + std::string(40, 'a') + "cb";
  auto subbed = regex_sub(compiled("(a+)+b"), S("-"), S(text));
  EXPECT_EQ(repr_of(subbed), R"(Other("re.error: match limit exceeded"))");
  // Starting at 1, on the space, still leads the scan into the run, and the result is the error
  // itself, not an empty list.
  EXPECT_EQ(repr_of(regex_findall(compiled("(a+)+b"), text, 1)),
            R"(Other("re.error: match limit exceeded"))");
}

}  // namespace
}  // namespace ov::pyre
