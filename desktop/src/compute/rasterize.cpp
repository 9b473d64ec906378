// Rasterising through the figure rasteriser module (librsvg on cairo), loaded on the first
// figure. The text pre-pass, the pixel size and the conversion to straight RGBA stay here.
#include "compute/rasterize.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "compute/figure_raster_loader.h"

namespace orvane {

namespace {

// Also bounds the pixel buffer: 4096 * 4096 * 4 bytes is 64 MiB.
constexpr std::uint32_t kMaxSide = 4096;

// Rounds up so that a fraction of a pixel at the edge gets a whole one: 340.5 units at scale 1
// give 341.
std::uint32_t pixel_side(double user_units, float scale) {
  float side = std::ceil(static_cast<float>(user_units) * scale);
  std::uint32_t pixels = 0;
  // The range is tested before the cast, because converting a NaN or an out-of-range float to an
  // integer is undefined.
  if (!(side > 0.0f)) {
    pixels = 0;  // negative or not a number
  } else if (side >= static_cast<float>(std::numeric_limits<std::uint32_t>::max())) {
    pixels = std::numeric_limits<std::uint32_t>::max();
  } else {
    pixels = static_cast<std::uint32_t>(side);
  }
  return std::clamp<std::uint32_t>(pixels, 1, kMaxSide);
}

// Cairo's ARGB32 words (premultiplied, native byte order) to straight RGBA bytes, in place.
void argb_words_to_rgba(std::vector<std::uint8_t>& pixels) {
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    std::uint32_t argb = 0;
    // The whole word is read before its four bytes are overwritten. Shifting the word, not
    // indexing bytes, makes the channel order independent of the machine's byte order.
    std::memcpy(&argb, pixels.data() + i, 4);
    pixels[i + 0] = static_cast<std::uint8_t>(argb >> 16);
    pixels[i + 1] = static_cast<std::uint8_t>(argb >> 8);
    pixels[i + 2] = static_cast<std::uint8_t>(argb);
    pixels[i + 3] = static_cast<std::uint8_t>(argb >> 24);
  }
  unpremultiply_rgba(pixels.data(), pixels.size() / 4);
}

}  // namespace

void unpremultiply_rgba(std::uint8_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = pixels + 4 * i;
    std::uint8_t alpha = p[3];
    if (alpha == 255) continue;
    // Handled apart because the division below would be by zero.
    if (alpha == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    double a = alpha / 255.0;
    for (int c = 0; c < 3; ++c) {
      // The cast truncates, so 0.5 is added to round to nearest. With alpha 51, a is 0.2: a stored
      // 20 becomes 100, and a stored 60 would give 300 and is held at 255.
      p[c] = static_cast<std::uint8_t>(std::min(std::max(p[c] / a + 0.5, 0.0), 255.0));
    }
  }
}

std::optional<FigureImage> rasterize_figure_with(const OvFigureRaster* raster,
                                                 std::string_view svg, bool dark, float scale) {
  if (svg.empty() || raster == nullptr) return std::nullopt;
  std::string text = prepare_svg_text(svg, dark);
  double doc_width = 0.0, doc_height = 0.0;
  OvSvgDocument* document = raster->open(text.data(), text.size(), &doc_width, &doc_height);
  if (document == nullptr) return std::nullopt;
  FigureImage image;
  image.width = pixel_side(doc_width, scale);
  image.height = pixel_side(doc_height, scale);
  image.scale = scale;
  // Starts as transparent black, with rows packed at 4 * width bytes.
  image.pixels.assign(std::size_t{image.width} * image.height * 4, 0);
  bool drawn = raster->render(document, scale, image.pixels.data(), image.width, image.height);
  // Closed before the result is tested, so a failed drawing releases the document too.
  raster->close(document);
  if (!drawn) return std::nullopt;
  argb_words_to_rgba(image.pixels);
  return image;
}

std::optional<FigureImage> rasterize_figure(std::string_view svg, bool dark, float scale) {
  // Tested before figure_raster() is called, so an empty text doesn't ask for the module.
  if (svg.empty()) return std::nullopt;
  return rasterize_figure_with(figure_raster(), svg, dark, scale);
}

}  // namespace orvane
