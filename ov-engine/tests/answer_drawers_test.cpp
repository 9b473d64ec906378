// Drawers that read the answer alone, given figure contexts built by hand.
#include <gtest/gtest.h>

#include "figures/drawers.h"
#include "figures/layout_audit.h"
#include "figures/svg_scan.h"

namespace ov::figures {
namespace {

// Unwraps the parse result at once, so the text must be valid JSON; a JSON string needs its own
// quotes inside the C++ literal.
json::Value J(std::string_view text) { return json::parse(text).value(); }

// Symbol and type are stored twice, in the spec and on the input itself. The spec takes its copies
// first, because the parameters are moved from afterwards. The kind stays "number" whatever type
// is passed.
FigureInput declared(std::string symbol, std::string type, std::string unit = "") {
  InputSpec spec;
  spec.symbol = symbol;
  spec.type = type;
  spec.kind = "number";
  FigureInput input;
  input.spec = spec;
  input.symbol = std::move(symbol);
  input.type = std::move(type);
  input.unit = std::move(unit);
  return input;
}

// Resumes one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t count_of(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The answer names B and the text input names A, so the caption has to tell the two kinds of
// highlighting apart.
TEST(GraphDrawer, EdgesFromAnInputOnACircle) {
  FigureContext context;
  context.figure_inputs = {declared("edges", "edges"), declared("start", "text")};
  context.inputs = {{"edges", J(R"([["A", "B"], ["B", "C"], ["C", "A"]])")}, {"start", std::string("A")}};
  context.fields = {{"nearest", "", "", J("\"B\"")}};
  const auto figure = draw_graph(context);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->title, "The network of edges (3 nodes, 3 edges)");
  EXPECT_EQ(figure->caption,
            "The 3 edges as given, drawn with the nodes on a circle. Filled: nodes named by the answer (B). Ringed: "
            "nodes named in the inputs (A).");
  // The exact strings pin the layout as well as the classes: this circle and the ring below share
  // the centre (300, 56), with radius 18 around 13.
  EXPECT_NE(figure->body.find("<circle class=\"ovp-d4\" cx=\"300.0\" cy=\"56.0\" r=\"13\"/>"), std::string::npos);
  EXPECT_NE(figure->body.find("<circle class=\"ovp-k\" cx=\"300.0\" cy=\"56.0\" r=\"18.0\"/>"), std::string::npos);
  // The closing quote keeps "ovp-d4" out of the count, so exactly one plain node is left among the
  // three.
  EXPECT_EQ(count_of(figure->body, "class=\"ovp-d\""), 1u);
}

// Without edge inputs the graph comes from an answer field. The 75 edges use only 20 distinct
// pairs, so the expected 60 shows both the cap and that repeated edges are counted, not merged.
// The first 60 still reach all of n0 to n19, which with m makes 21 nodes.
TEST(GraphDrawer, EdgesFromTheAnswerAndItsLimits) {
  FigureContext context;
  std::string many = "[";
  for (int i = 0; i < 75; ++i) many += (i ? "," : "") + std::string("[\"n") + std::to_string(i % 20) + "\", \"m\"]";
  context.fields = {{"path_edges", "", "", J(many + "]")}};
  const auto figure = draw_graph(context);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->title, "The computed path_edges as a graph");
  EXPECT_TRUE(figure->caption.starts_with("The 60 edges as given, drawn"));
  EXPECT_NE(figure->body.find("r=\"9\""), std::string::npos);  // 21 nodes
  // One entry that is not a pair rules out the whole list, rather than being skipped.
  context.fields = {{"edge_list", "", "", J(R"([["a", "b"], "c"])")}};
  EXPECT_FALSE(draw_graph(context));
  context.fields = {{"total", "", "", J("3")}};
  EXPECT_FALSE(draw_graph(context));
}

