// The engine's figure planner and explanation renderer as the desktop calls them, with
// flags that say whether this build's engine has them (the self-test reports work that
// could not run instead of passing it).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/input_value.h"
#include "engine/model.h"
#include "json/json.h"

namespace orvane {

struct PlannedFigure {
  std::string slug;
  std::string title;
  std::string caption;
  std::string svg;
};

struct FigurePlanInputs {
  std::string_view key;
  std::span<const ov::GivenInput> given;
  std::optional<double> ms_per_evaluation;  // known only when positive and finite
  std::optional<std::string> target;
  std::optional<std::uint64_t> budget;
  const ov::Answer* answer = nullptr;  // a solved answer to start from, or null
  std::uint64_t work = 0;             // runtime steps of that answer's solve
  double canvas_width = 520;          // the width of canvas to lay the figures out on
};

// Whether the engine in this build plans figures.
bool figure_planner_available();
// At most four figures in drawing order.
std::vector<PlannedFigure> plan_figures(const ov::Model& model, const FigurePlanInputs& in);

// The size of a figure's smallest text in units of its canvas, 0 when it has none.
double least_figure_text_size(std::string_view svg);

// Whether the engine in this build fills explanation templates.
bool explanation_renderer_available();
// The template filled from {"inputs": ..., "outputs": ...}, or nullopt when a placeholder
// cannot be filled.
std::optional<std::string> render_explanation(std::string_view text, const ov::json::Value& context);
// One value as explanation text, or nullopt (then the caller writes its compact JSON).
std::optional<std::string> value_to_text(const ov::json::Value& value);

}  // namespace orvane
