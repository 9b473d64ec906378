/*
 * Draws a formula and its conditions as plain text. The formula is measured piece by piece first:
 * if the sum fits the line, each piece is placed by hand through the window's draw list, otherwise
 * the joined text goes to a label.
 */
#include "app/formula_fallback.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/ui_colour.h"
#include "app/ui_widgets.h"
#include "json/json.h"

namespace orvane {

namespace {
constexpr float kEquationSize = 21.0f;
constexpr float kScriptScale = 0.7f;
}  // namespace

void equation_pieces_ui(const CapData& data, const Palette& palette) {
  const float available = ImGui::GetContentRegionAvail().x;
  ImFont* base = font(FontFamily::Math, kEquationSize);
  ImFont* script = font(FontFamily::Math, kEquationSize * kScriptScale);
  // Without fonts, nothing is drawn and no space is taken.
  if (base == nullptr || script == nullptr) return;
  // Lay out once to know the width; wrap onto a plain label when it does not fit.
  float width = 0;
  for (const EqPiece& piece : data.eq) {
    ImFont* f = piece.style == 1 || piece.style == 2 ? script : base;
    width += f->CalcTextSizeA(f->FontSize, FLT_MAX, 0, piece.text.c_str()).x;
  }
  if (width > available) {
    std::string text;
    for (const EqPiece& piece : data.eq) text += piece.text;
    styled_text(FontFamily::Math, kEquationSize, palette.text, text);
    return;
  }
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  // For a 21 pixel font the raise is about 8 pixels; the baseline row starts that far down, so a
  // superscript begins at the cursor, not above it.
  const float raise = base->FontSize * 0.38f;
  const float top = pos.y + raise;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  float x = pos.x;
  for (const EqPiece& piece : data.eq) {
    const bool is_script = piece.style == 1 || piece.style == 2;
    ImFont* f = is_script ? script : base;
    float y = top;
    if (piece.style == 1) y = top - raise;                                   // superscript
    if (piece.style == 2) y = top + base->FontSize - script->FontSize * 0.6f;  // subscript
    draw->AddText(f, f->FontSize, ImVec2(x, y), u32(palette.text), piece.text.c_str());
    x += f->CalcTextSizeA(f->FontSize, FLT_MAX, 0, piece.text.c_str()).x;
  }
  // Text added to the draw list does not move ImGui's cursor, so this item claims the space; its
  // width stays at least 1 even with no pieces.
  ImGui::Dummy(ImVec2(std::max(width, 1.0f), base->FontSize + raise * 1.6f));
}

void condition_text_ui(const ov::json::Value& condition, const Palette& palette) {
  // A string is shown without JSON quotes; other values appear as their JSON text.
  std::string text = condition.as_string() ? std::string(*condition.as_string()) : ov::json::write(condition);
  styled_text(FontFamily::Proportional, text_size::kBody, palette.accent, "\u2022", false);
  ImGui::SameLine();
  styled_text(FontFamily::Math, 15.5f, palette.text, text);
}

}  // namespace orvane
