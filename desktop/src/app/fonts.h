// The interface's fonts: the families installed once per window (see math/font_install.h
// for the faces and their fallbacks), and the text styles drawn with them.
#pragma once

#include "math/font_family.h"
#include "math/font_install.h"

struct ImFont;
struct ImFontAtlas;

namespace orvane {

// The text styles, the same in both themes.
namespace text_size {
inline constexpr float kHeading = 22.0f;  // Bold
inline constexpr float kBody = 14.5f;     // Proportional; the default font
inline constexpr float kButton = 14.0f;   // Proportional
inline constexpr float kSmall = 12.0f;    // Proportional
inline constexpr float kMonospace = 14.0f;
}  // namespace text_size

// Bakes every family into `atlas` (at density 1 loads the atlas the build baked), the body
// face first so that it is ImGui's default font, and keeps them for font() and
// installed_fonts(). `pixel_density` is the framebuffer's
// pixels per logical pixel (2 on a doubled screen) for crisp glyphs. Any thread, while
// nothing else uses the atlas or the fonts.
void bake_fonts(ImFontAtlas& atlas, float pixel_density = 1.0f);

// Installs the fonts in the window's atlas: keeps what bake_fonts put there at the same
// density, else bakes them now.
void install_fonts(ImFontAtlas& atlas, float pixel_density = 1.0f);

// The baked font to draw `family` at `size` with; null before install_fonts.
ImFont* font(FontFamily family, float size);

// The window's fonts, for the formula typesetter.
const math::FontSet& installed_fonts();

}  // namespace orvane
