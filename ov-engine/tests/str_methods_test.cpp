// str methods through call_method. Rows marked "Python:" differ from Python on
// purpose; every other expected text is python3's `type(r).__name__, repr(r)` of the
// same call (python3 -c "r = 'abc'.find('', 3); print(type(r).__name__, repr(r))").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "py/methods.h"
#include "py_test_support.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;

// One row of a table: the call receiver.name(args) and the text its outcome must show. The strings
// are UTF-8 bytes, so a character outside ASCII is written as several \x escapes. A literal is
// split where the next letter would otherwise be read as another hex digit.
struct StrCase {
  const char* receiver;
  const char* name;
  std::vector<PyValue> args;
  // A value is written as its type name, a space and its repr; a failure as the error kind with
  // its message in brackets. One table can therefore mix results and errors.
  const char* expected;
};

void check_cases(const std::vector<StrCase>& cases) {
  for (const StrCase& c : cases) {
    PyValue receiver = S(c.receiver);
    // The receiver goes in raw and the arguments as reprs, which gives labels such as
    // 'abc'.find('', 3).
    std::string call = "'" + std::string(c.receiver) + "'." + c.name + "(";
    for (size_t i = 0; i < c.args.size(); ++i) call += (i ? ", " : "") + value_repr(c.args[i]);
    // The trace lasts until the end of this pass of the loop, so it labels both expectations
    // below, and a failing row does not stop the later ones.
    SCOPED_TRACE(call + ")");
    EXPECT_EQ(show(call_method(receiver, c.name, c.args)), c.expected);
    EXPECT_EQ(str_text(receiver), c.receiver);  // strs are never changed
  }
}

