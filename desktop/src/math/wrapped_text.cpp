/*
 * Breaks UTF-8 text into lines greedily and draws each line as one ImGui item. The breaking takes
 * its measure as a callback and needs no ImGui itself; the drawing passes in the current font's
 * measure. The lines are views into the caller's text, which must outlive them.
 */
#include "math/wrapped_text.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace orvane::math {

std::vector<std::string_view> wrap_lines(std::string_view text, float width,
                                         const std::function<float(std::string_view)>& measure) {
  std::vector<std::string_view> lines;
  std::size_t paragraph = 0;
  // `<=` gives a text that is empty or ends in "\n" its last empty line: for "a\n" the second pass
  // starts at 2, the text's size.
  while (paragraph <= text.size()) {
    std::size_t end = std::min(text.find('\n', paragraph), text.size());
    std::string_view rest = text.substr(paragraph, end - paragraph);
    while (!rest.empty()) {
      // The longest prefix ending at a space that fits; else the longest prefix that fits.
      std::size_t cut = 0;
      // With width 5 and one unit per byte, "ab cd ef" tries 2, 5 and 8, and keeps a cut of 5.
      for (std::size_t space = rest.find(' '); ; space = rest.find(' ', space + 1)) {
        std::size_t candidate = space == std::string_view::npos ? rest.size() : space;
        if (measure(rest.substr(0, candidate)) > width) break;
        cut = candidate;
        if (space == std::string_view::npos) break;
      }
      if (cut == 0) {
        // One word wider than the line: as many whole characters as fit, at least one.
        std::size_t next = 1;
        while (next < rest.size() && (static_cast<unsigned char>(rest[next]) & 0xC0) == 0x80) ++next;
        // The first character is taken unmeasured, so each pass shortens `rest` and the loop ends
        // even at width 0.
        cut = next;
        while (cut < rest.size()) {
          std::size_t after = cut + 1;
          while (after < rest.size() && (static_cast<unsigned char>(rest[after]) & 0xC0) == 0x80) ++after;
          if (measure(rest.substr(0, after)) > width) break;
          cut = after;
        }
      }
      std::string_view line = rest.substr(0, cut);
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      lines.push_back(line);
      rest.remove_prefix(cut);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    if (rest.empty() && end - paragraph == 0) lines.push_back(std::string_view());
    paragraph = end + 1;
  }
  return lines;
}

void wrapped_text(std::string_view text) {
  ImFont* font = ImGui::GetFont();
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  auto measure = [font](std::string_view s) {
    return font->CalcTextSizeA(ImGui::GetFontSize(), FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
  };
  ImGui::BeginGroup();
  // Without vertical spacing the separate items sit as close as lines of one paragraph.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0.0f));
  for (std::string_view line : wrap_lines(text, width, measure)) {
    ImGui::TextUnformatted(line.data(), line.data() + line.size());
  }
  ImGui::PopStyleVar();
  ImGui::EndGroup();
}

}  // namespace orvane::math
