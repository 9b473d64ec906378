#include "selftest/formula_typesetting.h"

#include <stdexcept>

#include "math/formula_check.h"
#include "math/headless_ui.h"

namespace orvane {

namespace {

// The interface fonts in a toolkit instance without a window, measured as the window does.
class HeadlessTypesetter final : public FormulaTypesetter {
 public:
  HeadlessTypesetter() {
    if (!ui_.fonts()) throw std::runtime_error("the headless toolkit has no fonts");
    measurer_.emplace(*ui_.fonts());
  }

  std::optional<std::string> check(const ov::json::Value& tree, float size) override {
    ov::MessageResult<math::BoxExtent> extent = math::check_formula_typeset(*measurer_, tree, size);
    if (extent.ok()) return std::nullopt;
    return extent.error();
  }

 private:
  math::HeadlessUi ui_;
  std::optional<math::ImGuiTextMeasurer> measurer_;
};

}  // namespace

std::unique_ptr<FormulaTypesetter> open_headless_typesetter() {
  return std::make_unique<HeadlessTypesetter>();
}

}  // namespace orvane
