// The hooks as they stand while no module makes re.Pattern or re.Match values: no such value can
// exist, so every rule declines and every question about one answers plainly.
#include "py/hooks.h"

namespace ov::py {

std::string pattern_repr(const PyValue&) { return "re.compile('')"; }
std::string match_repr(const PyValue&) { return "<re.Match object>"; }

}  // namespace ov::py
