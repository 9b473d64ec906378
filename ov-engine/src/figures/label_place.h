// Where a label goes beside the point it names: the first of the places around the point at
// which no line and no other mark crosses it, inside the room it may take (the plot area
// short of its frame); when every place around the point is taken, the free place nearest
// to it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "figures/canvas_geometry.h"

namespace ov::figures {

// What a label keeps clear of.
struct Obstacles {
  std::vector<Segment> lines;  // series, guides
  std::vector<Box> boxes;      // dots, marks, labels placed before
};

// One or more lines of text set one under the other, `pitch` apart.
struct LabelBlock {
  std::vector<std::string> lines;
  TextStyle style;
  double pitch = 0;
};

struct PlacedLabel {
  double x = 0;
  double baseline = 0;  // of the first line
  TextAnchor anchor = TextAnchor::Start;
};

[[nodiscard]] Box block_box(const LabelBlock& block, const PlacedLabel& place);
[[nodiscard]] bool block_is_free(const LabelBlock& block, const PlacedLabel& place, const Box& room,
                                 const Obstacles& obstacles);

// The place for a label of a point at (x, y), `gap` away from it, the label set in one of
// several ways (on one line, on two, smaller). Each way is tried in order at the places
// beside the point: above and to the right, above and to the left, below right, below left,
// level right, level left, centred above, centred below. When none is free, the free place
// in the room nearest to the point, of whichever way. Nothing when no place is free.
struct PlacedBlock {
  std::size_t way = 0;  // the index of the way the label is set
  PlacedLabel place;
};
[[nodiscard]] std::optional<PlacedBlock> place_label(std::span<const LabelBlock> ways, double x, double y, double gap,
                                                     const Box& room, const Obstacles& obstacles);

// The first place beside the point moved inside the room, for a label that finds no free
// place: it is crossed, but whole.
[[nodiscard]] PlacedLabel place_inside(const LabelBlock& block, double x, double y, double gap, const Box& room);

// The SVG text elements of a placed block, in `css_class` with `extra` attributes (a size).
[[nodiscard]] std::string block_elements(const LabelBlock& block, const PlacedLabel& place,
                                         std::string_view css_class, std::string_view extra);

}  // namespace ov::figures
