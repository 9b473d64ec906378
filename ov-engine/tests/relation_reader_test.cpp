/*
 * Checks that read_relation turns the JSON of one relation into a FormulaSpec, with defaults
 * filled in, or returns an exact error text. The tests start from kRelation: one reads it whole
 * and compares the members, the others overlay a few top-level members through relation_with or
 * swap the default of t through relation_with_default. A read holds either a value or an error, so
 * ok() is checked before the value is used. The relation is parsed afresh for each use, so no
 * change carries over between cases.
 */
#include "pack/relation_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ov {
namespace {

// A complete relation; tests replace members of it (null stands for an absent member:
// every reader treats the two alike).
constexpr const char* kRelation = R"j({
  "key": "kinematics", "name": "Uniform acceleration", "equation": "v = u + a t",
  "lhs": "v", "family": "motion",
  "order": ["v", "u", "t"],
  "symbols": {
    "u": {"kind": "speed", "role": "initial", "sign": "nonnegative", "desc": "initial speed"},
    "v": {"kind": "speed", "role": "", "desc": "final speed"},
    "t": {"kind": "time", "default": {"value": " 2.5 ", "unit": "s", "unless": ["a", 1, "b"]}},
    "unused": {"kind": "mass"}
  },
  "forms": {
    "v": [{"form": {"s": "u"}, "alt": {"n": 1}, "variants": [{"n": 2}, {"n": 3}],
           "terms": [{"s": "u"}], "bounded_terms": []},
          {"form": {"n": 0}, "alt": 5, "terms": [], "bounded_terms": []}],
    "t": []
  },
  "assumptions": ["constant acceleration"], "requires": ["straight_line"], "excludes": [2, "x"],
  "examples": ["solve('kinematics', u=1)"], "dimensions_consistent": true,
  "residual_terms": [{"s": "v"}, {"n": -1}], "residual_bounded": [{"s": "u"}]
})j";

// Overlays the replacements on a fresh parse of kRelation, at the top level only: giving "forms"
// swaps the whole object and does not merge into the old one. Neither value() call checks for a
// parse error, so the argument must be valid JSON.
json::Value relation_with(const char* replaced_members) {
  json::Value relation = json::parse(kRelation).value();
  const json::Value replacements = json::parse(replaced_members).value();
  for (const json::Member& member : replacements.members()) relation.set(member.name, member.value);
  return relation;
}

// A relation that reads without error gives "(read)", which matches none of the expected errors,
// so an unwanted success shows up as a plain text mismatch.
std::string read_error(const json::Value& relation) {
  PackResult<FormulaSpec> read = read_relation(relation);
  return read.ok() ? "(read)" : read.error();
}

// The relation with `members` replaced and the symbol t given the default `preset`.
json::Value relation_with_default(const std::string& preset, const std::string& members = "") {
  // Both arguments are spliced in as raw JSON text. A non-empty members must end with a comma
  // because "symbols" follows it: "key": 5, gives {"key": 5, "symbols": ...}. The three names in
  // kRelation's "order" all have to appear here, or the read fails on the missing one.
  const std::string symbols = R"("symbols": {"u": {"kind": "speed"}, "v": {"kind": "speed"},
                                            "t": {"kind": "time", "default": )" + preset + "}}";
  return relation_with(("{" + members + symbols + "}").c_str());
}

TEST(RelationReader, ReadsACompleteRelation) {
  PackResult<FormulaSpec> read = read_relation(json::parse(kRelation).value());
  ASSERT_TRUE(read.ok()) << read.error();
  const FormulaSpec& f = read.value();
  EXPECT_EQ(f.key, "kinematics");
  EXPECT_EQ(f.name, "Uniform acceleration");
  EXPECT_EQ(f.equation, "v = u + a t");
  EXPECT_EQ(f.lhs, "v");
  EXPECT_EQ(f.family, "motion");
  EXPECT_EQ(f.assumptions, std::vector<std::string>{"constant acceleration"});
  EXPECT_EQ(f.requires_tags, std::vector<std::string>{"straight_line"});
  // The number 2 in "excludes" is skipped without an error, as is the 1 in "unless" further down.
  EXPECT_EQ(f.excludes_tags, std::vector<std::string>{"x"});
  EXPECT_EQ(f.examples, std::vector<std::string>{"solve('kinematics', u=1)"});
  EXPECT_TRUE(f.dimensions_consistent);
  EXPECT_EQ(f.residual_terms.size(), 2u);
  EXPECT_EQ(f.residual_bounded.size(), 1u);

  // Quantities in the order of "order"; "unused" is not loaded.
  ASSERT_EQ(f.quantities.size(), 3u);
  // "order" is v, u, t while "symbols" lists u first, so these positions show that "order" decides
  // the sequence.
  const QuantitySpec& v = f.quantities[0];
  const QuantitySpec& u = f.quantities[1];
  const QuantitySpec& t = f.quantities[2];
  EXPECT_EQ(v.name, "v");
  EXPECT_EQ(v.role, "plain");  // empty role
  EXPECT_EQ(v.sign, "any");    // absent sign
  EXPECT_EQ(v.desc, "final speed");
  EXPECT_FALSE(v.default_value);
  EXPECT_EQ(u.name, "u");
  EXPECT_EQ(u.kind, "speed");
  EXPECT_EQ(u.role, "initial");
  EXPECT_EQ(u.sign, "nonnegative");
  EXPECT_EQ(t.desc, "");
  ASSERT_TRUE(t.default_value);
  // The default is written as the text " 2.5 ", so blanks are trimmed before parsing. 2.5 is exact
  // in binary, which is why plain equality works.
  EXPECT_EQ(t.default_value->value, 2.5);
  EXPECT_EQ(t.default_value->unit, "s");
  EXPECT_FALSE(t.default_value->assumption);
  EXPECT_EQ(t.default_value->unless, (std::vector<std::string>{"a", "b"}));

  ASSERT_EQ(f.forms.size(), 2u);
  EXPECT_TRUE(f.forms.at("t").empty());
  const std::vector<SolvedForm>& for_v = f.forms.at("v");
  ASSERT_EQ(for_v.size(), 2u);
  EXPECT_EQ(for_v[0].form.symbol_name(), "u");
  ASSERT_TRUE(for_v[0].alt);
  EXPECT_EQ(for_v[0].alt->number_value(), 1.0);
  ASSERT_EQ(for_v[0].variants.size(), 2u);
  EXPECT_EQ(for_v[0].variants[1].number_value(), 3.0);
  EXPECT_EQ(for_v[0].terms.size(), 1u);
  EXPECT_FALSE(for_v[1].alt);  // a number is not read as an alternative
  // "variants" is absent from this second form and reads as empty, whereas an absent "terms" or
  // "bounded_terms" is an error.
  EXPECT_TRUE(for_v[1].variants.empty());
}

