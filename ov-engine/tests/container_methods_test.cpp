// list, tuple, dict and set methods through call_method: the result and the
// receiver afterwards. Rows marked "Python:" differ from Python on purpose (lists
// take set-style methods, sets keep insertion order); the rest agree with python3
// (python3 -c "s = {1, 2}; r = s.union([2, 3], 'a'); print(repr(r), s)").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "py/methods.h"
#include "py_test_support.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;

// A call changes the receiver in place even though the row is const, so give each row a container
// of its own; a shared one would carry changes into the next row.
struct MethodCase {
  PyValue receiver;
  const char* name;
  std::vector<PyValue> args;
  const char* result;  // show() of the result, or the error's debug text
  const char* after;   // repr of the receiver after the call
};

void check_cases(const std::vector<MethodCase>& cases) {
  for (const MethodCase& c : cases) {
    // The repr is taken before the call, as the method may change the receiver and the trace
    // should show what it was called on, for example "[1].append('x')".
    const std::string before = value_repr(c.receiver);
    std::string call = before + "." + c.name + "(";
    for (size_t i = 0; i < c.args.size(); ++i) call += (i ? ", " : "") + value_repr(c.args[i]);
    SCOPED_TRACE(call + ")");
    EXPECT_EQ(show(call_method(c.receiver, c.name, c.args)), c.result);
    // Must follow the call above: this is the check that a method changed the receiver, or that a
    // failed one left it alone.
    EXPECT_EQ(value_repr(c.receiver), c.after);
  }
}

// Builds a new dict on each call, so a pop or clear in one row does not reach the others.
PyValue abc_dict() { return D({{S("a"), I(1)}, {S("b"), I(2)}}); }

TEST(ListMethods, AddAndRemove) {
  // insert clamps its position instead of failing: -10 goes to the front, 10 to the end, and -1
  // lands before the last item, giving [1, 9, 2]. remove compares by value and takes the first
  // match only, so 1.0 turns [1, 2, 1] into [2, 1]. The error rows leave the list as it was.
  check_cases({
      {L({I(1)}), "append", {S("x")}, "NoneType None", "[1, 'x']"},
      {L({}), "append", {}, "Type(\"append() missing an argument\")", "[]"},
      {L({I(1)}), "extend", {T({I(2), I(3)})}, "NoneType None", "[1, 2, 3]"},
      {L({I(1)}), "extend", {I(5)}, "Type(\"object is not iterable\")", "[1]"},
      {L({I(1), I(2)}), "insert", {I(-10), I(0)}, "NoneType None", "[0, 1, 2]"},
      {L({I(1), I(2)}), "insert", {I(10), I(3)}, "NoneType None", "[1, 2, 3]"},
      {L({I(1), I(2)}), "insert", {I(-1), I(9)}, "NoneType None", "[1, 9, 2]"},
      {L({I(1)}), "insert", {I(0)}, "Type(\"insert() missing an argument\")", "[1]"},
      {L({I(1)}), "insert", {F(0.0), I(0)}, "Type(\"an integer is required\")", "[1]"},
      {L({I(1), I(2), I(1)}), "remove", {F(1.0)}, "NoneType None", "[2, 1]"},
      {L({I(1)}), "remove", {I(3)}, "Value(\"list.remove(x): x not in list\")", "[1]"},
      {L({I(1), I(2)}), "clear", {}, "NoneType None", "[]"},
      {L({I(1), I(2), I(3)}), "reverse", {}, "NoneType None", "[3, 2, 1]"},
  });
}

TEST(ListMethods, Pop) {
  // Unlike insert, pop does not clamp. With three items the valid positions run from -3 to 2, so 3
  // and -4 both give Index and remove nothing.
  check_cases({
      {L({}), "pop", {}, "Index", "[]"},
      {L({}), "pop", {F(1.0)}, "Index", "[]"},  // Python: TypeError (empty is checked first)
      {L({I(1), I(2), I(3)}), "pop", {}, "int 3", "[1, 2]"},
      {L({I(1), I(2), I(3)}), "pop", {I(-1)}, "int 3", "[1, 2]"},
      {L({I(1), I(2), I(3)}), "pop", {I(0)}, "int 1", "[2, 3]"},
      {L({I(1), I(2), I(3)}), "pop", {I(3)}, "Index", "[1, 2, 3]"},
      {L({I(1), I(2), I(3)}), "pop", {I(-4)}, "Index", "[1, 2, 3]"},
      {L({I(1)}), "pop", {F(1.0)}, "Type(\"an integer is required\")", "[1]"},
      {L({I(1), I(2)}), "popleft", {}, "int 1", "[2]"},
      {L({}), "popleft", {}, "Index", "[]"},
  });
}

