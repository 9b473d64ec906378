// Making a figure text fit the room it has, measured as the rasteriser lays it out: a
// smaller font first, down to a least size, then fewer characters. Sizes given to a text
// element go in an inline style, the one way to beat its class's font-size.
#pragma once

#include <string>
#include <string_view>

#include "figures/text_measure.h"

namespace ov::figures {

// No figure text is set smaller than this: a window asks for figures on a canvas it shows
// at 11/12 of a pixel a unit or more, so that every text reads at 11 pixels at least.
inline constexpr double kLeastTextSize = 12;

// The text as drawn: possibly cut, at a size no larger than its style's.
struct FittedText {
  std::string text;
  double size = 12;
};

// The largest size up to the style's, in tenths, at which the text is at most `width`
// wide, but never below `least`.
[[nodiscard]] double fitted_size(std::string_view text, TextStyle style, double width, double least);

// The text at its fitted size; when even `least` is too large, cut between words (with
// "...") until it fits.
[[nodiscard]] FittedText fit_text(std::string_view text, TextStyle style, double width, double least);

// ` style="font-size:12.5px"` for a size other than the class's own, else empty.
[[nodiscard]] std::string size_style(double size, TextStyle style);

}  // namespace ov::figures
