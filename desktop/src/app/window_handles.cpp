/*
 * Tears down after a finished or half-failed start-up, skipping handles that are still null.
 */
#include "app/window_handles.h"

#include "app/repaint.h"

namespace orvane {

WindowHandles::~WindowHandles() {
  close_repaint_events();
  if (gl != nullptr) SDL_GL_DeleteContext(gl);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace orvane
