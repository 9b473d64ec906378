// The pixels of one rasterised figure and one figure of a computation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

// Straight-alpha RGBA, rows top to bottom, no padding: width * height * 4 bytes.
struct FigureImage {
  std::vector<std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  float scale = 1;  // pixels per unit of the figure's canvas
};

struct RenderedFigure {
  std::string slug;
  std::string title;
  std::string caption;
  std::string svg;  // as the planner wrote it, before theme colours or clipping
  std::shared_ptr<const FigureImage> image;  // null when it could not be rasterised
  double canvas_width = 520;   // the width of canvas it was laid out on, in its own units
  double least_text_size = 0;  // the smallest text, in those units; 0 for none
};

}  // namespace orvane
