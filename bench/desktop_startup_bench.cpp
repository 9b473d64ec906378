// Start-up to the first frame without a display: the interface and formula fonts, baked
// into the atlas or loaded from the image baked at build time, and the texture data the
// renderer uploads from it.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "font_atlas_data.h"
#include "math/font_install.h"

namespace orvane {
namespace {

void BM_FontAtlasBuild(benchmark::State& state) {
  for (auto _ : state) {
    ImFontAtlas atlas;
    math::FontSet fonts = math::install_fonts(atlas);
    benchmark::DoNotOptimize(fonts.body());
  }
}
BENCHMARK(BM_FontAtlasBuild)->Unit(benchmark::kMillisecond);

// What the program does at start-up: the fonts from the embedded image.
void BM_FontAtlasLoad(benchmark::State& state) {
  for (auto _ : state) {
    ImFontAtlas atlas;
    math::FontSet fonts = math::install_fonts(atlas, 1.0f, ov::data::font_atlas());
    benchmark::DoNotOptimize(fonts.body());
  }
}
BENCHMARK(BM_FontAtlasLoad)->Unit(benchmark::kMillisecond);

// What the OpenGL backend does before its upload: the atlas widened to RGBA.
void BM_FontAtlasLoadAndTextureData(benchmark::State& state) {
  for (auto _ : state) {
    ImFontAtlas atlas;
    (void)math::install_fonts(atlas, 1.0f, ov::data::font_atlas());
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    state.counters["texture_kib"] = static_cast<double>(width) * height * 4 / 1024;
    benchmark::DoNotOptimize(pixels);
  }
}
BENCHMARK(BM_FontAtlasLoadAndTextureData)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
