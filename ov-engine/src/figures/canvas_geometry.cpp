/*
 * Computes text boxes and line segments in canvas units, with y growing downwards, and tests how
 * they meet. path_segments turns path data into the segments that clipped_segment and coarse_bend
 * work on. The yes-or-no tests rest on the functions that compute the shared part: boxes_overlap
 * on intersection, segment_meets on clipped_segment. No state is kept between calls.
 */
#include "figures/canvas_geometry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace ov::figures {
namespace {

// How far the anchor lies from the text's start: for a width of 40, 0 at Start, 20 at Middle and
// 40 at End.
double lead_of(TextAnchor anchor, double width) {
  switch (anchor) {
    case TextAnchor::Middle: return width / 2;
    case TextAnchor::End: return width;
    case TextAnchor::Start: break;
  }
  return 0;
}

// The next number of path data after blanks and commas, or nothing at a command letter
// or the end.
std::optional<double> next_number(std::string_view d, std::size_t& pos) {
  while (pos < d.size() && (d[pos] == ' ' || d[pos] == ',')) ++pos;
  double x = 0;
  const auto [end, error] = std::from_chars(d.data() + pos, d.data() + d.size(), x);
  // On failure pos has passed the blanks but stays on the character that is no number, for the
  // caller to deal with.
  if (error != std::errc()) return std::nullopt;
  // Reading stops right after the number, so "10-5" yields 10 and then -5 without a separator.
  pos = static_cast<std::size_t>(end - d.data());
  return x;
}

}  // namespace

Box text_box(std::string_view text, TextStyle style, double x, double y, TextAnchor anchor) {
  const double width = text_width(text, style);
  const double left = x - lead_of(anchor, width);
  return {left, y - text_ascent(style), left + width, y + text_descent(style)};
}

Box upright_text_box(std::string_view text, TextStyle style, double x, double y, TextAnchor anchor) {
  const double width = text_width(text, style);
  // The text starts at its bottom end and runs towards smaller y, so the lead is added here where
  // text_box subtracts it. The ascent then points left.
  const double bottom = y + lead_of(anchor, width);
  return {x - text_ascent(style), bottom - width, x + text_descent(style), bottom};
}

// Boxes that lie apart give an inverted result, with left beyond right or top beyond bottom, which
// empty() reports as empty.
Box intersection(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Boxes that merely touch do not overlap: 0..10 and 10..20 share a strip of no width.
bool boxes_overlap(const Box& a, const Box& b) { return !intersection(a, b).empty(); }

// Liang-Barsky: narrow the segment's parameter range 0..1 by each side of the box.
std::optional<Segment> clipped_segment(const Segment& s, const Box& box) {
  // An inverted box holds nothing, but one of zero width or height can still be met by a segment.
  if (box.left > box.right || box.top > box.bottom) return std::nullopt;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  double t0 = 0, t1 = 1;
  // p is the movement towards one side and q the distance to it from the start. A negative p
  // enters there and raises t0, a positive one leaves and lowers t1, and zero runs parallel,
  // inside only if q is not negative. For x from 0 to 10 and a box from 4 to 8, t0 becomes 0.4 and
  // t1 0.8, leaving 4 to 8.
  const auto narrow = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    return t0 <= t1;
  };
  if (!(narrow(-dx, s.x1 - box.left) && narrow(dx, box.right - s.x1) && narrow(-dy, s.y1 - box.top) &&
        narrow(dy, box.bottom - s.y1))) {
    return std::nullopt;
  }
  // The ends that lie inside are kept exactly, not recomputed.
  const Segment visible{t0 == 0 ? s.x1 : s.x1 + t0 * dx, t0 == 0 ? s.y1 : s.y1 + t0 * dy,
                        t1 == 1 ? s.x2 : s.x1 + t1 * dx, t1 == 1 ? s.y2 : s.y1 + t1 * dy};
  return visible;
}

bool segment_meets(const Segment& s, const Box& box) { return clipped_segment(s, box).has_value(); }

