/*
 * Checks how explanation templates become text: a JSON value is turned into readable text, a
 * placeholder is read from the characters after its opening brace, and a whole template is filled
 * from a document of inputs and outputs. All of these signal "nothing to show" with an empty
 * result. Rendering is all or nothing: one well-formed placeholder whose value is missing or has
 * no text empties the whole explanation, while braces that don't hold a well-formed placeholder
 * stay in the text as written.
 */
#include "explain/explanation.h"

#include <gtest/gtest.h>

namespace ov::explain {
namespace {

// EXPECT_TRUE is used because the ASSERT_ macros return without a value, which a function with a
// result can't do. The streamed text names the JSON that failed to parse.
json::Value parsed(std::string_view text) {
  auto result = json::parse(text);
  EXPECT_TRUE(result.ok()) << text;
  return std::move(result).value();
}

std::string text_or_none(const std::optional<std::string>& text) {
  return text ? "<" + *text + ">" : "none";
}

// Six significant digits are the usual form, so 1234.5678 reads 1234.57, but 1.0000007 would then
// read as 1 and gets a seventh digit. The way a number is written matters too: the integer
// 12345678901234567890 keeps all its digits, while 1234567.0 turns into 1.23457e+06. An object is
// a complex number only with exactly the keys re and im, in either order; a third key makes it a
// plain object. A null anywhere inside a list or object leaves the whole value without text.
TEST(ValueToText, ByJsonKind) {
  struct Case {
    const char* json;
    const char* text;  // "none" when the value has no text
  } cases[] = {
      {"null", "none"},
      {"true", "<yes>"},
      {"false", "<no>"},
      {"12345678901234567890", "<12345678901234567890>"},
      {"-0", "<0>"},
      {"-0.0", "<-0>"},
      {"150.0", "<150>"},
      {"0.05", "<0.05>"},
      {"3.9999999999999996", "<4>"},
      {"1234.5678", "<1234.57>"},
      {"123456.7", "<123457>"},
      // Below 1000 no number reads as a whole one it is not; rounding in the last places
      // and amounts in the thousands read as whole.
      {"1.0000007", "<1.000001>"},
      {"-1.0000006", "<-1.000001>"},
      {"0.9999997", "<0.9999997>"},
      {"2.00000004", "<2.00000004>"},
      {"2.0000000004", "<2>"},
      {"1.0000000000000002", "<1>"},
      {"-0.99999999999", "<-1>"},
      {"17029.98", "<17030>"},
      {R"({"re": 1.0000007, "im": 0})", "<1.000001 + 0i>"},
      {"1234567.0", "<1.23457e+06>"},
      {"0.0001", "<0.0001>"},
      {"0.00001", "<1e-05>"},
      {"2E3", "<2000>"},
      {"\"a {b}\"", "<a {b}>"},
      {"[]", "<[]>"},
      {"[[1, 2], [3]]", "<[[1, 2], [3]]>"},
      {"[1, null]", "none"},
      {R"({"re": 1.5, "im": -2})", "<1.5 - 2i>"},
      {R"({"re": 0, "im": 0.25})", "<0 + 0.25i>"},
      {R"({"im": 0.25, "re": 0})", "<0 + 0.25i>"},
      {R"({"re": 1, "im": -0.0})", "<1 - 0i>"},
      {R"({"re": "1", "im": 2})", "none"},
      {R"({"re": 1, "im": 2, "k": 3})", "<{re: 1, im: 2, k: 3}>"},
      {R"({"a": 1, "b": true})", "<{a: 1, b: yes}>"},
      {R"({"a": [null]})", "none"},
      {"{}", "<{}>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_or_none(value_to_text(parsed(c.json))), c.text) << c.json;
  }
}

TEST(ParsePlaceholder, KindNameAndLength) {
  // The text starts just after the opening brace and may run on past the placeholder. The length
  // counts the closing brace: val, the colon, rate_2 and the brace make 3 + 1 + 6 + 1 = 11.
  auto p = parse_placeholder("val:rate_2} and more");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->kind, PlaceholderKind::Val);
  EXPECT_EQ(p->name, "rate_2");
  EXPECT_EQ(p->length, 11u);
  // The kind must match in lower case, the name can't be empty, start with a digit or hold a
  // space, hyphen, colon or accented letter, and the closing brace must be there.
  for (const char* bad : {"price}", "In:x}", "in: x}", "in:}", "in:2x}", "in:x-y}", "in:x",
                          "in:é}", "unit:a:b}"}) {
    EXPECT_FALSE(parse_placeholder(bad)) << bad;
  }
}

// Inputs x = 5, rate = 0.05, p (input) = 7; outputs p = 3, speed = 12.5 m/s, ratio with unit
// "1", n with the numeric unit 1, m with the numeric unit 2, nothing = null, bare without value.
const char* const kData = R"({
  "inputs": {"x": {"value": 5, "unit": ""}, "rate": {"value": 0.05, "unit": ""},
             "p": {"value": 7, "unit": ""}},
  "outputs": {"p": {"value": 3, "unit": ""}, "speed": {"value": 12.5, "unit": "m/s"},
              "ratio": {"value": 2.0, "unit": "1"}, "n": {"value": 4, "unit": 1},
              "m": {"value": 4, "unit": 2}, "nothing": {"value": null, "unit": ""},
              "bare": {"unit": "kg"}, "odd": 5}
})";

