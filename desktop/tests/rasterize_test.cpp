/*
 * Checks that the SVG text of a figure becomes an image of four bytes a pixel with the right size,
 * colours and lettering. The tests wrap a small body in a root element, rasterize it for a theme
 * and a scale, and look at the size or at single pixels. Text that is not a complete SVG must give
 * no image.
 */
#include "compute/rasterize.h"

#include <gtest/gtest.h>

#include <thread>

namespace orvane {
namespace {

std::string figure_svg(const std::string& body, const char* size = R"(width="520" height="340")") {
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" class="ovp" viewBox="0 0 520 340" )") +
         size + ">" + body + "</svg>";
}

std::array<int, 4> pixel(const FigureImage& image, std::uint32_t x, std::uint32_t y) {
  // Rows follow each other from the top: pixel (100, 100) of an image 520 wide starts at byte (100
  // * 520 + 100) * 4 = 208400. Widening y first keeps the product out of 32 bits.
  const std::uint8_t* p = image.pixels.data() + (std::size_t{y} * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(Rasterize, SizesFollowTheDocumentAndTheScale) {
  struct Case {
    const char* size;
    float scale;
    std::uint32_t width, height;
  };
  // Each side is scaled and limited by itself: 100000 * 2 stops at 4096 while 10 * 2 stays 20, and
  // 0.2 rises to 1.
  const Case cases[] = {
      {R"(width="520" height="340")", 2.0f, 1040, 680},
      {R"(width="520" height="340")", 1.0f, 520, 340},
      {R"(width="100000" height="10")", 2.0f, 4096, 20},
      {R"(width="0.2" height="0.2")", 1.0f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::optional<FigureImage> image = rasterize_figure(figure_svg("", c.size), false, c.scale);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->pixels.size(), std::size_t{c.width} * c.height * 4);
  }
  EXPECT_FALSE(rasterize_figure("", false, 1.0f));
  EXPECT_FALSE(rasterize_figure("not svg at all", false, 1.0f));
  EXPECT_FALSE(rasterize_figure("<svg", false, 1.0f));
}

TEST(Rasterize, PixelsInBothThemes) {
  std::string svg = figure_svg(
      R"(<rect x="0" y="0" width="260" height="340" fill="#85828f"/>)"
      R"(<rect x="260" y="0" width="260" height="340" fill="#ff0000" fill-opacity="0.5"/>)");
  struct Case {
    bool dark;
    std::array<int, 4> grey;
  };
  // The dark theme replaces this grey with a lighter one but leaves the red alone.
  for (const Case& c : {Case{false, {0x85, 0x82, 0x8f, 255}}, Case{true, {0xb4, 0xb1, 0xbf, 255}}}) {
    SCOPED_TRACE(c.dark);
    std::optional<FigureImage> image = rasterize_figure(svg, c.dark, 1.0f);
    ASSERT_TRUE(image);
    EXPECT_EQ(pixel(*image, 100, 100), c.grey);
    std::array<int, 4> red = pixel(*image, 400, 100);  // straight alpha: full red at half cover
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    // Half of 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(red[3], 128, 1);
  }
}

TEST(Rasterize, DrawsTextWithTheEmbeddedFacesOnAnyThread) {
  std::string svg = figure_svg(
      R"(<text x="10" y="100" font-family="system-ui, sans-serif" font-size="60">Rate 5%</text>)");
  // Counts pixels with any alpha, starting at the fourth byte; this measures the lettering because
  // the figure draws no background.
  auto inked = [](const FigureImage& image) {
    std::size_t count = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) count += image.pixels[i] != 0;
    return count;
  };
  std::optional<FigureImage> here = rasterize_figure(svg, false, 1.0f);
  ASSERT_TRUE(here);
  EXPECT_GT(inked(*here), 500u);
  std::optional<FigureImage> there;
  // Joined at once, so the result is complete before it is read.
  std::thread([&] { there = rasterize_figure(svg, false, 1.0f); }).join();
  ASSERT_TRUE(there);
  EXPECT_EQ(here->pixels, there->pixels);
}

}  // namespace
}  // namespace orvane