std::vector<Segment> box_edges(const Box& box) {
  return {{box.left, box.top, box.right, box.top},
          {box.right, box.top, box.right, box.bottom},
          {box.left, box.bottom, box.right, box.bottom},
          {box.left, box.top, box.left, box.bottom}};
}

// The last command stays in force until another letter comes, so repeated numbers repeat it. "M0,0
// 10,0 10,5 Z" gives three segments, the last from (10,5) back to (0,0).
std::vector<Segment> path_segments(std::string_view d) {
  std::vector<Segment> segments;
  double x = 0, y = 0, start_x = 0, start_y = 0;
  char command = 0;
  std::size_t pos = 0;
  const auto line_to = [&](double to_x, double to_y) {
    segments.push_back({x, y, to_x, to_y});
    x = to_x;
    y = to_y;
  };
  while (pos < d.size()) {
    const char c = d[pos];
    // The letters e and E belong to exponents, so they do not start a command.
    if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') {
      command = c;
      ++pos;
      if (c == 'Z' || c == 'z') {
        line_to(start_x, start_y);
        command = 0;
      }
      continue;
    }
    const std::size_t before = pos;
    switch (command) {
      case 'M':
      case 'L':
      case 'Q':
      case 'C':
      case 'S':
      case 'T': {
        // Control points of curves are read and passed over: the end point counts.
        const std::size_t pairs = command == 'C' ? 3 : (command == 'Q' || command == 'S') ? 2 : 1;
        std::optional<double> to_x, to_y;
        for (std::size_t i = 0; i < pairs; ++i) {
          to_x = next_number(d, pos);
          to_y = next_number(d, pos);
        }
        if (!to_x || !to_y) break;
        if (command == 'M') {
          x = start_x = *to_x;
          y = start_y = *to_y;
          command = 'L';  // further pairs after a move draw lines
        } else {
          line_to(*to_x, *to_y);
        }
        break;
      }
      case 'H':
        if (const auto to = next_number(d, pos)) line_to(*to, y);
        break;
      case 'V':
        if (const auto to = next_number(d, pos)) line_to(x, *to);
        break;
      default: break;
    }
    // Without this step, a character that neither starts a command nor reads as a number would
    // keep the loop from ending.
    if (pos == before) ++pos;  // a character no command reads
  }
  return segments;
}

std::optional<std::pair<double, double>> coarse_bend(const std::vector<Segment>& segments, const Box& region) {
  constexpr double kJoined = 0.05, kRiser = 0.05;  // coordinates are written to a tenth
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    const Segment& a = segments[i];
    const Segment& b = segments[i + 1];
    // Segments on either side of a new move are not joined, so the gap between them is no bend.
    if (std::fabs(a.x2 - b.x1) > kJoined || std::fabs(a.y2 - b.y1) > kJoined) continue;
    const Box near = region.grown(kJoined);
    const auto inside = [&](double x, double y) { return x >= near.left && x <= near.right && y >= near.top && y <= near.bottom; };
    // The start of b needs no check of its own, as it was just found to coincide with the end of
    // a.
    if (!inside(a.x1, a.y1) || !inside(a.x2, a.y2) || !inside(b.x2, b.y2)) continue;
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
    if (std::fabs(ax) < kRiser || std::fabs(bx) < kRiser) continue;
    if (std::max(std::fabs(ax), std::fabs(bx)) <= kCoarseSpan) continue;
    // The angle between the two directions comes from their cross and dot products. A step of
    // (100, 0) followed by (100, -50) turns by about 26.6 degrees and is reported; (100, -30)
    // turns by about 16.7 and is not.
    const double turn = std::fabs(std::atan2(ax * by - ay * bx, ax * bx + ay * by)) * 180 / pi;
    if (turn > kCoarseTurnDegrees) return std::pair{a.x2, a.y2};
  }
  return std::nullopt;
}

}  // namespace ov::figures