TEST(RelationReader, Defaults) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string preset;
    double value;
    // No value when the member is absent or is not a string (the 7 below), but an empty string
    // when it is given as "": the two stay distinct.
    std::optional<std::string> assumption;
  };
  const Case cases[] = {
      {R"({"value": 3})", 3.0, std::nullopt},
      {R"({"value": -1.5e2, "assumption": ""})", -150.0, ""},
      {R"({"value": "\u00a0-inf ", "assumption": "at rest"})", -kInf, "at rest"},
      {R"({"value": "Infinity"})", kInf, std::nullopt},
      {R"({"value": "+.5"})", 0.5, std::nullopt},
      {R"({"value": "5."})", 5.0, std::nullopt},
      {R"({"value": "1E-3", "assumption": 7})", 0.001, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    PackResult<FormulaSpec> read = read_relation(relation_with_default(c.preset));
    ASSERT_TRUE(read.ok()) << read.error();
    const std::optional<QuantityDefault>& preset = read.value().quantities[2].default_value;
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->value, c.value);
    EXPECT_EQ(preset->assumption, c.assumption);
  }

  // NaN stands apart from the table because it compares unequal to itself: EXPECT_EQ would fail
  // even on a correct read.
  PackResult<FormulaSpec> nan = read_relation(relation_with_default(R"({"value": "NaN"})"));
  ASSERT_TRUE(nan.ok());
  EXPECT_TRUE(std::isnan(nan.value().quantities[2].default_value->value));

  // A default that is not an object is no default.
  PackResult<FormulaSpec> number = read_relation(relation_with_default("3"));
  ASSERT_TRUE(number.ok());
  EXPECT_FALSE(number.value().quantities[2].default_value);
}

TEST(RelationReader, Errors) {
  struct Case {
    json::Value relation;
    std::string error;
  };
  // The texts also pin the reading order. The "zz" case has no "terms" either, yet it reports the
  // unknown node, so alt and variants are read before the term lists. A key that is not a string
  // counts as empty, so "key": 5 leaves nothing before the colon in ": bad default".
  const Case cases[] = {
      {relation_with(R"({"symbols": null})"), "no symbols"},
      {relation_with(R"({"symbols": []})"), "no symbols"},
      {json::parse("[]").value(), "no symbols"},
      {relation_with_default(R"({"value": "  "})"), "cannot parse float from empty string"},
      {relation_with_default(R"({"value": "abc"})"), "invalid float literal"},
      {relation_with_default(R"({"value": "1_000"})"), "invalid float literal"},
      {relation_with_default(R"({"value": "1e"})"), "invalid float literal"},
      {relation_with_default(R"({"value": "."})"), "invalid float literal"},
      {relation_with_default(R"({"value": "1 000"})"), "invalid float literal"},
      {relation_with_default(R"({"value": true})"), "kinematics: bad default"},
      {relation_with_default(R"({"unit": "s"})"), "kinematics: bad default"},
      {relation_with_default(R"({"value": [1]})", R"("key": 5, )"), ": bad default"},
      {relation_with(R"({"order": ["v", "w"]})"), "kinematics: order names w, which symbols lacks"},
      {relation_with(R"({"forms": null})"), "no forms"},
      {relation_with(R"({"forms": {"v": {}}})"), "bad forms"},
      {relation_with(R"({"forms": {"v": [{"form": {"n": 1}, "bounded_terms": []}]}})"),
       "expected a list"},
      {relation_with(R"({"forms": {"v": [{"form": {"n": 1}, "terms": []}]}})"),
       "expected a list"},
      {relation_with(R"({"forms": {"v": [{"terms": [], "bounded_terms": []}]}})"),
       "an expression node must be an object"},
      {relation_with(R"({"forms": {"v": [{"form": {"n": 1}, "alt": {"zz": 1}}]}})"),
       "unknown expression node"},
      {relation_with(R"({"forms": {"v": [{"form": {"n": 1}, "variants": [3]}]}})"),
       "an expression node must be an object"},
      {relation_with(R"({"residual_terms": null})"), "expected a list"},
      {relation_with(R"({"residual_bounded": {}})"), "expected a list"},
      {relation_with(R"({"residual_terms": [{"n": 1}, "x"]})"),
       "an expression node must be an object"},
      // Quantities are read before forms: the first failure in reading order wins.
      {relation_with_default("{}", R"("forms": null, )"), "kinematics: bad default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(json::write(c.relation));
    EXPECT_EQ(read_error(c.relation), c.error);
  }
}

}  // namespace
}  // namespace ov
