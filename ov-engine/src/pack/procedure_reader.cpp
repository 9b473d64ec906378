/*
 * Turns one JSON procedure record into a ProcedureSpec. The lists of inputs, outputs, conditions
 * and equations are read first, item by item, and the first item that fails ends the whole read
 * with its message. The plain members follow, which fall back instead of failing, and the answer
 * texts are written last from what was read. The declarations argument is handed down to each
 * input and output, where it decides whether a missing or unknown declaration is a failure or just
 * reads as undeclared.
 */
#include "pack/procedure_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "num/number_text.h"
#include "pack/answer_texts.h"
#include "pack/pack_fields.h"

namespace ov {

std::optional<Bound> read_bound(const json::Value& member) {
  const auto literal = member.number_text();
  if (!literal) return std::nullopt;
  // Whole numbers are tried first so that the text keeps every digit even where the double cannot:
  // 9007199254740993 is stored as the value 9007199254740992 but with its exact text.
  if (auto whole = json::literal_to_i64(*literal)) {
    return Bound{static_cast<double>(*whole), std::to_string(*whole)};
  }
  const std::optional<double> x = json::literal_to_double(*literal);
  // A literal beyond the range of a double, such as 1e999, gives no bound at all rather than an
  // infinite one.
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return Bound{*x, num::float_repr(*x)};
}

namespace {

// "min_length", "max_length": decimal digits within 64 bits; 2.0 or -1 count for nothing.
std::optional<uint64_t> read_count(const json::Value& member) {
  const auto literal = member.number_text();
  if (!literal) return std::nullopt;
  return json::literal_to_u64(*literal);
}

// What an input or output declares. A member missing or outside its list reads as
// undeclared (counts: none), or, when declarations are required, is the failure: "no
// dimension", "unknown period \"month\"", "no counts" of a frequency, "counts of no
// frequency".
struct Declared {
  ValueDimension dimension = ValueDimension::undeclared;
  ValuePeriod period = ValuePeriod::undeclared;
  FrequencyCounts counts = FrequencyCounts::none;
};

template <class Enum>
PackResult<Enum> read_declared_member(const json::Value& record, std::string_view key,
                                      std::optional<Enum> (*parse)(std::string_view),
                                      Enum undeclared, ValueDeclarations declarations) {
  const bool required = declarations == ValueDeclarations::required;
  // find tells an absent member from one that is present but null, so the two get different
  // messages when required: "no period" against "unknown period null".
  const json::Value* member = record.find(key);
  if (member == nullptr) {
    if (required) return PackFailure{"no " + std::string(key)};
    return undeclared;
  }
  // A member that is not a string is parsed as the empty text, so wrong types and unknown words
  // take the same path below.
  if (const std::optional<Enum> value = parse(member->as_string().value_or(""))) return *value;
  if (required) return PackFailure{"unknown " + std::string(key) + " " + json::write(*member)};
  return undeclared;
}

PackResult<Declared> read_declared(const json::Value& record, ValueDeclarations declarations) {
  Declared declared;
  auto dimension = read_declared_member(record, "dimension", parse_value_dimension,
                                        ValueDimension::undeclared, declarations);
  if (!dimension) return std::move(dimension).take_failure();
  declared.dimension = dimension.value();
  auto period = read_declared_member(record, "period", parse_value_period,
                                     ValuePeriod::undeclared, declarations);
  if (!period) return std::move(period).take_failure();
  declared.period = period.value();
  // The dimension has to be known by now, since it decides whether counts is read. For any other
  // dimension a counts member is ignored in lenient loading, leaving none, and is a failure only
  // when declarations are required.
  if (declared.dimension == ValueDimension::frequency) {
    auto counts = read_declared_member(record, "counts", parse_frequency_counts,
                                       FrequencyCounts::none, declarations);
    if (!counts) return std::move(counts).take_failure();
    declared.counts = counts.value();
  } else if (declarations == ValueDeclarations::required && record.find("counts") != nullptr) {
    return PackFailure{"counts of no frequency"};
  }
  return declared;
}

// The failure of a value's declaration, naming the value and its procedure:
// "input rate of npv: no period".
template <class T>
PackFailure undeclared_value(std::string_view side, const std::string& symbol,
                             std::string_view procedure, PackResult<T> failed) {
  // The result passed in must hold a failure, as its message is moved out. Defaults use this too,
  // giving for example "input rate of npv: default of a required input".
  return PackFailure{std::string(side) + " " + symbol + " of " + std::string(procedure) + ": " +
                     std::move(failed).take_failure().message};
}

// Whether the input takes the value as it stands: a choice one of its words, an integer a
// whole number within its bounds, a number any number within them.
bool takes(const InputSpec& input, const InputDefault& value) {
  // A choice is settled by its word list alone: bounds are not looked at, and a number is refused
  // whatever the list holds.
  if (input.type == "choice") {
    const auto* word = std::get_if<std::string>(&value);
    return word != nullptr &&
           std::find(input.choices.begin(), input.choices.end(), *word) != input.choices.end();
  }
  if (std::holds_alternative<std::string>(value)) return false;
  // The stored alternative decides, not the value: a double is refused for an integer input even
  // when it is whole.
  if (input.type == "integer" && !std::holds_alternative<std::int64_t>(value)) return false;
  // An input without a type is treated like a number. Any other word as type takes no default.
  if (input.type != "integer" && input.type != "number" && !input.type.empty()) return false;
  const double x = std::holds_alternative<double>(value)
                       ? std::get<double>(value)
                       : static_cast<double>(std::get<std::int64_t>(value));
  // Both bounds are inclusive and an absent one admits everything on its side: with min 0 and max
  // 1, the values 0, 0.5 and 1 pass and 1.5 does not.
  return (!input.min || x >= input.min->value) && (!input.max || x <= input.max->value);
}

// "default" of an optional input: a number or a text the input takes. Anything else reads
// as none, or, when declarations are required, is the failure: "default of a required
// input", "default \"weekly\" is not a value it takes".
PackResult<std::optional<InputDefault>> read_default(const json::Value& record,
                                                     const InputSpec& input,
                                                     ValueDeclarations declarations) {
  const json::Value* member = record.find("default");
  if (member == nullptr) return std::optional<InputDefault>();
  // Stays empty for a boolean, null, list or object, and for a number with no finite double, so
  // these end like a value the input refuses.
  std::optional<InputDefault> value;
  if (const auto literal = member->number_text()) {
    if (const auto whole = json::literal_to_i64(*literal)) {
      value = *whole;
    } else if (const auto x = json::literal_to_double(*literal); x && std::isfinite(*x)) {
      value = *x;
    }
  } else if (const auto text = member->as_string()) {
    value = std::string(*text);
  }
  // For an integer input with min 1 and max 12, a default of 20 is cleared here. Lenient loading
  // then returns no default, while required declarations report "default 20 is not a value it
  // takes".
  if (value && !takes(input, *value)) value.reset();
  if (declarations == ValueDeclarations::required) {
    // Tested before the value, so a required input gets this message even when its default would
    // also have been refused.
    if (input.required) return PackFailure{"default of a required input"};
    if (!value) return PackFailure{"default " + json::write(*member) + " is not a value it takes"};
  }
  // Reached with a required input only in lenient loading, where the default is dropped without a
  // message.
  if (input.required) value.reset();
  return value;
}

// "kinds": by group, the kinds computed or taken.
std::vector<ComputedKinds> read_kinds_member(const json::Value& record) {
  std::vector<ComputedKinds> out;
  for (const json::Member& group : record.get("kinds").members()) {
    // A group whose value is not an array is still listed, with no kinds. The group's name is
    // copied because it is a view.
    out.push_back({std::string(group.name), text_list_member(record.get("kinds"), group.name)});
  }
  return out;
}

PackResult<InputSpec> read_input(const json::Value& record, std::string_view procedure,
                                 ValueDeclarations declarations) {
  InputSpec input;
  // Read before the declarations because their failure message names the symbol.
  input.symbol = text_member(record, "symbol");
  auto declared = read_declared(record, declarations);
  if (!declared) return undeclared_value("input", input.symbol, procedure, std::move(declared));
  input.dimension = declared->dimension;
  input.period = declared->period;
  input.counts = declared->counts;
  input.kind = text_member(record, "kind");
  input.meaning = text_member(record, "meaning");
  // Only an explicit false makes an input optional. A missing or wrongly typed member counts as
  // required, which also costs the input its default.
  input.required = flag_member(record, "required", true);
  input.percent = flag_member(record, "percent", false);
  input.type = text_member(record, "type");
  input.choices = text_list_member(record, "choices");
  input.min = read_bound(record.get("min"));
  input.max = read_bound(record.get("max"));
  input.min_length = read_count(record.get("min_length"));
  input.max_length = read_count(record.get("max_length"));
  input.label = text_member(record, "label");
  input.kinds = read_kinds_member(record);
  // Has to follow the members above, since the check of a default looks at required, type,
  // choices, min and max. Read before choices, for example, each default word would be refused
  // against an empty list.
  auto preset = read_default(record, input, declarations);
  if (!preset) return undeclared_value("input", input.symbol, procedure, std::move(preset));
  input.default_value = std::move(preset).value();
  return input;
}

PackResult<OutputSpec> read_output(const json::Value& record, std::string_view procedure,
                                   ValueDeclarations declarations) {
  OutputSpec output;
  // An absent expr and an explicit null both mean that the output has no expression; anything else
  // must read as a node. This comes before the declarations, so an output wrong in both reports
  // the expression's message, without the output's name.
  if (!record.get("expr").is_null()) {
    auto node = node_member(record, "expr");
    if (!node) return std::move(node).take_failure();
    output.expr.emplace(std::move(node).value());
  }
  output.symbol = text_member(record, "symbol");
  auto declared = read_declared(record, declarations);
  if (!declared) {
    return undeclared_value("output", output.symbol, procedure, std::move(declared));
  }
  output.dimension = declared->dimension;
  output.period = declared->period;
  output.counts = declared->counts;
  output.kind = text_member(record, "kind");
  output.meaning = text_member(record, "meaning");
  output.label = text_member(record, "label");
  output.kinds = read_kinds_member(record);
  return output;
}

PackResult<ConditionSpec> read_condition(const json::Value& record) {
  std::string text = text_member(record, "text");
  auto diff = node_member(record, "diff");
  if (!diff) return std::move(diff).take_failure();
  // The operator is kept as written, empty when absent; only diff can make a condition fail.
  return ConditionSpec{std::move(text), std::move(diff).value(), text_member(record, "op")};
}

PackResult<EquationSpec> read_equation(const json::Value& record) {
  // Both sides are needed, as an absent one reads as null and fails. When both are bad, the
  // message is that of lhs.
  auto lhs = node_member(record, "lhs");
  if (!lhs) return std::move(lhs).take_failure();
  auto rhs = node_member(record, "rhs");
  if (!rhs) return std::move(rhs).take_failure();
  return EquationSpec{std::move(lhs).value(), std::move(rhs).value()};
}

// Each item of the member's array through `read`; not an array gives an empty list.
template <class T, class Read>
PackResult<std::vector<T>> read_list(const json::Value& item, std::string_view key, Read read) {
  // read may be any callable that takes one JSON record and returns a PackResult of T. On a
  // failure the items read so far are dropped and the failure is passed on as that of the whole
  // list, so a caller gets a complete list or none.
  std::vector<T> list;
  const auto records = item.get(key).items();
  list.reserve(records.size());
  for (const json::Value& record : records) {
    auto one = read(record);
    if (!one) return std::move(one).take_failure();
    list.push_back(std::move(one).value());
  }
  return list;
}

}  // namespace

PackResult<ProcedureSpec> read_procedure(const json::Value& item,
                                         ValueDeclarations declarations) {
  ProcedureSpec spec;
  // Set before the lists are read, because the lambdas below capture spec by reference and put its
  // key into the messages for inputs and outputs.
  spec.key = text_member(item, "key");
  auto inputs = read_list<InputSpec>(item, "inputs", [&](const json::Value& record) {
    return read_input(record, spec.key, declarations);
  });
  if (!inputs) return std::move(inputs).take_failure();
  spec.inputs = std::move(inputs).value();
  auto outputs = read_list<OutputSpec>(item, "outputs", [&](const json::Value& record) {
    return read_output(record, spec.key, declarations);
  });
  if (!outputs) return std::move(outputs).take_failure();
  spec.outputs = std::move(outputs).value();
  // Conditions and equations need neither the key nor the declarations, so their readers are
  // passed directly. Their failures carry the expression reader's message alone.
  auto conditions = read_list<ConditionSpec>(item, "conditions", read_condition);
  if (!conditions) return std::move(conditions).take_failure();
  spec.conditions = std::move(conditions).value();
  auto equations = read_list<EquationSpec>(item, "equations", read_equation);
  if (!equations) return std::move(equations).take_failure();
  spec.equations = std::move(equations).value();

  spec.name = text_member(item, "name");
  spec.method = text_member(item, "method");
  spec.primary = text_member(item, "primary");
  spec.assumptions = text_list_member(item, "assumptions");
  spec.kinds = read_kinds_member(item);
  spec.timing = text_member(item, "timing");
  spec.structured_example = text_member(item, "structured_example");
  spec.native = flag_member(item, "native", false);
  spec.topic = text_member(item, "topic");
  spec.keywords = text_list_member(item, "keywords");
  spec.templates = text_list_member(item, "templates");
  spec.questions = text_list_member(item, "questions");
  auto texts = std::make_shared<std::string>();
  // Needs outputs, assumptions, name and method to be filled in already. A procedure without
  // outputs gives an empty meaning, since front() on an empty vector is undefined.
  append_answer_texts_json(*texts, spec.outputs.empty() ? "" : spec.outputs.front().meaning,
                           spec.assumptions, spec.name, spec.method);
  // The text is written through a pointer to a mutable string and becomes read-only here, so
  // copies of the record can share it.
  spec.answer_texts = std::move(texts);
  return spec;
}

}  // namespace ov
