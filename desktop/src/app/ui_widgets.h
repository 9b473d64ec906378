// Small drawing helpers shared by the panels: styled labels, links, hover texts, cards
// and frames, rows that wrap, a spinner. ImGui 1.86 has none of these as such. Labels
// wrap as math/wrapped_text.h says.
#pragma once

#include <imgui.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "app/fonts.h"
#include "app/palette.h"
#include "math/wrapped_text.h"

namespace orvane {

// One run of text in its own font and colour, for lines mixing styles.
struct TextRun {
  FontFamily family;
  float size;
  Rgba colour;
  std::string_view text;
};

// A label in a font, size and colour (no colour: the default text colour), wrapped at
// the available width when `wrap` is set.
void styled_text(FontFamily family, float size, std::optional<Rgba> colour, std::string_view text,
                 bool wrap = true);

// A section caption: upper case, "bold" family at 11.5, in `colour`.
void bold_label(Rgba colour, std::string_view text);

// Runs side by side on one baseline; the whole line's rectangle is the last item.
void text_runs(const std::vector<TextRun>& runs);

// A clickable text in the link colour, underlined while hovered. True when clicked.
bool link(const char* id, std::string_view text, float size = text_size::kBody);

// The hover text of the last item.
void hover_text(std::string_view text);

// A button in the button text style (14.0, proportional unless `family` says otherwise)
// with its own minimum size; disabled looks faded.
bool button(const char* label, ImVec2 min_size = ImVec2(0, 0), bool enabled = true,
            FontFamily family = FontFamily::Proportional);
// The width of such a button without a minimum size.
float button_width(const char* label, FontFamily family = FontFamily::Proportional);

// A turning arc as tall as an interactive widget.
void spinner(Rgba colour);

// A filled, optionally stroked box around what is drawn while it lives; its contents
// get the full available width less the margins. Nests.
class Frame {
 public:
  Frame(Rgba fill, std::optional<Rgba> stroke, float rounding, ImVec2 margin);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

 private:
  ImDrawListSplitter splitter_;
  ImVec2 start_;
  float width_;
  ImVec2 margin_;
  Rgba fill_;
  std::optional<Rgba> stroke_;
  float rounding_;
  float saved_work_max_x_;
  float saved_content_max_x_;

 protected:
  bool page_card_ = false;  // noted for keeping the page's place (page_place.h)
};

// A page card: fill `card`, 1-pixel `border`, radius 10, margin 16.
class Card : public Frame {
 public:
  explicit Card(const Palette& palette)
      : Frame(palette.card, palette.border, 10.0f, ImVec2(16.0f, 16.0f)) {
    page_card_ = true;
  }
};

// Narrows the available width to [left + gap, left + gap + width) while it lives.
class ColumnScope {
 public:
  ColumnScope(float gap, float width);
  ~ColumnScope();

 private:
  float saved_work_max_x_;
  float saved_content_max_x_;
  float gap_;
};

// Places items left to right, moving to a new line when the next one would not fit.
class WrapRow {
 public:
  WrapRow();
  void next(float item_width);  // call before each item

 private:
  float right_;
  bool first_ = true;
};

// `count` cells in rows of `columns` equal columns, the last row's spare columns left
// empty; `cell(i)` draws cell i, and `gap` points follow each row.
void grid_ui(const char* id, std::size_t count, int columns, float gap,
             const std::function<void(std::size_t)>& cell);
// The same with each cell drawn in parts (a label, then its field): part p of every cell
// of a row starts at one height, below the tallest part p - 1 of that row.
void grid_ui(const char* id, std::size_t count, int columns, float gap,
             std::initializer_list<std::function<void(std::size_t)>> parts);

// Width of a text in a font.
float text_width(FontFamily family, float size, std::string_view text);

// Vertical space of `points` on top of the usual spacing between two items.
inline void space(float points) {
  ImGui::Dummy(ImVec2(0.0f, points));
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y);
}

}  // namespace orvane
