#include "app/frame_feed.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <vector>


namespace orvane {

namespace {

// The backend reads the modifiers as they are once every queued event has been pumped; a
// key that waited for a later frame needs those it was pressed with.
void set_modifiers_of(const SDL_Event& key, ImGuiIO& io) {
  const Uint16 mod = key.key.keysym.mod;
  io.KeyShift = (mod & KMOD_SHIFT) != 0;
  io.KeyCtrl = (mod & KMOD_CTRL) != 0;
  io.KeyAlt = (mod & KMOD_ALT) != 0;
  io.KeySuper = (mod & KMOD_GUI) != 0;
}

}  // namespace

FrameInput feed_frame(std::deque<SDL_Event>& pending, FrameBatcher& batcher) {
  const std::vector<SDL_Event> queued(pending.begin(), pending.end());
  const std::size_t count = batcher.take(queued);
  ImGuiIO& io = ImGui::GetIO();
  FrameInput input;
  for (std::size_t i = 0; i < count; ++i) {
    const SDL_Event& e = pending.front();
    const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    // Tab belongs to the application's focus ring: ImGui's own moves only between the text
    // fields of one of its windows.
    if (!(key && e.key.keysym.scancode == SDL_SCANCODE_TAB)) ImGui_ImplSDL2_ProcessEvent(&e);
    if (key) set_modifiers_of(e, io);
    input.add(e);
    pending.pop_front();
  }
  return input;
}

}  // namespace orvane
