/*
 * Checks the verdict of validate_formula_tree on formula trees written as JSON: nothing for a
 * valid tree, otherwise one message about one problem. Each case goes through tree() and the whole
 * message is compared, so its wording counts as much as the verdict. One test runs the shared
 * example trees, the other a table of small trees, both sound and broken. The cases share no
 * state.
 */
#include <gtest/gtest.h>

#include "formula_test_support.h"
#include "math/formula_tree.h"

namespace orvane::math {
namespace {

using testing::tree;

TEST(FormulaValidation, ExampleTreesAreValid) {
  for (std::string_view json : testing::kExampleTrees) {
    // The JSON is printed on a failure because the loop gives no other clue to which tree it was;
    // EXPECT then lets the remaining trees run.
    EXPECT_EQ(validate_formula_tree(tree(json)), std::nullopt) << json;
  }
}

// A tree with several faults shows the order of the walk. In ["m",[[["n"]]],"(",0] both the n
// without text and the closing 0 are wrong, and "n: text" is expected because the rows are visited
// before the fences.
TEST(FormulaValidation, FirstProblemMetDepthFirst) {
  struct Case {
    std::string_view json;
    std::optional<std::string> message;  // nothing: valid
  };
  // The ~ in the raw strings is needed: text such as "(",")" holds a parenthesis followed by a
  // quote, which would end a plain raw string early. Counts in the messages leave out the kind
  // itself, so ["L","∑",null] has 2 arguments.
  const Case cases[] = {
      // not a node
      {R"~("x")~", "not a node: \"x\""},
      {R"~([])~", "not a node: []"},
      {R"~([3,"x"])~", "not a node: [3,\"x\"]"},
      {R"~(null)~", "not a node: null"},
      // rows and texts: a missing argument fails with the kind's own message
      {R"~(["g",[]])~", std::nullopt},
      {R"~(["g"])~", "g: row"},
      {R"~(["g","x"])~", "g: row"},
      {R"~(["i"])~", "i: text"},
      {R"~(["i",3])~", "i: text"},
      {R"~(["t",null])~", "t: text"},
      {R"~(["k","1","ignored",4])~", std::nullopt},
      {R"~(["s","1"])~", "s: em"},
      {R"~(["s"])~", "s: em"},
      {R"~(["s",0.5])~", std::nullopt},
      // kinds with fixed counts are unknown with any other count
      {R"~(["q"])~", "unknown node q with 0 arguments"},
      {R"~(["f",["n","1"]])~", "unknown node f with 1 arguments"},
      {R"~(["L","∑",null,null])~", std::nullopt},
      {R"~(["L","∑",null])~", "unknown node L with 2 arguments"},
      {R"~(["L",5,null,null])~", "L: text"},
      {R"~(["L","∑",3,null])~", "not a node: 3"},
      {R"~(["L","∑",null,["i"]])~", "i: text"},
      {R"~(["^_",["i","x"],["n","1"]])~", "unknown node ^_ with 2 arguments"},
      {R"~(["_^",["i","x"],["n","1"],["n","2"]])~", "unknown node _^ with 3 arguments"},
      {R"~(["^",["i","x"],["n","1"],["n","2"]])~", "unknown node ^ with 3 arguments"},
      {R"~(["x",1])~", "unknown node x with 1 arguments"},
      {R"~(["l","∑",null,null])~", "unknown node l with 3 arguments"},
      {R"~(["M",[],"",""])~", "unknown node M with 3 arguments"},
      // matrices
      {R"~(["m","x","(",")"])~", "m: rows"},
      {R"~(["m",["x"],"(",")"])~", "m: row"},
      {R"~(["m",[[["n","1"]]],"(",0])~", "m: text"},
      {R"~(["m",[[["n"]]],"(",0])~", "n: text"},
      {R"~(["m",[],"",""])~", std::nullopt},
      {R"~(["m",[[["n","1"],["n","2"]],[["n","3"]]],"[","]","rl"])~", std::nullopt},
      // accents, fractions, roots, fences
      {R"~(["a","overline",["i","x"]])~", std::nullopt},
      {R"~(["a",1,["i","x"]])~", "a: text"},
      {R"~(["a","hat",["i",1]])~", "i: text"},
      {R"~(["f",["n","1"],["n","2"],"no"])~", std::nullopt},
      {R"~(["f",["n"],["n","2"]])~", "n: text"},
      {R"~(["q",["n","2"],["n","3"],"extra"])~", std::nullopt},
      {R"~(["q",["n","2"],7])~", "not a node: 7"},
      {R"~(["d","(",")",["n","1"]])~", std::nullopt},
      {R"~(["d","(",null,["n","1"]])~", "d: text"},
      {R"~(["d","(",")"])~", "unknown node d with 2 arguments"},
      // nested problems are reported as found, first one first
      {R"~(["g",[["i","x"],["f",["n","1"],7]]])~", "not a node: 7"},
      {R"~(["g",[["i",1],["f",["n","1"],7]]])~", "i: text"},
      {R"~(["^_",["i","x"],["s"],["i"]])~", "s: em"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(validate_formula_tree(tree(c.json)), c.message) << c.json;
  }
}

}  // namespace
}  // namespace orvane::math
