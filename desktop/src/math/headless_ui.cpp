/*
 * Sets up an ImGui context with a font atlas but no renderer, and holds one frame open from
 * constructor to destructor.
 */
#include "math/headless_ui.h"

#include <imgui.h>

#include "font_atlas_data.h"

namespace orvane::math {

HeadlessUi::HeadlessUi() : previous_(ImGui::GetCurrentContext()) {
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // writes no files
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(1280, 800);
  io.DeltaTime = 1.0f / 60;
  fonts_ = install_fonts(*io.Fonts, 1.0f, ov::data::font_atlas());
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Asking for the pixels makes ImGui build the atlas, which NewFrame needs; if that fails, no
  // frame is begun.
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  built_ = io.Fonts->IsBuilt() && pixels != nullptr && fonts_.body() != nullptr;
  if (built_) ImGui::NewFrame();
}

HeadlessUi::~HeadlessUi() {
  // Another context may be current by now, and EndFrame acts on the current one.
  ImGui::SetCurrentContext(context_);
  if (built_) ImGui::EndFrame();
  ImGui::DestroyContext(context_);
  ImGui::SetCurrentContext(previous_);
}

}  // namespace orvane::math
