/*
 * Binds the application's service hooks to detached worker threads, the texture upload, the
 * question reader and the repaint request, plus an optional stderr line per result.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/repaint.h"

namespace orvane {

namespace {

// Dereferences page.outcome unchecked, so it must run after the outcome is stored, as
// apply_results does before calling on_result.
void report_result(const CapabilityPage& page) {
  std::string line = "result " + page.request_text.value_or("") + " -> " + page.outcome->outcome;
  for (const DisplayRow& row : page.outcome->rows) line += " " + row.name + "=" + row.exact;
  // The fields the page outlines, and the message the outcome card shows, on one line.
  const std::vector<std::string>& refused = page.outcome->invalid_fields;
  // Refused fields a and b add " refused=a,b"; an empty list adds nothing.
  for (std::size_t i = 0; i < refused.size(); ++i) line += (i == 0 ? " refused=" : ",") + refused[i];
  if (!page.outcome->solved && !page.outcome->message.empty()) {
    std::string message = page.outcome->message;
    std::replace(message.begin(), message.end(), '\n', ' ');
    line += " message=" + message;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

AppServices default_app_services() {
  AppServices services;
  services.start_compute = [](ComputeRequest request) {
    // Without mutable the captured request would be const and could not be moved out to the
    // worker.
    return spawn_detached([request = std::move(request)]() mutable { compute_worker(std::move(request)); });
  };
  services.start_redraw = [](FigureRedraw redraw) {
    redraw.repaint = request_repaint;
    return spawn_detached([redraw = std::move(redraw)]() mutable { figure_redraw_worker(std::move(redraw)); });
  };
  services.upload = upload_figure_textures;
  services.ask = [](std::string_view question) { return ask_in_words(question); };
  services.repaint = request_repaint;
  // Only the variable's presence counts, so an empty value also turns reporting on; otherwise
  // on_result stays empty and apply_results skips it.
  if (std::getenv("ORVANE_REPORT_RESULTS") != nullptr) services.on_result = report_result;
  return services;
}

}  // namespace orvane
