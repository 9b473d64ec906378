// Drawers that re-solve the capability, through the runner interface: roots of
// x^2 + p x + 1 in the complex plane (the discriminant is what the sweep probe sees move), a score over prefixes of words, genotype counts and
// a price by pricing mode, and a pass mark over two marks.
#include <gtest/gtest.h>

#include <cmath>

#include "figures/drawers.h"
#include "figures/figure_context.h"
#include "figures/figure.h"
#include "figure_fixture.h"

namespace ov::figures {
namespace {

using namespace testing;

// The keys and output symbols here have to agree with runner below, which supplies the values,
// since every expr is null. The meaning strings come back in the titles and captions the tests
// expect ("Letter score", "Total price", "Whether the sum passes 10"), so rewording one breaks
// those assertions.
constexpr const char* kFixture = R"json({
  "model": "fixture", "version": "1",
  "kinds": {"number": {"dim": [], "unit": "1"}},
  "relations": [],
  "procedures": [
    {"key": "quadratic", "name": "Roots", "primary": "", "method": "x^2 + p x + 1 = 0", "native": true,
     "structured_example": "solve('quadratic', p=1)",
     "inputs": [{"symbol": "p", "meaning": "Linear coefficient", "kind": "number", "type": "number"}],
     "outputs": [{"symbol": "root_1", "meaning": "First root", "kind": "number", "expr": null},
                 {"symbol": "root_2", "meaning": "Second root", "kind": "number", "expr": null},
                 {"symbol": "discriminant", "meaning": "p^2 - 4", "kind": "number", "expr": null}]},
    {"key": "score", "name": "Score", "primary": "score", "method": "letters", "native": true,
     "structured_example": "solve('score', a='hello')",
     "inputs": [{"symbol": "a", "meaning": "First word", "kind": "number", "type": "text"},
                {"symbol": "b", "meaning": "Second word", "kind": "number", "type": "text", "required": false}],
     "outputs": [{"symbol": "score", "meaning": "Letter score", "kind": "number", "expr": null}]},
    {"key": "cross", "name": "Cross", "primary": "dominant", "method": "count", "native": true,
     "structured_example": "solve('cross', mother='AaBb', father='Aabb')",
     "inputs": [{"symbol": "mother", "meaning": "Genotype of the mother", "kind": "number", "type": "text"},
                {"symbol": "father", "meaning": "Genotype of the father", "kind": "number", "type": "text"}],
     "outputs": [{"symbol": "dominant", "meaning": "Number of dominant alleles", "kind": "number", "expr": null}]},
    {"key": "price", "name": "Price", "primary": "total", "method": "factor", "native": true,
     "structured_example": "solve('price', base=10, mode='double')",
     "inputs": [{"symbol": "base", "meaning": "Base price", "kind": "number", "type": "number"},
                {"symbol": "mode", "meaning": "Pricing mode", "kind": "number", "type": "choice",
                 "choices": ["single", "double", "triple"]},
                {"symbol": "flat", "meaning": "Flat pricing", "kind": "number", "type": "boolean", "required": false}],
     "outputs": [{"symbol": "total", "meaning": "Total price", "kind": "number", "expr": null}]}
    ,{"key": "grade", "name": "Grade", "primary": "total", "method": "a + b", "native": true,
     "structured_example": "solve('grade', a=4, b=5)",
     "inputs": [{"symbol": "a", "meaning": "First mark", "kind": "number", "type": "number"},
                {"symbol": "b", "meaning": "Second mark", "kind": "number", "type": "number"}],
     "outputs": [{"symbol": "total", "meaning": "Sum of the marks", "kind": "number", "expr": null},
                 {"symbol": "passed", "meaning": "Whether the sum passes 10", "kind": "number", "expr": null}]}
  ]
})json";

// Builds the object with re and im that stands for a complex number, both in the runner's root
// outputs and in the fields a test writes by hand.
json::Value complex_value(double re, double im) {
  json::Value z = json::Value::object();
  z.set("re", json::Value::from_double(re));
  z.set("im", json::Value::from_double(im));
  return z;
}

