// Where ink lies on a figure's canvas and whether two pieces of it meet: the boxes texts
// take, the segments of lines and paths, the frame's edges. One geometry serves the
// drawers that place labels and the audit that finds what a reader would miss.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/text_measure.h"

namespace ov::figures {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;

  [[nodiscard]] Box grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
  [[nodiscard]] bool empty() const { return !(left < right && top < bottom); }
  [[nodiscard]] bool contains(const Box& inner) const {
    return inner.left >= left && inner.right <= right && inner.top >= top && inner.bottom <= bottom;
  }
};

struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

enum class TextAnchor : unsigned char { Start, Middle, End };

// The box a text's ink may take: its advance across, from the highest to the lowest reach
// of the face, about the baseline point (x, y).
[[nodiscard]] Box text_box(std::string_view text, TextStyle style, double x, double y, TextAnchor anchor);
// The same box for a text turned by -90 degrees about (x, y), running upwards.
[[nodiscard]] Box upright_text_box(std::string_view text, TextStyle style, double x, double y, TextAnchor anchor);

[[nodiscard]] Box intersection(const Box& a, const Box& b);
// The interiors share some area.
[[nodiscard]] bool boxes_overlap(const Box& a, const Box& b);
// Some part of the segment lies inside the box (its edges included).
[[nodiscard]] bool segment_meets(const Segment& s, const Box& box);
// The part of the segment inside the box (its edges included), nothing when none is.
[[nodiscard]] std::optional<Segment> clipped_segment(const Segment& s, const Box& box);
// The four edges of a rectangle.
[[nodiscard]] std::vector<Segment> box_edges(const Box& box);

// The straight pieces of a path's "d": absolute M, L, H, V and Z commands, a move followed
// by further pairs drawing lines as SVG says. Curves are taken as lines to their end point.
[[nodiscard]] std::vector<Segment> path_segments(std::string_view d);

// The first vertex, in order, where a line of samples turns by more than kCoarseTurnDegrees
// between two joined segments of which one spans more than kCoarseSpan units across: lines
// that long through a bend that sharp guess at the curve between too few samples (three
// prices of an option over the spot's range). A vertical riser of a step is no guess, nor is
// a bend outside `region` (the plot area), where the line runs off to a pole.
inline constexpr double kCoarseTurnDegrees = 20;
inline constexpr double kCoarseSpan = 60;
[[nodiscard]] std::optional<std::pair<double, double>> coarse_bend(const std::vector<Segment>& segments,
                                                                   const Box& region);

}  // namespace ov::figures
