// The formula fonts and painting in a toolkit instance without a window.
#include <gtest/gtest.h>

#include <imgui.h>

#include <set>
#include <string_view>

#include "desktop_documents.h"
#include "model_data.h"
#include "unicode/unicode.h"

#include "formula_test_support.h"
#include "math/formula_check.h"
#include "math/formula_paint.h"
#include "math/headless_ui.h"

namespace orvane::math {
namespace {

using testing::tree;

// Gives all tests of the suite one toolkit instance with the installed fonts. ui_ is set before
// the first test and deleted after the last, so fonts() may be called only from within a test. It
// is public and static so that the free helper advance() can use it as well. Tests must leave the
// shared fonts as they found them.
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
  // Dear ImGui draws with the first font of the atlas unless another is chosen, so the body font
  // has to be added before all others.
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0], fonts().body());
  for (auto family : {FontFamily::Proportional, FontFamily::Monospace, FontFamily::Bold,
                      FontFamily::Math, FontFamily::MathIt, FontFamily::MathBf}) {
    for (float size : {8.0f, 14.5f, 21.0f, 60.0f}) {
      const ImFont* font = fonts().font(family, size);
      ASSERT_NE(font, nullptr);
      EXPECT_TRUE(font->IsLoaded());
    }
  }
  // The smallest baked size that is large enough, else the largest.
  EXPECT_EQ(fonts().font(FontFamily::Math, 21)->FontSize, 21);
  EXPECT_EQ(fonts().font(FontFamily::Math, 21)->Scale, 1);
  // No Math font is baked between 22 and 32, so 22 takes the 32 one and is scaled down. At 99 even
  // the largest is too small and gets scaled up.
  EXPECT_EQ(fonts().font(FontFamily::Math, 22)->FontSize, 32);
  EXPECT_EQ(fonts().font(FontFamily::Math, 99)->FontSize, 32);
}

// Looks a glyph up without the fallback, which would otherwise hide a missing character behind the
// replacement mark. A missing glyph gives −1, so a check for more than 0 fails for it.
float advance(FontFamily family, ImWchar c) {
  const ImFontGlyph* glyph = FormulaUi::fonts().font(family, 21)->FindGlyphNoFallback(c);
  return glyph ? glyph->AdvanceX : -1;
}

TEST_F(FormulaUi, DoubledScreensBakeDoubleSizeAndMeasureTheSame) {
  // A separate atlas, so that the shared one keeps its fonts. It is declared before the font set,
  // whose fonts belong to it, and so outlives it.
  ImFontAtlas double_atlas;
  const FontSet doubled = install_fonts(double_atlas, 2.0f);
  const ImFont* font = doubled.font(FontFamily::MathIt, 21);
  // A font for size 21 is baked at 42 pixels and drawn at a scale of 0.5. Callers go on asking for
  // 21 whatever the screen.
  EXPECT_EQ(font->FontSize, 42);
  EXPECT_EQ(font->Scale, 0.5f);
  EXPECT_EQ(doubled.body(), double_atlas.Fonts[0]);
  const MeasuredText a = ImGuiTextMeasurer(fonts()).measure("x + y", FontFamily::MathIt, 21);
  const MeasuredText b = ImGuiTextMeasurer(doubled).measure("x + y", FontFamily::MathIt, 21);
  // The two sets take their metrics from glyphs baked at 21 and at 42 pixels, which need not scale
  // exactly, so the tolerance is in whole units rather than fractions.
  EXPECT_NEAR(a.width, b.width, 1.5f);
  EXPECT_NEAR(a.ascent, b.ascent, 1.0f);
}

