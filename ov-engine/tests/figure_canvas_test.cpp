/*
 * Checks that the canvas width set by a scope object reaches the plot edges, the drawn frame and
 * the layout audit. The width is shared state: each scope replaces it and restores the previous
 * one when destroyed, so scopes must nest.
 */
#include "figures/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figures/layout_audit.h"
#include "figures/plot_frame.h"

namespace ov::figures {
namespace {

TEST(FigureCanvas, AScopeSetsTheWidthWithinItsLimitsAndGivesItBack) {
  EXPECT_EQ(canvas_width(), 520);
  {
    const CanvasWidthScope narrow(400);
    EXPECT_EQ(canvas_width(), 400);
    // The right edges follow the width: 400 - 16 = 384 for the plot and 400 - 4 = 396 for the
    // canvas.
    EXPECT_EQ(plot_right(), 384);
    EXPECT_EQ(canvas_right(), 396);
    {
      const CanvasWidthScope too_narrow(100);
      EXPECT_EQ(canvas_width(), 360);
    }
    EXPECT_EQ(canvas_width(), 400);
    // An unreadable width gives the full 520, not the 400 of the enclosing scope.
    const CanvasWidthScope unread(NAN);
    EXPECT_EQ(canvas_width(), 520);
  }
  EXPECT_EQ(canvas_width(), 520);
  const CanvasWidthScope too_wide(9999);
  EXPECT_EQ(canvas_width(), 520);
}

// On a narrower canvas the frame, the grid and the horizontal title follow its right edge,
// and the audit holds texts to that edge.
TEST(FigureCanvas, ThePlotAreaEndsShortOfTheCanvasEdge) {
  const CanvasWidthScope narrow(400);
  std::string out;
  // The frame is 384 - 96 = 288 wide, and its title is centred at (96 + 384) / 2 = 240.
  draw_plot_frame(out, PlotAxis::horizontal(0, 1), PlotAxis::vertical(0, 1), "Time in years", "Value", "");
  EXPECT_NE(out.find(R"(<rect class="ovp-f" x="96" y="44" width="288" height="234"/>)"), std::string::npos) << out;
  EXPECT_NE(out.find(R"(x2="384" y2=)"), std::string::npos);
  EXPECT_NE(out.find(R"(<text class="ovp-l" x="240.0" y="326")"), std::string::npos);
  const std::string document = R"(<svg viewBox="0 0 400 340">)" + out + "</svg>";
  EXPECT_EQ(figure_layout_faults(document), std::vector<std::string>{});
  EXPECT_EQ(figure_layout_faults(R"(<svg viewBox="0 0 400 340"><text class="ovp-t" x="396" y="40">wide</text></svg>)"),
            std::vector<std::string>{R"(text "wide" reaches x 429.7, beyond the canvas)"});
}

}  // namespace
}  // namespace ov::figures
