// Index: handle_global_keys, the panels' windows (top, side with its drag edge, central
// with the page column), the About window, app_update.
#include "app/app_update.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <string>

#include "app/app_actions.h"
#include "app/identity.h"
#include "app/keyboard_ui.h"
#include "app/layout_rules.h"
#include "app/panels.h"
#include "app/theme.h"
#include "app/ui_colour.h"
#include "app/ui_widgets.h"

namespace orvane {

namespace {

constexpr ImGuiWindowFlags kPanelFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;

// A fixed window with its own fill, stroke and margins.
bool begin_panel(const char* id, ImVec2 pos, ImVec2 size, Rgba fill, std::optional<Rgba> stroke,
                 ImVec2 margin, ImGuiWindowFlags extra = 0) {
  ImGui::SetNextWindowPos(pos, ImGuiCond_Always);
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, vec4(fill));
  ImGui::PushStyleColor(ImGuiCol_Border, vec4(stroke.value_or(fill)));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, margin);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, stroke ? 1.0f : 0.0f);
  bool open = ImGui::Begin(id, nullptr, kPanelFlags | extra);
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(2);
  return open;
}

// The side panel's right edge: dragging it changes the width within its limits.
void side_panel_edge(App& app, float top, float window_width) {
  static bool dragging = false;
  ImGuiIO& io = ImGui::GetIO();
  const float edge = app.side_width;
  const bool over = io.MousePos.y > top && io.MousePos.x > edge - 4.0f && io.MousePos.x < edge + 4.0f;
  if (over && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !ImGui::IsAnyItemActive()) dragging = true;
  if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) dragging = false;
  if (dragging) app.side_width = clamp_side_width(io.MousePos.x, window_width);
  if (over || dragging) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
}

// A new page opens at its top. A field given the keyboard focus is scrolled into view by
// ImGui, judged on the first frame's layout, which is not yet the page's: the top is held
// until the focus has settled (requested, taken, scrolled: three frames).
constexpr int kFocusSettleFrames = 3;

// Whether the user, or the page itself, moves the page in this frame: then the place held
// while the width changed is let go.
bool page_moved(const App& app, const FrameInput& keys) {
  const ImGuiIO& io = ImGui::GetIO();
  if (io.MouseWheel != 0 || io.MouseWheelH != 0 || ImGui::IsMouseDown(ImGuiMouseButton_Left) ||
      !io.InputQueueCharacters.empty()) {
    return true;
  }
  if (keys.enter_presses > 0 || keys.up || keys.down || keys.escape || keys.space || keys.ctrl_k || keys.ctrl_l ||
      keys.ctrl_enter || !keys.tabs.empty()) {
    return true;
  }
  const CapabilityPage* page = std::get_if<CapabilityPage>(&app.page);
  return app.scroll_to_top || app.top_held_frames > 0 || (page != nullptr && page->reveal_outcome);
}

void page_scroll_ui(FrameContext& frame) {
  App& app = frame.app;
  const bool moved = page_moved(app, frame.keys);
  if (app.scroll_to_top) {
    app.top_held_frames = kFocusSettleFrames;
    app.scroll_to_top = false;
  }
  if (app.top_held_frames > 0) {
    ImGui::SetNextWindowScroll(ImVec2(-1.0f, 0.0f));  // x left as it is
    --app.top_held_frames;
  }
  ImGui::BeginChild("page-scroll", ImVec2(0, 0), false);
  // The column keeps the scrollbar's room whether or not the page needs it, so that it does
  // not move sideways between a short page and a long one.
  const bool scrollbar_shown = ImGui::GetCurrentWindow()->ScrollbarY;
  const float room = ImGui::GetContentRegionAvail().x - (scrollbar_shown ? 0.0f : ImGui::GetStyle().ScrollbarSize);
  const CentralColumn column = central_column(room);
  PageCardsScope cards;
  {
    ColumnScope scope(column.gap, column.width);
    capability_page_ui(frame);
  }
  const bool width_changed = std::fabs(room - app.page_width) > 0.5f;
  app.page_width = room;
  if (const float by = app.page_place.settle(cards.cards(), width_changed, moved); by != 0.0f) {
    ImGui::SetScrollY(ImGui::GetScrollY() + by);
  }
  ImGui::EndChild();
}

}  // namespace

