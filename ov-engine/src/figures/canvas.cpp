/*
 * Holds one canvas width per thread, which nested scopes replace and then restore in reverse
 * order.
 */
#include "figures/canvas.h"

#include <algorithm>
#include <cmath>

namespace ov::figures {
namespace {

thread_local double current_width = kWidestCanvas;

}  // namespace

double canvas_width() { return current_width; }

CanvasWidthScope::CanvasWidthScope(double width) : previous_(current_width) {
  // A NaN or infinite width gives 520; 200 becomes 360.
  current_width = std::isfinite(width) ? std::clamp(width, kNarrowestCanvas, kWidestCanvas) : kWidestCanvas;
}

CanvasWidthScope::~CanvasWidthScope() { current_width = previous_; }

}  // namespace ov::figures
