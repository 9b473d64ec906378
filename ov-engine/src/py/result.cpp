/*
 * Builds the errors that script operations return as values, and their diagnostic text. Each
 * helper fixes the kind and leaves refused and depends_on empty.
 */
#include "py/result.h"

namespace ov::py {

namespace {
// Indexed by the numeric value of PyErrorKind, so the order must match the enum; a new kind needs
// its name at the same position.
constexpr const char* kKindNames[] = {"Value",    "ZeroDivision", "Overflow",    "Type",
                                      "Key",      "Index",        "Unsupported", "Other"};
}  // namespace

std::string PyError::debug_text() const {
  std::string text = kKindNames[static_cast<size_t>(kind)];
  // These kinds carry no message and print bare; another kind with an empty message still prints
  // its quotes, as in Type("").
  if (kind == PyErrorKind::ZeroDivision || kind == PyErrorKind::Overflow ||
      kind == PyErrorKind::Index) {
    return text;
  }
  return text + "(\"" + message + "\")";
}

PyError value_error(std::string message) { return {PyErrorKind::Value, std::move(message)}; }
PyError type_error(std::string message) { return {PyErrorKind::Type, std::move(message)}; }
PyError key_error(std::string message) { return {PyErrorKind::Key, std::move(message)}; }
PyError unsupported_error(std::string message) {
  return {PyErrorKind::Unsupported, std::move(message)};
}
PyError other_error(std::string message) { return {PyErrorKind::Other, std::move(message)}; }
PyError zero_division_error() { return {PyErrorKind::ZeroDivision, {}}; }
PyError overflow_error() { return {PyErrorKind::Overflow, {}}; }
PyError index_error() { return {PyErrorKind::Index, {}}; }

}  // namespace ov::py
