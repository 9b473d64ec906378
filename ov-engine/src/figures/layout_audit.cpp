#include "figures/layout_audit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "figures/canvas.h"
#include "figures/canvas_geometry.h"
#include "figures/figure_text.h"
#include "figures/quantity_words.h"
#include "figures/svg_scan.h"
#include "figures/value_cut.h"

namespace ov::figures {
namespace {

constexpr double kClearance = 3;        // the least gap between two texts side by side
constexpr double kFrameClearance = 1.5;  // between a text or a mark and a frame line

struct TextInk {
  std::string text;
  std::string css_class;
  Box box;
};

struct SeriesLine {
  std::string css_class;
  Segment segment;
  std::optional<Box> clip;  // the region it shows in
};

struct SeriesBox {
  std::string css_class;
  Box box;  // as far as it shows
};

struct Ink {
  std::vector<TextInk> texts;
  std::vector<SeriesLine> series_lines;
  std::vector<SeriesBox> series_boxes;  // dots and bars
  std::vector<Segment> frame_edges;
  std::vector<Box> frames;
  std::vector<Box> marks;  // the marked points
  std::vector<std::pair<std::string, Box>> dots;  // of the series, whole (unclipped)
};

// The series number of a path or dot class: "ovp-c" and "ovp-d" 1, "ovp-c3" 3.
std::optional<char> series_digit(std::string_view css_class, std::string_view prefix) {
  if (!css_class.starts_with(prefix)) return std::nullopt;
  const std::string_view rest = css_class.substr(prefix.size());
  if (rest.empty()) return '1';
  if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '4') return rest[0];
  return std::nullopt;
}

Box circle_box(const SvgElement& circle) {
  const double cx = number_attribute(circle, "cx"), cy = number_attribute(circle, "cy");
  const double r = number_attribute(circle, "r");
  return {cx - r, cy - r, cx + r, cy + r};
}

Box rect_box(const SvgElement& rect) {
  const double x = number_attribute(rect, "x"), y = number_attribute(rect, "y");
  return {x, y, x + number_attribute(rect, "width"), y + number_attribute(rect, "height")};
}

// Ink drawn inside a clip group shows only inside its region.
Box visible(const Box& box, const SvgElement& element) {
  return element.clip ? intersection(box, *element.clip) : box;
}

Ink ink_of(const std::vector<SvgElement>& elements) {
  Ink ink;
  for (const SvgElement& element : elements) {
    const std::string_view css = attribute(element, "class").value_or("");
    if (element.name == "text") {
      ink.texts.push_back({unescaped(element.content), std::string(css), text_element_box(element)});
    } else if (element.name == "path" && series_digit(css, "ovp-c")) {
      for (const Segment& s : path_segments(attribute(element, "d").value_or(""))) {
        ink.series_lines.push_back({std::string(css), s, element.clip});
      }
    } else if (element.name == "line" && series_digit(css, "ovp-c")) {
      const Segment s{number_attribute(element, "x1"), number_attribute(element, "y1"), number_attribute(element, "x2"),
                      number_attribute(element, "y2")};
      ink.series_lines.push_back({std::string(css), s, element.clip});
    } else if (element.name == "circle" && series_digit(css, "ovp-d")) {
      ink.series_boxes.push_back({std::string(css), visible(circle_box(element), element)});
      ink.dots.emplace_back(std::string(css), circle_box(element));
    } else if (element.name == "rect" && series_digit(css, "ovp-b")) {
      ink.series_boxes.push_back({std::string(css), visible(rect_box(element), element)});
    } else if (element.name == "rect" && css == "ovp-f") {
      ink.frames.push_back(rect_box(element));
      for (const Segment& edge : box_edges(rect_box(element))) ink.frame_edges.push_back(edge);
    } else if (element.name == "circle" && css == "ovp-m") {
      ink.marks.push_back(circle_box(element));
    }
  }
  return ink;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The canvas of the document: its viewBox, 520 x 340 without one.
Box canvas_of(const std::vector<SvgElement>& elements) {
  for (const SvgElement& element : elements) {
    if (element.name != "svg") continue;
    const std::string_view view = attribute(element, "viewBox").value_or("");
    double numbers[4] = {0, 0, 0, 0};
    std::size_t read = 0;
    for (std::size_t at = 0; read < 4 && at < view.size(); ++read) {
      const auto [end, error] = std::from_chars(view.data() + at, view.data() + view.size(), numbers[read]);
      if (error != std::errc()) break;
      at = static_cast<std::size_t>(end - view.data()) + 1;
    }
    if (read == 4) return {numbers[0], numbers[1], numbers[0] + numbers[2], numbers[1] + numbers[3]};
  }
  return {0, 0, kWidestCanvas, kCanvasHeight};
}

void canvas_and_touch_faults(const Ink& ink, const Box& canvas, std::vector<std::string>& faults) {
  for (std::size_t i = 0; i < ink.texts.size(); ++i) {
    const TextInk& t = ink.texts[i];
    const Box& b = t.box;
    if (b.left < canvas.left) faults.push_back("text " + quoted(t.text) + " reaches x " + fixed1(b.left) + ", beyond the canvas");
    if (b.right > canvas.right) faults.push_back("text " + quoted(t.text) + " reaches x " + fixed1(b.right) + ", beyond the canvas");
    if (b.top < canvas.top) faults.push_back("text " + quoted(t.text) + " reaches y " + fixed1(b.top) + ", beyond the canvas");
    if (b.bottom > canvas.bottom) faults.push_back("text " + quoted(t.text) + " reaches y " + fixed1(b.bottom) + ", beyond the canvas");
    for (std::size_t j = i + 1; j < ink.texts.size(); ++j) {
      const Box& o = ink.texts[j].box;
      const bool touch = b.left < o.right + kClearance && o.left < b.right + kClearance && b.top < o.bottom && o.top < b.bottom;
      if (touch) faults.push_back("texts " + quoted(t.text) + " and " + quoted(ink.texts[j].text) + " touch");
    }
  }
}

// A series line or dot through a text, or a bar that covers part of it (a text wholly
// inside a cell is the cell's own); and a text or a marked point on a frame line.
bool near_frame(const Ink& ink, const Box& box) {
  const Box near = box.grown(kFrameClearance);
  return std::any_of(ink.frame_edges.begin(), ink.frame_edges.end(), [&](const Segment& e) { return segment_meets(e, near); });
}

void crossing_faults(const Ink& ink, std::vector<std::string>& faults) {
  for (const TextInk& t : ink.texts) {
    std::optional<std::string> by;
    for (const SeriesLine& line : ink.series_lines) {
      // A line of a clip group shows only inside its region: a text outside it is not crossed.
      const Box seen = line.clip ? intersection(t.box, *line.clip) : t.box;
      if (segment_meets(line.segment, seen)) {
        by = line.css_class;
        break;
      }
    }
    for (const SeriesBox& b : ink.series_boxes) {
      if (by) break;
      if (boxes_overlap(b.box, t.box) && !b.box.contains(t.box)) by = b.css_class;
    }
    if (by) faults.push_back("text " + quoted(t.text) + " is crossed by " + *by);
    if (near_frame(ink, t.box)) faults.push_back("text " + quoted(t.text) + " touches the frame");
  }
  for (const Box& mark : ink.marks) {
    if (near_frame(ink, mark)) {
      faults.push_back("the marked point at " + fixed1((mark.left + mark.right) / 2) + "," +
                       fixed1((mark.top + mark.bottom) / 2) + " touches the frame");
    }
  }
}

// Texts cut inside brackets or right after a number (the dots read as more digits), axis titles that name no quantity in words, and titles of the
// figure or its axes cut short ("Strike (exercise) price, what the option is...").
void wording_faults(const std::vector<SvgElement>& elements, std::vector<std::string>& faults) {
  const auto cut = [](std::string_view text) {
    return text.find("...") != std::string_view::npos || text.find("\u2026") != std::string_view::npos;
  };
  for (const SvgElement& element : elements) {
    if (element.name != "text" && element.name != "title" && element.name != "desc") continue;
    const std::string text = unescaped(element.content);
    const std::string_view what = element.name == "title" ? "title" : element.name == "desc" ? "caption" : "text";
    if (leaves_bracket_open(text)) faults.push_back(std::string(what) + " " + quoted(text) + " leaves a bracket open");
    if (element.name != "title" && cut_after_number(text)) {
      faults.push_back(std::string(what) + " " + quoted(text) + " is cut after a number");
    }
    if (element.name == "title" && cut(text)) faults.push_back("title " + quoted(text) + " is cut short");
    if (element.name == "text" && attribute(element, "class") == "ovp-lt" && cut(text)) {
      faults.push_back("legend name " + quoted(text) + " is cut short");
    }
    if (element.name == "text" && attribute(element, "class") == "ovp-l") {
      if (const auto fault = wording_fault(text)) faults.push_back("axis title " + quoted(text) + " is " + *fault);
      if (cut(text)) faults.push_back("axis title " + quoted(text) + " is cut short");
    }
  }
}

// The point a subpath "M96.0,265.5" moves to.
std::pair<double, double> move_point(std::string_view subpath) {
  double x = NAN, y = NAN;
  const char* const end = subpath.data() + subpath.size();
  const auto read_x = std::from_chars(subpath.data() + 1, end, x);
  if (read_x.ec == std::errc() && read_x.ptr < end) std::from_chars(read_x.ptr + 1, end, y);
  return {x, y};
}

// A subpath of one move and no line draws nothing, so its point needs a dot of the same
// series at the same place.
void lone_point_faults(const std::vector<SvgElement>& elements, std::vector<std::string>& faults) {
  for (const SvgElement& path : elements) {
    if (path.name != "path") continue;
    const std::string_view css = attribute(path, "class").value_or("");
    const auto digit = series_digit(css, "ovp-c");
    const auto d = attribute(path, "d");
    if (!digit || !d) continue;
    std::size_t lost = 0;
    std::string first;
    for (std::size_t at = d->find('M'); at != std::string_view::npos;) {
      const std::size_t next = d->find('M', at + 1);
      const std::string_view subpath = d->substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
      at = next;
      if (subpath.find('L') != std::string_view::npos) continue;
      const std::pair<double, double> point = move_point(subpath);
      const double x = point.first;
      const double y = point.second;
      const bool dotted = std::any_of(elements.begin(), elements.end(), [&](const SvgElement& dot) {
        return dot.name == "circle" && series_digit(attribute(dot, "class").value_or(""), "ovp-d") == digit &&
               std::fabs(number_attribute(dot, "cx") - x) < 0.06 && std::fabs(number_attribute(dot, "cy") - y) < 0.06;
      });
      if (!dotted && lost++ == 0) first = fixed1(x) + "," + fixed1(y);
    }
    if (lost > 0) {
      faults.push_back(std::string(css) + " draws " + std::to_string(lost) + " point" + (lost == 1 ? "" : "s") +
                       " of its path nowhere, the first at " + first);
    }
  }
}

// Tick labels that read alike on one axis tell the reader nothing about the values between
// them ("185.1, 185.1"). The labels of the axis across stand on row 298, those of the axis
// up end at column 90 (cells of a truth table, with their 0s and 1s, stand elsewhere).
void repeated_tick_faults(const std::vector<SvgElement>& elements, std::vector<std::string>& faults) {
  std::map<bool, std::vector<std::string>> axes;  // up or across to its labels
  for (const SvgElement& element : elements) {
    if (element.name != "text" || attribute(element, "class") != "ovp-t") continue;
    const bool up = attribute(element, "text-anchor") == "end" && attribute(element, "x") == "90";
    const bool across = !up && attribute(element, "y") == "298";
    if (!up && !across) continue;
    std::vector<std::string>& labels = axes[up];
    const std::string label = unescaped(element.content);
    const bool seen = std::find(labels.begin(), labels.end(), label) != labels.end();
    if (seen && std::count(labels.begin(), labels.end(), label) == 1) {
      faults.push_back("tick label " + quoted(label) + " repeats on one axis");
    }
    labels.push_back(label);
  }
}

// Where a figure has a legend, every kind of shading and of cell or bar it draws has an entry
// there: a band of "necessity" without one leaves the reader to guess. A legend's swatch is
// the rect its name follows, on whichever legend row.
void unlegended_faults(const std::vector<SvgElement>& elements, std::vector<std::string>& faults) {
  std::vector<std::string> drawn, legend;
  bool has_legend = false;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const SvgElement& element = elements[i];
    has_legend |= element.name == "text" && attribute(element, "class") == "ovp-lt";
    if (element.name != "rect") continue;
    const std::string css(attribute(element, "class").value_or(""));
    if (!series_digit(css, "ovp-s") && !series_digit(css, "ovp-b")) continue;
    const bool swatch = i + 1 < elements.size() && elements[i + 1].name == "text" &&
                        attribute(elements[i + 1], "class") == "ovp-lt";
    std::vector<std::string>& list = swatch ? legend : drawn;
    if (std::find(list.begin(), list.end(), css) == list.end()) list.push_back(css);
  }
  if (!has_legend) return;
  for (const std::string& css : drawn) {
    if (std::find(legend.begin(), legend.end(), css) == legend.end()) faults.push_back(css + " has no legend entry");
  }
}

// A series' line through samples too far apart for the bend it makes (see coarse_bend).
// A plot of whole values (frequencies, counts) stands inset from the frame's sides and joins
// values with nothing between them: it guesses at nothing.
void coarse_curve_faults(const std::vector<SvgElement>& elements, const Ink& ink, std::vector<std::string>& faults) {
  constexpr double kInset = 5;
  for (const SvgElement& path : elements) {
    const std::string_view css = attribute(path, "class").value_or("");
    if (path.name != "path" || !series_digit(css, "ovp-c")) continue;
    const std::vector<Segment> segments = path_segments(attribute(path, "d").value_or(""));
    if (segments.empty()) continue;
    for (const Box& frame : ink.frames) {
      if (segments.front().x1 > frame.left + kInset && segments.back().x2 < frame.right - kInset) continue;
      if (const auto bend = coarse_bend(segments, frame)) {
        faults.push_back(std::string(css) + " is sampled too coarsely for its bend at " + fixed1(bend->first) + "," +
                         fixed1(bend->second));
        break;
      }
    }
  }
}

// A bar's value label (the text that follows its rect) reads like another's while the bars
// stand at different heights: values the reader cannot tell apart ("1105" over bars of
// 1105.2 and 1105.5). Coordinates are written to a tenth, so a tenth apart is apart.
void alike_bar_label_faults(const std::vector<SvgElement>& elements, std::vector<std::string>& faults) {
  std::map<std::string, std::pair<double, double>> bar_of;  // label to its bar's top and bottom
  std::vector<std::string> reported;
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
    const SvgElement& bar = elements[i];
    const SvgElement& label = elements[i + 1];
    if (bar.name != "rect" || !series_digit(attribute(bar, "class").value_or(""), "ovp-b")) continue;
    if (label.name != "text" || attribute(label, "class") != "ovp-bt") continue;
    const double top = number_attribute(bar, "y"), bottom = top + number_attribute(bar, "height");
    const std::string text = unescaped(label.content);
    const auto [known, added] = bar_of.emplace(text, std::pair{top, bottom});
    const bool apart = std::fabs(known->second.first - top) > 0.05 || std::fabs(known->second.second - bottom) > 0.05;
    if (!added && apart && std::find(reported.begin(), reported.end(), text) == reported.end()) {
      reported.push_back(text);
      faults.push_back("bars of different heights are labelled alike, " + quoted(text));
    }
  }
}