TEST_F(FormulaUi, FamiliesFallBackThroughTheirFaces) {
  // ℝ is not in DejaVu Serif Italic: math-it takes it from DejaVu Serif, as math does.
  EXPECT_GT(advance(FontFamily::MathIt, 0x211D), 0);
  // Equal advances show that both families took the glyph from the same face.
  EXPECT_EQ(advance(FontFamily::MathIt, 0x211D), advance(FontFamily::Math, 0x211D));
  // ℓ is in DejaVu Sans and in none of the serif faces: every family finds it.
  for (auto family : {FontFamily::Math, FontFamily::MathIt, FontFamily::MathBf,
                      FontFamily::Bold, FontFamily::Monospace}) {
    EXPECT_GT(advance(family, 0x2113), 0);
  }
  // Glyphs the faces have themselves differ between faces.
  EXPECT_NE(advance(FontFamily::MathIt, 'x'), advance(FontFamily::Math, 'w'));
  for (ImWchar c : {0x2211, 0x221A, 0x2032, 0x2264, 0x2212, 0x03B2, 0x2016, 0x27E8, 0x2022}) {
    EXPECT_GT(advance(FontFamily::Math, c), 0) << std::hex << c;
  }
}

TEST_F(FormulaUi, InterfaceFamiliesCoverTheSymbolsOfTheInterface) {
  constexpr std::u32string_view kSymbols = U"·—…↑↓●☀☾•≥≤";
  for (auto family : {FontFamily::Proportional, FontFamily::Bold}) {
    // All of these symbols lie below U+10000, so the cast to ImWchar keeps them whole even where
    // that type has 16 bits.
    for (char32_t c : kSymbols) {
      EXPECT_GT(advance(family, static_cast<ImWchar>(c)), 0)
          << "family " << static_cast<int>(family) << " lacks U+" << std::hex
          << static_cast<unsigned>(c);
    }
  }
}

// The fonts of typed text (the question and search boxes, the input fields, the question's
// echo) draw every script DejaVu Sans has; a character that no embedded face has is drawn
// as one replacement mark, never as "?".
TEST_F(FormulaUi, TypedTextShowsInEveryScriptTheFacesHave) {
  struct Case {
    const char* what;
    std::u32string_view text;
  };
  const Case cases[] = {
      {"Cyrillic", U"Кредит 250000 на 30 лет ЁёЇїЎў"},
      {"Greek", U"Δάνειο με επιτόκιο ϐϑϒ"},
      {"Vietnamese", U"Khoản vay thế chấp Ơơ Ưư ỹ"},
      {"Latin Extended-A and -B", U"ĞğŁłŐőŸ ǅǆȘșȚț ƒ ǎ"},
      {"punctuation", U"„“”‹›‰‱′ ‐–—"},
      {"currency", U"₫₴₽₸₺₹€"},
      {"arrows", U"←↔⇄⇒⇔"},
      {"operators", U"∑∏√∞≈≠≤≥⊆⊕∫∂"},
  };
  struct Style {
    FontFamily family;
    float size;
  };
  // The body and small styles, and the input fields' monospace.
  for (const auto& [family, size] : {Style{FontFamily::Proportional, 14.5f}, Style{FontFamily::Proportional, 12.0f},
                                     Style{FontFamily::Monospace, 14.0f}}) {
    const ImFont* font = fonts().font(family, size);
    for (const Case& c : cases) {
      for (char32_t ch : c.text) {
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(ch)), nullptr)
            << c.what << ": family " << static_cast<int>(family) << " at " << size << " lacks U+"
            << std::hex << static_cast<unsigned>(ch);
      }
    }
    // The counterpart of the checks above: a lookup without fallback has to report a missing
    // character as null. Dear ImGui then draws the font's FallbackChar in its place, which the
    // next line pins down.
    EXPECT_EQ(font->FindGlyphNoFallback(0x4E2D), nullptr);  // 中: no face has it
    EXPECT_EQ(font->FallbackChar, 0xFFFD) << "family " << static_cast<int>(family) << " at " << size;
  }
}

