// Closing the window while computations run: the app's compute workers, started as the app
// starts them, finish before, during and after the shell's teardown; none may crash or
// hang on SDL once it has quit. (The same rounds run under ThreadSanitizer in
// window-shutdown-tsan.)
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/repaint.h"
#include "compute/workers.h"
#include "data/model_document.h"
#include "window_shutdown_rounds.h"

namespace orvane {
namespace {

TEST(WindowShutdown, ComputationsFinishingAfterTheWindowClosedNeitherCrashNorHang) {
  const AppServices services = default_app_services();
  const RepaintHook app_repaint = services.repaint;
  ComputeChannel channel;
  const auto start = [&](shutdown_rounds::WorkerLink link) {
    CapabilityInputs inputs;
    inputs.key = "annuity_rate";  // no values: a quick NEEDS_INPUT
    const RepaintHook repaint = [link, app_repaint] {
      if (link.index % 2 == 1) link.window_closing.wait();
      app_repaint();
      link.running->finished();
    };
    return services.start_compute(ComputeRequest{channel.sender(), std::move(inputs), &model_descriptors()[0],
                                                 repaint, 1, FigureLook{}});
  };
  const std::optional<std::string> fault = shutdown_rounds::close_with_computations_running(20, 40, start);
  EXPECT_EQ(fault.value_or(""), "");
}

}  // namespace
}  // namespace orvane
