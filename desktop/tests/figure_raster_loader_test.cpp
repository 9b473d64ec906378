/*
 * Checks that the figure rasteriser is loaded from a shared module at run time: files that do not
 * fit are refused with a reason, while the built module loads, reports the expected version and
 * draws an SVG. The case of a missing module runs in a child process, so the path it sets does not
 * reach the other tests.
 */
#include "compute/figure_raster_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "compute/rasterize.h"

namespace orvane {
namespace {

constexpr const char* kFigure =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10"/></svg>)";

TEST(FigureRasterLoader, RefusesWhatIsNotTheModuleOfThisBuild) {
  struct Case {
    const char* what;
    std::string path;
    const char* reason;  // part of the error
  };
  // The cases fail at successive stages: finding the file, opening it as a shared object, finding
  // the entry point and comparing versions.
  const Case cases[] = {
      {"missing", "/nonexistent/" OV_FIGURE_RASTER_FILE, "No such file"},
      {"not a shared object", ORVANE_DATA_DIR "/model/index.json", "index.json"},
      {"no entry point", "libm.so.6", "no ov_figure_raster in it"},
      {"older version", STALE_FIGURE_RASTER, "version 0, the program needs 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadedFigureRaster loaded = load_figure_raster(c.path);
    EXPECT_EQ(loaded.raster, nullptr);
    EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << loaded.error;
  }
}

TEST(FigureRasterLoader, TheBuiltModuleLoadsAndDraws) {
  LoadedFigureRaster loaded = load_figure_raster(FIGURE_RASTER_MODULE);
  ASSERT_NE(loaded.raster, nullptr) << loaded.error;
  EXPECT_EQ(loaded.raster->version, OV_FIGURE_RASTER_VERSION);
  ASSERT_NE(figure_raster(), nullptr);
  std::optional<FigureImage> image = rasterize_figure(kFigure, false, 1.0f);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 20u);
  EXPECT_EQ(image->height, 10u);
  // A null module gives no image, even though a working one is loaded by now.
  EXPECT_FALSE(rasterize_figure_with(nullptr, kFigure, false, 1.0f));
}

// In a fresh process: figures are then not drawn, and the reason is told once, not per figure.
TEST(FigureRasterLoaderDeathTest, MissingModuleLeavesFiguresUndrawnAndIsReportedOnce) {
  // This style runs the test binary anew for the child instead of only forking, so a module loaded
  // by an earlier test is not present there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        use_figure_raster_path("/nonexistent/" OV_FIGURE_RASTER_FILE);
        bool none = !rasterize_figure(kFigure, false, 1.0f) && !rasterize_figure(kFigure, true, 2.0f);
        std::exit(none ? 0 : 1);
      },
      testing::ExitedWithCode(0),
      "^ORVANE: figures are not drawn: /nonexistent/orvane-figure-raster.so[^\n]*\n$");
}

}  // namespace
}  // namespace orvane