TEST_F(FormulaUi, FormulaFamiliesCoverTheSymbolsOfTheTrees) {
  // Letters, Greek, operators, relations, fences, primes and large operators.
  constexpr std::u32string_view kSymbols =
      U"AZaz09αβγζημξρφχψσΣΔΓΩ∑∏∫∬∮√∂ℓ+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔=<>≤≥≈≠∈∞→⇒"
      U"()[]{}|‖⌊⌋⌈⌉⟨⟩⟦⟧′″‴,;:.…•€";
  // The italic and bold faces are held to the full list too, since a tree can put any symbol into
  // a run of any of these families.
  for (auto family : {FontFamily::Math, FontFamily::MathIt, FontFamily::MathBf}) {
    for (char32_t c : kSymbols) {
      EXPECT_GT(advance(family, static_cast<ImWchar>(c)), 0)
          << "family " << static_cast<int>(family) << " lacks U+" << std::hex
          << static_cast<unsigned>(c);
    }
  }
}

// The atlas holds only the characters the program can show: whatever the built-in
// documents write (titles, explanations, formulas) must be among them, in every family.
TEST_F(FormulaUi, EveryFamilyDrawsEveryCharacterOfTheBuiltInDocuments) {
  // A set, so that each character is looked up once per font however often the documents use it.
  std::set<char32_t> used;
  for (std::string_view text :
       {ov::data::model_package(), ov::data::model_index(), ov::data::family_catalogue()}) {
    for (char32_t c : ov::unicode::code_points(text)) {
      // Leaves out control characters such as line breaks, which need no glyph.
      if (c >= 0x20) used.insert(c);
    }
  }
  // Printable ASCII has 95 characters, so a larger count shows that the documents were really read
  // and that they contain more than plain ASCII. With empty documents the loops below would pass
  // without checking anything.
  ASSERT_GT(used.size(), 95u);
  for (auto family : {FontFamily::Proportional, FontFamily::Monospace, FontFamily::Bold,
                      FontFamily::Math, FontFamily::MathIt, FontFamily::MathBf}) {
    for (float size : {11.0f, 14.0f, 21.0f}) {
      const ImFont* font = fonts().font(family, size);
      for (char32_t c : used) {
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
            << "family " << static_cast<int>(family) << " at " << size << " lacks U+"
            << std::hex << static_cast<unsigned>(c);
      }
    }
  }
}

TEST_F(FormulaUi, ExampleTreesTypesetWithTheRealFonts) {
  const ImGuiTextMeasurer measurer(fonts());
  for (std::string_view json : testing::kExampleTrees) {
    for (float size : {21.0f, 15.5f}) {
      const auto result = check_formula_typeset(measurer, tree(json), size);
      ASSERT_TRUE(result.ok()) << json << ": " << result.error();
      // Each example holds several runs, so a box narrower than one em would mean that parts were
      // lost or measured as nothing.
      EXPECT_GT(result->width, size) << json;
    }
  }
  // Runs are measured at their exact size, from the nearest baked font.
  const MeasuredText at21 = measurer.measure("xyz", FontFamily::MathIt, 21);
  const MeasuredText at14 = measurer.measure("xyz", FontFamily::MathIt, 14);
  // Widths should scale with the size, 14 / 21 ≈ 0.67. The two sizes may come from different baked
  // fonts, hence the tolerance of 0.1.
  EXPECT_NEAR(at14.width / at21.width, 14.0 / 21.0, 0.1);
  EXPECT_NEAR(at14.ascent, at21.ascent * 14 / 21, 1.0f);
  EXPECT_LT(at21.ascent, 21);
}

// Vertices added to a fresh window's draw list by f.
template <typename F>
int vertices_drawn(F&& f) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  // Large enough to hold whatever the tests draw, because Dear ImGui skips text that lies outside
  // the clip rectangle, and that would lower the count.
  ImGui::SetNextWindowSize(ImVec2(600, 400));
  static int window = 0;
  const std::string name = "formula test " + std::to_string(window++);
  ImGui::Begin(name.c_str());
  ImDrawList* list = ImGui::GetWindowDrawList();
  // Taken after Begin, which has already added the window's own background and title, and compared
  // before End, so that the difference holds only what f drew.
  const int before = list->VtxBuffer.Size;
  f(*list);
  const int after = list->VtxBuffer.Size;
  ImGui::End();
  return after - before;
}

