/*
 * Pins down how a text picks one quantity out of a list and how a given value splits into a number
 * and a unit. The name tests hand tables of given and expected names to check_names, which calls
 * resolve_input_name for each row against the same quantities and labels. The value tests call
 * read_value_text with a default unit, first on texts and then on integers, reals and JSON values.
 * The cases share constant data only, so their order doesn't matter.
 */
#include "engine/input_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "num/number_text.h"

namespace ov {
namespace {

QuantitySpec quantity(const char* name, const char* kind, const char* role,
                      const char* desc = "") {
  QuantitySpec q;
  q.name = name;
  q.kind = kind;
  q.role = role;
  q.desc = desc;
  return q;
}

// Phrases are stored just as written. The tests use lower case with spaces, because the given text
// is brought to that form before the lookup: "Final_Velocity" finds "final velocity".
ModelPackage package_with_labels(std::initializer_list<std::pair<const char*, Label>> labels) {
  ModelPackage package;
  for (const auto& [phrase, label] : labels) package.labels.emplace(phrase, label);
  return package;
}

struct NameCase {
  const char* given;
  const char* expected;  // null: nothing
};

void check_names(std::span<const QuantitySpec> quantities, const ModelPackage& package,
                 const std::vector<NameCase>& cases) {
  for (const NameCase& c : cases) {
    SCOPED_TRACE(std::string("given '") + c.given + "'");
    const QuantitySpec* found = resolve_input_name(quantities, package, c.given);
    // Wrapping one side in std::string makes this compare characters, not addresses. A null result
    // becomes "(nothing)", so a failure prints readable text on both sides.
    EXPECT_EQ(found ? found->name.c_str() : "(nothing)",
              std::string(c.expected ? c.expected : "(nothing)"));
  }
}

// Two quantities share the kind "speed" and differ by role, while "time" has one. So "speed" alone
// is ambiguous and "time" alone is enough. Only the duration has a description to match.
const std::vector<QuantitySpec> kMotion = {
    quantity("speed_start", "speed", "initial"),
    quantity("speed_end", "speed", "final"),
    quantity("duration", "time", "plain", "elapsed time"),
};

TEST(ResolveInputName, StagesWithoutLabels) {
  check_names(kMotion, ModelPackage{},
              {
                  {"speed_start", "speed_start"},
                  {"speed/initial", "speed_start"},
                  {"speed/final", "speed_end"},
                  {"speed/", nullptr},  // role plain: no speed quantity has it
                  {"Speed/initial", nullptr},
                  {" speed/initial", nullptr},  // the "/" form is not trimmed
                  {"time/plain", "duration"},
                  {"time", "duration"},
                  {"Time", "duration"},
                  {" time\t", "duration"},  // phrases are trimmed
                  {" duration", nullptr},   // not an exact name, and no kind or label
                  {"speed", nullptr},       // two quantities of that kind
                  {"elapsed time", "duration"},
                  {"Elapsed_Time", "duration"},
                  {"ELAPSED TIME", "duration"},
                  {"Speed_Start", nullptr},
                  {"", nullptr},
              });
}

TEST(ResolveInputName, Labels) {
  const ModelPackage package = package_with_labels({
      {"velocity", {"speed", "initial"}},
      {"final velocity", {"speed", "final"}},
      {"pace", {"speed", "cruising"}},  // no such role, two of the kind: nothing
      {"clock", {"time", "other"}},     // no such role, one of the kind: that one
      {"weight", {"mass", "plain"}},    // no quantity of the kind
      {"speed/x", {"speed", "initial"}},
  });
  check_names(kMotion, package,
              {
                  {"velocity", "speed_start"},
                  {"Final_Velocity", "speed_end"},
                  {"pace", nullptr},
                  {"clock", "duration"},
                  {"weight", nullptr},
                  {"speed/x", nullptr},  // a text with "/" never reaches the labels
              });

  // A label decides even when it finds nothing: the description is not tried.
  const ModelPackage elapsed = package_with_labels({{"elapsed time", {"mass", "plain"}}});
  // The same phrase reaches "duration" through its description when there are no labels. "time"
  // still resolves here, since this package has no label for it and the kind has one quantity.
  check_names(kMotion, elapsed, {{"elapsed time", nullptr}, {"time", "duration"}});
}

TEST(ResolveInputName, ExactNameComesFirst) {
  // "time" is both the name of the second quantity and the kind of the first, so this row fails if
  // kinds are tried before names.
  const std::vector<QuantitySpec> quantities = {
      quantity("duration", "time", "plain"),
      quantity("time", "clock_reading", "plain"),
      quantity("a", "length", "plain", "side"),
      quantity("b", "length", "plain", "Side"),
  };
  check_names(quantities, ModelPackage{},
              {
                  {"time", "time"},
                  {"clock reading", "time"},
                  {"side", nullptr},  // two descriptions match once lowered
              });
}

TEST(ReadValueText, Texts) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    std::optional<double> number;
    const char* unit;
  };
  // The number is the longest prefix that reads as one, and the trimmed rest is the unit. In "1e+"
  // no digits follow the exponent sign, so the number is 1 and the unit "e+"; in "2 e5" the blank
  // ends the number. With nothing left over, as in "5.e3", the default "m/s" is used. A number too
  // large for a double reads as infinity and is not refused.
  const Case cases[] = {
      {"3.5 km/h", 3.5, "km/h"},
      {"-2e3m", -2000.0, "m"},
      {".5 s", 0.5, "s"},
      {"+4 %", 4.0, "%"},
      {" 12 ", 12.0, "m/s"},
      {"5.", 5.0, "m/s"},
      {"5.e3", 5000.0, "m/s"},
      {"-.5", -0.5, "m/s"},
      {"1e", 1.0, "e"},
      {"1e+", 1.0, "e+"},
      {"1E-2 kg", 0.01, "kg"},
      {"2 e5", 2.0, "e5"},
      {"1/2 m", 1.0, "/2 m"},
      {"12 apples", 12.0, "apples"},
      {"1,5 m", 1.0, ",5 m"},
      {"\u00a012\u2003m\u3000", 12.0, "m"},  // Unicode white space around both parts
      {"1e999 m", kInf, "m"},
      {"km", std::nullopt, ""},
      {"", std::nullopt, ""},
      {" \t ", std::nullopt, ""},
      {".", std::nullopt, ""},
      {"-", std::nullopt, ""},
      {"+.e5", std::nullopt, ""},
      {"-km", std::nullopt, ""},
      {"\u22124", std::nullopt, ""},  // only ASCII signs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    const std::optional<NumberWithUnit> read = read_value_text(std::string(c.text), "m/s");
    ASSERT_EQ(read.has_value(), c.number.has_value());
    // Here both sides are known to agree, so an empty result is an expected refusal and has no
    // number or unit to compare.
    if (!read) continue;
    EXPECT_EQ(read->number, *c.number);
    EXPECT_EQ(read->unit, c.unit);
  }
}

TEST(ReadValueText, OtherForms) {
  // An integer has no unit text of its own, so the default is taken and the number is widened to
  // double.
  const std::optional<NumberWithUnit> whole = read_value_text(int64_t{-7}, "s");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->number, -7.0);
  EXPECT_EQ(whole->unit, "s");

  // An empty default is passed on as an empty unit and doesn't make the read fail.
  const std::optional<NumberWithUnit> real = read_value_text(2.5, "");
  ASSERT_TRUE(real);
  EXPECT_EQ(real->number, 2.5);
  EXPECT_EQ(real->unit, "");

  // A JSON value is refused whatever it holds, even the number 3 or the string "3", which would
  // read well as a plain integer or text.
  for (const char* json : {"null", "true", "3", "[1]", "{}", "\"3\""}) {
    SCOPED_TRACE(json);
    EXPECT_FALSE(read_value_text(InputValue(json::parse(json).value()), "s"));
  }
}

}  // namespace
}  // namespace ov
