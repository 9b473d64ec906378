// ImGui 1.86 samples key state once per frame: a key pressed and released between two
// frames is never seen. The window shell hands each frame only the events up to the
// release of a key that was pressed in the same batch; the rest wait for the next frame.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <span>

namespace orvane {

// How many events from the front of `pending` belong to this frame (at least one when
// `pending` is not empty, so the loop always moves on).
std::size_t events_for_this_frame(std::span<const SDL_Event> pending);

}  // namespace orvane
