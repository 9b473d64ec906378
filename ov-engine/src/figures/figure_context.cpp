/*
 * Converts between answers and the requests that figures re-solve. On the way out,
 * inputs_with_number has number_text write a sample value in the form its input expects and puts
 * it into a copy of the request. On the way back, build_figure_context flattens the new answer
 * into fields, which find_field and series_value then read by name. CategoryColours is the one
 * part that keeps state, remembering categories in the order they are met.
 */
#include "figures/figure_context.h"

#include <algorithm>

#include <cmath>

#include "figures/figure_text.h"
#include "figures/quantity_words.h"
#include "num/number_text.h"

namespace ov::figures {
namespace {

// Stops at the first formula with this key, and gives an empty text when the formula or the
// quantity is unknown.
std::string quantity_desc(const Model& model, std::string_view key, std::string_view name) {
  for (const FormulaSpec& formula : model.package.relations) {
    if (formula.key != key) continue;
    for (const QuantitySpec& quantity : formula.quantities) {
      if (quantity.name == name) return quantity.desc;
    }
    return {};
  }
  return {};
}

// Half away from zero, saturating: NaN gives 0.
std::int64_t rounded_whole(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::round(x);
  // The bound is 2^63, because INT64_MAX has no exact double. Casting a value outside the range
  // would be undefined, while -2^63 itself still fits, hence the strict comparison below.
  if (r >= 9223372036854775808.0) return INT64_MAX;
  if (r < -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(r);
}

std::string list_text(const SweepInput& sweep, double x) {
  std::vector<double> values = sweep.list_values;
  // An element index past the end leaves the list as it was.
  if (sweep.element_index < values.size()) values[sweep.element_index] = x;
  // A column count of 0 becomes 1, since the modulo below would otherwise divide by zero.
  const std::size_t columns = sweep.columns == 0 ? 1 : sweep.columns;
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      if (!sweep.is_matrix) text += ", ";
      else text += i % columns == 0 ? "; " : " ";
    }
    text += num::float_repr(values[i]);
  }
  return text;
}

// The first matching form wins: a number inside a text, a list element, a whole number, then a
// plain number with its unit. In the text case only the span from start up to end is replaced, by
// a whole number.
std::string number_text(double x, const SweepInput& sweep) {
  if (sweep.text_number) {
    const TextNumber& t = *sweep.text_number;
    return t.text.substr(0, t.start) + std::to_string(rounded_whole(x)) + t.text.substr(t.end);
  }
  if (sweep.is_element) return list_text(sweep, x);
  if (sweep.integer) return std::to_string(rounded_whole(x));
  std::string text = num::float_repr(x);
  if (!sweep.unit.empty()) text += " " + sweep.unit;
  return text;
}

}  // namespace

// A category keeps the position at which it was first met, so colours depend on the order of
// calls. They repeat after four: the fifth new category gets 0 again.
std::size_t CategoryColours::colour_of(const std::string& category) {
  auto known = std::find(met_.begin(), met_.end(), category);
  if (known == met_.end()) known = met_.insert(met_.end(), category);
  return static_cast<std::size_t>(known - met_.begin()) % 4;
}

const FigureInput* FigureContext::figure_input(std::string_view symbol) const {
  for (const FigureInput& input : figure_inputs) {
    if (input.symbol == symbol) return &input;
  }
  return nullptr;
}

std::vector<FigureField> build_figure_context(const Model& model, std::string_view key,
                                              const Answer& answer) {
  std::vector<FigureField> fields;
  // Procedure answers give one field per row, in row order, with the first output of the same
  // symbol supplying meaning and measure. A row without a declared output is kept with an empty
  // meaning.
  if (const ProcedureSpec* spec = find_procedure(model.package, key)) {
    for (const AnswerRow& row : answer.values) {
      FigureField field{row.name, row.unit, {}, row.value};
      for (const OutputSpec& output : spec->outputs) {
        if (output.symbol == row.name) {
          field.meaning = declared_quantity_name(output.label, output.meaning, output.symbol);
          field.dimension = output.dimension;
          field.period = output.period;
          break;
        }
      }
      fields.push_back(std::move(field));
    }
    return fields;
  }
  if (!answer.value) return fields;
  const std::string name = answer.solved_for.value_or("");
  fields.push_back(FigureField{name, answer.unit.value_or(""), quantity_desc(model, key, name),
                              json::Value::from_double(*answer.value)});
  return fields;
}

// Returns a pointer into the caller's fields, valid only as long as they stay in place. With
// duplicate names the first one wins.
const FigureField* find_field(std::span<const FigureField> fields, std::string_view name) {
  for (const FigureField& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::optional<double> finite_number(const json::Value& value) {
  const auto x = value.as_double();
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

bool measured_alike(const FigureField& a, const FigureField& b) {
  return a.unit == b.unit && a.dimension == b.dimension && a.period == b.period;
}

bool declares_measure(const FigureField& field) {
  switch (field.dimension) {
    case ValueDimension::undeclared:
    case ValueDimension::number:
    case ValueDimension::choice:
    case ValueDimension::text:
      return false;
    // Any dimension not listed above counts as a measure, including one added to the enumeration
    // later.
    default:
      return true;
  }
}

std::optional<double> series_value(std::span<const FigureField> fields, const SeriesRef& ref) {
  const FigureField* field = find_field(fields, ref.name);
  if (field == nullptr) return std::nullopt;
  // Without an index the field itself must be a number; a list then gives nothing.
  if (!ref.index) return finite_number(field->value);
  if (!field->value.is_array() || field->value.size() <= *ref.index) return std::nullopt;
  return finite_number(field->value.items()[*ref.index]);
}

// Every input of that name is changed, and an unknown name yields an unchanged copy. The caller's
// inputs stay as they were.
std::vector<GivenInput> inputs_with_text(std::span<const GivenInput> inputs,
                                         std::string_view name, std::string_view text) {
  std::vector<GivenInput> copy(inputs.begin(), inputs.end());
  for (GivenInput& input : copy) {
    if (input.name == name) input.value = std::string(text);
  }
  return copy;
}

std::vector<GivenInput> inputs_with_number(double x, std::span<const GivenInput> inputs,
                                           const SweepInput& sweep) {
  return inputs_with_text(inputs, sweep.name, number_text(x, sweep));
}

}  // namespace ov::figures
