// The outcomes ask_question returns, and the decision between the readings of a question.
#include "ask/outcome.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <variant>

#include "ask/documented_question.h"
#include "ask/written_amounts.h"
#include "engine/answer.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "formula/formula_texts.h"

namespace ov::ask {
namespace {

json::Value text(std::string_view s) { return json::Value::from_string(std::string(s)); }

json::Value inputs_of(const CapabilityReading& reading) {
  json::Value inputs = json::Value::object();
  for (const GivenInput& given : reading.inputs) inputs.set(given.name, input_value_to_json(given.value));
  return inputs;
}

// The capability's display name and "formula" or "procedure"; two empty texts for an unknown key.
std::pair<std::string, std::string> capability_label(const Model& model, std::string_view key) {
  if (const FormulaSpec* formula = find_relation(model.package, key)) {
    return {formula->name, "formula"};
  }
  if (const ProcedureSpec* procedure = find_procedure(model.package, key)) {
    return {procedure->name, "procedure"};
  }
  return {};
}

// "ordinary", "12", "0": a number as the reader writes the numbers it read.
std::string default_text(const InputDefault& value) {
  if (const auto* word = std::get_if<std::string>(&value)) return *word;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  return number_text(std::get<double>(value));
}

// What the procedure takes for each optional input the reading leaves out, so that a value
// the question never stated is seen: {"payments_per_year": "12: not stated"}.
json::Value defaults_taken(const Model& model, const CapabilityReading& reading) {
  json::Value out = json::Value::object();
  const ProcedureSpec* procedure = find_procedure(model.package, reading.key);
  if (procedure == nullptr) return out;
  for (const InputSpec& input : procedure->inputs) {
    if (!input.default_value) continue;
    if (std::ranges::find(reading.inputs, input.symbol, &GivenInput::name) != reading.inputs.end()) continue;
    out.set(input.symbol, text(default_text(*input.default_value) + ": not stated"));
  }
  return out;
}

constexpr float kCloseScore = 1.2f;
constexpr float kSameQuantityScore = 2.0f;
constexpr float kDominantReading = 1.5f;
constexpr std::size_t kAlternatives = 4;
constexpr std::size_t kDebugLines = 8;

// The outcome of a reading not computed after all, as several compete: the same, with no answer.
json::Value ambiguous(const json::Value& built, std::string message) {
  json::Value out = json::Value::object();
  for (const json::Member& m : built.members()) {
    if (m.name != "answer") out.set(m.name, m.value);
  }
  out.set("outcome", json::Value::from_string(outcome::kAmbiguous));
  out.set("message", json::Value::from_string(std::move(message)));
  return out;
}

std::string quoted_list(const std::vector<std::string>& texts) {
  std::vector<std::string> quoted;
  for (const std::string& t : texts) quoted.push_back(json::write(json::Value::from_string(t)));
  return "[" + formula::join(quoted, ", ") + "]";
}

// Whether the reading asks for its capability's main result: the NPV of the NPV, not the NPV
// that an equivalent annual annuity is worked out from.
bool asks_main_result(const Model& model, const CapabilityReading& reading) {
  const ProcedureSpec* procedure = find_procedure(model.package, reading.key);
  return procedure != nullptr && reading.target && *reading.target == procedure->primary;
}

bool competes(const Model& model, const CapabilityReading& best, const CapabilityReading& r) {
  const bool same_quantity = best.target && r.target && *best.target == *r.target;
  // The same result asked, the main one of the first and a step of the other's: the first's.
  if (same_quantity && asks_main_result(model, best) && !asks_main_result(model, r)) return false;
  if (best.score <= kCloseScore * r.score) return true;
  return best.score <= kSameQuantityScore * r.score && same_quantity;
}

// Whether the reading has doubts, each of one of the kinds.
bool doubts_only_of(const CapabilityReading& reading, std::initializer_list<DoubtKind> kinds) {
  return !reading.doubts.empty() && std::all_of(reading.doubts.begin(), reading.doubts.end(), [&](const Doubt& d) {
    return std::find(kinds.begin(), kinds.end(), d.kind) != kinds.end();
  });
}

// Whether every doubt says the reading gives a value at another time than the one asked, or
// takes an amount paid now as one later: it answers another question, whatever its words.
bool answers_another_time(const CapabilityReading& reading) {
  // The moment the question says ("today") is then a word the reading leaves unused, too.
  return doubts_only_of(reading, {DoubtKind::WorthLater, DoubtKind::WorthNow, DoubtKind::ValueNowAsLater,
                                  DoubtKind::UnreadWords}) &&
         !doubts_only_of(reading, {DoubtKind::UnreadWords});
}

// Whether the reading gives another kind of result than the one asked: no span of time where
// "how long" is asked, money or a rate where "how many shares" is, one sum where an amount
// each period is.
bool gives_another_kind_of_result(const CapabilityReading& reading) {
  return std::ranges::any_of(reading.doubts, [](const Doubt& d) {
    return d.kind == DoubtKind::DurationAsked || d.kind == DoubtKind::CountAsked ||
           d.kind == DoubtKind::SumAskedEachPeriod;
  });
}

// Whether every doubt of the reading says it drops a word the question says ("each year" of
// deposits read as one sum, "not compounded" of a kind it does not compute), and `other` uses
// each word it drops: that reading answers the question, and one that leaves the word unused
// as well answers it no better.
bool drops_words_other_uses(const CapabilityReading& reading, const CapabilityReading& other) {
  return reading.needs.empty() && reading.unread == 0 &&
         doubts_only_of(reading, {DoubtKind::UnreadWords, DoubtKind::AmountEachPeriod, DoubtKind::PeriodDisagrees,
                                  DoubtKind::KindNotComputed}) &&
         std::ranges::all_of(reading.unused_tokens, [&](std::size_t k) { return other.ledger.consumed(k); });
}

// Whether the reading takes what is asked for one of its inputs: it computes something else,
// and a complete reading that computes what is asked reads the question nearer to right.
bool asks_its_input(const CapabilityReading& reading) {
  return std::ranges::any_of(reading.doubts, [](const Doubt& d) { return d.kind == DoubtKind::AskedInput; });
}

// Whether the reading leaves a stated value unplaced: a complete reading, which places every
// value, reads the question nearer to right ("pay back at 8%" states the rate that tells the
// discounted payback from the plain one).
bool leaves_values(const CapabilityReading& reading) { return reading.unread > 0; }

}  // namespace

json::Value error_outcome(std::string_view code, std::string message) {
  json::Value out = json::Value::object();
  out.set("outcome", text(code));
  out.set("capability", json::Value());
  out.set("inputs", json::Value::object());
  out.set("target", json::Value());
  out.set("message", json::Value::from_string(std::move(message)));
  return out;
}

json::Value with_members(json::Value refusal, const std::vector<json::Member>& extra) {
  for (const json::Member& m : extra) refusal.set(m.name, m.value);
  return refusal;
}

std::vector<json::Value> alternative_items(const Model& model, const std::vector<std::string>& keys,
                                           std::span<const CapabilityReading> readings) {
  std::vector<json::Value> items;
  for (const std::string& key : keys) {
    json::Value item = json::Value::object();
    item.set("capability", text(key));
    item.set("name", text(capability_label(model, key).first));
    const auto reading = std::ranges::find(readings, key, &CapabilityReading::key);
    if (reading != readings.end()) {
      item.set("inputs", inputs_of(*reading));
      item.set("complete", json::Value::from_bool(reading->complete()));
    }
    items.push_back(std::move(item));
  }
  return items;
}

json::Value build_reading_outcome(const Model& model, const CapabilityReading& reading,
                                  std::string_view source, std::vector<json::Value> alternatives) {
  const auto [name, kind] = capability_label(model, reading.key);
  const bool formula = kind == "formula";
  json::Value inputs = inputs_of(reading);
  const json::Value target = reading.target ? text(*reading.target) : json::Value();
  json::Value request = json::Value::object();
  request.set("key", text(reading.key));
  request.set("inputs", inputs);
  request.set("target", formula ? target : json::Value());

  json::Value out = json::Value::object();
  out.set("capability", text(reading.key));
  out.set("name", text(name));
  out.set("kind", text(kind));
  out.set("inputs", std::move(inputs));
  out.set("target", target);
  out.set("request", std::move(request));
  out.set("reading", text(source));
  for (const auto& [member, values] : {std::pair{"read_from", &reading.read_from}, std::pair{"worked_out", &reading.worked_out}}) {
    if (values->empty()) continue;
    json::Value by_input = json::Value::object();
    for (const WorkedValue& value : *values) by_input.set(value.input, text(value.how));
    out.set(member, std::move(by_input));
  }
  if (json::Value defaults = defaults_taken(model, reading); !defaults.members().empty()) {
    out.set("defaults", std::move(defaults));
  }
  if (!alternatives.empty()) out.set("alternatives", json::Value::array(std::move(alternatives)));

  if (!reading.complete()) {
    std::vector<std::string> problems;
    if (!reading.needs.empty()) problems.push_back("it needs: " + formula::join(reading.needs, ", "));
    if (reading.unread > 0) {
      problems.push_back(std::to_string(reading.unread) + " stated value(s) could not be placed");
    }
    for (const Doubt& doubt : reading.doubts) problems.push_back(doubt.text());
    out.set("outcome", text(outcome::kNeedsInput));
    json::Value needs = json::Value::array();
    for (const std::string& need : reading.needs) needs.push_back(text(need));
    out.set("needs", std::move(needs));
    out.set("message", text("This looks like " + name + ", but the question could not be read completely (" +
                            formula::join(problems, "; ") + ")."
                            " Check the inputs and solve it from the form."));
    return out;
  }
  const Answer answer = solve(model, reading.key, reading.inputs,
                              formula ? reading.target : std::optional<std::string>());
  out.set("outcome", text(answer.outcome));
  out.set("message", text(answer.outcome == outcome::kSolved ? name + "." : answer.message));
  out.set("answer", answer_to_json(answer));
  return out;
}

json::Value decide_readings(const Model& model, std::vector<CapabilityReading>& readings,
                   const std::vector<RankedCandidate>& ranked, const QuestionIndex& index,
                   const std::vector<Doubt>& notes) {
  if (readings.empty()) {
    const std::string because = notes.empty() ? "" : " (" + formula::join(doubt_texts(notes), "; ") + ")";
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < std::min(ranked.size(), kAlternatives); ++i) {
      keys.push_back(index.entries[ranked[i].entry].key);
    }
    return with_members(
        error_outcome(outcome::kOutOfScope, "No capability of this model reads this question" +
                                                because +
                                                ". Search the capabilities, or use a documented example."),
        {{"alternatives", json::Value::array(alternative_items(model, keys))}});
  }
  const auto best = std::ranges::find_if(readings, &CapabilityReading::complete);
  const CapabilityReading& first = readings.front();
  if (best == readings.end()) {
    std::vector<std::string> keys;
    for (std::size_t i = 1; i < readings.size() && keys.size() < kAlternatives; ++i) {
      if (readings[i].key != first.key) keys.push_back(readings[i].key);
    }
    return build_reading_outcome(model, first, "reader", alternative_items(model, keys, readings));
  }
  std::vector<std::string> competitors;
  for (auto r = best + 1; r != readings.end(); ++r) {
    if (r->complete() && competes(model, *best, *r)) competitors.push_back(r->key);
  }
  if (!competitors.empty()) {
    return ambiguous(build_reading_outcome(model, *best, "reader", alternative_items(model, competitors, readings)),
                     "This question can be read by several capabilities (" + best->key + ", " +
                         formula::join(competitors, ", ") + "): choose one.");
  }
  if (first.key == best->key || first.score < kDominantReading * best->score || leaves_values(first) ||
      answers_another_time(first) || drops_words_other_uses(first, *best) || asks_its_input(first) ||
      gives_another_kind_of_result(first)) {
    return build_reading_outcome(model, *best, "reader", {});
  }
  return ambiguous(build_reading_outcome(model, first, "reader", alternative_items(model, {best->key}, readings)),
                   "This could be " + capability_label(model, first.key).first + " or " +
                       capability_label(model, best->key).first + ": choose one.");
}

std::string debug_line(const CapabilityReading& r) {
  char score[32];
  std::snprintf(score, sizeof score, "%7.3f", static_cast<double>(r.score));
  std::string key = r.key;
  if (key.size() < 40) key.resize(40, ' ');
  return key + " score " + score + " complete " + (r.complete() ? "true" : "false") + " needs " +
         quoted_list(r.needs) + " unread " + std::to_string(r.unread) + " doubt " +
         quoted_list(doubt_texts(r.doubts)) + " target " +
         (r.target ? "Some(" + json::write(json::Value::from_string(*r.target)) + ")" : "None") + "\n";
}

void write_debug_lines(const std::vector<CapabilityReading>& readings) {
  const char* debug = std::getenv("OV_ASK_DEBUG");  // read on every call
  if (debug == nullptr || std::string_view(debug) != "1") return;
  for (std::size_t i = 0; i < std::min(readings.size(), kDebugLines); ++i) {
    const std::string line = debug_line(readings[i]);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

}  // namespace ov::ask
