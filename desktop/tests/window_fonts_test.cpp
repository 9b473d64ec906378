// The window's fonts: baked while the window comes up, then installed at the density the
// window turned out to have.
#include <gtest/gtest.h>

#include <imgui.h>

#include "app/fonts.h"

namespace orvane {
namespace {

TEST(WindowFonts, InstallBakesAgainOnlyWhenTheDensityDiffers) {
  static ImFontAtlas atlas;  // the process-wide fonts point into it
  bake_fonts(atlas);
  EXPECT_NE(atlas.TexPixelsRGBA32, nullptr) << "the renderer's RGBA copy is made while baking";
  const auto body_size = [] { return font(FontFamily::Proportional, text_size::kBody)->FontSize; };
  struct Case {
    float density;
    float baked_size;
  };
  for (const Case& c : {Case{1.0f, 14.5f}, Case{2.0f, 29.0f}, Case{2.0f, 29.0f}, Case{0.0f, 14.5f}}) {
    install_fonts(atlas, c.density);
    EXPECT_EQ(body_size(), c.baked_size) << "density " << c.density;
    EXPECT_TRUE(atlas.IsBuilt());
  }
}

}  // namespace
}  // namespace orvane
