/*
 * Wraps the markup of one drawing in a complete SVG element and files it at the end of the
 * caller's list. The list's length supplies the figure's number, and every id and the slug derive
 * from that number and the base. The caption is finished first because it serves both the
 * description element and the stored figure. The drawing's strings are moved from, so each is read
 * for the last time where it is moved.
 */
#include "figures/svg_document.h"

#include "figures/canvas.h"
#include "figures/figure_text.h"

namespace ov::figures {

// Eight-digit colours end in their opacity: 99 is 153 of 255, or 60%, and 40 is about 25%.
const std::string_view kFigureStyleSheet =
    ".ovp-g{stroke:#8a879455;stroke-width:1}"
    ".ovp-f{fill:none;stroke:#8a8794}"
    ".ovp-t{fill:#85828f;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
    ".ovp-l{fill:#7f7c8a;font-size:15px;font-weight:600}"
    ".ovp-c{fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round}"
    ".ovp-c2,.ovp-c3,.ovp-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}"
    ".ovp-c2{stroke:#18a874}"
    ".ovp-c3{stroke:#7a5cf0}"
    ".ovp-c4{stroke:#8a8794;stroke-width:1.8}"
    ".ovp-m{fill:#18a874;stroke:#8a8794;stroke-width:1}"
    ".ovp-mt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;"
    "font-weight:600}"
    ".ovp-d{fill:#e0306f}"
    ".ovp-d2{fill:#18a874}"
    ".ovp-d3{fill:#7a5cf0}"
    ".ovp-d4{fill:#8a8794}"
    ".ovp-b{fill:#e0306f99}"
    ".ovp-b2{fill:#18a87499}"
    ".ovp-b3{fill:#7a5cf099}"
    ".ovp-b4{fill:#8a879473}"
    ".ovp-s{fill:#e0306f40}"
    ".ovp-s2{fill:#18a87440}"
    ".ovp-s3{fill:#7a5cf040}"
    ".ovp-s4{fill:#8a879440}"
    ".ovp-bt{fill:#7f7c8a;font-size:13px;font-weight:600}"
    ".ovp-lt{fill:#7f7c8a;font-size:13px}"
    ".ovp-k{fill:none;stroke:#8a8794;stroke-width:2}"
    ".ovp-vt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px}"
    ".ovp-hp{fill:#e0306f}"
    ".ovp-hn{fill:#7a5cf0}"
    ".ovp-ht{fill:#7f7c8a;font-family:ui-monospace,Menlo,Consolas,monospace}";

namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty one is found at every position and the
// loop would not end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos;
       pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

}  // namespace

void assemble_svg(std::string_view caption_suffix, std::string_view base,
                  std::vector<Figure>& figures, std::optional<DrawnFigure> drawn) {
  if (!drawn || figures.size() >= kMaxFigures) return;
  // With two figures in the list this is "3"; ids stay distinct as long as figures of one base go
  // to the same list.
  const std::string n = std::to_string(figures.size() + 1);
  const std::string id = "ovr-" + std::string(base) + "-" + n;
  std::string caption = drawn->caption + std::string(caption_suffix);
  std::string svg;
  // The 600 bytes are room for the tags, ids and texts; a longer document just makes the string
  // grow.
  svg.reserve(drawn->body.size() + kFigureStyleSheet.size() + 600);
  const std::string width = short_number(canvas_width()), height = short_number(kCanvasHeight);
  svg += "<svg class=\"ovp\" viewBox=\"0 0 " + width + " " + height + "\" role=\"img\" aria-labelledby=\"" + id +
         "-t\" aria-describedby=\"" + id +
         "-d\" xmlns=\"http://www.w3.org/2000/svg\" font-family=\"system-ui, sans-serif\" "
         "font-size=\"12\" width=\"" + width + "\" height=\"" + height + "\"><style>";
  svg += kFigureStyleSheet;
  // Title and caption are plain text and are escaped here; the body below goes in as markup, so
  // its own texts must already be escaped.
  svg += "</style><title id=\"" + id + "-t\">" + xml_escape(drawn->title) + "</title><desc id=\"" +
         id + "-d\">" + xml_escape(caption) + "</desc>";
  svg += replace_all(std::move(drawn->body), "CLIPID", id + "-k");
  svg += "</svg>";
  figures.push_back(Figure{std::string(base) + "-live-" + n, std::move(drawn->title),
                           std::move(svg), std::move(caption)});
}

}  // namespace ov::figures
