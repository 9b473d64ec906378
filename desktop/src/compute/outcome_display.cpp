/*
 * Turns the JSON of a solved answer into what the page shows. The answer is first flattened into
 * items of name, value and unit; the rows are built from these, and the same items fill the
 * explanation templates. When a second answer is given for display, its items supply the visible
 * values and the first answer's items the exact digits. The two are paired by position, so both
 * must list their outputs in the same order.
 */
#include "compute/outcome_display.h"

#include "compute/count_agreement.h"
#include "compute/engine_services.h"

namespace orvane {

namespace {

using ov::json::Value;

// (name, value, unit) as the answer gives them; rows and explanation outputs both use it.
struct Item {
  std::string name;
  Value value;
  std::string unit;
};

std::string text_or_empty(const Value& v) {
  std::optional<std::string_view> s = v.as_string();
  return s ? std::string(*s) : std::string();
}

// A non-empty "values" array is used alone; otherwise the single "value" gives one item, or none
// when it is null.
std::vector<Item> answer_items(const Value& answer, const CapabilityInputs& inputs) {
  std::vector<Item> items;
  const Value& values = answer.get("values");
  if (values.is_array() && values.size() > 0) {
    for (const Value& element : values.items()) {
      std::span<const Value> triple = element.items();  // empty unless an array
      Item item;
      if (!triple.empty()) item.name = text_or_empty(triple[0]);
      if (triple.size() >= 2) item.value = triple[1];
      if (triple.size() >= 3) item.unit = text_or_empty(triple[2]);
      // An element that is too short or not an array still gives an item, so the positions of
      // later ones don't shift.
      items.push_back(std::move(item));
    }
    return items;
  }
  const Value& value = answer.get("value");
  if (value.is_null()) return items;
  Item item;
  if (std::optional<std::string_view> target = answer.get("target").as_string()) {
    item.name = *target;
  } else {
    // The name falls back from the answer's target to the page's target, and then to the word
    // "value".
    item.name = inputs.target.value_or("value");
  }
  item.value = value;
  item.unit = text_or_empty(answer.get("unit"));
  items.push_back(std::move(item));
  return items;
}

// The page's own fields come first, so an output that is also an input carries the label the user
// sees there. A name found in neither place gives an empty label.
std::string row_label(std::string_view name, const CapabilityInputs& inputs, const CapData* data) {
  for (const InputField& field : inputs.fields) {
    if (field.name == name) return field.label;
  }
  if (data) {
    for (const Output& output : data->outputs) {
      if (output.symbol == name) return output.meaning;
    }
  }
  return {};
}

std::string shown_text(const Value& v) {
  if (v.is_null()) return "none";
  if (std::optional<bool> b = v.as_bool()) return *b ? "true" : "false";
  // Values that can't be put as plain text fall through to their JSON.
  if (std::optional<std::string> text = value_to_text(v)) return *text;
  return ov::json::write(v);
}

// Numbers keep the spelling of their literal, with no passage through a double, and texts come
// without JSON quotes. A null is "null" here but "none" in shown_text.
std::string exact_text(const Value& v) {
  if (std::optional<std::string_view> literal = v.number_text()) return std::string(*literal);
  if (std::optional<std::string_view> s = v.as_string()) return std::string(*s);
  return ov::json::write(v);
}

std::optional<std::string> fill_explanation(const Explain& templates,
                                            const std::vector<Item>& items,
                                            const Value& explanation_inputs,
                                            TemplateRenderer renderer) {
  Value outputs = Value::object();
  for (const Item& item : items) {
    Value entry = Value::object();
    entry.set("value", item.value);
    entry.set("unit", Value::from_string(item.unit));  // "1" is kept here
    outputs.set(item.name, std::move(entry));
  }
  Value context = Value::object();
  context.set("inputs", explanation_inputs);
  context.set("outputs", std::move(outputs));
  // The second template is reached when the first is absent, empty or can't be filled.
  for (const std::optional<std::string>* text : {&templates.standard, &templates.short_}) {
    if (!*text || (*text)->empty()) continue;
    // The singular is settled on the filled text, since the template alone doesn't show which
    // numbers are one.
    if (std::optional<std::string> filled = renderer(**text, context)) return singular_after_one(*filled);
  }
  return std::nullopt;
}

}  // namespace

OutcomeDisplay build_outcome_display(const Value& answer, const CapabilityInputs& inputs,
                                     const CapData* data, const Explain* templates,
                                     const Value& explanation_inputs, TemplateRenderer renderer,
                                     const Value* shown) {
  OutcomeDisplay display;
  const std::vector<Item> exact = answer_items(answer, inputs);
  const std::vector<Item> items = shown ? answer_items(*shown, inputs) : exact;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    // If the shown answer has more items than the exact one, the extra rows take their digits from
    // the shown value.
    const Value& digits = i < exact.size() ? exact[i].value : item.value;
    // A unit of "1" marks a pure number and is blanked in the row, while the templates still
    // receive it.
    display.rows.push_back({item.name, row_label(item.name, inputs, data), shown_text(item.value),
                            exact_text(digits), item.unit == "1" ? std::string() : item.unit});
  }
  std::string name = text_or_empty(answer.get("name"));
  std::string equation = text_or_empty(answer.get("equation"));
  // The equation is added only when it says more than the name: "Growth" with "g = b * r" gives
  // "Growth: g = b * r", while an equation equal to the name isn't repeated.
  display.line = !equation.empty() && equation != name ? name + ": " + equation : name;
  for (const Value& assumption : answer.get("assumptions").items()) {
    if (std::optional<std::string_view> s = assumption.as_string()) display.assumptions.emplace_back(*s);
  }
  if (templates) {
    display.explanation = fill_explanation(*templates, items, explanation_inputs,
                                           renderer ? renderer : &render_explanation);
  }
  return display;
}

}  // namespace orvane
