#include "app/fonts.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "font_data.h"

namespace orvane {

namespace {

// Latin, Greek, punctuation (— · …), super- and subscripts, currency, letterlike
// symbols, arrows (↑ ↓), mathematical operators, shapes (●) and the sun and moon of the
// theme button (☀ ☾). Static: the atlas reads the ranges when it builds.
const ImWchar kGlyphRanges[] = {
    0x0020, 0x024F, 0x0370, 0x03FF, 0x2000, 0x206F, 0x2070, 0x20CF, 0x2100, 0x214F,
    0x2190, 0x21FF, 0x2200, 0x22FF, 0x2300, 0x23FF, 0x25A0, 0x25FF, 0x2600, 0x26FF,
    0x27E6, 0x27EF, 0,
};

struct FamilyFaces {
  FontFamily family;
  std::vector<std::string_view> faces;  // first face, then fallbacks in order
  std::vector<float> sizes;
};

struct BakedFont {
  FontFamily family;
  float size;
  ImFont* font;
};

std::vector<BakedFont>& baked_fonts() {
  static std::vector<BakedFont> fonts;
  return fonts;
}

std::vector<FamilyFaces> families() {
  using namespace ov::data;
  return {
      {FontFamily::Proportional, {font_sans()}, {text_size::kBody, 12.0f, 13.5f, 14.0f, 16.0f}},
      {FontFamily::Monospace, {font_sans_mono(), font_sans()}, {14.0f, 17.0f}},
      {FontFamily::Bold,
       {font_sans_bold(), font_sans()},
       {11.5f, 14.0f, 14.5f, 15.0f, 17.0f, 19.0f, 22.0f, 24.0f, 26.0f}},
      {FontFamily::Math, {font_serif(), font_sans()}, {10.5f, 14.7f, 15.5f, 21.0f}},
      {FontFamily::MathIt, {font_serif_italic(), font_serif(), font_sans()}, {10.5f, 14.7f, 15.5f, 21.0f}},
      {FontFamily::MathBf, {font_serif_bold(), font_serif(), font_sans()}, {10.5f, 14.7f, 15.5f, 21.0f}},
  };
}

ImFont* add_face(ImFontAtlas& atlas, std::string_view face, float size, bool merge) {
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;
  config.MergeMode = merge;
  config.OversampleH = 1;  // FreeType hints; no oversampling needed
  config.OversampleV = 1;
  return atlas.AddFontFromMemoryTTF(const_cast<char*>(face.data()), static_cast<int>(face.size()),
                                    size, &config, kGlyphRanges);
}

}  // namespace

void install_fonts(ImFontAtlas& atlas) {
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  auto& baked = baked_fonts();
  baked.clear();
  for (const FamilyFaces& family : families()) {
    for (float size : family.sizes) {
      ImFont* font = add_face(atlas, family.faces.front(), size, false);
      // Merged faces only fill code points the earlier faces lack.
      for (std::size_t i = 1; i < family.faces.size(); ++i) add_face(atlas, family.faces[i], size, true);
      baked.push_back({family.family, size, font});
    }
  }
}

ImFont* font(FontFamily family, float size) {
  ImFont* best = nullptr;
  float best_distance = 0;
  for (const BakedFont& baked : baked_fonts()) {
    if (baked.family != family) continue;
    float distance = std::fabs(baked.size - size);
    if (best == nullptr || distance < best_distance) {
      best = baked.font;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace orvane