// A third element in an edge is its weight. The three nodes "0" to "2" are matched in number by
// three rows of xy and three distances, which lets the figure use given positions and write a
// value under each node.
TEST(GraphDrawer, GivenCoordinatesAndNodeValues) {
  FigureContext context;
  context.figure_inputs = {declared("edges", "edges"), declared("xy", "matrix")};
  context.inputs = {{"edges", J(R"([["0", "1", 2.5], ["1", "2", 1]])")}, {"xy", J("[[0, 0], [4, 0], [0, 3]]")}};
  context.fields = {{"distances", "", "", J("[0, 2.5, 3.5]")}};
  const auto figure = draw_graph(context);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->caption,
            "The 2 edges as given (weights written on them), drawn at the given coordinates. Under each node: its "
            "distances.");
  EXPECT_NE(figure->body.find(">2.5</text>"), std::string::npos);
}

TEST(VectorsDrawer, InputAndAnswerVectors) {
  FigureContext context;
  context.figure_inputs = {declared("u", "vector")};
  context.inputs = {{"u", J("[1, 2]")}};
  context.fields = {{"v", "", "", J("[3, 0]")}};
  const auto figure = draw_vectors_points(context);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->title, "The vectors in the plane");
  EXPECT_EQ(figure->caption, "Each vector drawn from the origin: u = (1, 2), v = (3, 0) (answers drawn bold).");
  EXPECT_NE(figure->body.find("<line class=\"ovp-c4\""), std::string::npos);
  EXPECT_NE(figure->body.find("<line class=\"ovp-c2\""), std::string::npos);
  // The zero vector is not counted, which leaves only v, and one vector is too few for a figure.
  context.inputs = {{"u", J("[0, 0]")}};
  EXPECT_FALSE(draw_vectors_points(context));  // one vector left
  // u is usable again here, so the added edges input alone is what makes the drawer decline.
  context.figure_inputs.push_back(declared("g", "edges"));
  context.inputs = {{"u", J("[1, 2]")}, {"g", J(R"([["a", "b"]])")}};
  EXPECT_FALSE(draw_vectors_points(context));
}

// With w = (1, 1) and b = -1 the line is x + y = 1. It separates (0, 0), where w.x + b is -1, from
// (1, 1) and (2, 0), where it is 1.
TEST(VectorsDrawer, PointsWithASeparatingLine) {
  FigureContext context;
  context.figure_inputs = {declared("X", "matrix"), declared("w", "vector"), declared("b", "number")};
  context.inputs = {{"X", J("[[0, 0], [1, 1], [2, 0]]")}, {"w", J("[1, 1]")}, {"b", -1.0}};
  const auto figure = draw_vectors_points(context);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->title, "The points of X in the plane");
  EXPECT_EQ(figure->caption, "The 3 rows of X as points (first column across, second up). Line: where w.x + b = 0.");
  EXPECT_EQ(count_of(figure->body, "<circle class=\"ovp-d\""), 3u);
  EXPECT_NE(figure->body.find("stroke-dasharray=\"6 4\""), std::string::npos);
}

// Shifts are counted forwards around the alphabet: a to b is 1, while a to z is 25 rather than -1.
// The hyphens in "b-c-d" are passed over when letters are paired, so its shifts match those of
// "bcd".
TEST(LetterShift, PairsAndShifts) {
  FigureContext context;
  context.figure_inputs = {declared("plain", "text")};
  struct Case {
    const char* in;
    const char* out;
    // End of the text-anchor attribute plus the label above a bar; it is expected three times,
    // once for each letter.
    const char* bars;
  } cases[] = {{"abc", "bcd", "middle\">1</text>"}, {"abc", "zab", "middle\">25</text>"},
               {"abc", "b-c-d", "middle\">1</text>"}};
  for (const Case& c : cases) {
    context.inputs = {{"plain", std::string(c.in)}};
    context.fields = {{"cipher", "", "", json::Value::from_string(c.out)}};
    const auto figure = draw_letter_shift(context);
    ASSERT_TRUE(figure) << c.out;
    EXPECT_EQ(count_of(figure->body, c.bars), 3u) << c.out;
    EXPECT_EQ(figure->title, "How far each letter of plain moves");
  }
  // 45 letters exceed the limit of 40, which the caption must then mention.
  context.inputs = {{"plain", std::string(45, 'a')}};
  context.fields = {{"cipher", "", "", json::Value::from_string(std::string(45, 'b'))}};
  EXPECT_TRUE(draw_letter_shift(context)->caption.ends_with(" (first 40 letters)."));
}

