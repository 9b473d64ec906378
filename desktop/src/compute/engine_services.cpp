/*
 * Adapts the desktop's calls to the engine's figure planner, text measure and explanation
 * renderer, converting between the two sides' types. It keeps no state, and both availability
 * flags are constant.
 */
#include "compute/engine_services.h"

#include "explain/explanation.h"
#include "figures/figure.h"
#include "figures/layout_audit.h"

namespace orvane {

bool figure_planner_available() { return true; }

std::vector<PlannedFigure> plan_figures(const ov::Model& model, const FigurePlanInputs& in) {
  std::optional<ov::figures::MeasuredAnswer> measured;
  // The solve's work travels with its answer; without an answer the planner gets no measurement
  // and `in.work` is ignored.
  if (in.answer) measured = ov::figures::MeasuredAnswer{*in.answer, in.work};
  std::vector<PlannedFigure> planned;
  for (ov::figures::Figure& f : ov::figures::plan_figures(model, in.key, in.given, in.ms_per_evaluation,
                                                          in.target, in.budget, measured, in.canvas_width)) {
    // The strings can be moved because the planner's result is a temporary that lives until the
    // loop ends.
    planned.push_back({std::move(f.slug), std::move(f.title), std::move(f.caption), std::move(f.svg)});
  }
  return planned;
}

double least_figure_text_size(std::string_view svg) { return ov::figures::least_text_size(svg); }

bool explanation_renderer_available() { return true; }

std::optional<std::string> render_explanation(std::string_view text, const ov::json::Value& context) {
  return ov::explain::render_explanation(text, context);
}

std::optional<std::string> value_to_text(const ov::json::Value& value) {
  return ov::explain::value_to_text(value);
}

}  // namespace orvane
