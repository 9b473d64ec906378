// The texts of the formula path: the explanation of a failed outcome, the answer's si pairs
// and input rows, and short descriptions of a relation's quantities for its messages.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/answer.h"
#include "expr/eval_node.h"
#include "formula/formula_outcome.h"
#include "pack/model_package.h"

namespace ov::formula {

// Input name to the text it was given as ("2 kg", "default: room temperature").
using GivenTexts = TextMap<std::string>;

using Kinds = TextMap<KindSpec>;

// Why the outcome has no value, in the user's terms; empty when the outcome's quantity is
// not one of the relation's, or the outcome carries no value to show. Not for Solved.
[[nodiscard]] std::string explain_inconsistent_inputs(std::span<const QuantitySpec> quantities,
                                                      const Kinds& kinds,
                                                      const FormulaOutcome& outcome,
                                                      const GivenTexts& given);

// 4 significant digits and the unit after a blank: "2.5 kg", "0.3333".
[[nodiscard]] std::string value_text(double value, std::string_view unit);
// 6 significant digits each.
[[nodiscard]] std::vector<std::string> value_texts(std::span<const double> values);

[[nodiscard]] std::vector<std::pair<std::string, double>> si_pairs(
    std::span<const std::string> names, const expr::QuantityValues& values);

[[nodiscard]] const QuantitySpec* find_quantity(std::span<const QuantitySpec> quantities,
                                                std::string_view name);

// One row per name: the unit of its kind, its value in that unit and its given text.
[[nodiscard]] std::vector<InputUsed> inputs_used_rows(std::span<const std::string> names,
                                                      const FormulaSpec& relation,
                                                      const Kinds& kinds,
                                                      const expr::QuantityValues& values,
                                                      const GivenTexts& given);

// "m='... kg'" for each quantity but `left_out`, in the relation's order.
[[nodiscard]] std::vector<std::string> quantity_examples(const FormulaSpec& relation,
                                                         std::string_view left_out,
                                                         const Kinds& kinds);

// "m (mass of the body, kg)" for each name; the kind name stands in for a missing desc.
[[nodiscard]] std::vector<std::string> quantity_descriptions(std::span<const std::string> names,
                                                             const FormulaSpec& relation,
                                                             const Kinds& kinds);

// The kind's name as words: "electric_charge" -> "electric charge".
[[nodiscard]] std::string kind_words(std::string_view kind);

// The quantity in messages: its description, else its kind as words.
[[nodiscard]] std::string quantity_phrase(const QuantitySpec& quantity);

// The unit text of a kind as the package gives it; empty when the package lacks the kind.
[[nodiscard]] std::string kind_unit(const Kinds& kinds, std::string_view kind);

[[nodiscard]] std::string join(std::span<const std::string> texts, std::string_view separator);

}  // namespace ov::formula
