// A strict reader that walks a JSON text token by token, for the built-in documents whose
// rules the parsed tree cannot check: a member given twice, a record in object or array
// form, a depth limit that counts from the document's top. Values held as they are
// (formula trees) and texts are handed to the engine's JSON reader, so numbers keep their
// written digits and escapes are decoded in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace orvane {

// The first fault of a reading; callers catch it at their boundary.
class DocumentFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonCursor {
 public:
  // Arrays and objects nested this deep (the top counting as 1) are a fault.
  static constexpr std::size_t kDepthLimit = 128;

  explicit JsonCursor(std::string_view text) : text_(text) {}

  // The next character after blanks, or '\0' at the end.
  char peek();
  // Consumes the word null when it comes next.
  bool take_null();
  // A JSON string, escapes decoded; any other token is a fault.
  std::string read_text();
  // An integer 0..255 written as plain digits.
  std::uint8_t read_byte();
  // Any JSON value, as the engine's reader parses it.
  ov::json::Value read_value();
  void skip_value() { (void)read_value(); }

  void begin_object();
  // The next member name (positioned at its value), or nullopt at the closing brace.
  std::optional<std::string> next_key();
  void begin_array();
  // True when an item follows (positioned at it); false at the closing bracket.
  bool next_item();
  // Only blanks may follow.
  void expect_end();

  [[noreturn]] void fail(std::string_view what) const;

 private:
  void skip_blanks();
  void expect(char c, std::string_view what);
  void open_container();
  std::size_t scan_string(std::size_t at) const;
  std::size_t scan_value(std::size_t at, std::size_t& nesting) const;
  std::string position_text(std::size_t at) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<bool> first_member_;  // one per open container: nothing read in it yet
};

// The items of a JSON array, each read by `read`.
template <class Read>
auto read_list(JsonCursor& cursor, Read read) -> std::vector<decltype(read(cursor))> {
  std::vector<decltype(read(cursor))> items;
  cursor.begin_array();
  while (cursor.next_item()) items.push_back(read(cursor));
  return items;
}

// One field of a record that may be written as an object (by member name) or as an array
// (its fields in order).
struct RecordField {
  std::string_view name;
  std::function<void(JsonCursor&)> read;
  bool required = false;
};

// Reads one record. Object form: unknown members are skipped, a known member given twice is
// a fault. Array form: values in field order, trailing ones may be missing, extra ones are a
// fault. Either way a required field that is missing is a fault.
void read_record(JsonCursor& cursor, std::span<const RecordField> fields, std::string_view what);

}  // namespace orvane
