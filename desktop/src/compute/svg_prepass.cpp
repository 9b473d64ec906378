// The text pass before an SVG figure is parsed: numbers in geometry attributes bounded,
// long absolute line paths clipped to the view with a margin, palette greys lightened for
// the dark theme. It knows nothing of elements: any ="..." counts as an attribute.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "compute/rasterize.h"

namespace orvane {

namespace {

constexpr double kNumberBound = 100000.0;
// Paths with every coordinate within this magnitude are left as written; it lies inside the clip
// edges, so a rewritten path need not lose anything.
constexpr double kClipTrigger = 3000.0;
constexpr double kClipLeft = -4000.0, kClipRight = 4520.0;   // the 520-wide view +- 4000
constexpr double kClipTop = -4000.0, kClipBottom = 4340.0;   // the 340-high view +- 4000

constexpr std::string_view kGeometryAttributes[] = {"d",  "x",  "y",  "r",  "cx",    "cy",
                                                    "x1", "y1", "x2", "y2", "rx",    "ry",
                                                    "width", "height", "points"};

// Matched in lower case only. No replacement equals a grey searched for later, so each grey
// changes once.
constexpr std::pair<std::string_view, std::string_view> kDarkGreys[] = {
    {"#85828f", "#b4b1bf"}, {"#7f7c8a", "#b9b6c4"}, {"#8a8794", "#a19eac"}};

// The hyphen counts, so "stroke-width" is read as one name and isn't taken for "width".
bool is_name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal number with optional sign, point and exponent: "+5", ".5", "5.", "1e-3".
// An exponent too large gives an infinity; one too small gives 0.
std::optional<double> read_decimal(std::string_view token) {
  std::string_view body = token;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  // from_chars accepts a minus of its own, so without this test "+-5" would be read as a number.
  if (body.empty() || body[0] == '+' || body[0] == '-') return std::nullopt;
  double x = 0.0;
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), x,
                                      std::chars_format::general);
  // The whole token must be used up: "1e" is refused, not read as 1.
  if (end != body.data() + body.size()) return std::nullopt;
  // from_chars leaves x untouched here and reports too large and too small alike, so the sign of
  // the exponent tells them apart.
  if (error == std::errc::result_out_of_range) {
    std::size_t e = body.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
    x = tiny ? 0.0 : HUGE_VAL;
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return negative ? -x : x;
}

bool ends_in_exponent(const std::string& token) {
  return !token.empty() && (token.back() == 'e' || token.back() == 'E');
}

// One letter with all the numbers after it: "M0,0 10,0" is a single command with four numbers.
struct PathCommand {
  char letter;
  std::vector<double> numbers;
};

// The commands of plain path data (only absolute M and L, every number readable), or
// nullopt for anything else.
std::optional<std::vector<PathCommand>> read_plain_path(std::string_view d) {
  std::vector<PathCommand> commands;
  std::string pending;
  bool plain = true;
  auto end_number = [&] {
    if (pending.empty()) return;
    // An unreadable number becomes NaN, so one test covers it together with infinities. A number
    // ahead of the first letter also makes the path not plain.
    double x = read_decimal(pending).value_or(NAN);
    if (!std::isfinite(x) || commands.empty()) {
      plain = false;
    } else {
      commands.back().numbers.push_back(x);
    }
    pending.clear();
  };
  for (char c : d) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter && c != 'e' && c != 'E') {
      end_number();
      if (c != 'M' && c != 'L') plain = false;
      commands.push_back({c, {}});
    } else if (c == ' ' || c == ',') {
      end_number();
    } else if (c == '-' && !pending.empty() && !ends_in_exponent(pending)) {
      end_number();
      pending = "-";
    } else {
      pending += c;
    }
  }
  end_number();
  if (!plain) return std::nullopt;
  return commands;
}

struct Point {
  double x, y;
  bool operator==(const Point&) const = default;
};

bool inside(Point p) {
  return p.x >= kClipLeft && p.x <= kClipRight && p.y >= kClipTop && p.y <= kClipBottom;
}

// Liang-Barsky: the visible part of the segment a-b, or nullopt.
std::optional<std::pair<Point, Point>> clip_segment(Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0.0, t1 = 1.0;
  // One entry per edge: left, right, top, bottom. A negative p means the segment runs inwards
  // across that edge, a positive one outwards; q is the distance from a to the edge, negative when
  // a lies beyond it.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - kClipLeft, kClipRight - a.x, a.y - kClipTop, kClipBottom - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: wholly beyond it, or not limited by it.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return std::nullopt;
      continue;
    }
    // The share of the way from a to b at which the edge is met. From 0,0 to 9040,0 the right edge
    // gives 4520 / 9040 = 0.5, so t1 falls to 0.5 and the visible part ends at 4520,0.
    double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return std::nullopt;
  }
  return std::pair{Point{a.x + t0 * dx, a.y + t0 * dy}, Point{a.x + t1 * dx, a.y + t1 * dy}};
}

void write_point(std::string& out, char letter, Point p) {
  out += letter;
  out += format_trimmed_number(p.x);
  out += ',';
  out += format_trimmed_number(p.y);
  out += ' ';
}

