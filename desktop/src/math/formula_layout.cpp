// Dispatch, text runs and rows of the formula typesetter.
#include "math/formula_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "math/formula_layout_parts.h"
#include "math/formula_tree.h"
#include "unicode/unicode.h"

namespace orvane::math {

using ov::json::Value;

namespace {

// Ink classes: a run is as tall as its tallest class and as deep as its deepest.
constexpr std::u32string_view kAscenders = U"bdfhklt()[]{}|/∑∏∫√‖⌊⌋⌈⌉ℓ∂";
constexpr std::u32string_view kDescenders = U"gjpqyβγζημξρφχψ()[]{}|/,;∫⌊⌋";
// One-character operators that take binary spacing unless they stand as a sign.
constexpr std::u32string_view kBinaryOperators = U"+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔";

// Letters outside these classes, such as "x", count as low, so a run made only of them gets the
// smaller height in layout_text_run.
bool is_tall(char32_t c) {
  return ov::unicode::is_uppercase(c) || ov::unicode::is_ascii_digit(c) ||
         kAscenders.find(c) != std::u32string_view::npos;
}
bool is_deep(char32_t c) { return kDescenders.find(c) != std::u32string_view::npos; }

// The only character of a one-character text, or 0.
char32_t single_char(std::string_view text) {
  // Zero stands for "not exactly one character", so callers must test for it before looking the
  // result up.
  if (text.empty()) return 0;
  std::size_t pos = 0;
  const char32_t c = ov::unicode::decode_next(text, pos);
  return pos == text.size() ? c : 0;
}

bool is_binary_operator(std::string_view text) {
  const char32_t c = single_char(text);
  return c != 0 && kBinaryOperators.find(c) != std::u32string_view::npos;
}

// "ln", "VaR", "Cov": two or more letters.
bool is_function_name(std::string_view text) {
  if (char_count(text) < 2) return false;
  for (char32_t c : ov::unicode::code_points(text)) {
    if (!ov::unicode::is_alphabetic(c)) return false;
  }
  return true;
}

// Kinds a function name keeps apart from with a thin gap; fences stand in the row's
// memory as "(" and ")", which no head can be.
bool spaces_function_name(std::string_view kind) {
  // "r" is absent, so two neighbouring function names get no gap from this list.
  static constexpr std::string_view kKinds[] = {"^", "_", "a", "d", "f", "g",
                                                "i", "k", "n", "q", "^_"};
  return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

// Tells the row what stood before the next child. Brackets arrive as "r" nodes like function
// names, so their text decides: "[" is remembered as "(", while "|" stays "r".
std::string_view row_kind(const Value& child, std::string_view head) {
  if (head != "r") return head;
  const std::string_view text = node_text(child, 1);
  if (text == "(" || text == "[" || text == "{") return "(";
  if (text == ")" || text == "]" || text == "}") return ")";
  return head;
}

// Narrows to 32 bits; beyond the float range the result is an infinity.
float to_float(double x) {
  // Converting a finite double beyond the float range is undefined behaviour in C++, so 1e39 is
  // turned into infinity by hand. NaN fails every comparison and needs its own test to pass
  // through.
  if (std::isnan(x) || std::fabs(x) <= std::numeric_limits<float>::max()) {
    return static_cast<float>(x);
  }
  return x > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

}  // namespace

std::size_t char_count(std::string_view text) { return ov::unicode::count_code_points(text); }

// Each script level shrinks to 0.71 of its parent, but not below half the root em: from a root of
// 20 the sizes go 14.2, about 10.08, then stay at 10.
float script_size(const FormulaStyle& style) {
  return max_num(0.71f * style.size, 0.5f * style.base_size);
}

// Width comes from the measurer, but height and depth come from the characters' ink classes, so
// equal classes give equal extents in every font. At size 20, "x" is 10.8 high and 0.4 deep, while
// "(" is 14.8 high and 4.4 deep.
FormulaBox layout_text_run(const TextMeasurer& fonts, std::string_view text, FontFamily family,
                           float size, PackedRgba colour) {
  auto run = std::make_shared<TextRun>();
  run->text = std::string(text);
  run->family = family;
  run->size = size;
  run->colour = colour;
  run->metrics = fonts.measure(text, family, size);
  // An empty run uses a fixed share of the size instead of the measured ascent.
  const float ascent = text.empty() ? 0.93f * size : run->metrics.ascent;

  bool tall = false;
  bool deep = false;
  for (char32_t c : ov::unicode::code_points(text)) {
    tall = tall || is_tall(c);
    deep = deep || is_deep(c);
  }
  FormulaBox box;
  box.width = run->metrics.width;
  box.height = (tall ? 0.74f : 0.54f) * size;
  box.depth = (deep ? 0.22f : 0.02f) * size;
  // Text is positioned by its top edge, so raising it by the ascent puts its baseline at y = 0.
  // The run is moved from here, so its metrics have to be read before this line.
  box.draw_items.emplace_back(GlyphRun{std::move(run), {0, -ascent}});
  return box;
}

// Sets the children side by side, with gaps chosen from the neighbours on either side. `previous`
// carries the kind of the last child laid out, with brackets folded together by row_kind.
FormulaBox layout_row(const FormulaContext& ctx, std::span<const Value> children,
                      const FormulaStyle& style) {
  const float S = style.size;
  const bool big = S >= 0.99f * style.base_size || style.display_style;
  FormulaBox row;
  std::string_view previous;  // empty at the start of the row
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Value& child = children[i];
    const auto head = node_head(child);
    // A child without a head takes no room and leaves `previous` as it was, so spacing treats its
    // neighbours as adjacent.
    if (!head) continue;
    if (*head == "o") {
      const std::string_view text = node_text(child, 1);
      // An operator at the start, or after another operator, a "p" or "s" node or an opening
      // bracket, is a sign: the "−" in "= −b" sits tight against b.
      const bool unary = previous.empty() || previous == "o" || previous == "p" ||
                         previous == "s" || previous == "(";
      // Only the listed binary operators can lose their gap as signs; other "o" texts, such as
      // "=", get 0.28 em wherever they stand. At S = 20 a binary "+" has 4.4 on each side, or 2.64
      // when the row is not big.
      const float factor = is_binary_operator(text) ? (unary ? 0.0f : 0.22f) : 0.28f;
      const float gap = factor * S * (big ? 1.0f : 0.6f);
      row.width += gap;
      append_at_right(row, layout_text_run(ctx.fonts, text, FontFamily::Math, S, ctx.math_colour));
      row.width += gap;
    } else if (*head == "r" && is_function_name(node_text(child, 1))) {
      // A name also stands apart from a closing bracket before it, but not from an opening one.
      if (spaces_function_name(previous) || previous == ")") row.width += 0.2f * S;
      append_at_right(row, layout_formula(ctx, child, style));
      if (i + 1 < children.size()) {
        const auto next = node_head(children[i + 1]);
        // This looks at the plain head, and a bracket's head is "r", so "ln(" stays tight while
        // "ln" before an "i" node gets 0.2 em.
        if (next && spaces_function_name(*next)) row.width += 0.2f * S;
      }
    } else if (*head == "p") {
      append_at_right(row, layout_formula(ctx, child, style));
      row.width += 0.17f * S;
    } else {
      append_at_right(row, layout_formula(ctx, child, style));
    }
    previous = row_kind(child, *head);
  }
  return row;
}

// Picks the layout by the node's head and recurses through rows, fractions, scripts, fences and
// matrices, passing the style down. A node with no head or an unknown one yields an empty box of
// zero size instead of an error.
FormulaBox layout_formula(const FormulaContext& ctx, const Value& node,
                          const FormulaStyle& style) {
  const auto head = node_head(node);
  if (!head) return {};
  const std::string_view h = *head;
  const float S = style.size;
  const auto arg = [&](std::size_t i) -> const Value& { return node_arg(node, i); };
  // Treats an argument that is absent and one that is null alike, so a large operator without
  // limits or a root without an index passes nullptr.
  const auto optional_arg = [&](std::size_t i) -> const Value* {
    return i < node.size() && !arg(i).is_null() ? &arg(i) : nullptr;
  };

  if (h == "n" || h == "o" || h == "p" || h == "r") {
    return layout_text_run(ctx.fonts, node_text(node, 1), FontFamily::Math, S, ctx.math_colour);
  }
  if (h == "i") {
    const std::string_view text = node_text(node, 1);
    FormulaBox box = layout_text_run(ctx.fonts, text, FontFamily::MathIt, S, ctx.math_colour);
    // Only "i" nodes can set this flag; a longer identifier such as "ab" leaves it false.
    box.italic_letter = char_count(text) == 1;
    return box;
  }
  if (h == "k") {
    return layout_text_run(ctx.fonts, node_text(node, 1), FontFamily::MathBf, S,
                           ctx.math_colour);
  }
  if (h == "t") {
    // Prose is set slightly smaller than the math around it and in its own colour.
    return layout_text_run(ctx.fonts, node_text(node, 1), FontFamily::Proportional, 0.94f * S,
                           ctx.prose_colour);
  }
  if (h == "s") {
    FormulaBox space;
    // The width is given in ems, and a value that is not a number counts as 0. One beyond the
    // float range becomes infinite, which the finiteness test in check_formula_typeset turns into
    // a failure.
    space.width = to_float(arg(1).as_double().value_or(0.0)) * S;
    return space;
  }
  if (h == "g") return layout_row(ctx, arg(1).items(), style);
  if (h == "f") {
    // The bar disappears only when a fourth element holds the integer 0; if it is absent or not an
    // integer, the bar stays.
    const bool bar = !(node.size() > 3 && arg(3).as_i64() == 0);
    return layout_fraction(ctx, arg(1), arg(2), bar, style);
  }
  // The three script heads share one routine that takes the lower script before the upper; nullptr
  // marks the missing one. In "^_" nodes the lower script is likewise stored first.
  if (h == "^") return layout_scripts(ctx, arg(1), nullptr, &arg(2), style);
  if (h == "_") return layout_scripts(ctx, arg(1), &arg(2), nullptr, style);
  if (h == "^_") return layout_scripts(ctx, arg(1), &arg(2), &arg(3), style);
  if (h == "a") return layout_accent(ctx, node_text(node, 1), arg(2), style);
  if (h == "L") {
    return layout_large_operator(ctx, node_text(node, 1), optional_arg(2), optional_arg(3),
                                 style);
  }
  if (h == "q") return layout_root(ctx, arg(1), optional_arg(2), style);
  if (h == "d") {
    // The body is laid out first because layout_delimited chooses and sizes its fences from the
    // body's extents.
    FormulaBox body = layout_formula(ctx, arg(3), style);
    return layout_delimited(ctx.fonts, ctx.math_colour, node_text(node, 1), node_text(node, 2),
                            S, std::move(body));
  }
  if (h == "m") {
    // Without an alignment string the columns are centred: "c" matches neither "l" nor "rl" in
    // layout_matrix and falls through to its centring case.
    const std::string_view align = arg(4).is_string() ? node_text(node, 4) : "c";
    return layout_matrix(ctx, arg(1), node_text(node, 2), node_text(node, 3), S,
                         style.base_size, align);
  }
  return {};
}

}  // namespace orvane::math
