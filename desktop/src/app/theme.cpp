/*
 * Turns the dark or light choice into a full ImGui style. apply_theme takes the palette and the
 * widget fills of that mode, writes the colour table, then sets the shapes and spacing. The values
 * are set outright rather than scaled from what was there, so it can run again on the same style
 * to switch modes. apply_text_styles comes last and gets its frame padding from frame_padding_y,
 * which keeps controls from becoming too low.
 */
#include "app/theme.h"

#include <imgui.h>

#include <algorithm>

#include "app/fonts.h"
#include "app/palette.h"
#include "app/ui_colour.h"

namespace orvane {

namespace {

constexpr float kMinInteractiveHeight = 26.0f;

// The widget states of one theme: fill and foreground (text) colours.
struct WidgetLook {
  // Buttons, scrollbar grabs and tabs share these three fills, so a change here shows on all of
  // them.
  Rgba inactive_fill, hovered_fill, active_fill;
  Rgba border;
};

WidgetLook widget_look(bool dark) {
  if (dark) {
    return {hex(0x3c3c3c), hex(0x464646), hex(0x373737), hex(0x302e3b)};
  }
  return {hex(0xe6e6e6), hex(0xdcdcdc), hex(0xa5a5a5), hex(0xe0dee8)};
}

}  // namespace

Rgba window_stroke(bool dark) { return dark ? hex(0x3c3c3c) : hex(0xbebebe); }

// Padding is added above and below the text, hence the half. With a wanted padding of 5, a 14
// pixel font gets (26 - 14) / 2 = 6 and is 26 high; an 18 pixel font would need only 4, so it
// keeps 5 and is 28 high.
float frame_padding_y(float font_size, float wanted) {
  return std::max(wanted, (kMinInteractiveHeight - font_size) * 0.5f);
}

void apply_text_styles(ImGuiStyle& style) {
  style.ItemSpacing = ImVec2(8.0f, 7.0f);
  style.FramePadding = ImVec2(10.0f, frame_padding_y(text_size::kBody, 5.0f));
}

void apply_theme(ImGuiStyle& style, bool dark) {
  const Palette p = palette_for(dark);
  const WidgetLook w = widget_look(dark);
  ImVec4* c = style.Colors;
  // Fills the whole table first, so a colour slot not named below follows the theme's text colour
  // instead of keeping a value from the previous theme.
  for (int i = 0; i < ImGuiCol_COUNT; ++i) c[i] = vec4(p.text);

  c[ImGuiCol_Text] = vec4(p.text);
  c[ImGuiCol_TextDisabled] = vec4(p.muted);
  c[ImGuiCol_WindowBg] = vec4(p.card);
  // Zero opacity lets the window behind a child region show through.
  c[ImGuiCol_ChildBg] = vec4(with_opacity(p.card, 0));
  c[ImGuiCol_PopupBg] = vec4(p.card);
  c[ImGuiCol_Border] = vec4(w.border);  // widgets' stroke; windows push their own
  c[ImGuiCol_BorderShadow] = vec4(with_opacity(p.card, 0));
  // The three states are the same on purpose of the look: a field's fill does not change when it
  // is hovered or edited.
  c[ImGuiCol_FrameBg] = vec4(p.formula_fill);  // text fields: the extreme background
  c[ImGuiCol_FrameBgHovered] = vec4(p.formula_fill);
  c[ImGuiCol_FrameBgActive] = vec4(p.formula_fill);
  c[ImGuiCol_TitleBg] = vec4(p.panel);
  c[ImGuiCol_TitleBgActive] = vec4(p.panel);
  c[ImGuiCol_TitleBgCollapsed] = vec4(p.panel);
  c[ImGuiCol_MenuBarBg] = vec4(p.panel);
  c[ImGuiCol_ScrollbarBg] = vec4(with_opacity(p.panel, 0));
  c[ImGuiCol_ScrollbarGrab] = vec4(w.inactive_fill);
  c[ImGuiCol_ScrollbarGrabHovered] = vec4(w.hovered_fill);
  c[ImGuiCol_ScrollbarGrabActive] = vec4(w.active_fill);
  c[ImGuiCol_CheckMark] = vec4(p.accent);
  c[ImGuiCol_SliderGrab] = vec4(p.accent);
  c[ImGuiCol_SliderGrabActive] = vec4(p.accent);
  c[ImGuiCol_Button] = vec4(w.inactive_fill);
  c[ImGuiCol_ButtonHovered] = vec4(w.hovered_fill);
  c[ImGuiCol_ButtonActive] = vec4(w.active_fill);
  // Selected entries take the selection fill: the link colour at 0.45 (dark) or 0.25.
  c[ImGuiCol_Header] = vec4(with_opacity(p.accent, dark ? 0.45f : 0.25f));
  c[ImGuiCol_HeaderHovered] = vec4(w.hovered_fill);
  c[ImGuiCol_HeaderActive] = vec4(w.active_fill);
  c[ImGuiCol_Separator] = vec4(p.border);
  c[ImGuiCol_SeparatorHovered] = vec4(p.accent);
  c[ImGuiCol_SeparatorActive] = vec4(p.accent);
  // The grip is invisible until the pointer reaches it, then takes the accent colour.
  c[ImGuiCol_ResizeGrip] = vec4(with_opacity(p.border, 0));
  c[ImGuiCol_ResizeGripHovered] = vec4(p.accent);
  c[ImGuiCol_ResizeGripActive] = vec4(p.accent);
  c[ImGuiCol_Tab] = vec4(w.inactive_fill);
  c[ImGuiCol_TabHovered] = vec4(w.hovered_fill);
  c[ImGuiCol_TabActive] = vec4(w.active_fill);
  c[ImGuiCol_TabUnfocused] = vec4(w.inactive_fill);
  c[ImGuiCol_TabUnfocusedActive] = vec4(w.active_fill);
  c[ImGuiCol_PlotLines] = vec4(p.accent);
  c[ImGuiCol_PlotLinesHovered] = vec4(p.accent);
  c[ImGuiCol_PlotHistogram] = vec4(p.accent);
  c[ImGuiCol_PlotHistogramHovered] = vec4(p.accent);
  c[ImGuiCol_TableHeaderBg] = vec4(p.panel);
  c[ImGuiCol_TableBorderStrong] = vec4(p.border);
  c[ImGuiCol_TableBorderLight] = vec4(p.border);
  c[ImGuiCol_TableRowBg] = vec4(with_opacity(p.panel, 0));
  c[ImGuiCol_TableRowBgAlt] = vec4(p.panel);
  // The same opacities as ImGuiCol_Header, so selected text and selected entries match; change the
  // two together.
  c[ImGuiCol_TextSelectedBg] = vec4(with_opacity(p.accent, dark ? 0.45f : 0.25f));
  c[ImGuiCol_DragDropTarget] = vec4(p.accent);
  c[ImGuiCol_NavHighlight] = vec4(p.accent);
  c[ImGuiCol_NavWindowingHighlight] = vec4(p.accent);
  // Black at 35% in both themes, dimming what lies behind.
  c[ImGuiCol_NavWindowingDimBg] = vec4(with_opacity(hex(0), 0.35f));
  c[ImGuiCol_ModalWindowDimBg] = vec4(with_opacity(hex(0), 0.35f));

  style.WindowRounding = 10.0f;
  style.WindowBorderSize = 1.0f;
  style.ChildRounding = 0.0f;
  style.PopupRounding = 6.0f;
  style.PopupBorderSize = 1.0f;
  style.FrameRounding = 6.0f;
  // The one pixel line around frames is drawn in ImGuiCol_Border, set above from the widget look.
  style.FrameBorderSize = 1.0f;
  style.GrabRounding = 6.0f;
  style.ScrollbarRounding = 6.0f;
  style.TabRounding = 6.0f;
  style.IndentSpacing = 18.0f;
  style.WindowTitleAlign = ImVec2(0.5f, 0.5f);
  // No direction means no collapse button in the title bar, which leaves the centred title alone
  // there.
  style.WindowMenuButtonPosition = ImGuiDir_None;
  style.DisplaySafeAreaPadding = ImVec2(3.0f, 3.0f);  // the clip margin
  apply_text_styles(style);
}

}  // namespace orvane
