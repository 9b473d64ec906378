#include "compute/engine_services.h"

// The engine of this build has neither the figure planner nor the explanation renderer
// yet: every call answers "nothing", and the availability flags say so.

namespace orvane {

bool figure_planner_available() { return false; }

std::vector<PlannedFigure> plan_figures(const ov::Model&, const FigurePlanInputs&) { return {}; }

bool explanation_renderer_available() { return false; }

std::optional<std::string> render_explanation(std::string_view, const ov::json::Value&) {
  return std::nullopt;
}

std::optional<std::string> value_to_text(const ov::json::Value&) { return std::nullopt; }

}  // namespace orvane
