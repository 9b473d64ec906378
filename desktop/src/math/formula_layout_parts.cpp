// Fractions, roots, scripts, large operators and accents. S is the current size, B the
// formula's base size; every distance below is a fixed fraction of S.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "math/formula_layout.h"
#include "math/formula_layout_parts.h"
#include "math/formula_tree.h"

namespace orvane::math {

using ov::json::Value;

namespace {

// Drops display style but hands the base size on unchanged, so the floor in script_size holds at
// any nesting depth. With base 20, scripts go 14.2, 10.08, then stay at 10.
FormulaStyle inline_at(float size, float base_size) { return {size, base_size, false}; }

// These signs are enlarged more than other operators and keep their limits at the side even in
// display style.
bool is_integral(std::string_view symbol) {
  return symbol == "∫" || symbol == "∬" || symbol == "∭" || symbol == "∮" || symbol == "∯";
}

// Matches only an "r" node whose whole text is a single prime character; a prime stored under
// another head is laid out as an ordinary superscript.
bool is_prime_node(const Value& node) {
  if (node_head(node) != "r") return false;
  const std::string_view text = node_text(node, 1);
  return text == "′" || text == "″" || text == "‴";
}

float width_or_zero(const std::optional<FormulaBox>& box) { return box ? box->width : 0.0f; }

}  // namespace

// In display style both parts keep the full size but are laid out inline, so a fraction nested
// inside one drops to script size.
FormulaBox layout_fraction(const FormulaContext& ctx, const Value& num, const Value& den,
                           bool bar, const FormulaStyle& style) {
  const float S = style.size;
  const float part = style.display_style ? S : script_size(style);
  FormulaBox n = layout_formula(ctx, num, inline_at(part, style.base_size));
  FormulaBox d = layout_formula(ctx, den, inline_at(part, style.base_size));

  // The bar is at least 1 thick. At S = 20 it is 1.1, so h is 0.55; below about S = 18.2 the
  // minimum takes over.
  const float h = 0.5f * max_num(0.055f * S, 1.0f);  // half the bar's thickness
  const float g = (style.display_style ? 0.16f : 0.10f) * S;
  const float p = 0.12f * S;
  const float a = 0.3f * S;  // the math axis: the bar's centre above the baseline
  const float W = 2 * p + max_num(n.width, d.width);

  FormulaBox box;
  box.width = W;
  const float num_dx = (W - n.width) / 2;
  // Y grows downwards from the baseline, so a negative offset raises a part. At S = 20 in display
  // style the numerator's bottom lands at -(6 + 0.55 + 3.2) = -9.75 and the denominator's top at
  // 0.55 - 6 + 3.2 = -2.25, both 3.2 clear of the bar.
  const float num_dy = -(a + h + g + n.depth);
  const float den_dx = (W - d.width) / 2;
  const float den_dy = (h - a) + g + d.height;
  append_formula_box(box, std::move(n), num_dx, num_dy);
  append_formula_box(box, std::move(d), den_dx, den_dy);
  // The bar is inset by half the side padding, so it overhangs the wider part by 0.06 S at each
  // end.
  if (bar) box.draw_items.emplace_back(Rule{{0.5f * p, -a - h}, {W - 0.5f * p, h - a}});
  return box;
}

// The radicand keeps the caller's style, display style included; only the index shrinks.
FormulaBox layout_root(const FormulaContext& ctx, const Value& radicand, const Value* index,
                       const FormulaStyle& style) {
  const float S = style.size;
  FormulaBox body = layout_formula(ctx, radicand, style);
  const float w = 0.62f * S;  // the sign's width
  const float H = body.height + 0.16f * S;
  const float D = body.depth + 0.04f * S;

  FormulaBox box;
  float K = 0;  // where the sign starts, right of a wide index
  if (index) {
    // The index is two script steps down. With size and base both 20 that is 0.71 × 14.2 = 10.08,
    // just above the floor of 10.
    const float index_size = max_num(0.71f * script_size(style), 0.5f * style.base_size);
    FormulaBox idx = layout_formula(ctx, *index, inline_at(index_size, style.base_size));
    // The index may overlap the first 35 % of the sign, and only the excess pushes the sign right.
    // At S = 20 the sign is 12.4 wide, so an index 10 wide gives K = 10 - 4.34 = 5.66.
    K = max_num(idx.width - 0.35f * w, 0.0f);
    const float dy = -(0.1f * S + 0.15f * H + idx.depth);
    append_formula_box(box, std::move(idx), 0, dy);
  }
  const float sw = max_num(0.06f * S, 1.0f);
  const float body_width = body.width;
  // One polyline draws the short tick, the descent to depth D, the rise to H and the line over the
  // radicand. The body starts 0.05 S after the sign, so the line runs 0.05 S past its end.
  box.draw_items.emplace_back(Stroke{{{K, -0.3f * H},
                                      {K + 0.18f * w, -0.4f * H},
                                      {K + 0.48f * w, D},
                                      {K + w, -H},
                                      {K + w + body_width + 0.1f * S, -H}},
                                     sw});
  append_formula_box(box, std::move(body), K + w + 0.05f * S, 0);
  // The stroke goes straight into the item list, so the box's extents must be raised by hand to
  // cover it.
  box.height = max_num(box.height, H + sw);
  box.depth = max_num(box.depth, D);
  box.width = K + w + body_width + 0.16f * S;
  return box;
}

// Works left to right: the base, then a leading prime at x0, then the remaining scripts from the
// advanced x0. The base's height and depth are read before it is moved into the result, because
// the script offsets depend on them.
FormulaBox layout_scripts(const FormulaContext& ctx, const Value& base, const Value* sub,
                          const Value* sup, const FormulaStyle& style) {
  // Scripts on a large operator are its limits.
  if (node_head(base) == "L") {
    return layout_large_operator(ctx, node_text(base, 1), sub, sup, style);
  }
  const float S = style.size;
  const FormulaStyle script_style = inline_at(script_size(style), style.base_size);

  FormulaBox b = layout_formula(ctx, base, style);
  float x0 = b.width;
  bool italic = b.italic_letter;
  const float base_height = b.height;
  const float base_depth = b.depth;
  FormulaBox box;
  append_formula_box(box, std::move(b), 0, 0);

  // Primes sit close to the base at nearly full size, not as a raised script; what follows
  // a prime in a superscript row stays a superscript.
  Value rest;
  // rest is declared outside this block because sup may end up pointing at it, and sup is still
  // read when the superscript is laid out below.
  if (sup) {
    const bool alone = is_prime_node(*sup);
    // The row is non-empty only for a "g" superscript, so one test covers both a lone prime and a
    // row that starts with one.
    const auto row = node_head(*sup) == "g" ? node_arg(*sup, 1).items() : std::span<const Value>{};
    if (alone || (!row.empty() && is_prime_node(row[0]))) {
      const Value& prime_node = alone ? *sup : row[0];
      FormulaBox prime = layout_text_run(ctx.fonts, node_text(prime_node, 1), FontFamily::Math,
                                         0.92f * S, ctx.math_colour);
      const float k = (italic ? 0.17f : 0.04f) * S;
      const float prime_width = prime.width;
      append_formula_box(box, std::move(prime), x0 + k, -0.06f * S);
      x0 += k + prime_width;
      // The prime has already taken the wider gap after an italic letter, so a superscript after
      // it uses the narrow one.
      italic = false;
      sup = nullptr;
      // For a superscript row of ′ and 2, the prime is drawn here and the row holding just 2
      // becomes the new superscript. A second prime in the row is raised with the rest.
      if (!alone && row.size() > 1) {
        rest = group_node_of(row.subspan(1));
        sup = &rest;
      }
    }
  }

  std::optional<FormulaBox> sp;
  std::optional<FormulaBox> sb;
  if (sup) sp = layout_formula(ctx, *sup, script_style);
  if (sub) sb = layout_formula(ctx, *sub, script_style);
  if (!sp && !sb) {
    box.width = x0;
    return box;
  }
  // The raise is the largest of three: 0.42 S, enough to stay within 0.3 S of a tall base's top,
  // and enough to keep the script's bottom 0.25 S above the baseline. At S = 20 a base 30 high
  // gives 24.
  const float u = sp ? max_num(max_num(0.42f * S, base_height - 0.3f * S), sp->depth + 0.25f * S)
                     : 0.0f;
  float v = 0;
  if (sb) {
    v = max_num(max_num(0.18f * S, base_depth + 0.06f * S), sb->height - 0.55f * S);
    if (sp) {
      v = max_num(v, 0.25f * S);
      // The gap runs from the superscript's bottom to the subscript's top, and only the subscript
      // moves to widen it. At S = 20 with the bottom at 5.4 above the baseline, v = 5 and a
      // subscript 10 high, the gap is 0.4, so v grows by 2 to reach 2.4.
      const float gap = (u - sp->depth) - (sb->height - v);
      if (gap < 0.12f * S) v += 0.12f * S - gap;
    }
  }
  // Only the superscript gets extra room for an italic base's slant; the subscript starts 0.02 S
  // after x0 either way.
  const float ks = (italic ? 0.06f : 0.02f) * S;
  const float extent = max_num(max_num(sp ? ks + sp->width : 0.0f,
                                       sb ? 0.02f * S + sb->width : 0.0f),
                               0.0f);
  if (sp) append_formula_box(box, std::move(*sp), x0 + ks, -u);
  if (sb) append_formula_box(box, std::move(*sb), x0 + 0.02f * S, v);
  box.width = x0 + extent + 0.04f * S;
  return box;
}

FormulaBox layout_large_operator(const FormulaContext& ctx, std::string_view symbol,
                                 const Value* lower, const Value* upper,
                                 const FormulaStyle& style) {
  const float S = style.size;
  const FormulaStyle limit_style = inline_at(script_size(style), style.base_size);
  std::optional<FormulaBox> lo;
  std::optional<FormulaBox> up;
  if (lower && !lower->is_null()) lo = layout_formula(ctx, *lower, limit_style);
  if (upper && !upper->is_null()) up = layout_formula(ctx, *upper, limit_style);
  const bool integral = is_integral(symbol);

  FormulaBox op;
  bool limits_above_below = true;
  // Names keep the current size and take limits above and below even in inline style.
  if (char_count(symbol) >= 2) {  // an operator name such as "max"
    op = layout_text_run(ctx.fonts, symbol, FontFamily::Math, S, ctx.math_colour);
  } else {
    // Enlarged sign with its ink centred on the math axis (0.3 S above the baseline).
    const float f = style.display_style ? (integral ? 1.75f : 1.45f) : (integral ? 1.25f : 1.1f);
    const float hg = (integral ? 0.93f : 0.77f) * f * S;
    const float dg = (integral ? 0.26f : 0.25f) * f * S;
    // The ink's centre is (hg - dg) / 2 above the run's baseline, and s lowers it to 0.3 S. For a
    // display sum at S = 20, hg = 22.33 and dg = 7.25, so s = 1.54; height 20.79 and depth 8.79
    // then centre on 6.
    const float s = (hg - dg) / 2 - 0.3f * S;
    FormulaBox run = layout_text_run(ctx.fonts, symbol, FontFamily::Math, f * S, ctx.math_colour);
    op.width = run.width;
    op.draw_items = std::move(run.draw_items);
    // std::get throws on any other alternative, so this relies on a text run holding nothing but
    // glyph runs.
    for (FormulaItem& item : op.draw_items) std::get<GlyphRun>(item).top_left.y += s;
    op.height = hg - s;
    op.depth = dg + s;
    limits_above_below = style.display_style && !integral;
  }

  FormulaBox box;
  const float opw = op.width;
  const float oph = op.height;
  const float opd = op.depth;
  if (limits_above_below) {
    // The widest of operator and limits sets the column, and each is centred in it.
    const float W = max_num(max_num(opw, width_or_zero(lo)), width_or_zero(up));
    const float g = 0.12f * S;
    append_formula_box(box, std::move(op), (W - opw) / 2, 0);
    if (up) {
      const float dy = -(oph + g + up->depth);
      const float dx = (W - up->width) / 2;
      append_formula_box(box, std::move(*up), dx, dy);
    }
    if (lo) {
      const float dy = g + opd + lo->height;
      const float dx = (W - lo->width) / 2;
      append_formula_box(box, std::move(*lo), dx, dy);
    }
    box.width = W + 0.1f * S;
    return box;
  }
  // The limits share one column beside the sign, so the width grows by the wider one, not by their
  // sum.
  const float extent = max_num(max_num(width_or_zero(up), width_or_zero(lo)), 0.0f);
  append_formula_box(box, std::move(op), 0, 0);
  if (up) {
    const float dy = -(oph - 0.35f * S + min_num(up->depth, 0.1f * S));
    append_formula_box(box, std::move(*up), opw + (integral ? 0.0f : 0.04f * S), dy);
  }
  if (lo) {
    // The lower limit of an integral is drawn back 0.18 S to follow the sign's slanted foot.
    const float dy = opd - 0.1f * S + 0.5f * lo->height;
    append_formula_box(box, std::move(*lo), opw - (integral ? 0.18f * S : 0.0f), dy);
  }
  box.width = opw + extent + 0.12f * S;
  return box;
}

// Draws the mark on top of the laid-out base and leaves the width as the base's own.
FormulaBox layout_accent(const FormulaContext& ctx, std::string_view name, const Value& base,
                         const FormulaStyle& style) {
  const float S = style.size;
  FormulaBox box = layout_formula(ctx, base, style);
  const float T = box.height + 0.1f * S;  // the accent's lower edge above the baseline
  const float cx = box.width / 2 + (box.italic_letter ? 0.08f * S : 0.0f);
  // The half width follows the base within limits: at S = 20 a base 30 wide gives 13.5, while a
  // very narrow one still gets 3.6.
  const float hw = std::clamp(0.45f * box.width, 0.18f * S, 2 * S);
  const float sw = max_num(0.05f * S, 1.0f);
  auto& items = box.draw_items;

  if (name == "hat") {
    items.emplace_back(Stroke{{{cx - hw, -T}, {cx, -T - 0.16f * S}, {cx + hw, -T}}, sw});
  } else if (name == "bar") {
    items.emplace_back(Rule{{cx - hw, -T - sw}, {cx + hw, -T}});
  } else if (name == "vec") {
    const float y = -(T + 0.08f * S);
    const float tip = cx + hw;
    const float back = tip - 0.12f * S;
    items.emplace_back(Stroke{{{cx - hw, y}, {tip, y}}, sw});
    items.emplace_back(Stroke{{{back, y - 0.08f * S}, {tip, y}, {back, y + 0.08f * S}}, sw});
  } else if (name == "dot") {
    items.emplace_back(Dot{{cx, -(T + 0.06f * S)}, 0.055f * S});
  } else if (name == "ddot") {
    items.emplace_back(Dot{{cx - 0.12f * S, -(T + 0.06f * S)}, 0.055f * S});
    items.emplace_back(Dot{{cx + 0.12f * S, -(T + 0.06f * S)}, 0.055f * S});
  } else if (name == "ring") {
    items.emplace_back(Ring{{cx, -(T + 0.09f * S)}, 0.08f * S, 0.8f * sw});
  } else {  // any other name: a tilde
    Stroke tilde{{}, sw};
    // Thirteen points trace one full sine period: the left half rises, since a larger sine gives a
    // smaller y, and the right half dips.
    for (int i = 0; i <= 12; ++i) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 12;
      tilde.points.push_back({cx - hw + 2 * hw * static_cast<float>(i) / 12,
                              -(T + 0.08f * S + 0.06f * S * std::sin(angle))});
    }
    items.push_back(std::move(tilde));
  }
  // The same 0.22 S is allowed for every mark, so the height does not depend on which accent was
  // chosen.
  box.height = max_num(box.height, T + 0.22f * S);
  // The slant is already in cx; clearing the flag gives later scripts the narrow gap.
  box.italic_letter = false;
  return box;
}

}  // namespace orvane::math
