// The figures of one solved computation: planned by the engine, rasterised here.
#pragma once

#include <string_view>
#include <vector>

#include "compute/figure_image.h"
#include "engine/model.h"

namespace orvane {

// Plans at most four figures for the request (reusing this thread's solved answer when the
// request is the one it answered) and rasterises each at `scale` in the theme's colours.
std::vector<RenderedFigure> build_figures(const ov::Model& (*get_model)(),
                                          std::string_view request_text, bool dark, float scale);

}  // namespace orvane
