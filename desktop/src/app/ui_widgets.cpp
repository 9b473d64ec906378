/*
 * Draws shared labels, buttons, links, hover texts, boxes and grids into ImGui's current window.
 * The helpers that paint straight to the draw list also submit an item, so that the layout moves
 * on and a following hover_text has something to refer to. Frame and ColumnScope move the window's
 * right edges in their constructors and restore them in their destructors, so nested scopes must
 * end in reverse order.
 */
#include "app/ui_widgets.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "app/page_place.h"
#include "app/theme.h"
#include "app/ui_colour.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

// The fallback is ImGui's current font, which may have another size than asked, so callers measure
// and draw with f->FontSize instead of `size`.
ImFont* font_or_default(FontFamily family, float size) {
  ImFont* f = font(family, size);
  return f != nullptr ? f : ImGui::GetFont();
}

}  // namespace

float text_width(FontFamily family, float size, std::string_view text) {
  ImFont* f = font_or_default(family, size);
  return f->CalcTextSizeA(f->FontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

void styled_text(FontFamily family, float size, std::optional<Rgba> colour, std::string_view text,
                 bool wrap) {
  ImFont* f = font_or_default(family, size);
  ImGui::PushFont(f);
  if (colour) ImGui::PushStyleColor(ImGuiCol_Text, vec4(*colour));
  if (!wrap) {
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
  } else {
    math::wrapped_text(text);
  }
  if (colour) ImGui::PopStyleColor();
  ImGui::PopFont();
}

void bold_label(Rgba colour, std::string_view text) {
  styled_text(FontFamily::Bold, 11.5f, colour, ov::unicode::to_upper(text));
}

// The first pass finds the tallest ascent, the second drops each run to that baseline: with
// ascents of 12 and 18, the first run is drawn 6 lower. ImGui's descents are negative, so min
// finds the deepest and ascent - descent is the full height.
void text_runs(const std::vector<TextRun>& runs) {
  float ascent = 0, descent = 0, width = 0;
  for (const TextRun& run : runs) {
    ImFont* f = font_or_default(run.family, run.size);
    ascent = std::max(ascent, f->Ascent);
    descent = std::min(descent, f->Descent);
    width += text_width(run.family, run.size, run.text);
  }
  ImVec2 pos = ImGui::GetCursorScreenPos();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  float x = pos.x;
  for (const TextRun& run : runs) {
    ImFont* f = font_or_default(run.family, run.size);
    draw->AddText(f, f->FontSize, ImVec2(x, pos.y + ascent - f->Ascent), u32(run.colour),
                  run.text.data(), run.text.data() + run.text.size());
    x += text_width(run.family, run.size, run.text);
  }
  ImGui::Dummy(ImVec2(width, ascent - descent));
}

bool link(const char* id, std::string_view text, float size) {
  ImFont* f = font_or_default(FontFamily::Proportional, size);
  ImVec2 extent = f->CalcTextSizeA(f->FontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
  ImVec2 pos = ImGui::GetCursorScreenPos();
  // InvisibleButton asserts on a zero width, so an empty text still gets one point.
  bool clicked = ImGui::InvisibleButton(id, ImVec2(std::max(extent.x, 1.0f), extent.y));
  ImU32 colour = ImGui::GetColorU32(ImGuiCol_CheckMark);  // the theme's link colour
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddText(f, f->FontSize, pos, colour, text.data(), text.data() + text.size());
  if (ImGui::IsItemHovered()) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    draw->AddLine(ImVec2(pos.x, pos.y + extent.y - 1), ImVec2(pos.x + extent.x, pos.y + extent.y - 1),
                  colour);
  }
  return clicked;
}

void hover_text(std::string_view text) {
  // AllowWhenDisabled lets a greyed-out button still show its hover text.
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  // Placed from its own size, which ImGui learns only a frame after the text changes: beside
  // a button at the window's right edge, the hover text would otherwise run past it.
  const float wrap = ImGui::GetFontSize() * 35.0f;
  const ImVec2 padding = ImGui::GetStyle().WindowPadding;
  const ImVec2 measured = ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, wrap);
  const ImVec2 size(measured.x + 2 * padding.x, measured.y + 2 * padding.y);
  const ImVec2 display = ImGui::GetIO().DisplaySize, mouse = ImGui::GetIO().MousePos;
  constexpr float kMargin = 4.0f, kBesideMouse = 16.0f;
  // On a display 1000 wide, a box of 300 with the mouse at 900 moves from 916 back to 696. The
  // inner max keeps the upper bound from falling under the lower one, which std::clamp does not
  // allow, when the box is wider than the display.
  const float x = std::clamp(mouse.x + kBesideMouse, kMargin, std::max(display.x - size.x - kMargin, kMargin));
  const float below = mouse.y + kBesideMouse + 4.0f;
  // Goes above the mouse when there is no room below: at height 800, mouse 760 and box 50, 780 +
  // 50 passes 796, so y is 706.
  const float y = below + size.y <= display.y - kMargin ? below : std::max(mouse.y - size.y - kMargin, kMargin);
  ImGui::SetNextWindowPos(ImVec2(x, y));
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(wrap);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

float button_width(const char* label, FontFamily family) {
  return text_width(family, text_size::kButton, label) + 2 * ImGui::GetStyle().FramePadding.x;
}

bool button(const char* label, ImVec2 min_size, bool enabled, FontFamily family) {
  ImGui::PushFont(font_or_default(family, text_size::kButton));
  if (!enabled) ImGui::BeginDisabled();
  // Measured after the font is pushed, since CalcTextSize uses the current one; `true` leaves out
  // an ID suffix after "##".
  ImVec2 label_size = ImGui::CalcTextSize(label, nullptr, true);
  ImVec2 padding = ImGui::GetStyle().FramePadding;
  ImVec2 size(std::max(min_size.x, label_size.x + 2 * padding.x),
              std::max(min_size.y, label_size.y + 2 * padding.y));
  bool clicked = ImGui::Button(label, size);
  if (!enabled) ImGui::EndDisabled();
  ImGui::PopFont();
  return clicked && enabled;
}

void spinner(Rgba colour) {
  const float height = ImGui::GetFrameHeight();
  const float radius = height * 0.32f;
  ImVec2 pos = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(height, height));
  ImVec2 centre(pos.x + height * 0.5f, pos.y + height * 0.5f);
  // The angle comes from the clock, at 6 radians a second or about one turn a second, so uneven
  // frame times do not change the speed.
  const float start = static_cast<float>(ImGui::GetTime()) * 6.0f;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PathArcTo(centre, radius, start, start + IM_PI * 1.5f, 24);
  draw->PathStroke(u32(colour), 0, 2.5f);
}

Frame::Frame(Rgba fill, std::optional<Rgba> stroke, float rounding, ImVec2 margin)
    : margin_(margin), fill_(fill), stroke_(stroke), rounding_(rounding) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  start_ = ImGui::GetCursorScreenPos();
  width_ = ImGui::GetContentRegionAvail().x;
  // The box's height is unknown until its contents are drawn, so they go to channel 1 and the
  // destructor paints the fill into channel 0, which Merge puts underneath. A splitter per Frame
  // is what lets frames nest.
  splitter_.Split(window->DrawList, 2);
  splitter_.SetCurrentChannel(window->DrawList, 1);
  saved_work_max_x_ = window->WorkRect.Max.x;
  saved_content_max_x_ = window->ContentRegionRect.Max.x;
  const float right = start_.x + width_ - margin_.x;
  // Both edges move together because GetContentRegionAvail reads WorkRect inside a table and
  // ContentRegionRect outside one. From x 100, a width of 400 and a margin of 16 leave 116 to 484.
  window->WorkRect.Max.x = right;
  window->ContentRegionRect.Max.x = right;
  ImGui::SetCursorScreenPos(ImVec2(start_.x + margin_.x, start_.y + margin_.y));
  ImGui::BeginGroup();
}

