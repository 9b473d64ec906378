#include "app/repaint.h"

#include <SDL.h>

#include <mutex>

namespace orvane {

namespace {

// Requests and the shutdown take turns: a push under way ends before SDL quits, and none
// starts after. The lock is held only around one push.
std::mutex gate;
Uint32 registered_type = 0;  // guarded by gate; 0 while the path is closed

}  // namespace

void register_repaint_event() {
  const std::lock_guard lock(gate);
  if (registered_type != 0) return;
  const Uint32 type = SDL_RegisterEvents(1);
  if (type != static_cast<Uint32>(-1)) registered_type = type;
}

void close_repaint_events() {
  const std::lock_guard lock(gate);
  registered_type = 0;
}

std::uint32_t repaint_event_type() {
  const std::lock_guard lock(gate);
  return registered_type;
}

void request_repaint() {
  const std::lock_guard lock(gate);
  if (registered_type == 0) return;
  SDL_Event event{};
  event.type = registered_type;
  SDL_PushEvent(&event);
}

}  // namespace orvane
