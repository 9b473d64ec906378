/*
 * Places the drawable items of one box inside another. append_formula_box grows the target's
 * height and depth, then shifts the source's items and moves them across; append_at_right builds
 * on it, using the target's current width as the horizontal shift. Item coordinates are relative
 * to the box that holds them, so each move into another box rewrites them and no nesting is kept.
 */
#include "math/formula_box.h"

#include <cmath>

namespace orvane::math {

namespace {

Point shifted(Point p, float dx, float dy) { return {p.x + dx, p.y + dy}; }

void shift_item(FormulaItem& item, float dx, float dy) {
  std::visit(
      [&](auto& it) {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, GlyphRun>) {
          it.top_left = shifted(it.top_left, dx, dy);
        } else if constexpr (std::is_same_v<T, Rule>) {
          it.min = shifted(it.min, dx, dy);
          it.max = shifted(it.max, dx, dy);
        } else if constexpr (std::is_same_v<T, Stroke>) {
          for (Point& p : it.points) p = shifted(p, dx, dy);
        } else {  // Dot, Ring
          it.centre = shifted(it.centre, dx, dy);
        }
      },
      item);
}

}  // namespace

float max_num(float a, float b) { return std::fmax(a, b); }
float min_num(float a, float b) { return std::fmin(a, b); }

void append_formula_box(FormulaBox& dst, FormulaBox&& src, float dx, float dy) {
  // y grows downwards, so a negative dy raises src: a height of 10 at dy −4 reaches 14 above dst's
  // baseline.
  dst.height = max_num(dst.height, src.height - dy);
  dst.depth = max_num(dst.depth, src.depth + dy);
  // Taking the vector whole skips the item loop; that is right only with a zero shift, since the
  // items keep their coordinates.
  if (dst.draw_items.empty() && dx == 0 && dy == 0) {
    dst.draw_items = std::move(src.draw_items);
    return;
  }
  dst.draw_items.reserve(dst.draw_items.size() + src.draw_items.size());
  for (FormulaItem& item : src.draw_items) {
    shift_item(item, dx, dy);
    dst.draw_items.push_back(std::move(item));
  }
}

void append_at_right(FormulaBox& dst, FormulaBox&& src) {
  const float w = src.width;
  append_formula_box(dst, std::move(src), dst.width, 0);
  dst.width += w;
}

}  // namespace orvane::math
