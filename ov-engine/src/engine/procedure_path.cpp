// The procedure path of solve: check each given input against the declared ones,
// read numbers (with units where the kind has them) or coerce other types, refuse a
// request that lacks a required input, test the conditions, then compute through
// the model runner or from the outputs' expressions.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "coerce/coerce_value.h"
#include "coerce/typed_number.h"
#include "engine/beyond_range.h"
#include "engine/input_names.h"
#include "engine/solve.h"
#include "expr/eval_node.h"
#include "expr/magnitude.h"
#include "units/parse_unit.h"

namespace ov {

namespace {

// Number inputs by name in base units, in the order the answer lists them.
using SiPairs = std::vector<std::pair<std::string, double>>;

// The working collections of one call, keyed by the input name as given. Numbers keep
// the order they were first given in, with the value given last: the si pairs as the
// answer lists them.
struct Readings {
  // A vector and not a map, because its order is the order of the answer.
  SiPairs numbers;
  // Holds the inputs of all types, numbers included; missing_inputs and the model runner look
  // here.
  CoercedInputs coerced;
  // Texts kept a second time, for finish_checked_answer.
  std::unordered_map<std::string, std::string> text_values;

  explicit Readings(size_t given) {
    numbers.reserve(given);
    coerced.reserve(given);
  }

