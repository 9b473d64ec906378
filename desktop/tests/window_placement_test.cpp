/*
 * Checks that place_window picks a size between the wished and the minimum one and a position that
 * keeps the window's frame within the usable area where it fits.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr WindowSizes kSizes{1320, 860, 760, 520};

TEST(WindowPlacement, FitsTheUsableAreaWithItsFrame) {
  struct Case {
    const char* what;
    ScreenRect usable;
    FrameBorders borders;
    ScreenRect expected;
  };
  // The result is the area inside the frame. With a 30 high title bar the framed height is 890, so
  // y is (1080 - 890) / 2 + 30 = 125. On 1280x800 the borders leave 1280 - 2 = 1278 by 800 - 25 =
  // 775.
  const Case cases[] = {
      {"room to spare: wished size, centred", {0, 0, 1920, 1080}, {}, {300, 110, 1320, 860}},
      {"exactly the wished size", {0, 0, 1320, 860}, {}, {0, 0, 1320, 860}},
      {"a 1280x800 screen without a window manager", {0, 0, 1280, 800}, {}, {0, 0, 1280, 800}},
      {"a 1280x800 screen with a title bar and borders", {0, 0, 1280, 800}, {24, 1, 1, 1}, {1, 24, 1278, 775}},
      {"a panel at the top takes part of the screen", {0, 30, 1280, 770}, {24, 1, 1, 1}, {1, 54, 1278, 745}},
      {"a second screen to the right", {1920, 0, 1280, 800}, {}, {1920, 0, 1280, 800}},
      {"narrower than the minimum: the minimum, its frame at the area's corner", {0, 0, 700, 480}, {24, 1, 1, 1},
       {1, 24, 760, 520}},
      {"the frame alone is counted on a roomy screen", {0, 0, 1920, 1080}, {30, 0, 0, 0}, {300, 125, 1320, 860}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenRect placed = place_window(kSizes, c.usable, c.borders);
    EXPECT_EQ(placed, c.expected);
    // The frame's top-left corner is never off the usable area.
    EXPECT_GE(placed.x - c.borders.left, c.usable.x);
    EXPECT_GE(placed.y - c.borders.top, c.usable.y);
  }
}

}  // namespace
}  // namespace orvane
