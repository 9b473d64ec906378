// Characters typed while no text field holds the keys: with nothing focused they start
// the question box's text where the user sees it; with a button focused by Tab they are
// meant for the button and never reach the question, whose end may be out of sight.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/app_update.h"
#include "imgui_context_support.h"

namespace orvane {
namespace {

// One frame in which `typed` arrives and the keyboard's focus is moved.
void frame(App& app, const std::string& typed, const FrameInput& keys = {}) {
  for (const char c : typed) ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(c));
  ImGui::NewFrame();
  move_keyboard_focus(app, keys);
  ImGui::EndFrame();
}

constexpr const char* kAsked = "What is the payment on 200, 200?";

// The ring's stops as the last frame drew them (a text field, then two buttons), with
// `tabs` presses of Tab in this frame.
void focus_by_tabs(App& app, int tabs) {
  app.focus_ring.add({11, true});
  app.focus_ring.add({12, false});
  app.focus_ring.add({13, false});
  app.focus_ring.start_frame(0, std::vector<bool>(static_cast<std::size_t>(tabs), false));
}

TEST(StrayTyping, KeysTypedAtAFocusedButtonNeverReachTheQuestion) {
  for (const char* typed : {"xyz", " ", "x y"}) {
    SCOPED_TRACE(typed);
    ImGuiContextScope context;
    App app;
    app.question = kAsked;
    frame(app, "");
    focus_by_tabs(app, 2);
    ASSERT_TRUE(app.focus_ring.button_focused(12));
    FrameInput keys;
    keys.space = std::string(typed).find(' ') != std::string::npos;
    frame(app, typed, keys);
    EXPECT_EQ(app.question, kAsked);
    EXPECT_FALSE(app.focus_question) << "the question box took the keys from the button";
    EXPECT_TRUE(app.focus_ring.button_focused(12)) << "typing left the button";
  }
}

// With nothing focused, typing starts in the question box, which takes the keys with the
// cursor after what was typed; Escape at a button lets it go, and typing then does the same.
TEST(StrayTyping, WithNothingFocusedTypingGoesToTheQuestionBoxInSight) {
  ImGuiContextScope context;
  App app;
  frame(app, "npv");
  EXPECT_EQ(app.question, "npv");
  EXPECT_EQ(app.focus_question, OnTakingKeys::CursorAtEnd);

  App at_button;
  frame(at_button, "");
  focus_by_tabs(at_button, 3);
  ASSERT_TRUE(at_button.focus_ring.button_focused(13));
  FrameInput escape;
  escape.escape = true;
  handle_global_keys(at_button, escape, false);
  EXPECT_FALSE(at_button.focus_ring.has_button_focus());
  frame(at_button, "irr");
  EXPECT_EQ(at_button.question, "irr");
}

}  // namespace
}  // namespace orvane
