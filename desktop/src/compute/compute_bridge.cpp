/*
 * Turns the inputs of a capability page into a JSON request, has the engine solve it and reads the
 * answer's JSON back into the outcome the page shows. Each sent field travels twice: as text for
 * the solver and as a typed value for the explanation. run_compute goes through JSON text in both
 * directions, while solve_inputs hands the built request straight to the solver. A solved answer
 * also stays in a slot of the calling thread, so code that wants it must run on the thread that
 * computed it.
 */
#include "compute/compute_bridge.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "compute/invalid_inputs.h"
#include "compute/outcome_display.h"
#include "compute/rounding_residue.h"
#include "engine/page_input.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "py/work_limit.h"
#include "unicode/unicode.h"

namespace orvane {

namespace {

using ov::json::Value;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// "-007" -> "-7", "+12" -> "12", "000" -> "0", "-0" -> "-0".
std::optional<Value> integer_value(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  // The condition converts to 0 or 1, so at most one sign is skipped: "+-7" leaves "-7", whose
  // minus then fails the digit test.
  std::string_view digits = text.substr(!text.empty() && (text[0] == '-' || text[0] == '+'));
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (!is_digit(c)) return std::nullopt;
  }
  std::size_t first = digits.find_first_not_of('0');
  std::string literal = negative ? "-" : "";
  literal += first == std::string_view::npos ? "0" : digits.substr(first);
  // The number stays digit text all the way, so no machine integer limits its length here.
  return Value::from_literal(literal);
}

// Decimal text of a finite double: "1e3" -> 1000.0, ".5" -> 0.5; "1e400" and "1.2.3" are not.
std::optional<Value> decimal_value(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  std::string_view body = text.substr(!text.empty() && (text[0] == '-' || text[0] == '+'));
  // Without this test from_chars would accept "inf" and "nan", and its own minus sign would turn
  // "--5" into 5.
  if (body.empty() || !(is_digit(body[0]) || body[0] == '.')) return std::nullopt;
  for (char c : body) {
    if (!is_digit(c) && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return std::nullopt;
  }
  double x = 0.0;
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), x);
  // from_chars stops at the first character it cannot use: "1.2.3" yields 1.2 with ".3" left over,
  // hence the check that the end was reached. "1e400" comes back as a range error.
  if (error != std::errc() || end != body.data() + body.size() || !std::isfinite(x)) {
    return std::nullopt;
  }
  return Value::from_double(negative ? -x : x);
}

std::string trimmed(std::string_view text) { return std::string(ov::unicode::trim_white_space(text)); }

}  // namespace

Value typed_input_value(std::string_view kind, std::string_view text) {
  if (kind == "boolean") {
    if (equals_ignoring_ascii_case(text, "true")) return Value::from_bool(true);
    if (equals_ignoring_ascii_case(text, "false")) return Value::from_bool(false);
  }
  // Integers are tried before decimals, so "7" stays an integer and only texts such as "7.0" or
  // "7e0" become doubles. A "boolean" field holding neither word falls through to here too.
  if (std::optional<Value> n = integer_value(text)) return std::move(*n);
  if (std::optional<Value> x = decimal_value(text)) return std::move(*x);
  return Value::from_string(std::string(text));
}

BuiltRequest build_request(const CapabilityInputs& inputs) {
  Value sent = Value::object();
  Value explained = Value::object();
  for (const InputField& field : inputs.fields) {
    if (inputs.target && field.name == *inputs.target) continue;
    std::string text = ov::page_input_text(field.value, field.unit, field.kind_unit);
    if (text.empty()) continue;
    // The explanation keeps value and unit apart, whereas the text sent to the solver is made from
    // both.
    std::string value = trimmed(field.value);
    std::string unit(ov::page_input_unit(field.unit, field.kind_unit));
    sent.set(field.name, Value::from_string(std::move(text)));
    Value entry = Value::object();
    entry.set("value", typed_input_value(field.kind, value));
    entry.set("unit", Value::from_string(unit));
    explained.set(field.name, std::move(entry));
  }
  Value request = Value::object();
  request.set("key", Value::from_string(inputs.key));
  request.set("inputs", std::move(sent));
  request.set("target", inputs.target ? Value::from_string(*inputs.target) : Value());
  return {std::move(request), std::move(explained)};
}

ov::Answer solve_inputs(const ov::Model& model, const CapabilityInputs& inputs) {
  const ov::SolveRequest request = ov::read_solve_request(build_request(inputs).request);
  return ov::solve(model, request.key, request.given, request.target);
}

