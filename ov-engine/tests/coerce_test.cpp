/*
 * Table-driven tests of coerce_value. A row pairs an input spec and a raw value, given as text, as
 * a number or as parsed JSON, with the outcome written as one line. check() runs the rows through
 * coerce_value, and show() turns the returned variant into that line, so successes, failure
 * messages and failures without a message are all compared as strings. A spec is copied into its
 * rows, so its bounds, choices and lengths must be set before the table is built.
 */
#include "coerce/coerce_value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "num/number_text.h"

namespace ov {
namespace {

// Takes the parsed value with no error check, so pass well-formed JSON only. Rows use it for kinds
// that a plain C++ literal here does not give: null, arrays, objects, and 1e400, whose digits the
// expected message repeats.
InputValue J(const char* json) { return json::parse(json).value(); }

// "number 2.5", "[1.0, 2.0]", "text 'due'", "message: ...", "wrong shape".
std::string show(const CoerceResult& r) {
  // The failure has to be ruled out first, because std::get throws when the variant holds the
  // other alternative.
  if (const CoerceFailure* f = std::get_if<CoerceFailure>(&r)) {
    // The message is optional, and its absence is an outcome of its own: "wrong shape" rows check
    // that no message was set.
    return f->message ? "message: " + *f->message : "wrong shape";
  }
  const CoercedInput& c = std::get<CoercedInput>(r);
  // Elements go through float_repr, so a whole number reads 1.0 and an empty vector gives "[]".
  auto list = [](const std::vector<double>& xs) {
    std::string out = "[";
    for (size_t i = 0; i < xs.size(); ++i) out += (i ? ", " : "") + num::float_repr(xs[i]);
    return out + "]";
  };
  if (auto* i = std::get_if<CoercedInteger>(&c)) return "integer " + std::to_string(i->value);
  // The quotes from str_repr keep blanks visible, so ' ab' and 'ab' cannot be mixed up.
  if (auto* t = std::get_if<CoercedText>(&c)) return "text " + num::str_repr(t->value);
  if (auto* b = std::get_if<CoercedBoolean>(&c)) return b->value ? "boolean true" : "boolean false";
  if (auto* l = std::get_if<CoercedNumberList>(&c)) return list(l->values);
  if (auto* m = std::get_if<CoercedMatrix>(&c)) {
    std::string out = "rows";
    for (const auto& row : m->rows) out += " " + list(row);
    return out;
  }
  if (auto* e = std::get_if<CoercedEdgeList>(&c)) {
    std::string out = "edges";
    for (const Edge& edge : e->edges) {
      // Names are joined with '-', so a hyphen inside a name looks like the separator:
      // "New-York-Boston" does not show where the split fell.
      out += " " + edge.from + "-" + edge.to;
      if (edge.weight) out += " " + num::float_repr(*edge.weight);
    }
    return out;
  }
  // An alternative not handled above ends here. No row expects "?", so it fails its row instead of
  // passing unnoticed.
  return "?";
}

// Fills in just the symbol, which the expected messages start with, and the type. Limits stay at
// their defaults until a test sets them.
InputSpec spec(const char* symbol, const char* type) {
  InputSpec s;
  s.symbol = symbol;
  s.type = type;
  return s;
}

struct Case {
  InputSpec spec;
  InputValue value;
  std::string expected;
};

// EXPECT_EQ does not stop the loop, so one run reports each failing row, and the trace tells which
// type and value it was.
void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec.type + " " + input_value_repr(c.value));
    EXPECT_EQ(show(coerce_value(c.spec, c.value)), c.expected);
  }
}

