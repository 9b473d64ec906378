// The formula path of solve: given inputs read as quantities with units, the target
// settled, defaults filled, the relation solved and the result judged.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/input_names.h"
#include "engine/solve.h"
#include "formula/formula_texts.h"
#include "formula/reliability.h"
#include "formula/shown_unit.h"
#include "formula/solve_for_target.h"
#include "num/number_text.h"
#include "units/parse_unit.h"

namespace ov {

using num::format_sig_digits;
using num::str_repr;

namespace {

using formula::GivenTexts;
using formula::ShownUnit;
using formula::kind_unit;
using formula::kind_words;

// "F (force, N), m (mass/initial, kg)": what the relation takes, for messages.
std::string quantity_list(const FormulaSpec& relation, const formula::Kinds& kinds) {
  std::vector<std::string> items;
  for (const QuantitySpec& q : relation.quantities) {
    // A role of "plain" is left out, so only a role that tells quantities apart shows after the
    // kind.
    items.push_back(q.name + " (" + kind_words(q.kind) + (q.role == "plain" ? "" : "/" + q.role) +
                    ", " + kind_unit(kinds, q.kind) + ")");
  }
  return formula::join(items, ", ");
}

// Strips spaces only, at both ends; other whitespace stays. A text of nothing but spaces comes
// back empty, which is settled first so that the second search is sure to find a character.
std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// What the call knows so far.
struct Known {
  // In base units, under the relation's own quantity names rather than the words the request used.
  expr::QuantityValues values;
  std::vector<std::string> order;  // given first (request order), then defaults
  // How each value reads in messages and in the rows of inputs used: the number and unit as given,
  // or "default: " and its assumption.
  GivenTexts texts;

