#include "compute/workers.h"

#include <memory>

#include "compute/compute_bridge.h"
#include "compute/crash_report.h"
#include "compute/figures.h"
#include "compute/rasterize.h"

namespace orvane {

namespace {

ComputeOutcome stopped_outcome() {
  ComputeOutcome out;
  out.outcome = "INTERNAL_ERROR";
  out.message = kStoppedMessage;
  return out;
}

void ask_repaint(const RepaintHook& repaint) {
  if (repaint) repaint();
}

}  // namespace

void compute_worker(ComputeRequest request) {
  ComputedResult result;
  result.generation = request.generation;
  result.dark = request.dark;
  // The engine reports refusals as values; what arrives here as an exception is a defect.
  try {
    result.outcome = run_compute(*request.descriptor, request.inputs);
    if (result.outcome.solved) {
      result.figures =
          build_figures(request.descriptor->get_model, result.outcome.request_json, request.dark, 2.0f);
    }
  } catch (...) {
    report_crash(current_exception_text());
    result.outcome = stopped_outcome();
    result.figures.clear();
  }
  request.sender.send(std::move(result));
  ask_repaint(request.repaint);
}

void figure_rerender_worker(ComputeChannel::Sender sender, std::vector<RenderedFigure> figures,
                            RepaintHook repaint, std::uint64_t generation, bool dark) {
  for (RenderedFigure& figure : figures) {
    std::optional<FigureImage> image = rasterize_figure(figure.svg, dark, 2.0f);
    figure.image = image ? std::make_shared<const FigureImage>(std::move(*image)) : nullptr;
  }
  sender.send(FiguresOnly{std::move(figures), generation, dark});
  ask_repaint(repaint);
}

}  // namespace orvane
