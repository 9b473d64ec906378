#include "app/fonts.h"

#include <imgui.h>

#include "font_atlas_data.h"

namespace orvane {

namespace {

struct BakedFonts {
  math::FontSet fonts;
  const ImFontAtlas* atlas = nullptr;
  float pixel_density = 0;
};

// Written by bake_fonts (on the shell's baking thread, joined before the interface thread
// reads it) and install_fonts; read on the interface thread only.
BakedFonts& window_fonts() {
  static BakedFonts baked;
  return baked;
}

float effective_density(float pixel_density) { return pixel_density > 0 ? pixel_density : 1.0f; }

}  // namespace

void bake_fonts(ImFontAtlas& atlas, float pixel_density) {
  BakedFonts& baked = window_fonts();
  baked.fonts = math::install_fonts(atlas, pixel_density, ov::data::font_atlas());
  // The OpenGL renderer uploads RGBA: widening here, where the atlas was built, spares
  // the interface thread (the atlas keeps the widened copy).
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  baked.atlas = &atlas;
  baked.pixel_density = effective_density(pixel_density);
}

void install_fonts(ImFontAtlas& atlas, float pixel_density) {
  const BakedFonts& baked = window_fonts();
  const bool ready = baked.atlas == &atlas && baked.pixel_density == effective_density(pixel_density) &&
                     atlas.IsBuilt();
  if (!ready) bake_fonts(atlas, pixel_density);
}

ImFont* font(FontFamily family, float size) { return window_fonts().fonts.font(family, size); }

const math::FontSet& installed_fonts() { return window_fonts().fonts; }

}  // namespace orvane
