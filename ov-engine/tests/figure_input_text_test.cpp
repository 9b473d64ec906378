/*
 * Checks the readers that work on what a user typed into an input: plain text for a value, a
 * number with its unit, the variables of a logic formula, and lists of truth assignments. Input
 * that doesn't fit gives an empty result, not a guess. The logic readers also report character
 * positions, so a caller can find each piece in the original text.
 */
#include "figures/input_text.h"

#include <gtest/gtest.h>

namespace ov::figures {
namespace {

TEST(FigureInputText, ValueText) {
  EXPECT_EQ(input_value_text(int64_t{-12}), "-12");
  EXPECT_EQ(input_value_text(0.1), "0.1");
  EXPECT_EQ(input_value_text(1e22), "1e+22");
  EXPECT_EQ(input_value_text(json::Value::from_bool(true)), "true");
  EXPECT_EQ(input_value_text(json::Value::from_string("a")), "a");
  // Lists have no input text, and neither does a JSON number: numbers are expected as int64_t or
  // double, as in the first rows.
  EXPECT_FALSE(input_value_text(json::Value::array()));
  EXPECT_FALSE(input_value_text(json::parse("3").value()));
}

TEST(FigureInputText, NumberAndUnit) {
  struct Case {
    const char* text;
    const char* read;  // "x|unit" or "none"
  } cases[] = {
      {"3 kg", "3|kg"}, {"3kg", "3|kg"}, {"\u22124 \u00B0C", "-4|\u00B0C"}, {"+7", "7|"},
      {"2.5e-3 m", "0.0025|m"}, {"1e3", "1000|"}, {"1e", "1|e"}, {"0x10", "0|x10"},
      {"5.", "5|"}, {".5", "0.5|"}, {"5 * 3", "none"}, {"5 (m)", "none"}, {"2^3", "none"},
      {"1/2", "none"}, {"4 - 1", "none"}, {"abc", "none"}, {"-", "none"}, {".", "none"},
      {"", "none"}, {"1.2.3", "none"}, {"1e999", "none"},
      // Numbers as the solver reads them, not a number and a unit of ",000" or "000".
      {"250,000", "250000|"}, {"250 000", "250000|"}, {"$1,200.5", "1200.5|"}, {"6.5 %", "6.5|%"},
  };
  for (const Case& c : cases) {
    const auto read = read_number_and_unit(c.text);
    const std::string got = read ? std::to_string(read->first) + "|" + read->second : "none";
    std::string expected = c.read;
    if (expected != "none") {
      const auto bar = expected.find('|');
      // Both numbers pass through std::to_string, which writes six decimals, so 2.5e-3 and 0.0025
      // both become 0.002500 and compare as equal text.
      expected = std::to_string(std::stod(expected.substr(0, bar))) + expected.substr(bar);
    }
    EXPECT_EQ(got, expected) << c.text;
  }
}

// Puts a formula into one comparable string: "b or a or b" gives a,b,3, its distinct variables in
// sorted order and then the count of all their occurrences.
std::string formula_text(std::string_view text) {
  const auto formula = read_logic_formula(text);
  if (!formula) return "none";
  std::string out;
  for (const auto& v : formula->variables) out += v + ",";
  out += std::to_string(formula->occurrences.size());
  return out;
}

// At most six variables and 400 characters are accepted: a&b with 397 spaces is 400 long and
// passes, one more space fails. The constants 0 and 1 are not variables, but 10 or 2 spoils the
// formula.
TEST(LogicReaders, Formulas) {
  struct Case {
    std::string text;
    const char* read;  // variables, then the count of occurrences
  } cases[] = {
      {"a and b", "a,b,2"}, {"b or a or b", "a,b,3"}, {"a", "none"}, {"true and false", "none"},
      {"a & b & c & d & e & f & g", "none"}, {"a & b & c & d & e & f", "a,b,c,d,e,f,6"},
      {"p -> q", "p,q,2"}, {"p => q", "p,q,2"}, {"p <-> q", "p,q,2"}, {"p <=> q", "p,q,2"},
      {"p \u21D2 q", "p,q,2"}, {"p - q", "none"}, {"p = q", "none"}, {"p < q", "none"},
      {"A and a", "A,a,2"}, {"x1 and x_2", "x1,x_2,2"}, {"10 and a", "none"}, {"2 or a", "none"},
      {"1 and a", "a,1"}, {"(a) or (0)", "a,1"}, {"\u00E9 and a", "none"}, {"a AND NOT b", "a,b,2"},
      {"a and and b", "a,b,2"}, {"(a or b", "a,b,2"},
      {"a&b" + std::string(397, ' '), "a,b,2"}, {"a&b" + std::string(398, ' '), "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(formula_text(c.text), c.read) << c.text;
  const auto spans = read_logic_formula("b or a or b")->occurrences;
  // Positions count from 0 and the end is one past the last character, so the final b spans 10 to
  // 11.
  EXPECT_EQ(spans[0].start, 0u);
  EXPECT_EQ(spans[2].start, 10u);
  EXPECT_EQ(spans[2].end, 11u);
}

TEST(LogicReaders, AssignmentLists) {
  const auto two = read_assignment_list("a=1, b=0");
  ASSERT_TRUE(two);
  EXPECT_EQ((*two)[0].name, "a");
  EXPECT_EQ((*two)[0].value_start, 2u);
  EXPECT_EQ((*two)[1].value_start, 7u);
  EXPECT_EQ((*two)[1].value_end, 8u);
  // Names are case-sensitive, so A and a may stand together, while a given twice is refused below.
  // The limits of six names and 400 characters hold here too.
  for (const std::string& text : std::vector<std::string>{"a = true; b: F", "_x=t", "A=1 a=0", "a=1" + std::string(397, ' ')}) {
    EXPECT_TRUE(read_assignment_list(text)) << text;
  }
  for (const std::string& text : std::vector<std::string>{"a=1 a=0", "a=1 b=1 c=1 d=1 e=1 f=1 g=1", "a=yes", "", " ,; ", "a=1b", "a=1+b",
                           "a", "1=a", "a=", "a=tru", "a=1" + std::string(398, ' ')}) {
    EXPECT_FALSE(read_assignment_list(text)) << text;
  }
}

}  // namespace
}  // namespace ov::figures
