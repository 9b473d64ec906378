// The formula fonts and painting in a toolkit instance without a window.
#include <gtest/gtest.h>

#include <imgui.h>

#include "formula_test_support.h"
#include "math/formula_check.h"
#include "math/formula_paint.h"
#include "math/headless_ui.h"

namespace orvane::math {
namespace {

using testing::tree;

class FormulaUi : public ::testing::Test {
 public:
  static void SetUpTestSuite() { ui_ = new HeadlessUi(); }
  static void TearDownTestSuite() {
    delete ui_;
    ui_ = nullptr;
  }
  static const FontSet& fonts() { return *ui_->fonts(); }
  static HeadlessUi* ui_;
};
HeadlessUi* FormulaUi::ui_ = nullptr;

TEST_F(FormulaUi, EveryFamilyIsInstalled) {
  ASSERT_NE(ui_->fonts(), nullptr);
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0], fonts().body());
  for (auto family : {FontFamily::proportional, FontFamily::monospace, FontFamily::bold,
                      FontFamily::math, FontFamily::math_it, FontFamily::math_bf}) {
    for (float size : {8.0f, 14.5f, 21.0f, 60.0f}) {
      const ImFont* font = fonts().font(family, size);
      ASSERT_NE(font, nullptr);
      EXPECT_TRUE(font->IsLoaded());
    }
  }
  // The smallest baked size that is large enough, else the largest.
  EXPECT_EQ(fonts().font(FontFamily::math, 21)->FontSize, 21);
  EXPECT_EQ(fonts().font(FontFamily::math, 22)->FontSize, 32);
  EXPECT_EQ(fonts().font(FontFamily::math, 99)->FontSize, 40);
}

float advance(FontFamily family, ImWchar c) {
  const ImFontGlyph* glyph = FormulaUi::fonts().font(family, 21)->FindGlyphNoFallback(c);
  return glyph ? glyph->AdvanceX : -1;
}

TEST_F(FormulaUi, FamiliesFallBackThroughTheirFaces) {
  // ℝ is not in DejaVu Serif Italic: math-it takes it from DejaVu Serif, as math does.
  EXPECT_GT(advance(FontFamily::math_it, 0x211D), 0);
  EXPECT_EQ(advance(FontFamily::math_it, 0x211D), advance(FontFamily::math, 0x211D));
  // Ϣ is in DejaVu Sans only: every family finds it.
  for (auto family : {FontFamily::math, FontFamily::math_it, FontFamily::math_bf,
                      FontFamily::bold, FontFamily::monospace}) {
    EXPECT_GT(advance(family, 0x03E2), 0);
  }
  // Glyphs the faces have themselves differ between faces.
  EXPECT_NE(advance(FontFamily::math_it, 'x'), advance(FontFamily::math, 'w'));
  for (ImWchar c : {0x2211, 0x221A, 0x2032, 0x2264, 0x2212, 0x03B2, 0x2016, 0x27E8, 0x2022}) {
    EXPECT_GT(advance(FontFamily::math, c), 0) << std::hex << c;
  }
}

TEST_F(FormulaUi, ExampleTreesTypesetWithTheRealFonts) {
  const ImGuiTextMeasurer measurer(fonts());
  for (std::string_view json : testing::kExampleTrees) {
    for (float size : {21.0f, 15.5f}) {
      const auto result = check_formula_typeset(measurer, tree(json), size);
      ASSERT_TRUE(result.ok()) << json << ": " << result.error();
      EXPECT_GT(result->width, size) << json;
    }
  }
  // Runs are measured at their exact size, from the nearest baked font.
  const MeasuredText at21 = measurer.measure("xyz", FontFamily::math_it, 21);
  const MeasuredText at14 = measurer.measure("xyz", FontFamily::math_it, 14);
  EXPECT_NEAR(at14.width / at21.width, 14.0 / 21.0, 0.1);
  EXPECT_NEAR(at14.ascent, at21.ascent * 14 / 21, 1.0f);
  EXPECT_LT(at21.ascent, 21);
}

