// The headless typesetting of formula trees for the self-test: the interface fonts in a
// toolkit instance without a window, and the formula check of the capability pages.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "json/json.h"

namespace orvane {

class FormulaTypesetter {
 public:
  virtual ~FormulaTypesetter() = default;
  // nullopt when the tree typesets at `size`, else the error text.
  virtual std::optional<std::string> check(const ov::json::Value& tree, float size) = 0;
};

// A typesetter with the interface fonts loaded, or null when the toolkit has no fonts (the
// phase is then reported as not run, and the self-test fails).
std::unique_ptr<FormulaTypesetter> open_headless_typesetter();

}  // namespace orvane
