// The window's SDL objects, released in the order SDL needs when the window closes.
#pragma once

#include <SDL.h>

namespace orvane {

struct WindowHandles {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;

  WindowHandles() = default;
  WindowHandles(const WindowHandles&) = delete;
  WindowHandles& operator=(const WindowHandles&) = delete;
  // Closes the repaint path first (computations still running must not push an event into
  // the queue that SDL_Quit frees), then the context, the window and SDL itself.
  ~WindowHandles();
};

}  // namespace orvane
