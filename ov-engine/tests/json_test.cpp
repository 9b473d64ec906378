/*
 * Checks the JSON value type, its parser and writer, and the reader that reports events to a sink.
 * Most tests parse a text, inspect the value through its accessors and write it back, so one table
 * can cover reading, storage and output together. Numbers are followed as literal text beside
 * their integer and double readings, because the text must come back unchanged. Other tests fix
 * the exact error messages and positions, the nesting limit, member order and lookup, and
 * assignments whose source lies inside the target. The event tests run several reads in a row on
 * one thread to show that each starts fresh.
 */
#include "json/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace ov::json {
namespace {

using namespace std::string_literals;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Bit-exact double comparison: tells -0.0 from 0.0.
void expect_same_double(std::optional<double> actual, double expected) {
  // A fatal assertion in a helper returns from the helper only. It keeps the next line from
  // reading an empty optional, while the calling test goes on.
  ASSERT_TRUE(actual.has_value());
  EXPECT_EQ(std::bit_cast<std::uint64_t>(*actual), std::bit_cast<std::uint64_t>(expected))
      << "actual " << *actual << ", expected " << expected;
}

// A failed parse is recorded as a test failure and yields a null value, so callers can go on
// without checking. The value is moved out of the local result, so it outlives it.
Value parse_ok(std::string_view text) {
  ParseResult result = parse(text);
  EXPECT_TRUE(result.ok()) << text << ": " << (result.ok() ? "" : result.error());
  return result.ok() ? std::move(result).value() : Value();
}

TEST(JsonNumbers, LiteralsSurviveAndReadExactly) {
  // Expected doubles checked with python3: float('12345678901234567890') etc.
  struct Case {
    const char* literal;
    // Set only for literals made of digits with an optional minus sign that fit the range. "1E+2"
    // is a hundred but has an exponent, so it gives nothing.
    std::optional<std::int64_t> i64;
    double nearest;
  };
  // The edges are picked for rounding. Half of the smallest positive double is about 2.47e-324, so
  // 2e-324 goes to zero and 3e-324 goes up to 5e-324. 9223372036854775807 has no exact double and
  // reads as 9223372036854775808.0, though its integer reading stays exact. "-0" is integer 0 but
  // keeps its sign as a double.
  const Case cases[] = {
      {"-0", 0, -0.0},
      {"2.50", std::nullopt, 2.5},
      {"1E+2", std::nullopt, 100.0},
      {"1e400", std::nullopt, kInf},
      {"-1e400", std::nullopt, -kInf},
      {"1.7976931348623159e308", std::nullopt, kInf},  // rounds past the largest double
      {"1e-400", std::nullopt, 0.0},
      {"-1e-400", std::nullopt, -0.0},
      {"2e-324", std::nullopt, 0.0},
      {"3e-324", std::nullopt, 5e-324},
      {"0e99999999999999999999", std::nullopt, 0.0},
      {"9223372036854775807", INT64_MAX, 9223372036854775807.0},
      {"-9223372036854775808", INT64_MIN, -9223372036854775808.0},
      {"9223372036854775808", std::nullopt, 9223372036854775808.0},
      {"12345678901234567890", std::nullopt, 1.2345678901234567e+19},
      {"1267650600228229401496703205376", std::nullopt, 1.2676506002282294e+30},  // 2**100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    const std::string document = "[" + std::string(c.literal) + "]";
    const Value parsed = parse_ok(document);
    ASSERT_EQ(parsed.size(), 1u);
    const Value& number = parsed.items()[0];
    EXPECT_EQ(number.number_text(), c.literal);
    // Written back byte for byte: "2.50" keeps its last zero and "1E+2" its capital letter and
    // plus sign.
    EXPECT_EQ(write(parsed), document);
    EXPECT_EQ(number.as_i64(), c.i64);
    expect_same_double(number.as_double(), c.nearest);
    // The free function and the accessor of a stored number must agree on the same text.
    expect_same_double(literal_to_double(c.literal), c.nearest);
  }
}

TEST(JsonNumbers, LiteralsOfEveryLengthSurviveCopiesMovesAndAssignments) {
  // Short literals sit inside the value and long ones on the heap: the lengths around
  // the change of place, and values of every kind overwritten by each.
  const std::string literals[] = {
      "7",
      "0.30000000000000004",
      "-2.2250738585072014e-308",
      std::string(31, '9'),
      std::string(32, '8'),
      std::string(33, '7'),
      "1" + std::string(400, '0'),
  };
  // Null, a long and a short string, a short and a long number, and a nested array. Each is
  // overwritten by the literal and also overwrites it, so both the release of the old content and
  // the taking of the new are tried for each pair.
  const Value others[] = {Value(), Value::from_string(std::string(40, 's')), Value::from_string("s"),
                          *Value::from_literal("5"), *Value::from_literal(std::string(50, '5')),
                          parse_ok("[1,[2]]")};
  for (const std::string& literal : literals) {
    SCOPED_TRACE(literal.size());
    const Value original = *Value::from_literal(literal);
    Value copy(original);
    EXPECT_EQ(copy.number_text(), literal);
    Value moved(std::move(copy));
    EXPECT_EQ(moved.number_text(), literal);
    EXPECT_TRUE(copy.is_null());  // NOLINT(bugprone-use-after-move): a move leaves null
    for (const Value& other : others) {
      Value assigned = other;
      assigned = original;
      EXPECT_EQ(write(assigned), literal);
      Value taken = other;
      // The temporary makes this a move assignment, while the one above it is a copy assignment.
      taken = Value(original);
      EXPECT_EQ(taken.as_double(), original.as_double());
      Value overwritten = original;
      overwritten = other;
      EXPECT_EQ(write(overwritten), write(other));
    }
    Value parent = Value::array({original});
    // The source sits inside the array that the assignment replaces. Its content must be secured
    // before the old array is released, or a long literal would be read from freed memory.
    parent = parent.items()[0];
    EXPECT_EQ(parent.number_text(), literal);
    EXPECT_EQ(write(parse_ok("[" + literal + "]")), "[" + literal + "]");
  }
}

TEST(JsonNumbers, ANumberMadeFromADoubleKnowsThatDoubleOnly) {
  // Made from x, it reads back as x and owns to x alone (bit for bit), through copies and
  // moves; a literal of the same value owns to none.
  const double xs[] = {0.1 + 0.2, -2.2250738585072014e-308, 1e16, 654159.0, -0.0, 5e-324};
  for (double x : xs) {
    SCOPED_TRACE(x);
    const Value made = Value::from_double(x);
    const Value copied = made;
    const Value moved = Value(made);
    for (const Value* v : {&made, &copied, &moved}) {
      EXPECT_TRUE(v->made_from_double(x));
      // The neighbouring double, one step away, must not match, so a comparison with any tolerance
      // would fail here.
      EXPECT_FALSE(v->made_from_double(std::nextafter(x, 1.0)));
      // For -0.0 this asks about 0.0, which compares equal with == but has other bits.
      EXPECT_FALSE(v->made_from_double(-x));
      expect_same_double(v->as_double(), x);
    }
    // Parsing the same text gives an equal double but no record of having been made from one. The
    // mark is therefore kept apart from the text and can't be worked out from it.
    const Value same_text = *Value::from_literal(*made.number_text());
    EXPECT_FALSE(same_text.made_from_double(x));
    expect_same_double(same_text.as_double(), x);
  }
  EXPECT_FALSE(Value::from_int(3).made_from_double(3.0));
  EXPECT_FALSE(Value::from_string("1.5").made_from_double(1.5));
  EXPECT_FALSE(Value().made_from_double(0.0));
}

TEST(JsonNumbers, LiteralReadersRefuseWhatIsNotAJsonNumber) {
  // Each text breaks the JSON number grammar, though some would pass a looser reader: "+1", ".5",
  // "inf" or "0x10". All the readers must refuse the whole text, not read a valid prefix of it.
  for (const char* text : {"", "+1", "01", "-01", ".5", "1.", "1e", "1e+", "-", "inf", "nan", " 1",
                           "1 ", "0x10", "1,5"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(is_number_literal(text));
    EXPECT_EQ(literal_to_i64(text), std::nullopt);
    EXPECT_EQ(literal_to_u64(text), std::nullopt);
    EXPECT_EQ(literal_to_double(text), std::nullopt);
    EXPECT_EQ(Value::from_literal(text), std::nullopt);
  }
  // Counts are unsigned digits only.
  EXPECT_EQ(literal_to_u64("2"), 2u);
  // The largest 64-bit count is read, and one more gives nothing instead of wrapping round to 0.
  EXPECT_EQ(literal_to_u64("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(literal_to_u64("18446744073709551616"), std::nullopt);
  // A valid JSON number that reads as the signed integer 0, yet a count may not carry a sign.
  EXPECT_EQ(literal_to_u64("-0"), std::nullopt);
  EXPECT_EQ(literal_to_u64("2.0"), std::nullopt);
}

TEST(JsonNumbers, DoublesWrittenShortestAndMarkedAsFloats) {
  // python3: repr of each value.
  struct Case {
    double x;
    const char* text;
  };
  // Each text has a point or an exponent, so 1.0 doesn't turn into the integer "1". The table
  // holds both sides of each change of form: 1e15 and 0.0001 are written out, 1e16 and 1e-5 with
  // an exponent of at least two digits.
  const Case cases[] = {
      {1.0, "1.0"},         {-0.0, "-0.0"},       {0.1, "0.1"},
      {1e16, "1e+16"},      {1e-5, "1e-05"},      {123456789.0, "123456789.0"},
      {0.1 + 0.2, "0.30000000000000004"},         {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {200000.0, "200000.0"},  {1e15, "1000000000000000.0"}, {0.0001, "0.0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Value v = Value::from_double(c.x);
    EXPECT_EQ(v.number_text(), c.text);
    expect_same_double(v.as_double(), c.x);
  }
  // JSON has no form for NaN or the infinities, so they become null.
  EXPECT_TRUE(Value::from_double(std::nan("")).is_null());
  EXPECT_TRUE(Value::from_double(-kInf).is_null());
  // The magnitude of this value doesn't fit a signed 64-bit integer, so a writer that negates
  // first would fail here.
  EXPECT_EQ(Value::from_int(INT64_MIN).number_text(), "-9223372036854775808");
}

TEST(JsonParse, ErrorsNameTheProblemAndEndWithLineAndColumn) {
  struct Case {
    // A std::string rather than a C string, because one case contains a NUL byte that must reach
    // the parser.
    std::string text;
    const char* message;
  };
  // Columns start at 1, count characters rather than bytes and begin again on a new line. In the
  // case with two accented letters, the quotes and letters take columns 1 to 4, the blank 5 and
  // the stray x 6, though x is the eighth byte. An unterminated text is reported one column past
  // its end, and a bad escape or byte sequence where it begins.
  const Case cases[] = {
      {"", "expected a value, found the end of the text at line 1 column 1"},
      {"[1,]", "expected a value at line 1 column 4"},
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", "expected ':' after the member name at line 3 column 7"},
      {"[1 2]", "expected ',' or ']' after the item at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected ',' or '}' after the member at line 1 column 8"},
      {"{1:2}", "expected a member name in double quotes at line 1 column 2"},
      {"[01]", "expected ',' or ']' after the item at line 1 column 3"},
      {"[1.]", "expected digits after the decimal point at line 1 column 4"},
      {"[NaN]", "expected a value at line 1 column 2"},
      {"\"\xC3\xA9\xC3\xA9\" x", "unexpected text after the value at line 1 column 6"},  // characters
      {"[1]\0"s, "unexpected text after the value at line 1 column 4"},
      {"[\"abc", "unterminated string at line 1 column 6"},
      {"\"\\ud800\"", "invalid surrogate pair in a \\u escape at line 1 column 2"},
      {"\"a\x01\"", "unescaped control character in a string at line 1 column 3"},
      {"\"ab\xFF\"", "invalid UTF-8 in a string at line 1 column 4"},
      {"\"\xED\xA0\x80\"", "invalid UTF-8 in a string at line 1 column 2"},  // encoded surrogate
      {"\"\xC0\x80\"", "invalid UTF-8 in a string at line 1 column 2"},      // overlong NUL
      // well-formed characters before the bad byte, or a bad byte outside any string
      {"[\"\xC3\xA9\", \"0123456789abcdef\xE2\x82\"]", "invalid UTF-8 in a string at line 1 column 24"},
      {"[\"\xE2\x82\xAC\",\n \xFF]", "expected a value at line 2 column 2"},
      {"[\"\xF0\x9F\x98\x80\" 2]", "expected ',' or ']' after the item at line 1 column 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParseResult result = parse(c.text);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.message);
  }
}

// Writes each event as a short token; stops at a string "stop", and reads a nested
// document where a string "nest" stands.
class EventLog final : public EventSink {
 public:
  std::string log;

  bool null() override { return note("n"); }
  bool boolean(bool b) override { return note(b ? "t" : "f"); }
  bool number(std::string_view literal) override { return note("#" + std::string(literal)); }
  bool string(std::string_view text) override {
    // Returning false ends the read. The token isn't logged, so the log shows exactly what came
    // before the stop.
    if (text == "stop") return false;
    if (text == "nest") {
      // Starts a second read while the outer one is still inside its callback. The outer read must
      // then go on undisturbed, so the two can't share working state that the inner one
      // overwrites.
      EventLog inner;
      const bool read = read_events(R"({"in":[1,"x"]})", inner);
      return note("(" + inner.log + (read ? ")" : "!)"));
    }
    // Eight bytes are enough to recognise a text and keep the log of the very long one short.
    return note("s" + std::string(text.substr(0, 8)));
  }
  bool key(std::string_view name) override { return note("k" + std::string(name)); }
  bool start_object() override { return note("{"); }
  bool end_object() override { return note("}"); }
  bool start_array() override { return note("["); }
  bool end_array() override { return note("]"); }

 private:
  // Returns true so that each handler can log and ask for more input in one statement.
  bool note(const std::string& token) {
    log += token + " ";
    return true;
  }
};

TEST(JsonParse, InvalidUtf8IsFoundWhereverItStands) {
  // A text read without the UTF-8 check must hold no bad byte: one at any place of a
  // text of any short length brings the check back.
  for (std::size_t length = 1; length <= 24; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      SCOPED_TRACE(testing::Message() << "length " << length << ", byte " << at);
      std::string text = "\"" + std::string(length, 'a') + "\"";
      // The opening quote takes index 0, so place 0 of the string is index 1.
      text[1 + at] = '\xFF';
      EXPECT_FALSE(parse(text).ok());
      EventLog sink;
      EXPECT_FALSE(read_events(text, sink));
      // Puts a valid two-byte character where the bad byte was. Its acceptance shows that the
      // refusal came from the bad byte and not from non-ASCII text at that place.
      text.replace(1 + at, 1, "\xC3\xA9");
      EXPECT_TRUE(parse(text).ok());
    }
  }
}

// Strings are copied a word at a time up to the first byte that needs attention: that byte
// is handled the same at every offset, in a well-formed text and in one with a bad byte.
TEST(JsonParse, EveryOffsetOfALongStringReadsTheSame) {
  struct Case {
    std::string written;  // placed into the string
    // The loop below takes an empty text as the sign of an error case, so a case that reads as an
    // empty string can't be added here.
    std::string read;     // what it reads as; empty for an error
    const char* error;    // the message before " at line 1 column N"
  } cases[] = {
      {"\\\"", "\"", ""},
      {"\\\\", "\\", ""},
      {"\\n", "\n", ""},
      {"\\u00e9", "\xC3\xA9", ""},
      {"\xC3\xA9", "\xC3\xA9", ""},
      {"\x1F", "", "unescaped control character in a string"},
      {"\xFF", "", "invalid UTF-8 in a string"},
  };
  for (const Case& c : cases) {
    // Offsets 0 to 20 run through more than two 8-byte words, so the special byte lands at each
    // place within a word. The twenty letters after it check that copying resumes properly.
    for (std::size_t offset = 0; offset <= 20; ++offset) {
      const std::string text = "[ \"" + std::string(offset, 'a') + c.written + std::string(20, 'b') + "\" ]";
      // The text may hold control characters or bad bytes, so it is printed in escaped form.
      SCOPED_TRACE(testing::PrintToString(text));
      const ParseResult result = parse(text);
      if (c.read.empty()) {
        ASSERT_FALSE(result.ok());
        // The bracket, blank and quote take columns 1 to 3, so offset 0 is column 4 and offset 20
        // is column 24.
        EXPECT_EQ(result.error(), std::string(c.error) + " at line 1 column " +
                                      std::to_string(offset + 4));
        continue;
      }
      ASSERT_TRUE(result.ok()) << result.error();
      EXPECT_EQ(result.value().items()[0].as_string(),
                std::string(offset, 'a') + c.read + std::string(20, 'b'));
    }
  }
}

TEST(JsonParse, NestingDeeperThanTheLimitIsRefused) {
  const auto nested = [](std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
  };
  EXPECT_TRUE(parse(nested(kMaxDepth)).ok());
  const ParseResult too_deep = parse(nested(kMaxDepth + 1));
  ASSERT_FALSE(too_deep.ok());
  // The first 512 brackets are accepted. The one in column 513 opens a level too many and is where
  // the error points.
  EXPECT_EQ(too_deep.error(), "nesting deeper than 512 levels at line 1 column 513");

  std::string objects;
  // Objects count towards the limit as arrays do. They are left unclosed, yet the error is about
  // depth, since the parser meets the 513th brace before the end of the text. Only the start of
  // the message is compared.
  for (std::size_t i = 0; i <= kMaxDepth; ++i) objects += "{\"a\":";
  ASSERT_FALSE(parse(objects).ok());
  EXPECT_EQ(parse(objects).error().substr(0, 29), "nesting deeper than 512 level");
}

TEST(JsonWrite, MixedDocumentRoundTripsCompactly) {
  const std::string text = R"( {
    "key": "annuity_rate",
    "inputs": {"present_value": 1000, "payment": 263.80, "periods": 4e0, "flows": [-0, 1.5E-3, []]},
    "target": null,
    "flags": [true, false, {}],
    "text": "tab\tquote\" slash\/ back\\ \u00e9 \u20ac \ud83d\ude00 \u0001 \u001F"
  } )";
  const std::string expected =
      "{\"key\":\"annuity_rate\","
      "\"inputs\":{\"present_value\":1000,\"payment\":263.80,\"periods\":4e0,\"flows\":[-0,1.5E-3,[]]},"
      "\"target\":null,\"flags\":[true,false,{}],"
      "\"text\":\"tab\\tquote\\\" slash/ back\\\\ \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \\u0001 \\u001f\"}";
  const Value parsed = parse_ok(text);
  EXPECT_EQ(write(parsed), expected);
  // The writer's output is a fixed point: parsing and writing it again changes nothing.
  EXPECT_EQ(write(parse_ok(expected)), expected);

  // Escapes the writer must produce for text built in code.
  EXPECT_EQ(write(Value::from_string("\b\f\n\r\x7F"s + '\0')), "\"\\b\\f\\n\\r\x7F\\u0000\"");
}

TEST(JsonObject, DuplicateNameReplacesValueAtEarlierPosition) {
  EXPECT_EQ(write(parse_ok(R"({"a":1,"b":2,"a":[3]})")), R"({"a":[3],"b":2})");

  // Same rule once the object is large enough to be indexed.
  std::string text = "{";
  for (int i = 0; i < 20; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The loop leaves a trailing comma, so the repeated name follows directly. The object has 21
  // members in the text but 20 once read.
  text += "\"m5\":\"again\"}";
  const Value parsed = parse_ok(text);
  ASSERT_EQ(parsed.size(), 20u);
  // The later value takes over the place of the first "m5", index 5, and isn't moved to the end.
  EXPECT_EQ(parsed.members()[5].name, "m5");
  EXPECT_EQ(parsed.members()[5].value.as_string(), "again");

  // Building with set() must follow the same rule as parsing.
  Value built = Value::object();
  built.set("x", Value::from_int(1));
  built.set("y", Value::from_int(2));
  built.set("x", Value::from_bool(true));
  EXPECT_EQ(write(built), R"({"x":true,"y":2})");
}

TEST(JsonObject, LargeObjectLookupFindsEveryMember) {
  constexpr int kMembers = 5000;
  Value object = Value::object();
  for (int i = 0; i < kMembers; ++i) object.set("name_" + std::to_string(i), Value::from_int(i));
  const Value reparsed = parse_ok(write(object));
  const Value copy = reparsed;  // the index is copied with the members
  // Looks through the object built in code, the parsed one and its copy. std::as_const gives the
  // first pointer the same type as the others, which the braced list needs.
  for (const Value* v : {&std::as_const(object), &reparsed, &copy}) {
    for (int i = 0; i < kMembers; ++i) {
      const Value* member = v->find("name_" + std::to_string(i));
      ASSERT_NE(member, nullptr) << i;
      EXPECT_EQ(member->as_i64(), i);
    }
    // The name just past the last one and the empty name must give a null pointer, not a near
    // match.
    EXPECT_EQ(v->find("name_5000"), nullptr);
    EXPECT_EQ(v->find(""), nullptr);
  }
}

TEST(JsonValue, RecordReadingAccessors) {
  const Value input = parse_ok(
      R"({"symbol":"steps","min":1,"max":0.5,"min_length":2.0,"required":false,"choices":["a",2,"b"]})");
  EXPECT_EQ(input.get("symbol").as_string(), "steps");
  EXPECT_EQ(input.get("min").as_i64(), 1);
  EXPECT_EQ(input.get("max").as_i64(), std::nullopt);
  EXPECT_EQ(input.get("max").as_double(), 0.5);
  // 2.0 is a whole number but isn't written as plain digits, so it is no count.
  EXPECT_EQ(input.get("min_length").as_u64(), std::nullopt);
  EXPECT_EQ(input.get("required").as_bool(), false);
  // An absent name gives a null value instead of failing, so lookups can be chained without a
  // check at each step.
  EXPECT_TRUE(input.get("absent").is_null());
  EXPECT_EQ(input.get("symbol").as_bool(), std::nullopt);  // wrong kinds read as nothing
  EXPECT_EQ(input.get("min").as_string(), std::nullopt);
  EXPECT_EQ(input.get("choices").size(), 3u);
  EXPECT_TRUE(input.get("choices").members().empty());
  // Asking an object for items gives an empty list, just as asking an array for members does.
  EXPECT_TRUE(input.items().empty());
  EXPECT_EQ(input.get("choices").get("a").kind(), Kind::Null);
  EXPECT_EQ(input.members().back().name, "choices");
}

TEST(JsonValue, AssigningAChildToItsParentKeepsTheChild) {
  Value v = parse_ok(R"([{"inner":[1,2]},3])");
  // The new content is a part of the old. The child must be taken out before the outer array is
  // destroyed, or it would go with it.
  v = std::move(v.items()[0]);
  EXPECT_EQ(write(v), R"({"inner":[1,2]})");
  v = *v.find("inner");  // copy from inside
  EXPECT_EQ(write(v), "[1,2]");
}

TEST(JsonValue, VeryDeepValuesBuiltInCodeWriteAndDestroyWithoutRecursion) {
  constexpr std::size_t kDepth = 200'000;  // far past what recursive destruction would survive
  Value deep = Value::array();
  for (std::size_t i = 0; i < kDepth; ++i) {
    // Even steps wrap in an array and odd ones in an object. The last step, 199999, is odd, so the
    // written text begins with an object.
    Value outer = i % 2 == 0 ? Value::array() : Value::object();
    if (outer.is_array()) {
      outer.push_back(std::move(deep));
    } else {
      outer.set("k", std::move(deep));
    }
    deep = std::move(outer);
  }
  const std::string text = write(deep);
  // The innermost array gives 2 characters, each of 100000 further arrays 2 and each of 100000
  // objects 6, which makes 800002.
  EXPECT_EQ(text.size(), 2 + kDepth / 2 * 2 + kDepth / 2 * 6);  // [] , "[" "]" , {"k": }
  EXPECT_EQ(text.substr(0, 7), "{\"k\":[{");
  Value copy_target;
  // Despite the target's name this is a move, so no second tree of this depth is built.
  copy_target = std::move(deep);  // and destruction at scope end
}

TEST(JsonEvents, EachReadStartsAfreshWhateverEndedTheOneBefore) {
  // One after another on the same thread: texts stopped by the sink, broken mid-way,
  // nested reads and long texts leave nothing behind for the next.
  const std::string long_text = "[\"" + std::string(100000, 'L') + "\",2]";
  struct Case {
    std::string text;
    // What read_events returns: false both when the sink stops it and when the text is broken.
    bool read;
    std::string log;
  };
  // Events reach the sink as the text is read and aren't taken back. The broken "[1,]" therefore
  // still logs the array start and the 1. Each failing read is followed by a good one, which would
  // show any state left behind.
  const Case cases[] = {
      {R"({"a":[1,{"b":"stop"}]})", false, "{ ka [ #1 { kb "},
      {R"({"a":[1,2.5e3,null,true]})", true, "{ ka [ #1 #2.5e3 n t ] } "},
      {R"([[[[{"x":)", false, "[ [ [ [ { kx "},
      {R"(["é",-0])", true, "[ s\xC3\xA9 #-0 ] "},
      {R"({"a":"nest","b":false})", true, "{ ka ({ kin [ #1 sx ] } ) kb f } "},
      {long_text, true, "[ sLLLLLLLL #2 ] "},
      {R"([1,])", false, "[ #1 "},
      {R"({"k":"v"})", true, "{ kk sv } "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    // A new sink for each case, so anything extra in a log can only come from the reader.
    EventLog sink;
    EXPECT_EQ(read_events(c.text, sink), c.read);
    EXPECT_EQ(sink.log, c.log);
  }
}

}  // namespace
}  // namespace ov::json
