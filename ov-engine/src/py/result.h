// Results of script operations: a value, a declined rule, or an error of one kind.
// Script errors travel as values; C++ exceptions are reserved for internal defects.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ov::py {

enum class PyErrorKind : uint8_t {
  Value,         // bad input values; the only kind whose text users see
  ZeroDivision,  // no message
  Overflow,      // no message
  Type,
  Key,           // the message is the key's repr
  Index,         // no message
  Unsupported,   // limits of the runtime
  Other,
};

struct PyError {
  PyErrorKind kind;
  std::string message;  // empty for ZeroDivision, Overflow and Index
  // A Value error of a procedure's input check: the inputs it refuses, and the other
  // inputs whose values set its rule (a bound, a paired length). Empty when unnamed.
  std::vector<std::string> refused = {};
  std::vector<std::string> depends_on = {};

  // Diagnostics only: `Index`, or `Type("a number is required")`.
  std::string debug_text() const;
};

PyError value_error(std::string message);
PyError type_error(std::string message);
PyError key_error(std::string message);
PyError unsupported_error(std::string message);
PyError other_error(std::string message);
PyError zero_division_error();
PyError overflow_error();
PyError index_error();

// Marks that an operator rule does not apply and the next rule is to be tried.
struct Declined {};

// Value, declined, or error. Errors are boxed so a result stays small on the
// success path.
template <class T>
class [[nodiscard]] PyResult {
 public:
  PyResult(T value) : state_(std::move(value)) {}
  PyResult(PyError error) : state_(std::make_unique<PyError>(std::move(error))) {}
  PyResult(Declined) : state_(Declined{}) {}

  bool ok() const { return state_.index() == 0; }
  bool declined() const { return state_.index() == 1; }
  bool failed() const { return state_.index() == 2; }

  T& value() & {
    assert(ok() && "value() of a result that holds none");
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(ok() && "value() of a result that holds none");
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok() && "value() of a result that holds none");
    return std::get<0>(std::move(state_));
  }
  const PyError& error() const {
    assert(failed() && "error() of a result that holds none");
    return *std::get<2>(state_);
  }
  PyError take_error() && {
    assert(failed() && "take_error() of a result that holds none");
    return std::move(*std::get<2>(state_));
  }

 private:
  std::variant<T, Declined, std::unique_ptr<PyError>> state_;
};

// The result of an operation that gives no value.
struct Unit {};
using PyStatus = PyResult<Unit>;

}  // namespace ov::py

// Evaluates a result-returning expression; on error (or a declined rule) returns it
// from the enclosing function, otherwise binds its value to `var`.
#define OV_PY_CONCAT2(a, b) a##b
#define OV_PY_CONCAT(a, b) OV_PY_CONCAT2(a, b)
#define PY_TRY(var, expr) PY_TRY_IMPL(var, expr, OV_PY_CONCAT(py_try_result_, __LINE__))
#define PY_TRY_IMPL(var, expr, tmp)                   \
  auto tmp = (expr);                                  \
  if (tmp.failed()) return std::move(tmp).take_error(); \
  if (tmp.declined()) return ::ov::py::Declined{};     \
  var = std::move(tmp).value()
// Like PY_TRY for results whose value is not needed.
#define PY_CHECK(expr) \
  do {                                                               \
    auto py_check_result = (expr);                                   \
    if (py_check_result.failed()) return std::move(py_check_result).take_error(); \
    if (py_check_result.declined()) return ::ov::py::Declined{};     \
  } while (0)
