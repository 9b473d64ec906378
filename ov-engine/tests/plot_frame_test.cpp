#include "figures/plot_frame.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "figures/canvas.h"
#include "figures/charts.h"
#include "figures/figure_text.h"
#include "figures/layout_audit.h"
#include "figures/svg_scan.h"

namespace ov::figures {
namespace {

// The boxes of the bars of a chart body.
std::vector<Box> bar_boxes(const std::string& body) {
  std::vector<Box> boxes;
  for (const SvgElement& e : scan_svg(body)) {
    if (e.name != "rect" || attribute(e, "class") != "ovp-b") continue;
    const double x = number_attribute(e, "x"), y = number_attribute(e, "y");
    boxes.push_back({x, y, x + number_attribute(e, "width"), y + number_attribute(e, "height")});
  }
  return boxes;
}

std::string tick_labels(const PlotAxis& axis) {
  std::string out;
  for (double t : nice_ticks(axis)) out += (out.empty() ? "" : " ") + sig4(t);
  return out;
}

TEST(PlotFrame, NiceTicks) {
  struct Case {
    double low, high;
    bool log;
    const char* labels;
  } cases[] = {
      {0, 1, false, "0 0.2 0.4 0.6 0.8 1"},
      {0, 100, false, "0 20 40 60 80 100"},
      {3, 7, false, "3 4 5 6 7"},
      {-0.3, 0.3, false, "-0.2 -0.1 0 0.1 0.2 0.3"},
      {-0.7, 0.5, false, "-0.6 -0.4 -0.2 0 0.2 0.4"},
      {2, 2, false, "2"},
      {1, 1e6, true, "1 100 1e+04 1e+06"},
      {2, 8, true, "4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tick_labels(PlotAxis::horizontal(c.low, c.high, c.log)), c.labels) << c.low << ".." << c.high;
  }
}

// The labels drawn on a frame, across then up.
std::vector<std::string> drawn_tick_labels(const std::optional<PlotAxis>& across, const std::optional<PlotAxis>& up) {
  std::string out;
  draw_plot_frame(out, across, up, "", "", "");
  std::vector<std::string> labels;
  for (const SvgElement& e : scan_svg(out)) {
    if (e.name == "text" && attribute(e, "class") == "ovp-t") labels.push_back(unescaped(e.content));
  }
  return labels;
}

// Ticks close beside their size take the digits that tell them apart: 4 significant digits
// wrote a bond's price axis as 185, 185.1, 185.1, 185.2, 185.2 and a flat payment as
// 1.65e+04 seven times.
TEST(PlotFrame, TickLabelsTellTheirTicksApart) {
  const struct {
    double low, high;
    std::vector<std::string> labels;
  } cases[] = {
      {184.99, 185.29, {"185", "185.05", "185.1", "185.15", "185.2", "185.25"}},
      {16499.9, 16513, {"16500", "16502", "16504", "16506", "16508", "16510", "16512"}},
      {0.0617885, 0.0618125, {"0.06179", "0.061795", "0.0618", "0.061805", "0.06181"}},
      {0, 100, {"0", "20", "40", "60", "80", "100"}},  // no digit more than they need
  };
  for (const auto& c : cases) {
    EXPECT_EQ(drawn_tick_labels(std::nullopt, PlotAxis::vertical(c.low, c.high)), c.labels) << c.low;
    std::string out;
    draw_plot_frame(out, PlotAxis::horizontal(c.low, c.high), PlotAxis::vertical(c.low, c.high), "", "", "");
    EXPECT_TRUE(figure_layout_faults("<svg>" + out + "</svg>").empty()) << out;
  }
}

TEST(PlotFrame, TitlesAreCutAndEscaped) {
  std::string out;
  draw_plot_frame(out, std::nullopt, std::nullopt, "Rate & (years)", "Value", "a & b");
  EXPECT_EQ(out,
            "<rect class=\"ovp-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"
            "<text class=\"ovp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">Rate &amp; (years)</text>"
            "<text class=\"ovp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">Value</text>"
            "<text class=\"ovp-mt\" x=\"96\" y=\"20\">a &amp; b</text>");
}

// Titles stand whole over the plot area: a smaller size first, and only a title too long
// even at the least size loses its end. The 62 and 34 characters they are first cut to were
// wider than the canvas at full size.
TEST(PlotFrame, TitlesFitOverThePlotArea) {
  const struct {
    std::string horizontal, vertical;
    const char* horizontal_drawn;
    const char* vertical_drawn;
  } cases[] = {
      {"Years to maturity (a whole number of coupon periods)", "Price",
       R"~(style="font-size:13.2px">Years to maturity (a whole number of coupon periods)<)~", R"~(">Price<)~"},
      // no smaller than 12: shortened instead
      {std::string(70, 'h'), std::string(40, 'v'),
       R"~(style="font-size:12px">hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...<)~",
       R"~(style="font-size:12px">vvvvvvvvvvvvvvvvvvvvvvvvvvvv...<)~"},
  };
  for (const auto& c : cases) {
    std::string out;
    draw_plot_frame(out, std::nullopt, std::nullopt, c.horizontal, c.vertical, "");
    EXPECT_NE(out.find(c.horizontal_drawn), std::string::npos) << out;
    EXPECT_NE(out.find(c.vertical_drawn), std::string::npos) << out;
  }
}

// A heading too long for one line takes two, broken between its two stated values, and the
// legend on the second line's row keeps clear of it.
TEST(PlotFrame, LongHeadingsTakeTwoLines) {
  std::string out;
  const std::vector<LegendEntry> legend{{"elastic", "ovp-s"}, {"inelastic", "ovp-s2"}};
  draw_top_band(out, "macaulay_duration = 7.895;  modified_duration = 7.665", legend);
  EXPECT_EQ(out,
            "<text class=\"ovp-mt\" x=\"96\" y=\"16\">macaulay_duration = 7.895;</text>"
            "<text class=\"ovp-mt\" x=\"96\" y=\"33\">modified_duration = 7.665</text>"
            "<rect class=\"ovp-s\" x=\"367.7\" y=\"28\" width=\"12\" height=\"10\"/>"
            "<text class=\"ovp-lt\" x=\"383.7\" y=\"37\">elastic</text>"
            "<rect class=\"ovp-s2\" x=\"433.9\" y=\"28\" width=\"12\" height=\"10\"/>"
            "<text class=\"ovp-lt\" x=\"449.9\" y=\"37\">inelastic</text>");
  EXPECT_TRUE(figure_layout_faults("<svg>" + out + "</svg>").empty());
}

TEST(PlotFrame, LegendShowsTheLastFourNamedEntries) {
  std::string out;
  const std::vector<LegendEntry> entries{{"a", "ovp-b"},  {"", "ovp-b2"},  {"bb", "ovp-b2"},
                                         {"c", "ovp-b3"}, {"d", "ovp-b4"}, {"e", "ovp-b"}};
  draw_top_band(out, "", entries);
  EXPECT_EQ(out.find(">a<"), std::string::npos);
  // "e" is rightmost and ends at 504: 504 - 16 - 8.0 (its width at 13 px) = 480.
  EXPECT_NE(out.find("<rect class=\"ovp-b\" x=\"480.0\" y=\"28\" width=\"12\" height=\"10\"/>"
                     "<text class=\"ovp-lt\" x=\"496.0\" y=\"37\">e</text>"),
            std::string::npos)
      << out;
  EXPECT_LT(out.find(">bb<"), out.find(">e<"));
}

// Where a narrow canvas leaves the legend little room, the heading gives way (one smaller
// line, cut if it must be) before the legend loses an entry: a shaded kind without its
// entry, or a name cut to "no...", leaves the reader guessing.
TEST(PlotFrame, TheHeadingGivesWayBeforeTheLegendLosesAnEntry) {
  const CanvasWidthScope narrow(420);
  std::string out;
  const std::vector<LegendEntry> legend{{"normal good (necessity)", "ovp-s2"}, {"inferior good", "ovp-s3"}};
  draw_top_band(out, "elasticity = 1.286;  classification = normal good (luxury)", legend);
  EXPECT_NE(out.find(">normal good (necessity)<"), std::string::npos) << out;
  EXPECT_NE(out.find(">inferior good<"), std::string::npos) << out;
  EXPECT_TRUE(figure_layout_faults(R"(<svg viewBox="0 0 420 340">)" + out + "</svg>").empty()) << out;
}

// Series names too long for one legend row take further rows, whole, and the plot area
// starts lower by a row for each; a legend that fits one row leaves the plot area at 44.
TEST(PlotFrame, LegendTakesMoreRowsBeforeCuttingItsNames) {
  const std::vector<LegendEntry> estimates{
      {"duration_convexity_estimate", "ovp-b"}, {"duration_estimate", "ovp-b2"}, {"actual_change", "ovp-b3"}};
  const std::vector<LegendEntry> short_names{{"call", "ovp-b"}, {"put", "ovp-b2"}};
  const struct {
    double width;
    const std::vector<LegendEntry>* legend;
    double plot_top;
  } cases[] = {
      {520, &estimates, 44}, {480, &estimates, 58}, {400, &estimates, 58}, {360, &estimates, 58},
      {360, &short_names, 44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const CanvasWidthScope canvas(c.width);
    const char* heading = "duration_convexity_estimate = 3535";
    const PlotTopScope top(heading, *c.legend);
    EXPECT_EQ(plot_top(), c.plot_top);
    std::string out;
    draw_plot_frame(out, PlotAxis::horizontal(0, 1), PlotAxis::vertical(-5000, 10000), "Years to maturity", "Value",
                    heading, *c.legend);
    for (const LegendEntry& entry : *c.legend) EXPECT_NE(out.find(">" + entry.name + "<"), std::string::npos) << out;
    EXPECT_NE(out.find("<rect class=\"ovp-f\" x=\"96\" y=\"" + short_number(c.plot_top) + "\""), std::string::npos) << out;
    const std::string document = "<svg viewBox=\"0 0 " + short_number(c.width) + " 340\">" + out + "</svg>";
    EXPECT_EQ(figure_layout_faults(document), std::vector<std::string>{});
  }
  EXPECT_EQ(plot_top(), 44) << "the plot area's top comes back when the figure is drawn";
}

// Kinds of one good too long for a narrow legend are told apart by their notes, not cut to
// one name ("normal good" twice): every shaded kind keeps its entry.
TEST(PlotFrame, LegendTellsNamesApartByTheirNotes) {
  const CanvasWidthScope narrow(360);
  std::string out;
  const std::vector<LegendEntry> legend{
      {"normal good (necessity)", "ovp-s"}, {"normal good (luxury)", "ovp-s2"}, {"inferior good", "ovp-s3"}};
  draw_top_band(out, "elasticity = 1.174;  classification = normal good (luxury)", legend);
  for (const char* name : {">necessity<", ">luxury<", ">inferior good<"}) EXPECT_NE(out.find(name), std::string::npos) << out;
  EXPECT_TRUE(figure_layout_faults(R"(<svg viewBox="0 0 360 340">)" + out + "</svg>").empty()) << out;
  // On the widest canvas a heading of two lines would leave the legend room for one cut
  // name: the heading takes one smaller line, and the legend keeps every kind whole.
  const CanvasWidthScope wide(520);
  std::string wide_out;
  draw_top_band(wide_out, "elasticity = 1.286; classification = normal good (luxury)", legend);
  for (const char* name : {">necessity<", ">luxury<", ">inferior good<"}) {
    EXPECT_NE(wide_out.find(name), std::string::npos) << wide_out;
  }
  EXPECT_TRUE(figure_layout_faults("<svg>" + wide_out + "</svg>").empty()) << wide_out;
}

// Outputs left out of a value line leave "..." where they stood, after the last shown; a
// second line holding only the mark reads as a value of its own, cut away.
TEST(PlotFrame, TheMarkOfLeftOutValuesStaysOnTheLineItEnds) {
  const std::vector<LegendEntry> legend{{"portfolio", "ovp-s"}, {"asset one", "ovp-s2"}, {"asset two", "ovp-s3"}};
  const char* headings[] = {
      "expected_return = 0.104;  standard_deviation = 0.15234;  variance = 0.023207",
      "portfolio_return = 0.0925;  portfolio_risk = 0.123456;  sharpe_ratio = 0.5467",
      "beta = 1.2;  r_squared = 0.8734;  alpha = 0.0012;  residual_std = 0.0234",
  };
  for (const char* heading : headings) {
    for (double width = 360; width <= 520; width += 40) {
      for (std::size_t entries = 0; entries <= legend.size(); ++entries) {
        SCOPED_TRACE(std::string(heading) + " at " + std::to_string(width) + " with " + std::to_string(entries));
        const CanvasWidthScope canvas(width);
        std::string out;
        draw_top_band(out, heading, std::span(legend).first(entries));
        EXPECT_EQ(out.find(">...</text>"), std::string::npos) << out;
      }
    }
  }
  const CanvasWidthScope narrow(360);
  std::string out;
  draw_top_band(out, headings[0], std::span(legend).first(1));
  EXPECT_NE(out.find(">expected_return = 0.104;  ...</text>"), std::string::npos) << out;
}

TEST(PointPaths, BreaksAtGapsAndPoles) {
  const PlotAxis x = PlotAxis::horizontal(0, 2);
  EXPECT_EQ(draw_point_paths({{true, 0, 0}, {true, 1, 1}, {false, 0, 0}, {true, 2, 0}}, x, PlotAxis::vertical(0, 1)),
            "M96.0,278.0 L300.0,44.0 M504.0,278.0");
  EXPECT_EQ(draw_point_paths({{true, 1, 0.5}}, x, PlotAxis::vertical(0, 1)), "M300.0,161.0");
  EXPECT_EQ(draw_point_paths({}, x, PlotAxis::vertical(0, 1)), "");
  const PlotAxis y = PlotAxis::vertical(-6, 6);
  EXPECT_EQ(draw_point_paths({{true, 0, 5}, {true, 1, -5}}, x, y), "M96.0,63.5 M300.0,258.5");
  EXPECT_EQ(draw_point_paths({{true, 0, 1}, {true, 1, -1}}, x, y), "M96.0,141.5 L300.0,180.5");
  EXPECT_EQ(draw_point_paths({{true, 0, 1}, {true, 1, 0}, {true, 2, 2}}, x, PlotAxis::vertical(0.1, 10, true)),
            "M96.0,161.0 M504.0,125.8");
}

// A curve beyond the plot area is cut at its edge and goes on where it comes back; a point
// outside alone draws nothing.
TEST(PointPaths, AreCutAtTheEdgeOfThePlotArea) {
  const PlotAxis x = PlotAxis::horizontal(0, 4);
  const PlotAxis y = PlotAxis::vertical(0, 1);
  EXPECT_EQ(draw_point_paths({{true, 0, 0.5}, {true, 1, 1.5}, {true, 2, 0.5}}, x, y),
            "M96.0,161.0 L147.0,44.0 M249.0,44.0 L300.0,161.0");
  EXPECT_EQ(draw_point_paths({{true, 0, 2}, {true, 1, 3}, {true, 2, 0}}, x, y), "M266.0,44.0 L300.0,278.0");
  const PointPath alone = trace_point_path({{true, 0, 0.5}, {false, 0, 0}, {true, 2, 5}}, x, y);
  EXPECT_EQ(alone.d, "M96.0,161.0");
  EXPECT_EQ(alone.lone, std::vector<std::size_t>{0});
}

TEST(PointPaths, TellWhichPointsStandAlone) {
  const PlotAxis x = PlotAxis::horizontal(0, 4);
  const PlotAxis y = PlotAxis::vertical(0, 1);
  const struct {
    std::vector<OptionalPoint> points;
    std::vector<std::size_t> lone;
  } cases[] = {
      {{{true, 0, 0}, {false, 0, 0}, {true, 2, 0}, {false, 0, 0}, {true, 4, 0}}, {0, 2, 4}},
      {{{true, 0, 0}, {true, 1, 0}, {false, 0, 0}, {true, 3, 0}}, {3}},
      {{{true, 0, 0}, {true, 1, 0}, {true, 2, 1}}, {}},
      {{{false, 0, 0}, {true, 1, 0}}, {1}},
  };
  for (const auto& c : cases) {
    const PointPath path = trace_point_path(c.points, x, y);
    EXPECT_EQ(path.lone, c.lone) << path.d;
    EXPECT_EQ(path.d, draw_point_paths(c.points, x, y));
  }
}

// Admitted values that alternate with refused ones leave no line: each point is a dot, or the
// chart would show nothing but its marked point.
TEST(XyPlot, PointsNoLineReachesAreDots) {
  XyPlot plot;
  plot.x_low = 0;
  plot.x_high = 40;
  PointSeries series{"y", {}};
  for (int i = 0; i <= 40; ++i) series.points.push_back({i % 2 == 0, static_cast<double>(i), 0.5 * i});
  plot.series.push_back(series);
  std::string body = draw_xy_plot(plot);
  std::size_t dots = 0;
  for (std::size_t at = body.find("<circle class=\"ovp-d\""); at != std::string::npos;
       at = body.find("<circle class=\"ovp-d\"", at + 1)) {
    ++dots;
  }
  EXPECT_EQ(dots, 21u);
  EXPECT_EQ(body.find(" L"), std::string::npos);
}

TEST(BarChart, Axes) {
  EXPECT_EQ(draw_bar_chart({}, {{"s", {1.0}}}, {}, "", "", ""), "");
  EXPECT_EQ(draw_bar_chart({"a"}, {{"s", {std::nullopt}}}, {}, "", "", ""), "");
  // All zero: the axis runs -1.12..1.12 and each bar is 0.5 high at the row of 0.
  const std::string zeros = draw_bar_chart({"a", "b"}, {{"s", {0.0, 0.0}}}, {}, "", "", "");
  EXPECT_NE(zeros.find("y=\"161.0\" width=\"59.0\" height=\"0.5\""), std::string::npos) << zeros;
  // Values over four decades: a log axis whose bars stand on the bottom row.
  const std::string wide = draw_bar_chart({"a", "b"}, {{"s", {1.0, 20000.0}}}, {}, "", "", "");
  for (const Box& bar : bar_boxes(wide)) EXPECT_NEAR(bar.bottom, 278, 0.06);
  // A negative value hangs from zero with its label 13 below the bar.
  const std::string negative = draw_bar_chart({"a"}, {{"s", {-1.0}}}, {}, "", "", "");
  EXPECT_NE(negative.find(">-1</text>"), std::string::npos);
}

// The value over the tallest bar and under the deepest stands inside the frame, clear of it.
TEST(BarChart, ValuesStandInsideTheFrame) {
  const std::vector<std::vector<std::optional<double>>> charts = {
      {0.5602, 0.4398},       // weights of a tangency portfolio
      {1.0, 20000.0},         // a log axis
      {-3.2, 1.5, -0.25},     // values under the bars too
      {0.0, 0.0},
  };
  for (const auto& values : charts) {
    const std::string body = draw_bar_chart({"a", "b", "c"}, {{"s", values}}, {}, "", "", "");
    ASSERT_NE(body.find("ovp-bt"), std::string::npos) << body;
    EXPECT_EQ(figure_layout_faults("<svg>" + body + "</svg>"), std::vector<std::string>{}) << body;
  }
}

TEST(BarChart, LabelsThinOutBeyondFourteenCategories) {
  std::vector<std::string> labels;
  BarSeries series;
  for (int k = 0; k < 17; ++k) {
    labels.push_back(k == 0 ? "sixsix" : "category" + std::to_string(k));
    series.values.push_back(k + 1.0);
  }
  const std::string body = draw_bar_chart(labels, {series}, {}, "", "", "");
  EXPECT_EQ(body.find("ovp-bt"), std::string::npos);  // 17 bars: no value labels
  EXPECT_NE(body.find(">sixsix<"), std::string::npos);
  EXPECT_NE(body.find(">cat...<"), std::string::npos);
  EXPECT_EQ(body.find(">category1<"), std::string::npos);
}

TEST(MatrixCells, OpacityBySizeAndSign) {
  const std::string body = draw_matrix_cells({{1, -2}, {0, 4}}, {"1", "2"}, {"1", "2"}, "");
  EXPECT_NE(body.find("<rect class=\"ovp-hp\" x=\"237.0\" y=\"52.0\" width=\"69.0\" height=\"69.0\" fill-opacity=\"0.32\"/>"),
            std::string::npos);
  EXPECT_NE(body.find("class=\"ovp-hn\" x=\"307.0\" y=\"52.0\" width=\"69.0\" height=\"69.0\" fill-opacity=\"0.51\""),
            std::string::npos);
  EXPECT_NE(body.find("fill-opacity=\"0.12\""), std::string::npos);
  EXPECT_NE(body.find("fill-opacity=\"0.90\""), std::string::npos);
  EXPECT_NE(body.find("font-size=\"14\">-2</text>"), std::string::npos);
  const std::string gap = draw_matrix_cells({{NAN, 1}}, {}, {}, "");
  EXPECT_NE(gap.find("<rect class=\"ovp-f\""), std::string::npos);
}

TEST(XyPlot, DotsBandsAndMarker) {
  XyPlot plot;
  plot.x_low = 0;
  plot.x_high = 3;
  plot.series.push_back({"y", {{true, 0, 1}, {true, 1, 2}, {true, 2, 3}, {true, 3, 4}}});
  for (double x : {0.0, 1.0, 2.0, 3.0}) plot.bands.push_back({x, x == 2 ? "B" : "A"});
  plot.marker = {true, 3, 4};
  plot.marker_label = std::string(20, 'm');
  const std::string body = draw_xy_plot(plot);
  // A over the first two positions and again over the last, B between; one legend entry
  // each. The marked point at the range's end leaves the axis a margin (see below).
  const PlotAxis x = PlotAxis::horizontal(0, 3 + 10.0 / 398 * 3);
  const auto band = [&](const char* css, double from, double to) {
    return "<rect class=\"" + std::string(css) + "\" x=\"" + fixed1(x.pixel(from)) + "\" y=\"44\" width=\"" +
           fixed1(x.pixel(to) - x.pixel(from)) + "\" height=\"234\"/>";
  };
  EXPECT_NE(body.find(band("ovp-s", 0, 1.5)), std::string::npos) << body;
  EXPECT_NE(body.find(band("ovp-s2", 1.5, 2.5)), std::string::npos);
  EXPECT_NE(body.find(band("ovp-s", 2.5, 3)), std::string::npos);
  // The legend stands in the row above the plot, not over the bands that would tint it.
  EXPECT_NE(body.find("<rect class=\"ovp-s\" x=\"446.2\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"ovp-lt\" "
                      "x=\"462.2\" y=\"37\">A</text><rect class=\"ovp-s2\" x=\"479.1\" y=\"28\""),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("<circle class=\"ovp-d\""), std::string::npos);
  EXPECT_NE(body.find(">mmmmmmmmmmmmmmmmmmmm</text>"), std::string::npos);
  EXPECT_EQ(figure_layout_faults("<svg>" + body + "</svg>"), std::vector<std::string>{});
}

// The marked point stands whole inside the frame and its label where no curve crosses it:
// a rising curve through the point, a falling one, one that turns at the point, and two
// curves close together, each marked at its middle and at either end of the range.
TEST(XyPlot, TheMarkLabelStandsClearOfTheCurvesAndTheFrame) {
  const std::vector<double (*)(double)> curves = {
      [](double x) { return 800 + 9000 * x * x; },
      [](double x) { return 1 / (x + 0.01); },
      [](double x) { return (x - 0.06) * (x - 0.06); },
      [](double x) { return std::sin(40 * x); },
  };
  for (std::size_t c = 0; c < curves.size(); ++c) {
    for (const double marked : {0.02, 0.06, 0.1}) {
      SCOPED_TRACE(std::to_string(c) + " at " + std::to_string(marked));
      XyPlot plot;
      plot.x_low = 0.02;
      plot.x_high = 0.1;
      PointSeries first{"payment", {}}, second{"twin", {}};
      for (int i = 0; i <= 40; ++i) {
        const double x = 0.02 + 0.002 * i;
        first.points.push_back({true, x, curves[c](x)});
        second.points.push_back({true, x, 1.05 * curves[c](x)});
      }
      plot.series = {first, second};
      plot.marker = {true, marked, curves[c](marked)};
      plot.marker_label = "payment = " + sig4(curves[c](marked)) + " at annual_rate = " + sig4(marked);
      const std::string body = draw_xy_plot(plot);
      EXPECT_EQ(figure_layout_faults("<svg>" + body + "</svg>"), std::vector<std::string>{}) << body;
    }
  }
}


// Ticks that part only far into their digits (a payment at a rate of 1e-9, an effective rate
// compounded 100,000 times a year) would need labels wider than the room beside the axis
// title: they are written as offsets from the lowest, whose value stands once above them.
TEST(PlotFrame, TicksPartingFarIntoTheirDigitsAreOffsets) {
  const struct {
    double low, high;
    std::string base;
    std::vector<std::string> offsets;
  } cases[] = {
      {555.555555515, 555.555555605, "555.55555552 +", {"0", "2e-08", "4e-08", "6e-08", "8e-08"}},
      {0.06183654515, 0.06183654715, "0.0618365455 +", {"0", "5e-10", "1e-09", "1.5e-09"}},
      {-1199.10500042, -1199.10500011, "-1199.1050004 +", {"0", "5e-08", "1e-07", "1.5e-07", "2e-07", "2.5e-07"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    std::string out;
    draw_plot_frame(out, PlotAxis::horizontal(0, 1), PlotAxis::vertical(c.low, c.high), "Rate", "Payment", "");
    std::vector<std::string> up;
    for (const SvgElement& e : scan_svg(out)) {
      // The base above the axis, then the labels beside it.
      if (e.name == "text" && attribute(e, "class") == "ovp-t" &&
          (attribute(e, "text-anchor") == "end" || attribute(e, "y") == "33")) {
        up.push_back(unescaped(e.content));
      }
    }
    std::vector<std::string> expected{c.base};
    expected.insert(expected.end(), c.offsets.begin(), c.offsets.end());
    EXPECT_EQ(up, expected) << out;
    EXPECT_EQ(figure_layout_faults("<svg>" + out + "</svg>"), std::vector<std::string>{}) << out;
  }
  // Labels that fit keep their values.
  EXPECT_EQ(drawn_tick_labels(std::nullopt, PlotAxis::vertical(0.06, 0.07)),
            (std::vector<std::string>{"0.06", "0.062", "0.064", "0.066", "0.068", "0.07"}));
}

// A curve that runs off towards a pole is drawn over the bulk of its values; what lies beyond
// the axis, the marked point too when it is itself one of the values the pole throws off,
// is marked by a triangle at the edge it lies past, and nothing flattens the rest.
TEST(XyPlot, ValuesFarOffTheBulkAreMarkedAtTheEdge) {
  const struct {
    const char* name;
    double (*curve)(double);
    double from, to, marked;
    double bulk_top;  // the axis reaches no further than this from zero
    bool marker_off_axis;
  } cases[] = {
      // Demand 100 - 2 p ends at the price 50.
      {"elasticity near the choke price", +[](double p) { return -2 * p / (100 - 2 * p); }, 12.5, 49.999, 49.999, 1000, true},
      {"elasticity marked in the bulk", +[](double p) { return -2 * p / (100 - 2 * p); }, 12.5, 49.999, 25, 1000, false},
      {"forward rate over a hair of a period", +[](double m) { return std::pow(std::pow(1.05, m) / 1.04, 1 / (m - 1)) - 1; },
       1.0001, 1.75, 1.0001, 1000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XyPlot plot;
    plot.x_low = c.from;
    plot.x_high = c.to;
    PointSeries series{"y", {}};
    for (int i = 0; i <= 40; ++i) {
      const double x = c.from + (c.to - c.from) * i / 40.0;
      series.points.push_back({true, x, c.curve(x)});
    }
    plot.series = {series};
    plot.marker = {true, c.marked, c.curve(c.marked)};
    plot.marker_label = "y = " + sig4(c.curve(c.marked)) + " at x = " + entered_number_text(c.marked);
    const std::string body = draw_xy_plot(plot);
    for (const SvgElement& e : scan_svg(body)) {
      if (e.name == "text" && attribute(e, "class") == "ovp-t" && attribute(e, "text-anchor") == "end") {
        EXPECT_LT(std::fabs(std::stod(unescaped(e.content))), c.bulk_top) << body;
      }
    }
    EXPECT_NE(body.find("<path class=\"ovp-d\" d=\"M"), std::string::npos) << "values beyond the axis: " << body;
    EXPECT_EQ(body.find("<path class=\"ovp-m\" d=\"M") != std::string::npos, c.marker_off_axis) << body;
    EXPECT_EQ(figure_layout_faults("<svg>" + body + "</svg>"), std::vector<std::string>{}) << body;
  }
}

}  // namespace
}  // namespace ov::figures