  // Writes to both collections so that they agree. Given a=1, b=2, a=3, `numbers` ends as a=3,
  // b=2: the repeated name keeps its place and takes the later value.
  void store_number(const std::string& name, double value) {
    auto same = [&](const SiPairs::value_type& n) { return n.first == name; };
    if (auto found = std::find_if(numbers.begin(), numbers.end(), same); found != numbers.end()) {
      found->second = value;
    } else {
      numbers.emplace_back(name, value);
    }
    coerced.insert_or_assign(name, CoercedNumber{value});
  }
};

expr::QuantityValues quantity_values(const SiPairs& si) {
  return expr::QuantityValues(si.begin(), si.end());
}

std::string blanks_for_underscores(std::string text) {
  for (char& c : text) {
    if (c == '_') c = ' ';
  }
  return text;
}

// A number typed as text, by the rule of typed numbers; "3/4" divides (the right side not
// zero; "6%/12" for an input that takes a percentage). The words inf and nan alone are
// not numbers here ("inf/2" is).
std::variant<double, coerce::NumberFault> read_plain_text(std::string_view text, bool percent_taken) {
  using coerce::NumberFault;
  using coerce::TypedNumber;
  // The first slash splits the text: "3/4" is read as 3 and 4 and gives 0.75. When both sides are
  // faulty, the fault of the left one is reported.
  if (size_t slash = text.find('/'); slash != std::string_view::npos) {
    coerce::TypedNumberReading left = coerce::read_typed_number(text.substr(0, slash), percent_taken);
    coerce::TypedNumberReading right = coerce::read_typed_number(text.substr(slash + 1), percent_taken);
    if (const NumberFault* fault = std::get_if<NumberFault>(&left)) return *fault;
    if (const NumberFault* fault = std::get_if<NumberFault>(&right)) return *fault;
    const double divisor = std::get<TypedNumber>(right).value;
    // Checked before dividing, so that "1/0" is refused as no number instead of becoming an
    // infinity.
    if (divisor == 0.0) return NumberFault::NotANumber;
    return std::get<TypedNumber>(left).value / divisor;
  }
  coerce::TypedNumberReading reading = coerce::read_typed_number(text, percent_taken);
  if (const NumberFault* fault = std::get_if<NumberFault>(&reading)) return *fault;
  const double value = std::get<TypedNumber>(reading).value;
  // Applies to a text without a slash; the quotient above is returned without this test.
  if (!std::isfinite(value)) return NumberFault::NotANumber;
  return value;
}

// Each form of InputValue gives a double or a fault: true counts as 1 and false as 0, while null,
// lists and objects are not numbers. The case numbers follow the order of the variant's
// alternatives.
std::variant<double, coerce::NumberFault> read_plain_number(const InputValue& value, bool percent_taken) {
  switch (value.index()) {
    case 0: return read_plain_text(std::get<std::string>(value), percent_taken);
    case 1: return static_cast<double>(std::get<int64_t>(value));
    case 2: return std::get<double>(value);
    default: {
      const json::Value& j = std::get<json::Value>(value);
      if (j.is_bool()) return *j.as_bool() ? 1.0 : 0.0;
      // A number the request kept as written because no double holds it.
      if (j.is_number()) return read_plain_text(*j.number_text(), false);
      return coerce::NumberFault::NotANumber;
    }
  }
}

// Reads one number input into `readings`; an answer when it is refused.
std::optional<Answer> read_number(const Model& model, const InputSpec& input,
                                  const GivenInput& given, Readings& readings) {
  // A null `kind` means a plain number without a unit: either the input is declared as "number" or
  // the package has no such kind.
  const KindSpec* kind = input.kind == "number" ? nullptr : find_kind(model.package, input.kind);
  if (kind) {
    std::optional<NumberWithUnit> reading = read_value_text(given.value, kind->unit);
    if (!reading) return unreadable_quantity_answer(given.name, given.value, input.kind, kind->unit);
    units::UnitResult unit = units::parse_unit_for_quantity(reading->unit);
    // A unit text that cannot be parsed gets the same answer as an unreadable number, so "5
    // apples" and "apples" are worded alike.
    if (!unit) return unreadable_quantity_answer(given.name, given.value, input.kind, kind->unit);
    // The unit was understood but measures something else, so the message can name both the
    // expected unit and the one typed.
    if (!unit.unit().fits(kind->dim)) {
      return Answer::error(outcome::kInvalidInput,
                           given.name + " is a " + blanks_for_underscores(input.kind) +
                               ": its unit must be like " + kind->unit + ", not '" + reading->unit +
                               "'.");
    }
    // From here on the number is in base units, so conditions, expressions and the runner need not
    // know which unit was typed.
    readings.store_number(given.name, units::to_base_units(reading->number, unit.unit(), kind->difference));
    return std::nullopt;
  }
  std::variant<double, coerce::NumberFault> number = read_plain_number(given.value, input.percent);
  if (const coerce::NumberFault* fault = std::get_if<coerce::NumberFault>(&number)) {
    // input_value_words equals input_value_repr when the value is shown as written, and differs
    // when it is described, as with null or an object. The comparison below picks "=" or ": " by
    // that.
    const std::string repr = input_value_words(given.value);
    if (*fault == coerce::NumberFault::NotANumber) {
      // "rate='5 percent' is not a number.", "rate=[] is not a number.", and where the value
      // is named in words, "rate: an empty value is not a number."
      const bool as_written = repr == input_value_repr(given.value);
      return Answer::error(outcome::kInvalidInput,
                           given.name + (as_written ? "=" : ": ") + repr + " is not a number.");
    }
    return Answer::error(outcome::kInvalidInput,
                         coerce::number_fault_message(*fault, given.name, repr,
                                                      input_value_text(given.value)) + ".");
  }
  readings.store_number(given.name, std::get<double>(number));
  return std::nullopt;
}

std::optional<Answer> coerce_input(const InputSpec& input, const GivenInput& given,
                                   Readings& readings) {
  // The result is either a coerced value or a failure. A failure with its own message is quoted;
  // otherwise the message is put together from the declared type and the value in words.
  CoerceResult result = coerce_value(input, given.value);
  if (const CoerceFailure* failure = std::get_if<CoerceFailure>(&result)) {
    if (failure->message) return Answer::error(outcome::kInvalidInput, *failure->message + ".");
    return Answer::error(outcome::kInvalidInput, given.name + ": expected a " + input.type +
                                                     ", got " + input_value_words(given.value) + ".");
  }
  CoercedInput& coerced = std::get<CoercedInput>(result);
  if (const CoercedText* text = std::get_if<CoercedText>(&coerced)) {
    // The text is copied out before `coerced` is moved below, because `text` points into it.
    readings.text_values[given.name] = text->value;
  }
  readings.coerced.insert_or_assign(given.name, std::move(coerced));
  return std::nullopt;
}

// A whole double in plain digits, however large: -320 or -100000000000000000000.
std::string whole_number_text(double whole) {
  // The largest double has 309 digits before the point, so 400 characters hold any finite whole
  // double with its sign, and `ec` needs no test. A fraction could need more room, hence the
  // precondition that the value is whole.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed);
  return std::string(buf, end);
}

std::string inputs_listing(const ProcedureSpec& spec) {
  std::string out;
  for (size_t i = 0; i < spec.inputs.size(); ++i) {
    if (i) out += ", ";
    out += spec.inputs[i].symbol + " (" + spec.inputs[i].meaning + ")";
  }
  return out;
}

// Collects the required inputs that were not given, in declared order, and names them all in one
// answer. Symbols and meanings grow in step, so the two lists correspond: "a, b (first meaning;
// second meaning)".
std::optional<Answer> missing_inputs(const ProcedureSpec& spec, const Readings& readings) {
  std::string symbols, meanings;
  for (const InputSpec& input : spec.inputs) {
    // Looks in `coerced` because it holds inputs of every type; `numbers` would miss the texts and
    // lists.
    if (!input.required || readings.coerced.contains(input.symbol)) continue;
    if (!symbols.empty()) {
      symbols += ", ";
      meanings += "; ";
    }
    symbols += input.symbol;
    meanings += input.meaning;
  }
  if (symbols.empty()) return std::nullopt;
  return Answer::error(outcome::kNeedsInput, spec.key + " needs " + symbols + " (" + meanings +
                                                 "). Example: " + spec.structured_example + ".");
}

// Compares x, the value of the condition's `diff`, with zero. An operator not listed here counts
// as not holding.
bool condition_holds(double x, std::string_view op) {
  if (std::isnan(x)) return false;
  if (op == ">") return x > 0;
  if (op == "<") return x < 0;
  if (op == ">=") return x >= 0;
  if (op == "<=") return x <= 0;
  // Rounding seldom leaves an exact zero, so a difference of 1e-13 still counts as equal.
  if (op == "!=") return std::fabs(x) > 1e-12;
  return false;
}

// Tests the conditions in their listed order and answers with the first that fails. They are
// evaluated on the number inputs alone.
std::optional<Answer> failed_condition(const ProcedureSpec& spec, const SiPairs& si) {
  if (spec.conditions.empty()) return std::nullopt;
  expr::QuantityValues values = quantity_values(si);
  for (const ConditionSpec& condition : spec.conditions) {
    expr::ExprResult<expr::Complex> v = expr::eval_node(condition.diff, values);
    // Stays NaN when the expression has no value or a real imaginary part, and condition_holds
    // refuses NaN, so such a condition fails.
    double x = NAN;
    // The tolerance grows with the real part: at re = 5000 an imaginary part up to 5e-9 is taken
    // as rounding, and below 1 the limit stays 1e-12.
    if (v.ok() && std::fabs(v->im) <= 1e-12 * std::max(std::fabs(v->re), 1.0)) x = v->re;
    if (!condition_holds(x, condition.op)) {
      return answer_procedure_error(spec, si, "the condition " + condition.text +
                                                  " does not hold for these inputs");
    }
  }
  return std::nullopt;
}

Answer run_native(const Model& model, const ProcedureSpec& spec, const Readings& readings,
                  SiPairs si, FailureDetail detail) {
  if (!model.runner) return answer_internal_error();
  // The runner gets the coerced inputs of all types, whereas `si` serves the answer.
  ProcedureResult result = model.runner(spec.key, readings.coerced);
  if (const ProcedureInvalid* invalid = std::get_if<ProcedureInvalid>(&result)) {
    return answer_procedure_error(spec, si, invalid->message, invalid->refused, invalid->depends_on);
  }
  if (const ProcedureNoAnswer* none = std::get_if<ProcedureNoAnswer>(&result)) {
    // A stated reason goes first, even when beyond_range is set too; with neither, the answer is
    // the general internal error.
    if (!none->reason.empty()) {
      return Answer::error(outcome::kInternalError, spec.name + ": " + none->reason + ".");
    }
    if (!none->beyond_range) return answer_internal_error();
    return Answer::error(outcome::kInternalError,
                         beyond_range_message(model, spec, readings.coerced, detail, BeyondRange::Step));
  }
  ProcedureSolved& solved = std::get<ProcedureSolved>(result);
  // This moves the outputs alone; the residual and the range flags of `solved` are still read
  // below.
  std::vector<AnswerRow> rows = outputs_with_units(model, spec, std::move(solved.outputs));
  Answer a = finish_checked_answer(spec, std::move(rows), std::move(si), readings.text_values,
                                   solved.residual, model);
  // The check failed on a number beyond the doubles: say so, where it was, and which input
  // to change.
  if (a.outcome != outcome::kSolved && solved.beyond_range) {
    // Replaces the message but not the outcome, which stays as finish_checked_answer set it.
    a.message = beyond_range_message(model, spec, readings.coerced, detail,
                                     solved.output_beyond_range ? BeyondRange::Result : BeyondRange::Step);
  }
  return a;
}

// Outputs from their expressions, verified against the equations.
Answer run_expressions(const Model& model, const ProcedureSpec& spec, const Readings& readings,
                       SiPairs si) {
  expr::QuantityValues values = quantity_values(si);
  std::vector<AnswerRow> rows;
  for (const OutputSpec& output : spec.outputs) {
    // Without a native procedure the expression is the sole source of an output, so one that lacks
    // it cannot be answered.
    if (!output.expr) return answer_internal_error();
    expr::ExprResult<expr::Complex> v = expr::eval_node(*output.expr, values);
    if (!v.ok() || !std::isfinite(v->re) || !std::isfinite(v->im)) {
      return answer_internal_error();
    }
    double re = v->re, im = v->im;
    // The same relative tolerance as for conditions: with re = 3, an imaginary part up to 3e-12 is
    // dropped as rounding.
    if (std::fabs(im) > 1e-12 * std::max(std::fabs(re), 1.0)) {
      return answer_procedure_error(spec, si, output.symbol + " has no real value for these inputs");
    }
    // A zero or subnormal result may be a nonzero value that underflowed. The magnitude worked out
    // in logarithms tells the two apart.
    if (re == 0.0 || std::fpclassify(re) == FP_SUBNORMAL) {
      std::optional<double> magnitude = expr::magnitude_log10(*output.expr, values);
      // A true zero has no finite logarithm and so passes as 0. A magnitude of -319.4 is below the
      // limit and is floored to -320, which the message shows as "about 1e-320".
      if (magnitude && std::isfinite(*magnitude) && *magnitude < -307) {
        return answer_procedure_error(
            spec, si,
            "with these inputs, " + output.symbol + " comes out at about 1e" +
                whole_number_text(std::floor(*magnitude)) +
                ", smaller than the smallest number this program can represent (about 1e-308): "
                "it is effectively zero");
      }
    }
    // Adding 0.0 turns -0.0 into 0.0, so that the answer shows no negative zero.
    rows.push_back({output.symbol, json::Value::from_double(re + 0.0), unit_of_kind(model, output.kind)});
  }
  expr::QuantityValues extended = values;
  // Outputs join the inputs under their own names, since the equations may use both. A value that
  // is no double enters as NaN and does not pass for a number.
  for (const AnswerRow& row : rows) extended[row.name] = row.value.as_double().value_or(NAN);
  // Keeps the largest relative difference over the equations; with no equations it stays 0.
  double residual = 0.0;
  for (const EquationSpec& equation : spec.equations) {
    expr::ExprResult<expr::Complex> lhs = expr::eval_node(equation.lhs, extended);
    expr::ExprResult<expr::Complex> rhs = expr::eval_node(equation.rhs, extended);
    // Stands when a side cannot be evaluated, so that such an equation counts as the worst
    // mismatch.
    double relative = INFINITY;
    if (lhs.ok() && rhs.ok()) {
      expr::Complex difference{lhs->re - rhs->re, lhs->im - rhs->im};
      // Sides of 200 and 202 give 2 / 402, about 0.005. The floor of 1 makes the measure absolute
      // for small sides: 0.001 against 0.002 gives 0.001.
      relative = expr::modulus(difference) /
                 std::max(expr::modulus(*lhs) + expr::modulus(*rhs), 1.0);
    }
    // An equation that cannot be judged (NaN) leaves the answer unverified.
    if (std::isnan(relative)) {
      // NaN compares greater than nothing, so the test below would pass over it; it is stored
      // here, and the loop ends so that no later equation replaces it.
      residual = NAN;
      break;
    }
    if (relative > residual) residual = relative;
  }
  return finish_checked_answer(spec, std::move(rows), std::move(si), readings.text_values,
                               residual, model);
}

}  // namespace

// Inputs are handled in the order given, and the first refusal ends the call. Later steps rely on
// earlier ones: conditions run once the required inputs are present, and computing starts once the
// conditions hold.
Answer solve_procedure(const Model& model, const ProcedureSpec& procedure,
                       std::span<const GivenInput> given, FailureDetail detail) {
  const ProcedureSpec* spec = &procedure;
  Readings readings(given.size());
  for (const GivenInput& g : given) {
    const InputSpec* input = nullptr;
    for (const InputSpec& declared : spec->inputs) {
      // Names must match the declared symbol exactly, including case.
      if (declared.symbol == g.name) {
        input = &declared;
        break;
      }
    }
    if (!input) {
      return Answer::error(outcome::kInvalidInput, "'" + g.name + "' is not an input of " + spec->key +
                                                       ". It takes: " + inputs_listing(*spec) + ".");
    }
    // An input declared without a type is a number.
    bool number_type = input->type.empty() || input->type == "number";
    // A procedure computed from expressions takes numbers and choices; other types need a native
    // procedure to receive them.
    if (!number_type && input->type != "choice" && !spec->native) {
      return Answer::error(outcome::kInvalidInput,
                           g.name + ": a " + input->type + " input is not supported by this build.");
    }
    std::optional<Answer> refused = number_type ? read_number(model, *input, g, readings)
                                                : coerce_input(*input, g, readings);
    if (refused) {
      // Names the refused input in the answer, whichever reader refused it.
      refused->refused_inputs = {input->symbol};
      return std::move(*refused);
    }
  }
  // Comes before the conditions, so that an absent input is asked for and not reported as a failed
  // condition.
  if (std::optional<Answer> missing = missing_inputs(*spec, readings)) return std::move(*missing);
  // `readings.numbers` is given up here; the later steps take the numbers from `si` and use the
  // other collections of `readings`.
  SiPairs si = std::move(readings.numbers);
  if (std::optional<Answer> failed = failed_condition(*spec, si)) return std::move(*failed);
  if (spec->native) return run_native(model, *spec, readings, std::move(si), detail);
  return run_expressions(model, *spec, readings, std::move(si));
}

}  // namespace ov
