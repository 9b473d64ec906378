// The result channel between workers and the interface thread: many senders, one
// receiver drained without blocking. A send after the receiver is gone is dropped.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace orvane {

template <class Message>
class ResultChannel {
  struct State {
    std::mutex mutex;
    std::deque<Message> queue;
    bool receiver_alive = true;
  };

 public:
  // A copyable sending end; every worker holds one.
  class Sender {
   public:
    // False when the receiver is gone and the message was dropped.
    bool send(Message message) const {
      std::lock_guard lock(state_->mutex);
      if (!state_->receiver_alive) return false;
      state_->queue.push_back(std::move(message));
      return true;
    }

   private:
    friend class ResultChannel;
    explicit Sender(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  ResultChannel() : state_(std::make_shared<State>()) {}
  ResultChannel(const ResultChannel&) = delete;
  ResultChannel& operator=(const ResultChannel&) = delete;
  ~ResultChannel() {
    std::lock_guard lock(state_->mutex);
    state_->receiver_alive = false;
    state_->queue.clear();
  }

  [[nodiscard]] Sender sender() const { return Sender(state_); }

  // The oldest message, or nullopt at once when there is none.
  std::optional<Message> try_receive() {
    std::lock_guard lock(state_->mutex);
    if (state_->queue.empty()) return std::nullopt;
    Message message = std::move(state_->queue.front());
    state_->queue.pop_front();
    return message;
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace orvane
