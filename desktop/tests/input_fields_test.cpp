/*
 * Checks how capability_input_fields turns a capability of a model into form fields, prefilled
 * from the worked example in a ModelDocument. The first test takes the real model, with and
 * without a small document, and compares fields through expect_fields. The second builds its own
 * model, where a formula and a procedure share one key, to check targets, labels and units. An
 * unknown key gives an empty optional, so most results are asserted before they are read.
 */
#include "data/input_fields.h"

#include <gtest/gtest.h>

#include "lib/model_instance.h"

namespace orvane {
namespace {

// Worked examples as the model index gives them; annuity_rate leaves out "timing".
const ModelDocument& fixture_document() {
  // Static, so the JSON is parsed once and the returned reference stays good for the calls that
  // pass its address. Each example entry is a value and a unit.
  static const ModelDocument doc = load_model_data(R"({"id":"economics_finance","display":"D","caps":{
    "annuity_rate":{"name":"Interest rate of an annuity",
      "example":{"present_value":["1000",""],"payment":["263.8",""],"periods":["4",""]}},
    "zero_coupon_bond":{"name":"Zero-coupon bond",
      "example":{"face":["1000",""],"ytm":["0.05",""],"years":["10",""],"compounding":["semiannual",""]}}}})");
  return doc;
}

struct FieldRow {
  const char* name;
  const char* value;
  const char* kind;
  bool required;
};

void expect_fields(const CapabilityInputs& inputs, std::initializer_list<FieldRow> rows) {
  // Must leave the helper on a mismatch: the loop below indexes fields by the number of rows and
  // would read past the end of a shorter list.
  ASSERT_EQ(inputs.fields.size(), rows.size());
  std::size_t i = 0;
  for (const FieldRow& row : rows) {
    const InputField& f = inputs.fields[i++];
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.name, row.name);
    EXPECT_EQ(f.value, row.value);
    EXPECT_EQ(f.example_value, f.value);
    EXPECT_EQ(f.kind, row.kind);
    EXPECT_EQ(f.required, row.required);
    // The example gives its units as empty text, and the field shows the kind's unit "1" in their
    // place.
    EXPECT_EQ(f.kind_unit, "1");
    EXPECT_EQ(f.unit, "1");
    EXPECT_EQ(f.example_unit, f.unit);
  }
}

TEST(InputFields, PrefilledFromTheWorkedExample) {
  const ov::Model& model = ef::get_model();
  std::optional<CapabilityInputs> annuity =
      capability_input_fields(model, &fixture_document(), "annuity_rate");
  ASSERT_TRUE(annuity);
  expect_fields(*annuity, {{"present_value", "1000", "number", true},
                           {"payment", "263.8", "number", true},
                           {"periods", "4", "number", true},
                           {"timing", "", "choice", false}});
  EXPECT_EQ(annuity->fields[3].choices, (std::vector<std::string>{"ordinary", "due"}));
  EXPECT_EQ(annuity->key, "annuity_rate");
  EXPECT_EQ(annuity->model_id, "economics_finance");
  // Both targets are optionals, so the condition holds if either has a value or the capability is
  // a formula.
  EXPECT_FALSE(annuity->target || annuity->initial_target || annuity->is_formula);

  std::optional<CapabilityInputs> bond =
      capability_input_fields(model, &fixture_document(), "zero_coupon_bond");
  ASSERT_TRUE(bond);
  ASSERT_EQ(bond->fields.size(), 4u);
  EXPECT_EQ(bond->fields[3].value, "semiannual");
  EXPECT_EQ(bond->fields[3].choices,
            (std::vector<std::string>{"annual", "semiannual", "quarterly", "monthly", "continuous"}));

  // No capability data: empty values, the kind's unit.
  std::optional<CapabilityInputs> bare = capability_input_fields(model, nullptr, "annuity_rate");
  ASSERT_TRUE(bare);
  expect_fields(*bare, {{"present_value", "", "number", true},
                        {"payment", "", "number", true},
                        {"periods", "", "number", true},
                        {"timing", "", "choice", false}});

  // Keys match exactly: another case, a trailing space or an empty key finds nothing.
  for (const char* key : {"Annuity_rate", "annuity_rate ", "", "nope"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(capability_input_fields(model, &fixture_document(), key));
  }
}

// A package where one key is both a formula and a procedure, with an untyped input.
ov::Model formula_model() {
  ov::Model model;
  model.package.kinds["length"].unit = "m";
  ov::FormulaSpec formula;
  formula.key = "both";
  formula.lhs = "area";
  ov::QuantitySpec area;
  area.name = "area";
  area.kind = "surface_area";  // not in the kinds table
  ov::QuantitySpec side;
  side.name = "side";
  side.kind = "length";
  side.desc = "side of the square";
  // Having a default at all, even a default-constructed one, makes the quantity optional in the
  // form.
  side.default_value = ov::QuantityDefault{};
  formula.quantities = {area, side};
  model.package.relations.push_back(formula);
  ov::ProcedureSpec procedure;
  procedure.key = "both";
  ov::ProcedureSpec untyped;
  untyped.key = "untyped";
  untyped.inputs.push_back(ov::InputSpec{"x", "an x", "length", "", true, {}, {}, {}, {}, {}});
  model.package.procedures = ov::ProcedureList({procedure, untyped});
  return model;
}

TEST(InputFields, FormulaModeAndKinds) {
  ov::Model model = formula_model();
  ModelDocument doc = load_model_data(R"({"id":"i","display":"D","caps":{
      "both":{"name":"B","target":"nothing","example":{"side":["2","cm"]}},
      "untyped":{"name":"U"}}})");
  std::optional<CapabilityInputs> both = capability_input_fields(model, &doc, "both");
  ASSERT_TRUE(both);
  EXPECT_TRUE(both->is_formula);
  EXPECT_EQ(both->target, "area");  // the data's target names no quantity
  EXPECT_EQ(both->initial_target, "area");
  ASSERT_EQ(both->fields.size(), 2u);
  // Without a description the label comes from the kind, with the underscore of surface_area
  // turned into a space.
  EXPECT_EQ(both->fields[0].label, "surface area");
  EXPECT_EQ(both->fields[0].kind_unit, "");
  EXPECT_TRUE(both->fields[0].required);
  EXPECT_EQ(both->fields[1].label, "side of the square");
  EXPECT_EQ(both->fields[1].unit, "cm");  // the example's unit wins over the kind's
  EXPECT_FALSE(both->fields[1].required);

  // Only the document changes here: a target that names a real quantity is taken over the
  // formula's lhs.
  doc.caps.at("both").target = "side";
  EXPECT_EQ(capability_input_fields(model, &doc, "both")->target, "side");

  std::optional<CapabilityInputs> untyped = capability_input_fields(model, &doc, "untyped");
  ASSERT_TRUE(untyped);
  // The field reads as a plain "number", yet its unit "m" is still found through "length".
  EXPECT_EQ(untyped->fields[0].kind, "number");
  EXPECT_EQ(untyped->fields[0].unit, "m");
  // Kind names are case-sensitive, and one not in the table gives empty text rather than a
  // failure.
  EXPECT_EQ(kind_unit_text(model, "Length"), "");
}

}  // namespace
}  // namespace orvane
