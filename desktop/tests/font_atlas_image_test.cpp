// The font atlas baked at build time: loading its image gives exactly the atlas baking now
// gives, and a damaged image is refused and baked over.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstring>
#include <string>

#include "font_atlas_data.h"
#include "math/font_atlas_image.h"
#include "math/font_install.h"

namespace orvane::math {
namespace {

// Everything the renderer and text measuring read of a built atlas.
void expect_same_atlas(const ImFontAtlas& baked, const ImFontAtlas& loaded) {
  // The sizes are asserted before the pixels are compared, because the byte count below comes from
  // the baked atlas alone and would run past the end of a smaller loaded texture. The alpha
  // texture has one byte per pixel, so width × height covers it.
  ASSERT_EQ(baked.TexWidth, loaded.TexWidth);
  ASSERT_EQ(baked.TexHeight, loaded.TexHeight);
  EXPECT_EQ(0, std::memcmp(baked.TexPixelsAlpha8, loaded.TexPixelsAlpha8,
                           static_cast<std::size_t>(baked.TexWidth) * baked.TexHeight));
  EXPECT_EQ(baked.TexUvScale.x, loaded.TexUvScale.x);
  EXPECT_EQ(baked.TexUvScale.y, loaded.TexUvScale.y);
  EXPECT_EQ(baked.TexUvWhitePixel.x, loaded.TexUvWhitePixel.x);
  EXPECT_EQ(baked.TexUvWhitePixel.y, loaded.TexUvWhitePixel.y);
  EXPECT_EQ(0, std::memcmp(baked.TexUvLines, loaded.TexUvLines, sizeof baked.TexUvLines));
  EXPECT_EQ(baked.Flags, loaded.Flags);
  EXPECT_EQ(baked.CustomRects.Size, loaded.CustomRects.Size);
  EXPECT_TRUE(loaded.IsBuilt());
  ASSERT_EQ(baked.Fonts.Size, loaded.Fonts.Size);
  for (int i = 0; i < baked.Fonts.Size; ++i) {
    const ImFont& a = *baked.Fonts[i];
    const ImFont& b = *loaded.Fonts[i];
    SCOPED_TRACE(a.GetDebugName());
    EXPECT_STREQ(a.GetDebugName(), b.GetDebugName());
    EXPECT_EQ(a.FontSize, b.FontSize);
    EXPECT_EQ(a.Scale, b.Scale);
    EXPECT_EQ(a.Ascent, b.Ascent);
    EXPECT_EQ(a.Descent, b.Descent);
    EXPECT_EQ(a.ConfigDataCount, b.ConfigDataCount);
    EXPECT_EQ(a.FallbackChar, b.FallbackChar);
    EXPECT_EQ(a.EllipsisChar, b.EllipsisChar);
    EXPECT_EQ(a.DotChar, b.DotChar);
    EXPECT_EQ(a.FallbackAdvanceX, b.FallbackAdvanceX);
    EXPECT_EQ(a.MetricsTotalSurface, b.MetricsTotalSurface);
    // This pointer cannot match the baked one: each font must refer to the atlas that holds it, or
    // later changes would go to the wrong atlas.
    EXPECT_EQ(b.ContainerAtlas, &loaded);
    // As with the texture, equal counts are asserted ahead of each memcmp, since the length is
    // taken from the baked font only.
    ASSERT_EQ(a.Glyphs.Size, b.Glyphs.Size);
    EXPECT_EQ(0, std::memcmp(a.Glyphs.Data, b.Glyphs.Data, sizeof(ImFontGlyph) * a.Glyphs.Size));
    // The fallback glyph is a pointer into the font's own glyph array, so its offset is compared
    // and not its address.
    EXPECT_EQ(a.FallbackGlyph - a.Glyphs.Data, b.FallbackGlyph - b.Glyphs.Data);
    ASSERT_EQ(a.IndexAdvanceX.Size, b.IndexAdvanceX.Size);
    EXPECT_EQ(0, std::memcmp(a.IndexAdvanceX.Data, b.IndexAdvanceX.Data, sizeof(float) * a.IndexAdvanceX.Size));
    ASSERT_EQ(a.IndexLookup.Size, b.IndexLookup.Size);
    EXPECT_EQ(0, std::memcmp(a.IndexLookup.Data, b.IndexLookup.Data, sizeof(ImWchar) * a.IndexLookup.Size));
    EXPECT_EQ(0, std::memcmp(a.Used4kPagesMap, b.Used4kPagesMap, sizeof a.Used4kPagesMap));
  }
}

TEST(FontAtlasImage, TheEmbeddedImageIsTheAtlasBakedNow) {
  ImFontAtlas baked;
  // Without an image the fonts are baked here. The second call gets the embedded image at the same
  // density, which makes the two atlases comparable.
  const FontSet baked_set = install_fonts(baked, 1.0f);
  ImFontAtlas loaded;
  const FontSet loaded_set = install_fonts(loaded, 1.0f, ov::data::font_atlas());
  expect_same_atlas(baked, loaded);
  for (const BakedFont& font : baked_fonts()) {
    EXPECT_EQ(baked_set.font(font.family, font.size)->FontSize, loaded_set.font(font.family, font.size)->FontSize);
  }
  EXPECT_EQ(loaded_set.body(), loaded.Fonts[0]) << "the body text is the toolkit's default font";
  // The renderer widens the texture; the loaded atlas must allow that as a built one does.
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  loaded.GetTexDataAsRGBA32(&pixels, &width, &height);
  EXPECT_NE(pixels, nullptr);
  // Saving comes after the RGBA conversion, which also shows that the extra pixel buffer does not
  // change the image.
  EXPECT_EQ(save_font_atlas_image(loaded), std::string(ov::data::font_atlas())) << "saved again, byte for byte";
}

TEST(FontAtlasImage, DamagedImagesAreRefusedAndTheFontsBakedInstead) {
  const std::string image(ov::data::font_atlas());
  std::string wrong_stamp = image;
  wrong_stamp[0] = 'X';
  std::string newer_format = image;
  // Only byte 8 changes here, so the refusal can come from nothing else; the length and the stamp
  // at the start stay as they were.
  newer_format[8] += 1;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cuts fall at different depths, so that loading stops both before and after some data has
  // been read. One byte less and one byte more are both refused: the length must match exactly.
  const Case cases[] = {
      {"empty", ""},
      {"the stamp only", image.substr(0, 24)},
      {"cut in the first font", image.substr(0, 1200)},
      {"cut in the texture", image.substr(0, image.size() - 1)},
      {"a byte too many", image + '\0'},
      {"another program's bytes", wrong_stamp},
      {"another format version", newer_format},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImFontAtlas atlas;
    // The loader is called directly first, to see the refusal itself. The same atlas then goes to
    // install_fonts, so fonts left over from the failed load would end up beside the baked ones.
    EXPECT_FALSE(load_font_atlas_image(c.bytes, atlas));
    EXPECT_EQ(atlas.Fonts.Size, 0) << "nothing half-loaded is left";
    const FontSet fonts = install_fonts(atlas, 1.0f, c.bytes);
    ASSERT_NE(fonts.body(), nullptr);
    EXPECT_EQ(fonts.body()->FontSize, 14.5f);
    EXPECT_TRUE(atlas.IsBuilt());
  }
}

TEST(FontAtlasImage, OtherDensitiesAreBakedAtTheirOwnPixelSizes) {
  ImFontAtlas atlas;
  const FontSet fonts = install_fonts(atlas, 2.0f, ov::data::font_atlas());
  // At density 2 the body font is baked at 14.5 × 2 = 29 pixels and scaled by 0.5, so text keeps
  // its layout size of 14.5 and gains only sharpness.
  EXPECT_EQ(fonts.body()->FontSize, 29.0f);
  EXPECT_EQ(fonts.body()->Scale, 0.5f);
}

}  // namespace
}  // namespace orvane::math
