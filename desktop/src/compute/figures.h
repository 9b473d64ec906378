// The figures of one solved computation: planned by the engine, rasterised here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/engine_services.h"
#include "compute/figure_image.h"
#include "engine/input_value.h"
#include "engine/model.h"
#include "json/json.h"

namespace orvane {

// What the planner is asked, read from a request: "key" and "target" when texts, at most
// 64 "inputs" (an object, or an array of [name, value]), "budget" when an unsigned 64-bit
// integer, "ms" when a positive finite number.
struct FigureRequest {
  std::string key;
  std::vector<ov::GivenInput> given;
  std::optional<std::string> target;
  std::optional<std::uint64_t> budget;
  std::optional<double> ms;
};
FigureRequest read_figure_request(const ov::json::Value& request);

using FigurePlanner = std::vector<PlannedFigure> (*)(const ov::Model&, const FigurePlanInputs&);

// Plans at most four figures for the request on a canvas `canvas_width` wide (reusing this
// thread's solved answer when the request is the one it answered) and rasterises each at
// `scale` in the theme's colours. The planner is the engine's unless given.
std::vector<RenderedFigure> build_figures(const ov::Model& (*get_model)(),
                                          std::string_view request_text, bool dark, float scale,
                                          FigurePlanner planner = nullptr, double canvas_width = 520);

}  // namespace orvane
