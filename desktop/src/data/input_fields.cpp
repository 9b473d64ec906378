/*
 * Builds the editable fields of a capability page from the model package. The key is looked up
 * among the relations first and among the procedures only when no relation has it. The worked
 * example, where there is one, supplies values and units; these and the target are stored twice,
 * so the starting state survives the user's edits.
 */
#include "data/input_fields.h"

#include "lib/model_instance.h"

namespace orvane {

namespace {

ExampleInput example_of(const CapData* data, std::string_view name) {
  // Missing capability data and an example that leaves this input out both give a default
  // ExampleInput, so neither is an error.
  if (!data) return {};
  auto it = data->example.find(name);
  return it == data->example.end() ? ExampleInput{} : it->second;
}

// Value and unit prefilled from the worked example; the unit falls back to the kind's.
void prefill(InputField& field, const CapData* data) {
  // Reads field.name and field.kind_unit, so callers set both first. With a kind unit of "1" and
  // no unit in the example, the field starts with unit "1".
  ExampleInput example = example_of(data, field.name);
  field.value = field.example_value = example.value;
  field.unit = field.example_unit = example.unit.empty() ? field.kind_unit : example.unit;
}

std::string spaced(std::string text) {
  for (char& c : text) {
    if (c == '_') c = ' ';
  }
  return text;
}

}  // namespace

std::string kind_unit_text(const ov::Model& model, std::string_view kind) {
  const ov::KindSpec* spec = ov::find_kind(model.package, kind);
  return spec ? spec->unit : std::string();
}

std::optional<CapabilityInputs> capability_input_fields(const ov::Model& model,
                                                        const ModelDocument* document,
                                                        std::string_view key) {
  const CapData* data = document ? document->find_cap(key) : nullptr;
  CapabilityInputs inputs;
  inputs.key = key;
  inputs.model_id = kModelId;
  if (const ov::FormulaSpec* formula = ov::find_relation(model.package, key)) {
    inputs.is_formula = true;
    for (const ov::QuantitySpec& q : formula->quantities) {
      InputField field;
      field.name = q.name;
      // Without a description the label falls back to the quantity's kind, not its name; the name
      // is already shown by `words`.
      field.label = q.desc.empty() ? spaced(q.kind) : q.desc;
      field.words = spaced(q.name);
      field.kind_unit = kind_unit_text(model, q.kind);
      field.kind = "number";
      // A quantity with a default may be left out of the request.
      field.required = !q.default_value.has_value();
      prefill(field, data);
      inputs.fields.push_back(std::move(field));
    }
    // The document's target counts only if it names a quantity of this formula; otherwise the
    // formula's left-hand side is used. A true flag also proves that data and its target exist,
    // which the dereference below relies on.
    bool names_quantity = false;
    if (data && data->target) {
      for (const ov::QuantitySpec& q : formula->quantities) names_quantity |= q.name == *data->target;
    }
    inputs.target = names_quantity ? *data->target : formula->lhs;
  } else if (const ov::ProcedureSpec* procedure = ov::find_procedure(model.package, key)) {
    for (const ov::InputSpec& in : procedure->inputs) {
      InputField field;
      field.name = in.symbol;
      field.label = in.meaning;
      field.words = in.label.empty() ? spaced(in.symbol) : in.label;
      field.kind_unit = kind_unit_text(model, in.kind);
      field.kind = in.type.empty() ? "number" : in.type;
      field.choices = in.choices;
      field.required = in.required;
      prefill(field, data);
      inputs.fields.push_back(std::move(field));
    }
  } else {
    return std::nullopt;
  }
  // Still empty for a procedure, since only the formula branch sets a target.
  inputs.initial_target = inputs.target;
  return inputs;
}

std::optional<CapabilityInputs> capability_input_fields(std::string_view key) {
  ef::init_model_once();
  const ModelDocument& document = model_document(*find_model(kModelId));
  return capability_input_fields(ef::get_model(), &document, key);
}

}  // namespace orvane
