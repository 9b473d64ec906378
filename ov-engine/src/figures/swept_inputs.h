// Which given inputs are worth varying: candidates from the inputs, probed with a few
// re-solves near the entered value, kept when the answer responds, most responsive first.
#pragma once

#include <vector>

#include "figures/budget.h"
#include "figures/figure_types.h"

namespace ov::figures {

[[nodiscard]] std::vector<SweepInput> find_swept_inputs(EvaluationBudget& budget,
                                                        const FigureContext& context);

}  // namespace ov::figures
