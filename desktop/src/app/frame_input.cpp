/*
 * Folds key presses into one frame's record: flags stay set once raised, while Enter is counted
 * and Tabs are listed so that quick repeats are not lost.
 */
#include "app/frame_input.h"

namespace orvane {

void FrameInput::add(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return;
  const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
  switch (event.key.keysym.sym) {
    case SDLK_k:
      if (ctrl) ctrl_k = true;
      break;
    case SDLK_l:
      if (ctrl) ctrl_l = true;
      break;
    case SDLK_TAB:
      // Ctrl+Tab is left out; Shift+Tab adds true, a plain Tab false.
      if (!ctrl) tabs.push_back((event.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    case SDLK_SPACE:
      space = true;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (ctrl) {
        ctrl_enter = true;
      } else {
        ++enter_presses;
      }
      break;
    case SDLK_UP: up = true; break;
    case SDLK_DOWN: down = true; break;
    case SDLK_ESCAPE: escape = true; break;
    default: break;
  }
}

}  // namespace orvane