// Lower case, "_" read as a blank: how a caption may name a legend's "risk_premium".
std::string as_words(std::string_view text) {
  std::string words;
  for (const char c : text) words += c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return words;
}

// Every series the figure draws (a curve, dots or bars of a legend entry's colour) is named
// in its caption, by the legend's name or in the same words: a caption that speaks of one
// of three curves leaves the reader to guess what the others are.
void uncaptioned_series_faults(const std::vector<SvgElement>& elements, std::vector<std::string>& faults) {
  std::string caption;
  for (const SvgElement& element : elements) {
    if (element.name == "desc") caption = as_words(unescaped(element.content));
  }
  if (caption.empty()) return;
  std::map<char, std::string> legend;  // series number to its legend name
  std::vector<char> drawn;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const SvgElement& element = elements[i];
    const std::string_view css = attribute(element, "class").value_or("");
    if (element.name == "rect" && series_digit(css, "ovp-b")) {
      const bool swatch = i + 1 < elements.size() && elements[i + 1].name == "text" &&
                          attribute(elements[i + 1], "class") == "ovp-lt";
      if (swatch) legend.emplace(*series_digit(css, "ovp-b"), unescaped(elements[i + 1].content));
      else drawn.push_back(*series_digit(css, "ovp-b"));
    }
    if (element.name == "path" && series_digit(css, "ovp-c")) drawn.push_back(*series_digit(css, "ovp-c"));
    if (element.name == "circle" && series_digit(css, "ovp-d")) drawn.push_back(*series_digit(css, "ovp-d"));
  }
  if (legend.size() < 2) return;
  for (const auto& [digit, name] : legend) {
    if (std::find(drawn.begin(), drawn.end(), digit) == drawn.end()) continue;
    std::string named = name;
    if (named.ends_with("...")) named.resize(named.size() - 3);
    if (caption.find(as_words(named)) == std::string::npos) {
      faults.push_back("the caption leaves out the drawn series " + quoted(name));
    }
  }
}

