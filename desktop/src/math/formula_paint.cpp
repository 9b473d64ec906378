// Painting laid-out formulas and the formula widgets of a capability page.
#include "math/formula_paint.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

#include "math/formula_tree.h"
#include "math/wrapped_text.h"

namespace orvane::math {

using ov::json::Value;

namespace {

// Boxes are laid out relative to their baseline's left end; this shifts a point to screen
// coordinates.
ImVec2 at(Point p, Point origin) { return {p.x + origin.x, p.y + origin.y}; }

// Reserves a hover-only rectangle in the layout and, when it is visible, paints the box
// with its baseline `baseline_offset` below the rectangle's top, clipped to the rectangle
// grown by 2 on every side.
void reserve_and_paint(const FormulaBox& box, float width, float height, float baseline_offset,
                       PackedRgba colour) {
  // The cursor must be read before Dummy, which moves it past the reserved rectangle.
  const ImVec2 top_left = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(width, height));
  // The space is claimed either way, so scrolling a formula out of view does not change the page's
  // height.
  if (!ImGui::IsItemVisible()) return;
  ImDrawList& painter = *ImGui::GetWindowDrawList();
  // The last argument intersects this rectangle with the clip already in force, so the formula
  // cannot paint outside its window.
  painter.PushClipRect(ImVec2(top_left.x - 2, top_left.y - 2),
                       ImVec2(top_left.x + width + 2, top_left.y + height + 2), true);
  paint_formula_box(painter, box.draw_items, colour, {top_left.x, top_left.y + baseline_offset});
  painter.PopClipRect();
}

// The plain equation: pieces flowed word by word and wrapped at the available width; raised
// pieces at 13.2 on top of the line, lowered ones at its bottom, the rest at 20 centred.
void equation_pieces_ui(const FontSet& fonts, std::span<const EqPiece> pieces,
                        PackedRgba colour) {
  constexpr float kNormal = 20.0f;
  constexpr float kSmall = 13.2f;
  // The text is a view into its piece, and the width measured while wrapping is reused for
  // drawing, so both passes agree.
  struct Word {
    std::string_view text;
    std::uint8_t style;
    float width;
  };
  const float aw = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  std::vector<std::vector<Word>> lines(1);
  float x = 0;
  for (const EqPiece& piece : pieces) {
    const std::string_view text = piece.text;
    // Style 1 is raised and style 2 lowered; any other value is drawn at full size.
    const float size = piece.style == 1 || piece.style == 2 ? kSmall : kNormal;
    ImFont* font = fonts.font(FontFamily::Proportional, size);
    if (font == nullptr) return;  // no fonts installed
    std::size_t start = 0;
    while (start < text.size()) {
      // A word with the blanks that follow it.
      std::size_t end = text.find(' ', start);
      // Trailing blanks stay with the word and count towards its width, so "m = 2" flows as "m ",
      // "= " and "2". Each piece is split on its own, so a line may also break between two pieces.
      end = end == std::string_view::npos ? text.size() : end;
      while (end < text.size() && text[end] == ' ') ++end;
      const std::string_view word = text.substr(start, end - start);
      const float w = font->CalcTextSizeA(size, FLT_MAX, 0, word.data(), word.data() + word.size()).x;
      // Testing x > 0 keeps a word wider than the column on the current empty line instead of
      // leaving a blank line before it.
      if (x > 0 && x + w > aw) {
        lines.emplace_back();
        x = 0;
      }
      lines.back().push_back({word, piece.style, w});
      x += w;
      start = end;
    }
  }
  ImDrawList& painter = *ImGui::GetWindowDrawList();
  for (const auto& line : lines) {
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    float line_width = 0;
    for (const Word& word : line) line_width += word.width;
    // Each line is one item of fixed height 20, whatever sizes it holds. With no pieces at all,
    // the single initial line still reserves an empty row.
    ImGui::Dummy(ImVec2(line_width, kNormal));
    if (!ImGui::IsItemVisible()) continue;
    float wx = top_left.x;
    for (const Word& word : line) {
      // All words share the line's top edge as reference: a lowered one starts 20 - 13.2 = 6.8
      // below it, so its small line box ends level with the full-size ones.
      const bool small = word.style == 1 || word.style == 2;
      const float size = small ? kSmall : kNormal;
      // Raised pieces keep to the line's top, lowered ones to its bottom.
      const float y = word.style == 2 ? kNormal - kSmall : 0;
      painter.AddText(fonts.font(FontFamily::Proportional, size), size,
                      ImVec2(wx, top_left.y + y), colour, word.text.data(),
                      word.text.data() + word.text.size());
      wx += word.width;
    }
  }
}

}  // namespace

