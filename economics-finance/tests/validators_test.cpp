/*
 * Checks the argument validators against a table in which each row runs one validator on a named
 * value and pairs the outcome with the exact text expected. A helper flattens either outcome, the
 * converted value or the error, to one string, so a single comparison covers type, value and
 * message wording. The validators all run while the table is built, before the first comparison.
 */
#include "procedures/validators.h"

#include <gtest/gtest.h>

#include <cmath>

#include "procedures/script.h"
#include "py/repr.h"

namespace ef {
namespace {

// "float 3.0", "int 12", "[1.0, 2.5]" or the error's text.
std::string show(const PyResult<PyValue>& r) {
  // Failure is tested first, so value() is reached only on a result that holds one.
  if (r.failed()) return r.error().debug_text();
  // The type name makes a conversion visible: the int 3 must come back as "float 3.0", and a tuple
  // as a list.
  return std::string(type_name(r.value().tag())) + " " + value_repr(r.value());
}

TEST(Validators, MessagesAndResults) {
  // Passed as the upper limit, a default-constructed PyValue means none: 1000000 passes there,
  // though 100001 is refused where the limit is 100000.
  PyValue no_limit;
  struct Case {
    const char* label;
    PyResult<PyValue> result;
    std::string expected;
  };
  // The rows pin the edges. Rate bounds are exclusive (-1.0 and 1.0 are both refused, 0.9999
  // passes), while require_between accepts its bound 1.0. A lower rate bound of -1e-300 therefore
  // lets 0.0 through, and the message still prints it as 0. True is refused as a number, and 12.0
  // becomes the int 12.
  const Case cases[] = {
      {"positive 0", require_positive("years", I(0)), "Value(\"years must be positive\")"},
      {"nonnegative 0", require_nonnegative("x", I(0)), "float 0.0"},
      {"nonnegative -0.5", require_nonnegative("x", F(-0.5)), "Value(\"x must not be negative\")"},
      {"positive True", require_positive("years", B(true)), "Value(\"years must be a finite number\")"},
      {"finite 3", require_finite_number("x", I(3)), "float 3.0"},
      {"finite inf", require_finite_number("x", F(INFINITY)), "Value(\"x must be a finite number\")"},
      {"finite nan", require_finite_number("x", F(NAN)), "Value(\"x must be a finite number\")"},
      {"finite str", require_finite_number("x", S("1")), "Value(\"x must be a finite number\")"},
      {"rate at hi", require_rate("rate", F(1.0), -1.0, 1.0),
       "Value(\"rate must be a decimal rate between -1 and 1 (write 5% or 0.05)\")"},
      {"rate at lo", require_rate("rate", F(-1.0), -1.0, 1.0),
       "Value(\"rate must be a decimal rate between -1 and 1 (write 5% or 0.05)\")"},
      {"rate inside", require_rate("rate", F(0.9999), -1.0, 1.0), "float 0.9999"},
      {"rate 0 above -1e-300", require_rate("annual_rate", F(0.0), op_neg(F(1e-300)).value(), F(1.0)),
       "float 0.0"},
      {"rate below -1e-300", require_rate("annual_rate", F(-0.01), op_neg(F(1e-300)).value(), F(1.0)),
       "Value(\"annual_rate must be a decimal rate between 0 and 1 (write 5% or 0.05)\")"},
      {"between at bound", require_between("reserve_ratio", F(1.0), 0.0, 1.0), "float 1.0"},
      {"between above", require_between("tax_rate", F(0.995), 0.0, 0.99),
       "Value(\"tax_rate must lie between 0 and 0.99\")"},
      {"whole 12.0", require_whole_number("periods_per_year", F(12.0), 1, 100000), "int 12"},
      {"whole 12.5", require_whole_number("periods_per_year", F(12.5), 1, 100000),
       "Value(\"periods_per_year must be a whole number\")"},
      {"whole True", require_whole_number("periods_per_year", B(true), 1, 100000),
       "Value(\"periods_per_year must be a whole number\")"},
      {"whole 0", require_whole_number("periods_per_year", I(0), 1, 100000),
       "Value(\"periods_per_year must be at least 1\")"},
      {"whole 100001", require_whole_number("periods_per_year", I(100001), 1, 100000),
       "Value(\"periods_per_year must be at most 100000\")"},
      {"whole no limit", require_whole_number("n", I(1000000), I(1), no_limit), "int 1000000"},
      {"list", number_list("returns", make_list({I(1), F(2.5)}), 2), "list [1.0, 2.5]"},
      {"tuple", number_list("returns", make_tuple({I(1), F(2.5)}), 2), "list [1.0, 2.5]"},
      {"short list", number_list("returns", make_list({F(1.0)}), 2),
       "Value(\"returns needs at least 2 values\")"},
      {"nan item", number_list("returns", make_list({F(1.0), F(NAN)}), 2),
       "Value(\"returns must be a finite number\")"},
      {"bare number", number_list("returns", F(1.0), 1), "Value(\"returns needs at least 1 values\")"},
  };
  // EXPECT_EQ carries on after a mismatch, so one run reports every failing row by its label.
  for (const Case& c : cases) EXPECT_EQ(show(c.result), c.expected) << c.label;
}

}  // namespace
}  // namespace ef
