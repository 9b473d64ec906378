// Internal rate of return: the one capability the runner computes and checks
// itself. The check does not solve again; it substitutes the rate back into the net
// present value and measures what is left against the size of the discounted flows.
#include <cmath>

#include "procedures/cash_flow_kernels.h"
#include "procedures/check.h"
#include "procedures/families.h"
#include "procedures/script.h"
#include "procedures/validators.h"
#include "py/boundary.h"

namespace ef {

namespace {

constexpr Param kCashFlows[] = {{"cash_flows", required()}};

// The rate r at which sum CFt (1 + r)^-t = 0, for flows that change sign once.
PyResult<PyValue> internal_rate(const PyValue& cash_flows) {
  PY_TRY(PyValue flows, number_list("cash_flows", cash_flows, 2));
  return irr_solve(flows);
}

// |NPV(r)| / sum |CFt| (1 + r)^-t on the flows read back from the given inputs; +inf
// for a rate that is not a finite number above -100%.
PyResult<PyValue> irr_residual(const PyValue& rate, const ov::CoercedInputs& inputs) {
  const PyValue refused = F(INFINITY);
  if (!rate.is_real_number()) return refused;
  PY_TRY(PyValue finite, math("isfinite", rate));
  if (!is_truthy(finite)) return refused;
  PY_TRY(bool at_or_below_minus_one, op_le(rate, I(-1)));
  if (at_or_below_minus_one) return refused;
  const Capability irr_row{"irr", nullptr, kCashFlows};
  PY_TRY(std::vector<PyValue> again, reread_arguments(irr_row, inputs));
  PY_TRY(PyValue npv, npv_sum(rate, again[0]));
  PY_TRY(PyValue npv_size, builtin_abs(npv));
  PY_TRY(PyValue scale, npv_scale(rate, again[0]));
  return op_truediv(npv_size, scale);
}

// Invalid for a Value error, NoAnswer for any other; otherwise Solved with the one
// output "irr" and the residual of the substitution check (NaN when it failed).
ov::ProcedureResult run_irr(std::span<const PyValue> args, const ov::CoercedInputs& inputs) {
  PyResult<PyValue> computed = internal_rate(args[0]);
  if (computed.failed()) {
    const PyError& error = computed.error();
    if (error.kind == PyErrorKind::Value) {
      return ov::ProcedureInvalid{error.message, error.refused, error.depends_on};
    }
    debug_line("internal error: " + py_error_debug(error));
    return ov::ProcedureNoAnswer{};
  }
  const PyValue& rate = computed.value();

  ov::ProcedureSolved solved;
  solved.outputs.emplace_back("irr", value_to_json(rate));
  solved.residual = NAN;
  PyResult<PyValue> measured = irr_residual(rate, inputs);
  PyResult<double> residual =
      measured.ok() ? value_to_f64(measured.value())
                    : (measured.failed() ? PyResult<double>(std::move(measured).take_error())
                                         : PyResult<double>(NAN));
  if (residual.ok()) {
    solved.residual = residual.value();
  } else {
    debug_line("check error: " + py_error_debug(residual.error()));
  }
  if (!(solved.residual <= 1e-9)) debug_line("check failed: residual " + residual_text(solved.residual));
  return solved;
}

constexpr Capability kCapabilities[] = {
    {"irr", nullptr, kCashFlows, nullptr, run_irr},
};

}  // namespace

std::span<const Capability> irr_capabilities() { return kCapabilities; }

}  // namespace ef
