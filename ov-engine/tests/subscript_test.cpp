// Subscripts, slices, len, loops and calls. Expected texts are Python's repr of
// the same expression (python3 -c "print(repr(<expr>))").
#include "py/subscript.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "py/convert.h"
#include "py/repr.h"

namespace ov::py {
namespace {

PyValue I(int64_t i) { return PyValue::from_int(i); }
PyValue S(std::string_view s) { return make_str(s); }
PyValue L(std::vector<PyValue> items) { return make_list(std::move(items)); }
// Takes decimal text because the values wanted here do not fit an int64_t.
PyValue big(const char* decimal) { return normalize_bigint(num::BigInt(decimal)); }

// Puts failures in the same string form as values, behind "error ", so that one expected column
// serves both.
std::string repr_of(const PyResult<PyValue>& r) {
  if (r.failed()) return "error " + r.error().debug_text();
  return value_repr(r.value());
}

// For calls that should fail: an unexpected success shows its value instead of reading an error
// that is not there.
std::string error_of(const PyResult<PyValue>& r) {
  return r.failed() ? r.error().debug_text() : "value " + value_repr(r.value());
}

// The text is four bytes but three characters, so the valid positions run from -3 to 2 and the
// length is 3.
TEST(Subscript, StrIsIndexedByCharacter) {
  PyValue s = S("a\xC3\xA9z");  // "aéz": the middle character takes two bytes
  EXPECT_EQ(repr_of(get_item(s, I(1))), "'\xC3\xA9'");
  EXPECT_EQ(repr_of(get_item(s, I(-1))), "'z'");
  EXPECT_EQ(repr_of(builtin_len(s)), "3");
  EXPECT_EQ(error_of(get_item(s, I(3))), "Index");
  EXPECT_EQ(error_of(get_item(s, I(-4))), "Index");
}

// A negative key has the length added: -3 + 3 = 0 gives 10, while -4 stays below 0 and fails. A
// bool counts as 0 or 1, but a float is refused even when it is whole. The last key is 2^64, which
// is Unsupported and not an Index error.
TEST(Subscript, PositionKeys) {
  struct Case {
    PyValue key;
    std::string expected;
  };
  const Case cases[] = {
      {PyValue::from_bool(true), "20"},
      {I(-1), "30"},
      {I(-3), "10"},
      {I(3), "error Index"},
      {I(-4), "error Index"},
      {PyValue::from_float(1.0), "error Type(\"an integer is required\")"},
      {S("1"), "error Type(\"an integer is required\")"},
      {big("18446744073709551616"), "error Unsupported(\"an integer beyond 64 bits\")"},
  };
  PyValue list = L({I(10), I(20), I(30)});
  PyValue tuple = make_tuple({I(10), I(20), I(30)});
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.key));
    EXPECT_EQ(repr_of(get_item(list, c.key)), c.expected);
    EXPECT_EQ(repr_of(get_item(tuple, c.key)), c.expected);
  }
}

// Keys that compare equal find the same entry, so 1.0 and true both reach the int key 1. A float
// is therefore fine here, though it is refused as a list position.
TEST(Subscript, DictLookUpByEquality) {
  PyValue d = make_dict({{I(1), S("one")}, {S("k"), I(2)}});
  EXPECT_EQ(repr_of(get_item(d, PyValue::from_float(1.0))), "'one'");
  EXPECT_EQ(repr_of(get_item(d, PyValue::from_bool(true))), "'one'");
  EXPECT_EQ(repr_of(get_item(d, S("k"))), "2");
  // The message of a missing key is its repr: quoted for a str.
  EXPECT_EQ(error_of(get_item(d, S("x"))), "Key(\"'x'\")");
  EXPECT_EQ(error_of(get_item(d, I(5))), "Key(\"5\")");
}

// A set belongs here although it has a length and can be sliced: it has no lookup by key or
// position.
TEST(Subscript, KindsWithoutItems) {
  for (const PyValue& v : {I(5), PyValue(), make_set({I(1)})}) {
    SCOPED_TRACE(value_repr(v));
    EXPECT_EQ(error_of(get_item(v, I(0))), "Type(\"object is not subscriptable\")");
  }
}

TEST(Subscript, SetItem) {
  PyValue list = L({I(1), I(2), I(3)});
  EXPECT_TRUE(set_item(list, I(-1), I(9)).ok());
  EXPECT_EQ(value_repr(list), "[1, 2, 9]");
  PyStatus out_of_range = set_item(list, I(3), I(0));
  ASSERT_TRUE(out_of_range.failed());
  EXPECT_EQ(out_of_range.error().kind, PyErrorKind::Index);
  EXPECT_FALSE(set_item(list, PyValue::from_float(0.0), I(0)).ok());
  // Both refused assignments must leave the list as it was.
  EXPECT_EQ(value_repr(list), "[1, 2, 9]");

  // The stored key stays: assigning under 1.0 keeps the int key 1.
  PyValue d = make_dict({{I(1), S("a")}});
  EXPECT_TRUE(set_item(d, PyValue::from_float(1.0), S("b")).ok());
  EXPECT_TRUE(set_item(d, S("new"), I(2)).ok());
  EXPECT_EQ(value_repr(d), "{1: 'b', 'new': 2}");

  // Being readable by position is not enough: a tuple and a str are refused with the same message
  // as an int.
  for (const PyValue& v : {make_tuple({I(1)}), S("ab"), I(1)}) {
    SCOPED_TRACE(value_repr(v));
    PyStatus r = set_item(v, I(0), I(0));
    ASSERT_TRUE(r.failed());
    EXPECT_EQ(r.error().debug_text(), "Type(\"object does not support item assignment\")");
  }
}