// Solves every fixture procedure in closed form, picked by key. The last branch takes any key not
// matched before it, so a procedure added to the fixture without its own branch would be priced.
ProcedureResult runner(std::string_view key, const CoercedInputs& inputs) {
  ProcedureSolved solved;
  solved.residual = 0;
  if (key == "quadratic") {
    // The sign of d decides the shape: below 0 the roots share a real part and differ in the
    // imaginary one, otherwise they are real and lie shift to either side of -p/2. For p = 1, d =
    // -3, so re = -0.5 and im = sqrt(3)/2 = 0.866, the values the caption test quotes. At d = 0
    // both offsets are 0 and the roots coincide.
    const double p = number_of(inputs, "p"), d = p * p - 4;
    const double re = -p / 2, im = d < 0 ? std::sqrt(-d) / 2 : 0, shift = d < 0 ? 0 : std::sqrt(d) / 2;
    solved.outputs.emplace_back("root_1", complex_value(re + shift, im));
    solved.outputs.emplace_back("root_2", complex_value(re - shift, -im));
    solved.outputs.emplace_back("discriminant", json::Value::from_double(d));
  } else if (key == "score") {
    const std::string a = text_of(inputs, "a"), b = text_of(inputs, "b");
    // Quadratic in the length of a and linear in that of b, so the two words weigh differently:
    // "hello" alone scores 25, and with "world" 25 + 15 = 40.
    solved.outputs.emplace_back("score", json::Value::from_int(static_cast<int64_t>(a.size() * a.size() + 3 * b.size())));
  } else if (key == "cross") {
    int dominant = 0;
    // Capitals count as dominant, over both parents together: AaBb has two and Aabb one, which
    // gives 3. Spaces and lower-case letters add nothing.
    for (char c : text_of(inputs, "mother") + text_of(inputs, "father")) dominant += c >= 'A' && c <= 'Z';
    solved.outputs.emplace_back("dominant", json::Value::from_int(dominant));
  } else if (key == "grade") {
    const double total = number_of(inputs, "a") + number_of(inputs, "b");
    solved.outputs.emplace_back("total", json::Value::from_double(total));
    // The comparison is strict, so a sum of exactly 10 does not pass.
    solved.outputs.emplace_back("passed", json::Value::from_bool(total > 10));
  } else {
    // A missing mode is priced as "double". The comparison below is exact, and any text other than
    // "single" or "triple" also gets the factor 2, so a base of 10 costs 10, 20 or 30. The flat
    // input is not read.
    const auto it = inputs.find("mode");
    const std::string mode = it == inputs.end() ? "double" : std::get<CoercedText>(it->second).value;
    const double factor = mode == "single" ? 1 : mode == "triple" ? 3 : 2;
    solved.outputs.emplace_back("total", json::Value::from_double(factor * number_of(inputs, "base")));
  }
  return solved;
}

// The model is built on the first call and then shared by every test in this process, so it is
// handed out as const.
const Model& fixture() {
  static const Model model = fixture_model(kFixture, runner);
  return model;
}

// Runs the whole planner on one procedure with the inputs a user would enter. Without a budget
// argument it passes an empty optional, as every test here does; tests that need a fixed number of
// evaluations build an EvaluationBudget themselves.
std::vector<Figure> plan(std::string_view key, std::vector<GivenInput> inputs, std::optional<std::uint64_t> budget = {}) {
  return plan_solved(fixture(), key, inputs, budget);
}

// p = 1 gives a complex pair, so the caption has to print both signs of the imaginary part. The
// lookup uses only the start of the title, and the full title is compared afterwards, because the
// ending "as p varies" is what shows that a sweep was drawn.
TEST(ComplexRoots, TracedOverTheSweptInput) {
  const auto figures = plan("quadratic", {{"p", 1.0}});
  const Figure* roots = titled(figures, "The roots in the complex plane");
  ASSERT_NE(roots, nullptr);
  EXPECT_EQ(roots->title, "The roots in the complex plane as p varies");
  // The comparison stops before the range of p, so the choice of sweep limits can change without
  // touching this test.
  EXPECT_TRUE(roots->caption.starts_with("Your inputs give root_1 = -0.5 + 0.866i, root_2 = -0.5 - 0.866i. The lines "
                                         "trace each root as p runs from"))
      << roots->caption;
  EXPECT_NE(roots->svg.find("<path class=\"ovp-c2\""), std::string::npos);
}

