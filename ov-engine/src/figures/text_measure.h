// How much room a figure's text takes once the rasteriser lays it out: the advances of the
// DejaVu faces the program draws figures with (Sans for system-ui and sans-serif, Sans Bold
// for weight 600, Sans Mono for monospace, bold or not: its emboldening keeps the advances),
// summed without kerning, which only ever narrows these faces. Widths are in canvas units.
#pragma once

#include <optional>
#include <string_view>

namespace ov::figures {

enum class TextFace : unsigned char { Sans, SansBold, Mono };

struct TextStyle {
  TextFace face = TextFace::Sans;
  double size = 12;  // the document's font-size
};

// The style a text element of this class has under the figure style sheet; a class the
// sheet gives no text style to has the document's: Sans 12. The size follows CSS: an inline
// style's font-size wins over the class's, which wins over the element's font-size attribute.
[[nodiscard]] TextStyle text_style_of_class(std::string_view css_class,
                                            std::optional<double> attribute_size = std::nullopt,
                                            std::optional<double> inline_size = std::nullopt);

// The advance of the text: the sum of its characters' advances. A character none of the
// faces has counts as the face's widest ASCII character.
[[nodiscard]] double text_width(std::string_view text, TextStyle style);

// How far the ink of text in this style reaches above and below its baseline.
[[nodiscard]] double text_ascent(TextStyle style);
[[nodiscard]] double text_descent(TextStyle style);

}  // namespace ov::figures
