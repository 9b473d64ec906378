// The chart bodies the drawers share: an x-y plot of point series with bands and a marked
// point, a bar chart of named series, and a grid of cells shaded by sign and size.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/plot_frame.h"

namespace ov::figures {

struct PointSeries {
  std::string name;
  std::vector<OptionalPoint> points;
};

// One labelled position of the horizontal axis; runs of one name make a shaded band.
struct XyBand {
  double x = 0;
  std::optional<std::string> name;
  // 0 to 3, the name's colour across the figures of an answer; without one, the place of
  // the name among this plot's names
  std::optional<std::size_t> colour;
};

struct XyPlot {
  double x_low = 0;
  double x_high = 1;
  std::vector<PointSeries> series;
  std::vector<XyBand> bands;
  std::string x_title;
  std::string y_title;
  OptionalPoint marker;
  std::string marker_label;
  std::string heading;
  bool discrete = false;  // a margin around the range and dots on every series
  bool log_x = false;     // a log10 axis when 0 < low < high
};

[[nodiscard]] std::string draw_xy_plot(const XyPlot& plot);

struct BarSeries {
  std::string name;
  std::vector<std::optional<double>> values;  // entry k belongs to category k
};

// How category labels too wide for their bars are set: cut short (letters, genotypes), or
// kept whole over up to three lines broken after "_" or a space (the names of outputs,
// which the reader matches with the caption; no axis title below them then).
enum class BarLabels : unsigned char { shortened, whole };

// Empty when there is no label or no present value.
[[nodiscard]] std::string draw_bar_chart(const std::vector<std::string>& labels,
                                         const std::vector<BarSeries>& series,
                                         const std::vector<std::size_t>& highlights,
                                         std::string_view x_title, std::string_view y_title,
                                         std::string_view heading, BarLabels label_setting = BarLabels::shortened);

// Rows of cells (NaN: empty), shaded by sign and size, with row and column labels.
[[nodiscard]] std::string draw_matrix_cells(const std::vector<std::vector<double>>& rows,
                                            const std::vector<std::string>& row_labels,
                                            const std::vector<std::string>& column_labels,
                                            std::string_view heading);

}  // namespace ov::figures