// The name p is both an input (7) and an output (3), which shows the lookup order: val takes the
// output first and falls back to the input, as for x, while in and out look in one group only. An
// output is followed by its unit, except that a unit of 1, as text or number, is left out; the
// numeric unit 2 is shown, hence "4 2" for m.
TEST(RenderExplanation, Placeholders) {
  const json::Value data = parsed(kData);
  struct Case {
    const char* template_text;
    const char* text;
  } cases[] = {
      {"no braces at all", "<no braces at all>"},
      {"{{in:x}}", "<{5}>"},
      {"{price} {In:x} {in: x} {in:} {in:2x} {in:x-y} {in:x",
       "<{price} {In:x} {in: x} {in:} {in:2x} {in:x-y} {in:x>"},
      {"{foo} costs {out:p}", "<{foo} costs 3>"},
      {"{val:p} vs {in:p}", "<3 vs 7>"},
      {"{val:x}", "<5>"},
      {"{out:speed} in {unit:speed}", "<12.5 m/s in m/s>"},
      {"{out:ratio}", "<2>"},
      {"{unit:ratio}", "none"},
      {"{out:n} {out:m}", "<4 4 2>"},
      {"{in:Rate}", "none"},
      {"{out:x}", "none"},
      {"{in:rate} then {in:missing}", "none"},
      {"{out:nothing}", "none"},
      {"{out:bare}", "none"},
      {"{out:odd}", "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_or_none(render_explanation(c.template_text, data)), c.text)
        << c.template_text;
  }
  // Here the inputs are a list, not an object, so no name can be looked up; the result must be
  // empty like that of a missing name.
  EXPECT_EQ(text_or_none(render_explanation("{in:x}", parsed(R"({"inputs": []})"))), "none");
}

TEST(RenderExplanation, SimpleInterestParagraph) {
  const json::Value data = parsed(R"({
    "inputs": {"principal": {"value": 1000, "unit": ""}, "rate": {"value": 0.05, "unit": ""},
               "years": {"value": 3, "unit": ""}},
    "outputs": {"interest": {"value": 150.0, "unit": ""}, "amount": {"value": 1150.0, "unit": ""}}
  })");
  EXPECT_EQ(
      render_explanation(
          "This calculation determines the simple interest and total repayment or accumulation. "
          "It uses a principal of {in:principal}, an annual rate of {in:rate}, and a time period "
          "of {in:years}. The resulting interest is {out:interest}, which when added to the "
          "original principal gives a final amount of {out:amount}. This reflects growth where "
          "earnings are not reinvested.",
          data),
      "This calculation determines the simple interest and total repayment or accumulation. It "
      "uses a principal of 1000, an annual rate of 0.05, and a time period of 3. The resulting "
      "interest is 150, which when added to the original principal gives a final amount of 1150. "
      "This reflects growth where earnings are not reinvested.");
}

TEST(RenderExplanation, MoneyMultiplierFallsBackToShort) {
  const json::Value data = parsed(R"({
    "inputs": {"reserve_ratio": {"value": 0.1, "unit": ""},
               "currency_ratio": {"value": 0.2, "unit": ""}},
    "outputs": {"money_multiplier": {"value": 3.9999999999999996, "unit": ""}}
  })");
  // The data has no monetary_base and no money_supply, so this template gives nothing and a caller
  // can try a shorter one on the same data.
  EXPECT_FALSE(render_explanation(
      "With a monetary base of {in:monetary_base} the money supply is {out:money_supply}.", data));
  // The stored 3.9999999999999996 is 4 with a rounding error in its last place, and the sentence
  // must show 4.
  EXPECT_EQ(render_explanation("The money multiplier is {out:money_multiplier}, derived from a "
                               "reserve ratio of {in:reserve_ratio} and a currency ratio of "
                               "{in:currency_ratio}.",
                               data),
            "The money multiplier is 4, derived from a reserve ratio of 0.1 and a currency ratio "
            "of 0.2.");
}

TEST(RenderExplanation, MinimumVarianceShort) {
  const json::Value data = parsed(R"({"outputs": {
    "weights": {"value": [0.25, 0.5, 0.25], "unit": ""},
    "variance": {"value": 0.0305, "unit": ""},
    "std_dev": {"value": 0.174642491965, "unit": ""}}})");
  // A list is written element by element in brackets, and 0.174642491965 is cut to six significant
  // digits. The data has no inputs at all, which does no harm as long as the template asks only
  // for outputs.
  EXPECT_EQ(render_explanation("The calculated minimum-variance weights are {out:weights}, "
                               "yielding a portfolio variance of {out:variance} and standard "
                               "deviation of {out:std_dev}.",
                               data),
            "The calculated minimum-variance weights are [0.25, 0.5, 0.25], yielding a portfolio "
            "variance of 0.0305 and standard deviation of 0.174642.");
}

}  // namespace
}  // namespace ov::explain
