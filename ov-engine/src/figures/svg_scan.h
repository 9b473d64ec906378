// Reading back a finished figure's SVG: its elements with their attributes, the text they
// hold, the clip region they are drawn in, and the box a text element's ink takes. The
// figures write no comments, CDATA or nested text, so a scan for tags is enough.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/canvas_geometry.h"

namespace ov::figures {

struct SvgElement {
  std::string_view name;        // "text", "path", ...; "/g" for the end of a group
  std::string_view attributes;  // as written, between the name and the tag's end
  std::string_view content;     // of text, title and desc elements, still escaped
  std::optional<Box> clip;      // the clip region of the group the element is drawn in
};

[[nodiscard]] std::vector<SvgElement> scan_svg(std::string_view svg);

[[nodiscard]] std::optional<std::string_view> attribute(const SvgElement& element, std::string_view name);
// The first number of an attribute, NaN when there is none.
[[nodiscard]] double number_attribute(const SvgElement& element, std::string_view name);
// The text with the five XML entities replaced.
[[nodiscard]] std::string unescaped(std::string_view text);

// The style a text element is drawn in: its class's, with the size its font-size attribute
// or inline style gives it.
[[nodiscard]] TextStyle text_element_style(const SvgElement& text);

// The box of a text element's ink, turned texts included, measured in the style its class,
// font-size attribute and inline style give it.
[[nodiscard]] Box text_element_box(const SvgElement& text);

}  // namespace ov::figures