// Positions are characters, not bytes: in "é-é" the dash is byte 2 but the answer is 1. A negative
// start counts from the end and stops at 0, so -2 on six characters starts at 4 and finds 'c' at
// 5. An empty text is found at the start itself up to the length (3 gives 3) but not past it (4
// gives -1). Counting it gives length - start + 1, here 3 - 1 + 1 = 3. A start of None means 0,
// and true means 1.
TEST(StrMethods, FindIndexCountCountCharacters) {
  check_cases({
      {"abc", "find", {S("")}, "int 0"},
      {"abc", "find", {S(""), I(3)}, "int 3"},
      {"abc", "find", {S(""), I(4)}, "int -1"},
      {"abcabc", "find", {S("c"), I(-2)}, "int 5"},
      {"abcabc", "find", {S("c"), I(-100)}, "int 2"},
      {"abc", "find", {S("b"), None()}, "int 1"},
      {"abc", "find", {S("b"), B(true)}, "int 1"},
      {"abc", "find", {S("b"), I(0), I(1)}, "int 1"},  // Python: -1 (the end is ignored)
      {"\xC3\xA9-\xC3\xA9", "find", {S("-")}, "int 1"},
      {"\xC3\xA9" "a\xC3\xA9", "find", {S("\xC3\xA9"), I(1)}, "int 2"},
      {"abcabc", "index", {S("c"), I(3)}, "int 5"},
      {"abcabc", "index", {S("x")}, "Value(\"substring not found\")"},
      {"ab", "index", {S("a"), I(5)}, "Value(\"substring not found\")"},
      {"abc", "count", {S("")}, "int 4"},
      {"abc", "count", {S(""), I(1)}, "int 3"},
      {"abc", "count", {S(""), I(3)}, "int 1"},
      {"abc", "count", {S(""), I(4)}, "int 0"},
      {"ab", "count", {S("a"), I(5)}, "int 0"},
      {"aaaa", "count", {S("aa")}, "int 2"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", "count", {S("\xC3\xA9"), I(1)}, "int 2"},
  });
}

// A start may be any integer that fits 64 bits. The last row passes 2^70, which is refused as
// Unsupported instead of being clamped to the end as a smaller start would be.
TEST(StrMethods, FindArgumentErrors) {
  check_cases({
      {"hi", "find", {}, "Type(\"missing argument\")"},
      {"hi", "find", {I(5)}, "Type(\"a str is required\")"},
      {"hi", "find", {I(5), F(1.0)}, "Type(\"a str is required\")"},  // sub is read first
      {"abc", "find", {S("b"), F(1.0)}, "Type(\"an integer is required\")"},
      {"abc", "count", {S("b"), S("1")}, "Type(\"an integer is required\")"},
      {"abc", "index", {S("b"), Big("1180591620717411303424")},
       "Unsupported(\"an integer beyond 64 bits\")"},
  });
}

// An empty old text matches before each character and once at the end, so "ab" takes three
// insertions. "é" takes two and not three, because a match never falls between the bytes of one
// character. Other matches do not overlap: "aaaa" holds two of "aa".
TEST(StrMethods, Replace) {
  check_cases({
      {"ab", "replace", {S(""), S("-")}, "str '-a-b-'"},
      {"", "replace", {S(""), S("-")}, "str '-'"},
      {"\xC3\xA9", "replace", {S(""), S("|")}, "str '|\xC3\xA9|'"},
      {"aaaa", "replace", {S("aa"), S("b")}, "str 'bb'"},
      {"a_b_c", "replace", {S("_"), S(" ")}, "str 'a b c'"},
      {"aaa", "replace", {S("a"), S("b"), I(1)}, "str 'bbb'"},  // Python: 'baa'
      {"ab", "replace", {S("a")}, "Type(\"missing argument\")"},
      {"ab", "replace", {S("a"), I(1)}, "Type(\"a str is required\")"},
  });
}

// The argument is a set of characters, not a prefix or suffix: "xy" also takes the "yx" off the
// right end. An empty set removes nothing, while leaving the argument out means white space.
TEST(StrMethods, Strip) {
  check_cases({
      {"xxhixx", "strip", {S("x")}, "str 'hi'"},
      {"hi", "strip", {S("")}, "str 'hi'"},
      {" \t\xE3\x80\x80hi\n", "strip", {}, "str 'hi'"},  // U+3000 is white space
      {"xyhiyx", "lstrip", {S("xy")}, "str 'hiyx'"},
      {"xyhiyx", "rstrip", {S("xy")}, "str 'xyhi'"},
      {"\xC3\xA9\xC3\xA9h\xC3\xA9", "strip", {S("\xC3\xA9")}, "str 'h'"},
      {"  ", "strip", {}, "str ''"},
      {"\x1Chi", "strip", {}, "str '\\x1chi'"},  // Python: 'hi' (U+001C is no White_Space)
      {"hi", "strip", {None()}, "Type(\"a str is required\")"},  // Python: 'hi'
  });
}

// Without a separator, runs of white space divide the text and empty pieces are dropped, so a
// blank text gives an empty list. With one, each match cuts and empty pieces stay: n matches give
// n + 1 pieces, and "" gives one empty piece. An empty separator matches at the three boundaries
// of "ab", hence four pieces.
TEST(StrMethods, Split) {
  check_cases({
      {"a b", "split", {}, "list ['a', 'b']"},
      {"  ", "split", {}, "list []"},
      {"", "split", {}, "list []"},
      {" a\xE3\x80\x80" "b\n", "split", {}, "list ['a', 'b']"},
      {"a b", "split", {S(" ")}, "list ['a', 'b']"},
      {",a,", "split", {S(",")}, "list ['', 'a', '']"},
      {"a,,b", "split", {S(",")}, "list ['a', '', 'b']"},
      {"", "split", {S(",")}, "list ['']"},
      {"ab", "split", {S("")}, "list ['', 'a', 'b', '']"},      // Python: ValueError
      {"a,b,c", "split", {S(","), I(1)}, "list ['a', 'b', 'c']"},  // Python: ['a', 'b,c']
      {"a b", "split", {None()}, "Type(\"a str is required\")"},  // Python: ['a', 'b']
  });
}

// Mapping can change the length: "straße" has six characters and its upper case seven. Lower case
// depends on position too, since a capital sigma at the end of a word becomes the final form. In
// title only a space starts a new word, and the rest of each word is lowered.
TEST(StrMethods, CaseMapping) {
  check_cases({
      {"stra\xC3\x9F" "e", "upper", {}, "str 'STRASSE'"},
      {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "lower", {}, "str '\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82'"},
      {"hello world", "title", {}, "str 'Hello World'"},
      {"hello  wORLD", "title", {}, "str 'Hello  World'"},
      {"a-b c", "title", {}, "str 'A-b C'"},      // Python: 'A-B C'
      {"a\tb", "title", {}, "str 'A\\tb'"},       // Python: 'A\tB'
      {" x ", "title", {}, "str ' X '"},
  });
}

// When the padding is odd, center puts the spare character on the left for an odd width and on the
// right for an even one. "ab" in 5 gets 2 + 1, "abc" in 6 gets 1 + 2. Only the first character of
// the fill is used, and its type is checked even when no padding is needed. zfill keeps a leading
// sign in front of the zeros.
TEST(StrMethods, Padding) {
  check_cases({
      {"ab", "center", {I(5)}, "str '  ab '"},
      {"abc", "center", {I(6)}, "str ' abc  '"},
      {"abcd", "center", {I(7)}, "str '  abcd '"},
      {"x", "center", {I(4), S("*")}, "str '*x**'"},
      {"ab", "center", {I(5), S("")}, "str '  ab '"},    // Python: TypeError
      {"ab", "center", {I(5), S("*-")}, "str '**ab*'"},  // Python: TypeError
      {"ab", "rjust", {I(-3)}, "str 'ab'"},
      {"ab", "ljust", {I(4), S("\xC3\xA9")}, "str 'ab\xC3\xA9\xC3\xA9'"},
      {"\xC3\xA9", "rjust", {I(3)}, "str '  \xC3\xA9'"},
      {"ab", "ljust", {F(2.0)}, "Type(\"an integer is required\")"},
      {"ab", "center", {}, "Type(\"width\")"},
      {"ab", "center", {I(1), I(5)}, "Type(\"a str is required\")"},
      {"42", "zfill", {I(3)}, "str '042'"},
      {"+7", "zfill", {I(3)}, "str '+07'"},
      {"-42", "zfill", {I(4)}, "str '-042'"},
      {"-", "zfill", {I(3)}, "str '-00'"},
      {"abc", "zfill", {I(-1)}, "str 'abc'"},
      {"\xC3\xA9", "zfill", {I(3)}, "str '00\xC3\xA9'"},
      {"x", "zfill", {}, "Type(\"zfill\")"},
      {"x", "zfill", {F(3.0)}, "Type(\"an integer is required\")"},
  });
}

// On an empty text isascii is the one test here that holds. isupper and islower skip characters
// without case but need at least one with it, so "ABC1" passes and "123" does not.
TEST(StrMethods, CharacterTests) {
  check_cases({
      {"ab", "isdigit", {}, "bool False"},
      {"12", "isdigit", {}, "bool True"},
      {"\xD9\xA1\xD9\xA2", "isdigit", {}, "bool False"},  // Arabic-Indic; Python: True
      {"", "isdigit", {}, "bool False"},
      {"", "isascii", {}, "bool True"},
      {"\xC3\xA9", "isascii", {}, "bool False"},
      {"", "isalpha", {}, "bool False"},
      {"\xC3\xA9" "a", "isalpha", {}, "bool True"},
      {"a1", "isalpha", {}, "bool False"},
      {"ABC1", "isupper", {}, "bool True"},
      {"123", "isupper", {}, "bool False"},
      {"\xC3\x89" "A", "isupper", {}, "bool True"},
      {"\xC3\x89" "a", "isupper", {}, "bool False"},
      {"\xC3\xA9" "1", "islower", {}, "bool True"},
      {"", "islower", {}, "bool False"},
      {" \t\xE3\x80\x80", "isspace", {}, "bool True"},
      {"", "isspace", {}, "bool False"},
  });
}

// Any iterable will do: a str gives its characters and a dict its keys. The receiver goes only
// between items, so it does not show for none or one. A single item that is not a str fails the
// whole call.
TEST(StrMethods, Join) {
  check_cases({
      {"-", "join", {S("ab")}, "str 'a-b'"},
      {", ", "join", {L({})}, "str ''"},
      {"-", "join", {D({{S("a"), I(1)}, {S("b"), I(2)}})}, "str 'a-b'"},
      {"-", "join", {T({S("x")})}, "str 'x'"},
      {"-", "join", {L({S("a"), I(1)})}, "Type(\"a str is required\")"},
      {"-", "join", {I(5)}, "Type(\"object is not iterable\")"},
      {"-", "join", {}, "Type(\"join\")"},
  });
}

// A name that is not handled comes back as an error value naming it, whether Python has such a
// method (startswith) or not (frobnicate).
TEST(StrMethods, UnknownNames) {
  check_cases({
      {"ab", "startswith", {S("a")}, "Unsupported(\"str.startswith\")"},
      {"x", "frobnicate", {}, "Unsupported(\"str.frobnicate\")"},
      {"x", "Upper", {}, "Unsupported(\"str.Upper\")"},  // names are case-sensitive
      {"x", "get", {}, "Unsupported(\"str.get\")"},
  });
}

}  // namespace
}  // namespace ov::py

namespace ov::py {
namespace {

// The width asks for 2^63 - 3 characters of padding. It must come back as an error value before
// any attempt to build the text.
TEST(StrMethods, PaddingBeyondMemoryIsRefused) {
  const PyValue text = make_str("ab");
  for (const char* method : {"center", "ljust", "rjust", "zfill"}) {
    const PyValue width[] = {PyValue::from_int(INT64_MAX)};
    PyResult<PyValue> r = call_method(text, method, width);
    // The error is read next, so a success has to end the test here.
    ASSERT_TRUE(r.failed()) << method;
    EXPECT_EQ(r.error().debug_text(), "Unsupported(\"a repetition beyond memory\")") << method;
  }
}

}  // namespace
}  // namespace ov::py
