// Results that are zero within the rounding of the computation's own inputs. A value that
// ends at zero by cancellation (a rate solved for a level stream, the weight of a riskless
// asset, the spread of assets that move in perfect step) keeps a residue of a few units in
// the last place of the numbers it was made from; -2.27e-17 would read as a signed result.
#pragma once

#include <vector>

#include "engine/input_value.h"
#include "json/json.h"
#include "pack/model_package.h"

namespace orvane {

// The answer JSON with each number of its "values" that is zero within rounding written
// as 0; the answer itself, with its exact digits, is left as it is.
//
// Only rates, shares and pure numbers are judged. The rounding of such a value is measured
// against 1 (a rate enters as 1 + r, weights add up to one) or the largest input of its
// dimension when that is larger (a regression intercept beside y values in the thousands).
// A value within kResidueUlps units in the last place of that scale is a residue. So is the
// root of a residue among the other values (a standard deviation of 1e-8 beside a variance
// of 1e-16): a root magnifies the last place.
ov::json::Value without_rounding_residues(const ov::json::Value& answer,
                                          const ov::ProcedureSpec& spec,
                                          const std::vector<ov::GivenInput>& given);

inline constexpr double kResidueUlps = 64;

}  // namespace orvane
