/*
 * Starts pthreads with an explicit stack size and keeps each callable alive for as long as its
 * thread uses it. A detached thread takes over its heap-allocated body and deletes it when done. A
 * ScopedThread keeps the body itself and lends the thread a pointer, so it joins before that body
 * is replaced or freed.
 */
#include "compute/threads.h"

#include <sched.h>

#include <utility>

namespace orvane {

namespace {

void* run_owned_body(void* raw) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(raw));
  (*body)();
  return nullptr;
}

void* run_borrowed_body(void* raw) {
  (*static_cast<std::function<void()>*>(raw))();
  return nullptr;
}

// Starts `entry(argument)` with the program's stack size; false when it could not start.
bool start_thread(pthread_t& thread, bool detached, void* (*entry)(void*), void* argument) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, kWorkerStackBytes);
  if (detached) pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  const bool started = pthread_create(&thread, &attr, entry, argument) == 0;
  pthread_attr_destroy(&attr);
  return started;
}

}  // namespace

unsigned available_parallelism() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Pid 0 means the caller; a mask with 4 processors set gives 4. The call also fails when the
  // kernel's mask is larger than cpu_set_t, which gives 0 too.
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  return static_cast<unsigned>(CPU_COUNT(&allowed));
}

bool spawn_detached(std::function<void()> body) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  pthread_t thread;
  // On failure `owned` still holds the body and frees it. After a successful start the thread may
  // delete the body before release() runs, which does no harm because release() only forgets the
  // pointer.
  if (!start_thread(thread, /*detached=*/true, run_owned_body, owned.get())) return false;
  owned.release();  // the thread deletes it
  return true;
}

// Moving the unique_ptr leaves the callable at its heap address, so a running thread's pointer
// stays valid. Clearing other.running_ keeps two objects from joining one thread.
ScopedThread::ScopedThread(ScopedThread&& other) noexcept
    : body_(std::move(other.body_)), thread_(other.thread_), running_(std::exchange(other.running_, false)) {}

ScopedThread& ScopedThread::operator=(ScopedThread&& other) noexcept {
  if (this != &other) {
    // The thread still running here borrows body_, so it must end before the next line frees that
    // body.
    join();
    body_ = std::move(other.body_);
    thread_ = other.thread_;
    running_ = std::exchange(other.running_, false);
  }
  return *this;
}

bool ScopedThread::start(std::function<void()> body) {
  join();
  body_ = std::make_unique<std::function<void()>>(std::move(body));
  running_ = start_thread(thread_, /*detached=*/false, run_borrowed_body, body_.get());
  if (!running_) body_.reset();
  return running_;
}

ScopedThread ScopedThread::run_aside(std::function<void()> body) {
  ScopedThread thread;
  // A failed start leaves the body with the caller's copy below.
  std::function<void()> fallback = body;
  if (!thread.start(std::move(body))) fallback();
  return thread;
}

void ScopedThread::join() {
  if (!running_) return;
  pthread_join(thread_, nullptr);
  // Makes a later join(), such as the destructor's, a no-op; joining a pthread twice is undefined.
  running_ = false;
  body_.reset();
}

}  // namespace orvane