// Calls the drawer directly with an empty last argument, so no input is swept. The roots 1 and -1
// multiply to -1, while those of x^2 + p x + 1 always multiply to 1: the caption can only come
// from the fields given here, not from solving again.
TEST(ComplexRoots, WithoutSweepsTheEnteredRootsAlone) {
  FigureContext context;
  context.fields = {{"root_1", "", "", complex_value(1, 0)}, {"root_2", "", "", complex_value(-1, 0)},
                    {"spectral_radius", "", "", json::Value::from_double(1)}};
  EvaluationBudget budget = EvaluationBudget::begin(fixture(), "quadratic", {}, {}, {});
  const auto figure = draw_complex_roots(budget, context, {});
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->title, "The roots in the complex plane");
  EXPECT_EQ(figure->caption, "Your inputs give root_1 = 1, root_2 = -1. Dashed: the unit circle.");
  // Drawing the entered roots alone must cost no evaluation.
  EXPECT_EQ(budget.runs, 0u);
}

TEST(Prefixes, OneWordAsALineAndTwoAsAGrid) {
  // Three evaluations are enough for a line but leave no room for a grid, so this part enters only
  // the first word.
  EvaluationBudget budget = EvaluationBudget::begin(fixture(), "score", {}, {}, 3);
  budget.calibrate(10);
  FigureContext context;
  // Both words are declared as text inputs from the start. What turns the line into a grid further
  // down is that context.inputs then holds a value for b as well.
  context.figure_inputs = {{{}, {}, {}, "a", "First word", "text", "", {}}, {{}, {}, {}, "b", "Second word", "text", "", {}}};
  context.inputs = {{"a", std::string("hello")}};
  context.fields = {{"score", "", "Letter score", json::Value::from_int(25)}};
  context.series = {{"score", std::nullopt}};
  const auto line = draw_prefixes(budget, context);
  ASSERT_TRUE(line);  // lengths 1, 3 and 5 with 3 evaluations left
  EXPECT_EQ(line->title, "Letter score for growing prefixes of a");
  EXPECT_EQ(line->caption, "Letter score for the first 1, 2, ... letters of a; the last point is your full input "
                           "(score = 25).");
  // Three points cost two runs: the full word's score of 25 is already in the fields, which leaves
  // the prefixes of length 1 and 3.
  EXPECT_EQ(budget.runs, 2u);

  // With both words entered the evaluations are spread over two axes, so a budget that would do
  // for a line can be too small.
  context.inputs = {{"a", std::string("hello")}, {"b", std::string("world")}};
  EvaluationBudget small = EvaluationBudget::begin(fixture(), "score", {}, {}, 8);
  small.calibrate(10);
  EXPECT_FALSE(draw_prefixes(small, context));  // floor(sqrt(8)) = 2 is below 3
  EvaluationBudget ample = EvaluationBudget::begin(fixture(), "score", {}, {}, {});
  ample.calibrate(10);
  const auto grid = draw_prefixes(ample, context);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->title, "Letter score for the prefixes of a and b");
}

// The mother is entered with spaces around her genotype, which must not stop it from being read as
// the genes A and B. Both figures are expected from one plan: bars for the genes of father, and a
// grid over the first gene of both parents.
TEST(GenotypeBars, BarsAndGridOverTheGenes) {
  const auto figures = plan("cross", {{"mother", std::string(" AaBb ")}, {"father", std::string("Aabb")}});
  const Figure* bars = titled(figures, "Number of dominant alleles for each genotype of each gene of father");
  ASSERT_NE(bars, nullptr);
  // Only the text before " Your inputs" is compared. If the caption has no such part, find returns
  // npos and substr yields the whole caption, so the check works either way.
  EXPECT_EQ(bars->caption.substr(0, bars->caption.find(" Your inputs")),
            "Each bar: number of dominant alleles with one gene of father changed to the genotype under it, every "
            "other gene and input as you entered them. Highlighted: your father = Aabb, which gives dominant = 3.");
  EXPECT_NE(titled(figures, "Number of dominant alleles for every genotype of the first gene of mother and father"),
            nullptr);
  // The parents now carry different genes, A and B against A and C, and no genotype bars may be
  // drawn.
  const auto other_genes = plan("cross", {{"mother", std::string("AaBb")}, {"father", std::string("AaCc")}});
  EXPECT_EQ(titled(other_genes, "Number of dominant alleles for each"), nullptr);
}