Frame::~Frame() {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImGui::EndGroup();
  // EndGroup has just made the contents the last item, so this must be read before anything else
  // is submitted.
  const float bottom = ImGui::GetItemRectMax().y + margin_.y;
  window->WorkRect.Max.x = saved_work_max_x_;
  window->ContentRegionRect.Max.x = saved_content_max_x_;
  splitter_.SetCurrentChannel(window->DrawList, 0);
  const ImVec2 end(start_.x + width_, bottom);
  window->DrawList->AddRectFilled(start_, end, u32(fill_), rounding_);
  if (stroke_) window->DrawList->AddRect(start_, end, u32(*stroke_), rounding_, 0, 1.0f);
  splitter_.Merge(window->DrawList);
  // Going back to the start and submitting the whole box as one item puts the next item below the
  // bottom margin.
  ImGui::SetCursorScreenPos(start_);
  ImGui::Dummy(ImVec2(width_, bottom - start_.y));
  if (page_card_) {
    const float view_top = window->InnerRect.Min.y;
    note_page_card({start_.y - view_top, bottom - view_top});
  }
}

// ImGui::Indent(0) would indent by the style's spacing: a zero gap is left alone.
ColumnScope::ColumnScope(float gap, float width) : gap_(std::max(gap, 0.0f)) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  saved_work_max_x_ = window->WorkRect.Max.x;
  saved_content_max_x_ = window->ContentRegionRect.Max.x;
  if (gap_ > 0) ImGui::Indent(gap_);
  // Indent has already moved the cursor, so the gap is included: left 100, gap 20 and width 300
  // end at 420. The min below never widens the surrounding area.
  const float right = ImGui::GetCursorScreenPos().x + width;
  window->WorkRect.Max.x = std::min(right, saved_work_max_x_);
  window->ContentRegionRect.Max.x = std::min(right, saved_content_max_x_);
}

