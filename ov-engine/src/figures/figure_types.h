// The records the planner lends its drawers: the figure fields of an answer, the numbers
// it plots, what it knows of each declared input, the inputs it sweeps, and what a drawer
// hands back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input_value.h"
#include "json/json.h"
#include "pack/declared_input.h"
#include "pack/declared_value.h"

namespace ov::figures {

// One value of a solved answer that figures plot or describe.
struct FigureField {
  std::string name;     // the output symbol, or the solved-for quantity
  std::string unit;     // empty when none
  std::string meaning;  // the output's meaning; empty when unknown
  json::Value value;
  // What the package declares the output gives; undeclared for a formula's quantity, whose
  // unit says it instead.
  ValueDimension dimension = ValueDimension::undeclared;
  ValuePeriod period = ValuePeriod::undeclared;
};

// One plottable number: a whole field, or element `index` of a list field.
struct SeriesRef {
  std::string name;
  std::optional<std::uint64_t> index;

  [[nodiscard]] bool is_element() const { return index.has_value(); }
  friend bool operator==(const SeriesRef&, const SeriesRef&) = default;
};

// One declared input of the capability.
struct FigureInput {
  std::optional<double> low;
  std::optional<double> high;
  std::optional<InputSpec> spec;
  std::string symbol;
  std::string meaning;
  std::string type;  // "number" when the declaration has none
  std::string unit;  // the unit of the input's kind; empty for plain numbers
  std::vector<std::string> choices;  // "true", "false" for a boolean input
};

// The colour of each category (a short text the figures shade or colour by) across the
// figures of one answer: categories take the four category colours in the order the
// answer's figures first show them, so a category looks the same in every figure.
class CategoryColours {
 public:
  // 0 to 3; a category not met before takes the next colour.
  [[nodiscard]] std::size_t colour_of(const std::string& category);
  [[nodiscard]] const std::vector<std::string>& met() const { return met_; }

 private:
  std::vector<std::string> met_;
};

struct FigureContext {
  std::string primary;
  std::vector<FigureField> fields;
  std::vector<SeriesRef> series;
  std::string answer_text;  // at most 64 characters
  std::vector<FigureInput> figure_inputs;
  std::optional<std::string> text_field;
  std::vector<GivenInput> inputs;
  // Shared by the figures of the answer; drawers add the categories they show.
  std::shared_ptr<CategoryColours> categories = std::make_shared<CategoryColours>();

  [[nodiscard]] const FigureInput* figure_input(std::string_view symbol) const;
};

// A number written inside a text input: where it starts, the whole text, where it ends.
struct TextNumber {
  std::uint64_t start = 0;
  std::string text;
  std::uint64_t end = 0;
};

// One input (an entry of a list input, or a number inside a text) that figures vary.
struct SweepInput {
  bool is_element = false;
  std::uint64_t element_index = 0;
  std::optional<double> low;
  std::optional<double> high;
  std::optional<double> step;
  bool is_matrix = false;
  std::uint64_t columns = 0;
  std::string name;
  std::string unit;          // as written after the number, put back when re-solving
  std::string description;   // what titles and axes call the input
  std::string display_unit;  // shown with values
  std::vector<double> list_values;
  std::vector<SeriesRef> series;
  std::optional<TextNumber> text_number;
  std::optional<std::string> text_field;
  std::optional<std::vector<double>> preset_values;
  // The input admits only the entered value plus whole multiples of 1 / lattice: a term in
  // years that must come to whole payments (12), a count of periods written as a number (1).
  std::optional<double> lattice;
  double entered = 0.0;
  // The size an entered 0 is swept over: its list's largest other entry, or the largest of
  // the inputs that measure the same thing (a debt of 0 beside equity of 1000); else 1.
  double zero_scale = 1.0;
  bool integer = false;
  bool wide_range = false;
  bool log_scale = false;
  bool probe_outward = false;
};

// What a drawer returns: a title, SVG elements with "CLIPID" where its clip path's id
// goes, and a plain-text caption.
struct DrawnFigure {
  std::string title;
  std::string body;
  std::string caption;
};

}  // namespace ov::figures
