// The panels and page parts drawn each frame. Each takes the frame's context; clicks are
// recorded while drawing and acted on after the part has been drawn.
#pragma once

#include <optional>
#include <vector>

#include "app/app_state.h"
#include "app/frame_input.h"
#include "app/palette.h"
#include "app/reading_shown.h"
#include "search/search_hit.h"

namespace orvane {

struct FrameContext {
  App& app;
  const Palette& palette;
  const FrameInput& keys;
};

// Top bar: brand word, question box with Ask, theme switch and About.
void top_bar_ui(FrameContext& frame);
// Contents of the About window.
void about_window_ui(const Palette& palette);

// Side panel: the search box and, below it, the results or the topic list.
void search_box_ui(FrameContext& frame);
// "Closest capabilities:" and one link per hit; a click writes `chosen`.
void search_results_ui(Rgba colour, const std::vector<SearchHit>& hits,
                       std::optional<CapabilityRef>& chosen);

// The central page body inside its column.
void capability_page_ui(FrameContext& frame);

// The model overview of the Home and Model pages.
void capability_grid_ui(FrameContext& frame, std::string_view model_id);

// How large a page's figures are shown: the pixels a unit of a figure's canvas takes (the
// largest over the figures; 0 without figures), and the canvas width their cards ask for.
struct FiguresShown {
  float scale = 0.0f;
  double canvas_width = 520;
};
// The outcome, explanation and figures of a capability page; with `bring_into_view`, the
// page scrolls (as little as it can) until the outcome card's head is in sight.
FiguresShown outcome_sections_ui(const CapabilityPage& page, FrameContext& frame, bool bring_into_view);

// The card of an unread question; a suggestion click writes `chosen`.
void ask_message_ui(const App& app, const Palette& palette, std::optional<CapabilityRef>& chosen);
// Whether the page echoes the question it was opened from.
bool shows_question_echo(const App& app, const CapabilityPage& page, const QuestionReading& reading);
// The echo card of a page opened from a question; another reading's click writes `chosen`.
void question_echo_ui(const App& app, const CapabilityPage& page, const QuestionReading& reading,
                      const Palette& palette, std::optional<CapabilityRef>& chosen);
// The question's reading, under an answer or on a form: a caption, a line per value read
// and one of the defaults taken; nothing when there is neither.
void question_reading_ui(const ReadingShown& shown, const Palette& palette);

}  // namespace orvane
