// The compute and figure re-render workers: detached threads with 64 MiB stacks that post
// one message each on the result channel and then ask the interface for a repaint.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "compute/compute_outcome.h"
#include "compute/figure_image.h"
#include "compute/result_channel.h"
#include "compute/threads.h"
#include "data/input_fields.h"
#include "data/model_document.h"

namespace orvane {

// How figures are drawn: in which theme, at how many pixels a unit of their canvas, on a
// canvas how wide (520 units, or narrower for a narrow window).
struct FigureLook {
  bool dark = false;
  float scale = 2.0f;
  double canvas_width = 520;
  friend bool operator==(const FigureLook&, const FigureLook&) = default;
};

struct ComputedResult {
  ComputeOutcome outcome;
  std::vector<RenderedFigure> figures;
  std::uint64_t generation = 0;
  FigureLook look;  // of the figures' pixels
};

struct FiguresOnly {
  std::vector<RenderedFigure> figures;
  std::uint64_t generation = 0;
  FigureLook look;
};

// Applied only while a capability page is open and its generation is still current.
using ComputeMessage = std::variant<ComputedResult, FiguresOnly>;
using ComputeChannel = ResultChannel<ComputeMessage>;

// Wakes the interface thread; callable from any thread. The window sets it to push an
// event into its loop; an empty hook does nothing.
using RepaintHook = std::function<void()>;

struct ComputeRequest {
  ComputeChannel::Sender sender;
  CapabilityInputs inputs;
  const ModelDescriptor* descriptor = nullptr;
  RepaintHook repaint;
  std::uint64_t generation = 0;
  FigureLook look;  // how to draw its figures
};

// Computes, draws the figures of a solved outcome as the request's look says, posts, asks for
// a repaint.
// A defect thrown inside becomes INTERNAL_ERROR with kStoppedMessage and no figures.
void compute_worker(ComputeRequest request);

// The figures of a page to be drawn again in another look.
struct FigureRedraw {
  ComputeChannel::Sender sender;
  std::vector<RenderedFigure> figures;           // as drawn so far
  std::string request_text;                      // their request, to plan them on another canvas
  const ov::Model& (*get_model)() = nullptr;
  RepaintHook repaint;
  std::uint64_t generation = 0;
  FigureLook look;
};

// Draws the figures again in the look given and posts them: rasterised once more from their
// SVG in another theme or at another scale, planned once more on another canvas width.
void figure_redraw_worker(FigureRedraw redraw);

}  // namespace orvane
