#include "selftest/formula_typesetting.h"

// This build has no formula layout yet.

namespace orvane {

std::unique_ptr<FormulaTypesetter> open_headless_typesetter() { return nullptr; }

}  // namespace orvane
