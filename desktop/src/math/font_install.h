// The interface and formula fonts: the six embedded DejaVu faces installed in the toolkit's
// font atlas as named families with their fallbacks, baked at the sizes the program draws.
//
//   family        faces, first match wins
//   proportional  sans, toolkit default
//   monospace     mono, toolkit default, sans
//   bold          bold, sans, toolkit default
//   math          serif, sans, toolkit default
//   math-it       serif-it, serif, sans, toolkit default
//   math-bf       serif-bf, serif, sans, toolkit default
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "math/formula_box.h"

struct ImFontAtlas;

namespace orvane::math {

inline constexpr std::size_t kFamilyCount = 6;

// One font of the atlas: a family at a logical size.
struct BakedFont {
  FontFamily family;
  float size;
};

// The fonts the program bakes, in the order they enter the atlas; the first is the default.
[[nodiscard]] std::vector<BakedFont> baked_fonts();

// The fonts of one atlas, one per family and baked size. Valid while the atlas keeps them.
class FontSet {
 public:
  // The font to draw `family` at `size` (logical pixels) with: the smallest baked size at
  // least `size`, else the largest. The toolkit scales it to the exact size when drawing.
  [[nodiscard]] ImFont* font(FontFamily family, float size) const;
  // The interface's body text (proportional at 14.5): the toolkit's default font.
  [[nodiscard]] ImFont* body() const { return font(FontFamily::Proportional, 14.5f); }

 private:
  friend FontSet install_fonts(ImFontAtlas& atlas, float pixel_density, std::string_view prebaked);
  std::array<std::vector<std::pair<float, ImFont*>>, kFamilyCount> baked_;  // by family, sizes ascending
};

// Replaces the atlas's fonts with the families above (built with FreeType, data used in place
// from the program's memory) and builds it; the first font added, proportional 14.5, is the
// default. Glyphs are rasterised at `pixel_density` physical pixels per logical pixel (2 on
// a doubled screen; anything not positive counts as 1) while sizes stay logical. At density
// 1 a `prebaked` atlas image holding exactly these fonts is loaded instead of baking. Call
// before the first frame, or rebuild the renderer's font texture afterwards.
FontSet install_fonts(ImFontAtlas& atlas, float pixel_density = 1.0f, std::string_view prebaked = {});

// Measures runs with a FontSet's fonts, scaled from the nearest baked size.
class ImGuiTextMeasurer final : public TextMeasurer {
 public:
  explicit ImGuiTextMeasurer(const FontSet& fonts) : fonts_(fonts) {}
  [[nodiscard]] MeasuredText measure(std::string_view text, FontFamily family,
                                     float size) const override;

 private:
  const FontSet& fonts_;
};

}  // namespace orvane::math
