/*
 * Checks how queued SDL events are cut into frames and how key events become shortcuts.
 * events_for_this_frame is given the queue and returns how many events from its front the coming
 * frame may take; the rest wait. FrameBatcher::take also counts from the front but remembers the
 * frame before, so one object must be called in frame order. holds_close_request searches the
 * whole queue instead, and FrameInput::add turns a single event into the fields a frame reads.
 * Small helpers build the event lists that the case tables pair with expected results.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/event_batch.h"
#include "app/frame_input.h"
#include "sdl_event_support.h"

namespace orvane {
namespace {

// Motion neither presses a key nor types, so it must not cut a batch by itself: {a_down, b_up,
// motion()} is taken whole, giving 3.
SDL_Event motion() {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  return event;
}

// Keeps the order of the parts, which is what the batching depends on. A lone event is passed as a
// one-element list, so it can stand beside the several events of typing().
std::vector<SDL_Event> joined(std::initializer_list<std::vector<SDL_Event>> parts) {
  std::vector<SDL_Event> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

SDL_Event window_event(Uint8 what, Uint32 window_id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.windowID = window_id;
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
  // The cut falls before the second change of the same key, since a frame sees one state per key.
  // With {a_down, motion, a_up, motion} the first two pass and the release waits, giving 2. A
  // release whose press came in an earlier frame is a first change and passes, but {a_up, a_down,
  // motion} stops at 1, or the frame would miss that the key was let go.
  const std::vector<Case> cases = {
      {"press and release", {a_down, a_up}, 1},
      {"typing two letters", {a_down, a_up, b_down, b_up}, 1},
      {"release of a key held from an earlier frame", {a_up, b_down}, 2},
      {"release of another key", {a_down, b_up, motion()}, 3},
      {"motion between press and release", {a_down, motion(), a_up, motion()}, 2},
      {"nothing", {}, 0},
      {"a release first", {a_up}, 1},
      {"let go and pressed again", {a_up, a_down, motion()}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(events_for_this_frame(c.events), c.this_frame);
  }
}

// Typed text reaches a field in one frame however much arrived; a key that types nothing
// keeps its press and release in different frames, and text after it waits for its
// effect (Backspace then "c" must not insert "c" first).
TEST(EventBatch, TypedTextArrivesInOneFrame) {
  std::vector<SDL_Event> burst;
  for (int i = 0; i < 300; ++i) {
    for (const SDL_Event& e : typing(SDL_SCANCODE_A, "a")) burst.push_back(e);
  }
  const auto shift_down = key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), shift_up = key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
  const auto ctrl_down = key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL), ctrl_up = key(SDL_KEYUP, SDL_SCANCODE_LCTRL);
  const auto backspace = [](Uint32 type) { return key(type, SDL_SCANCODE_BACKSPACE); };
  const auto enter = [](Uint32 type) { return key(type, SDL_SCANCODE_RETURN); };
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::size_t this_frame;
  };
  // typing() yields three events, the press, its text and the release, so the burst is 900 events
  // and the capital is 1 + 3 + 1 = 5. After a held Backspace the press of C still passes but its
  // text waits, giving 2. Text followed by Ctrl+A stops at 3, before Ctrl goes down, so the text
  // is in the field before the shortcut acts. When Ctrl is let go before C, its release waits too,
  // so the frame sees C pressed with Ctrl held.
  const std::vector<Case> cases = {
      {"a burst of 300 characters", burst, burst.size()},
      {"a capital: Shift around the key", joined({{shift_down}, typing(SDL_SCANCODE_A, "A"), {shift_up}}), 5},
      {"text, then Enter", joined({typing(SDL_SCANCODE_A, "a"), {enter(SDL_KEYDOWN), enter(SDL_KEYUP)}}), 4},
      {"Backspace, then text", joined({{backspace(SDL_KEYDOWN), backspace(SDL_KEYUP)}, typing(SDL_SCANCODE_C, "c")}), 1},
      {"Backspace held, then text", joined({{backspace(SDL_KEYDOWN)}, typing(SDL_SCANCODE_C, "c")}), 2},
      {"Ctrl+K, then text", joined({{ctrl_down, key(SDL_KEYDOWN, SDL_SCANCODE_K), key(SDL_KEYUP, SDL_SCANCODE_K), ctrl_up},
                                    typing(SDL_SCANCODE_A, "a")}), 2},
      {"text, then Ctrl+A", joined({typing(SDL_SCANCODE_B, "b"), {ctrl_down, key(SDL_KEYDOWN, SDL_SCANCODE_A)}}), 3},
      {"Ctrl let go before C", {ctrl_down, key(SDL_KEYDOWN, SDL_SCANCODE_C), ctrl_up, key(SDL_KEYUP, SDL_SCANCODE_C)}, 2},
      {"Shift let go after a capital", joined({{shift_down}, typing(SDL_SCANCODE_A, "A"), {shift_up}, typing(SDL_SCANCODE_B, "b")}), 8},
      {"a key whose text has not come", {key(SDL_KEYDOWN, SDL_SCANCODE_A)}, 1},
      {"text alone (an input method)", {typed("Ð"), typed("Ð°")}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(events_for_this_frame(c.events), c.this_frame);
  }
}

// After a frame whose keys may move the focus (Tab; Ctrl+K), a frame passes without key
// presses or text: ImGui moves the focus in it, and the field that gets the focus would
// drop text typed in that very frame.
TEST(EventBatch, TypingAfterAFocusKeyWaitsAFrame) {
  const auto tab = [](Uint32 type) { return key(type, SDL_SCANCODE_TAB); };
  const std::vector<SDL_Event> events =
      joined({{tab(SDL_KEYDOWN), tab(SDL_KEYUP)}, typing(SDL_SCANCODE_2, "2"), {tab(SDL_KEYDOWN)}});
  FrameBatcher batcher;
  std::vector<std::size_t> frames;
  // Plays the frame loop: each call sees just what earlier frames left. The six events go as 1, 1
  // and 4, the last being the three of the typed 2 and the second Tab press. A count of 0 would
  // leave first unchanged and offer the same events again.
  for (std::size_t first = 0; first < events.size();) {
    const std::size_t count = batcher.take(std::span(events).subspan(first));
    frames.push_back(count);
    first += count;
  }
  // Tab's press; its release (no typing yet); the typed 2 and the next Tab.
  EXPECT_EQ(frames, (std::vector<std::size_t>{1, 1, 4}));

  // Typing alone never waits.
  const std::vector<SDL_Event> words = joined({typing(SDL_SCANCODE_A, "a"), typing(SDL_SCANCODE_B, "b")});
  // A new batcher, because the one above ended on a Tab press and would hold typing back.
  FrameBatcher typist;
  EXPECT_EQ(typist.take(words), words.size());
  // A frame that takes nothing lets the next one go on.
  FrameBatcher after_tab;
  const SDL_Event tab_down = tab(SDL_KEYDOWN);
  EXPECT_EQ(after_tab.take(std::span(&tab_down, 1)), 1u);
  // The words begin with a key press, so the frame after Tab takes none of them. The same span is
  // then offered again and goes through whole, which shows that the wait lasts one frame and loses
  // nothing.
  EXPECT_EQ(after_tab.take(words), 0u);
  EXPECT_EQ(after_tab.take(words), words.size());
}

TEST(EventBatch, ACloseRequestIsFoundBehindTheQueuedInput) {
  std::vector<SDL_Event> queued = joined({typing(SDL_SCANCODE_A, "a"), typing(SDL_SCANCODE_B, "b")});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  struct Case {
    const char* what;
    SDL_Event last;
    bool close;
  };
  // The window asked about has id 7. Quit carries no window id and still counts, while a close of
  // window 8 or another event of window 7 does not.
  const Case cases[] = {
      {"this window closed", window_event(SDL_WINDOWEVENT_CLOSE, 7), true},
      {"quit", quit, true},
      {"another window closed", window_event(SDL_WINDOWEVENT_CLOSE, 8), false},
      {"this window resized", window_event(SDL_WINDOWEVENT_RESIZED, 7), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy for each case, so that a close request from one case is not still queued in the next.
    std::vector<SDL_Event> pending = queued;
    pending.push_back(c.last);
    EXPECT_EQ(holds_close_request(pending, 7), c.close);
  }
  EXPECT_FALSE(holds_close_request({}, 7));
}

TEST(FrameInput, ShortcutsComeFromKeycodes) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool ctrl_k, ctrl_enter;
    int enter;
  };
  // Ctrl is read from the modifiers carried by the key event, as no separate Ctrl press is sent
  // here, and either Ctrl key will do. Ctrl+Enter sets ctrl_enter and leaves enter_presses at 0,
  // so one press cannot count as both; Shift+Enter still counts as a plain Enter.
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
