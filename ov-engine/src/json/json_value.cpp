// The Value type: payload management, factories and typed accessors.
#include "json/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "json/json_number.h"
#include "num/number_text.h"
#include "support/defect.h"

namespace ov::json {

namespace {

// Keeps one JSON value in storage shared by the possible payloads, with kind_ telling which
// payload is alive. Payloads are built by placement new and ended by explicit destructor calls, so
// kind_, literal_size_ and holds_double_ must always match what was really constructed. Copies
// build a second payload, while moves go through take_payload, which leaves the source Null. Read
// accessors check the kind and answer a mismatch with an empty result; push_back, set and the
// ParseResult accessors report misuse through internal_defect.
bool is_nonempty_container(const Value& v) noexcept {
  return (v.is_array() || v.is_object()) && v.size() != 0;
}

}  // namespace

// ---- payload ---------------------------------------------------------------------------------

Value::Value(LiteralTag, std::string_view trusted_literal) : boolean_(false), kind_(Kind::Number) {
  // An empty literal goes to text_ as well, because literal_size_ == 0 is the mark that the text
  // is not inline. The constructor does not check the syntax; from_literal does so before calling
  // it.
  if (!trusted_literal.empty() && trusted_literal.size() <= kInlineLiteral) {
    std::copy(trusted_literal.begin(), trusted_literal.end(), literal_);
    literal_size_ = static_cast<std::uint8_t>(trusted_literal.size());
  } else {
    new (&text_) std::string(trusted_literal);
  }
}

// Copies the characters and, if present, the double stored behind them in the same buffer.
// literal_size_ and holds_double_ of the target are left for the caller to set.
void Value::copy_inline_number(const Value& other) noexcept {
  std::copy_n(other.literal_, other.literal_size_, literal_);
  if (other.holds_double_) {
    std::copy_n(other.literal_ + kDoubleAt, sizeof(double), literal_ + kDoubleAt);
  }
}

// The view may point into this object itself, so it must not outlive the value or be kept across a
// move, even though the text looks the same afterwards.
std::string_view Value::literal() const noexcept {
  return literal_size_ != 0 ? std::string_view(literal_, literal_size_) : std::string_view(text_);
}

Value::Value(const Value& other) : boolean_(false), kind_(Kind::Null) {
  switch (other.kind_) {
    case Kind::Null: break;
    case Kind::Bool: boolean_ = other.boolean_; break;
    case Kind::Number:
    case Kind::String:
      if (other.holds_text()) {
        new (&text_) std::string(other.text_);
      } else {
        copy_inline_number(other);
      }
      break;
    case Kind::Array: new (&items_) std::vector<Value>(other.items_); break;
    case Kind::Object: new (&object_) detail::ObjectBody(other.object_); break;
  }
  kind_ = other.kind_;
  literal_size_ = other.literal_size_;
  holds_double_ = other.holds_double_;
}

Value::Value(Value&& other) noexcept : boolean_(false), kind_(Kind::Null) { take_payload(other); }

Value& Value::operator=(const Value& other) {
  // The copy is finished before the old payload is touched. If copying throws, this value is
  // unchanged, and `other` may be a descendant of this value.
  if (this != &other) *this = Value(other);
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    // `other` may live inside our own payload: keep the old payload alive until it is taken.
    Value old(std::move(*this));
    take_payload(other);
  }
  return *this;
}

Value::~Value() { destroy_payload(); }

// Requires that this value owns no payload, since placement new would overwrite a live one without
// destroying it. The move constructor starts as Null, and move assignment first empties the target
// into `old`.
void Value::take_payload(Value& other) noexcept {
  switch (other.kind_) {
    case Kind::Null: break;
    case Kind::Bool: boolean_ = other.boolean_; break;
    case Kind::Number:
    case Kind::String:
      if (other.holds_text()) {
        new (&text_) std::string(std::move(other.text_));
      } else {
        copy_inline_number(other);
      }
      break;
    case Kind::Array: new (&items_) std::vector<Value>(std::move(other.items_)); break;
    case Kind::Object: new (&object_) detail::ObjectBody(std::move(other.object_)); break;
  }
  kind_ = other.kind_;
  literal_size_ = other.literal_size_;
  holds_double_ = other.holds_double_;
  // A moved-from string or vector is still a live object and needs its destructor. This also turns
  // the source into Null, numbers and booleans included.
  other.destroy_payload();
}