TEST_F(FormulaUi, EveryItemKindPaints) {
  // One item of each kind. The run carries a real baked font, where the fake measurer leaves a
  // null pointer, and its corner at −19 matches its ascent, which puts the baseline at the origin.
  const FormulaItem items[] = {
      GlyphRun{std::make_shared<TextRun>(TextRun{"x", FontFamily::Math, 21, 0xFFFFFFFF,
                                                 {10, 19, fonts().font(FontFamily::Math, 21)}}),
               {0, -19}},
      Rule{{0, 0}, {10, 1}},
      Stroke{{{0, 0}, {5, 5}, {10, 0}}, 1.5f},
      Dot{{5, 5}, 2},
      Ring{{5, 5}, 3, 1},
  };
  for (const FormulaItem& item : items) {
    EXPECT_GT(vertices_drawn([&](ImDrawList& list) {
                // Each item is painted alone, as a span of one, so an item that draws nothing
                // cannot hide behind the others.
                paint_formula_box(list, std::span(&item, 1), 0xFFFFFFFF, {50, 50});
              }),
              0)
        << item.index();
  }
  // A stroke of zero width must add no vertices at all, not a hairline.
  const FormulaItem invisible = Stroke{{{0, 0}, {5, 5}}, 0};
  EXPECT_EQ(vertices_drawn([&](ImDrawList& list) {
              paint_formula_box(list, std::span(&invisible, 1), 0xFFFFFFFF, {50, 50});
            }),
            0);
}

TEST_F(FormulaUi, MainFormulaFallsBackToTheEquationPieces) {
  CapData data;
  data.eq = {{"A = P exp", 0}, {"r t", 1}};  // 8 glyphs
  // Replaces only the tree and keeps the equation pieces, so the three results below differ by
  // data.math alone. main_formula_ui draws into the current window, so the list passed in goes
  // unused.
  const auto draw = [&](std::optional<ov::json::Value> math) {
    data.math = std::move(math);
    return vertices_drawn([&](ImDrawList&) { main_formula_ui(fonts(), data, 0xFFFFFFFF); });
  };
  const int typeset = draw(tree(testing::kExampleTrees[1]));
  // The fraction has no denominator, so the tree is invalid and has to be treated like a missing
  // one.
  const int as_text = draw(tree(R"~(["g",[["f",["n","1"]]]])~"));
  const int absent = draw(std::nullopt);
  EXPECT_GT(typeset, 0);
  // Spaces add no vertices, which leaves 6 glyphs in the first piece and 2 in the second: 8 × 4 =
  // 32.
  EXPECT_EQ(as_text, 8 * 4);  // one quad per glyph
  EXPECT_EQ(absent, as_text);
  EXPECT_NE(typeset, as_text);
  data.eq.clear();
  // With neither a tree nor pieces there is nothing to fall back to, and the call must cope with
  // the empty list.
  EXPECT_EQ(draw(std::nullopt), 0);
}

TEST_F(FormulaUi, ConditionTreesAreUsedOnlyWhenValid) {
  CapData data;
  data.conditions.resize(4);
  // Entries match the conditions by position. There are three for four conditions, so index 3
  // tests the bound of this list and not that of the conditions.
  data.cond_math = {tree(testing::kExampleTrees[6]), std::nullopt, tree(R"~(["i"])~")};
  EXPECT_NE(condition_tree(data, 0), nullptr);
  EXPECT_EQ(condition_tree(data, 1), nullptr);  // null entry
  EXPECT_EQ(condition_tree(data, 2), nullptr);  // invalid
  EXPECT_EQ(condition_tree(data, 3), nullptr);  // list too short
}

// With a tree the row is typeset; without one the condition's own value is shown. That value need
// not be a string, so the last case passes a number, which must still produce something visible.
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