std::string clip_commands(const std::vector<PathCommand>& commands) {
  std::string out;
  // The last point of the path as given, even when it lies outside. The pen is the last point
  // written, so the two part wherever a line is cut.
  std::optional<Point> previous;
  Point pen{NAN, NAN};  // none: NaN never equals a point
  for (const PathCommand& command : commands) {
    for (std::size_t i = 0; i + 1 < command.numbers.size(); i += 2) {
      Point p{command.numbers[i], command.numbers[i + 1]};
      // Only the first pair after M moves; further pairs draw lines, as SVG has it.
      if ((command.letter == 'M' && i == 0) || !previous) {
        pen = Point{NAN, NAN};
        // A start outside writes nothing; the next visible segment writes its own move at the
        // edge.
        if (inside(p)) {
          write_point(out, 'M', p);
          pen = p;
        }
      } else if (auto visible = clip_segment(*previous, p)) {
        // A move is needed only where the line was broken. M0,0 L9040,0 L0,0 leaves and returns at
        // 4520,0, so it becomes M0,0 L4520,0 L0,0 in one stroke.
        if (pen != visible->first) write_point(out, 'M', visible->first);
        write_point(out, 'L', visible->second);
        pen = visible->second;
      }
      previous = p;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // With nothing visible, a lone move keeps the path data valid and draws no line.
  return out.empty() ? "M0,0" : out;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text, so a replacement is not searched again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string format_trimmed_number(double v) {
  // Room for the longest double in fixed form: 309 digits, a sign, the point and two decimals.
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  // The two decimals guarantee a point, which stops the removal of zeros: 100.00 becomes 100, not
  // 1.
  std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
  while (!text.empty() && text.back() == '0') text.pop_back();
  while (!text.empty() && text.back() == '.') text.pop_back();
  return text.empty() || text == "-" ? "0" : text;
}

void bound_number_token(std::string& token, std::string& out) {
  if (token.empty()) return;
  std::optional<double> x = read_decimal(token);
  // Numbers within the bound keep their own spelling and aren't rounded to two decimals; tokens
  // that can't be read pass through as well.
  if (!x || std::fabs(*x) <= kNumberBound) {
    out += token;
  } else if (!std::isfinite(*x)) {
    out += '0';
  } else {
    out += format_trimmed_number(std::clamp(*x, -kNumberBound, kNumberBound));
  }
  token.clear();
}

std::string bound_numbers_in_text(std::string_view text) {
  std::string out, token;
  for (char c : text) {
    if (is_digit(c) || c == '.') {
      token += c;
    } else if (c == '+' || c == '-') {
      // A sign belongs to the token only at its start or after an exponent letter. The bound is on
      // the magnitude, so it works without the sign: "0-250000" becomes "0-100000".
      if (token.empty() || ends_in_exponent(token)) {
        token += c;
      } else {
        bound_number_token(token, out);  // 12-5: the minus stays in the text
        out += c;
      }
    } else if ((c == 'e' || c == 'E') && !token.empty()) {
      token += c;
    } else {
      bound_number_token(token, out);
      out += c;
    }
  }
  // A number at the very end has no following character to flush it.
  bound_number_token(token, out);
  return out;
}

std::string clip_path_data(std::string_view d) {
  std::optional<std::vector<PathCommand>> commands = read_plain_path(d);
  if (!commands) return bound_numbers_in_text(d);
  bool far = false;
  for (const PathCommand& command : *commands) {
    // An odd count leaves a coordinate without its partner, which clipping by pairs would drop.
    if (command.numbers.size() % 2 != 0) return bound_numbers_in_text(d);
    for (double x : command.numbers) far |= std::fabs(x) > kClipTrigger;
  }
  if (!far) return std::string(d);
  return clip_commands(*commands);
}

std::string prepare_svg_text(std::string_view svg, bool dark) {
  std::string out;
  out.reserve(svg.size());
  std::size_t pos = 0;
  while (true) {
    std::size_t eq = svg.find("=\"", pos);
    if (eq == std::string_view::npos) break;
    // The scan for the name stops at pos, so it can't run back into the value before it.
    std::size_t name_start = eq;
    while (name_start > pos && is_name_char(svg[name_start - 1])) --name_start;
    std::size_t close = svg.find('"', eq + 2);
    // With no closing quote the loop ends before anything is copied, and the rest is appended
    // unchanged below.
    if (close == std::string_view::npos) break;
    out.append(svg, pos, eq + 2 - pos);
    std::string_view name = svg.substr(name_start, eq - name_start);
    std::string_view value = svg.substr(eq + 2, close - eq - 2);
    bool geometry = std::find(std::begin(kGeometryAttributes), std::end(kGeometryAttributes),
                              name) != std::end(kGeometryAttributes);
    // The character before the name shows whether it is complete: in "ns:width" the scan stops at
    // the colon, and the value is copied as it is.
    if (geometry && name_start > pos && svg[name_start - 1] == ' ') {
      out += name == "d" ? clip_path_data(value) : bound_numbers_in_text(value);
    } else {
      out.append(value);
    }
    out += '"';
    pos = close + 1;
  }
  out.append(svg, pos);
  // Done on the finished text, so greys are replaced wherever they stand, not only in attributes.
  if (dark) {
    for (auto [from, to] : kDarkGreys) replace_all(out, from, to);
  }
  return out;
}

}  // namespace orvane
