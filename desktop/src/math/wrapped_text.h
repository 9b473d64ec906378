// Text wrapped at the available width, for labels and for the conditions shown as text.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace orvane::math {

// `text` broken into lines no wider than `width`: at spaces, and inside a word only when
// the word alone is wider; "\n" always breaks. Never breaks after "." or "," as ImGui does.
std::vector<std::string_view> wrap_lines(std::string_view text, float width,
                                         const std::function<float(std::string_view)>& measure);

// Draws `text` in the current font and colour as lines wrapped at the available width,
// one group whose lines start where the cursor stands.
void wrapped_text(std::string_view text);

}  // namespace orvane::math
