/*
 * Connects drawn widgets to the focus ring and shapes what is pasted into them. The stop functions
 * read ImGui's last item, so each must be called directly after its widget. Giving a text field
 * the keys spans frames: one draw asks for the focus, a later one finds the field active and sets
 * its selection or cursor. Paste scopes form a stack that the clipboard callback consults.
 */
#include "app/keyboard_ui.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace orvane {

namespace {

// The text field to give the keys to once it is drawn, and what it does when it takes them.
struct KeysRequest {
  bool for_next_field = false;  // focus_next_text_field was called: the next stop drawn
  ImGuiID taking = 0;           // the field asked to take them, until it has
  OnTakingKeys how = OnTakingKeys::SelectAll;
};
KeysRequest keys_request;  // interface thread only

ImGuiID button_to_reveal = 0;  // a button the ring has just moved onto

PasteShapeScope* innermost_scope = nullptr;
const char* (*platform_clipboard)(void*) = nullptr;
void* platform_clipboard_data = nullptr;

}  // namespace

// Other widgets can be active too, but have no text input state, so they give 0.
std::uint32_t text_field_holding_keys() {
  const ImGuiID active = ImGui::GetActiveID();
  return active != 0 && ImGui::GetInputTextState(active) != nullptr ? active : 0;
}

void focus_next_text_field(OnTakingKeys how) {
  keys_request.for_next_field = true;
  keys_request.how = how;
}

void text_field_stop(FocusRing& ring) {
  const ImGuiID id = ImGui::GetItemID();
  ring.add({id, true});
  if (ring.take_focus_request(id)) {
    // This replaces the whole record, so a focus_next_text_field request still waiting is dropped
    // in favour of the ring's.
    keys_request = {false, id, OnTakingKeys::SelectAll};
  } else if (keys_request.for_next_field) {
    keys_request.for_next_field = false;
    keys_request.taking = id;
  }
  if (keys_request.taking != id) return;
  if (ImGui::GetActiveID() != id) {
    ImGui::SetKeyboardFocusHere(-1);  // taken when the field is drawn next
    return;
  }
  if (ImGuiInputTextState* state = ImGui::GetInputTextState(id)) {
    if (keys_request.how == OnTakingKeys::SelectAll) {
      state->SelectAll();
    } else {
      state->Stb.cursor = state->CurLenW;
      state->ClearSelection();
    }
  }
  keys_request.taking = 0;
  ring.clear_button_focus();
}

bool button_stop(FocusRing& ring, const FrameInput& keys) {
  const ImGuiID id = ImGui::GetItemID();
  ring.add({id, false});
  if (!ring.button_focused(id)) {
    // Forgetting the button lets it scroll into view again when the focus comes back.
    if (button_to_reveal == id) button_to_reveal = 0;
    return false;
  }
  const bool newly = button_to_reveal != id;
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - 2, min.y - 2), ImVec2(max.x + 2, max.y + 2),
                                      ImGui::GetColorU32(ImGuiCol_NavHighlight), ImGui::GetStyle().FrameRounding + 2,
                                      0, 2.0f);
  // Scrolling only on arrival leaves the user free to scroll away while the button keeps the
  // focus.
  if (newly) {
    ImGui::ScrollToRect(ImGui::GetCurrentWindow(), ImRect(min, max), ImGuiScrollFlags_KeepVisibleEdgeY);
    button_to_reveal = id;
  }
  return keys.enter_presses > 0 || keys.space;
}

const char* shaped_clipboard_text(void* /*user_data*/) {
  // Static, because the returned pointer must stay valid after the function ends.
  static std::string shaped;  // ImGui copies the text at once
  const char* raw = platform_clipboard != nullptr ? platform_clipboard(platform_clipboard_data) : nullptr;
  if (raw == nullptr || innermost_scope == nullptr) return raw;
  Pasted pasted = paste_into(raw, innermost_scope->shape_, innermost_scope->names_);
  if (pasted.refusal) innermost_scope->refusal_ = std::move(pasted.refusal);
  shaped = std::move(pasted.text);
  return shaped.c_str();
}

PasteShapeScope::PasteShapeScope(FieldShape shape, std::span<const std::string_view> names)
    : shape_(shape), names_(names), outer_(innermost_scope) {
  ImGuiIO& io = ImGui::GetIO();
  // The callback stays installed after the scopes end. Without this test a second scope would save
  // the callback as the platform's own, and it would call itself without end.
  if (io.GetClipboardTextFn != &shaped_clipboard_text) {
    platform_clipboard = io.GetClipboardTextFn;
    platform_clipboard_data = io.ClipboardUserData;
    io.GetClipboardTextFn = &shaped_clipboard_text;
  }
  innermost_scope = this;
}

// Scopes must end in the reverse order of their creation, or the stack would point at a dead one.
PasteShapeScope::~PasteShapeScope() { innermost_scope = outer_; }

}  // namespace orvane
