// The hooks as they stand while no module makes Expr or Poly values: no such value can
// exist, so every rule declines and every question about one answers plainly.
#include "py/hooks.h"

namespace ov::py {

PyResult<PyValue> sym_binary_op(const PyValue&, const PyValue&, std::string_view) {
  return Declined{};
}
PyValue sym_neg_value(const PyValue& expr) { return expr; }
PyValue poly_neg_value(const PyValue& poly) { return poly; }
std::optional<num::Rational> expr_number(const PyValue&) { return std::nullopt; }
std::optional<double> sym_evalf_value(const PyValue&) { return std::nullopt; }
bool expr_has_free_symbols(const PyValue&) { return false; }
std::string expr_to_string(const PyValue&) { return "Expr"; }
std::string poly_repr(const PyValue&) { return "Poly()"; }
std::string poly_to_expr_string(const PyValue&) { return "0"; }
bool poly_is_zero(const PyValue&) { return true; }
bool poly_eq(const PyValue&, const PyValue&) { return false; }
bool sym_value_eq(const PyValue&, const PyValue&) { return false; }

}  // namespace ov::py
