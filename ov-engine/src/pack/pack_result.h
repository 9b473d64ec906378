// Value-or-message results of the package readers. A message names what is wrong with the
// package ("no kinds", "bad forms", "k: bad default"); loading stops at the first one.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace ov {

// A failure on its way out, convertible to any PackResult<T>.
struct PackFailure {
  std::string message;
};

template <typename T>
class [[nodiscard]] PackResult {
 public:
  PackResult(T value) noexcept(std::is_nothrow_move_constructible_v<T>)  // NOLINT: implicit
      : state_(std::in_place_index<0>, std::move(value)) {}
  PackResult(PackFailure failure) noexcept  // NOLINT: implicit
      : state_(std::in_place_index<1>, std::move(failure.message)) {}

  [[nodiscard]] bool ok() const noexcept { return state_.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }

  // Only when ok().
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }

  // Only when !ok().
  [[nodiscard]] const std::string& error() const { return std::get<1>(state_); }
  // Hands the message on to a result of another type.
  [[nodiscard]] PackFailure take_failure() && { return {std::get<1>(std::move(state_))}; }

 private:
  std::variant<T, std::string> state_;
};

}  // namespace ov
