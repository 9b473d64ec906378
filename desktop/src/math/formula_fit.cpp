// Fitting formulas to the page column: the main formula broken at wide spaces and shrunk,
// condition formulas shrunk. Pure layout; painting is in formula_paint.cpp.
#include <algorithm>

#include "math/formula_layout.h"
#include "math/formula_paint.h"
#include "math/formula_tree.h"

namespace orvane::math {

using ov::json::Value;

namespace {

constexpr float kMinimumWidth = 80.0f;
constexpr float kLineBreakSpace = 0.99f;  // em: a space at least this wide may break a line
constexpr float kMainShrinkLimit = 0.7f;
constexpr float kConditionMinimumSize = 11.625f;  // 75 % of the condition size

FormulaStyle display_at(float size) { return {size, size, true}; }

bool is_line_break_space(const Value& node) {
  return node_head(node) == "s" && node_arg(node, 1).as_double().value_or(0.0) >= kLineBreakSpace;
}

// The top-level row split at wide spaces (which are dropped); a space at the start of a
// chunk stays in it. A root that is not a row is one chunk.
std::vector<std::vector<Value>> chunks_of(const Value& tree) {
  if (node_head(tree) != "g") return {{tree}};
  std::vector<std::vector<Value>> chunks;
  std::vector<Value> chunk;
  for (const Value& child : node_arg(tree, 1).items()) {
    if (is_line_break_space(child) && !chunk.empty()) {
      chunks.push_back(std::move(chunk));
      chunk.clear();
      continue;
    }
    chunk.push_back(child);
  }
  if (!chunk.empty()) chunks.push_back(std::move(chunk));
  return chunks;
}

}  // namespace

std::vector<FormulaBox> fit_main_formula(const FormulaContext& ctx, const Value& tree,
                                         float available_width) {
  const float aw = std::max(available_width, kMinimumWidth);
  const float S = kMainFormulaSize;
  FormulaBox whole = layout_formula(ctx, tree, display_at(S));
  if (whole.width <= aw) {
    std::vector<FormulaBox> one;
    one.push_back(std::move(whole));
    return one;
  }

  // Greedy packing: a chunk joins the line when it fits after a 1 em space.
  std::vector<std::vector<Value>> lines;
  std::vector<Value> line;
  float running = 0;
  for (auto& chunk : chunks_of(tree)) {
    const float w = layout_formula(ctx, group_node_of(chunk), display_at(S)).width;
    if (!line.empty() && S + running + w > aw) {
      lines.push_back(std::move(line));
      line.clear();
      running = 0;
    }
    if (!line.empty()) {
      line.push_back(Value::array({Value::from_string("s"), Value::from_double(1.0)}));
      running += S;
    }
    std::move(chunk.begin(), chunk.end(), std::back_inserter(line));
    running += w;
  }
  if (!line.empty()) lines.push_back(std::move(line));

  std::vector<FormulaBox> boxes;
  for (const auto& contents : lines) {
    const Value node = group_node_of(contents);
    FormulaBox box = layout_formula(ctx, node, display_at(S));
    if (box.width > aw) {
      box = layout_formula(ctx, node, display_at(S * std::max(aw / box.width, kMainShrinkLimit)));
    }
    boxes.push_back(std::move(box));
  }
  return boxes;
}

FormulaBox fit_condition_formula(const FormulaContext& ctx, const Value& tree,
                                 float available_width) {
  const float aw = std::max(available_width, kMinimumWidth);
  const float S = kConditionFormulaSize;
  FormulaBox box = layout_formula(ctx, tree, {S, S, false});
  if (box.width > aw) {
    const float shrunk = std::max(S * aw / box.width, kConditionMinimumSize);
    box = layout_formula(ctx, tree, {shrunk, shrunk, false});
  }
  return box;
}

}  // namespace orvane::math
