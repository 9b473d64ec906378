// The hooks as they stand while no module makes high-precision float (mpf) values: no such value can
// exist, so every rule declines and every question about one answers plainly.
#include "py/hooks.h"

namespace ov::py {

PyResult<PyValue> mpf_binary_op(const PyValue&, const PyValue&, std::string_view) {
  return Declined{};
}
double mpf_to_f64(const PyValue&) { return 0.0; }
bool mpf_is_zero(const PyValue&) { return true; }
std::optional<Ordering> mpf_cmp(const PyValue&, const PyValue&) { return std::nullopt; }

}  // namespace ov::py
