#include "app/event_batch.h"

#include <algorithm>
#include <vector>

namespace orvane {

std::size_t events_for_this_frame(std::span<const SDL_Event> pending) {
  std::vector<SDL_Scancode> pressed;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const SDL_Event& event = pending[i];
    if (event.type == SDL_KEYDOWN) {
      pressed.push_back(event.key.keysym.scancode);
    } else if (event.type == SDL_KEYUP && i > 0 &&
               std::find(pressed.begin(), pressed.end(), event.key.keysym.scancode) !=
                   pressed.end()) {
      return i;
    }
  }
  return pending.size();
}

}  // namespace orvane