// The mode is entered as "Double " with a capital and a trailing space, yet has to be recognised
// as the listed choice "double". The caption lists the totals in the order of the fixture's
// choices.
TEST(ChoiceBars, EveryChoiceWithYoursHighlighted) {
  const auto figures = plan("price", {{"base", 10.0}, {"mode", std::string("Double ")}});
  const Figure* bars = titled(figures, "Total price for each choice of pricing mode");
  ASSERT_NE(bars, nullptr);
  EXPECT_TRUE(bars->caption.starts_with("Total price for every choice of mode, every other input as you entered it "
                                        "(highlighted: your choice). single: 10; double: 20; triple: 30."));
  // The closing quote inside the pattern matters: without it a search for ovp-b would also match
  // ovp-b4, and the two checks would no longer prove that both bar styles are present.
  EXPECT_NE(bars->svg.find("<rect class=\"ovp-b\""), std::string::npos);
  EXPECT_NE(bars->svg.find("<rect class=\"ovp-b4\""), std::string::npos);
}

// The mapped output is a boolean, so the cells are coloured by category instead of by a numeric
// scale. The marks 4 and 5 sum to 9, which is not above 10, hence the "no" at the ring.
TEST(HeatMap, ACategoryOverTwoInputs) {
  const auto figures = plan("grade", {{"a", 4.0}, {"b", 5.0}});
  const Figure* map = titled(figures, "Whether the sum passes 10 over ");
  ASSERT_NE(map, nullptr);
  // Either order of the two names is accepted below, as the test does not fix which category comes
  // first.
  EXPECT_NE(map->caption.find(" combinations of "), std::string::npos);
  // Every colour the cells take is named.
  EXPECT_TRUE(map->caption.find("coloured by kind: no and yes;") != std::string::npos ||
              map->caption.find("coloured by kind: yes and no;") != std::string::npos)
      << map->caption;
  EXPECT_NE(map->caption.find("the ring marks your inputs, which give no. Blank cells admit no answer."),
            std::string::npos)
      << map->caption;
  EXPECT_NE(map->svg.find("<circle class=\"ovp-k\""), std::string::npos);
  EXPECT_NE(map->svg.find(">yes</text>"), std::string::npos);  // the legend names both categories
  EXPECT_NE(map->svg.find(">no</text>"), std::string::npos);
}

// 24 is one short of 5 by 5, so the largest square grid that fits is 4 by 4, or 16 cells. The
// drawer has to refuse before it spends anything, which the run count confirms.
TEST(HeatMap, TooFewEvaluationsDrawNothing) {
  FigureContext context;
  context.inputs = {{"a", 4.0}, {"b", 5.0}};
  context.fields = {{"total", "", "", json::Value::from_double(9)}, {"passed", "", "", json::Value::from_bool(false)}};
  SweepInput a, b;
  a.name = "a";
  a.entered = 4;
  // Names the output to map, the boolean one, while the entered values repeat those in
  // context.inputs.
  a.text_field = "passed";
  b.name = "b";
  b.entered = 5;
  EvaluationBudget budget = EvaluationBudget::begin(fixture(), "grade", {}, {}, 24);
  budget.calibrate(10);
  EXPECT_FALSE(draw_heat_map(budget, context, a, b));  // 24 left: a grid of 4 is too coarse
  EXPECT_EQ(budget.runs, 0u);
}

}  // namespace
}  // namespace ov::figures