TEST(Coerce, Integers) {
  InputSpec n = spec("n", "integer");
  InputSpec steps = spec("steps", "integer");
  // Limits are inclusive: 1 passes a minimum of 1 and 0 does not. The capped spec checks the upper
  // side with 11 against 10.
  steps.min = Bound{1, "1"};
  InputSpec capped = spec("k", "integer");
  capped.max = Bound{10, "10"};
  // Grouping marks, a dollar sign and the Unicode minus are accepted in text. The int64 edges are
  // pinned: 9223372036854775808 is one above the maximum and refused, while -9223372036854775808
  // is the minimum and accepted. "2.0" and "1e3" count as whole numbers, but "1e16", which lies
  // above 2^53, is refused as not exact.
  check({
      {n, std::string(" 12,500 "), "integer 12500"},
      {n, std::string("1_000"), "integer 1000"},
      {n, std::string("\u22124"), "integer -4"},
      {n, std::string("+7"), "integer 7"},
      {n, std::string("1,234,567"), "integer 1234567"},
      {n, std::string("12 500"), "integer 12500"},
      {n, std::string("007"), "integer 7"},
      {n, std::string("12.5"), "message: n: expected a whole number written exactly, got '12.5'"},
      {n, std::string("9223372036854775808"),
       "message: n: expected a whole number written exactly, got '9223372036854775808'"},
      {n, std::string("-9223372036854775808"), "integer -9223372036854775808"},
      {n, 3.0, "integer 3"},
      {n, 9007199254740992.0, "integer 9007199254740992"},
      {n, 2.5, "message: n: expected a whole number written exactly, got 2.5"},
      {n, std::string("1e16"), "message: n: expected a whole number written exactly, got '1e16'"},
      {n, std::string("2.0"), "integer 2"},
      {n, std::string("1e3"), "integer 1000"},
      {n, std::string("abc"), "message: n: 'abc' is not a number"},
      {n, J("true"), "message: n: expected a whole number, got true"},
      {n, J("42"), "integer 42"},
      {n, std::string(" $1,200 "), "integer 1200"},
      {n, J("1e400"), "message: n: the number 1e400 is too large"},
      {steps, std::string("0"), "message: steps: must be at least 1, got 0"},
      {steps, std::string("1"), "integer 1"},
      {capped, int64_t{11}, "message: k: must be at most 10, got 11"},
  });
}

TEST(Coerce, WordsAndTexts) {
  InputSpec flag = spec("flag", "boolean");
  InputSpec option = spec("option_type", "choice");
  option.choices = {"call", "put"};
  InputSpec timing = spec("timing", "choice");
  timing.choices = {"ordinary", "due"};
  InputSpec note = spec("note", "text");
  note.max_length = 3;
  // Booleans and choices ignore case and outer blanks. The integer 1 is true, yet the double 1.0
  // is refused.
  check({
      {flag, std::string(" Yes "), "boolean true"},
      {flag, std::string("TRUE"), "boolean true"},
      {flag, int64_t{1}, "boolean true"},
      {flag, J("false"), "boolean false"},
      {flag, std::string("on"), "message: flag: expected true or false, got 'on'"},
      {flag, 1.0, "message: flag: expected true or false, got 1.0"},
      {option, std::string("CALL"), "text 'call'"},
      {option, J("null"), "message: option_type: one of call, put; got an empty value"},
      {timing, std::string("DUE "), "text 'due'"},
      {timing, std::string("weekly"), "message: timing: one of ordinary, due; got 'weekly'"},
      {note, std::string("h\u00e9llo"), "message: note: allows at most 3 entries, got 5"},
      {note, std::string(" ab"), "text ' ab'"},
      {note, int64_t{5}, "message: note: expected text, got 5"},
      {spec("rate", "percent"), 0.05, "message: rate: unknown input type 'percent'"},
  });
}

TEST(Coerce, NumberLists) {
  InputSpec x = spec("x", "vector");
  InputSpec returns = spec("returns", "vector");
  // The minimum applies to the parsed entries, so "1 2" counts as 2. Without a minimum, empty text
  // is a valid empty list.
  returns.min_length = 3;
  // Here a comma separates: "1,5" is two numbers, unlike the grouping comma of the integer rows.
  // An object given as the list is read through its keys, hence the complaint about 'a'.
  check({
      {x, std::string("1 2 3"), "[1.0, 2.0, 3.0]"},
      {x, std::string("[1, 2, 3]"), "[1.0, 2.0, 3.0]"},
      {x, std::string("[0.1, 0.2 0.3;0.4]"), "[0.1, 0.2, 0.3, 0.4]"},
      {x, std::string(""), "[]"},
      {x, int64_t{5}, "wrong shape"},
      {x, J("[1, \"2\", \"\u22123\"]"), "[1.0, 2.0, -3.0]"},
      {x, J("{\"a\": 1}"), "message: x: 'a' is not a number"},
      {x, std::string("1,5"), "[1.0, 5.0]"},
      {x, J("[\"$5\"]"), "[5.0]"},
      {x, std::string("inf"), "message: x: 'inf' is not a finite number"},
      {x, J("[true]"), "message: x: expected a number, got true"},
      {x, J("[{\"a\": 1}]"), "message: x: an object is not a number"},
      {returns, std::string("1 2"), "message: returns: needs at least 3 entries, got 2"},
  });
}

