// call_method's dispatch: which receiver kinds have which names, the unknown-name
// messages, and the shared argument readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "py/method_table.h"
#include "py/methods.h"
#include "py_test_support.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;

// The calls pass no arguments, so a name must be refused before any argument is read: a dict's
// "index" reports Unsupported, not a missing argument. The message prefix depends on the receiver,
// with str and set named and the other kinds not.
TEST(MethodDispatch, UnknownNamesPerReceiver) {
  struct Case {
    PyValue receiver;
    const char* name;
    const char* expected;
  };
  // The body must not run in this test: the argument list is empty, so args[0] would read past its
  // end.
  const PyValue identity = make_function([](std::span<const PyValue> args) -> PyResult<PyValue> {
    return args[0];
  });
  const Case cases[] = {
      {S("x"), "frobnicate", "Unsupported(\"str.frobnicate\")"},
      {L({}), "frobnicate", "Unsupported(\"method .frobnicate\")"},
      {T({}), "append", "Unsupported(\"method .append\")"},
      {D({}), "index", "Unsupported(\"method .index\")"},
      {D({}), "count", "Unsupported(\"method .count\")"},
      {Set({}), "index", "Unsupported(\"method set.index\")"},
      {None(), "get", "Unsupported(\"method .get\")"},
      {B(true), "index", "Unsupported(\"method .index\")"},
      {I(3), "index", "Unsupported(\"method .index\")"},
      {F(3.5), "index", "Unsupported(\"method .index\")"},
      {C(1, 2), "conjugate", "Unsupported(\"method .conjugate\")"},
      {Frac(1, 3), "limit_denominator", "Unsupported(\"method .limit_denominator\")"},
      {Big("1180591620717411303424"), "bit_length", "Unsupported(\"method .bit_length\")"},
      {identity, "__call__", "Unsupported(\"method .__call__\")"},
      {L({}), "", "Unsupported(\"method .\")"},
      {L({}), "APPEND", "Unsupported(\"method .APPEND\")"},
      {L({}), "append_", "Unsupported(\"method .append_\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.receiver) + "." + c.name);
    EXPECT_EQ(show(call_method(c.receiver, c.name, {})), c.expected);
  }
}

// The same name means a substring search on a str and an element search on a list or tuple. The
// two missing-argument texts differ too, which shows that the receiver's kind picks the code that
// reads the argument.
TEST(MethodDispatch, IndexAndCountBelongToTheReceiversKind) {
  const PyValue arg[] = {S("b")};
  EXPECT_EQ(show(call_method(S("abc"), "index", arg)), "int 1");
  EXPECT_EQ(show(call_method(L({S("a"), S("b")}), "index", arg)), "int 1");
  EXPECT_EQ(show(call_method(T({S("b")}), "count", arg)), "int 1");
  EXPECT_EQ(show(call_method(S("abc"), "count", {})), "Type(\"missing argument\")");
  EXPECT_EQ(show(call_method(L({}), "count", {})), "Type(\"count() missing an argument\")");
}

TEST(MethodDispatch, ArgumentReaders) {
  const PyValue args[] = {S("a"), I(1)};
  // Positions count from 0, so with two arguments position 2 is the first missing one. The name
  // passed in appears only in the error text.
  EXPECT_EQ(show(method_arg(args, 1, "get")), "int 1");
  EXPECT_EQ(show(method_arg(args, 2, "get")), "Type(\"get() missing an argument\")");
  EXPECT_EQ(str_method_arg(args, 0).value(), "a");
  EXPECT_EQ(str_method_arg(args, 1).error().debug_text(), "Type(\"a str is required\")");
  EXPECT_EQ(str_method_arg(args, 2).error().debug_text(), "Type(\"missing argument\")");
}

TEST(MethodDispatch, ArgumentsAreBorrowedNotChanged) {
  PyValue list = L({I(1)});
  const PyValue args[] = {list};
  ASSERT_TRUE(call_method(L({}), "extend", args).ok());
  ASSERT_TRUE(call_method(D({}), "get", args).ok());
  EXPECT_EQ(value_repr(args[0]), "[1]");
  // The repr check above catches changed contents; this one catches the argument being replaced by
  // an equal copy.
  EXPECT_TRUE(args[0].same_cell(list));
}

// Misses matter as much as hits: a lookup that compared only a prefix or the first eight bytes
// would confuse these names.
TEST(MethodTable, ComparesWholeNames) {
  enum class Id { Short, Eight, LongA, LongB, LongerA };
  static constexpr auto table = make_method_table<Id>({
      {"get", Id::Short},
      {"abcdefgh", Id::Eight},
      {"abcdefghij", Id::LongA},
      {"abcdefghik", Id::LongB},  // same length and first eight bytes as LongA
      {"abcdefghijk", Id::LongerA},
  });
  EXPECT_EQ(table.find("get"), Id::Short);
  EXPECT_EQ(table.find("abcdefgh"), Id::Eight);
  EXPECT_EQ(table.find("abcdefghij"), Id::LongA);
  EXPECT_EQ(table.find("abcdefghik"), Id::LongB);
  EXPECT_EQ(table.find("abcdefghijk"), Id::LongerA);
  EXPECT_EQ(table.find("ge"), std::nullopt);
  // The explicit length keeps the NUL in the view. Built from the literal alone, the view would
  // stop at "get" and find Short.
  EXPECT_EQ(table.find(std::string_view("get\0", 4)), std::nullopt);  // a NUL is a byte too
  // Nine bytes: one longer than "abcdefgh" and a prefix of the three longer names, yet equal to
  // none.
  EXPECT_EQ(table.find("abcdefghi"), std::nullopt);
  EXPECT_EQ(table.find(""), std::nullopt);
}

}  // namespace
}  // namespace ov::py
