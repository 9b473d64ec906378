// Keys typed across text fields reach, in order, the field that has the focus when each is
// pressed, however the events arrive between frames, all of them at once included (a paste
// into the form, a password manager). The events go through the window shell's frame
// feeding and the focus ring into a real ImGui context without a window; the page is three
// text fields, like a capability's inputs.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <array>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "app/focus_ring.h"
#include "app/frame_feed.h"
#include "app/keyboard_ui.h"
#include "imgui_context_support.h"
#include "sdl_event_support.h"

namespace orvane {
namespace {

// The events an X server sends for a text typed key by key, as xdotool types it: Tab
// ("\t") and Shift+Tab ("\b" here) type nothing; a character that needs Shift has Shift
// pressed around it.
std::vector<SDL_Event> typed(const std::string& text) {
  std::vector<SDL_Event> events;
  for (char c : text) {
    const bool back_tab = c == '\b';
    if (c == '\t' || back_tab) {
      const Uint16 mod = back_tab ? KMOD_LSHIFT : KMOD_NONE;
      if (back_tab) events.push_back(key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
      events.push_back(key(SDL_KEYDOWN, SDL_SCANCODE_TAB, SDLK_TAB, mod));
      events.push_back(key(SDL_KEYUP, SDL_SCANCODE_TAB, SDLK_TAB, mod));
      if (back_tab) events.push_back(key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, mod));
      continue;
    }
    const bool shifted = c == '%';
    const char base = shifted ? '5' : c;
    const SDL_Scancode scancode = base == '0'   ? SDL_SCANCODE_0
                                  : base == '.' ? SDL_SCANCODE_PERIOD
                                  : base == ',' ? SDL_SCANCODE_COMMA
                                  : base == '-' ? SDL_SCANCODE_MINUS
                                  : base == ' ' ? SDL_SCANCODE_SPACE
                                                : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (base - '1'));
    const Uint16 mod = shifted ? KMOD_LSHIFT : KMOD_NONE;
    if (shifted) events.push_back(key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    const char text[2] = {c, '\0'};
    for (const SDL_Event& e : typing(scancode, text, base, mod)) events.push_back(e);
    if (shifted) events.push_back(key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, mod));
  }
  return events;
}

// An ImGui context without a window, with the SDL backend's key map.
class Page {
 public:
  Page() {
    ImGuiIO& io = ImGui::GetIO();
    const std::pair<ImGuiKey, SDL_Scancode> keys[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},        {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
        {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT}, {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Enter, SDL_SCANCODE_RETURN},   {ImGuiKey_A, SDL_SCANCODE_A},
        {ImGuiKey_C, SDL_SCANCODE_C},            {ImGuiKey_V, SDL_SCANCODE_V},
    };
    for (const auto& [imgui_key, scancode] : keys) io.KeyMap[imgui_key] = scancode;
  }
  // One frame: this frame's share of `pending`, then the fields; the first frame gives the
  // first field the focus, as a click would.
  void frame(std::deque<SDL_Event>& pending) {
    const FrameInput input = feed_frame(pending, batcher_);
    ImGui::NewFrame();
    ring_.start_frame(text_field_holding_keys(), input.tabs);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(800, 600));
    ImGui::Begin("page");
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (first_frame_ && i == 0) ImGui::SetKeyboardFocusHere();
      ImGui::InputText(("##field" + std::to_string(i)).c_str(), &fields[i]);
      text_field_stop(ring_);
    }
    ImGui::End();
    ImGui::EndFrame();
    first_frame_ = false;
  }

  std::array<std::string, 3> fields;

 private:
  ImGuiContextScope context_;
  FrameBatcher batcher_;
  FocusRing ring_;
  bool first_frame_ = true;
};

// Types `text` with the events arriving in random groups between frames (none to six at a
// time, as a loaded machine delivers them; with seed 0, all at once) and gives the fields'
// texts.
std::array<std::string, 3> type_into_fields(const std::string& text, unsigned seed) {
  Page page;
  std::deque<SDL_Event> pending;
  page.frame(pending);
  page.frame(pending);  // the focus request of the first frame is taken
  const std::vector<SDL_Event> events = typed(text);
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> arriving(0, 6);
  std::size_t next = 0;
  if (seed == 0) {
    pending.assign(events.begin(), events.end());
    next = events.size();
  }
  while (next < events.size() || !pending.empty()) {
    for (std::size_t n = arriving(random); n > 0 && next < events.size(); --n) pending.push_back(events[next++]);
    page.frame(pending);
  }
  for (int i = 0; i < 3; ++i) page.frame(pending);
  return page.fields;
}

TEST(TypingFocus, EveryKeyReachesTheFieldFocusedWhenItWasPressed) {
  struct Case {
    const char* typed;
    std::array<std::string, 3> fields;
  };
  const Case cases[] = {
      {"12345\t0.06\t21", {"12345", "0.06", "21"}},
      {"1000\t5%", {"1000", "5%", ""}},
      {"1\t2\t3", {"1", "2", "3"}},
      {"-1,000, 300\t10%", {"-1,000, 300", "10%", ""}},
      // Back to a field: Tab selects its text, and typing replaces it.
      {"11\t22\b33", {"33", "22", ""}},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 0; seed < 200; ++seed) {
      SCOPED_TRACE(std::string(c.typed) + " with arrival order " + std::to_string(seed));
      ASSERT_EQ(type_into_fields(c.typed, seed), c.fields);
    }
  }
}

}  // namespace
}  // namespace orvane
