// The numbers and texts the pages compute before drawing: column widths, grid columns,
// time and count texts, outcome headings. Kept apart from ImGui so they can be tested.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "compute/compute_outcome.h"

namespace orvane {

// The page column inside the central panel: width W = min(A - 14, 1180) and the left
// gap G = max((A - W) / 2, 0) for the available width A.
struct CentralColumn {
  float width;
  float gap;
};
CentralColumn central_column(float available);

// Columns of a grid of cells at least `cell` wide: floor(width / cell) kept within 1..3.
int grid_columns(float width, float cell);
inline int input_columns(float width) { return grid_columns(width, 330.0f); }
inline int topic_columns(float width) { return grid_columns(width, 360.0f); }

// Figures. Every text of a figure is read at 11 pixels or more, whatever the window's size:
// the planner sets no text below 12 units of its canvas, and figures are laid out on a canvas
// narrow enough (520 units wide down to 360) for their card to show 11/12 of a pixel a unit.
inline constexpr float kLeastFigureTextPixels = 11.0f;
inline constexpr float kLeastFigureTextUnits = 12.0f;
inline constexpr float kFigureCardMargins = 32.0f;  // a card's inner margin, both sides
inline constexpr float kFigureGap = 8.0f;           // between two figure cards abreast
// The width at which a figure `canvas_width` units wide shows its smallest text, of
// `least_text` units, at 11 pixels; 0 for a figure without text.
float readable_figure_width(float canvas_width, double least_text);
// How wide a figure is shown in `available` pixels: as wide as the room, up to 1.6 pixels a
// unit of its canvas, but never below its readable width (then it scrolls sideways: a text
// smaller than the planner's least, or a side panel dragged wide).
float shown_figure_width(float available, float canvas_width, double least_text);
// The canvas width to lay figures out on for cards `card_width` pixels wide inside: the
// widest that shows 12 units at 11 pixels, within 360..520 and in steps of 20, so that a
// window being resized has its figures planned again only now and then.
double figure_canvas_width(float card_width);
// Figures go two abreast from a width of 900 when a card of either column still takes a
// canvas of 520; otherwise one above the other.
int figure_columns(float width);

// The side panel's width after a drag: within 250..560 and within the window.
float clamp_side_width(float wanted, float window_width);

// "0.50 ms" below 1, "12.3 ms" below 100, "250 ms" from there on.
std::string elapsed_text(double ms);

// 3438 -> "3,438".
std::string group_thousands(std::uint64_t n);

// The heading of an outcome card by its code: "Answer", "A value is missing", ...
std::string_view outcome_heading(std::string_view code);

// The instruction above a capability's inputs: what to do, and where the values in the
// fields came from (the worked example, or the question that opened the page).
std::string_view inputs_instruction(bool is_formula, bool filled_from_question);

// Whether a question reader's message for a reading reports a fault (error colour), not a
// prompt to complete the inputs ("This looks like ..., but ...").
bool reading_message_is_error(std::string_view outcome);

// A value as shown: its first 1500 characters and " …" when it is longer.
std::string shown_value_text(std::string_view text);

// A field's hint in `width` as `width_of` measures it: whole when it fits, else its words as
// far as they go with " …" after them (ImGui cuts a hint at the field's edge, mid-word).
std::string hint_fitted(std::string_view hint, float width, const std::function<float(std::string_view)>& width_of);

// What Copy puts on the clipboard: every digit, in the shortest text that reads back to the
// same number (shortest_number_text.h), and the unit after a space.
std::string copy_text(const DisplayRow& row);

// The Compute time line: "Computed in 12.3 ms on this computer."
std::string computed_in_line(double ms);

}  // namespace orvane
