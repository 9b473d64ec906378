/*
 * Checks the ImGui style that apply_theme fills in: its colours against fixed values and against
 * the palette of the same theme, then its spacing and padding.
 */
#include "app/theme.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/palette.h"
#include "app/ui_colour.h"

namespace orvane {
namespace {

// Palette channels run from 0 to 255 and ImGui's from 0 to 1, so the expected side is scaled.
void expect_colour(const ImVec4& actual, Rgba expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.r / 255.0f);
  EXPECT_FLOAT_EQ(actual.y, expected.g / 255.0f);
  EXPECT_FLOAT_EQ(actual.z, expected.b / 255.0f);
  EXPECT_FLOAT_EQ(actual.w, expected.a / 255.0f);
}

TEST(Theme, LightButtonsAreGreyWithRoundCorners) {
  ImGuiStyle style;
  apply_theme(style, false);
  expect_colour(style.Colors[ImGuiCol_Button], hex(0xe6e6e6));
  EXPECT_FLOAT_EQ(style.FrameRounding, 6.0f);
  expect_colour(style.Colors[ImGuiCol_Text], hex(0x1d1b26));
}

TEST(Theme, EachThemeKeepsItsPaletteColoursWhereTheStyleRepeatsThem) {
  for (bool dark : {true, false}) {
    SCOPED_TRACE(dark);
    ImGuiStyle style;
    // A colour that the second call failed to set would still hold the other theme's value and
    // show up below.
    apply_theme(style, !dark);  // a switch replaces whatever was set before
    apply_theme(style, dark);
    const Palette p = palette_for(dark);
    expect_colour(style.Colors[ImGuiCol_WindowBg], p.card);
    expect_colour(style.Colors[ImGuiCol_FrameBg], p.formula_fill);
    expect_colour(style.Colors[ImGuiCol_Text], p.text);
    expect_colour(style.Colors[ImGuiCol_TextSelectedBg], with_opacity(p.accent, dark ? 0.45f : 0.25f));
  }
}

TEST(Theme, SpacingAndTheMinimumWidgetHeightAreShared) {
  ImGuiStyle style;
  apply_theme(style, true);
  EXPECT_FLOAT_EQ(style.ItemSpacing.x, 8.0f);
  EXPECT_FLOAT_EQ(style.ItemSpacing.y, 7.0f);
  EXPECT_FLOAT_EQ(style.FramePadding.x, 10.0f);
  // A button of body text is at least 26 points tall.
  EXPECT_GE(14.5f + 2 * style.FramePadding.y, 26.0f);
  // Text 12 points tall needs (26 - 12) / 2 = 7 points above and below to reach the minimum, less
  // than the 9 given.
  EXPECT_FLOAT_EQ(frame_padding_y(12.0f, 9.0f), 9.0f);  // larger padding is kept
}

}  // namespace
}  // namespace orvane
