// Shared by the formula tests: a measurer with fixed, font-free metrics and tree parsing.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "json/json.h"
#include "math/formula_box.h"
#include "unicode/unicode.h"

namespace orvane::math::testing {

// Every character advances half the size; the baseline lies 0.8 of the size below the top.
class FakeMeasurer final : public TextMeasurer {
 public:
  MeasuredText measure(std::string_view text, FontFamily, float size) const override {
    return {0.5f * size * static_cast<float>(ov::unicode::count_code_points(text)), 0.8f * size,
            nullptr};
  }
};

inline const FakeMeasurer kFake;
inline const FormulaContext kFakeContext{kFake, 0xFF00FF00, 0xFF0000FF};

inline ov::json::Value tree(std::string_view json) {
  auto parsed = ov::json::parse(json);
  EXPECT_TRUE(parsed.ok()) << json;
  return parsed.ok() ? std::move(parsed).value() : ov::json::Value();
}

// Baselines (y of the run's top-left corner plus its ascent) of the box's glyph runs, in order.
inline std::vector<std::pair<std::string, Point>> runs_of(const FormulaBox& box) {
  std::vector<std::pair<std::string, Point>> out;
  for (const FormulaItem& item : box.draw_items) {
    if (const auto* g = std::get_if<GlyphRun>(&item)) {
      out.emplace_back(g->run->text, Point{g->top_left.x, g->top_left.y + g->run->metrics.ascent});
    }
  }
  return out;
}

template <typename T>
std::vector<T> items_of(const FormulaBox& box) {
  std::vector<T> out;
  for (const FormulaItem& item : box.draw_items) {
    if (const auto* it = std::get_if<T>(&item)) out.push_back(*it);
  }
  return out;
}

// The seven formula trees of the model index quoted as examples, and two conditions.
inline constexpr std::string_view kExampleTrees[] = {
    // perpetuity
    R"~(["g",[["i","P"],["i","V"],["o","="],["f",["g",[["i","C"]]],["g",[["i","r"]]]]]])~",
    // continuous compounding
    R"~(["g",[["i","A"],["o","="],["i","P"],["^",["i","e"],["g",[["i","r"],["i","t"]]]]]])~",
    // compound interest
    R"~(["g",[["i","A"],["o","="],["i","P"],["^",["d","(",")",["g",[["n","1"],["o","+"],["f",["g",[["i","r"]]],["g",[["i","m"]]]]]]],["g",[["i","m"],["i","t"]]]]]])~",
    // Herfindahl index
    R"~(["g",[["i","H"],["i","H"],["i","I"],["o","="],["n","10"],["s",0.17],["n","000"],["L","∑",["g",[["i","i"]]],null],["^_",["i","s"],["g",[["i","i"]]],["g",[["n","2"]]]]]])~",
    // Sharpe ratio
    R"~(["g",[["i","S"],["o","="],["f",["g",[["a","bar",["g",[["i","R"]]]],["o","−"],["_",["i","r"],["g",[["i","f"]]]]]],["g",[["_",["i","s"],["g",[["i","R"]]]]]]]]])~",
    // simple interest
    R"~(["g",[["i","I"],["o","="],["i","P"],["s",0.17],["i","r"],["s",0.17],["i","t"],["p",","],["s",1.0],["i","A"],["o","="],["i","P"],["r","("],["n","1"],["o","+"],["i","r"],["i","t"],["r",")"]]])~",
    // conditions
    R"~(["g",[["n","0"],["o","<"],["i","rate"],["o","<"],["n","1"]]])~",
    R"~(["g",[["t","A "],["o",">"],["i","c"],["o","≥"],["n","0"]]])~",
};

}  // namespace orvane::math::testing
