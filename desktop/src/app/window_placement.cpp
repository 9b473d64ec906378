#include "app/window_placement.h"

#include <algorithm>

namespace orvane {

namespace {

// One axis: the inner extent and its start, given the frame's two sides on that axis.
struct Span {
  int start, extent;
};

Span place_span(int wished, int minimum, int area_start, int area_extent, int before, int after) {
  const int room = area_extent - before - after;
  const int extent = std::max(std::min(wished, room), minimum);
  const int outer = extent + before + after;
  const int centred = area_start + (area_extent - outer) / 2;
  return {std::max(centred, area_start) + before, extent};
}

}  // namespace

ScreenRect place_window(const WindowSizes& sizes, const ScreenRect& usable, const FrameBorders& borders) {
  const Span x = place_span(sizes.width, sizes.min_width, usable.x, usable.width, borders.left, borders.right);
  const Span y = place_span(sizes.height, sizes.min_height, usable.y, usable.height, borders.top, borders.bottom);
  return {x.start, y.start, x.extent, y.extent};
}

}  // namespace orvane
