// The program's threads: every one has a 64 MiB stack, for the engine's deep recursion.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <memory>

namespace orvane {

inline constexpr std::size_t kWorkerStackBytes = std::size_t{64} << 20;

// The processors this process may run on (its CPU affinity, which containers and taskset
// narrow), or 0 when that cannot be read.
unsigned available_parallelism();

// Runs `body` on a detached thread. False when the thread could not be started (the body
// is then dropped).
bool spawn_detached(std::function<void()> body);

// A thread joined when it goes out of scope (or by join()).
class ScopedThread {
 public:
  ScopedThread() = default;
  ScopedThread(ScopedThread&& other) noexcept;
  ScopedThread& operator=(ScopedThread&& other) noexcept;
  ScopedThread(const ScopedThread&) = delete;
  ScopedThread& operator=(const ScopedThread&) = delete;
  ~ScopedThread() { join(); }

  // Starts `body` on its own thread; where no thread can be started, runs it here, so the
  // work is done either way.
  static ScopedThread run_aside(std::function<void()> body);
  // Starts `body` on its own thread; false (and nothing run) when no thread can be started.
  [[nodiscard]] bool start(std::function<void()> body);
  void join();

 private:
  std::unique_ptr<std::function<void()>> body_;  // at a fixed address while the thread runs
  pthread_t thread_{};
  bool running_ = false;
};

}  // namespace orvane
