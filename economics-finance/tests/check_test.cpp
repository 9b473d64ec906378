/*
 * Tests how two runs of a procedure are compared and how a body's result is turned into an answer.
 * The residual tables hand pairs of dicts to check_residual and read the largest relative
 * difference, or the error, as one string. The wrapper tests call a stub body themselves, pass its
 * result to check_procedure_result with the same capability, and look at which variant comes back.
 * Two pieces of process-wide state matter: the work counter, read as a difference, and OV_DEBUG,
 * set for one call and then removed.
 */
#include "procedures/check.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

#include "procedures/script.h"
#include "py/repr.h"
#include "py/work_limit.h"

namespace ef {
namespace {

// The key is fixed, so two of these dicts can differ only in the value.
PyValue dict1(PyValue v) { return result_dict({{"x", std::move(v)}}); }

// Folds success and failure into one string, so a row can expect "inf" or "ZeroDivision" in the
// same column.
std::string residual(const PyValue& first, const PyValue& second) {
  PyResult<PyValue> r = check_residual(first, second);
  if (r.failed()) return r.error().debug_text();
  return value_repr(r.value());
}

TEST(CheckResidual, ComparesTheRerunItems) {
  struct Case {
    const char* label;
    PyValue first, second;
    std::string expected;
  };
  PyValue list12 = make_list({F(1.0), F(2.0)});
  // The rerun's items drive the comparison: a key found only in the first dict is passed over, one
  // found only in the rerun gives inf. A tiny difference counts as 0.0, as 1e-20 against 2e-20
  // shows; a larger one is divided by the larger magnitude, here 0.1 / 1.1. A bool gives inf even
  // when both sides agree, while equal strs give 0.0. Against a NaN, 1.0 leaves the residual at
  // 0.0, but 0.0 ends in a division by zero.
  const Case cases[] = {
      {"same", dict1(F(2.0)), dict1(F(2.0)), "0.0"},
      {"tiny absolute", dict1(F(1e-20)), dict1(F(2e-20)), "0.0"},
      {"relative", dict1(F(1.0)), dict1(F(1.1)), value_repr(F(std::fabs(1.0 - 1.1) / 1.1))},
      {"missing in rerun", result_dict({{"x", F(1.0)}, {"y", F(2.0)}}), dict1(F(1.0)), "0.0"},
      {"extra in rerun", dict1(F(1.0)), result_dict({{"x", F(1.0)}, {"y", F(2.0)}}), "inf"},
      {"bool first", dict1(B(true)), dict1(B(true)), "inf"},
      {"equal strs", dict1(S("a")), dict1(S("a")), "0.0"},
      {"list vs tuple", dict1(list12), dict1(make_tuple({F(1.0), F(2.0)})), "0.0"},
      {"shorter list", dict1(list12), dict1(make_list({F(1.0)})), "inf"},
      {"zero vs nan", dict1(F(0.0)), dict1(F(NAN)), "ZeroDivision"},
      {"one vs nan", dict1(F(1.0)), dict1(F(NAN)), "0.0"},
      {"not a dict", dict1(F(1.0)), make_list({}), "Unsupported(\"method .items\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(residual(c.first, c.second), c.expected) << c.label;
}

// Numbers of both kinds, the way the script operations compare them: ints exactly, mixed
// pairs as doubles, differences that overflow, ints too large to be exact doubles; and the
// work steps counted as those operations count them (three, or five past the tiny bound).
TEST(CheckResidual, ComparesNumbersAsTheScriptOperationsDo) {
  struct Case {
    const char* label;
    PyValue first, second;
    std::string expected;
    uint64_t steps;
  };
  // 2^52 and 2^52 + 2 both convert to double exactly, so the expected 2 / (2^52 + 2) is rounded
  // once, in the division.
  const int64_t big = int64_t{1} << 52;
  // The larger magnitude divides whichever side it is on: 3.0 against 2 gives 1 / 3, not 1 / 2,
  // and -4 against -5.0 gives 1 / 5. With two items the larger residual wins, 1 / 8 over 0, and
  // the steps add up: 3 for the equal x and 5 for y make 8.
  const Case cases[] = {
      {"equal floats", dict1(F(2.0)), dict1(F(2.0)), "0.0", 3},
      {"ints", dict1(I(2)), dict1(I(3)), value_repr(F(1.0 / 3.0)), 5},
      {"float and int", dict1(F(3.0)), dict1(I(2)), value_repr(F(1.0 / 3.0)), 5},
      {"negative int and float", dict1(I(-4)), dict1(F(-5.0)), "0.2", 5},
      {"difference overflows", dict1(F(1e308)), dict1(F(-1e308)), "inf", 5},
      {"rerun infinite", dict1(F(1.0)), dict1(F(INFINITY)), "0.0", 5},
      {"large ints", dict1(I(big)), dict1(I(big + 2)), value_repr(F(2.0 / double(big + 2))), 5},
      {"two items", result_dict({{"x", F(1.0)}, {"y", I(7)}}),
       result_dict({{"x", F(1.0)}, {"y", I(8)}}), value_repr(F(1.0 / 8.0)), 8},
  };
  for (const Case& c : cases) {
    // The counter is a running total, so only the difference belongs to this row; the dicts were
    // built with the table and are not in it.
    const uint64_t before = ov::py::work_counter();
    EXPECT_EQ(residual(c.first, c.second), c.expected) << c.label;
    EXPECT_EQ(ov::py::work_counter() - before, c.steps) << c.label;
  }
}

// A body that fails in a chosen way, to see how the wrapper answers.
PyResult<PyValue> fails_with_value_error(std::span<const PyValue>) {
  return value_error("years must be positive");
}
PyResult<PyValue> divides_by_zero(std::span<const PyValue>) { return zero_division_error(); }
// Succeeds, but with something other than a dict, which the wrapper must answer with
// ProcedureNoAnswer.
PyResult<PyValue> returns_a_list(std::span<const PyValue>) { return make_list({}); }
PyResult<PyValue> returns_a_dict(std::span<const PyValue>) { return dict1(F(1.5)); }

TEST(CheckProcedureResult, MapsTheBodysResult) {
  const Capability invalid{"t", fails_with_value_error, {}};
  const Capability zero{"t", divides_by_zero, {}};
  const Capability list{"t", returns_a_list, {}};
  const Capability dict{"t", returns_a_dict, {}};
  ov::CoercedInputs none;

  auto r = check_procedure_result(invalid, invalid.body({}), none);
  // This has to be an ASSERT placed before std::get, which throws when the variant holds another
  // type.
  ASSERT_TRUE(std::holds_alternative<ov::ProcedureInvalid>(r));
  EXPECT_EQ(std::get<ov::ProcedureInvalid>(r).message, "years must be positive");

  // The variable and the capture must both be in place before the call that writes the message.
  // The text is compared with EXPECT, so a mismatch does not skip unsetenv and leave the setting
  // on for later tests.
  setenv("OV_DEBUG", "", 1);
  ::testing::internal::CaptureStderr();
  r = check_procedure_result(zero, zero.body({}), none);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "internal error: ZeroDivision\n");
  unsetenv("OV_DEBUG");
  EXPECT_TRUE(std::holds_alternative<ov::ProcedureNoAnswer>(r));

  r = check_procedure_result(list, list.body({}), none);
  EXPECT_TRUE(std::holds_alternative<ov::ProcedureNoAnswer>(r));

  // The body returns 1.5 on every call, so runs of it cannot differ and the residual is exactly
  // 0.0.
  r = check_procedure_result(dict, dict.body({}), none);
  ASSERT_TRUE(std::holds_alternative<ov::ProcedureSolved>(r));
  EXPECT_EQ(std::get<ov::ProcedureSolved>(r).residual, 0.0);
}

PyResult<PyValue> overflows(std::span<const PyValue>) { return overflow_error(); }
PyResult<PyValue> divides_by_zero_because_too_small(std::span<const PyValue>) {
  return zero_division_because("x is too small");
}
PyResult<PyValue> returns_an_infinity(std::span<const PyValue>) { return dict1(F(INFINITY)); }
// The NaN sits one level down, behind a finite item, so a look at the dict's direct values alone
// would miss it.
PyResult<PyValue> returns_a_nan_in_a_list(std::span<const PyValue>) {
  return dict1(make_list({F(1.0), F(NAN)}));
}

// A result beyond the doubles, and a division by zero whose reason the procedure gives,
// are told apart from the other failures, so that the answer can say what to change.
TEST(CheckProcedureResult, MarksResultsBeyondTheDoubles) {
  ov::CoercedInputs none;
  const Capability overflow{"t", overflows, {}};
  // An overflow raised as an error leaves no values, so the flag is read from ProcedureNoAnswer;
  // the table below covers non-finite numbers that arrive as outputs.
  auto r = check_procedure_result(overflow, overflow.body({}), none);
  ASSERT_TRUE(std::holds_alternative<ov::ProcedureNoAnswer>(r));
  EXPECT_TRUE(std::get<ov::ProcedureNoAnswer>(r).beyond_range);

  const Capability zero{"t", divides_by_zero, {}};
  r = check_procedure_result(zero, zero.body({}), none);
  ASSERT_TRUE(std::holds_alternative<ov::ProcedureNoAnswer>(r));
  EXPECT_FALSE(std::get<ov::ProcedureNoAnswer>(r).beyond_range);
  EXPECT_EQ(std::get<ov::ProcedureNoAnswer>(r).reason, "");  // a defect: nothing to tell

  const Capability explained{"t", divides_by_zero_because_too_small, {}};
  r = check_procedure_result(explained, explained.body({}), none);
  ASSERT_TRUE(std::holds_alternative<ov::ProcedureNoAnswer>(r));
  EXPECT_EQ(std::get<ov::ProcedureNoAnswer>(r).reason, "x is too small");

  struct Case {
    Capability capability;
    bool beyond_range;
  };
  // An infinity or a NaN among the outputs still counts as solved, but with the flag set.
  const Case cases[] = {
      {{"t", returns_a_dict, {}}, false},
      {{"t", returns_an_infinity, {}}, true},
      {{"t", returns_a_nan_in_a_list, {}}, true},
  };
  for (const Case& c : cases) {
    r = check_procedure_result(c.capability, c.capability.body({}), none);
    ASSERT_TRUE(std::holds_alternative<ov::ProcedureSolved>(r));
    EXPECT_EQ(std::get<ov::ProcedureSolved>(r).beyond_range, c.beyond_range);
  }
}

TEST(CheckDiagnostics, TextsOfErrorsAndResiduals) {
  // An error prints as its kind, followed by the quoted message if it has one. Control characters
  // and U+2028 become hex escapes, while a printable accented letter stays as it is. Residuals
  // print without an exponent, and a whole number has no ".0".
  EXPECT_EQ(py_error_debug(value_error("say \"hi\"\n")), "Value(\"say \\\"hi\\\"\\n\")");
  EXPECT_EQ(py_error_debug(index_error()), "Index");
  EXPECT_EQ(quoted_debug("a\x1b \u0085 \u2028 \u00e9"), "\"a\\u{1b} \\u{85} \\u{2028} \u00e9\"");
  EXPECT_EQ(residual_text(1e-7), "0.0000001");
  EXPECT_EQ(residual_text(2.0), "2");
  EXPECT_EQ(residual_text(NAN), "NaN");
  EXPECT_EQ(residual_text(INFINITY), "inf");
}

}  // namespace
}  // namespace ef
