// The truth table through the runner interface: a capability that counts the true values
// of an assignment list, and one that evaluates "x and y" / "x or y" formulas.
#include <gtest/gtest.h>

#include <sstream>

#include "figures/drawers.h"
#include "figures/figure.h"
#include "figures/input_text.h"
#include "figures/truth_grid.h"
#include "figure_fixture.h"

namespace ov::figures {
namespace {

using namespace testing;

// Both procedures are native with a null expr, so their outputs come from the runner below. The
// input q is optional, which lets one procedure serve the tests with one formula and those with
// two.
constexpr const char* kFixture = R"json({
  "model": "fixture", "version": "1",
  "kinds": {"number": {"dim": [], "unit": "1"}},
  "relations": [],
  "procedures": [
    {"key": "count_true", "name": "Count", "primary": "count", "method": "count", "native": true,
     "structured_example": "solve('count_true', values='a=1, b=0')",
     "inputs": [{"symbol": "values", "meaning": "named truth values", "kind": "number", "type": "text"}],
     "outputs": [{"symbol": "count", "meaning": "Number of true values", "kind": "number", "expr": null}]},
    {"key": "both", "name": "Both", "primary": "holds", "method": "p and q", "native": true,
     "structured_example": "solve('both', p='a and b')",
     "inputs": [{"symbol": "p", "meaning": "first formula", "kind": "number", "type": "text"},
                {"symbol": "q", "meaning": "second formula", "kind": "number", "type": "text", "required": false}],
     "outputs": [{"symbol": "holds", "meaning": "Whether every formula holds", "kind": "number", "expr": null}]}
  ]
})json";

// plan() clears this before each request, so the first entry is the request's own solve and the
// later ones are the evaluations made for the figures.
thread_local std::vector<std::string> sent;  // the texts the runner was given, in order
thread_local bool digits_accepted = true;

// Left to right over literals joined by "and" / "or"; a variable reads as false, and a
// digit is refused while digits_accepted is off.
std::optional<bool> evaluate(const std::string& formula) {
  std::istringstream words(formula);
  std::string word, op;
  std::optional<bool> value;
  while (words >> word) {
    // Only the latest operator is remembered, and it applies to the next literal. There is no
    // precedence: "true or true and false" is (true or true) and false, which gives false.
    if (word == "and" || word == "or") {
      op = word;
      continue;
    }
    bool literal;
    if (word == "true" || (digits_accepted && word == "1")) literal = true;
    else if (word == "false" || (digits_accepted && word == "0")) literal = false;
    else if (word == "1" || word == "0") return std::nullopt;
    else literal = false;
    // The first literal starts the value, because no operator stands before it; each later one is
    // folded in with op.
    value = !value ? literal : op == "and" ? (*value && literal) : (*value || literal);
  }
  // Still empty when the formula held no literal, which the runner turns into no answer.
  return value;
}

ProcedureResult runner(std::string_view key, const CoercedInputs& inputs) {
  ProcedureSolved solved;
  solved.residual = 0;
  if (key == "count_true") {
    const std::string values = text_of(inputs, "values");
    sent.push_back(values);
    // Each entry carries value_start, the offset of its value in the text, so the count below
    // looks at the characters as they were written.
    const auto entries = read_assignment_list(values);
    if (!entries) return ProcedureNoAnswer{};
    int count = 0;
    for (const auto& e : *entries) {
      // The first letter decides, in either case: 1, T and TRUE count, while 0, f and False do
      // not. The cast to unsigned char is needed because std::tolower is undefined for negative
      // char values.
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(values[e.value_start])));
      count += c == '1' || c == 't';
    }
    solved.outputs.emplace_back("count", json::Value::from_int(count));
    return solved;
  }
  const std::string p = text_of(inputs, "p"), q = text_of(inputs, "q");
  // Two formulas are recorded as one entry joined by " | ", so sent grows by one for each run.
  sent.push_back(q.empty() ? p : p + " | " + q);
  const auto a = evaluate(p);
  // A missing q counts as true, so holds then equals p alone.
  const auto b = q.empty() ? std::optional<bool>(true) : evaluate(q);
  if (!a || !b) return ProcedureNoAnswer{};
  solved.outputs.emplace_back("holds", json::Value::from_bool(*a && *b));
  return solved;
}

