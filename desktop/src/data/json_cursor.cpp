/*
 * Walks a JSON text with a single read position and a stack of open containers. A caller opens a
 * container with begin_object or begin_array, then calls next_key or next_item until it reports
 * the end, which also closes the container. Texts and whole values are only measured here; the
 * measured slice goes to the engine's parser, which judges its contents. The first fault is thrown
 * with the line and column of the read position.
 */
#include "data/json_cursor.h"

#include <algorithm>

namespace orvane {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

void JsonCursor::skip_blanks() {
  while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
}

// Leaves pos_ on the returned character, which is why callers can step over it with a plain
// ++pos_.
char JsonCursor::peek() {
  skip_blanks();
  return pos_ < text_.size() ? text_[pos_] : '\0';
}

std::string JsonCursor::position_text(std::size_t at) const {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
    if (text_[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
      ++column;  // count characters, not the continuation bytes of UTF-8
    }
  }
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

void JsonCursor::fail(std::string_view what) const {
  throw DocumentFault(std::string(what) + " at " + position_text(pos_));
}

void JsonCursor::expect(char c, std::string_view what) {
  if (peek() != c) fail(what);
  ++pos_;
}

bool JsonCursor::take_null() {
  if (peek() != 'n' || text_.substr(pos_, 4) != "null") return false;
  pos_ += 4;
  return true;
}

// One past the closing quote of the string that opens at `at`, or text_.size() when it
// never closes (the engine's reader then reports it).
std::size_t JsonCursor::scan_string(std::size_t at) const {
  for (std::size_t i = at + 1; i < text_.size(); ++i) {
    if (text_[i] == '\\') {
      // Steps over the escaped character, so that an escaped quote does not end the string.
      ++i;
    } else if (text_[i] == '"') {
      return i + 1;
    }
  }
  return text_.size();
}

// One past the value that starts at `at`; `nesting` gets its deepest level of containers.
std::size_t JsonCursor::scan_value(std::size_t at, std::size_t& nesting) const {
  // For "[1,[2]]," the scan returns 7 characters and a nesting of 2. Opening and closing marks are
  // counted without matching their kinds, so "[1}" is measured as a whole value and left for the
  // parser to refuse.
  nesting = 0;
  std::size_t open = 0;
  std::size_t i = at;
  while (i < text_.size()) {
    char c = text_[i];
    if (c == '"') {
      // Strings are skipped whole, so brackets and commas inside them do not count.
      i = scan_string(i);
      if (open == 0) return i;
      continue;
    }
    if (c == '[' || c == '{') {
      nesting = std::max(nesting, ++open);
    } else if (c == ']' || c == '}') {
      if (open == 0) return i;  // a scalar right before its container's end
      if (--open == 0) return i + 1;
    } else if (open == 0 && (c == ',' || is_blank(c))) {
      return i;
    }
    ++i;
  }
  return i;
}

ov::json::Value JsonCursor::read_value() {
  if (peek() == '\0') fail("expected a value");
  std::size_t nesting = 0;
  std::size_t end = scan_value(pos_, nesting);
  // Adds the containers already open to those inside the value: with 126 open, a value one level
  // deep passes and one two levels deep is a fault. Checked before the slice is parsed.
  if (first_member_.size() + nesting >= kDepthLimit) fail("nesting too deep");
  ov::json::ParseResult parsed = ov::json::parse(text_.substr(pos_, end - pos_));
  if (!parsed.ok()) fail(parsed.error());
  // Moves only after a successful parse, so a fault is reported at the start of the value.
  pos_ = end;
  return std::move(parsed).value();
}

std::string JsonCursor::read_text() {
  char c = peek();
  if (c == '\0') fail("unexpected end of the document");
  if (c != '"') fail("expected a text");
  std::size_t end = scan_string(pos_);
  ov::json::ParseResult parsed = ov::json::parse(text_.substr(pos_, end - pos_));
  if (!parsed.ok()) fail(parsed.error());
  pos_ = end;
  // A slice that opens with a quote and parses is a string, so the dereference holds.
  return std::string(*parsed.value().as_string());
}

std::uint8_t JsonCursor::read_byte() {
  std::size_t at = pos_;
  ov::json::Value v = read_value();
  std::optional<std::string_view> literal = v.number_text();
  std::optional<std::uint64_t> n = literal ? ov::json::literal_to_u64(*literal) : std::nullopt;
  if (!n || *n > 255) {
    // read_value has already moved past the number; going back makes the message point to where
    // the read began.
    pos_ = at;
    fail("expected a whole number from 0 to 255");
  }
  return static_cast<std::uint8_t>(*n);
}

void JsonCursor::open_container() {
  ++pos_;
  first_member_.push_back(true);
  // The same bound as in read_value: 127 open containers pass, the 128th is a fault.
  if (first_member_.size() >= kDepthLimit) fail("nesting too deep");
}

void JsonCursor::begin_object() {
  if (peek() != '{') fail("expected an object");
  open_container();
}

void JsonCursor::begin_array() {
  if (peek() != '[') fail("expected an array");
  open_container();
}

// Needs an object opened by begin_object, since back() on an empty stack is undefined. After
// nullopt the enclosing container is current again.
std::optional<std::string> JsonCursor::next_key() {
  char c = peek();
  if (c == '}') {
    ++pos_;
    first_member_.pop_back();
    return std::nullopt;
  }
  if (!first_member_.back()) expect(',', "expected ',' or '}'");
  first_member_.back() = false;
  // Also catches a trailing comma: in {"a":1,} the brace stands where a name must follow.
  if (peek() != '"') fail("expected a member name in double quotes");
  std::string name = read_text();
  expect(':', "expected ':' after a member name");
  return name;
}

bool JsonCursor::next_item() {
  char c = peek();
  if (c == ']') {
    ++pos_;
    first_member_.pop_back();
    return false;
  }
  if (!first_member_.back()) expect(',', "expected ',' or ']'");
  // True promises only that an item should follow. The caller must read exactly one value before
  // calling again, or the next comma check fails.
  first_member_.back() = false;
  return true;
}

void JsonCursor::expect_end() {
  if (peek() != '\0') fail("unexpected text after the document");
}

void read_record(JsonCursor& cursor, std::span<const RecordField> fields, std::string_view what) {
  std::vector<bool> seen(fields.size(), false);
  char opening = cursor.peek();
  if (opening == '{') {
    cursor.begin_object();
    while (std::optional<std::string> name = cursor.next_key()) {
      std::size_t i = 0;
      while (i < fields.size() && fields[i].name != *name) ++i;
      if (i == fields.size()) {
        // An unknown member's value is still parsed, so malformed JSON in it remains a fault.
        cursor.skip_value();
        continue;
      }
      if (seen[i]) cursor.fail("'" + *name + "' given twice in " + std::string(what));
      seen[i] = true;
      fields[i].read(cursor);
    }
  } else if (opening == '[') {
    cursor.begin_array();
    std::size_t i = 0;
    while (cursor.next_item()) {
      // Checked before fields[i] is used, which would otherwise run past the end of the table.
      if (i == fields.size()) cursor.fail("too many values for " + std::string(what));
      seen[i] = true;
      fields[i].read(cursor);
      ++i;
    }
  } else {
    cursor.fail("expected " + std::string(what) + " as an object or an array");
  }
  // Covers both forms: a topic written as ["x"] marks only the name as seen, so this fails with "a
  // topic without 'caps'".
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].required && !seen[i]) {
      cursor.fail(std::string(what) + " without '" + std::string(fields[i].name) + "'");
    }
  }
}

}  // namespace orvane
