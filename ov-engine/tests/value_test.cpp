/*
 * Pins down how Python-style values are stored, converted, tested for truth and shared, and how
 * the work limit stops operations. Failures are compared by their printed text, so the wording of
 * an error counts as behaviour here. The work limit and its counter outlive a single call, so the
 * test that arms the limit also disarms it.
 */
#include "py/value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "py/arith.h"
#include "py/compare.h"
#include "py/work_limit.h"
#include "py_test_support.h"
#include "support/defect.h"

namespace ov::py {
namespace {

using namespace ov::py::testing;

TEST(Value, IntegerRepresentationIsCanonical) {
  EXPECT_TRUE(normalize_bigint(num::BigInt("-9223372036854775808")).is(PyValueTag::Int));
  EXPECT_TRUE(normalize_bigint(num::BigInt("9223372036854775808")).is(PyValueTag::BigInt));
  num::BigInt huge;
  // This number has 4194306 bits. Integers just past 64 bits are still held as BigInt, so the
  // refusal here is about sheer size, despite its wording.
  mpz_ui_pow_ui(huge.get_mpz_t(), 2, 4194305);
  EXPECT_EQ(show(bigint_to_value(std::move(huge))), "Unsupported(\"an integer beyond 64 bits\")");
}

TEST(Value, Conversions) {
  EXPECT_EQ(show_plain(to_i64(B(true))), "1");
  EXPECT_EQ(show_plain(to_i64(F(2.0))), "Type(\"an integer is required\")");
  EXPECT_EQ(show_plain(to_i64(Big("1180591620717411303424"))),
            "Unsupported(\"an integer beyond 64 bits\")");
  EXPECT_EQ(value_to_f64(None()).error().debug_text(), "Type(\"a number is required\")");
  EXPECT_EQ(value_to_f64(C(1, 0)).error().debug_text(), "Type(\"a number is required\")");
  // 10^400 is a valid integer but exceeds the largest double, about 1.8e308, so the conversion
  // reports an error instead of giving infinity.
  EXPECT_EQ(value_to_f64(op_pow(I(10), I(400)).value()).error().debug_text(), "Overflow");
  EXPECT_EQ(value_to_f64(Big("9007199254740993")).value(), 9007199254740992.0);  // ties to even
  EXPECT_EQ(value_to_f64(Frac(1, 3)).value(), 1.0 / 3);
}

TEST(Value, Truthiness) {
  struct Case {
    const char* label;
    PyValue v;
    bool truthy;
  };
  const Case cases[] = {
      {"nan", F(NAN), true},          {"-0.0", F(-0.0), false},     {"0j", C(0, 0), false},
      {"0/1", Frac(0, 1), false},     {"''", S(""), false},         {"set()", Set({}), false},
      {"[0]", L({I(0)}), true},       {"{}", D({}), false},         {"None", None(), false},
      {"big", Big("-18446744073709551616"), true},
      {"function", make_function([](std::span<const PyValue>) -> PyResult<PyValue> {
         return PyValue();
       }),
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(is_truthy(c.v), c.truthy) << c.label;
}

TEST(Value, CopiesShareTheirCell) {
  PyValue a = L({I(1)});
  PyValue b = a;
  list_cell(b).items.push_back(I(2));
  EXPECT_EQ(value_repr(a), "[1, 2]");
  EXPECT_EQ(list_cell(a).refs, 2u);
}

TEST(Value, WriterMeetingAReaderIsADefect) {
  PyValue list = L({I(1)});
  ReadBorrow reading(list_cell(list));
  // The read borrow lasts until the end of the scope, so it is still held when the writer asks for
  // the same cell.
  EXPECT_THROW(WriteBorrow writing(list_cell(list)), InternalDefect);
}

TEST(WorkLimit, TripsAfterTheAllowanceAndDisarms) {
  arm_work_limit(5);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(op_add(I(1), I(1)).ok()) << i;
  EXPECT_EQ(show(op_mul(I(1), I(1))), "Unsupported(\"work limit\")");
  // Once tripped, the limit keeps refusing, and comparisons draw on the same allowance as
  // arithmetic.
  EXPECT_EQ(show_plain(op_lt(I(1), I(2))), "Unsupported(\"work limit\")");
  EXPECT_TRUE(op_pow(I(2), I(2)).ok());  // power does not tick
  EXPECT_TRUE(disarm_work_limit());
  EXPECT_FALSE(disarm_work_limit());
  // Counting goes on with no limit armed; only the difference is compared, because earlier
  // operations have already moved the counter.
  uint64_t before = work_counter();
  EXPECT_TRUE(op_sub(I(1), I(1)).ok());
  EXPECT_EQ(work_counter(), before + 1);
}

}  // namespace
}  // namespace ov::py