TEST(ListMethods, SearchAndCopy) {
  // The error text carries the repr of the item, so 'b' keeps its quotes and 3 has none. Tuples
  // share the wording and also say "not in list". count goes by equality, which makes 1, 1.0 and
  // True three hits for 1.
  check_cases({
      {L({I(1), I(2)}), "index", {I(3)}, "Value(\"3 is not in list\")", "[1, 2]"},
      {L({I(1), S("a")}), "index", {S("b")}, "Value(\"'b' is not in list\")", "[1, 'a']"},
      {L({I(1), I(2)}), "index", {F(2.0)}, "int 1", "[1, 2]"},
      {L({I(1), F(1.0), B(true)}), "count", {I(1)}, "int 3", "[1, 1.0, True]"},
      {L({I(1)}), "index", {}, "Type(\"index() missing an argument\")", "[1]"},
      {T({I(1), I(2)}), "index", {I(2)}, "int 1", "(1, 2)"},
      {T({I(1), I(2)}), "index", {I(5)}, "Value(\"5 is not in list\")", "(1, 2)"},
      {T({I(1), I(1)}), "count", {B(true)}, "int 2", "(1, 1)"},
      {L({I(1), L({I(2)})}), "copy", {}, "list [1, [2]]", "[1, [2]]"},
  });
}

TEST(ListMethods, SetStyleMethods) {  // Python: lists have no add, discard or update
  // add and update skip an item that is already there, and update also catches repeats within its
  // argument, so the second 3 is dropped. discard removes just the first match, as remove does,
  // but accepts a missing item.
  check_cases({
      {L({I(1), I(2)}), "add", {I(2)}, "NoneType None", "[1, 2]"},
      {L({I(1), I(2)}), "add", {I(3)}, "NoneType None", "[1, 2, 3]"},
      {L({I(1), I(2)}), "update", {L({I(2), I(3), I(3)})}, "NoneType None", "[1, 2, 3]"},
      {L({I(1), I(2), I(1)}), "discard", {I(1)}, "NoneType None", "[2, 1]"},
      {L({I(1)}), "discard", {I(5)}, "NoneType None", "[1]"},
  });
}

TEST(ListMethods, ChangesAreSeenThroughEveryAlias) {
  PyValue a = L({I(1)});
  // Copying a PyValue shares the list, so changes made through a must show up in b.
  PyValue b = a;
  // Extending a list with itself must work from its items as they were at the start. Reading the
  // list while it grows would never reach the end; here [1] becomes [1, 1].
  PyValue same[] = {a};
  ASSERT_TRUE(call_method(a, "extend", same).ok());  // a copy of the old items
  ASSERT_TRUE(call_method(a, "append", std::vector<PyValue>{I(2)}).ok());
  EXPECT_EQ(value_repr(b), "[1, 1, 2]");
  // Taken before the clear below, to prove that copy has its own items while b keeps following a.
  PyValue copy = call_method(a, "copy", {}).value();
  ASSERT_TRUE(call_method(a, "clear", {}).ok());
  EXPECT_EQ(value_repr(copy), "[1, 1, 2]");
}

TEST(DictMethods, GetAndPop) {
  // Keys match by equality, so 1.0 and True both find the key 1. Arguments past the default are
  // ignored, as the 99 shows. pop on a missing key is a Key error unless a default is given, and
  // then the dict stays unchanged.
  check_cases({
      {abc_dict(), "get", {S("a")}, "int 1", "{'a': 1, 'b': 2}"},
      {abc_dict(), "get", {S("z")}, "NoneType None", "{'a': 1, 'b': 2}"},
      {abc_dict(), "get", {S("z"), I(0)}, "int 0", "{'a': 1, 'b': 2}"},
      {abc_dict(), "get", {S("a"), I(0), I(99)}, "int 1", "{'a': 1, 'b': 2}"},
      {D({{I(1), S("x")}}), "get", {F(1.0)}, "str 'x'", "{1: 'x'}"},
      {D({{I(1), S("x")}}), "get", {B(true)}, "str 'x'", "{1: 'x'}"},
      {D({}), "get", {}, "Type(\"get() missing an argument\")", "{}"},
      {abc_dict(), "pop", {S("a")}, "int 1", "{'b': 2}"},
      {abc_dict(), "pop", {S("z")}, "Key(\"'z'\")", "{'a': 1, 'b': 2}"},
      {abc_dict(), "pop", {S("z"), I(5)}, "int 5", "{'a': 1, 'b': 2}"},
      {abc_dict(), "pop", {}, "Type(\"pop() missing an argument\")", "{'a': 1, 'b': 2}"},
  });
}

