// Stretchy fences drawn as strokes, the fenced groups of "d" nodes, and matrices.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "math/formula_layout.h"
#include "math/formula_tree.h"

namespace orvane::math {

using ov::json::Value;

namespace {

// Runs from 0 at v = 0 to 1 at v = 1 with zero slope at both ends, so the curved parts of a brace
// meet its straight shanks without a kink. Expects v within 0 to 1.
float smoothstep(float v) { return v * v * (3 - 2 * v); }

// The brace's x as a fraction of its width at distance u from the middle (0 at the cusp,
// 1 at the tips): arms curl out to 0.82, straight shanks at 0.45, the cusp reaches 0.08.
float brace_profile(float u) {
  // The fraction is 0 where the shank ends and 1 at the tip, giving 0.45 + 0.37 = 0.82 there; the
  // next line mirrors this towards the cusp, 0.45 − 0.37 = 0.08.
  if (u > 0.82f) return 0.45f + 0.37f * smoothstep((u - 0.82f) / 0.18f);
  if (u < 0.18f) return 0.45f - 0.37f * smoothstep((0.18f - u) / 0.18f);
  return 0.45f;
}

// The strokes of a fence of width W from top (−H) to bottom (D), or nothing when the text
// has no drawn form.
using Strokes = std::vector<std::vector<Point>>;

std::optional<Strokes> fence_strokes(std::string_view fence, float W, float H, float D) {
  const float top = -H;
  const float bottom = D;
  // The vertical middle of the fence, not the baseline: H = 10 and D = 4 span y from −10 to 4, so
  // m is −3.
  const float m = (D - H) / 2;
  const auto x = [W](float f) { return f * W; };
  if (fence == "(" || fence == ")") {
    std::vector<Point> points;
    for (int i = 0; i <= 16; ++i) {
      const float t = static_cast<float>(i) / 16;
      // The sine is 0 at both tips and 1 halfway, so "(" runs from 0.7 W at the tips to 0.25 W in
      // the middle, and ")" mirrors it from 0.3 W to 0.75 W.
      const float bulge = 0.45f * W * std::sin(std::numbers::pi_v<float> * t);
      points.push_back({fence == "(" ? 0.7f * W - bulge : 0.3f * W + bulge, -H + t * (H + D)});
    }
    return Strokes{std::move(points)};
  }
  if (fence == "{" || fence == "}") {
    std::vector<Point> points;
    // An even number of steps puts a sample on the middle (i = 24), so the cusp is drawn at its
    // full reach.
    for (int i = 0; i <= 48; ++i) {
      const float y = static_cast<float>(i) / 48 * (H + D) - H;
      // Rounding could push the tips slightly past 1, which would take smoothstep outside its
      // range; the clamp prevents that.
      const float u = std::min(std::fabs(y - m) / ((H + D) / 2), 1.0f);
      const float p = brace_profile(u);
      points.push_back({(fence == "{" ? p : 1 - p) * W, y});
    }
    return Strokes{std::move(points)};
  }
  if (fence == "[") return Strokes{{{x(0.8f), top}, {x(0.35f), top}, {x(0.35f), bottom}, {x(0.8f), bottom}}};
  if (fence == "]") return Strokes{{{x(0.2f), top}, {x(0.65f), top}, {x(0.65f), bottom}, {x(0.2f), bottom}}};
  if (fence == "⌈") return Strokes{{{x(0.8f), top}, {x(0.35f), top}, {x(0.35f), bottom}}};
  if (fence == "⌊") return Strokes{{{x(0.35f), top}, {x(0.35f), bottom}, {x(0.8f), bottom}}};
  if (fence == "⌉") return Strokes{{{x(0.2f), top}, {x(0.65f), top}, {x(0.65f), bottom}}};
  if (fence == "⌋") return Strokes{{{x(0.65f), top}, {x(0.65f), bottom}, {x(0.2f), bottom}}};
  if (fence == "|") return Strokes{{{x(0.5f), top}, {x(0.5f), bottom}}};
  if (fence == "‖") {
    return Strokes{{{x(0.35f), top}, {x(0.35f), bottom}}, {{x(0.65f), top}, {x(0.65f), bottom}}};
  }
  if (fence == "⟨") return Strokes{{{x(0.8f), top}, {x(0.25f), m}, {x(0.8f), bottom}}};
  if (fence == "⟩") return Strokes{{{x(0.2f), top}, {x(0.75f), m}, {x(0.2f), bottom}}};
  return std::nullopt;
}

}  // namespace

FormulaBox draw_stretchy_delimiter(const TextMeasurer& fonts, PackedRgba colour, std::string_view fence,
                                   float H, float D, float d) {
  // Fence width follows the em alone, so a taller fence gets longer but not wider.
  const float W = 0.45f * d;
  auto strokes = fence_strokes(fence, W, H, D);
  // Text without a drawn form becomes an ordinary glyph run at size d; H and D have no effect on
  // it.
  if (!strokes) return layout_text_run(fonts, fence, FontFamily::Math, d, colour);
  // The stroke width has a floor of 1.3 pixels, which takes over below an em of about 17.3 and
  // keeps small fences visible.
  const float sw = max_num(0.075f * d, 1.3f);
  FormulaBox box;
  box.width = W;
  box.height = H;
  box.depth = D;
  for (auto& points : *strokes) box.draw_items.emplace_back(Stroke{std::move(points), sw});
  return box;
}

FormulaBox layout_delimited(const TextMeasurer& fonts, PackedRgba colour, std::string_view left,
                            std::string_view right, float S, FormulaBox&& body) {
  // Compares the whole vertical extent, not height and depth apart: at S = 20 anything above 23
  // gets drawn fences.
  const bool tall = body.height + body.depth > 1.15f * S;
  // Fences cover at least a normal line and overshoot the body by 0.08 em at each end. With S =
  // 20, a body of height 20 and depth 10 gives H = 21.6 and D = 11.6.
  const float H = max_num(0.74f * S, body.height) + 0.08f * S;
  const float D = max_num(0.22f * S, body.depth) + 0.08f * S;
  // A low body keeps the font's own fence glyphs.
  const auto side = [&](std::string_view fence) {
    // An empty fence draws nothing but still takes 0.05 em, so a one-sided group keeps a little
    // room on its open side.
    if (fence.empty()) {
      FormulaBox open_side;
      open_side.width = 0.05f * S;
      return open_side;
    }
    return tall ? draw_stretchy_delimiter(fonts, colour, fence, H, D, S)
                : layout_text_run(fonts, fence, FontFamily::Math, S, colour);
  };
  const float gap = (tall ? 0.10f : 0.04f) * S;
  FormulaBox box;
  append_at_right(box, side(left));
  box.width += gap;
  append_at_right(box, std::move(body));
  box.width += gap;
  append_at_right(box, side(right));
  return box;
}

// Works in two passes: every cell is laid out first, because column widths and row extents must be
// known before any cell can be placed. The grid is then centred on the math axis and given its
// fences. Cells are never in display style, whatever the surrounding formula uses.
FormulaBox layout_matrix(const FormulaContext& ctx, const Value& rows, std::string_view left,
                         std::string_view right, float S, float B, std::string_view align) {
  const FormulaStyle cell_style{S, B, false};
  std::vector<std::vector<FormulaBox>> cells;
  std::vector<float> colw;
  for (const Value& row : rows.items()) {
    auto& out = cells.emplace_back();
    for (const Value& cell : row.items()) {
      out.push_back(layout_formula(ctx, cell, cell_style));
      // colw grows with the longest row seen so far, so rows may have different numbers of cells;
      // a short row just leaves its last columns blank.
      if (colw.size() < out.size()) colw.push_back(0);
      colw[out.size() - 1] = max_num(colw[out.size() - 1], out.back().width);
    }
  }
  const std::size_t n = colw.size();

  const auto offset_and_gap = [&](std::size_t c, float w) -> std::pair<float, float> {
    const bool last = c + 1 == n;
    if (align == "l") return {0.0f, last ? 0.0f : S};
    if (align == "rl") {
      if (c % 2 == 0) return {colw[c] - w, last ? 0.0f : S};
      return {0.0f, 0.0f};
    }
    return {(colw[c] - w) / 2, last ? 0.0f : 0.8f * S};
  };

  std::vector<float> row_height;
  std::vector<float> row_depth;
  float T = 0;
  for (const auto& row : cells) {
    // These minimums give a row with no cells, or only low ones, the height of a normal line.
    float h = 0.7f * S;
    float d = 0.2f * S;
    for (const FormulaBox& cell : row) {
      h = max_num(h, cell.height);
      d = max_num(d, cell.depth);
    }
    row_height.push_back(h);
    row_depth.push_back(d);
    T += h + d;
  }
  // The check matters because size() is unsigned: with no rows, size() − 1 would wrap to a huge
  // number.
  if (!cells.empty()) T += static_cast<float>(cells.size() - 1) * 0.28f * S;
  // The axis lies 0.3 em above the baseline. With S = 10 and T = 30, A is 18, so the grid spans y
  // from −18 to 12 and its middle is at −3.
  const float A = 0.3f * S + T / 2;  // the grid's top above the baseline, centred on the axis

  FormulaBox grid;
  float acc = 0;
  for (std::size_t r = 0; r < cells.size(); ++r) {
    // acc is the row's top measured from the grid's top; subtracting A makes it relative to the
    // formula's baseline, and the row's height leads down to the row's own baseline.
    const float baseline = acc - A + row_height[r];
    float x = 0;
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      const auto [offset, gap] = offset_and_gap(c, cells[r][c].width);
      append_formula_box(grid, std::move(cells[r][c]), x + offset, baseline);
      x += colw[c] + gap;
    }
    acc += row_height[r] + row_depth[r] + 0.28f * S;
  }
  // append_formula_box leaves the width alone, so it is summed here from the columns; rows shorter
  // than the grid do not narrow it.
  for (std::size_t c = 0; c < n; ++c) grid.width += colw[c] + offset_and_gap(c, colw[c]).second;
  // The cells alone may not fill the minimum row extents, so the computed grid extents are applied
  // as well.
  grid.height = max_num(grid.height, A);
  grid.depth = max_num(grid.depth, T - A);
  if (left.empty() && right.empty()) return grid;

  const float fence_height = grid.height + 0.06f * S;
  const float fence_depth = grid.depth + 0.06f * S;
  FormulaBox box;
  if (!left.empty()) {
    append_at_right(box, draw_stretchy_delimiter(ctx.fonts, ctx.math_colour, left, fence_height,
                                             fence_depth, S));
  }
  // This padding is added on both sides as soon as one fence exists, even on the side whose fence
  // is empty.
  box.width += 0.18f * S;
  append_at_right(box, std::move(grid));
  box.width += 0.18f * S;
  if (!right.empty()) {
    append_at_right(box, draw_stretchy_delimiter(ctx.fonts, ctx.math_colour, right, fence_height,
                                             fence_depth, S));
  }
  return box;
}

}  // namespace orvane::math