TEST(PrefixLengths, Spread) {
  using L = std::vector<std::uint64_t>;
  // The expected lengths fit even steps from 1 to the full length, rounded down: 8 in 4 steps
  // gives 1, 3.33, 5.67, 8 and so 1, 3, 5, 8.
  EXPECT_EQ(prefix_lengths(8, 4), (L{1, 3, 5, 8}));
  // Asking for more lengths than exist gives each length once, without repeats.
  EXPECT_EQ(prefix_lengths(3, 10), (L{1, 2, 3}));
  // A single slot goes to the full length, not to 1.
  EXPECT_EQ(prefix_lengths(10, 1), (L{10}));
  EXPECT_EQ(prefix_lengths(5, 4), (L{1, 2, 3, 5}));
  EXPECT_EQ(prefix_lengths(5, 3), (L{1, 3, 5}));
  EXPECT_EQ(prefix_label("interest", 2), "in");
  // A longer prefix keeps its last four characters behind two dots, so neighbouring labels still
  // differ at the end where the prefixes grow.
  EXPECT_EQ(prefix_label("interest", 8), "..rest");
}

// The second argument is the least number of values worth drawing. "x" is not a number, so shares
// offers one bar: too few for 2, enough for 1.
TEST(AnswerBars, MappingAndNumberOutputs) {
  FigureContext context;
  context.fields = {{"shares", "", "Market shares", J(R"({"a": 0.5, "b": "x"})")}};
  EXPECT_FALSE(draw_value_bars(context, 2));
  const auto one = draw_value_bars(context, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->title, "The computed market shares");
  EXPECT_EQ(one->caption, "Market shares for your inputs: a 0.5.");
  // An object with re and im gives no bars, even though it holds three numbers and the minimum is
  // 1.
  context.fields = {{"z", "", "", J(R"({"re": 1, "im": 2, "k": 3})")}};
  EXPECT_FALSE(draw_value_bars(context, 1));

  // Only values of one unit share an axis. The two in s reach the minimum and are drawn; the
  // single one in m is left out. Without a label, the name is written in its place.
  context.fields = {{"a", "m", "", J("1")}, {"b", "s", "", J("2")}, {"c", "s", "", J("3")}};
  const auto group = draw_number_bars(context, 2);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->title, "The computed values side by side");
  EXPECT_EQ(group->caption, "Every answer of one unit for your inputs: b (b) = 2; c (c) = 3.");
  EXPECT_NE(group->body.find("Value (s)"), std::string::npos);
  // Each unit now has one value, so a minimum of 2 fails, while a minimum of 1 draws the first
  // field.
  context.fields = {{"a", "m", "Net present value", J("1")}, {"b", "s", "", J("2")}};
  EXPECT_FALSE(draw_number_bars(context, 2));
  const auto single = draw_number_bars(context, 1);
  ASSERT_TRUE(single);
  EXPECT_EQ(single->title, "The computed net present value");
  EXPECT_TRUE(single->caption.starts_with("The answer for your inputs: a (Net present value) = 1."));
}