  // A name set twice keeps its first place in `order` and takes the later value, so `order` holds
  // each name once and matches the keys of `values`.
  void set(const std::string& name, double value) {
    if (!values.contains(name)) order.push_back(name);
    values.insert_or_assign(name, value);
  }
};

// Reads every given input into `known`; an answer when one cannot be used.
std::optional<Answer> read_given(const Model& model, const FormulaSpec& relation,
                                 std::string_view key, std::span<const GivenInput> given,
                                 Known& known) {
  const formula::Kinds& kinds = model.package.kinds;
  for (const GivenInput& input : given) {
    // Values are stored under the resolved q->name, so two spellings that resolve to one quantity
    // share one entry, and the later input replaces the earlier in both value and text.
    const QuantitySpec* q = resolve_input_name(relation.quantities, model.package, input.name);
    if (q == nullptr) {
      return Answer::error(outcome::kInvalidInput,
                           "'" + input.name + "' is not an input of " + std::string(key) +
                               ". It takes: " + quantity_list(relation, kinds) + ".");
    }
    const KindSpec* kind = find_kind(model.package, q->kind);
    if (kind == nullptr) return answer_internal_error();  // a defect of the package
    std::optional<NumberWithUnit> read = read_value_text(input.value, kind->unit);
    if (!read) return unreadable_quantity_answer(input.name, input.value, q->kind, kind->unit);
    // A unit that cannot be parsed makes the whole input unreadable; one that parses but has the
    // wrong dimension gets its own message below, which names a unit of the right sort.
    units::UnitResult unit = units::parse_unit_for_quantity(read->unit);
    if (!unit) return unreadable_quantity_answer(input.name, input.value, q->kind, kind->unit);
    if (!unit.unit().fits(kind->dim)) {
      return Answer::error(outcome::kInvalidInput, input.name + " is a " + kind_words(q->kind) +
                                                       ": its unit must be like " + kind->unit +
                                                       ", not '" + read->unit + "'.");
    }
    // An infinite value (1e999, or 1e308 of a unit above the base unit) is no number to
    // solve with: every relation would fail on it for reasons the user cannot see.
    const double value = units::to_base_units(read->number, unit.unit(), kind->difference);
    if (!std::isfinite(value)) {
      return unreadable_quantity_answer(input.name, input.value, q->kind, kind->unit);
    }
    known.set(q->name, value);
    // "1" is the unit of a plain number: -5, not "-5 1".
    const std::string unit_text = read->unit == "1" ? "" : read->unit;
    // The text keeps the user's own unit while `values` holds the converted number: 5 km reads "5
    // km" here even where the solver works with 5000 m. Trimming removes the space left behind
    // when there is no unit to show.
    known.texts.insert_or_assign(q->name,
                                 trimmed(format_sig_digits(read->number, 6) + " " + unit_text));
  }
  // Nothing returned means every input was read; on a refusal `known` may hold the inputs read
  // before the bad one, and the caller stops there.
  return std::nullopt;
}

// The target the request names, or an answer refusing it.
std::optional<Answer> read_target(const Model& model, const FormulaSpec& relation,
                                  std::string_view key, const std::string& text, const Known& known,
                                  std::optional<std::string>& target) {
  const QuantitySpec* q = resolve_input_name(relation.quantities, model.package, text);
  if (q == nullptr) {
    return Answer::error(outcome::kInvalidInput,
                         "target '" + text + "' is not a quantity of " + std::string(key) +
                             ". It has: " + quantity_list(relation, model.package.kinds) + ".");
  }
  // This must run while `known` holds the given inputs alone. After fill_defaults, a target that
  // has a default would be refused here as if the user had given it.
  if (known.values.contains(q->name)) {
    return Answer::error(outcome::kInvalidInput,
                         q->name + " is given as an input and asked for as the target.");
  }
  target = q->name;
  return std::nullopt;
}

// Defaults convert like given values: a default change of 2 °C is 2 K, not 275.15 K.
void fill_defaults(const Model& model, const FormulaSpec& relation,
                   const std::optional<std::string>& target, Known& known,
                   std::vector<std::string>& assumptions) {
  for (const QuantitySpec& q : relation.quantities) {
    // A given value outranks the default, and the target gets none, or nothing would be left to
    // compute. While no target is set the comparison is false for every name, so all usable
    // defaults are filled.
    if (!q.default_value || known.values.contains(q.name) || q.name == target) continue;
    const QuantityDefault& preset = *q.default_value;
    units::UnitResult unit = units::parse_unit_for_quantity(preset.unit);
    if (!unit) continue;  // the quantity stays unknown
    const KindSpec* kind = find_kind(model.package, q.kind);
    // The difference flag decides whether a unit's offset counts. A kind that is not found is
    // converted as an ordinary value, though solve_formula refuses such a relation before coming
    // here.
    known.set(q.name, units::to_base_units(preset.value, unit.unit(), kind && kind->difference));
    known.texts.insert_or_assign(q.name, "default: " + preset.assumption.value_or(""));
    assumptions.push_back(preset.assumption ? *preset.assumption : "default " + q.name);
  }
}

// Besides the message, a failure carries the values known so far, given and default, and the
// target, so the reader can see what the attempt rested on.
Answer failed_answer(const std::string& outcome_code, const FormulaSpec& relation,
                     const std::string& text, const Known& known, const std::string& target) {
  Answer a = Answer::error(outcome_code, relation.name + ": " + text);
  a.si = formula::si_pairs(known.order, known.values);
  a.solved_for = target;
  return a;
}

// The answer of an outcome without a value: its explanation, else a plain fallback.
Answer outcome_answer(const FormulaSpec& relation, const formula::Kinds& kinds,
                      const FormulaOutcome& outcome, const Known& known,
                      const std::string& target) {
  // An explanation drawn from the inputs is preferred; an empty text means there is none, and the
  // fallback chosen below is used.
  std::string text =
      formula::explain_inconsistent_inputs(relation.quantities, kinds, outcome, known.texts);
  const std::string no_value = "no admissible real value for " + target + ".";
  // These two stand for every outcome without a branch below: no admissible value, no real value,
  // and a huge value of the wrong sign.
  std::string code = outcome::kInvalidInput;
  std::string fallback = no_value;
  if (const auto* sign = std::get_if<formula::InputSignViolation>(&outcome)) {
    const QuantitySpec* q = formula::find_quantity(relation.quantities, sign->quantity);
    fallback = sign->quantity + " = " + format_sig_digits(sign->value, 6) + " violates '" +
               (q ? q->sign : "") + "'.";
  } else if (const auto* several = std::get_if<formula::SeveralValues>(&outcome)) {
    code = outcome::kAmbiguous;
    fallback = std::to_string(several->values.size()) + " admissible values for " + target + " (" +
               formula::join(formula::value_texts(several->values), ", ") +
               "); the branch is not determined.";
  } else if (std::holds_alternative<formula::OutOfRange>(outcome)) {
    // Only the code changes here; the fallback stays the "no admissible real value" text.
    code = outcome::kOutOfScope;
  } else if (std::holds_alternative<formula::Unreliable>(outcome)) {
    code = outcome::kOutOfScope;
    fallback = target + " cannot be computed reliably.";
  }
  return failed_answer(code, relation, text.empty() ? fallback : text, known, target);
}

// Builds the full answer even when the check failed: the code is then an internal error and the
// value is left out, while the unit, equation and inputs are still filled in.
Answer solved_answer(const Model& model, const FormulaSpec& relation, const Known& known,
                     const std::string& target, double value, bool verified,
                     std::vector<std::string> assumptions) {
  const formula::Kinds& kinds = model.package.kinds;
  const QuantitySpec* q = formula::find_quantity(relation.quantities, target);
  // The situations the relation presupposes are added last, after its own assumptions and those of
  // the defaults.
  if (!relation.requires_tags.empty()) {
    std::vector<std::string> tags;
    for (const std::string& tag : relation.requires_tags) tags.push_back(kind_words(tag));
    assumptions.push_back("the situation is: " + formula::join(tags, ", "));
  }
  // Both are needed: a value that satisfies the equation is still withheld when the relation's
  // dimensions do not agree.
  const bool solved = verified && relation.dimensions_consistent;
  const ShownUnit shown(kinds, q ? q->kind : "");
  // Answer::error also serves as the start of a success here, with the solved code and an empty
  // message.
  Answer a = Answer::error(solved ? outcome::kSolved : outcome::kInternalError, "");
  if (solved) a.value = shown.value(value);
  a.unit = shown.text();
  a.solved_for = target;
  a.target = target;
  a.si = formula::si_pairs(known.order, known.values);
  a.phrase = q ? formula::quantity_phrase(*q) : "";
  a.assumptions = std::move(assumptions);
  a.name = relation.name;
  a.equation = relation.equation;
  a.inputs_used =
      formula::inputs_used_rows(known.order, relation, kinds, known.values, known.texts);
  return a;
}

}  // namespace

// The order of steps matters: given inputs come first, then the named target, which is checked
// against them, then defaults, which skip both. Only then are the unknowns counted, the target
// inferred if none was named, and the relation solved and checked.
Answer solve_formula(const Model& model, const FormulaSpec& relation, std::string_view key,
                     std::span<const GivenInput> given,
                     const std::optional<std::string>& target_text) {
  const formula::Kinds& kinds = model.package.kinds;
  // Every kind is looked up before any input is read, so a relation with an undefined kind fails
  // the same way whatever the request gives.
  for (const QuantitySpec& q : relation.quantities) {
    if (find_kind(model.package, q.kind) == nullptr) return answer_internal_error();
  }
  Known known;
  if (auto refused = read_given(model, relation, key, given, known)) return *refused;

  std::optional<std::string> target;
  if (target_text) {
    if (auto refused = read_target(model, relation, key, *target_text, known, target)) {
      return *refused;
    }
  }
  std::vector<std::string> assumptions = relation.assumptions;
  fill_defaults(model, relation, target, known, assumptions);

  std::vector<std::string> unknowns;
  for (const QuantitySpec& q : relation.quantities) {
    if (!known.values.contains(q.name)) unknowns.push_back(q.name);
  }
  // Without a named target, a single unknown is the one to compute; among several, the left side
  // is taken if it is unknown. For F = m * a with F and m given, that is a; with only m given it
  // is F, and a is then asked for below.
  if (!target) {
    if (unknowns.size() == 1) {
      target = unknowns.front();
    } else if (std::ranges::find(unknowns, relation.lhs) != unknowns.end()) {
      target = relation.lhs;
    }
  }
  // A target named by the request is neither given nor defaulted, so it would be among the
  // unknowns; an empty list means none was named and the inputs and defaults together cover
  // everything.
  if (unknowns.empty()) {
    return Answer::error(outcome::kInvalidInput, "every quantity of " + std::string(key) +
                                                     " is given; leave out the one to compute "
                                                     "(or pass target=).");
  }
  std::vector<std::string> others;
  for (const std::string& name : unknowns) {
    if (name != target) others.push_back(name);
  }
  // Past this check the target is set and is the only unknown, which the solving step relies on.
  if (!target || !others.empty()) {
    std::string needed =
        others.empty()
            ? "to know which quantity to compute (pass target=)"
            : formula::join(formula::quantity_descriptions(others, relation, kinds), ", ");
    // With no target settled, the example is written as if the left side were wanted.
    std::vector<std::string> examples =
        formula::quantity_examples(relation, target ? *target : relation.lhs, kinds);
    return Answer::error(outcome::kNeedsInput, std::string(key) + " needs " + needed +
                                                   ". Example: solve(" + str_repr(key) + ", " +
                                                   formula::join(examples, ", ") + ").");
  }

  FormulaOutcome outcome = formula::solve_for_target(relation, *target, known.values);
  const auto* solved = std::get_if<formula::Solved>(&outcome);
  if (solved == nullptr) return outcome_answer(relation, kinds, outcome, known, *target);

  // The solved value is put back beside the known ones in a copy, and the relation is evaluated at
  // the full set as a check on the solver. `known` stays without the target, so answers list it
  // apart from the inputs.
  expr::QuantityValues check = known.values;
  check.insert_or_assign(*target, solved->value);
  std::optional<std::pair<double, double>> norm = formula::residual_norm(relation, check);
  // No residual can be formed at these values, so the result is explained as if no real value had
  // been found.
  if (!norm) {
    return failed_answer(
        outcome::kInvalidInput, relation,
        formula::explain_inconsistent_inputs(relation.quantities, kinds,
                                             formula::NoRealValue{*target}, known.texts),
        known, *target);
  }
  const bool verified = formula::residual_accepted(*norm);
  // Doubt is weighed only for a value that would be shown. One that failed the check goes on to
  // solved_answer, which withholds it under an internal error.
  if (verified && relation.dimensions_consistent) {
    const QuantitySpec* q = formula::find_quantity(relation.quantities, *target);
    const ShownUnit shown(kinds, q ? q->kind : "");
    std::optional<std::string> doubt = formula::unreliable_value_message(
        relation.name, q ? formula::quantity_phrase(*q) : "", *target, solved->value,
        solved->error_bound, shown);
    if (doubt) {
      Answer a = failed_answer(outcome::kOutOfScope, relation, "", known, *target);
      // Replaces the message whole, including the "name: " prefix failed_answer put there; the
      // relation's name was already passed to the function that wrote this text.
      a.message = std::move(*doubt);
      return a;
    }
  }
  return solved_answer(model, relation, known, *target, solved->value, verified,
                       std::move(assumptions));
}

}  // namespace ov