TEST(DictMethods, ViewsUpdateCopyClear) {
  // keys, values and items return real lists. update overwrites a known key in its old place and
  // appends new ones: b comes first in the argument, yet the order stays a, b and then c. A list
  // of pairs is refused, and setdefault is not supported.
  check_cases({
      {abc_dict(), "keys", {}, "list ['a', 'b']", "{'a': 1, 'b': 2}"},
      {abc_dict(), "values", {}, "list [1, 2]", "{'a': 1, 'b': 2}"},
      {abc_dict(), "items", {}, "list [('a', 1), ('b', 2)]", "{'a': 1, 'b': 2}"},
      {abc_dict(), "update", {D({{S("b"), I(3)}, {S("a"), I(9)}, {S("c"), I(0)}})},
       "NoneType None", "{'a': 9, 'b': 3, 'c': 0}"},
      {abc_dict(), "update", {L({T({S("a"), I(1)})})},
       "Unsupported(\"dict.update with a non-dict\")", "{'a': 1, 'b': 2}"},
      {abc_dict(), "update", {}, "Type(\"update() missing an argument\")", "{'a': 1, 'b': 2}"},
      {abc_dict(), "copy", {}, "dict {'a': 1, 'b': 2}", "{'a': 1, 'b': 2}"},
      {abc_dict(), "clear", {}, "NoneType None", "{}"},
      {abc_dict(), "setdefault", {S("a")}, "Unsupported(\"method .setdefault\")",
       "{'a': 1, 'b': 2}"},
  });
}

TEST(DictMethods, ResultsShareNothingWithTheDict) {
  PyValue d = abc_dict();
  PyValue items = call_method(d, "items", {}).value();
  PyValue copy = call_method(d, "copy", {}).value();
  // Updating a dict with itself means reading and writing the same entries, and must leave both
  // content and order as they were.
  PyValue self[] = {d};
  ASSERT_TRUE(call_method(d, "update", self).ok());
  EXPECT_EQ(value_repr(d), "{'a': 1, 'b': 2}");
  // Removing 'a' after items and copy were taken shows that neither looks back into the dict; a
  // live view would lose the pair.
  ASSERT_TRUE(call_method(d, "pop", std::vector<PyValue>{S("a")}).ok());
  EXPECT_EQ(value_repr(items), "[('a', 1), ('b', 2)]");
  EXPECT_EQ(value_repr(copy), "{'a': 1, 'b': 2}");
}

TEST(SetMethods, Members) {
  // Adding 2.0 to {1, 2} keeps the member already there, so the repr still reads 2. remove fails
  // on a missing member where discard does not. pop takes the member inserted first, and on an
  // empty set it gives a Key error with its text in quotes.
  check_cases({
      {Set({I(1), I(2)}), "add", {F(2.0)}, "NoneType None", "{1, 2}"},
      {Set({I(1), I(2)}), "add", {I(3)}, "NoneType None", "{1, 2, 3}"},
      {Set({I(1), I(2), I(3)}), "remove", {I(2)}, "NoneType None", "{1, 3}"},
      {Set({I(1)}), "remove", {S("x")}, "Key(\"'x'\")", "{1}"},
      {Set({I(1)}), "discard", {I(5)}, "NoneType None", "{1}"},
      {Set({I(1)}), "add", {}, "Type(\"add() missing an argument\")", "{1}"},
      {Set({I(1)}), "remove", {}, "Type(\"remove() missing an argument\")", "{1}"},
      {Set({I(1), I(2), I(3)}), "pop", {}, "int 1", "{2, 3}"},
      {Set({}), "pop", {}, "Key(\"'pop from an empty set'\")", "set()"},
      {Set({I(1), I(2)}), "clear", {}, "NoneType None", "set()"},
      {Set({I(1), I(2)}), "copy", {}, "set {1, 2}", "{1, 2}"},
  });
}

