// JSON values for the engine's documents and records: numbers are kept as the exact text they
// were written with ("-0", "2.50", "1e400" and 31-digit integers survive a round trip), and
// objects keep their members in insertion order. Reading is built on RapidJSON's SAX reader,
// which stays out of this header.
//
// Value layout: a kind tag beside a union of bool / text (number literal or string) / array
// items / object body. A number literal that fits in the union's bytes is held there, so
// the usual numbers cost no allocation; one made from a double (whose repr is at most 24
// chars) keeps the double in the last 8 of those bytes, and reads back without parsing.
// Moving a Value moves one of these and leaves null behind; copies are deep. Destroying and
// writing a value never recurse on its depth, so values built in code far deeper than the
// parser's limit are safe there; copying does recurse. Reading has no hidden state: a value
// that nobody modifies may be read from several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ov::json {

// Arrays and objects nested deeper than this are a parse error.
inline constexpr std::size_t kMaxDepth = 512;

enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

class Value;
struct Member;

namespace detail {

class MemberIndex;  // hash index of a large object; see json_object.cpp
class TreeBuilder;  // the parser's SAX handler; see json_read.cpp

// Members in insertion order. Objects of more than a few members also get a hash index of
// member positions, so lookups in the package's large records stay O(1).
class ObjectBody {
 public:
  ObjectBody() noexcept;
  ObjectBody(const ObjectBody& other);
  ObjectBody(ObjectBody&& other) noexcept;
  ObjectBody& operator=(const ObjectBody&) = delete;
  ObjectBody& operator=(ObjectBody&&) = delete;
  ~ObjectBody();

  [[nodiscard]] std::span<const Member> members() const noexcept;
  [[nodiscard]] std::span<Member> members() noexcept;  // callers must not rename members
  [[nodiscard]] const Member* find(std::string_view name) const noexcept;
  Value& set(std::string name, Value value);
  void clear() noexcept;

 private:
  [[nodiscard]] std::size_t position_of(std::string_view name) const noexcept;

  std::vector<Member> members_;
  std::unique_ptr<MemberIndex> index_;  // null while the object is small
};

}  // namespace detail

class Value {
 public:
  Value() noexcept : boolean_(false), kind_(Kind::Null) {}  // null
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;  // safe when `other` lives inside *this
  ~Value();

  // ---- factories ---------------------------------------------------------------------------
  [[nodiscard]] static Value from_bool(bool b) noexcept;
  // Checked: nullopt unless `literal` is a JSON number ("1.50" yes; "+1", "01", ".5", "1." no).
  [[nodiscard]] static std::optional<Value> from_literal(std::string_view literal);
  [[nodiscard]] static Value from_int(std::int64_t n);
  // Shortest text that reads back to `x`, always marked as a float: 1.0 -> 1.0, 1e16 -> 1e+16,
  // 1e-5 -> 1e-05, -0.0 -> -0.0. NaN and the infinities have no JSON form and give null.
  [[nodiscard]] static Value from_double(double x);
  [[nodiscard]] static Value from_string(std::string text);  // bytes kept as given
  [[nodiscard]] static Value array(std::vector<Value> items = {}) noexcept;
  [[nodiscard]] static Value object() noexcept;

  // ---- kind --------------------------------------------------------------------------------
  [[nodiscard]] Kind kind() const noexcept { return kind_; }
  [[nodiscard]] bool is_null() const noexcept { return kind_ == Kind::Null; }
  [[nodiscard]] bool is_bool() const noexcept { return kind_ == Kind::Bool; }
  [[nodiscard]] bool is_number() const noexcept { return kind_ == Kind::Number; }
  [[nodiscard]] bool is_string() const noexcept { return kind_ == Kind::String; }
  [[nodiscard]] bool is_array() const noexcept { return kind_ == Kind::Array; }
  [[nodiscard]] bool is_object() const noexcept { return kind_ == Kind::Object; }

  // ---- scalars: nullopt when the value is of another kind ----------------------------------
  [[nodiscard]] std::optional<bool> as_bool() const noexcept;
  [[nodiscard]] std::optional<std::string_view> as_string() const noexcept;
  [[nodiscard]] std::optional<std::string_view> number_text() const noexcept;
  // The number read exactly; see literal_to_i64 / literal_to_u64 / literal_to_double.
  [[nodiscard]] std::optional<std::int64_t> as_i64() const noexcept;
  [[nodiscard]] std::optional<std::uint64_t> as_u64() const noexcept;
  [[nodiscard]] std::optional<double> as_double() const noexcept;
  // True when this number was made by from_double(x) of this very double (same bits): its
  // text is then x's repr, for writers that would otherwise format x again.
  [[nodiscard]] bool made_from_double(double x) const noexcept;

  // ---- containers: empty views and null lookups on other kinds -----------------------------
  [[nodiscard]] std::size_t size() const noexcept;  // items or members; 0 for scalars
  [[nodiscard]] std::span<const Value> items() const noexcept;
  [[nodiscard]] std::span<Value> items() noexcept;
  [[nodiscard]] std::span<const Member> members() const noexcept;  // in insertion order
  [[nodiscard]] std::span<Member> members() noexcept;  // callers must not rename members
  [[nodiscard]] const Value* find(std::string_view name) const noexcept;
  [[nodiscard]] Value* find(std::string_view name) noexcept;
  // The member's value, or a null value when absent (records read absent members as null).
  [[nodiscard]] const Value& get(std::string_view name) const noexcept;

  // Appends to an array; a defect on any other kind.
  void push_back(Value item);
  // Adds a member at the end, or replaces the value of an existing member of that name in
  // place (it keeps its earlier position). A defect on a value that is not an object.
  Value& set(std::string name, Value value);