TEST(Coerce, Matrices) {
  InputSpec cov = spec("cov", "matrix");
  // One message covers uneven rows, no rows and rows without entries.
  const char* rect = "message: cov: expected a rectangular matrix (rows of equal length)";
  // In text, ';' or the "],[" inside double brackets starts a new row; a newline does not, so "1
  // 2,\n3 4" is a single row of four. In JSON, a text row is taken character by character: "12"
  // becomes 1.0 and 2.0.
  check({
      {cov, std::string("[[1, 2], [3, 4]]"), "rows [1.0, 2.0] [3.0, 4.0]"},
      {cov, std::string("[[1,2] , [3,4]]"), "rows [1.0, 2.0] [3.0, 4.0]"},
      {cov, std::string("1 2; 3 4"), "rows [1.0, 2.0] [3.0, 4.0]"},
      {cov, std::string("[1, 2]; [3, 4]"), "rows [1.0, 2.0] [3.0, 4.0]"},
      {cov, std::string("[[1,2],[3,4]"), "rows [1.0, 2.0] [3.0, 4.0]"},
      {cov, std::string("1 2 3"), "rows [1.0, 2.0, 3.0]"},
      {cov, std::string("1 2,\n3 4"), "rows [1.0, 2.0, 3.0, 4.0]"},
      {cov, std::string("[[1, 2]; [3, 4]]"), "message: cov: '2]' is not a number"},
      {cov, std::string("[1,2],[3,4]"), "message: cov: '2]' is not a number"},
      {cov, std::string("1 2; 3"), rect},
      {cov, std::string(""), rect},
      {cov, J("[]"), rect},
      {cov, J("[[], []]"), rect},
      {cov, J("[[1, 2], [3, 4]]"), "rows [1.0, 2.0] [3.0, 4.0]"},
      {cov, J("[\"12\", \"34\"]"), "rows [1.0, 2.0] [3.0, 4.0]"},
      {cov, J("[1, 2]"), "wrong shape"},
      {cov, J("[[1, \"x\"]]"), "message: cov: 'x' is not a number"},
      {cov, J("[\"0.04, 0.006\", \"0.006, 0.09\"]"),
       "message: cov: the row '0.04, 0.006' is a text, not a list of numbers: give each row as a "
       "list ([0.04, 0.006]), or the whole matrix as one text with ';' between its rows (0.04 "
       "0.006; 0.006 0.09)"},
      {cov, J("[[1, null]]"), "message: cov: an empty value is not a number"},
  });
}

}  // namespace
}  // namespace ov

namespace ov {
namespace {

TEST(Coerce, Edges) {
  InputSpec g = spec("g", "edges");
  InputSpec g1 = spec("g", "edges");
  // Empty text yields 0 edges, which a minimum of 1 turns into a failure.
  g1.min_length = 1;
  // Weights are all or nothing across the list. In "A - B -2" the first hyphen joins the names and
  // the second is the sign of the weight. A trailing word such as x joins the name, while '.' is
  // reported as a bad number. A two-character JSON text unpacks into two nodes, so "AB" is the
  // edge A-B.
  check({
      {g, std::string("A-B 4, B-C 2.5"), "edges A-B 4.0 B-C 2.5"},
      {g, std::string("A\u2013B; B\u2013C"), "edges A-B B-C"},
      {g, std::string("A - B -2"), "edges A-B -2.0"},
      {g, std::string("A B 1e3"), "edges A-B 1000.0"},
      {g, std::string("A-B, B-C 3"), "message: g: give a weight for every edge or for none"},
      {g, std::string("A-B-C"), "message: g: cannot read the edge 'A-B-C'; write 'A-B 4' or 'A B 4'"},
      {g, std::string("New York-Boston 3"), "edges New-York-Boston 3.0"},
      {g, std::string("A-B x"), "edges A-B-x"},
      {g, std::string("A-B ."), "message: g: '.' is not a number"},
      {g, J("[[\"A\", \"B\"], [\"B\", \"C\"]]"), "edges A-B B-C"},
      {g, J("[[\"A\", \"B\", 1], [\"B\", \"C\"]]"), "message: g: give a weight for every edge or for none"},
      {g, J("[[\"A\"]]"), "message: g: each edge is (u, v) or (u, v, weight); got ['A']"},
      {g, J("[[\"A\", \" \"]]"), "message: g: an edge needs two node names; got ['A', ' ']"},
      {g, J("[\"AB\", \"BC\"]"), "edges A-B B-C"},
      {g, J("[[1, 2]]"), "edges 1-2"},
      {g, J("[5]"), "wrong shape"},
      {g1, std::string(""), "message: g: needs at least 1 entries, got 0"},
  });
}

}  // namespace
}  // namespace ov
