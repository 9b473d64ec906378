/*
 * Does the work of a request on the calling thread and hands the result over through the request's
 * sender. Exceptions from run_compute and build_figures are reported and turned into a result
 * without figures, so the receiver still gets a message. Sending comes before the repaint request,
 * so that the woken interface can find the message waiting.
 */
#include "compute/workers.h"

#include <algorithm>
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
  // Set before the try block, so a failed result also carries the generation and look it belongs
  // to.
  result.generation = request.generation;
  result.look = request.look;
  // The engine reports refusals as values; what arrives here as an exception is a defect.
  try {
    result.outcome = run_compute(*request.descriptor, request.inputs);
    if (result.outcome.solved) {
      result.figures =
          build_figures(request.descriptor->get_model, result.outcome.request_json, request.look.dark,
                        request.look.scale, nullptr, request.look.canvas_width);
    }
  } catch (...) {
    report_crash(current_exception_text());
    // The exception may come from build_figures after a solved outcome was stored, so that outcome
    // is replaced as well.
    result.outcome = stopped_outcome();
    result.figures.clear();
  }
  request.sender.send(std::move(result));
  ask_repaint(request.repaint);
}

void figure_redraw_worker(FigureRedraw redraw) {
  const FigureLook& look = redraw.look;
  std::vector<RenderedFigure>& figures = redraw.figures;
  const bool same_canvas = std::all_of(figures.begin(), figures.end(), [&](const RenderedFigure& figure) {
    return figure.canvas_width == look.canvas_width;
  });
  // Going from 520 to 400 units plans the figures anew, while a change of theme or scale alone
  // only redoes the pixels from the SVG. Without get_model the old SVG is rasterised even for
  // another width.
  if (!same_canvas && redraw.get_model != nullptr) {
    try {
      figures = build_figures(redraw.get_model, redraw.request_text, look.dark, look.scale, nullptr, look.canvas_width);
    } catch (...) {
      report_crash(current_exception_text());
      figures.clear();
    }
  } else {
    for (RenderedFigure& figure : figures) {
      std::optional<FigureImage> image = rasterize_figure(figure.svg, look.dark, look.scale);
      // A figure that cannot be rasterised keeps its place and SVG, with a null image.
      figure.image = image ? std::make_shared<const FigureImage>(std::move(*image)) : nullptr;
    }
  }
  redraw.sender.send(FiguresOnly{std::move(figures), redraw.generation, look});
  ask_repaint(redraw.repaint);
}

}  // namespace orvane
