// Formulas on a capability page: the main formula fitted to the column (broken at wide
// spaces, then shrunk), condition rows, and the painting of laid-out boxes. Runs on the
// interface thread inside the frame; nothing is kept between frames.
#pragma once

#include <span>
#include <vector>

#include "data/model_document.h"
#include "json/json.h"
#include "math/font_install.h"
#include "math/formula_box.h"

struct ImDrawList;

namespace orvane::math {

inline constexpr float kMainFormulaSize = 21.0f;
inline constexpr float kConditionFormulaSize = 15.5f;

// Adds one shape per item to the draw list, shifted by origin. Glyph runs keep the colour
// they were laid out with; rules, strokes, dots and rings take `colour`.
void paint_formula_box(ImDrawList& painter, std::span<const FormulaItem> items, PackedRgba colour,
                       Point origin);

// The lines of a main formula for an available width (at least 80): the whole tree when it
// fits; otherwise the top-level row broken at spaces of 0.99 em or more, packed greedily
// with 1 em between chunks, each line shrunk to fit but never below 70 %.
[[nodiscard]] std::vector<FormulaBox> fit_main_formula(const FormulaContext& ctx,
                                                       const ov::json::Value& tree,
                                                       float available_width);
// A condition formula for an available width (at least 80): inline style at 15.5, shrunk to
// fit but never below 75 %.
[[nodiscard]] FormulaBox fit_condition_formula(const FormulaContext& ctx,
                                               const ov::json::Value& tree,
                                               float available_width);

// Draws a capability's main formula in the current window, or its plain equation pieces
// (raised and lowered ones at 13.2) when the tree is absent or invalid.
void main_formula_ui(const FontSet& fonts, const CapData& data, PackedRgba text_colour);

// The formula tree of condition i when it is present, not null and valid; else null.
[[nodiscard]] const ov::json::Value* condition_tree(const CapData& data, std::size_t i);

// One "Holds when" row: a bullet, then the condition's tree (pass it only when it
// validated) or else the condition's text (a JSON string's text, other values as JSON).
void formula_paint_ui(const FontSet& fonts, PackedRgba text_colour, PackedRgba bullet_colour,
                      const ov::json::Value* tree, const ov::json::Value& condition);

}  // namespace orvane::math
