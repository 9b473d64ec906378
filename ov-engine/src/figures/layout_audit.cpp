#include "figures/layout_audit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "figures/figure_text.h"
#include "figures/text_measure.h"

namespace ov::figures {
namespace {

constexpr double kCanvasWidth = 520, kCanvasHeight = 340;
constexpr double kClearance = 3;  // the least gap between two texts side by side

struct Element {
  std::string_view name;
  std::string_view attributes;
  std::string_view content;  // text elements only
};

// The elements of the document in order; the SVG of figures has no comments, CDATA or
// nested text, so a scan for tags is enough.
std::vector<Element> elements_of(std::string_view svg) {
  std::vector<Element> elements;
  for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
    if (at + 1 >= svg.size() || svg[at + 1] == '/') continue;
    const std::size_t end = svg.find('>', at);
    if (end == std::string_view::npos) break;
    const std::string_view tag = svg.substr(at + 1, end - at - 1);
    const std::size_t space = tag.find(' ');
    Element element{tag.substr(0, space), space == std::string_view::npos ? "" : tag.substr(space + 1), {}};
    if (element.name == "text") {
      const std::size_t close = svg.find("</text>", end);
      if (close == std::string_view::npos) break;
      element.content = svg.substr(end + 1, close - end - 1);
    }
    elements.push_back(element);
  }
  return elements;
}

std::optional<std::string_view> attribute(const Element& element, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::string padded = " " + std::string(element.attributes);
  const std::size_t at = padded.find(key);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t start = at + key.size() - 1;  // in attributes, which lack the pad
  const std::size_t end = element.attributes.find('"', start);
  return element.attributes.substr(start, end - start);
}

double number_at(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == ',' || text[pos] == '(')) ++pos;
  double x = NAN;
  const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), x);
  pos = static_cast<std::size_t>(end - text.data());
  return error == std::errc() ? x : NAN;
}

double number_attribute(const Element& element, std::string_view name) {
  const auto text = attribute(element, name);
  if (!text) return NAN;
  std::size_t pos = 0;
  return number_at(*text, pos);
}

std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    bool known = false;
    for (const auto& [entity, c] : kEntities) {
      if (text.substr(i).starts_with(entity)) {
        out += c;
        i += entity.size() - 1;
        known = true;
        break;
      }
    }
    if (!known) out += '&';
  }
  return out;
}

struct TextBox {
  std::string text;
  double left, top, right, bottom;
};

// The font-size of an inline style such as "font-size:12.5px".
std::optional<double> inline_font_size(const Element& element) {
  const std::string_view style = attribute(element, "style").value_or("");
  const std::size_t at = style.find("font-size:");
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t pos = at + 10;
  const double size = number_at(style, pos);
  return std::isfinite(size) ? std::optional<double>(size) : std::nullopt;
}

TextBox box_of(const Element& element) {
  std::optional<double> size;
  if (const double s = number_attribute(element, "font-size"); std::isfinite(s)) size = s;
  const TextStyle style =
      text_style_of_class(attribute(element, "class").value_or(""), size, inline_font_size(element));
  TextBox box{unescaped(element.content), 0, 0, 0, 0};
  const double width = text_width(box.text, style);
  const std::string_view anchor = attribute(element, "text-anchor").value_or("start");
  const double lead = anchor == "middle" ? width / 2 : anchor == "end" ? width : 0;
  const double ascent = text_ascent(style), descent = text_descent(style);
  if (const auto transform = attribute(element, "transform"); transform && transform->starts_with("translate(")) {
    // translate(x,y) rotate(-90): the text runs upwards from (x, y).
    std::size_t pos = 10;
    const double x = number_at(*transform, pos), y = number_at(*transform, pos);
    box.left = x - ascent;
    box.right = x + descent;
    box.bottom = y + lead;
    box.top = box.bottom - width;
    return box;
  }
  const double x = number_attribute(element, "x"), y = number_attribute(element, "y");
  box.left = x - lead;
  box.right = box.left + width;
  box.top = y - ascent;
  box.bottom = y + descent;
  return box;
}

bool touch(const TextBox& a, const TextBox& b) {
  return a.left < b.right + kClearance && b.left < a.right + kClearance && a.top < b.bottom &&
         b.top < a.bottom;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void text_faults(const std::vector<Element>& elements, std::vector<std::string>& faults) {
  std::vector<TextBox> boxes;
  for (const Element& element : elements) {
    if (element.name == "text") boxes.push_back(box_of(element));
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const TextBox& b = boxes[i];
    if (b.left < 0) faults.push_back("text " + quoted(b.text) + " reaches x " + fixed1(b.left) + ", beyond the canvas");
    if (b.right > kCanvasWidth) {
      faults.push_back("text " + quoted(b.text) + " reaches x " + fixed1(b.right) + ", beyond the canvas");
    }
    if (b.top < 0) faults.push_back("text " + quoted(b.text) + " reaches y " + fixed1(b.top) + ", beyond the canvas");
    if (b.bottom > kCanvasHeight) {
      faults.push_back("text " + quoted(b.text) + " reaches y " + fixed1(b.bottom) + ", beyond the canvas");
    }
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      if (touch(b, boxes[j])) faults.push_back("texts " + quoted(b.text) + " and " + quoted(boxes[j].text) + " touch");
    }
  }
}

// The series number of a path or dot class: "ovp-c" and "ovp-d" 1, "ovp-c3" 3.
std::optional<char> series_digit(std::string_view css_class, std::string_view prefix) {
  if (!css_class.starts_with(prefix)) return std::nullopt;
  const std::string_view rest = css_class.substr(prefix.size());
  if (rest.empty()) return '1';
  if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '4') return rest[0];
  return std::nullopt;
}

// A subpath of one move and no line draws nothing, so its point needs a dot of the same
// series at the same place.
void lone_point_faults(const std::vector<Element>& elements, std::vector<std::string>& faults) {
  for (const Element& path : elements) {
    if (path.name != "path") continue;
    const std::string_view css = attribute(path, "class").value_or("");
    const auto digit = series_digit(css, "ovp-c");
    const auto d = attribute(path, "d");
    if (!digit || !d) continue;
    std::size_t lost = 0;
    std::string first;
    for (std::size_t at = d->find('M'); at != std::string_view::npos;) {
      std::size_t pos = at + 1;
      const double x = number_at(*d, pos), y = number_at(*d, pos);
      const std::size_t next = d->find('M', pos);
      const std::string_view subpath = d->substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
      at = next;
      if (subpath.find('L') != std::string_view::npos) continue;
      const bool dotted = std::any_of(elements.begin(), elements.end(), [&](const Element& dot) {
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

}  // namespace

std::vector<std::string> figure_layout_faults(std::string_view svg) {
  const std::vector<Element> elements = elements_of(svg);
  std::vector<std::string> faults;
  text_faults(elements, faults);
  lone_point_faults(elements, faults);
  return faults;
}

std::vector<std::string> category_colour_faults(std::span<const std::string_view> svgs) {
  std::map<std::string, std::string> hue_of;  // legend name to colour number
  std::vector<std::string> faults;
  for (std::string_view svg : svgs) {
    const std::vector<Element> elements = elements_of(svg);
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
      const Element& swatch = elements[i];
      const Element& label = elements[i + 1];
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
