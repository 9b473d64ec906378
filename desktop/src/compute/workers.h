// The compute and figure re-render workers: detached threads with 64 MiB stacks that post
// one message each on the result channel and then ask the interface for a repaint.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "compute/compute_outcome.h"
#include "compute/figure_image.h"
#include "compute/result_channel.h"
#include "compute/threads.h"
#include "data/input_fields.h"
#include "data/model_document.h"

namespace orvane {

struct ComputedResult {
  ComputeOutcome outcome;
  std::vector<RenderedFigure> figures;
  std::uint64_t generation = 0;
  bool dark = false;  // the theme of the figures' pixels
};

struct FiguresOnly {
  std::vector<RenderedFigure> figures;
  std::uint64_t generation = 0;
  bool dark = false;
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
  bool dark = false;
};

// Computes, draws the figures of a solved outcome at scale 2, posts, asks for a repaint.
// A defect thrown inside becomes INTERNAL_ERROR with kStoppedMessage and no figures.
void compute_worker(ComputeRequest request);

// Draws the figures again in the new theme at scale 2 and posts them.
void figure_rerender_worker(ComputeChannel::Sender sender, std::vector<RenderedFigure> figures,
                            RepaintHook repaint, std::uint64_t generation, bool dark);

}  // namespace orvane