void move_keyboard_focus(App& app, const FrameInput& keys) {
  ImGuiIO& io = ImGui::GetIO();
  const ImGuiID text_field = text_field_holding_keys();
  app.focus_ring.start_frame(text_field, keys.tabs);
  if (app.focus_ring.releases_text_field()) ImGui::ClearActiveID();
  if (io.MouseClicked[ImGuiMouseButton_Left]) app.focus_ring.clear_button_focus();
  if (text_field != 0 || io.InputQueueCharacters.empty() ||
      ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel)) {
    return;
  }
  // Keys typed at a focused button are meant for it, not for the question, whose end may be
  // out of sight: Enter or Space press it, other characters do nothing.
  if (!app.focus_ring.has_button_focus()) {
    for (const ImWchar c : io.InputQueueCharacters) {
      char utf8[5] = {};
      ImTextCharToUtf8(utf8, c);
      app.question += utf8;
    }
    app.focus_question = OnTakingKeys::CursorAtEnd;
  }
  io.InputQueueCharacters.resize(0);
}

namespace {

// Escape and a click outside close it, as its ×.
void about_window(App& app, const Palette& palette, const FrameInput& keys) {
  if (!app.about_open) return;
  bool open = app.about_open;
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(420.0f, 0.0f), ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16.0f, 14.0f));
  ImGui::PushStyleColor(ImGuiCol_Border, vec4(window_stroke(app.dark)));
  const std::string title = "About " + product_title() + "###about";
  if (ImGui::Begin(title.c_str(), &open,
                   ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                       ImGuiWindowFlags_NoSavedSettings)) {
    about_window_ui(palette);
  }
  const bool clicked_outside =
      ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
      !ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
  if (keys.escape || clicked_outside) open = false;
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
  app.about_open = open;
}

}  // namespace

void handle_global_keys(App& app, const FrameInput& keys, bool text_field_focused) {
  if (keys.ctrl_k) app.focus_search = true;
  if (keys.ctrl_l) app.focus_question = OnTakingKeys::SelectAll;
  if (keys.ctrl_k || keys.ctrl_l || keys.escape) app.focus_ring.clear_button_focus();
  // Enter on a button the focus ring focuses presses that button instead.
  const bool enter_computes = !text_field_focused && !app.focus_ring.has_button_focus();
  if (keys.ctrl_enter) {
    launch_compute(app);
  } else if (capability_page(app) != nullptr && enter_computes && keys.enter_presses > 0) {
    launch_compute(app);
  }
}

void app_update(App& app, const FrameInput& keys) {
  // 1. Results posted by the workers.
  apply_results(app);
  // 2. The frame's colours.
  const Palette palette = palette_for(app.dark);
  // 3. Keys, before any widget sees them.
  handle_global_keys(app, keys, ImGui::GetIO().WantTextInput);
  move_keyboard_focus(app, keys);
  FrameContext frame{app, palette, keys};

  // 4. Top panel, full width, as tall as its row.
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  float top_height = 0;
  ImGui::SetNextWindowSizeConstraints(ImVec2(display.x, 20.0f), ImVec2(display.x, display.y));
  if (begin_panel("top-panel", ImVec2(0, 0), ImVec2(display.x, 0.0f), palette.panel, palette.border,
                  ImVec2(14.0f, 9.0f), ImGuiWindowFlags_NoScrollbar)) {
    top_bar_ui(frame);
  }
  top_height = ImGui::GetWindowHeight();
  ImGui::End();

  // 5. Side panel, resizable at its right edge.
  app.side_width = clamp_side_width(app.side_width, display.x);
  const float body_height = std::max(display.y - top_height, 1.0f);
  if (begin_panel("side-panel", ImVec2(0, top_height), ImVec2(app.side_width, body_height), palette.panel,
                  palette.border, ImVec2(12.0f, 12.0f), ImGuiWindowFlags_NoScrollbar)) {
    search_box_ui(frame);
  }
  ImGui::End();
  side_panel_edge(app, top_height, display.x);

  // 6. Central panel with the page column.
  if (begin_panel("central-panel", ImVec2(app.side_width, top_height),
                  ImVec2(std::max(display.x - app.side_width, 1.0f), body_height), palette.background,
                  std::nullopt, ImVec2(20.0f, 14.0f), ImGuiWindowFlags_NoScrollbar)) {
    page_scroll_ui(frame);
  }
  ImGui::End();

  // 7. The About window, over everything.
  about_window(app, palette, keys);
}

}  // namespace orvane
