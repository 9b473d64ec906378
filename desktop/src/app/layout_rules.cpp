/*
 * Works out sizes and wording from plain numbers and strings, with no drawing and no state kept
 * between calls. The figure functions depend on each other: the card's width sets the canvas, the
 * canvas decides the column count, and the smallest text on it sets the least width shown.
 */
#include "app/layout_rules.h"

#include <algorithm>
#include <cmath>
#include <charconv>

#include "app/shortest_number_text.h"
#include "unicode/unicode.h"

namespace orvane {

// 1280 available gives a width of 1180 and a gap of 50; 800 gives 786 and 7.
CentralColumn central_column(float available) {
  float width = std::min(available - 14.0f, 1180.0f);
  return {width, std::max((available - width) * 0.5f, 0.0f)};
}

int grid_columns(float width, float cell) {
  return std::clamp(static_cast<int>(std::floor(width / cell)), 1, 3);
}

float readable_figure_width(float canvas_width, double least_text) {
  // Written as a negation so that NaN also returns 0.
  if (!(least_text > 0)) return 0.0f;
  return static_cast<float>(canvas_width * kLeastFigureTextPixels / least_text);
}

// A 520 unit canvas with 12 unit text needs about 477 pixels: it is shown 832 wide in 1000, and
// still 477 in 300.
float shown_figure_width(float available, float canvas_width, double least_text) {
  return std::max(std::min(available, 1.6f * canvas_width), readable_figure_width(canvas_width, least_text));
}

double figure_canvas_width(float card_width) {
  // A 450 pixel card could take 490.9 units, which rounds down to 480; rounding up could push the
  // text below its least size.
  const double widest = std::floor(card_width * kLeastFigureTextUnits / kLeastFigureTextPixels / 20) * 20;
  return std::clamp(widest, 360.0, 520.0);
}

int figure_columns(float width) {
  if (width < 900.0f) return 1;
  // A width of 1000 leaves 464 inside each card, a canvas of 500, so one column; 1040 leaves 484,
  // which reaches 520, so two.
  const float card_inside = (width - kFigureGap) / 2 - kFigureCardMargins;
  return figure_canvas_width(card_inside) >= 520.0 ? 2 : 1;
}

float clamp_side_width(float wanted, float window_width) {
  // The lower bound shrinks with the window: in a window 200 wide the panel is 200, not 250.
  return std::max(std::min({wanted, 560.0f, window_width}), std::min(250.0f, window_width));
}

std::string elapsed_text(double ms) {
  const int decimals = ms < 1.0 ? 2 : ms < 100.0 ? 1 : 0;
  char buffer[400];  // fixed notation of the largest double fits
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, ms, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "? ms";
  return std::string(buffer, end) + " ms";
}

std::string group_thousands(std::uint64_t n) {
  std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in 3438, before the 4. The
    // test on i keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string_view outcome_heading(std::string_view code) {
  struct Heading {
    std::string_view code, text;
  };
  static constexpr Heading kHeadings[] = {
      {"SOLVED", "Answer"},
      {"AMBIGUOUS", "More than one reading"},
      {"NO_SOLUTION", "No admissible answer"},
      {"OUT_OF_SCOPE", "Outside this model"},
      {"MISSING_INPUT", "A value is missing"},
      {"INVALID_INPUT", "An input cannot be used"},
      {"UNRECOGNIZED_FORMAT", "Not understood"},
  };
  for (const Heading& heading : kHeadings) {
    if (heading.code == code) return heading.text;
  }
  // Codes outside the table get this heading.
  return "Not computed";
}

std::string_view inputs_instruction(bool is_formula, bool filled_from_question) {
  if (is_formula) {
    return "Choose the quantity to find, fill in the others (any unit of the right kind), then press "
           "Compute.";
  }
  return filled_from_question ? "Fill in the inputs (filled in from your question where it gives them), then "
                                "press Compute."
                              : "Fill in the inputs (prefilled with a worked example), then press Compute.";
}

bool reading_message_is_error(std::string_view outcome) {
  return outcome != "NEEDS_INPUT" && outcome != "AMBIGUOUS";
}

std::string shown_value_text(std::string_view text) {
  constexpr std::size_t kLimit = 1500;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Count lead bytes only: one per Unicode scalar value.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Here i is at the start of a character, so the cut cannot split one; a text of exactly 1500
    // characters is returned whole.
    if (count == kLimit) return std::string(text.substr(0, i)) + " \u2026";
    ++count;
  }
  return std::string(text);
}

std::string hint_fitted(std::string_view hint, float width, const std::function<float(std::string_view)>& width_of) {
  if (width_of(hint) <= width) return std::string(hint);
  // Drops one word at a time from the end. Stopping at blank 0 keeps blank - 1 from wrapping
  // round.
  for (std::size_t blank = hint.rfind(' '); blank != std::string_view::npos && blank > 0;
       blank = hint.rfind(' ', blank - 1)) {
    std::string_view words = ov::unicode::trim_white_space(hint.substr(0, blank));
    // Trailing punctuation goes before the ellipsis: "mass, in kg" is tried as "mass, in …", then
    // "mass …".
    while (!words.empty() && std::string_view(",;:").find(words.back()) != std::string_view::npos) {
      words.remove_suffix(1);
    }
    if (words.empty()) break;
    std::string cut = std::string(words) + " \u2026";
    if (width_of(cut) <= width) return cut;
  }
  // Not even the first word fits, so no hint is given.
  return "";
}

std::string copy_text(const DisplayRow& row) {
  const std::string number = shortest_number_text(row.exact);
  return row.unit.empty() ? number : number + " " + row.unit;
}

std::string computed_in_line(double ms) {
  return "Computed in " + elapsed_text(ms) + " on this computer.";
}

}  // namespace orvane