// A curve or a dot of a series beyond the plot's frame: cut by its edge, the reader cannot
// tell where it goes. Bars are left out, their legend swatches standing above the frame.
void outside_frame_faults(const Ink& ink, std::vector<std::string>& faults) {
  if (ink.frames.empty()) return;
  constexpr double kTolerance = 0.5;  // coordinates are written to a tenth
  const auto inside = [&](double x, double y) {
    return std::any_of(ink.frames.begin(), ink.frames.end(), [&](const Box& frame) {
      const Box near = frame.grown(kTolerance);
      return x >= near.left && x <= near.right && y >= near.top && y <= near.bottom;
    });
  };
  std::vector<std::string> reported;
  const auto report = [&](const std::string& css, double x, double y) {
    if (std::find(reported.begin(), reported.end(), css) != reported.end()) return;
    reported.push_back(css);
    faults.push_back(css + " runs outside the frame, to " + fixed1(x) + "," + fixed1(y));
  };
  for (const SeriesLine& line : ink.series_lines) {
    for (const auto& [x, y] : {std::pair{line.segment.x1, line.segment.y1}, std::pair{line.segment.x2, line.segment.y2}}) {
      if (!inside(x, y)) report(line.css_class, x, y);
    }
  }
  for (const auto& [css, box] : ink.dots) {
    const double x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    if (!inside(x, y)) report(css, x, y);
  }
}

}  // namespace

