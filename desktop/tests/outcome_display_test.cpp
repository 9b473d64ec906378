/*
 * Checks how an answer in JSON becomes the rows, the headline, the assumptions and the explanation
 * a user sees. The tests parse an answer, hand it to build_outcome_display with the page's inputs
 * and, where needed, output labels, templates and request inputs, then compare the fields of the
 * result. The fake renderer echoes its template and context, so the explanation test can read back
 * exactly what the display code passed on.
 */
#include "compute/outcome_display.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using ov::json::Value;

Value parse(std::string_view text) { return ov::json::parse(text).value(); }

// Fills nothing that names "{bad}"; otherwise answers the template with the context appended.
std::optional<std::string> fake_renderer(std::string_view text, const Value& context) {
  if (text.find("{bad}") != std::string_view::npos) return std::nullopt;
  // The single blank is where the last test splits the text: the template before it, the context
  // as JSON after it.
  return std::string(text) + " " + ov::json::write(context);
}

CapabilityInputs inputs_with_label(std::string name, std::string label) {
  CapabilityInputs in;
  InputField f;
  f.name = std::move(name);
  f.label = std::move(label);
  in.fields.push_back(f);
  return in;
}

TEST(OutcomeDisplay, RowsFromTheAnswerValues) {
  CapData data;
  data.outputs = {{"r", "rate per period", ""}, {"x", "meaning of x", ""}};
  // x has a label both as an output and as an input field, and its row must show the input's; r is
  // only an output and takes that label.
  CapabilityInputs in = inputs_with_label("x", "label of the input x");
  // Entries that are not lists, 5 and "odd", still give a row each, so six values make six rows.
  // 0.10 keeps its written digits, and the unit "1" shows as blank.
  Value answer = parse(R"({"outcome":"SOLVED","values":[["r",0.10,"1"],["x",null,"m"],)"
                       R"(["b",true,""],[5],"odd",["n",[1,2]]],"name":"N","equation":"N"})");
  OutcomeDisplay d = build_outcome_display(answer, in, &data, nullptr, Value::object());
  struct Row {
    const char* name;
    const char* label;
    const char* exact;
    const char* unit;
  };
  const Row rows[] = {{"r", "rate per period", "0.10", ""},  {"x", "label of the input x", "null", "m"},
                      {"b", "", "true", ""},                 {"", "", "null", ""},
                      {"", "", "null", ""},                  {"n", "", "[1,2]", ""}};
  ASSERT_EQ(d.rows.size(), std::size(rows));
  for (std::size_t i = 0; i < d.rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.rows[i].name, rows[i].name);
    EXPECT_EQ(d.rows[i].label, rows[i].label);
    EXPECT_EQ(d.rows[i].exact, rows[i].exact);
    EXPECT_EQ(d.rows[i].unit, rows[i].unit);
  }
  EXPECT_EQ(d.rows[1].text, "none");
  EXPECT_EQ(d.rows[2].text, "true");
  EXPECT_EQ(d.line, "N");  // an equation equal to the name is not repeated
  EXPECT_FALSE(d.explanation);  // no templates
}

// The name of the one row comes from the answer's target, else the page's target, else the word
// "value"; an empty values list counts as none. A null value makes no row at all, and the
// assumption 1 is dropped because it is not a string.
TEST(OutcomeDisplay, TheMainValueWhenThereAreNoValues) {
  struct Case {
    const char* answer;
    std::optional<std::string> page_target;
    const char* name;
  };
  const Case cases[] = {
      {R"({"value":2.5,"target":"t","unit":"m"})", "p", "t"},
      {R"({"value":2.5,"unit":"m"})", "p", "p"},
      {R"({"value":2.5,"values":[]})", {}, "value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CapabilityInputs in;
    in.target = c.page_target;
    OutcomeDisplay d = build_outcome_display(parse(c.answer), in, nullptr, nullptr, Value::object());
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].name, c.name);
    EXPECT_EQ(d.rows[0].exact, "2.5");
  }
  OutcomeDisplay none = build_outcome_display(
      parse(R"({"value":null,"name":"N","equation":"E","assumptions":[1,"a","b"]})"),
      CapabilityInputs{}, nullptr, nullptr, Value::object());
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(none.line, "N: E");
  EXPECT_EQ(none.assumptions, (std::vector<std::string>{"a", "b"}));
}

// An absent, empty or unrenderable standard template falls through to the short one; when neither
// renders there is no explanation.
TEST(OutcomeDisplay, StandardTemplateFirstThenShort) {
  Value answer = parse(R"({"values":[["r",1,"1"],["r",2,"1"],["s",3,""]]})");
  Value inputs = parse(R"({"p":{"value":1000,"unit":""}})");
  struct Case {
    std::optional<std::string> standard;
    std::optional<std::string> short_;
    std::optional<std::string> starts;
  };
  const Case cases[] = {
      {"long", "short", "long "},
      {std::nullopt, "short", "short "},
      {"", "short", "short "},
      {"{bad}", "short", "short "},
      {"{bad}", "{bad}", std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Explain templates{c.standard, c.short_};
    OutcomeDisplay d =
        build_outcome_display(answer, CapabilityInputs{}, nullptr, &templates, inputs, &fake_renderer);
    ASSERT_EQ(d.explanation.has_value(), c.starts.has_value());
    if (!d.explanation) continue;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(d.explanation->rfind(*c.starts, 0), 0u);
    // The context: the request's inputs, then the outputs with the unit "1" kept and a
    // repeated name taking the later value in its first place.
    EXPECT_EQ(d.explanation->substr(c.starts->size()),
              R"({"inputs":{"p":{"value":1000,"unit":""}},"outputs":{"r":{"value":2,"unit":"1"},"s":{"value":3,"unit":""}}})");
  }
  // The row hides the unit "1" that the context above keeps.
  EXPECT_EQ(build_outcome_display(answer, CapabilityInputs{}, nullptr, nullptr, inputs).rows[0].unit, "");
}

}  // namespace
}  // namespace orvane