TEST(SetMethods, Algebra) {
  // Arguments can be any iterable, and a str counts as its characters, so "ab" adds nothing to
  // {'b', 'a'}. Several arguments apply in turn: {1, 2, 3} cut by [2, 3] and then by [3] leaves
  // {3}. Results keep the receiver's order, so intersecting with (3, 2) gives {2, 3}. In
  // symmetric_difference the repeated 3 must count once; toggling it for each occurrence would
  // drop it again.
  check_cases({
      {Set({I(1), I(2)}), "union", {L({I(2), I(3)}), S("a")}, "set {1, 2, 3, 'a'}", "{1, 2}"},
      {Set({I(1), I(2)}), "union", {}, "set {1, 2}", "{1, 2}"},
      {Set({I(1), I(2)}), "update", {L({I(3), F(1.0)})}, "NoneType None", "{1, 2, 3}"},
      {Set({I(1), I(2), I(3)}), "intersection", {L({I(2), I(3)}), L({I(3)})}, "set {3}",
       "{1, 2, 3}"},
      {Set({I(1), I(2)}), "intersection", {}, "set {1, 2}", "{1, 2}"},
      {Set({I(1), I(2), I(3)}), "intersection_update", {T({I(3), I(2)})}, "NoneType None",
       "{2, 3}"},
      {Set({I(1), I(2), I(3)}), "difference", {L({I(1)}), L({I(3)})}, "set {2}", "{1, 2, 3}"},
      {Set({I(1), I(2), I(3)}), "difference_update", {L({I(1)})}, "NoneType None", "{2, 3}"},
      {Set({I(1), I(2)}), "symmetric_difference", {L({I(2), I(3), I(3)})}, "set {1, 3}",
       "{1, 2}"},
      {Set({S("b"), S("a")}), "union", {S("ab")}, "set {'b', 'a'}", "{'b', 'a'}"},  // Python: any order
  });
}

TEST(SetMethods, Tests) {
  // Members compare by value, not by their printed form: the int 1 and the character '1' are
  // disjoint, whereas 1 and True are equal and so overlap. An empty set is a subset of an empty
  // list.
  check_cases({
      {Set({I(1)}), "issubset", {L({I(1), I(2)})}, "bool True", "{1}"},
      {Set({}), "issubset", {L({})}, "bool True", "set()"},
      {Set({I(1), I(3)}), "issubset", {L({I(1), I(2)})}, "bool False", "{1, 3}"},
      {Set({I(1)}), "isdisjoint", {S("1")}, "bool True", "{1}"},
      {Set({I(1)}), "isdisjoint", {L({B(true)})}, "bool False", "{1}"},
      {Set({I(1), I(2)}), "issuperset", {L({I(1)})}, "bool True", "{1, 2}"},
      {Set({I(1), I(2)}), "issuperset", {L({I(3)})}, "bool False", "{1, 2}"},
  });
}

TEST(SetMethods, Errors) {
  // Arguments are checked for being iterable before the method name matters: frobnicate(5)
  // complains about the 5, and without arguments about the name. Even copy, which needs no
  // argument, rejects a 5. update must check all its arguments before changing anything, so the 2
  // from the first list is not added when the second argument fails.
  check_cases({
      {Set({I(1)}), "issubset", {}, "Type(\"issubset() missing an argument\")", "{1}"},
      {Set({I(1)}), "symmetric_difference", {},
       "Type(\"symmetric_difference() missing an argument\")", "{1}"},
      {Set({I(1)}), "copy", {I(5)}, "Type(\"object is not iterable\")", "{1}"},
      {Set({I(1)}), "update", {L({I(2)}), I(5)}, "Type(\"object is not iterable\")", "{1}"},
      {Set({I(1)}), "frobnicate", {}, "Unsupported(\"method set.frobnicate\")", "{1}"},
      {Set({I(1)}), "frobnicate", {I(5)}, "Type(\"object is not iterable\")", "{1}"},
  });
}

}  // namespace
}  // namespace ov::py
