// The engine lays out figure texts with its own measure of the DejaVu faces; here the
// rasteriser draws the same texts and their ink must end where that measure says: never
// beyond it, and short of it by no more than kerning and the last glyph's side bearing.
#include <gtest/gtest.h>

#include "compute/rasterize.h"
#include "figures/svg_document.h"
#include "figures/text_measure.h"

namespace orvane {
namespace {

// The columns (in canvas units) between which some pixel has ink.
std::pair<double, double> ink_columns(const FigureImage& image, float scale) {
  std::uint32_t first = image.width, last = 0;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      if (image.pixels[(std::size_t{y} * image.width + x) * 4 + 3] == 0) continue;
      first = std::min(first, x);
      last = std::max(last, x + 1);
    }
  }
  return {first / scale, last / scale};
}

TEST(FigureTextMeasure, EndsWhereTheRasteriserDrawsTheText) {
  const struct {
    const char* css_class;
    const char* text;
  } cases[] = {
      {"ovp-mt", "macaulay_duration = 7.895;  modified_duration = 7.665"},
      {"ovp-t", "-0.005 3.5e+05 1.235e+06"},
      {"ovp-l", "Years to maturity (a whole number of coupon periods)"},
      {"ovp-bt", "weights (0.5602, 0.4398)"},
      {"ovp-lt", "normal good (necessity) Wo To AV"},
      {"ovp-vt", "[0.25, 0.5, 0.25]"},
      {"ovp-ht", "-1.23e+04"},
      {"", "Default text: système, σ = 0.2 − 1"},
  };
  constexpr float kScale = 4;
  constexpr double kLeft = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.css_class);
    const std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="520" height="340" )") +
                            R"(font-family="system-ui, sans-serif" font-size="12"><style>)" +
                            std::string(ov::figures::kFigureStyleSheet) + R"(</style><text class=")" + c.css_class +
                            R"(" x="10" y="100">)" + c.text + "</text></svg>";
    const std::optional<FigureImage> image = rasterize_figure(svg, false, kScale);
    ASSERT_TRUE(image);
    const auto [first, last] = ink_columns(*image, kScale);
    const ov::figures::TextStyle style = ov::figures::text_style_of_class(c.css_class);
    const double measured = ov::figures::text_width(c.text, style);
    EXPECT_LE(last, kLeft + measured + 0.5) << c.text;
    EXPECT_GE(last, kLeft + measured - 0.06 * measured - 0.2 * style.size) << c.text;
    EXPECT_GE(first, kLeft - 0.5) << c.text;
  }
}

}  // namespace
}  // namespace orvane