void paint_formula_box(ImDrawList& painter, std::span<const FormulaItem> items, PackedRgba colour,
                       Point origin) {
  for (const FormulaItem& item : items) {
    if (const auto* glyphs = std::get_if<GlyphRun>(&item)) {
      const TextRun& run = *glyphs->run;
      // The font and size are the ones stored at layout, so the painted glyphs match the measured
      // positions.
      painter.AddText(run.metrics.font, run.size, at(glyphs->top_left, origin), run.colour,
                      run.text.data(), run.text.data() + run.text.size());
    } else if (const auto* rule = std::get_if<Rule>(&item)) {
      painter.AddRectFilled(at(rule->min, origin), at(rule->max, origin), colour);
    } else if (const auto* stroke = std::get_if<Stroke>(&item)) {
      // A line needs two points; a shorter or zero-width stroke is skipped without stopping the
      // items after it.
      if (stroke->width <= 0 || stroke->points.size() < 2) continue;
      std::vector<ImVec2> points;
      points.reserve(stroke->points.size());
      for (Point p : stroke->points) points.push_back(at(p, origin));
      painter.AddPolyline(points.data(), static_cast<int>(points.size()), colour,
                          ImDrawFlags_None, stroke->width);
    } else if (const auto* dot = std::get_if<Dot>(&item)) {
      painter.AddCircleFilled(at(dot->centre, origin), dot->radius, colour);
    } else if (const auto* ring = std::get_if<Ring>(&item)) {
      // A segment count of 0 lets ImGui choose one from the radius.
      painter.AddCircle(at(ring->centre, origin), ring->radius, colour, 0, ring->width);
    }
  }
}

void main_formula_ui(const FontSet& fonts, const CapData& data, PackedRgba text_colour) {
  const Value* math = data.math ? &*data.math : nullptr;
  // The validator returns the problem it found, so a result that holds a value means the tree is
  // invalid. The check runs on every call, before any layout.
  if (!math || validate_formula_tree(*math)) {
    equation_pieces_ui(fonts, data.eq, text_colour);
    return;
  }
  const ImGuiTextMeasurer measurer(fonts);
  const FormulaContext ctx{measurer, text_colour, text_colour};
  // The floor of 80 meets the minimum width fit_main_formula asks for, even in a narrower column.
  const float aw = std::max(ImGui::GetContentRegionAvail().x, 80.0f);
  for (const FormulaBox& line : fit_main_formula(ctx, *math, aw)) {
    // The extra 4 is a margin of 2 above and 2 below, which is why the baseline sits at 2 +
    // height. A line still wider than the column after shrinking reserves only aw, and the clip
    // cuts off the rest.
    reserve_and_paint(line, std::min(line.width, aw), line.height + line.depth + 4,
                      2 + line.height, text_colour);
  }
}

// The pointer refers into data, so it must not be kept after data changes or goes away. An index
// past the end of cond_math counts as a condition without a tree.
const Value* condition_tree(const CapData& data, std::size_t i) {
  if (i >= data.cond_math.size() || !data.cond_math[i]) return nullptr;
  const Value& tree = *data.cond_math[i];
  return validate_formula_tree(tree) ? nullptr : &tree;
}

void formula_paint_ui(const FontSet& fonts, PackedRgba text_colour, PackedRgba bullet_colour,
                      const Value* tree, const Value& condition) {
  ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(bullet_colour), "•");
  ImGui::SameLine();
  if (!tree) {
    const auto text = condition.as_string();
    // The JSON string is a named local because wrapped_text receives only a view of it; a string
    // condition is shown from its own storage with no copy.
    const std::string json = text ? std::string() : ov::json::write(condition);
    wrapped_text(text ? *text : std::string_view(json));
    return;
  }
  const ImGuiTextMeasurer measurer(fonts);
  const FormulaContext ctx{measurer, text_colour, text_colour};
  const float aw = std::max(ImGui::GetContentRegionAvail().x, 80.0f);
  // A condition is always one box: unlike the main formula it is shrunk but not broken into lines.
  const FormulaBox box = fit_condition_formula(ctx, *tree, aw);
  reserve_and_paint(box, std::min(box.width, aw), box.height + box.depth + 2, 1 + box.height,
                    text_colour);
}

}  // namespace orvane::math
