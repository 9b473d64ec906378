/*
 * Shrinks a text's font until the measured width fits, then cuts the text itself if the least size
 * is still too wide.
 */
#include "figures/text_fit.h"

#include <algorithm>
#include <cmath>

#include "figures/figure_text.h"
#include "unicode/unicode.h"

namespace ov::figures {

double fitted_size(std::string_view text, TextStyle style, double width, double least) {
  const double natural = text_width(text, style);
  if (natural <= width) return style.size;
  // Width is proportional to size, so one division is enough. Flooring keeps rounding from
  // widening the text again: 15 * 600 / 700 = 12.857 becomes 12.8.
  const double size = std::floor(style.size * width / natural * 10) / 10;
  return std::max(size, least);
}

FittedText fit_text(std::string_view text, TextStyle style, double width, double least) {
  FittedText fitted{std::string(text), fitted_size(text, style, width, least)};
  const TextStyle drawn{style.face, fitted.size};
  // Each pass cuts the original text afresh; at three characters it stops, even if still too wide.
  for (std::size_t keep = unicode::count_code_points(text); keep > 3 && text_width(fitted.text, drawn) > width;) {
    fitted.text = shorten_at_words(text, --keep);
  }
  return fitted;
}

std::string size_style(double size, TextStyle style) {
  if (size == style.size) return {};
  return " style=\"font-size:" + short_number(size) + "px\"";
}

}  // namespace ov::figures