ColumnScope::~ColumnScope() {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  window->WorkRect.Max.x = saved_work_max_x_;
  window->ContentRegionRect.Max.x = saved_content_max_x_;
  if (gap_ > 0) ImGui::Unindent(gap_);
}

void grid_ui(const char* id, std::size_t count, int columns, float gap,
             const std::function<void(std::size_t)>& cell) {
  grid_ui(id, count, columns, gap, {cell});
}

void grid_ui(const char* id, std::size_t count, int columns, float gap,
             std::initializer_list<std::function<void(std::size_t)>> parts) {
  const std::size_t n = static_cast<std::size_t>(std::max(columns, 1));
  // Each part is a table row of its own, as tall as its tallest cell; the parts of a cell
  // meet with the usual spacing between items, as if drawn one under the other.
  const bool parted = parts.size() > 1;
  if (parted) ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(ImGui::GetStyle().CellPadding.x, 0.0f));
  ImGui::PushID(id);
  // Each row is a table of its own, told apart by the pushed index. Seven cells in three columns
  // start rows at 0, 3 and 6, the last with two spare columns. The step n is at least 1, or the
  // loop would not advance.
  for (std::size_t first = 0; first < count; first += n) {
    ImGui::PushID(static_cast<int>(first));
    if (ImGui::BeginTable("row", static_cast<int>(n), ImGuiTableFlags_SizingStretchSame)) {
      for (auto part = parts.begin(); part != parts.end(); ++part) {
        ImGui::TableNextRow();
        for (std::size_t c = 0; c < n; ++c) {
          ImGui::TableNextColumn();
          // A table lines the first text of every cell up with the row's lowest baseline
          // (a text field's); cells here start at their top instead.
          ImGui::GetCurrentWindow()->DC.CurrLineTextBaseOffset = 0.0f;
          if (first + c >= count) continue;
          (*part)(first + c);
          if (std::next(part) != parts.end()) ImGui::Dummy(ImVec2(0.0f, 0.0f));  // keeps the spacing below
        }
      }
      ImGui::EndTable();
    }
    ImGui::PopID();
    space(gap);
  }
  ImGui::PopID();
  if (parted) ImGui::PopStyleVar();
}

WrapRow::WrapRow() { right_ = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x; }

// SameLine shows where the item would start, and NewLine gives that place up if it would not fit:
// at 400, an item of 120 passes a right edge of 500 and wraps. The first item stays put however
// wide it is.
void WrapRow::next(float item_width) {
  if (!first_) {
    ImGui::SameLine();
    if (ImGui::GetCursorScreenPos().x + item_width > right_) ImGui::NewLine();
  }
  first_ = false;
}

}  // namespace orvane
