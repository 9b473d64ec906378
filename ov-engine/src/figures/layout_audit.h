// Checks a finished figure as its reader sees it, from the SVG text alone: every text lies
// whole inside the 520 x 340 canvas, no two texts touch, every point of a series is drawn,
// and across the figures of one answer a category keeps its colour. Texts are measured as
// the rasteriser lays them out (text_measure.h). For tests and ov-figures --check.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ov::figures {

// What is wrong with one figure, one line per fault, e.g.
//   text "weights (0.5602, 0.4398)" reaches x 591.9, beyond the canvas
//   texts "semiannual" and "quarterly" touch
//   ovp-c draws 21 points of its path nowhere, the first at 96.0,265.5
[[nodiscard]] std::vector<std::string> figure_layout_faults(std::string_view svg);

// Categories (the names of legend entries) that take two colours across these figures.
[[nodiscard]] std::vector<std::string> category_colour_faults(std::span<const std::string_view> svgs);

}  // namespace ov::figures