const Model& fixture() {
  static const Model model = fixture_model(kFixture, runner);
  return model;
}

// Clears the record first, so a test sees only the texts of its own request. Without a budget
// argument an empty optional is passed on.
std::vector<Figure> plan(std::string_view key, std::vector<GivenInput> inputs, std::optional<std::uint64_t> budget = {}) {
  sent.clear();
  return plan_solved(fixture(), key, inputs, budget);
}

TEST(TruthTable, AssignmentRowsKeepTheWrittenStyle) {
  struct Case {
    const char* entered;
    // The rows expected after the entered one, in counting order: 00, 01, 11. Row 10 is absent
    // because it is the entered assignment, and each value keeps the spelling of its own variable,
    // such as FALSE beside False.
    std::vector<std::string> sent;
  } cases[] = {
      {"a=1, b=0", {"a=0, b=0", "a=0, b=1", "a=1, b=1"}},
      {"a=TRUE, b=False", {"a=FALSE, b=False", "a=FALSE, b=True", "a=TRUE, b=True"}},
      {"a=T, b=f", {"a=F, b=f", "a=F, b=t", "a=T, b=t"}},
  };
  for (const Case& c : cases) {
    const auto figures = plan("count_true", {{"values", std::string(c.entered)}});
    const Figure* table = titled(figures, "Truth table: count for every value of a, b");
    ASSERT_NE(table, nullptr) << c.entered;
    // The request's own solve, then the three rows other than the entered one.
    ASSERT_GE(sent.size(), 4u);
    // The size check above must stay an ASSERT, since begin() + 4 would run past the end of a
    // shorter vector.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 1, sent.begin() + 4), c.sent) << c.entered;
    // The four rows count 0, 1, 1 and 2 true values, hence 3 of 4 nonzero. Only the start of the
    // caption is compared, so text may follow it.
    EXPECT_TRUE(table->caption.starts_with(
        "Number of true values for each of the 4 assignments of 0 and 1 to a, b, each computed with that "
        "assignment as values and your other inputs as entered; 3 of 4 give a nonzero value. Ringed row: your "
        "values (" + std::string(c.entered) + ") gives count = 1."))
        << table->caption;
    EXPECT_NE(table->svg.find("<rect class=\"ovp-k\""), std::string::npos);
  }
}

TEST(TruthTable, FiveVariablesMakeAKarnaughMap) {
  // Five variables give 32 assignments, and the entries here are separated by blanks alone instead
  // of commas.
  const auto figures = plan("count_true", {{"values", std::string("a=1 b=0 c=0 d=1 e=0")}});
  const Figure* map = titled(figures, "Truth table: count");
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map->caption.find(" (cells ordered as a Karnaugh map)"), std::string::npos);
  EXPECT_NE(map->caption.find("Ringed cell: "), std::string::npos);
}

TEST(TruthTable, TooSmallABudgetCostsNothing) {
  // Two evaluations allowed: 2 + 1 < 4 rows.
  const auto figures = plan("count_true", {{"values", std::string("a=1, b=0")}}, 2);
  EXPECT_EQ(titled(figures, "Truth table"), nullptr);
  // Only the request's own solve ran: the table is given up before any row is evaluated, not
  // partway through.
  EXPECT_EQ(sent.size(), 1u);
}

TEST(TruthTable, OneFormulaIsItsOwnColumn) {
  const auto figures = plan("both", {{"p", std::string("a and b")}});
  const Figure* table = titled(figures, "Truth table of p over a, b");
  ASSERT_NE(table, nullptr);
  // With a single formula the caption describes column p and no column for holds. Only a = b = 1
  // satisfies "a and b", hence 1 of 4.
  EXPECT_EQ(table->caption,
            "Every assignment of true (1) and false (0) to a, b (4 rows), each computed with the variables of p "
            "replaced by those values. Column p: the formula's value in that row; 1 of 4 rows make it true. Your "
            "inputs: p = a and b.");
}

