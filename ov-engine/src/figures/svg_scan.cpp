/*
 * Reads SVG text in one pass from tag to tag and measures the text elements it finds. The scan
 * yields a flat list in document order, with group depth tracked only to know which clip region is
 * in force. The elements hold views into the scanned text, which must outlive them. Attributes are
 * parsed only when asked for, and style and box are worked out from them on demand.
 */
#include "figures/svg_scan.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace ov::figures {
namespace {

// Reads one number and leaves `pos` behind it, so repeated calls walk through a list such as
// "12,-4". Leading blanks, commas and opening brackets are skipped because from_chars accepts none
// of them; a unit such as "px" simply ends the number. Text that is no number gives NaN.
double number_at(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == ',' || text[pos] == '(')) ++pos;
  double x = NAN;
  const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), x);
  pos = static_cast<std::size_t>(end - text.data());
  return error == std::errc() ? x : NAN;
}

// The font-size of an inline style such as "font-size:12.5px".
std::optional<double> inline_font_size(const SvgElement& element) {
  const std::string_view style = attribute(element, "style").value_or("");
  const std::size_t at = style.find("font-size:");
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t pos = at + 10;
  const double size = number_at(style, pos);
  return std::isfinite(size) ? std::optional<double>(size) : std::nullopt;
}

// A missing or unknown anchor counts as start, which is SVG's own default.
TextAnchor anchor_of(const SvgElement& element) {
  const std::string_view anchor = attribute(element, "text-anchor").value_or("start");
  return anchor == "middle" ? TextAnchor::Middle : anchor == "end" ? TextAnchor::End : TextAnchor::Start;
}

bool holds_text(std::string_view name) { return name == "text" || name == "title" || name == "desc"; }

}  // namespace

std::vector<SvgElement> scan_svg(std::string_view svg) {
  std::vector<SvgElement> elements;
  std::optional<Box> defined_clip, clip;  // the last clip path's rectangle; the one in force
  bool in_clip_path = false;
  std::size_t clipped_groups = 0, groups = 0;  // clipped groups end their clip when they close
  // The next search starts just behind this '<', so the closing tag of a text element is met too
  // and passed over below.
  for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
    const std::size_t end = svg.find('>', at);
    if (end == std::string_view::npos) break;
    std::string_view tag = svg.substr(at + 1, end - at - 1);
    if (tag.starts_with('/')) {
      if (tag == "/clipPath") in_clip_path = false;
      if (tag == "/g" && groups > 0) {
        // The depth before the decrement is compared: if the second open group set the clip,
        // `groups` is 2 when that group closes. The end entry is added after the reset, so it
        // carries no clip, just as the group's opening entry does.
        if (groups-- == clipped_groups) {
          clipped_groups = 0;
          clip.reset();
        }
        elements.push_back({"/g", {}, {}, clip});
      }
      continue;
    }
    if (tag.ends_with('/')) tag.remove_suffix(1);
    const std::size_t space = tag.find(' ');
    SvgElement element{tag.substr(0, space), space == std::string_view::npos ? "" : tag.substr(space + 1), {}, clip};
    // The content runs to the matching closing tag. If that tag is absent, the scan ends and
    // returns the elements found before this one.
    if (holds_text(element.name)) {
      const std::string close = "</" + std::string(element.name) + ">";
      const std::size_t closing = svg.find(close, end);
      if (closing == std::string_view::npos) break;
      element.content = svg.substr(end + 1, closing - end - 1);
    }
    if (element.name == "clipPath") in_clip_path = true;
    // The rectangle of a clip path must come before the group that uses it, since the group takes
    // the last one defined without comparing ids.
    if (element.name == "rect" && in_clip_path) {
      const double x = number_attribute(element, "x"), y = number_attribute(element, "y");
      defined_clip = Box{x, y, x + number_attribute(element, "width"), y + number_attribute(element, "height")};
      continue;  // no ink of its own
    }
    if (element.name == "g") {
      ++groups;
      // Inside a clipped group a further clip-path changes nothing: the outer region holds until
      // its own group closes.
      if (attribute(element, "clip-path") && defined_clip && clipped_groups == 0) {
        clipped_groups = groups;
        clip = defined_clip;
      }
    }
    elements.push_back(element);
  }
  return elements;
}

std::optional<std::string_view> attribute(const SvgElement& element, std::string_view name) {
  const std::string_view attributes = element.attributes;
  for (std::size_t at = attributes.find(name); at != std::string_view::npos; at = attributes.find(name, at + 1)) {
    // A match must start a name and be followed by ="; otherwise "width" would be found inside
    // "stroke-width".
    const bool starts_name = at == 0 || attributes[at - 1] == ' ';
    const std::size_t quote = at + name.size();
    if (!starts_name || attributes.substr(quote, 2) != "=\"") continue;
    const std::size_t closing = attributes.find('"', quote + 2);
    if (closing == std::string_view::npos) return std::nullopt;
    return attributes.substr(quote + 2, closing - quote - 2);
  }
  return std::nullopt;
}

double number_attribute(const SvgElement& element, std::string_view name) {
  const auto text = attribute(element, name);
  if (!text) return NAN;
  std::size_t pos = 0;
  return number_at(*text, pos);
}

// One pass, so a replaced character is not read again: "&amp;lt;" becomes "&lt;", not "<".
std::string unescaped(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool known = false;
    for (const auto& [entity, c] : kEntities) {
      if (text[i] == '&' && text.substr(i).starts_with(entity)) {
        out += c;
        i += entity.size() - 1;
        known = true;
        break;
      }
    }
    if (!known) out += text[i];
  }
  return out;
}

TextStyle text_element_style(const SvgElement& text) {
  std::optional<double> size;
  if (const double s = number_attribute(text, "font-size"); std::isfinite(s)) size = s;
  return text_style_of_class(attribute(text, "class").value_or(""), size, inline_font_size(text));
}

Box text_element_box(const SvgElement& text) {
  const TextStyle style = text_element_style(text);
  const std::string content = unescaped(text.content);
  if (const auto transform = attribute(text, "transform"); transform && transform->starts_with("translate(")) {
    // translate(x,y) rotate(-90): the text runs upwards from (x, y).
    std::size_t pos = 10;
    // Both calls advance `pos`, so x has to be read before y. The rotation itself is not read: a
    // transform that starts with "translate(" is taken as upright text.
    const double x = number_at(*transform, pos), y = number_at(*transform, pos);
    return upright_text_box(content, style, x, y, anchor_of(text));
  }
  return text_box(content, style, number_attribute(text, "x"), number_attribute(text, "y"), anchor_of(text));
}

}  // namespace ov::figures
