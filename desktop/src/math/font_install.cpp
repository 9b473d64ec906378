#include "math/font_install.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <string>

#include <imgui.h>
#include <imgui_freetype.h>

#include "font_data.h"
#include "math/font_atlas_image.h"

namespace orvane::math {

namespace {

// The characters the program writes itself. Every glyph costs start-up time (each of the
// ~27 baked fonts rasterises all of them), so the ranges hold what the program's own texts,
// the built-in model and the formula symbols use; a test checks that the built-in documents
// need nothing more. Ranges must outlive the atlas build, hence static.
constexpr ImWchar kTextRanges[] = {
    0x0020, 0x017F,  // Basic Latin to Latin Extended-A
    0x01C4, 0x01CC,  // the Latin digraphs (DŽ, Lj, Nj) that change with case
    0x0300, 0x0308,  // combining accents (R̄, x̂): drawn over the letter before them
    0x0391, 0x03C9,  // Greek letters
    0x03D1, 0x03D1,  // ϑ ϕ ϖ ϰ ϱ ϵ: the letters' variants in formulas
    0x03D5, 0x03D6,
    0x03F0, 0x03F1,
    0x03F5, 0x03F5,
    0x2010, 0x203A,  // dashes, ‖, quotes, •, …, ‰, primes ′ ″ ‴
    0x2070, 0x209C,  // superscripts and subscripts
    0x20A0, 0x20C0,  // currency
    0x2102, 0x2102,  // ℂ ℓ ℕ № ℙ ℚ ℝ ™ ℤ Ω
    0x2113, 0x2113,
    0x2115, 0x2116,
    0x2119, 0x211A,
    0x211D, 0x211D,
    0x2122, 0x2122,
    0x2124, 0x2124,
    0x2126, 0x2126,
    0x2190, 0x2199,  // arrows and double arrows
    0x21D0, 0x21D5,
    0x2200, 0x222F,  // operators: ∀ ∂ ∃ ∅ ∇ ∈ ∏ ∑ − ∓ ∗ ∘ √ ∝ ∞ ∧ ∨ ∩ ∪ ∫ ∬ ∭ ∮ ∯
    0x223C, 0x223C,  // relations: ∼ ≅ ≈ ≠ ≡ ≤ ≥ ≪ ≫ ⊂ ⊃ ⊆ ⊇
    0x2245, 0x2245,
    0x2248, 0x2248,
    0x2260, 0x2265,
    0x226A, 0x226B,
    0x2282, 0x2283,
    0x2286, 0x2287,
    0x2293, 0x2299,  // ⊓ ⊔ ⊕ ⊖ ⊗ ⊘ ⊙ ⊤ ⊥ ⋅ ⋯
    0x22A4, 0x22A5,
    0x22C5, 0x22C5,
    0x22EF, 0x22EF,
    0x2308, 0x230B,  // ceilings and floors
    0x25CF, 0x25CF,  // black circle
    0x2600, 0x2600,  // sun and moon of the theme switch
    0x263E, 0x263E,
    0x27E6, 0x27EB,  // white square and angle brackets
    0,
};

// What a user may type beyond those, for the fonts that draw typed text: the scripts
// DejaVu Sans covers beside Latin, and the symbols of prices and formulas, and U+FFFD,
// which ImGui then draws for a character no face has. (Only these fonts bake U+FFFD: a
// font's lookup tables span up to its highest code point, 64 K entries for U+FFFD.) The
// other fonts draw only the program's own texts.
constexpr ImWchar kTypedScriptRanges[] = {
    0x0020, 0x024F,  // Basic Latin, Latin-1, Latin Extended-A and -B
    0x0370, 0x03FF,  // Greek and Coptic
    0x0400, 0x04FF,  // Cyrillic
    0x1E00, 0x1EFF,  // Latin Extended Additional (Vietnamese)
    0x2000, 0x206F,  // general punctuation
    0x20A0, 0x20CF,  // currency
    0x2190, 0x22FF,  // arrows and mathematical operators
    0xFFFD, 0xFFFD,  // the replacement mark, drawn for a character no face has
    0,
};

// The program's own characters and what a user may type, merged once.
const ImWchar* typed_text_ranges() {
  static const ImVector<ImWchar> ranges = [] {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(kTextRanges);
    builder.AddRanges(kTypedScriptRanges);
    ImVector<ImWchar> merged;
    builder.BuildRanges(&merged);
    return merged;
  }();
  return ranges.Data;
}

// Typed text is drawn in the body (14.5) and small (12) proportional styles (the question
// and search boxes, the question's echo, messages) and in the input fields' monospace (14).
// Only these carry the wider ranges: every glyph baked is start-up time, in the atlas
// texture the first frame uploads.
const ImWchar* glyph_ranges(FontFamily family, float logical_size) {
  const bool shows_typed_text =
      (family == FontFamily::Proportional && (logical_size == 14.5f || logical_size == 12.0f)) ||
      (family == FontFamily::Monospace && logical_size == 14.0f);
  return shows_typed_text ? typed_text_ranges() : kTextRanges;
}

enum class Face { sans, bold, mono, serif, serif_it, serif_bf, toolkit_default };

std::string_view face_bytes(Face face) {
  switch (face) {
    case Face::sans: return ov::data::font_sans();
    case Face::bold: return ov::data::font_sans_bold();
    case Face::mono: return ov::data::font_sans_mono();
    case Face::serif: return ov::data::font_serif();
    case Face::serif_it: return ov::data::font_serif_italic();
    case Face::serif_bf: return ov::data::font_serif_bold();
    case Face::toolkit_default: break;
  }
  return {};
}

const char* family_name(FontFamily family) {
  switch (family) {
    case FontFamily::Proportional: return "proportional";
    case FontFamily::Monospace: return "monospace";
    case FontFamily::Bold: return "bold";
    case FontFamily::Math: return "math";
    case FontFamily::MathIt: return "math-it";
    case FontFamily::MathBf: return "math-bf";
  }
  return "?";
}

// Faces of each family in fallback order; the first face that has a glyph draws it.
std::vector<Face> family_faces(FontFamily family) {
  const std::vector<Face> proportional = {Face::sans, Face::toolkit_default};
  const auto then_proportional = [&](std::vector<Face> faces) {
    faces.insert(faces.end(), proportional.begin(), proportional.end());
    return faces;
  };
  switch (family) {
    case FontFamily::Proportional: return proportional;
    case FontFamily::Monospace: return {Face::mono, Face::toolkit_default, Face::sans};
    case FontFamily::Bold: return then_proportional({Face::bold, Face::sans});
    case FontFamily::Math: return then_proportional({Face::serif});
    case FontFamily::MathIt: return then_proportional({Face::serif_it, Face::serif});
    case FontFamily::MathBf: return then_proportional({Face::serif_bf, Face::serif});
  }
  return proportional;
}

// The sizes each family is baked at: the interface's text styles and headings, and for the
// formula families the main (21) and condition (15.5) sizes, scripts, and enlarged operators.
std::vector<float> baked_sizes(FontFamily family) {
  switch (family) {
    case FontFamily::Proportional: return {12.0f, 13.5f, 14.0f, 14.5f, 16.0f, 20.0f};
    case FontFamily::Monospace: return {14.0f, 17.0f};
    case FontFamily::Bold: return {11.5f, 14.0f, 14.5f, 15.0f, 17.0f, 19.0f, 22.0f, 24.0f, 26.0f};
    case FontFamily::Math: return {11.0f, 15.5f, 21.0f, 32.0f};
    case FontFamily::MathIt: return {11.0f, 15.5f, 21.0f};
    case FontFamily::MathBf: return {11.0f, 15.5f, 21.0f};
  }
  return {};
}

std::string font_name(FontFamily family, float size) {
  char name[sizeof ImFontConfig::Name];
  std::snprintf(name, sizeof name, "%s %.1f", family_name(family), size);
  return name;
}

// Whether a loaded atlas holds the planned fonts, in order, at the density's pixel sizes.
bool holds_fonts(const ImFontAtlas& atlas, const std::vector<BakedFont>& planned, float density) {
  if (atlas.Fonts.Size != static_cast<int>(planned.size())) return false;
  for (std::size_t i = 0; i < planned.size(); ++i) {
    const ImFont* font = atlas.Fonts[static_cast<int>(i)];
    const float size = planned[i].size * density;
    if (font->FontSize != size || font->GetDebugName() != font_name(planned[i].family, size)) return false;
  }
  return true;
}

// One ImFont: the family's first face, with its fallback faces merged behind it (a merged
// face only fills code points the earlier ones lack).
ImFont* add_family(ImFontAtlas& atlas, FontFamily family, float logical_size, float density) {
  const float size = logical_size * density;
  ImFont* font = nullptr;
  for (Face face : family_faces(family)) {
    ImFontConfig config;
    config.MergeMode = font != nullptr;
    config.SizePixels = size;
    const std::string name = font_name(family, size);
    std::snprintf(config.Name, sizeof config.Name, "%s", name.c_str());
    ImFont* added = nullptr;
    if (face == Face::toolkit_default) {
      added = atlas.AddFontDefault(&config);  // with the built-in face's own range
    } else {
      const std::string_view bytes = face_bytes(face);
      // The atlas copies font data it does not own (megabytes per face and size); claimed
      // as owned it is used in place, and handed back at once so the atlas never frees it.
      config.FontDataOwnedByAtlas = true;
      added = atlas.AddFontFromMemoryTTF(const_cast<char*>(bytes.data()),
                                         static_cast<int>(bytes.size()), size, &config,
                                         glyph_ranges(family, logical_size));
      atlas.ConfigData.back().FontDataOwnedByAtlas = false;
    }
    if (font == nullptr) font = added;
  }
  return font;
}

}  // namespace

ImFont* FontSet::font(FontFamily family, float size) const {
  const auto& sizes = baked_[static_cast<std::size_t>(family)];
  for (const auto& [baked, font] : sizes) {
    if (baked >= size) return font;
  }
  return sizes.empty() ? nullptr : sizes.back().second;
}

std::vector<BakedFont> baked_fonts() {
  // The first font is the toolkit's default: the body text.
  std::vector<BakedFont> fonts = {{FontFamily::Proportional, 14.5f}};
  for (std::size_t f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<FontFamily>(f);
    for (float size : baked_sizes(family)) {
      if (family == FontFamily::Proportional && size == 14.5f) continue;
      fonts.push_back({family, size});
    }
  }
  return fonts;
}

FontSet install_fonts(ImFontAtlas& atlas, float pixel_density, std::string_view prebaked) {
  const float density = pixel_density > 0 ? pixel_density : 1.0f;
  const std::vector<BakedFont> planned = baked_fonts();
  const bool loaded = density == 1.0f && load_font_atlas_image(prebaked, atlas) &&
                      holds_fonts(atlas, planned, density);
  if (!loaded) {
    atlas.Clear();
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;  // keeps advance widths
    for (const BakedFont& baked : planned) add_family(atlas, baked.family, baked.size, density);
    // Only the rows the glyphs fill: the renderer uploads the whole texture at start-up.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    atlas.Build();
  }
  FontSet set;
  for (std::size_t i = 0; i < planned.size(); ++i) {
    set.baked_[static_cast<std::size_t>(planned[i].family)].emplace_back(planned[i].size, atlas.Fonts[static_cast<int>(i)]);
  }
  for (auto& sizes : set.baked_) {
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  // Glyphs baked at the screen's pixels, drawn at logical sizes: the widgets' text scales
  // back by the density, and formula runs are always drawn at an explicit size.
  for (ImFont* font : atlas.Fonts) font->Scale = 1.0f / density;
  return set;
}

MeasuredText ImGuiTextMeasurer::measure(std::string_view text, FontFamily family,
                                        float size) const {
  ImFont* font = fonts_.font(family, size);
  if (!font || size <= 0) return {};
  const float width =
      font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  return {width, font->Ascent * size / font->FontSize, font};
}

}  // namespace orvane::math
