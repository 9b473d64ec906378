// The canvas a planning run lays its figures out on: 340 units high and 520 wide, or
// narrower (down to 360) for a window that shows figures narrow, so that their text stays
// large on screen there. The plot area, the titles, the heading and the legend are placed
// from the canvas's own right edge.
//
// The width belongs to the planning run on the current thread: plan_figures sets it for the
// run, and every drawer and the plotting toolkit below it read it, without it being handed
// through each of them.
#pragma once

namespace ov::figures {

inline constexpr double kCanvasHeight = 340;
inline constexpr double kWidestCanvas = 520, kNarrowestCanvas = 360;

// The canvas width of the planning run on this thread; 520 outside one.
[[nodiscard]] double canvas_width();

// Figures drawn on this thread while it lives are laid out `width` wide (kept within
// 360..520); the width before it comes back when it ends.
class CanvasWidthScope {
 public:
  explicit CanvasWidthScope(double width);
  ~CanvasWidthScope();
  CanvasWidthScope(const CanvasWidthScope&) = delete;
  CanvasWidthScope& operator=(const CanvasWidthScope&) = delete;

 private:
  double previous_;
};

}  // namespace ov::figures
