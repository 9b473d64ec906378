// The dark and light looks of the interface in ImGui's style terms, and the text
// styles and spacing shared by both.
#pragma once

struct ImGuiStyle;

namespace orvane {

// Replaces the colours and shapes of `style` with the dark or the light look, then
// applies the shared text styles and spacing.
void apply_theme(ImGuiStyle& style, bool dark);

// The stroke around windows such as About.
struct Rgba;
Rgba window_stroke(bool dark);

// Item spacing, button padding and the 26-point minimum height of interactive widgets.
void apply_text_styles(ImGuiStyle& style);

// Vertical frame padding that keeps a widget whose text is `font_size` high at least
// as tall as the minimum interactive height, given the padding the layout asks for.
float frame_padding_y(float font_size, float wanted);

}  // namespace orvane
