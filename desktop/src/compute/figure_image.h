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
};

struct RenderedFigure {
  std::string slug;
  std::string title;
  std::string caption;
  std::string svg;  // as the planner wrote it, before theme colours or clipping
  std::shared_ptr<const FigureImage> image;  // null when it could not be rasterised
};

}  // namespace orvane