std::vector<std::string> figure_layout_faults(std::string_view svg) {
  const std::vector<SvgElement> elements = scan_svg(svg);
  const Ink ink = ink_of(elements);
  std::vector<std::string> faults;
  canvas_and_touch_faults(ink, canvas_of(elements), faults);
  crossing_faults(ink, faults);
  wording_faults(elements, faults);
  lone_point_faults(elements, faults);
  repeated_tick_faults(elements, faults);
  outside_frame_faults(ink, faults);
  unlegended_faults(elements, faults);
  uncaptioned_series_faults(elements, faults);
  coarse_curve_faults(elements, ink, faults);
  alike_bar_label_faults(elements, faults);
  return faults;
}

double least_text_size(std::string_view svg) {
  double least = 0;
  for (const SvgElement& element : scan_svg(svg)) {
    if (element.name != "text") continue;
    const double size = text_element_style(element).size;
    if (least == 0 || size < least) least = size;
  }
  return least;
}

std::vector<std::string> category_colour_faults(std::span<const std::string_view> svgs) {
  std::map<std::string, std::string> hue_of;  // legend name to colour number
  std::vector<std::string> faults;
  for (std::string_view svg : svgs) {
    const std::vector<SvgElement> elements = scan_svg(svg);
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
      const SvgElement& swatch = elements[i];
      const SvgElement& label = elements[i + 1];
      if (swatch.name != "rect" || label.name != "text" || attribute(label, "class") != "ovp-lt") continue;
      const std::string_view css = attribute(swatch, "class").value_or("");
      const auto digit = series_digit(css, "ovp-s") ? series_digit(css, "ovp-s") : series_digit(css, "ovp-b");
      if (!digit) continue;
      const std::string name = unescaped(label.content);
      const auto [known, added] = hue_of.emplace(name, std::string(1, *digit));
      if (!added && known->second != std::string(1, *digit)) {
        faults.push_back("category " + quoted(name) + " takes colour " + known->second + " and colour " + *digit);
      }
    }
  }
  return faults;
}

}  // namespace ov::figures
