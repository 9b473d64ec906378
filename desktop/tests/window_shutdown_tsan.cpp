// The window-closing rounds of window_shutdown_test.cpp as a program of its own, built with
// ThreadSanitizer over the repaint path and the shell's SDL teardown. The engine is not in
// it (an uninstrumented engine would only blur the report), so stand-in workers post their
// result and ask for repaints as compute workers do; they keep asking until the window has
// closed, and once more after, so that requests meet the teardown in every round.
#include <cstdio>

#include "app/repaint.h"
#include "compute/result_channel.h"
#include "compute/threads.h"
#include "window_shutdown_rounds.h"

int main() {
  using namespace orvane;
  ResultChannel<int> channel;
  const auto start = [&](shutdown_rounds::WorkerLink link) {
    return spawn_detached([link, sender = channel.sender()] {
      sender.send(link.index);
      if (link.index % 2 == 1) link.window_closing.wait();
      for (int k = 0; k < 1000 && repaint_event_type() != 0; ++k) request_repaint();
      request_repaint();
      link.running->finished();
    });
  };
  if (const auto fault = shutdown_rounds::close_with_computations_running(20, 40, start)) {
    std::fprintf(stderr, "window shutdown: %s\n", fault->c_str());
    return 1;
  }
  std::puts("window shutdown: 20 rounds of 40 computations, no hang");
  return 0;
}
