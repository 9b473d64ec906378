// The formula capability reader: places the numbers of a question into the quantities of
// formula capabilities by dimension and by the words around them, names the asked quantity
// from the package's label table and explains what it cannot read.
#pragma once

#include <span>
#include <vector>

#include "ask/question_index.h"
#include "ask/ranking.h"
#include "ask/reading.h"

namespace ov::ask {

struct FormulaReadings {
  std::vector<CapabilityReading> readings;  // candidate order
  std::vector<Doubt> notes;                 // what was not read
};

[[nodiscard]] FormulaReadings read_formula_capabilities(const Model& model,
                                                        const QuestionIndex& index,
                                                        std::span<const QuestionToken> tokens,
                                                        const std::vector<RankedCandidate>& ranked);

}  // namespace ov::ask
