#include "app/repaint.h"

#include <SDL.h>

#include <atomic>

namespace orvane {

namespace {
std::atomic<std::uint32_t> registered_type{0};
}  // namespace

void register_repaint_event() {
  if (registered_type.load() != 0) return;
  Uint32 type = SDL_RegisterEvents(1);
  if (type != static_cast<Uint32>(-1)) registered_type.store(type);
}

std::uint32_t repaint_event_type() { return registered_type.load(); }

void request_repaint() {
  Uint32 type = registered_type.load();
  if (type == 0) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

}  // namespace orvane
