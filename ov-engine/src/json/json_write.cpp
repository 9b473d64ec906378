// Compact JSON writer. Walks the tree with an explicit stack, so the depth of a value built
// in code cannot overflow the call stack.
#include "json/json.h"

namespace ov::json {

namespace {

bool needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char* const first = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && !needs_escape(static_cast<unsigned char>(first[i]))) ++i;
  if (i == size) {  // the usual text, with nothing to escape: one copy between the quotes
    out.push_back('"');
    out.append(first, size);
    out.push_back('"');
    return;
  }
  out += '"';
  std::size_t plain_from = 0;
  for (; i < size; ++i) {
    const auto c = static_cast<unsigned char>(first[i]);
    if (!needs_escape(c)) continue;
    out.append(first + plain_from, i - plain_from);
    plain_from = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:  // other control characters: \u001b
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(text, plain_from);
  out += '"';
}

namespace {

// Writes a scalar whole, or a container's opening bracket. True when a container was opened.
bool append_head(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Kind::Null: out += "null"; return false;
    case Kind::Bool: out += *v.as_bool() ? "true" : "false"; return false;
    case Kind::Number: out += *v.number_text(); return false;
    case Kind::String: append_json_string(out, *v.as_string()); return false;
    case Kind::Array: out += '['; return true;
    case Kind::Object: out += '{'; return true;
  }
  return false;
}

}  // namespace

void append_json(std::string& out, const Value& value) {
  struct Frame {
    const Value* container;
    std::size_t next;  // index of the next item or member to write
  };
  std::vector<Frame> open;
  const Value* current = &value;
  for (;;) {
    if (append_head(out, *current)) open.push_back({current, 0});
    // Find the next value to write, closing every container that is finished.
    current = nullptr;
    while (!open.empty() && current == nullptr) {
      Frame& frame = open.back();
      const Value& container = *frame.container;
      if (frame.next == container.size()) {
        out += container.is_array() ? ']' : '}';
        open.pop_back();
        continue;
      }
      if (frame.next != 0) out += ',';
      if (container.is_array()) {
        current = &container.items()[frame.next];
      } else {
        const Member& member = container.members()[frame.next];
        append_json_string(out, member.name);
        out += ':';
        current = &member.value;
      }
      ++frame.next;
    }
    if (current == nullptr) return;
  }
}

std::string write(const Value& value) {
  std::string out;
  append_json(out, value);
  return out;
}

}  // namespace ov::json
