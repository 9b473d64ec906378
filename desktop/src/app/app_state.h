// The whole state of the windowed application, apart from drawing: the page shown, the
// result channel, the question and search texts and the one-shot requests between panels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/figure_texture.h"
#include "app/focus_ring.h"
#include "app/page_place.h"
#include "compute/compute_outcome.h"
#include "compute/workers.h"
#include "data/input_fields.h"
#include "data/model_document.h"
#include "search/question_adapter.h"

namespace orvane {

// A (model id, capability key) pair; the id refers to program-lifetime text.
struct CapabilityRef {
  std::string_view model_id;
  std::string key;
  friend bool operator==(const CapabilityRef&, const CapabilityRef&) = default;
};

struct CapabilityPage {
  std::string key;
  std::string title;  // the capability's name, else the key with "_" as spaces
  std::string topic;  // first catalogue topic listing the key; may be empty
  CapabilityInputs inputs;
  std::vector<FigureTexture> figure_textures;
  std::optional<ComputeOutcome> outcome;  // request_json moved to request_text
  std::optional<std::string> request_text;
  const ModelDescriptor* descriptor = nullptr;
  const CapData* cap_data = nullptr;  // null when the model index has no data for the key
  FigureLook textures_look;           // how the figures were drawn
  bool redraw_pending = false;        // the figures are being drawn again
  bool busy = false;                  // a computation of the current generation runs
  bool reveal_outcome = false;        // bring the next drawn outcome's head into view
  bool filled_from_question = false;  // the inputs hold what a question gave, not the example
  bool answer_as_read = false;        // the computation running or shown took them as it gave them
  // Why a paste into a field was refused: the field's name and the reason, shown under the
  // field until its text changes.
  std::optional<std::pair<std::string, std::string>> refused_paste;
};

struct HomePage {};
struct ModelPage {
  std::string_view model_id;
};
using Page = std::variant<HomePage, ModelPage, CapabilityPage>;

// What the application asks of the world outside its state; tests replace these.
struct AppServices {
  // Starts a compute worker on its own thread; false when it could not start.
  std::function<bool(ComputeRequest)> start_compute;
  // Starts a figure redraw worker; false when it could not.
  std::function<bool(FigureRedraw)> start_redraw;
  // Turns figures into interface textures (interface thread).
  std::function<std::vector<FigureTexture>(std::vector<RenderedFigure>)> upload;
  // Reads a trimmed question.
  std::function<AskResult(std::string_view)> ask;
  // Wakes the interface thread; handed to every worker.
  RepaintHook repaint;
  // Told of every result a page takes (empty: nobody listens).
  std::function<void(const CapabilityPage&)> on_result;
};

// Worker threads, texture uploads and the question reader of the real program. With
// ORVANE_REPORT_RESULTS set, every result a page takes is written to stderr as one line:
// "result {request} -> {outcome} {name}={digits} ... refused={fields} message={message}"
// (the last two for a refusal), for tests that watch the window.
AppServices default_app_services();

struct App {
  Page page = HomePage{};
  std::unique_ptr<ComputeChannel> channel = std::make_unique<ComputeChannel>();
  ComputeChannel::Sender result_tx = channel->sender();
  std::string query;
  std::string question;
  // Why the last paste into the question box pasted nothing; shown under it until it changes.
  std::optional<std::string> question_paste_refusal;
  std::optional<QuestionReading> reading;
  std::optional<AskMessage> ask_message;
  // What could not be done as the command line asked; shown until another page opens.
  std::optional<std::string> notice;
  std::optional<std::string> focus_input;
  std::optional<CapabilityRef> question_target;
  std::optional<CapabilityRef> reveal_capability;
  std::size_t selected_hit = 0;
  std::uint64_t generation = 0;
  bool dark = true;
  bool focus_search = false;
  // One-shot request: give the question box the keys (Ctrl+L, or typing with nothing focused).
  std::optional<OnTakingKeys> focus_question;
  FocusRing focus_ring;
  bool about_open = false;
  bool scroll_to_top = false;
  int top_held_frames = 0;    // frames the page is still held at its top after scroll_to_top
  PagePlace page_place;       // the reader's place, kept while the page's width changes
  float page_width = 0.0f;    // the page column's room in the frame before
  float side_width = 330.0f;  // the side panel's width while the program runs
  // The size figures were last shown at: device pixels a unit of their canvas took, and the
  // canvas width their cards ask for.
  float figure_scale = 2.0f;
  double figure_canvas_width = 520;
  AppServices services;
};

inline CapabilityPage* capability_page(App& app) { return std::get_if<CapabilityPage>(&app.page); }

}  // namespace orvane