// Returned by reference so that callers can replace or clear the entry; each thread starts with an
// empty one.
std::optional<SolvedAnswerEntry>& solved_answer_slot() {
  thread_local std::optional<SolvedAnswerEntry> slot;
  return slot;
}

ComputeOutcome run_compute(const ModelDescriptor& descriptor, const CapabilityInputs& inputs) {
  using Clock = std::chrono::steady_clock;
  const ov::Model& model = descriptor.get_model();
  BuiltRequest built = build_request(inputs);
  ComputeOutcome out;
  out.request_json = ov::json::write(built.request);

  Clock::time_point start = Clock::now();
  std::string answer_text;
  std::vector<ov::GivenInput> given;
  ov::Answer refusal;  // an INVALID_INPUT answer, whose refused inputs the JSON leaves out
  // The solver is given what the written text parses to, not the built value, so request_json is
  // exactly what was solved.
  ov::json::ParseResult request = ov::json::parse(out.request_json);
  if (!request.ok()) {
    Value refusal = Value::object();
    refusal.set("outcome", Value::from_string(ov::outcome::kUnrecognizedFormat));
    refusal.set("message", Value::from_string("not a JSON request: " + request.error()));
    answer_text = ov::json::write(refusal);
  } else {
    ov::SolveRequest solve_request = ov::read_solve_request(request.value());
    // The counter runs on across solves, so this solve's work is the difference between two
    // readings.
    std::uint64_t work_before = ov::py::work_counter();
    ov::Answer answer =
        ov::solve(model, solve_request.key, solve_request.given, solve_request.target);
    std::uint64_t work = ov::py::work_counter() - work_before;
    std::string cache_key = ov::figure_cache_key(request.value());
    // The answer must be written out before the branches below move it away.
    answer_text = ov::write_answer_json(answer);
    given = std::move(solve_request.given);
    if (answer.outcome == ov::outcome::kSolved) {
      solved_answer_slot() = SolvedAnswerEntry{std::move(answer), std::move(cache_key), work};
    } else {
      // An engine answer that is not solved clears the slot, so the previous computation's answer
      // cannot be taken for this one's.
      solved_answer_slot().reset();
      if (answer.outcome == ov::outcome::kInvalidInput) refusal = std::move(answer);
    }
  }
  // The time covers parsing, solving and writing the answer; building the request and the display
  // falls outside it.
  std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
  out.elapsed_ms = std::max(elapsed.count(), 0.0);

  ov::json::ParseResult parsed = ov::json::parse(answer_text);
  Value answer = parsed.ok() ? std::move(parsed).value() : Value();
  std::optional<std::string_view> outcome = answer.get("outcome").as_string();
  // An answer that does not parse, or has no outcome string, is shown as an internal error.
  out.outcome = outcome ? std::string(*outcome) : ov::outcome::kInternalError;
  out.solved = out.outcome == ov::outcome::kSolved;
  out.message = std::string(answer.get("message").as_string().value_or(""));
  // `refusal` is filled only when the engine itself returned INVALID_INPUT; the refused inputs are
  // looked up from it because the JSON lacks them.
  if (out.outcome == ov::outcome::kInvalidInput && refusal.outcome == ov::outcome::kInvalidInput) {
    InvalidInputs invalid = find_invalid_inputs(model, inputs, refusal);
    out.message = std::move(invalid.message);
    out.invalid_fields = std::move(invalid.fields);
  }

  // Both stay null when no model has this id, and the display is then built without them.
  const CapData* data = nullptr;
  const Explain* templates = nullptr;
  if (std::optional<std::size_t> position = find_model(descriptor.id)) {
    const ModelDocument& document = model_document(*position);
    data = document.find_cap(inputs.key);
    templates = document.find_explain(inputs.key);
  }
  if (out.solved) {
    const ov::ProcedureSpec* spec = ov::find_procedure(model.package, inputs.key);
    // The display gets the answer twice, as written and with rounding residues removed; without a
    // procedure spec the two are equal.
    const Value shown = spec ? without_rounding_residues(answer, *spec, given) : answer;
    OutcomeDisplay display =
        build_outcome_display(answer, inputs, data, templates, built.explanation_inputs, nullptr, &shown);
    out.rows = std::move(display.rows);
    out.line = std::move(display.line);
    out.assumptions = std::move(display.assumptions);
    out.explanation = std::move(display.explanation);
  }
  return out;
}

}  // namespace orvane
