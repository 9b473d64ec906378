// JSON reader: RapidJSON's iterative SAX reader drives a tree builder. The only RapidJSON
// headers of the engine are included here.
#include "json/json.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include "json/json_number.h"
#include "unicode/unicode.h"

namespace ov::json::detail {

// The blanks JSON allows between tokens.
inline bool is_blank(char c) noexcept { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Input stream over the whole text (RapidJSON's stream concept, read-only). Peek answers '\0'
// at the end; an embedded NUL byte therefore looks like the end to RapidJSON, which parse()
// catches by checking that the whole text was consumed.
class TextStream {
 public:
  using Ch = char;

  explicit TextStream(std::string_view text) noexcept : text_(text) {}

  Ch Peek() const noexcept { return at_ < text_.size() ? text_[at_] : '\0'; }
  Ch Take() noexcept { return at_ < text_.size() ? text_[at_++] : '\0'; }
  std::size_t Tell() const noexcept { return at_; }

  // Write side of the concept, used only by in-situ parsing, which is not enabled.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

  std::string_view text() const noexcept { return text_; }
  void seek(std::size_t at) noexcept { at_ = at; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// SAX handler that assembles the Value tree. Open containers sit on a stack with the name
// of the member whose value comes next. The items of a skimmed array (an array under a
// named member of the root object) are only followed: their nesting is counted and their
// places are noted, which needs the stream's position. RapidJSON's iterative reader calls
// StartObject/StartArray and EndObject/EndArray with the stream on the bracket, and the
// other members just past the value.
class TreeBuilder {
 public:
  TreeBuilder(const TextStream& stream, std::span<SkimmedArray> skimmed) noexcept
      : stream_(stream), skimmed_(skimmed) {}

  bool Null() { return skimming() ? skim_scalar(nullptr) : add(Value()); }
  bool Bool(bool b) { return skimming() ? skim_scalar(nullptr) : add(Value::from_bool(b)); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    if (skimming()) return skim_scalar(nullptr);
    return add(Value(Value::LiteralTag{}, std::string_view(text, length)));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    const std::string_view string(text, length);
    if (skimming()) return skim_scalar(&string);
    return add(Value::from_string(std::string(string)));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (skimming()) {
      skim_.tag_next = skim_.depth == 1 && !skim_.array->tag_member.empty() &&
                       std::string_view(text, length) == skim_.array->tag_member;
      return true;
    }
    open_.back().pending_name.assign(text, length);
    return true;
  }
  bool StartObject() { return skimming() ? skim_open() : open(Value::object()); }
  bool StartArray() { return skimming() ? skim_open() : open(Value::array()); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool EndArray(rapidjson::SizeType) { return close(); }

  // No Int/Uint/Int64/Uint64/Double: RapidJSON's own number reader, the only caller of those,
  // is replaced below, and leaving them out makes any use of it a compile error.

  [[nodiscard]] bool too_deep() const noexcept { return too_deep_; }
  [[nodiscard]] Value take_root() noexcept { return std::move(root_); }

 private:
  struct Frame {
    Value container;
    std::string pending_name;
  };

  // Following the items of one skimmed array (array non-null).
  struct Skim {
    SkimmedArray* array = nullptr;
    std::size_t depth = 0;   // nesting inside the current item; 0 between items
    std::size_t after = 0;   // where the text after the previous item (or the '[') begins
    bool tag_next = false;   // the next value is the current item's tag member
  };

  [[nodiscard]] bool skimming() const noexcept { return skim_.array != nullptr; }

  // The first byte of the item that starts after the previous one: past blanks and a comma.
  [[nodiscard]] std::size_t item_begin() const noexcept {
    const std::string_view text = stream_.text();
    std::size_t at = skim_.after;
    while (at < text.size() && (is_blank(text[at]) || text[at] == ',')) ++at;
    return at;
  }

  // A scalar: a whole item between items, the tag when it is the tag member's value.
  bool skim_scalar(const std::string_view* string) {
    if (skim_.depth == 0) {
      skim_.array->items.push_back(SkimmedItem{item_begin(), stream_.Tell(), {}});
      skim_.after = stream_.Tell();
    } else if (skim_.tag_next) {
      skim_.array->items.back().tag = string != nullptr ? std::string(*string) : std::string();
    }
    skim_.tag_next = false;
    return true;
  }

  bool skim_open() {
    if (open_.size() + skim_.depth == kMaxDepth) {
      too_deep_ = true;
      return false;
    }
    if (skim_.depth == 0) skim_.array->items.push_back(SkimmedItem{item_begin(), 0, {}});
    if (skim_.tag_next) skim_.array->items.back().tag.clear();  // a container reads as no text
    skim_.tag_next = false;
    ++skim_.depth;
    return true;
  }

  bool add(Value v) {
    if (open_.empty()) {
      root_ = std::move(v);
    } else if (Frame& top = open_.back(); top.container.is_array()) {
      top.container.items_.push_back(std::move(v));
    } else {
      top.container.object_.set(std::move(top.pending_name), std::move(v));
    }
    return true;
  }

  // The skimmed array a container opened here would be, if any.
  [[nodiscard]] SkimmedArray* skimmed_array_at(const Value& container) const noexcept {
    if (open_.size() != 1 || !container.is_array() || !open_.front().container.is_object()) {
      return nullptr;
    }
    for (SkimmedArray& array : skimmed_) {
      if (array.member == open_.front().pending_name) return &array;
    }
    return nullptr;
  }

  bool open(Value container) {
    if (open_.size() == kMaxDepth) {
      too_deep_ = true;  // RapidJSON reports a termination at the opening bracket
      return false;
    }
    if (SkimmedArray* array = skimmed_array_at(container)) {
      array->items.clear();  // the member again: the document keeps the later value
      skim_ = Skim{array, 0, stream_.Tell() + 1, false};
    }
    open_.push_back(Frame{std::move(container), {}});
    return true;
  }

  bool close() {
    if (skimming() && skim_.depth > 0) {
      if (--skim_.depth == 0) {
        skim_.array->items.back().end = stream_.Tell() + 1;
        skim_.after = stream_.Tell() + 1;
      }
      return true;
    }
    skim_ = Skim{};
    Value done = std::move(open_.back().container);
    open_.pop_back();
    return add(std::move(done));
  }

  const TextStream& stream_;
  std::span<SkimmedArray> skimmed_;
  std::vector<Frame> open_;
  Value root_;
  Skim skim_;
  bool too_deep_ = false;
};

// SAX handler that hands each part to an EventSink; nesting is limited as for the tree.
class SinkAdapter {
 public:
  explicit SinkAdapter(EventSink& sink) noexcept : sink_(sink) {}

  bool Null() { return sink_.null(); }
  bool Bool(bool b) { return sink_.boolean(b); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    return sink_.number(std::string_view(text, length));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return sink_.string(std::string_view(text, length));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    return sink_.key(std::string_view(text, length));
  }
  bool StartObject() { return ++depth_ <= kMaxDepth && sink_.start_object(); }
  bool StartArray() { return ++depth_ <= kMaxDepth && sink_.start_array(); }
  bool EndObject(rapidjson::SizeType) { return --depth_, sink_.end_object(); }
  bool EndArray(rapidjson::SizeType) { return --depth_, sink_.end_array(); }

 private:
  EventSink& sink_;
  std::size_t depth_ = 0;
};

inline constexpr unsigned kReadFlags = rapidjson::kParseIterativeFlag |
                                       rapidjson::kParseNumbersAsStringsFlag |
                                       rapidjson::kParseValidateEncodingFlag;
// The same for a text that is well-formed UTF-8 throughout: RapidJSON's check of each
// string character (the same table of well-formed sequences) could only pass, and it
// costs more than the rest of the reading, so the reader copies string bytes unchecked.
// Any other text is read with the check, which finds and places the first bad byte.
inline constexpr unsigned kValidUtf8ReadFlags = kReadFlags & ~rapidjson::kParseValidateEncodingFlag;

// Where the run of eight-byte words from `at` with no quote, backslash or control byte ends
// (the bytes after it are looked at one by one). Each test sets a byte's high bit when the
// byte is zero, or below 0x20: (x - 0x01..) & ~x & 0x80.. ; a borrow can only flag a byte
// above a flagged one, which merely ends the run early.
inline std::size_t skip_plain_words(std::string_view text, std::size_t at) noexcept {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = kOnes * 0x80;
  for (std::uint64_t word; text.size() - at >= sizeof word; at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    const std::uint64_t quote = word ^ (kOnes * '"');
    const std::uint64_t backslash = word ^ (kOnes * '\\');
    const std::uint64_t flagged = ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) |
                                  ((word - kOnes * 0x20) & ~word);
    if ((flagged & kHighBits) != 0) break;
  }
  return at;
}

using Reader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator>;

// Reads the whole text into the handler, checking each string's UTF-8 only when the text
// is not well-formed throughout.
template <typename Handler>
rapidjson::ParseResult read_text(Reader& reader, TextStream& stream, Handler& handler) {
  return unicode::is_valid_utf8(stream.text())
             ? reader.Parse<kValidUtf8ReadFlags>(stream, handler)
             : reader.Parse<kReadFlags>(stream, handler);
}

}  // namespace ov::json::detail

namespace ov::json::detail {

// What the number scan found: an error to report (kParseErrorNone when none) and where.
struct NumberStep {
  rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
  std::size_t offset = 0;
};

// Scans the literal at the stream's position and hands it to the handler in place.
template <typename Handler>
NumberStep read_number(TextStream& is, Handler& handler) {
  const std::size_t start = is.Tell();
  const NumberScan scan = scan_number(is.text(), start);
  switch (scan.error) {
    case NumberScan::Error::none: break;
    case NumberScan::Error::no_digits: return {rapidjson::kParseErrorValueInvalid, scan.end};
    case NumberScan::Error::no_fraction_digits: return {rapidjson::kParseErrorNumberMissFraction, scan.end};
    case NumberScan::Error::no_exponent_digits: return {rapidjson::kParseErrorNumberMissExponent, scan.end};
  }
  is.seek(scan.end);
  const std::string_view literal = is.text().substr(start, scan.end - start);
  if (!handler.RawNumber(literal.data(), static_cast<rapidjson::SizeType>(literal.size()), false)) {
    return {rapidjson::kParseErrorTermination, start};
  }
  return {};
}

}  // namespace ov::json::detail

// RapidJSON's own number reader refuses literals past the double range ("1e400", integers of
// 310 digits) even when numbers are handed over as text. For this reader and stream, with
// both flag sets and both handlers, it is replaced by the grammar scan alone, which hands the
// literal over in place. ParseNumber is a private member of RapidJSON 1.1; should it change
// shape this stops compiling instead of falling back, because the handlers lack the members
// the original would call.
#define OV_JSON_OWN_NUMBER_READER(flags, Handler)                                          \
  template <>                                                                             \
  template <>                                                                             \
  void ov::json::detail::Reader::ParseNumber<flags, ov::json::detail::TextStream, Handler>( \
      ov::json::detail::TextStream & is, Handler & handler) {                             \
    const ov::json::detail::NumberStep step = ov::json::detail::read_number(is, handler);  \
    if (step.code != kParseErrorNone) SetParseError(step.code, step.offset);              \
  }
RAPIDJSON_NAMESPACE_BEGIN
OV_JSON_OWN_NUMBER_READER(ov::json::detail::kReadFlags, ov::json::detail::TreeBuilder)
OV_JSON_OWN_NUMBER_READER(ov::json::detail::kReadFlags, ov::json::detail::SinkAdapter)
OV_JSON_OWN_NUMBER_READER(ov::json::detail::kValidUtf8ReadFlags, ov::json::detail::TreeBuilder)
OV_JSON_OWN_NUMBER_READER(ov::json::detail::kValidUtf8ReadFlags, ov::json::detail::SinkAdapter)
RAPIDJSON_NAMESPACE_END
#undef OV_JSON_OWN_NUMBER_READER

// Blanks between tokens, skipped over the text itself rather than through the stream's
// checked Peek and Take (an indented document is a third blanks).
RAPIDJSON_NAMESPACE_BEGIN
template <>
inline void SkipWhitespace(ov::json::detail::TextStream& is) {
  const std::string_view text = is.text();
  std::size_t at = is.Tell();
  while (at < text.size() && ov::json::detail::is_blank(text[at])) ++at;
  is.seek(at);
}
RAPIDJSON_NAMESPACE_END

// RapidJSON copies string bytes one at a time unless a scan for the stream copies the run
// before the next quote, backslash or control byte in one go; it calls the scan only when
// it does not check UTF-8 (a text already found well-formed), and does the rest itself.
template <>
template <>
void ov::json::detail::Reader::ScanCopyUnescapedString<ov::json::detail::TextStream,
                                                       ov::json::detail::Reader::StackStream<char>>(
    ov::json::detail::TextStream& is, StackStream<char>& os) {
  const std::string_view text = is.text();
  const std::size_t from = is.Tell();
  std::size_t to = ov::json::detail::skip_plain_words(text, from);
  while (to < text.size() && text[to] != '"' && text[to] != '\\' &&
         static_cast<unsigned char>(text[to]) >= 0x20) {
    ++to;
  }
  if (to == from) return;
  std::memcpy(os.Push(static_cast<rapidjson::SizeType>(to - from)), text.data() + from, to - from);
  is.seek(to);
}

namespace ov::json {

namespace {

const char* describe(rapidjson::ParseErrorCode code) noexcept {
  switch (code) {
    case rapidjson::kParseErrorNone: return "no error";
    case rapidjson::kParseErrorDocumentEmpty: return "expected a value, found the end of the text";
    case rapidjson::kParseErrorDocumentRootNotSingular: return "unexpected text after the value";
    case rapidjson::kParseErrorValueInvalid: return "expected a value";
    case rapidjson::kParseErrorObjectMissName: return "expected a member name in double quotes";
    case rapidjson::kParseErrorObjectMissColon: return "expected ':' after the member name";
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket: return "expected ',' or '}' after the member";
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket: return "expected ',' or ']' after the item";
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex: return "expected four hexadecimal digits after \\u";
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid: return "invalid surrogate pair in a \\u escape";
    case rapidjson::kParseErrorStringEscapeInvalid: return "invalid escape in a string";
    case rapidjson::kParseErrorStringMissQuotationMark: return "unterminated string";
    case rapidjson::kParseErrorStringInvalidEncoding: return "invalid UTF-8 in a string";
    case rapidjson::kParseErrorNumberTooBig: return "number too big";
    case rapidjson::kParseErrorNumberMissFraction: return "expected digits after the decimal point";
    case rapidjson::kParseErrorNumberMissExponent: return "expected digits in the exponent";
    case rapidjson::kParseErrorTermination: return "reading was stopped";
    case rapidjson::kParseErrorUnspecificSyntaxError: return "syntax error";
  }
  return "syntax error";
}

// " at line L column C" for a byte offset; columns count UTF-8 code points (bytes that do
// not continue a sequence).
std::string position_text(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return " at line " + std::to_string(line) + " column " + std::to_string(column);
}

}  // namespace

namespace {

ParseResult parse_with(std::string_view text, std::span<SkimmedArray> skimmed) {
  detail::TextStream stream(text);
  detail::TreeBuilder builder(stream, skimmed);
  detail::Reader reader;
  const rapidjson::ParseResult result = detail::read_text(reader, stream, builder);
  if (result.IsError()) {
    const std::size_t at = result.Offset();
    std::string message;
    if (builder.too_deep()) {
      message = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
    } else if (result.Code() == rapidjson::kParseErrorStringEscapeInvalid && at < text.size() &&
               static_cast<unsigned char>(text[at]) < 0x20) {
      message = "unescaped control character in a string";  // RapidJSON files it under escapes
    } else {
      message = describe(result.Code());
    }
    return ParseResult::failure(message + position_text(text, at));
  }
  if (stream.Tell() != text.size()) {  // stopped at a NUL byte
    return ParseResult::failure(describe(rapidjson::kParseErrorDocumentRootNotSingular) +
                                position_text(text, stream.Tell()));
  }
  return ParseResult::success(builder.take_root());
}

}  // namespace

ParseResult parse(std::string_view text) { return parse_with(text, {}); }

ParseResult parse_skimming(std::string_view text, std::span<SkimmedArray> arrays) {
  for (SkimmedArray& array : arrays) array.items.clear();
  ParseResult parsed = parse_with(text, arrays);
  for (SkimmedArray& array : arrays) {
    if (!parsed || !parsed.value().get(array.member).is_array()) array.items.clear();
  }
  return parsed;
}

namespace {

bool read_events_with(detail::Reader& reader, std::string_view text, EventSink& sink) {
  detail::TextStream stream(text);
  detail::SinkAdapter adapter(sink);
  const rapidjson::ParseResult result = detail::read_text(reader, stream, adapter);
  return !result.IsError() && stream.Tell() == text.size();
}

}  // namespace

bool read_events(std::string_view text, EventSink& sink) {
  // Requests come one short text after another: one reader per thread keeps its working
  // stack's room from one to the next instead of allocating it for each. A long text
  // (whose strings could leave that room large) or a read begun by a sink during another
  // read takes a reader of its own.
  constexpr std::size_t kReusedReaderLimit = 1 << 16;
  thread_local detail::Reader reused;
  thread_local bool reused_busy = false;
  if (text.size() > kReusedReaderLimit || reused_busy) {
    detail::Reader own;
    return read_events_with(own, text, sink);
  }
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(reused_busy);
  return read_events_with(reused, text, sink);
}

}  // namespace ov::json