 private:
  friend class detail::TreeBuilder;

  struct LiteralTag {};
  Value(LiteralTag, std::string_view trusted_literal);
  void destroy_payload() noexcept;
  void take_payload(Value& other) noexcept;  // *this must hold no payload
  [[nodiscard]] bool holds_text() const noexcept {
    return kind_ == Kind::String || (kind_ == Kind::Number && literal_size_ == 0);
  }
  [[nodiscard]] std::string_view literal() const noexcept;  // only for numbers
  void copy_inline_number(const Value& other) noexcept;     // other's literal is inline

  static constexpr std::size_t kInlineLiteral = sizeof(std::string);
  static constexpr std::size_t kDoubleAt = kInlineLiteral - sizeof(double);

  union {
    bool boolean_;
    std::string text_;          // String: the UTF-8 text; Number: a literal too long for literal_
    char literal_[kInlineLiteral];  // Number: a literal of at most kInlineLiteral chars
    std::vector<Value> items_;  // Array
    detail::ObjectBody object_;  // Object
  };
  Kind kind_;
  std::uint8_t literal_size_ = 0;  // Number: the chars in literal_, or 0 when it is in text_
  bool holds_double_ = false;      // Number: literal_ ends with the double it was made from
};

struct Member {
  std::string name;
  Value value;
};

// ---- number literals ---------------------------------------------------------------------
// Readers for the text of a JSON number, for modules that hold literals themselves. Each
// answers nullopt for a text that is not a JSON number literal.

[[nodiscard]] bool is_number_literal(std::string_view text) noexcept;
// The integer when the literal is an optional '-' and decimal digits within the signed 64-bit
// range: "-0" -> 0; "1.0", "1e3" and "9223372036854775808" -> nullopt.
[[nodiscard]] std::optional<std::int64_t> literal_to_i64(std::string_view literal) noexcept;
// The count when the literal is decimal digits only within the unsigned 64-bit range:
// "2" -> 2; "-0", "-1", "2.0" -> nullopt.
[[nodiscard]] std::optional<std::uint64_t> literal_to_u64(std::string_view literal) noexcept;
// The nearest double. Beyond the double range it gives +-infinity ("1e400"), below the
// smallest subnormal +-0.0 ("1e-400", "-1e-400").
[[nodiscard]] std::optional<double> literal_to_double(std::string_view literal) noexcept;

// ---- reading and writing -----------------------------------------------------------------

// The value of a JSON text, or a message such as "expected a value at line 3 column 5".
// Lines and columns count from 1; columns count characters (UTF-8 code points), not bytes.
class [[nodiscard]] ParseResult {
 public:
  static ParseResult success(Value value) noexcept;
  static ParseResult failure(std::string message) noexcept;

  [[nodiscard]] bool ok() const noexcept { return state_.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }
  // Only when ok(): the parsed value; a defect otherwise.
  [[nodiscard]] const Value& value() const&;
  [[nodiscard]] Value& value() &;
  [[nodiscard]] Value&& value() &&;
  // Only when !ok(): the message; a defect otherwise.
  [[nodiscard]] const std::string& error() const;

 private:
  explicit ParseResult(std::variant<Value, std::string> state) noexcept
      : state_(std::move(state)) {}
  std::variant<Value, std::string> state_;
};

// Strict RFC 8259 JSON in UTF-8: one value, optional blanks around it, no comments, no trailing
// commas, no NaN; invalid UTF-8 in strings and nesting deeper than kMaxDepth are errors.
[[nodiscard]] ParseResult parse(std::string_view text);

// An array under a member of the root object whose items parse_skimming only finds: where
// each item's text lies, and for object items one member's string, so that a caller can
// pick items without reading them.
struct SkimmedItem {
  std::size_t begin = 0;  // text[begin, end) is the item, without blanks around it
  std::size_t end = 0;
  std::string tag;  // the item's `tag_member` string; empty when absent or not a string
};
struct SkimmedArray {
  std::string_view member;      // of the root object
  std::string_view tag_member;  // empty for none
  std::vector<SkimmedItem> items = {};  // filled by parse_skimming
};

// parse(), except that the items of each array under a root member named in `arrays` are
// checked but not built: that array stays empty in the result and its items' places go to
// `arrays`. The text of an item then parses to exactly the value the item would have had.
// A member given twice keeps its later value, as parse() does: the items are those of the
// later array, and none when the later value is not an array.
[[nodiscard]] ParseResult parse_skimming(std::string_view text, std::span<SkimmedArray> arrays);

// Receives a document's parts in reading order, for readers that need no value tree.
// Numbers come as their literal text. Any member answering false stops the reading.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual bool null() = 0;
  virtual bool boolean(bool b) = 0;
  virtual bool number(std::string_view literal) = 0;
  virtual bool string(std::string_view text) = 0;
  virtual bool key(std::string_view name) = 0;
  virtual bool start_object() = 0;
  virtual bool end_object() = 0;
  virtual bool start_array() = 0;
  virtual bool end_array() = 0;
};

// True when the text is one document as parse() accepts it and the sink read it all; on
// false the sink holds part of a document (parse() then gives the error message).
[[nodiscard]] bool read_events(std::string_view text, EventSink& sink);

// Compact JSON: no blanks, members in order, numbers as their literal text. Strings are
// escaped for JSON (", \, and control characters as \n \r \t \b \f or \u00XX); other bytes,
// non-ASCII UTF-8 included, are written as they are.
[[nodiscard]] std::string write(const Value& value);
void append_json(std::string& out, const Value& value);
// A string as write() writes it, quotes included, for writers that skip the value tree.
void append_json_string(std::string& out, std::string_view text);

}  // namespace ov::json