// Destroying a deep tree member by member would recurse once per level. When a container
// holds non-empty containers, its subtree is taken apart with an explicit work list first:
// each value on the list gives up its non-empty children to the list before it dies, so no
// destructor below ever finds more than leaves.
void Value::destroy_payload() noexcept {
  const auto detach_nested = [](Value& v, std::vector<Value>& pending) {
    if (v.kind_ == Kind::Array) {
      for (Value& item : v.items_) {
        if (is_nonempty_container(item)) pending.push_back(std::move(item));
      }
    } else if (v.kind_ == Kind::Object) {
      for (Member& member : v.object_.members()) {
        if (is_nonempty_container(member.value)) pending.push_back(std::move(member.value));
      }
    }
  };
  // No kind check is needed here: items() is empty for an object and members() is empty for an
  // array, so at most one loop runs.
  const auto has_nested = [](const Value& v) {
    for (const Value& item : v.items()) {
      if (is_nonempty_container(item)) return true;
    }
    for (const Member& member : v.members()) {
      if (is_nonempty_container(member.value)) return true;
    }
    return false;
  };

  // Flat containers skip the work list and its allocation. For [[[1]],2], the list first receives
  // [[1]], which then gives up [1]; each dies holding only leaves, and the outer array ends as
  // [null,2].
  if ((kind_ == Kind::Array || kind_ == Kind::Object) && has_nested(*this)) {
    std::vector<Value> pending;
    detach_nested(*this, pending);
    while (!pending.empty()) {
      Value v = std::move(pending.back());
      // Pop before detaching: detach_nested appends to the same list, so a later pop would drop a
      // newly added child instead.
      pending.pop_back();
      detach_nested(v, pending);
    }
  }

  switch (kind_) {
    case Kind::Null:
    case Kind::Bool: break;
    case Kind::Number:
    case Kind::String:
      if (holds_text()) text_.~basic_string();
      break;
    case Kind::Array: items_.~vector(); break;
    case Kind::Object: object_.~ObjectBody(); break;
  }
  // take_payload calls this on a source whose own destructor runs again later; the reset to Null
  // makes that second pass find nothing to destroy.
  kind_ = Kind::Null;
  literal_size_ = 0;
  holds_double_ = false;
  boolean_ = false;
}

// ---- factories -------------------------------------------------------------------------------

Value Value::from_bool(bool b) noexcept {
  Value v;
  v.kind_ = Kind::Bool;
  v.boolean_ = b;
  return v;
}

// Keeps the spelling as given, so 1.50 stays 1.50 in number_text(). Text that is not a number
// literal gives nullopt.
std::optional<Value> Value::from_literal(std::string_view literal) {
  if (!is_number_literal(literal)) return std::nullopt;
  return Value(LiteralTag{}, literal);
}

