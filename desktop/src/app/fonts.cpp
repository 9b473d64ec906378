#include "app/fonts.h"

namespace orvane {

namespace {

math::FontSet& window_fonts() {
  static math::FontSet fonts;  // interface thread only
  return fonts;
}

}  // namespace

void install_fonts(ImFontAtlas& atlas, float pixel_density) {
  window_fonts() = math::install_fonts(atlas, pixel_density);
}

ImFont* font(FontFamily family, float size) { return window_fonts().font(family, size); }

const math::FontSet& installed_fonts() { return window_fonts(); }

}  // namespace orvane
