#include "selftest/formula_typesetting.h"

#include "math/formula_check.h"
#include "math/headless_ui.h"

namespace orvane {

namespace {

// The interface fonts in a toolkit instance of its own, measured as the window measures.
class HeadlessTypesetter final : public FormulaTypesetter {
 public:
  [[nodiscard]] bool ready() const { return ui_.fonts() != nullptr; }

  std::optional<std::string> check(const ov::json::Value& tree, float size) override {
    const math::ImGuiTextMeasurer measurer(*ui_.fonts());
    auto result = math::check_formula_typeset(measurer, tree, size);
    if (result.ok()) return std::nullopt;
    return result.error();
  }

 private:
  math::HeadlessUi ui_;
};

}  // namespace

std::unique_ptr<FormulaTypesetter> open_headless_typesetter() {
  auto typesetter = std::make_unique<HeadlessTypesetter>();
  if (!typesetter->ready()) return nullptr;
  return typesetter;
}

}  // namespace orvane
