// Reading a number typed as text: the float reader that request values and the
// script's float() share.
#pragma once

#include <optional>
#include <string_view>

namespace ov::coerce {

// A double from decimal text, Python float() style but locale-free:
//   " -1.5e3 " -> -1500     "1_000.5" -> 1000.5    "Infinity", "-inf" -> +-inf
//   "nan", "-nan" -> NaN (unsigned)   "1." ".5" "1.e5" -> numbers   "-0" -> -0.0
//   "1e999" -> inf          "1e-999" -> 0.0
// Nothing for anything else: "", "-", "0x10", "1,5", "1__0", "_1", "1_", "1e", ".e5".
std::optional<double> parse_float_text(std::string_view text);

}  // namespace ov::coerce
