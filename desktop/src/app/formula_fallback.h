// Plain drawings of a capability's formula and conditions: the equation pieces on one
// line (superscripts raised, subscripts lowered) and each condition as a bulleted text.
#pragma once

#include "app/palette.h"
#include "data/model_document.h"

namespace orvane {

void equation_pieces_ui(const CapData& data, const Palette& palette);

// "•" in `accent`, then the condition's text.
void condition_text_ui(const ov::json::Value& condition, const Palette& palette);

}  // namespace orvane
