// The application shortcuts pressed during one frame, read from SDL keycodes so that
// they follow the keyboard layout (ImGui 1.86 only knows scancodes).
#pragma once

#include <SDL.h>

#include <vector>

namespace orvane {

struct FrameInput {
  bool ctrl_k = false;      // focus the search box
  bool ctrl_enter = false;  // compute wherever the focus is
  int enter_presses = 0;    // Enter presses without Ctrl (Ctrl+Enter is taken apart)
  bool up = false;
  bool down = false;
  bool escape = false;
  bool space = false;      // presses a button the focus ring focuses
  bool ctrl_l = false;     // focus the question box
  std::vector<bool> tabs;  // each press of Tab in order, true with Shift

  // Adds one SDL event; events other than key presses are ignored.
  void add(const SDL_Event& event);
};

}  // namespace orvane
