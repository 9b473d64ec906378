#include <gtest/gtest.h>

#include <vector>

#include "app/event_batch.h"
#include "app/frame_input.h"

namespace orvane {
namespace {

SDL_Event key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event motion() {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  return event;
}

TEST(EventBatch, AKeyReleasedInTheBatchOfItsPressWaitsForTheNextFrame) {
  const SDL_Event a_down = key(SDL_KEYDOWN, SDL_SCANCODE_A), a_up = key(SDL_KEYUP, SDL_SCANCODE_A);
  const SDL_Event b_down = key(SDL_KEYDOWN, SDL_SCANCODE_B), b_up = key(SDL_KEYUP, SDL_SCANCODE_B);
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::size_t this_frame;
  };
  const std::vector<Case> cases = {
      {"press and release", {a_down, a_up}, 1},
      {"typing two letters", {a_down, a_up, b_down, b_up}, 1},
      {"release of a key held from an earlier frame", {a_up, b_down}, 2},
      {"release of another key", {a_down, b_up, motion()}, 3},
      {"motion between press and release", {a_down, motion(), a_up, motion()}, 2},
      {"nothing", {}, 0},
      {"a release first", {a_up}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(events_for_this_frame(c.events), c.this_frame);
  }
}

TEST(FrameInput, ShortcutsComeFromKeycodes) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool ctrl_k, ctrl_enter;
    int enter;
  };
  const Case cases[] = {
      {"Ctrl+K", key(SDL_KEYDOWN, SDL_SCANCODE_K, SDLK_k, KMOD_LCTRL), true, false, 0},
      {"K alone", key(SDL_KEYDOWN, SDL_SCANCODE_K, SDLK_k), false, false, 0},
      // On a layout where the K key is elsewhere, the keycode decides.
      {"Ctrl and the keycode k", key(SDL_KEYDOWN, SDL_SCANCODE_V, SDLK_k, KMOD_RCTRL), true, false, 0},
      {"Enter", key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN), false, false, 1},
      {"Shift+Enter", key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LSHIFT), false, false, 1},
      {"keypad Enter", key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), false, false, 1},
      {"Ctrl+Enter", key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL), false, true, 0},
      {"Enter released", key(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN), false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameInput input;
    input.add(c.event);
    EXPECT_EQ(input.ctrl_k, c.ctrl_k);
    EXPECT_EQ(input.ctrl_enter, c.ctrl_enter);
    EXPECT_EQ(input.enter_presses, c.enter);
  }
}

}  // namespace
}  // namespace orvane