Value Value::from_int(std::int64_t n) {
  // The longest result, -9223372036854775808, has 20 characters, so to_chars cannot run out of
  // room and its error code can be ignored.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
  (void)ec;
  return Value(LiteralTag{}, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

Value Value::from_double(double x) {
  // JSON has no spelling for NaN or infinity, so these become Null rather than a number.
  if (!std::isfinite(x)) return Value();
  char text[num::kFloatReprCapacity];  // Python's repr: 200000.0, 1e+16
  Value v(LiteralTag{}, std::string_view(text, num::write_float_repr(text, x)));
  if (v.literal_size_ != 0 && v.literal_size_ <= kDoubleAt) {  // always so for a repr
    // The bytes of x go behind the text, which the size check keeps from reaching kDoubleAt.
    // as_double can then return x without parsing.
    std::memcpy(v.literal_ + kDoubleAt, &x, sizeof x);
    v.holds_double_ = true;
  }
  return v;
}

Value Value::from_string(std::string text) {
  Value v;
  new (&v.text_) std::string(std::move(text));
  v.kind_ = Kind::String;
  return v;
}

Value Value::array(std::vector<Value> items) noexcept {
  Value v;
  new (&v.items_) std::vector<Value>(std::move(items));
  v.kind_ = Kind::Array;
  return v;
}

Value Value::object() noexcept {
  Value v;
  new (&v.object_) detail::ObjectBody();
  v.kind_ = Kind::Object;
  return v;
}

// ---- scalars ---------------------------------------------------------------------------------

std::optional<bool> Value::as_bool() const noexcept {
  if (kind_ != Kind::Bool) return std::nullopt;
  return boolean_;
}

std::optional<std::string_view> Value::as_string() const noexcept {
  if (kind_ != Kind::String) return std::nullopt;
  return std::string_view(text_);
}

std::optional<std::string_view> Value::number_text() const noexcept {
  if (kind_ != Kind::Number) return std::nullopt;
  return literal();
}

// Works from the decimal text even when a double is held, so the digits are not first rounded to a
// double.
std::optional<std::int64_t> Value::as_i64() const noexcept {
  if (kind_ != Kind::Number) return std::nullopt;
  return literal_to_i64(literal());
}

std::optional<std::uint64_t> Value::as_u64() const noexcept {
  if (kind_ != Kind::Number) return std::nullopt;
  return literal_to_u64(literal());
}

std::optional<double> Value::as_double() const noexcept {
  if (kind_ != Kind::Number) return std::nullopt;
  if (holds_double_) {
    double x;
    // memcpy is used because the double lies as raw bytes in a character buffer, not as a double
    // object.
    std::memcpy(&x, literal_ + kDoubleAt, sizeof x);
    return x;
  }
  return detail::valid_literal_to_double(literal());
}

bool Value::made_from_double(double x) const noexcept {
  if (kind_ != Kind::Number || !holds_double_) return false;
  // Compares bits, not numeric values: a value made from 0.0 does not match -0.0. Numbers built
  // from a literal or an integer hold no double and give false.
  return std::memcmp(literal_ + kDoubleAt, &x, sizeof x) == 0;
}

// ---- containers ------------------------------------------------------------------------------

std::size_t Value::size() const noexcept {
  if (kind_ == Kind::Array) return items_.size();
  if (kind_ == Kind::Object) return object_.members().size();
  return 0;
}

std::span<const Value> Value::items() const noexcept {
  if (kind_ != Kind::Array) return {};
  return items_;
}

std::span<Value> Value::items() noexcept {
  if (kind_ != Kind::Array) return {};
  return items_;
}

std::span<const Member> Value::members() const noexcept {
  if (kind_ != Kind::Object) return {};
  return object_.members();
}

std::span<Member> Value::members() noexcept {
  if (kind_ != Kind::Object) return {};
  return object_.members();
}

const Value* Value::find(std::string_view name) const noexcept {
  if (kind_ != Kind::Object) return nullptr;
  const Member* member = object_.find(name);
  return member ? &member->value : nullptr;
}

Value* Value::find(std::string_view name) noexcept {
  // as_const selects the const overload; without it this function would call itself. Casting const
  // away is valid because this object is not const here.
  return const_cast<Value*>(std::as_const(*this).find(name));
}

const Value& Value::get(std::string_view name) const noexcept {
  // One shared Null stands for a missing member or a non-object, so get("a").get("b") can be
  // chained without checks. A missing member and an explicit null look alike.
  static const Value kNull;
  const Value* member = find(name);
  return member ? *member : kNull;
}

void Value::push_back(Value item) {
  // items_ exists only while the kind is Array, so the check must come before the access. The item
  // arrives by value, complete before the vector may reallocate.
  if (kind_ != Kind::Array) internal_defect("json: push_back on a value that is not an array");
  items_.push_back(std::move(item));
}

Value& Value::set(std::string name, Value value) {
  if (kind_ != Kind::Object) internal_defect("json: set on a value that is not an object");
  return object_.set(std::move(name), std::move(value));
}

// ---- parse result ----------------------------------------------------------------------------

ParseResult ParseResult::success(Value value) noexcept {
  // Index 0 holds the value and index 1 the error message; the accessors below rely on this order.
  return ParseResult(std::variant<Value, std::string>(std::in_place_index<0>, std::move(value)));
}

ParseResult ParseResult::failure(std::string message) noexcept {
  return ParseResult(std::variant<Value, std::string>(std::in_place_index<1>, std::move(message)));
}

const Value& ParseResult::value() const& {
  if (!ok()) internal_defect("json: value() of a failed parse: " + std::get<1>(state_));
  return std::get<0>(state_);
}

Value& ParseResult::value() & {
  if (!ok()) internal_defect("json: value() of a failed parse: " + std::get<1>(state_));
  return std::get<0>(state_);
}

Value&& ParseResult::value() && {
  if (!ok()) internal_defect("json: value() of a failed parse: " + std::get<1>(state_));
  // Only casts to an rvalue; the value leaves the result when the caller moves from it. The
  // reference points into this result and must not outlive it.
  return std::get<0>(std::move(state_));
}

const std::string& ParseResult::error() const {
  if (ok()) internal_defect("json: error() of a successful parse");
  return std::get<1>(state_);
}

}  // namespace ov::json
