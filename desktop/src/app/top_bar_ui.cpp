// Index: top_bar_ui (brand word, question box, Ask), theme_switch_ui, about_window_ui.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <utility>

#include "app/app_actions.h"
#include "app/identity.h"
#include "app/keyboard_ui.h"
#include "app/layout_rules.h"
#include "app/panels.h"
#include "app/theme.h"
#include "app/ui_colour.h"
#include "app/ui_widgets.h"
#include "data/family_catalogue.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

// A question of this model that the reader computes as written.
constexpr const char* kQuestionHint =
    "Ask in words, e.g. What is the monthly payment on a 30-year mortgage of $250,000 at 6.5%?";

// A frameless button in the brand's font and colour.
bool brand_word(Rgba accent) {
  ImGui::PushFont(font(FontFamily::Bold, 19.0f));
  ImGui::PushStyleColor(ImGuiCol_Text, vec4(accent));
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, ImGui::GetStyle().FramePadding.y));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
  bool clicked = ImGui::Button("ORVANE");
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(4);
  ImGui::PopFont();
  // Both hover calls refer to the last submitted item, still the brand button because popping
  // styles submits nothing.
  if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  hover_text("Home");
  return clicked;
}

// About and the theme button at the right end of the bar; About is the rightmost.
void theme_switch_ui(App& app, const FrameInput& keys) {
  const char* theme_label = app.dark ? "\u2600 Light" : "\u263E Dark";
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  // Measured before drawing, with the same frame padding that button() will use, so the group's
  // start can be worked out from its right end.
  const float group = button_width(theme_label) + spacing + button_width("About");
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  ImGui::SameLine();
  // With the right edge at 1000 and a group of 180, the buttons start at 820. If the cursor after
  // Ask is already at 850, they start there instead of covering it.
  ImGui::SetCursorScreenPos(ImVec2(std::max(ImGui::GetCursorScreenPos().x, right - group),
                                   ImGui::GetCursorScreenPos().y));
  bool theme_pressed = button(theme_label);
  // The |= evaluates button_stop even after a mouse press, where || would skip the call on that
  // frame.
  theme_pressed |= button_stop(app.focus_ring, keys);
  if (theme_pressed) {
    switch_theme(app);
    apply_theme(ImGui::GetStyle(), app.dark);
  }
  hover_text("Switch theme");
  ImGui::SameLine();
  bool about_pressed = button("About");
  about_pressed |= button_stop(app.focus_ring, keys);
  if (about_pressed) app.about_open = true;
}

}  // namespace

void top_bar_ui(FrameContext& frame) {
  App& app = frame.app;
  if (brand_word(frame.palette.accent)) go_home(app);
  ImGui::SameLine(0.0f, 10.0f);

  // With 900 points left, w is 710 and the box 640. The floor of 160 keeps the box at 90 or wider
  // in a narrow window.
  const float w = std::max(ImGui::GetContentRegionAvail().x - 190.0f, 160.0f);
  ImGui::SetNextItemWidth(w - 70.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(8.0f, frame_padding_y(text_size::kBody, 5.0f)));
  // The exchange empties the request as it reads it, so one request moves the focus once. It has
  // to come before the field it is aimed at.
  if (app.focus_question) focus_next_text_field(*std::exchange(app.focus_question, std::nullopt));
  {
    PasteShapeScope question(FieldShape::Question);
    const auto width_of = [](std::string_view text) { return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x; };
    // GetStyle returns the padding pushed above, so the hint gets the box less 8 points on each
    // side: 624 of 640.
    const std::string hint = hint_fitted(kQuestionHint, w - 70.0f - 2.0f * ImGui::GetStyle().FramePadding.x, width_of);
    // An edit drops the old refusal before a new one is stored, so a refusal raised on this same
    // frame survives.
    if (ImGui::InputTextWithHint("##question", hint.c_str(), &app.question)) app.question_paste_refusal.reset();
    if (question.refusal()) app.question_paste_refusal = question.refusal();
  }
  ImGui::PopStyleVar();
  // Read before another item is submitted, since IsItemDeactivated looks at the last one. The
  // Enter test keeps leaving the box by mouse or Tab from sending the question.
  const bool box_left_with_enter = ImGui::IsItemDeactivated() && frame.keys.enter_presses > 0;
  text_field_stop(app.focus_ring);

  ImGui::SameLine();
  const bool can_ask = !ov::unicode::trim_white_space(app.question).empty();
  bool ask_clicked = button("Ask", ImVec2(0, 0), can_ask);
  // Skipped while Ask is disabled, so the keyboard cannot press it through button_stop.
  if (can_ask) ask_clicked |= button_stop(app.focus_ring, frame.keys);
  if (ask_clicked || box_left_with_enter) route_question(app);

  theme_switch_ui(app, frame.keys);
  if (app.question_paste_refusal) {
    styled_text(FontFamily::Proportional, text_size::kSmall, frame.palette.error, *app.question_paste_refusal);
  }
}

void about_window_ui(const Palette& palette) {
  styled_text(FontFamily::Bold, 24.0f, palette.accent, product_title());
  ImGui::TextUnformatted(("Version " + std::string(kAppVersion)).c_str());

  const CatalogueCounts counts = catalogue_counts(family_index());
  // With one model its topics and version are named; with any other number, zero included, only
  // the totals are.
  std::string catalogue_line =
      counts.models == 1
          ? group_thousands(counts.capabilities) + " capabilities in " +
                std::to_string(counts.topics) + " topics (model version " + counts.version + ")."
          : std::to_string(counts.models) + " models, " + group_thousands(counts.capabilities) +
                " capabilities.";
  ImGui::TextWrapped("%s", catalogue_line.c_str());
  space(6.0f);
  ImGui::TextWrapped("Everything is computed on this computer. The app makes no network connection.");
  space(6.0f);
  ImGui::TextWrapped(
      "Keyboard: Ctrl+K search \u00b7 Ctrl+L ask a question \u00b7 Tab, Shift+Tab next or previous field "
      "or button \u00b7 Enter compute \u00b7 \u2191 \u2193 choose a search result \u00b7 Esc clear the "
      "search");
}

}  // namespace orvane
