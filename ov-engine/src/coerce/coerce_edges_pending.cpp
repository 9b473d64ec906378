// Edge lists are read once the regular-expression module is in place.
#include "coerce/coerce_value.h"

namespace ov {

CoerceResult coerce_edges(const InputSpec&, const InputValue&) { return CoerceFailure{}; }

}  // namespace ov
