/*
 * Checks the text changes made to an SVG before it is drawn, and the pixel conversion that undoes
 * premultiplied alpha. Numbers are held within 100000 either side of zero, and absolute line paths
 * are clipped to a box; prepare_svg_text applies both to the attributes it recognises and swaps
 * colours for the dark theme.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "compute/rasterize.h"

namespace orvane {
namespace {

TEST(SvgPrepass, FormatsTrimmedNumbers) {
  struct Case {
    double v;
    const char* text;
  };
  // Two decimals, with zeros trimmed only after the point, so 100000 stays whole. 0.125 and 0.375
  // are exact ties and go to the even digit, and -0.004 keeps its sign.
  const Case cases[] = {{1234.5678, "1234.57"}, {2.50, "2.5"},  {2.5, "2.5"},     {100000, "100000"},
                        {0.125, "0.12"},         {0.375, "0.38"}, {0.000000001, "0"}, {-0.004, "-0"},
                        {-100000, "-100000"},    {4520, "4520"},  {45.2, "45.2"},     {0.0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(format_trimmed_number(c.v), c.text);
  }
}

TEST(SvgPrepass, BoundsNumbersInText) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A number within the bound keeps its spelling, as 1e5 does, while one beyond it is rewritten. A
  // value too large for a double becomes 0, not the bound. A minus starts a new number, so
  // 12-200000 holds two.
  const Case cases[] = {
      {"1e5", "1e5"},          {"2e5", "100000"},       {"1.2.3", "1.2.3"},
      {"12-200000", "12-100000"}, {"250000", "100000"}, {"-1e9", "-100000"},
      {"1e999", "0"},          {"-1e999", "0"},         {"1e-999", "1e-999"},
      {"12.5", "12.5"},        {"1,2 300000,4", "1,2 100000,4"},
      {"translate(500000 -7)", "translate(100000 -7)"},  {"e5 E", "e5 E"},
      {"+300000", "100000"},   {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(bound_numbers_in_text(c.in), c.out);
  }
  // The token is appended to what the output already holds and then emptied, ready for the next
  // number.
  std::string token = "123456", out = "x";
  bound_number_token(token, out);
  EXPECT_EQ(out, "x100000");
  EXPECT_TRUE(token.empty());
}

TEST(SvgPrepass, ClipsLongAbsoluteLinePaths) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The box runs from -4000 to 4520 across and from -4000 to 4340 down. A sloped line is cut where
  // it crosses the edge: 4520 * 100 / 10000 = 45.2. Relative commands and incomplete pairs are
  // left alone, and a path with Z is only bounded.
  const Case cases[] = {
      {"M10 20 L30 40", "M10 20 L30 40"},
      {"M0,0 L5000,0", "M0,0 L4520,0"},
      {"M0,0 L10000,100 L20000,100", "M0,0 L4520,45.2"},
      {"M-5000,100 L100,100 L200,200", "M-4000,100 L100,100 L200,200"},
      {"M5000,5000 L6000,6000", "M0,0"},
      {"M0,0 10000,0", "M0,0 L4520,0"},
      {"m0,0 l5000,0", "m0,0 l5000,0"},
      {"M0,0 L5000", "M0,0 L5000"},
      {"M0,0 L500000,0 Z", "M0,0 L100000,0 Z"},
      {"M0-5000L0,5000", "M0,-4000 L0,4340"},
      {"M0,0 L4520,0 L4600,0 L4600,10", "M0,0 L4520,0 L4520,0"},  // bounds included
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(clip_path_data(c.in), c.out);
  }
}

TEST(SvgPrepass, RewritesOnlyGeometryAttributesAfterASpace) {
  struct Case {
    const char* in;
    bool dark;
    const char* out;
  };
  // The space before the name is part of the match, which keeps dx from being taken for x.
  const Case cases[] = {
      {R"(<rect x="250000" y="12.5"/>)", false, R"(<rect x="100000" y="12.5"/>)"},
      {R"(<circle cx="-1e9" r="1e999"/>)", false, R"(<circle cx="-100000" r="0"/>)"},
      {R"(x="250000")", false, R"(x="250000")"},  // at the very start of the text
      {"<rect\tx=\"250000\"/>", false, "<rect\tx=\"250000\"/>"},
      {R"(<text dx="250000"/>)", false, R"(<text dx="250000"/>)"},
      {R"(<polyline points="1,2 300000,4"/>)", false, R"(<polyline points="1,2 100000,4"/>)"},
      {R"(<path d="M0,0 L5000,0"/>)", false, R"(<path d="M0,0 L4520,0"/>)"},
      {R"(<rect x="1"x="250000"/>)", false, R"(<rect x="1"x="250000"/>)"},
      {R"(<rect width="300000)", false, R"(<rect width="300000)"},  // unterminated
      {R"(<g fill="#85828f" stroke="#7f7c8a"><style>.a{fill:#8a8794}</style></g>)", true,
       R"(<g fill="#b4b1bf" stroke="#b9b6c4"><style>.a{fill:#a19eac}</style></g>)"},
      {R"(<g fill="#85828f"/>)", false, R"(<g fill="#85828f"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(prepare_svg_text(c.in, c.dark), c.out);
  }
}

TEST(SvgPrepass, UnpremultipliesAlpha) {
  // Four pixels of four bytes. 64 * 255 / 128 = 127.5 rounds to 128; alpha 0 gives zeros without a
  // division; at alpha 1 the result of 65025 must be capped at 255 or it would wrap in a byte.
  std::uint8_t pixels[] = {64, 0, 0, 128, 10, 20, 30, 255, 9, 9, 9, 0, 255, 255, 255, 1};
  unpremultiply_rgba(pixels, 4);
  const std::uint8_t expected[] = {128, 0, 0, 128, 10, 20, 30, 255, 0, 0, 0, 0, 255, 255, 255, 1};
  EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), std::begin(expected)));
}

}  // namespace
}  // namespace orvane
