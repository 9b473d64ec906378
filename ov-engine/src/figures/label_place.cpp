/*
 * Finds room for a label by measuring its lines, turning each candidate place into a box and
 * testing that box against the room and the obstacles. The places beside the point come first,
 * then a grid search over the whole room. All positions are baselines in canvas units with y
 * growing downwards, and block_box and block_elements must read a place alike, or the text would
 * be drawn elsewhere than where it was tested.
 */
#include "figures/label_place.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "figures/figure_text.h"

namespace ov::figures {
namespace {

// A smaller step finds tighter gaps but costs more tests, as the search runs in both directions
// for each way.
constexpr double kGridStep = 4;  // the spacing of the places searched when none beside the point is free

double block_width(const LabelBlock& block) {
  double width = 0;
  for (const std::string& line : block.lines) width = std::max(width, text_width(line, block.style));
  return width;
}

double block_height(const LabelBlock& block) {
  // Only the gaps between baselines count: three lines at pitch 12 add 24. The test for no lines
  // keeps the unsigned size() - 1 from wrapping round.
  const double lines = static_cast<double>(block.lines.empty() ? 0 : block.lines.size() - 1);
  return text_ascent(block.style) + block.pitch * lines + text_descent(block.style);
}

// How far a box lies from a point: 0 when the point is inside.
double distance_to(const Box& box, double x, double y) {
  // At most one of the two differences on an axis is positive. A point 6 to the right of the box
  // and 8 below it lies 10 away.
  const double dx = std::max({box.left - x, 0.0, x - box.right});
  const double dy = std::max({box.top - y, 0.0, y - box.bottom});
  return std::hypot(dx, dy);
}

const char* anchor_name(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::Middle: return "middle";
    case TextAnchor::End: return "end";
    case TextAnchor::Start: break;
  }
  return "start";
}

// The places beside a point, in the order they are tried.
std::vector<PlacedLabel> places_around(const LabelBlock& block, double x, double y, double gap) {
  const double ascent = text_ascent(block.style);
  const double height = block_height(block);
  // With y 100, gap 6, ascent 9 and height 12, the baseline above is 91 (box 82 to 94), below 115
  // (106 to 118) and level 103 (94 to 106, centred on the point).
  const double above = y - gap - (height - ascent);  // the first baseline of a block ending `gap` above
  const double below = y + gap + ascent;
  const double level = y - height / 2 + ascent;
  return {
      {x + gap, above, TextAnchor::Start}, {x - gap, above, TextAnchor::End},
      {x + gap, below, TextAnchor::Start}, {x - gap, below, TextAnchor::End},
      {x + gap, level, TextAnchor::Start}, {x - gap, level, TextAnchor::End},
      {x, above, TextAnchor::Middle},      {x, below, TextAnchor::Middle},
  };
}

}  // namespace

Box block_box(const LabelBlock& block, const PlacedLabel& place) {
  const double width = block_width(block);
  // Mirrors SVG's text-anchor: x is the left end, the right end or the middle of the text.
  const double left = place.anchor == TextAnchor::Start  ? place.x
                      : place.anchor == TextAnchor::End ? place.x - width
                                                        : place.x - width / 2;
  const double top = place.baseline - text_ascent(block.style);
  return {left, top, left + width, top + block_height(block)};
}

bool block_is_free(const LabelBlock& block, const PlacedLabel& place, const Box& room, const Obstacles& obstacles) {
  const Box box = block_box(block, place);
  if (!room.contains(box)) return false;
  const auto crossed = [&](const Segment& s) { return segment_meets(s, box); };
  const auto covered = [&](const Box& b) { return boxes_overlap(b, box); };
  return std::none_of(obstacles.lines.begin(), obstacles.lines.end(), crossed) &&
         std::none_of(obstacles.boxes.begin(), obstacles.boxes.end(), covered);
}

std::optional<PlacedBlock> place_label(std::span<const LabelBlock> ways, double x, double y, double gap,
                                       const Box& room, const Obstacles& obstacles) {
  // Every place is tried for one way before the next way, so an earlier way wins even at a less
  // favoured place.
  for (std::size_t way = 0; way < ways.size(); ++way) {
    for (const PlacedLabel& place : places_around(ways[way], x, y, gap)) {
      if (block_is_free(ways[way], place, room, obstacles)) return PlacedBlock{way, place};
    }
  }
  std::optional<PlacedBlock> nearest;
  double nearest_distance = std::numeric_limits<double>::infinity();
  for (std::size_t way = 0; way < ways.size(); ++way) {
    const LabelBlock& block = ways[way];
    const double ascent = text_ascent(block.style);
    const double width = block_width(block), height = block_height(block);
    // A block wider or higher than the room never enters these loops, so that way yields nothing.
    for (double left = room.left; left + width <= room.right; left += kGridStep) {
      for (double top = room.top; top + height <= room.bottom; top += kGridStep) {
        const PlacedLabel place{left, top + ascent, TextAnchor::Start};
        const double distance = distance_to(block_box(block, place), x, y);
        // The distance is compared first, which spares the obstacle tests for places that could
        // not win. Equal distances keep the one found earlier, hence the earlier way.
        if (distance >= nearest_distance || !block_is_free(block, place, room, obstacles)) continue;
        nearest = PlacedBlock{way, place};
        nearest_distance = distance;
      }
    }
  }
  return nearest;
}

PlacedLabel place_inside(const LabelBlock& block, double x, double y, double gap, const Box& room) {
  PlacedLabel place = places_around(block, x, y, gap).front();
  const Box box = block_box(block, place);
  // A box ending at 512 in a room ending at 500 moves 12 to the left. For a block that fits the
  // room at most one of the two terms is nonzero, and one shift brings it inside.
  place.x += std::max(room.left - box.left, 0.0) - std::max(box.right - room.right, 0.0);
  place.baseline += std::max(room.top - box.top, 0.0) - std::max(box.bottom - room.bottom, 0.0);
  return place;
}

std::string block_elements(const LabelBlock& block, const PlacedLabel& place, std::string_view css_class,
                           std::string_view extra) {
  std::string out;
  double baseline = place.baseline;
  for (const std::string& line : block.lines) {
    // Only the line's text is escaped; css_class and extra go in as given, and extra must bring
    // its own leading blank to stand apart from the attribute before it.
    out += "<text class=\"" + std::string(css_class) + "\" x=\"" + fixed1(place.x) + "\" y=\"" + fixed1(baseline) +
           "\" text-anchor=\"" + anchor_name(place.anchor) + "\"" + std::string(extra) + ">" + xml_escape(line) +
           "</text>";
    baseline += block.pitch;
  }
  return out;
}

}  // namespace ov::figures
