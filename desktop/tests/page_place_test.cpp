#include "app/page_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

// A page looked at from its first figure: the answer card above the view, the figure's
// card 40 points into it. Narrowed, the answer's card grows and the figures go one to a
// row, so the figure's card starts 300 points lower in the view.
const std::vector<CardSpan> kWide{{-400, -20}, {40, 420}, {430, 810}};
const std::vector<CardSpan> kNarrow{{-400, 280}, {340, 700}, {710, 1070}};

TEST(PagePlace, ANarrowedPageKeepsTheCardAtTheTopOfTheView) {
  PagePlace place;
  EXPECT_EQ(place.settle(kWide, false, false), 0.0f);
  EXPECT_EQ(place.settle(kNarrow, true, false), 300.0f);
  // The scroll applies in the next frame; the figure is back where it stood, and stays held
  // while its pictures are drawn again at the new width.
  const std::vector<CardSpan> scrolled{{-700, -20}, {40, 400}, {410, 770}};
  EXPECT_EQ(place.settle(scrolled, false, false), 0.0f);
  const std::vector<CardSpan> redrawn{{-700, -20}, {40, 460}, {470, 890}};
  EXPECT_EQ(place.settle(redrawn, false, false), 0.0f);
}

TEST(PagePlace, TheUserMovingThePageLetsThePlaceGo) {
  PagePlace place;
  EXPECT_EQ(place.settle(kWide, false, false), 0.0f);
  EXPECT_EQ(place.settle(kNarrow, true, true), 0.0f);  // a wheel turned in the same frame
  // Without a change of width, a moving layout is left to move (an answer arriving).
  PagePlace still;
  EXPECT_EQ(still.settle(kWide, false, false), 0.0f);
  EXPECT_EQ(still.settle(kNarrow, false, false), 0.0f);
  // A page without cards holds nothing.
  PagePlace empty;
  EXPECT_EQ(empty.settle({}, false, false), 0.0f);
  EXPECT_EQ(empty.settle(kNarrow, true, false), 0.0f);
}

}  // namespace
}  // namespace orvane
