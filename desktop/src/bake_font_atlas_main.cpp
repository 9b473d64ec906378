// Build step: bakes the interface's font atlas at density 1 and writes its image, which the
// program embeds and loads at start-up instead of baking.
//
// Usage: orvane-bake-fonts OUTPUT
#include <imgui.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "math/font_atlas_image.h"
#include "math/font_install.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: orvane-bake-fonts OUTPUT\n", stderr);
    return 2;
  }
  try {
    ImFontAtlas atlas;
    (void)orvane::math::install_fonts(atlas, 1.0f);
    const std::string image = orvane::math::save_font_atlas_image(atlas);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "orvane-bake-fonts: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orvane-bake-fonts: %s\n", error.what());
    return 1;
  }
  return 0;
}