// A negative bound has the length added, then both are clamped to 0..length. For five items -2
// becomes 3, -100 becomes 0 and 100 becomes 5. A stop at or before the start gives an empty
// result, not an error.
TEST(Subscript, Slices) {
  using Bound = std::optional<int64_t>;
  PyValue list = L({I(0), I(1), I(2), I(3), I(4)});
  struct Case {
    PyValue container;
    // An empty optional stands for a bound left out, as in [1:].
    Bound start, stop;
    std::string expected;
  };
  // A list, tuple or str slice keeps its kind, while a dict gives a list of its keys and a set a
  // list of its items. An int fails as not iterable, a different message from the one get_item
  // gives.
  const Case cases[] = {
      {list, -2, {}, "[3, 4]"},
      {list, 1, -1, "[1, 2, 3]"},
      {list, 10, {}, "[]"},
      {list, {}, 100, "[0, 1, 2, 3, 4]"},
      {list, -100, 2, "[0, 1]"},
      {list, 3, 1, "[]"},
      {list, {}, -100, "[]"},
      {make_tuple({I(1), I(2), I(3)}), 1, {}, "(2, 3)"},
      {S("a\xC3\xA9z!"), 1, 3, "'\xC3\xA9z'"},
      {S("a\xC3\xA9z!"), -2, {}, "'z!'"},
      {make_dict({{I(1), I(2)}, {I(3), I(4)}}), {}, {}, "[1, 3]"},
      {make_set({I(1), I(2)}), 1, {}, "[2]"},
      {I(5), {}, {}, "error Type(\"object is not iterable\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.container) + "[" + (c.start ? std::to_string(*c.start) : "") + ":" +
                 (c.stop ? std::to_string(*c.stop) : "") + "]");
    EXPECT_EQ(repr_of(get_slice(c.container, c.start, c.stop)), c.expected);
  }
}

// A dict counts its entries, not keys and values apart: two pairs give 2.
TEST(Subscript, Len) {
  struct Case {
    PyValue v;
    std::string expected;
  };
  const Case cases[] = {
      {S(""), "0"},
      {L({I(1), I(2)}), "2"},
      {make_tuple({I(1)}), "1"},
      {make_dict({{I(1), I(2)}, {I(3), I(4)}}), "2"},
      {make_set({I(1), I(2), I(3)}), "3"},
      {I(3), "error Type(\"object has no len()\")"},
      {PyValue(), "error Type(\"object has no len()\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(value_repr(c.v));
    EXPECT_EQ(repr_of(builtin_len(c.v)), c.expected);
  }
}

// Uses up the iterator it is given. Each repr is followed by a space, so the expected texts end in
// one.
std::string visit_all(PyIter& it) {
  std::string seen;
  while (std::optional<PyValue> v = list_iter_next(it)) seen += value_repr(*v) + " ";
  return seen;
}

// The iterator reads the live list on each step. Here 1 appends 3, 2 appends 4, 3 appends 5 and 4
// appends 6; then 5 and 6 append nothing, which is what ends the loop.
TEST(SubscriptIteration, ListLoopSeesItemsAppendedByTheBody) {
  PyValue list = L({I(1), I(2)});
  PyResult<PyIter> it = make_iterator(list);
  ASSERT_TRUE(it.ok());
  std::string seen;
  while (std::optional<PyValue> v = list_iter_next(it.value())) {
    seen += value_repr(*v) + " ";
    int64_t x = v->as_int();
    if (x < 5) list_cell(list).items.push_back(I(x + 2));  // list.append outside a borrow
  }
  EXPECT_EQ(seen, "1 2 3 4 5 6 ");
}

// The keys are taken when the iterator is made, so 'c', added afterwards, is not visited. They
// come in insertion order: 'b' before 'a'.
TEST(SubscriptIteration, OtherIterablesAreSnapshots) {
  PyValue d = make_dict({{S("b"), I(1)}, {S("a"), I(2)}});
  PyResult<PyIter> it = make_iterator(d);
  ASSERT_TRUE(it.ok());
  ASSERT_TRUE(set_item(d, S("c"), I(3)).ok());
  EXPECT_EQ(visit_all(it.value()), "'b' 'a' ");

  // A str is walked by character, so the two bytes of "é" arrive as one item.
  PyResult<PyIter> chars = make_iterator(S("x\xC3\xA9"));
  ASSERT_TRUE(chars.ok());
  EXPECT_EQ(visit_all(chars.value()), "'x' '\xC3\xA9' ");

  PyResult<PyIter> bad = make_iterator(I(5));
  ASSERT_TRUE(bad.failed());
  EXPECT_EQ(bad.error().debug_text(), "Type(\"object is not iterable\")");
}

TEST(SubscriptCall, FunctionValuesOnly) {
  // Reads args[0] unchecked, so it relies on call_value passing on its one argument, and on that
  // being an int.
  PyValue twice = make_function([](std::span<const PyValue> args) -> PyResult<PyValue> {
    return PyValue::from_int(2 * args[0].as_int());
  });
  EXPECT_EQ(repr_of(call_value(twice, I(21))), "42");
  EXPECT_EQ(error_of(call_value(L({}), I(1))), "Type(\"object is not callable\")");
}

}  // namespace
}  // namespace ov::py
