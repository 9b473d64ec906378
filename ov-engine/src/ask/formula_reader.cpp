#include "ask/formula_reader.h"

namespace ov::ask {

FormulaReadings read_formula_capabilities(const Model&, const QuestionIndex&,
                                          std::span<const QuestionToken>,
                                          const std::vector<RankedCandidate>&) {
  return {};
}

}  // namespace ov::ask
