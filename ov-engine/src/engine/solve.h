// The engine's front door: a capability key, the given inputs and an optional target
// in, an Answer out. It never throws: every refusal and failure is an outcome code
// with a message.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/answer.h"
#include "engine/input_value.h"
#include "engine/model.h"

namespace ov {

Answer solve(const Model& model, std::string_view key, std::span<const GivenInput> given,
             const std::optional<std::string>& target,
             FailureDetail detail = FailureDetail::Explained);

// The procedure path; `solve` calls it for every key that names a procedure.
Answer solve_procedure(const Model& model, const ProcedureSpec& procedure,
                       std::span<const GivenInput> given,
                       FailureDetail detail = FailureDetail::Explained);

// The formula path; `solve` calls it for every key that names a relation. A target of
// nullopt lets the path choose: the one unknown quantity, else the relation's lhs.
Answer solve_formula(const Model& model, const FormulaSpec& relation, std::string_view key,
                     std::span<const GivenInput> given, const std::optional<std::string>& target);

// INVALID_INPUT with "{name}: {message}.", the si pairs and the primary output as the
// solved-for quantity; the refused inputs as `set_refused_inputs` finds them.
Answer answer_procedure_error(const ProcedureSpec& spec,
                              const std::vector<std::pair<std::string, double>>& si,
                              const std::string& message, const std::vector<std::string>& refused = {},
                              const std::vector<std::string>& depends_on = {});

// The unit text of a kind: empty for "number" and for kinds the package lacks.
std::string unit_of_kind(const Model& model, std::string_view kind);

std::vector<AnswerRow> outputs_with_units(const Model& model, const ProcedureSpec& spec,
                                          std::vector<std::pair<std::string, json::Value>> outputs);

// Turns a computed procedure result into its answer: SOLVED when residual <= 1e-9
// (NaN is not), otherwise INTERNAL_ERROR with the failed-check message. The inputs used
// are the si pairs (numbers in the order given) and then the text inputs.
Answer finish_checked_answer(const ProcedureSpec& spec, std::vector<AnswerRow> rows,
                             std::vector<std::pair<std::string, double>> si,
                             const std::unordered_map<std::string, std::string>& text_values,
                             double residual, const Model& model);

// The text by which a request is recognised again: the compact JSON array
// [key, inputs, target], each copied from the request as written.
std::string figure_cache_key(const json::Value& request);

// INVALID_INPUT "cannot read {}={}: give a number and a unit of {} (e.g. '3 {}')."
Answer unreadable_quantity_answer(std::string_view name, const InputValue& value,
                                  std::string_view kind_name, std::string_view unit);

}  // namespace ov