// Vertices added to a fresh window's draw list by f.
template <typename F>
int vertices_drawn(F&& f) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(600, 400));
  static int window = 0;
  const std::string name = "formula test " + std::to_string(window++);
  ImGui::Begin(name.c_str());
  ImDrawList* list = ImGui::GetWindowDrawList();
  const int before = list->VtxBuffer.Size;
  f(*list);
  const int after = list->VtxBuffer.Size;
  ImGui::End();
  return after - before;
}

TEST_F(FormulaUi, EveryItemKindPaints) {
  const FormulaItem items[] = {
      GlyphRun{std::make_shared<TextRun>(TextRun{"x", FontFamily::math, 21, 0xFFFFFFFF,
                                                 {10, 19, fonts().font(FontFamily::math, 21)}}),
               {0, -19}},
      Rule{{0, 0}, {10, 1}},
      Stroke{{{0, 0}, {5, 5}, {10, 0}}, 1.5f},
      Dot{{5, 5}, 2},
      Ring{{5, 5}, 3, 1},
  };
  for (const FormulaItem& item : items) {
    EXPECT_GT(vertices_drawn([&](ImDrawList& list) {
                paint_formula_box(list, std::span(&item, 1), 0xFFFFFFFF, {50, 50});
              }),
              0)
        << item.index();
  }
  const FormulaItem invisible = Stroke{{{0, 0}, {5, 5}}, 0};
  EXPECT_EQ(vertices_drawn([&](ImDrawList& list) {
              paint_formula_box(list, std::span(&invisible, 1), 0xFFFFFFFF, {50, 50});
            }),
            0);
}

TEST_F(FormulaUi, MainFormulaFallsBackToTheEquationPieces) {
  const EquationPiece pieces[] = {{"A = P exp", 0}, {"r t", 1}};  // 8 glyphs
  const auto valid = tree(testing::kExampleTrees[1]);
  const auto invalid = tree(R"~(["g",[["f",["n","1"]]]])~");
  const int typeset = vertices_drawn([&](ImDrawList&) {
    main_formula_ui(fonts(), &valid, pieces, 0xFFFFFFFF);
  });
  const int as_text = vertices_drawn([&](ImDrawList&) {
    main_formula_ui(fonts(), &invalid, pieces, 0xFFFFFFFF);
  });
  const int absent = vertices_drawn([&](ImDrawList&) {
    main_formula_ui(fonts(), nullptr, pieces, 0xFFFFFFFF);
  });
  EXPECT_GT(typeset, 0);
  EXPECT_GT(as_text, 0);
  EXPECT_EQ(as_text, absent);
  EXPECT_NE(typeset, as_text);
  EXPECT_EQ(vertices_drawn([&](ImDrawList&) { main_formula_ui(fonts(), nullptr, {}, 0xFFFFFFFF); }), 0);
}

TEST_F(FormulaUi, ConditionRows) {
  const auto condition_tree = tree(testing::kExampleTrees[6]);
  const auto text = ov::json::Value::from_string("0 < rate < 1");
  const auto number = ov::json::Value::from_int(7);
  EXPECT_GT(vertices_drawn([&](ImDrawList&) {
              formula_paint_ui(fonts(), 0xFFFFFFFF, 0xFF0000FF, &condition_tree, text);
            }),
            0);
  EXPECT_GT(vertices_drawn([&](ImDrawList&) {
              formula_paint_ui(fonts(), 0xFFFFFFFF, 0xFF0000FF, nullptr, text);
            }),
            0);
  EXPECT_GT(vertices_drawn([&](ImDrawList&) {
              formula_paint_ui(fonts(), 0xFFFFFFFF, 0xFF0000FF, nullptr, number);
            }),
            0);
}

}  // namespace
}  // namespace orvane::math
