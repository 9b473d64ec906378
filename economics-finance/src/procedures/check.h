// The check every capability's result goes through: it turns the compute body's
// result into the runner's answer and verifies it by an independent re-run.
#pragma once

#include <string>

#include "engine/model.h"
#include "procedures/argument_list.h"
#include "procedures/capability.h"
#include "py/result.h"

namespace ef {

// Value error -> Invalid; other errors or a non-dict -> NoAnswer; a dict -> Solved
// with the residual of the capability's check (NaN when the check failed).
ov::ProcedureResult check_procedure_result(const Capability& capability,
                                           PyResult<PyValue> computed,
                                           const ov::CoercedInputs& inputs);

// The largest relative difference between a result dict and its re-run: 0 when every
// number agrees within 1e-15, +inf when the shapes differ or `first` holds a value
// that is not a finite number.
PyResult<PyValue> check_residual(const PyValue& first, const PyValue& second);

// The capability's arguments from the given inputs into `args`, with the defaults of
// absent optional ones; false (and `args` partly filled) when a required one is absent.
bool read_arguments(const Capability& capability, const ov::CoercedInputs& inputs,
                    ArgumentList& args);

// The capability's arguments read back from the given inputs, with the same
// defaults the runner uses for absent optional ones.
PyResult<std::vector<PyValue>> reread_arguments(const Capability& capability,
                                                const ov::CoercedInputs& inputs);

// The division by zero a procedure meets where an input is too small for its method,
// with the reason in the user's terms (no final full stop): still no answer, but one
// the solver explains with the reason instead of reporting a defect of the engine.
ov::py::PyError zero_division_because(std::string reason);

// The text between double quotes, with backslashes before quotes and backslashes
// and control characters escaped (\n, \t, \r, \0, \u{1b}).
std::string quoted_debug(std::string_view text);

// `Value("years must be positive")`, `ZeroDivision`, ...
std::string py_error_debug(const ov::py::PyError& error);

// Writes one diagnostic line on standard error when OV_DEBUG is set (read anew at
// every call, any value counts).
void debug_line(const std::string& line);
bool debug_enabled();

// The shortest decimal text of a residual that reads back to the same double,
// never in exponent form: 0.0000001, 2, NaN, inf.
std::string residual_text(double residual);

}  // namespace ef