// Outputs without a unit may still measure different things: an index on the 0 to 10000
// scale beside the same index as a fraction. Only values within a factor of 30 share the
// axis (zeros go with any), so it stays linear; every name is written whole.
TEST(AnswerBars, NumberOutputsOfOneScaleWithWholeNames) {
  // In the first case 10000 is too far from the three ones, and the larger group is drawn although
  // hhi comes first. In the second, zero joins 250 and 1e-7 drops out. In the last, the sizes run
  // from 40.6 to 925.6, a ratio of about 22.8, so all four stay together despite their signs.
  const struct {
    const char* name;
    std::vector<FigureField> fields;
    std::vector<std::string> drawn;  // the names under the bars, in order
  } cases[] = {
      {"index beside its fraction",
       {{"hhi", "", "", J("10000")}, {"hhi_fraction", "", "", J("1")}, {"cr4", "", "", J("1")},
        {"equivalent_firms", "", "", J("1")}},
       {"hhi_fraction", "cr4", "equivalent_firms"}},
      {"a zero goes with any", {{"a", "", "", J("250")}, {"b", "", "", J("0")}, {"c", "", "", J("1e-7")}}, {"a", "b"}},
      {"long names", {{"duration_convexity_estimate", "", "", J("-41.2")}, {"actual_change_by_repricing", "", "", J("-40.6")},
                      {"new_price_after_the_change", "", "", J("885.3")}, {"price_now_at_the_old_yield", "", "", J("925.6")}},
       {"duration_convexity_estimate", "actual_change_by_repricing", "new_price_after_the_change", "price_now_at_the_old_yield"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FigureContext context;
    context.fields = c.fields;
    const auto figure = draw_number_bars(context, 2);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->title, "The computed values side by side");
    // The " (" after the name makes sure it is written to its end, not cut short.
    for (const std::string& name : c.drawn) EXPECT_NE(figure->caption.find(name + " ("), std::string::npos) << figure->caption;
    std::string under;  // the names under the bars, their lines joined
    // A long name may be split over several text elements. Joining the centred ovp-t texts in
    // document order must give the names back exactly, which also catches a wrong order or a bar
    // that should have been left out.
    for (const SvgElement& e : scan_svg(figure->body)) {
      if (e.name == "text" && attribute(e, "class") == "ovp-t" && attribute(e, "text-anchor") == "middle") {
        under += unescaped(e.content);
      }
    }
    std::string expected;
    for (const std::string& name : c.drawn) expected += name;
    EXPECT_EQ(under, expected) << figure->body;
    EXPECT_EQ(figure->body.find("…"), std::string::npos);
    // The audit is given a complete svg element, so the bare body is wrapped first; an empty list
    // means no layout faults.
    EXPECT_EQ(figure_layout_faults("<svg>" + figure->body + "</svg>"), std::vector<std::string>{}) << figure->body;
  }
}

// Five rising entries are enough for period to become the horizontal axis; otherwise the drawer
// falls back to bars of one field.
TEST(Entries, PlotAgainstARisingVectorOrBars) {
  FigureContext context;
  context.fields = {{"period", "", "", J("[1, 2, 3, 4, 5]")},
                    {"balance", "", "Balance left", J("[1000, 810.5, 615.2, 414.1, 207.3]")}};
  const auto plot = draw_entries(context);
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->title, "Balance left against period");
  EXPECT_EQ(plot->caption, "The computed balance plotted against period (5 points, from your inputs).");
  context.fields = {{"period", "", "", J("[1, 2, 3]")}, {"balance", "", "", J("[3.5, 2.5, 1.5]")}};
  // Whole and fractional entries are not grouped, and three rising entries are too few to plot.
  EXPECT_EQ(draw_entries(context)->caption, "Every entry of period as computed for your inputs (3 entries: 1, 2, 3).");
  // Builds twelve numbers and twelve names. The names are not numeric, so they label the bars
  // instead of being plotted.
  std::string twelve = "[", names = "[";
  for (int i = 0; i < 12; ++i) {
    twelve += (i ? ", " : "") + std::to_string(i);
    names += (i ? ", " : "") + std::string("\"name number ") + std::to_string(i) + "\"";
  }
  context.fields = {{"w", "", "", J(twelve + "]")}, {"who", "", "", J(names + "]")}};
  const auto bars = draw_entries(context);
  ASSERT_TRUE(bars);
  // The caption lists the first eight entries and shortens the rest to dots.
  EXPECT_TRUE(bars->caption.ends_with("(12 entries: 0, 1, 2, 3, 4, 5, 6, 7, ...)."));
  EXPECT_NE(bars->body.find(">nam...<"), std::string::npos);  // 12 bars: labels cut to 6
}

// A 1 x 1 matrix gives no figure, while a single row of two cells is enough. The title uses the
// field's label, the caption its name.
TEST(FieldMatrix, NeedsTwoCells) {
  FigureContext context;
  context.fields = {{"cov", "", "The covariance matrix", J("[[1]]")}};
  EXPECT_FALSE(draw_field_matrix(context));
  context.fields = {{"cov", "", "The covariance matrix", J("[[1, -2]]")}};
  const auto figure = draw_field_matrix(context);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->title, "The covariance matrix, as computed (1 x 2)");
  EXPECT_EQ(figure->caption, "Each cell is one entry of cov for your inputs (row by row; shade by size and sign).");
}

}  // namespace
}  // namespace ov::figures
