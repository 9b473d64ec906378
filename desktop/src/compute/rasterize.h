// SVG figures to RGBA pixels on librsvg and cairo (in a module loaded on the first figure),
// with the embedded Sans faces. Before parsing, numbers in geometry attributes are bounded,
// long absolute line paths clipped, and for the dark theme three greys of the figure palette
// lightened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compute/figure_image.h"

struct OvFigureRaster;

namespace orvane {

// nullopt when the text is empty or not SVG, or the rasteriser module could not be loaded.
// Each side is 1 to 4096 pixels.
std::optional<FigureImage> rasterize_figure(std::string_view svg, bool dark, float scale);

// The same on a given rasteriser; nullopt when `raster` is null (the module did not load).
std::optional<FigureImage> rasterize_figure_with(const OvFigureRaster* raster,
                                                 std::string_view svg, bool dark, float scale);

// ---- the pre-pass, exposed for its tests ---------------------------------------------------

// The text with every geometry attribute value (preceded by a space) bounded or clipped, and
// for `dark` the palette greys replaced.
std::string prepare_svg_text(std::string_view svg, bool dark);

// Every number in `text` with a magnitude above 100000 becomes +-100000; 1e999 becomes 0.
std::string bound_numbers_in_text(std::string_view text);

// Appends the bounded form of one number token to `out` and empties the token.
void bound_number_token(std::string& token, std::string& out);

// Two decimals, trailing zeros and point removed: 2.50 -> "2.5", 0.125 -> "0.12", -0.004 -> "-0".
std::string format_trimmed_number(double v);

// Absolute M/L paths clipped to the view with a margin of 4000; others bounded number by number.
std::string clip_path_data(std::string_view d);

// Premultiplied to straight alpha, in place on RGBA bytes.
void unpremultiply_rgba(std::uint8_t* pixels, std::size_t count);

}  // namespace orvane
