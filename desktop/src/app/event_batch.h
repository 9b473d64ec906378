// ImGui 1.86 samples key state once per frame: a key pressed and released between two
// frames is never seen, and a text field inserts the frame's typed text before it acts on
// the frame's keys. A key that moves the keyboard focus (Tab, or Ctrl+K asking for the
// search box) moves it a frame later, and the field that gets it takes no typing in the
// frame it gets it: text that comes then is dropped. The window shell therefore hands
// each frame the events up to the first one that would be misread in that frame; the rest
// wait. Typed text alone is not such an event: a burst of typing is applied in one frame.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <span>

namespace orvane {

// How many events from the front of `pending` belong to this frame: all of them, except
// that the frame ends
//   - before the release of a key pressed in the same frame that typed no text (Enter,
//     Backspace, the arrows, Ctrl+K: the press would be lost),
//   - before the release of a modifier after such a key's press (Ctrl+C would be read as
//     C alone),
//   - before typed text that follows such a key's press (it would be inserted first), and
//   - before the press of such a key let go earlier in the frame (it would seem held),
//   - before a press of Ctrl that follows typed text (a text field drops the frame's
//     typed text while Ctrl is held).
// A key typed text when SDL sent its text right after the press; a modifier is neither a
// key that typed text nor one that typed nothing. At least one when `pending` is not
// empty, so the loop always moves on.
std::size_t events_for_this_frame(std::span<const SDL_Event> pending);

// Hands out the pending events frame by frame, remembering what the previous frame's keys
// may still do: after a frame that pressed a key typing nothing (which may move the focus),
// the next frame takes no key press and no text, so that they reach the field the focus
// moved to. A frame that takes nothing clears that, so the loop always moves on.
class FrameBatcher {
 public:
  // How many events from the front of `pending` belong to the next frame.
  std::size_t take(std::span<const SDL_Event> pending);

 private:
  bool focus_may_move_ = false;
};

// Whether `pending` holds a request to close the window `window_id` (or to quit), so that
// the program ends at the next frame instead of behind the events queued before it.
bool holds_close_request(std::span<const SDL_Event> pending, Uint32 window_id);

}  // namespace orvane
