// Closing the window while computations run: the shell's SDL teardown (WindowHandles) with
// workers that ask for repaints before, during and after it. SDL runs on its dummy video
// driver, so no display is needed. Shared by the desktop tests (real compute workers) and
// by a small program built under ThreadSanitizer (stand-in workers).
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "app/repaint.h"
#include "app/window_handles.h"

namespace orvane::shutdown_rounds {

// The computations of one round still running; shared with the workers, which may outlive
// a round that gave up on them.
class Running {
 public:
  explicit Running(int count) : count_(count) {}
  void finished() {
    const std::lock_guard lock(mutex_);
    if (--count_ == 0) all_done_.notify_all();
  }
  // The number still running once all have finished or the time is up.
  int wait(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    all_done_.wait_for(lock, limit, [this] { return count_ == 0; });
    return count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable all_done_;
  int count_;
};

struct WorkerLink {
  int index = 0;
  // Odd workers hold their repaint until the window starts closing: they finish during or
  // after the teardown. Even ones ask at once, as the open window expects.
  std::shared_future<void> window_closing;
  std::shared_ptr<Running> running;  // call finished() once, at the worker's very end
};

// Starts one worker on its own thread; false when it could not start.
using StartWorker = std::function<bool(WorkerLink link)>;

// Runs `rounds` rounds of `workers` computations each; what went wrong, or nothing.
inline std::optional<std::string> close_with_computations_running(int rounds, int workers,
                                                                  const StartWorker& start) {
  constexpr auto kHangLimit = std::chrono::seconds(60);
  for (int round = 0; round < rounds; ++round) {
    const std::string in_round = " (round " + std::to_string(round + 1) + ")";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // SDL_Quit clears every hint
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      return std::string("SDL did not start: ") + SDL_GetError();
    }
    auto handles = std::make_unique<WindowHandles>();  // SDL_Quit on every way out
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "dummy") return "SDL chose another video driver" + in_round;
    handles->window = SDL_CreateWindow("shutdown", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (handles->window == nullptr) return std::string("no window: ") + SDL_GetError();
    register_repaint_event();
    const Uint32 repaint = repaint_event_type();
    if (repaint == 0) return "no repaint event type" + in_round;

    std::promise<void> closing;
    const std::shared_future<void> window_closing = closing.get_future().share();
    auto running = std::make_shared<Running>(workers);
    for (int i = 0; i < workers; ++i) {
      if (!start(WorkerLink{i, window_closing, running})) running->finished();
    }
    // The open window is woken by the workers that finish first.
    bool woken = false;
    const Uint32 give_up = SDL_GetTicks() + 30000;
    SDL_Event event;
    while (!woken && SDL_GetTicks() < give_up) {
      if (SDL_WaitEventTimeout(&event, 100) != 0 && event.type == repaint) woken = true;
    }
    if (!woken) return "no repaint reached the open window" + in_round;

    closing.set_value();  // the held workers go on now, racing the teardown
    handles.reset();
    if (repaint_event_type() != 0) return "the repaint path stayed open after the window closed" + in_round;
    const int left = running->wait(kHangLimit);
    if (left != 0) return std::to_string(left) + " computations hung after the window closed" + in_round;
  }
  return std::nullopt;
}

}  // namespace orvane::shutdown_rounds
