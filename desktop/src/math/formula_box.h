// The laid-out form of a formula: drawable items around a baseline, and the fonts and
// colours one layout works with. Coordinates are logical pixels, x to the right and y
// downwards; a box's origin is the left end of its baseline, so ink above it has y < 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "math/font_family.h"

struct ImFont;  // the painter's font handle; layout only carries it through

namespace orvane::math {

// Colours packed as the interface toolkit packs them (0xAABBGGRR, ImU32).
using PackedRgba = std::uint32_t;

// One line of text measured in one family and size. `ascent` is the distance from the top
// of the laid-out line to its baseline.
struct MeasuredText {
  float width = 0;
  float ascent = 0;
  const ImFont* font = nullptr;  // null for measurers that only measure
};

// Measures single-line text runs. The window measures with its installed fonts; tests use a
// fixed fake, so that layout geometry is checked without any window.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  [[nodiscard]] virtual MeasuredText measure(std::string_view text, FontFamily family,
                                             float size) const = 0;
};

// A glyph run as laid out once; boxes share it, so moving items copies no text.
struct TextRun {
  std::string text;
  FontFamily family = FontFamily::Math;
  float size = 0;
  PackedRgba colour = 0;
  MeasuredText metrics;
};

struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct GlyphRun {
  std::shared_ptr<const TextRun> run;
  Point top_left;
};
struct Rule {  // filled rectangle
  Point min;
  Point max;
};
struct Stroke {  // open polyline
  std::vector<Point> points;
  float width = 0;
};
struct Dot {  // filled circle
  Point centre;
  float radius = 0;
};
struct Ring {  // circle outline
  Point centre;
  float radius = 0;
  float width = 0;
};

using FormulaItem = std::variant<GlyphRun, Rule, Stroke, Dot, Ring>;

struct FormulaBox {
  std::vector<FormulaItem> draw_items;
  float width = 0;
  float height = 0;  // extent above the baseline
  float depth = 0;   // extent below the baseline
  bool italic_letter = false;  // the box of a one-character identifier
};

struct FormulaStyle {
  float size = 0;       // the current em
  float base_size = 0;  // the em at the root of the formula
  bool display_style = false;
};

struct FormulaContext {
  const TextMeasurer& fonts;
  PackedRgba math_colour = 0xFFFFFFFF;
  PackedRgba prose_colour = 0xFFFFFFFF;
};

// Moves src's items into dst shifted by (dx, dy) and grows dst's height and depth to cover
// them; dst's width is the caller's to set.
void append_formula_box(FormulaBox& dst, FormulaBox&& src, float dx, float dy);

// Appends src on dst's baseline at dst's current width, and widens dst by src's width.
void append_at_right(FormulaBox& dst, FormulaBox&& src);

// max and min that ignore a NaN operand, as IEEE maxNum and minNum do.
[[nodiscard]] float max_num(float a, float b);
[[nodiscard]] float min_num(float a, float b);

}  // namespace orvane::math