TEST(TruthTable, FallsBackToWordsWhenDigitsAreRefused) {
  // With digits off, evaluate gives nothing for a formula such as "1 and 0" and the runner has no
  // answer, so the rows can only be computed with true and false. The flag is restored right after
  // plan(), before the checks, so that later tests on this thread accept digits again.
  digits_accepted = false;
  plan("both", {{"p", std::string("a and b")}});
  digits_accepted = true;
  // Looks for each text anywhere in sent, since attempts with digits may be recorded as well.
  for (const std::string& text : {"false and false", "false and true", "true and false", "true and true"}) {
    EXPECT_NE(std::find(sent.begin(), sent.end(), text), sent.end()) << text;
  }
}

TEST(TruthTable, TwoFormulasShareTheirVariables) {
  const auto figures = plan("both", {{"p", std::string("a or b")}, {"q", std::string("b and c")}});
  const Figure* table = titled(figures, "Truth table of p and q over a, b, c");
  ASSERT_NE(table, nullptr);
  // Both formulas hold only when b = c = 1, with a free: "a or b" is then true for either a, which
  // makes 2 of the 8 rows.
  EXPECT_NE(table->caption.find("Columns p, q: each formula's value in that row; column holds (whether every "
                                "formula holds): the answer for that row's values alone; 2 of 8 rows give true."),
            std::string::npos)
      << table->caption;
}

TEST(TruthGrid, TableGeometry) {
  std::string out;
  // Four rows for two variables, with row 2 ringed. The column's values include a fraction and a
  // missing cell, which are drawn as 0.5 and as a dash.
  draw_truth_table_grid(out, {"a", "b"}, {{"a_long_name_x", {0.0, 0.5, std::nullopt, 1.0}}}, 2, "");
  // Rows of 24, columns of 72, top 124, left 152, names cut to 10 characters.
  EXPECT_NE(out.find("<text class=\"ovp-bt\" x=\"188.0\" y=\"141.3\" text-anchor=\"middle\" font-size=\"14\">a</text>"),
            std::string::npos) << out;
  EXPECT_NE(out.find(">a_long_...<"), std::string::npos);
  EXPECT_NE(out.find("class=\"ovp-b4\""), std::string::npos);
  EXPECT_NE(out.find(">0.5</text>"), std::string::npos);
  EXPECT_NE(out.find(">-</text>"), std::string::npos);
  // The header takes the first 24 below 124, so row 2 starts at 124 + 3*24 = 196. The ring reaches
  // 2 beyond the three columns on both sides: x = 152 - 2 and width = 3*72 + 4 = 220.
  EXPECT_NE(out.find("<rect class=\"ovp-k\" x=\"150.0\" y=\"196.0\" width=\"220.0\" height=\"24.0\"/>"), std::string::npos);
}

TEST(TruthGrid, KarnaughHeadersRunInGrayCode) {
  std::string out;
  // All eight cells start empty, so the 7 set below is the only value in the map.
  std::vector<std::optional<double>> cells(8);
  cells[6] = 7.0;
  draw_karnaugh_map(out, {"a", "b", "c"}, cells, std::nullopt, "");
  // Positions in the text stand for drawing order: the headers must come as 00, 01, 11, 10, where
  // neighbours differ in one bit.
  const auto at = [&](const char* text) { return out.find(text); };
  EXPECT_LT(at(">00<"), at(">01<"));
  EXPECT_LT(at(">01<"), at(">11<"));
  EXPECT_LT(at(">11<"), at(">10<"));
  // Row 1 (a = 1), column code 10 holds index 6.
  EXPECT_NE(out.find(">7</text>"), std::string::npos);
  // The first variable is the highest bit: 6 = 4 + 2 + 0 gives a = 1, b = 1, c = 0.
  EXPECT_EQ(row_bits(3, 6), (std::vector<int>{1, 1, 0}));
}

}  // namespace
}  // namespace ov::figures
