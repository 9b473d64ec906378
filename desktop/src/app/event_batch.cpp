#include "app/event_batch.h"

#include <algorithm>
#include <vector>

namespace orvane {

namespace {

bool is_modifier(SDL_Scancode key) { return key >= SDL_SCANCODE_LCTRL && key <= SDL_SCANCODE_RGUI; }
bool is_ctrl(SDL_Scancode key) { return key == SDL_SCANCODE_LCTRL || key == SDL_SCANCODE_RCTRL; }

// A key press whose effect is the text SDL sends right after it.
bool typed_text(std::span<const SDL_Event> pending, std::size_t press) {
  return press + 1 < pending.size() && pending[press + 1].type == SDL_TEXTINPUT;
}

// A key press whose effect is not typed text: Tab, Enter, the arrows, Ctrl+K.
bool is_command_key(std::span<const SDL_Event> pending, std::size_t i) {
  return pending[i].type == SDL_KEYDOWN && !is_modifier(pending[i].key.keysym.scancode) && !typed_text(pending, i);
}

}  // namespace

std::size_t events_for_this_frame(std::span<const SDL_Event> pending) {
  std::vector<SDL_Scancode> command_keys;  // pressed in this frame, typing nothing
  std::vector<SDL_Scancode> released;      // let go in this frame
  bool text_typed = false;
  auto in = [](const std::vector<SDL_Scancode>& keys, SDL_Scancode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const SDL_Event& event = pending[i];
    if (event.type == SDL_KEYDOWN) {
      const SDL_Scancode key = event.key.keysym.scancode;
      // A text field drops the frame's typed text while Ctrl is held at its end.
      if (text_typed && is_ctrl(key)) return i;
      if (is_command_key(pending, i)) {
        // Let go and pressed again in one frame, the key would seem held all along.
        if (in(released, key)) return i;
        command_keys.push_back(key);
      }
    } else if (event.type == SDL_KEYUP) {
      const SDL_Scancode key = event.key.keysym.scancode;
      released.push_back(key);
      // A modifier let go before the key it modifies (xdotool does) would be read as never held.
      const bool ends_a_chord = is_modifier(key) && !command_keys.empty();
      if (ends_a_chord || in(command_keys, key)) return i;
    } else if (event.type == SDL_TEXTINPUT) {
      if (!command_keys.empty()) return i;
      text_typed = true;
    }
  }
  return pending.size();
}

std::size_t FrameBatcher::take(std::span<const SDL_Event> pending) {
  std::size_t count = events_for_this_frame(pending);
  if (focus_may_move_) {
    const auto typing = std::find_if(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count),
                                     [](const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT; });
    count = static_cast<std::size_t>(typing - pending.begin());
  }
  focus_may_move_ = false;
  for (std::size_t i = 0; i < count; ++i) focus_may_move_ |= is_command_key(pending, i);
  return count;
}

bool holds_close_request(std::span<const SDL_Event> pending, Uint32 window_id) {
  return std::any_of(pending.begin(), pending.end(), [window_id](const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
            event.window.windowID == window_id);
  });
}

}  // namespace orvane
