// Given inputs seen as text, and the readers of the texts figures look into: a number with
// a unit, a logic formula, a list of named truth values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input_value.h"

namespace ov::figures {

// A text as it is, an integer in decimal, a float by its repr, a JSON boolean or string;
// nothing for JSON null, numbers, lists and objects.
[[nodiscard]] std::optional<std::string> input_value_text(const InputValue& value);

// "3 kg" -> (3, "kg"); "+7" -> (7, ""); "250,000" and "$250 000" -> (250000, ""), as the
// solver reads them; refused when the rest starts an expression ("5 * 3", "2^3", "4 - 1")
// or the number is not finite ("1e999").
[[nodiscard]] std::optional<std::pair<double, std::string>> read_number_and_unit(std::string_view text);

struct VariableOccurrence {
  std::uint64_t start = 0;  // byte offsets into the read text, end exclusive
  std::uint64_t end = 0;
  std::string name;
};

struct LogicFormula {
  std::vector<std::string> variables;  // distinct, sorted by bytes; 1 to 6
  std::vector<VariableOccurrence> occurrences;  // in text order
};

// A text of at most 400 bytes with at least one operator and 1 to 6 variables; operators
// and operands are not checked to alternate, parentheses are not matched.
[[nodiscard]] std::optional<LogicFormula> read_logic_formula(std::string_view text);

struct AssignmentEntry {
  std::string name;
  std::uint64_t value_start = 0;
  std::uint64_t value_end = 0;
};

// "a=1, b: false; c = T": 1 to 6 distinct names, each with true/false/t/f/1/0.
[[nodiscard]] std::optional<std::vector<AssignmentEntry>> read_assignment_list(std::string_view text);

}  // namespace ov::figures
