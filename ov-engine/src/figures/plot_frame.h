// The shared plotting toolkit: the plot area x 96..504, y 44..278 of the 520 x 340 canvas
// (its right edge 16 short of a narrower canvas's, canvas.h; its top lower where the legend
// takes more rows), its frame, grid, ticks, axis
// titles, the heading line, the legend row and point paths. Every routine appends SVG
// elements to the caller's text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ov::figures {

inline constexpr double kPlotLeft = 96, kPlotBottom = 278;
// The plot area's right edge and width on the canvas of this planning run.
[[nodiscard]] double plot_right();
[[nodiscard]] double plot_width();
// The plot area's top edge and height for the figure being drawn: row 44 below a heading and
// a legend of one row, lower by a row for each further legend row (PlotTopScope).
[[nodiscard]] double plot_top();
[[nodiscard]] double plot_height();
// The canvas less a margin: whatever is written stays within these columns.
inline constexpr double kCanvasLeft = 4;
[[nodiscard]] double canvas_right();

struct PlotAxis {
  double low = 0;
  double high = 1;
  double pixel_low = 0;
  double pixel_high = 0;
  bool logarithmic = false;

  [[nodiscard]] double pixel(double v) const;
  static PlotAxis horizontal(double low, double high, bool logarithmic = false) {
    return {low, high, kPlotLeft, plot_right(), logarithmic};
  }
  static PlotAxis vertical(double low, double high, bool logarithmic = false) {
    return {low, high, kPlotBottom, plot_top(), logarithmic};
  }
};

struct LegendEntry {
  std::string name;
  std::string css_class;
};

struct OptionalPoint {
  bool present = false;
  double x = 0;
  double y = 0;
};

// An empty or unbounded span gets a pad either side: 1 around zero, else a tenth of |low|.
void pad_empty_span(double& low, double& high);
// The padded span widened by 6% of itself either side.
[[nodiscard]] std::pair<double, double> padded_with_margin(double low, double high);

// Widens the axis so that `value` lies at least `inset` units inside both of its ends: room
// for a mark or a label that must stand whole inside the frame.
void keep_inside(PlotAxis& axis, double value, double inset);

// Axes over the plot area with one scale across and up, centred on the values: half the
// height is 0.58 of the larger span.
[[nodiscard]] std::pair<PlotAxis, PlotAxis> equal_scale_axes(const std::vector<double>& xs,
                                                             const std::vector<double>& ys);

[[nodiscard]] std::vector<double> nice_ticks(const PlotAxis& axis);

// The band above the plot: the heading line from column 96, and the legend row of the last
// four named entries, right-aligned at the plot area's right edge. A heading too long for the canvas takes
// two lines, its second on the legend row, and the legend keeps clear of it (its names cut
// shorter when it must); texts are measured as drawn.
// A legend whose names do not fit one row whole takes further rows below the first.
void draw_top_band(std::string& out, std::string_view heading, std::span<const LegendEntry> legend);

// Where the legend's lowest row reaches: its left edge and its lowest row; nothing without a
// legend. Left of the plot area it stands level with the value axis's top tick label.
struct LegendReach {
  double left;
  double bottom;
};
[[nodiscard]] std::optional<LegendReach> legend_reach(std::string_view heading, std::span<const LegendEntry> legend);

// While it lives, the plot area starts below the top band that `heading` and `legend` take
// (row 44, or a row lower for each further legend row). A drawer with a legend opens one before
// it makes its vertical axis; the previous top comes back when it ends.
class PlotTopScope {
 public:
  PlotTopScope(std::string_view heading, std::span<const LegendEntry> legend);
  ~PlotTopScope();
  PlotTopScope(const PlotTopScope&) = delete;
  PlotTopScope& operator=(const PlotTopScope&) = delete;

 private:
  double previous_;
};
void draw_heading_line(std::string& out, std::string_view heading);
// Grid, tick labels that tell their ticks apart, kept inside the canvas and clear of each other, the frame, the axis
// titles fitted over the plot area, then the top band.
void draw_plot_frame(std::string& out, const std::optional<PlotAxis>& horizontal,
                     const std::optional<PlotAxis>& vertical, std::string_view horizontal_title,
                     std::string_view vertical_title, std::string_view heading,
                     std::span<const LegendEntry> legend = {});

// Opens a group whose drawing is clipped to the plot area; the caller closes it ("</g>").
void open_plot_clip(std::string& out);

// The "d" of a path through the present points, broken at absent or unplaceable points and
// where the curve crosses zero by most of the plot height (a pole), and cut at the plot
// area's edge where it leaves it.
[[nodiscard]] std::string draw_point_paths(const std::vector<OptionalPoint>& points,
                                           const PlotAxis& horizontal, const PlotAxis& vertical);

// The same path, and the points it leaves alone: a subpath of one move draws nothing, so
// its point needs a dot of its own.
struct PointPath {
  std::string d;
  std::vector<std::size_t> lone;  // indices into the points, in order
};
[[nodiscard]] PointPath trace_point_path(const std::vector<OptionalPoint>& points,
                                         const PlotAxis& horizontal, const PlotAxis& vertical);

}  // namespace ov::figures
