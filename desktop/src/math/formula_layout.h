// Typesetting of validated formula trees into boxes of glyph runs, rules and strokes. Every
// distance is a fixed fraction of the current size (the em); text heights and depths come
// from character classes, not font metrics, so only run widths and baselines are measured.
#pragma once

#include <string_view>

#include "json/json.h"
#include "math/formula_box.h"

namespace orvane::math {

// The size of scripts, limits and inline fractions: max(0.71 × size, 0.5 × base size).
[[nodiscard]] float script_size(const FormulaStyle& style);

// Lays out any node; callers pass trees that passed validate_formula_tree. Something that is
// not a known node gives an empty box rather than failing.
[[nodiscard]] FormulaBox layout_formula(const FormulaContext& ctx, const ov::json::Value& node,
                                        const FormulaStyle& style);

// One unbroken run of text in a family, with its ink height and depth estimated by class.
[[nodiscard]] FormulaBox layout_text_run(const TextMeasurer& fonts, std::string_view text,
                                         FontFamily family, float size, PackedRgba colour);

// ---- stretchy fences and matrices -------------------------------------------------------

// A fence drawn as strokes to height H and depth D at size d; a fence text without a drawn
// form ("⟦", "/") is its glyph run at size d instead.
[[nodiscard]] FormulaBox draw_stretchy_delimiter(const TextMeasurer& fonts, PackedRgba colour,
                                                 std::string_view fence, float H, float D,
                                                 float d);
// The body between two fences; the fences grow only when the body is tall.
[[nodiscard]] FormulaBox layout_delimited(const TextMeasurer& fonts, PackedRgba colour,
                                          std::string_view left, std::string_view right, float S,
                                          FormulaBox&& body);
// A grid of cells centred on the math axis, with optional stretchy fences.
[[nodiscard]] FormulaBox layout_matrix(const FormulaContext& ctx, const ov::json::Value& rows,
                                       std::string_view left, std::string_view right, float S,
                                       float B, std::string_view align);

}  // namespace orvane::math
