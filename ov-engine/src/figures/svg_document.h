// The SVG document around a drawn figure: frame element, ids, style sheet, title and
// description.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/figure.h"
#include "figures/figure_types.h"

namespace ov::figures {

// The 30 rules that give every "ovp-" class its look; 1230 bytes, no blanks.
extern const std::string_view kFigureStyleSheet;

// Appends `drawn` as figure n = size + 1 with id "ovr-{base}-{n}", slug "{base}-live-{n}"
// and clip id "ovr-{base}-{n}-k" in place of every "CLIPID" of its body; the caption gets
// `caption_suffix`. Nothing happens for an absent drawing or when four figures exist.
void assemble_svg(std::string_view caption_suffix, std::string_view base,
                  std::vector<Figure>& figures, std::optional<DrawnFigure> drawn);

}  // namespace ov::figures
