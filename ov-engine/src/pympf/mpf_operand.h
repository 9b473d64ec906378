// Operands of the high-precision rules, read without copying a stored mpf.
#pragma once

#include "pympf/mpf.h"

namespace ov::py {

using ConvertScratch = FixedMpfr<kMpfConvertBits>;

// The number an operand stands for: an mpf's stored number, or another number
// kind converted into `scratch` (see value_to_mpf). nullptr when the value is not
// a number. The pointer lives as long as the value and the scratch.
mpfr_srcptr mpf_operand(const PyValue& v, ConvertScratch& scratch);

}  // namespace ov::py
