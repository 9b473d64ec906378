// Value-or-message results: a step that can fail returns its value, or the message
// text that says what is wrong; nothing throws. The solver turns a message into an
// outcome ("no value for x"), the model's start-up treats one as fatal ("no kinds").
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace ov {

// A failure on its way out, convertible to any MessageResult<T>.
struct MessageFailure {
  std::string message;
};

template <typename T>
class [[nodiscard]] MessageResult {
 public:
  MessageResult(T value) noexcept(std::is_nothrow_move_constructible_v<T>)  // NOLINT: implicit
      : state_(std::in_place_index<0>, std::move(value)) {}
  MessageResult(MessageFailure failure) noexcept  // NOLINT: implicit
      : state_(std::in_place_index<1>, std::move(failure.message)) {}

  [[nodiscard]] bool ok() const noexcept { return state_.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }

  // Only when ok().
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  // Only when !ok().
  [[nodiscard]] const std::string& error() const { return std::get<1>(state_); }
  // Hands the message on to a result of another type.
  [[nodiscard]] MessageFailure take_failure() && { return {std::get<1>(std::move(state_))}; }

 private:
  std::variant<T, std::string> state_;
};

}  // namespace ov
