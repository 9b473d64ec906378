// The interface and formula fonts. ImGui bakes each face at fixed sizes, so a family
// is a set of ImFonts, one per size the interface uses; each ImFont holds the
// family's first face with its fallback faces merged behind it.
#pragma once

struct ImFont;
struct ImFontAtlas;

namespace orvane {

enum class FontFamily {
  Proportional,  // "sans"
  Monospace,     // "mono", then "sans"
  Bold,          // "bold", then "sans"
  Math,          // "serif", then "sans"
  MathIt,        // "serif-it", "serif", then "sans"
  MathBf,        // "serif-bf", "serif", then "sans"
};

// The text styles, the same in both themes.
namespace text_size {
inline constexpr float kHeading = 22.0f;  // Bold
inline constexpr float kBody = 14.5f;     // Proportional; the default font
inline constexpr float kButton = 14.0f;   // Proportional
inline constexpr float kSmall = 12.0f;    // Proportional
inline constexpr float kMonospace = 14.0f;
}  // namespace text_size

// Adds every family at every size the interface draws, the body face first so that it
// is ImGui's default font. Uses the FreeType builder; the embedded bytes stay owned by
// the program.
void install_fonts(ImFontAtlas& atlas);

// The baked font of `family` whose size is nearest to `size`; null before install_fonts.
ImFont* font(FontFamily family, float size);

}  // namespace orvane
