// A built font atlas as bytes: glyph tables, metrics and the alpha texture. Baking the
// interface's fonts with FreeType is most of the program's own start-up work, and its
// result depends only on the embedded faces and sizes, so the build bakes it once and the
// program loads the bytes. The image is read by the build that wrote it (native layout).
#pragma once

#include <string>
#include <string_view>

struct ImFontAtlas;

namespace orvane::math {

// The atlas, which must be built and hold no custom glyphs of its own fonts, as bytes.
[[nodiscard]] std::string save_font_atlas_image(const ImFontAtlas& atlas);

// Replaces the atlas's contents with the image's fonts and texture, built and ready for the
// renderer, and returns true; on an image that is empty, truncated or from another layout,
// clears the atlas and returns false.
[[nodiscard]] bool load_font_atlas_image(std::string_view image, ImFontAtlas& atlas);

}  // namespace orvane::math
