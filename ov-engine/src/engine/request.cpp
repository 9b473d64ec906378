#include "engine/request.h"

#include <cassert>

#include <cmath>
#include <mutex>
#include <shared_mutex>
#include <type_traits>
#include <utility>

#include "engine/flat_request.h"
#include "engine/request_shape.h"
#include "engine/solve.h"
#include "num/number_text.h"
#include "pack/answer_texts.h"

namespace ov {

namespace {

// Reads the request; `Request` is const json::Value (values copied) or json::Value
// (values moved out).
template <typename Request>
SolveRequest read_request(Request& request) {
  constexpr bool kTake = !std::is_const_v<Request>;
  auto value_of = [](auto& v) {
    if constexpr (kTake) {
      return input_value_from_json(std::move(v));
    } else {
      return input_value_from_json(v);
    }
  };
  SolveRequest r;
  if (std::optional<std::string_view> key = request.get("key").as_string()) r.key = *key;
  if (std::optional<std::string_view> target = request.get("target").as_string()) r.target = *target;
  Request* inputs = request.find("inputs");
  if (inputs && inputs->is_object()) {
    r.given.reserve(inputs->size());
    for (auto& m : inputs->members()) r.given.push_back({m.name, value_of(m.value)});
  } else if (inputs && inputs->is_array()) {
    r.given.reserve(inputs->size());
    for (auto& element : inputs->items()) {
      auto pair = element.items();
      std::string name;
      if (!pair.empty() && pair[0].is_string()) name = *pair[0].as_string();
      json::Value missing;
      r.given.push_back({std::move(name), pair.size() >= 2 ? value_of(pair[1]) : value_of(missing)});
    }
  }
  return r;
}

}  // namespace

SolveRequest read_solve_request(const json::Value& request) { return read_request(request); }

SolveRequest read_solve_request(json::Value&& request) { return read_request(request); }

namespace {

// Room for most answers at once, so that writing one does not grow the text step by step.
constexpr size_t kUsualAnswerSize = 1024;

// A finite number by its repr, anything else as null.
void append_number(std::string& out, double x) {
  if (std::isfinite(x)) {
    char text[num::kFloatReprCapacity];
    out.append(text, num::write_float_repr(text, x));
  } else {
    out += "null";
  }
}

// ,"name": then the value's text; the writers below append the value.
void append_key(std::string& out, std::string_view key) {
  out += ",\"";
  out += key;
  out += "\":";
}

// The value is its output's number: the output's row holds that number's repr already when
// it was made from the same double, and its text is then taken instead of formatted again.
void append_value(std::string& out, const Answer& a, double value) {
  if (a.solved_for) {
    for (const AnswerRow& row : a.values) {
      if (row.name == *a.solved_for && row.value.made_from_double(value)) {
        out += *row.value.number_text();
        return;
      }
    }
  }
  append_number(out, value);
}

void append_string_member(std::string& out, std::string_view key, std::string_view text) {
  append_key(out, key);
  json::append_json_string(out, text);
}

// phrase, assumptions, name and equation, each when not empty.
void append_capability_texts_escaped(std::string& out, const Answer& a) {
  append_answer_texts_json(out, a.phrase, a.assumptions, a.name, a.equation);
}

// A capability's constant texts and their JSON, escaped once per process. Answers
// carry the texts of their capability unchanged, so the writer finds them by name and
// takes the JSON when the texts are the same (a test that costs a comparison of bytes,
// not an escape of each).
struct EscapedCapabilityTexts {
  std::string phrase;
  std::vector<std::string> assumptions;
  std::string equation;
  std::string json;
};

class CapabilityTextCache {
 public:
  // True when the texts were known and their JSON appended.
  bool append_known(std::string& out, const Answer& a) const {
    std::shared_lock lock(mutex_);
    auto found = by_name_.find(a.name);
    if (found == by_name_.end()) return false;
    const EscapedCapabilityTexts& known = found->second;
    if (known.phrase != a.phrase || known.equation != a.equation ||
        known.assumptions != a.assumptions) {
      return false;
    }
    out += known.json;
    return true;
  }

  void remember(const Answer& a, std::string json) {
    std::unique_lock lock(mutex_);
    if (by_name_.size() >= kMaxEntries) return;
    by_name_.try_emplace(a.name, EscapedCapabilityTexts{a.phrase, a.assumptions, a.equation,
                                                        std::move(json)});
  }

 private:
  static constexpr size_t kMaxEntries = 4096;  // far above any package's capabilities
  mutable std::shared_mutex mutex_;
  TextMap<EscapedCapabilityTexts> by_name_;
};

void append_capability_texts(std::string& out, const Answer& a) {
  if (a.texts_json) {
    out += *a.texts_json;
    return;
  }
  if (a.name.empty()) return append_capability_texts_escaped(out, a);
  static CapabilityTextCache cache;
  if (cache.append_known(out, a)) return;
  std::string json;
  append_capability_texts_escaped(json, a);
  out += json;
  cache.remember(a, std::move(json));
}

}  // namespace

void append_answer_json(std::string& out, const Answer& a) {
  out += "{\"outcome\":";
  json::append_json_string(out, a.outcome);
  append_string_member(out, "message", a.message);
  append_key(out, "value");
  if (a.value) {
    append_value(out, a, *a.value);
  } else {
    out += "null";
  }
  append_key(out, "unit");
  if (a.unit) {
    json::append_json_string(out, *a.unit);
  } else {
    out += "null";
  }
  if (a.solved_for) append_string_member(out, "solved_for", *a.solved_for);
  if (!a.si.empty()) {
    append_key(out, "si");
    char separator = '[';
    for (const auto& [name, value] : a.si) {
      out += separator;
      out += '[';
      json::append_json_string(out, name);
      out += ',';
      append_number(out, value);
      out += ']';
      separator = ',';
    }
    out += ']';
  }
  if (!a.values.empty()) {
    append_key(out, "values");
    char separator = '[';
    for (const AnswerRow& row : a.values) {
      out += separator;
      out += '[';
      json::append_json_string(out, row.name);
      out += ',';
      json::append_json(out, row.value);
      out += ',';
      json::append_json_string(out, row.unit);
      out += ']';
      separator = ',';
    }
    out += ']';
  }
  if (a.target) append_string_member(out, "target", *a.target);
  append_capability_texts(out, a);
  out += '}';
}

std::string write_answer_json(const Answer& a) {
  std::string out;
  out.reserve(kUsualAnswerSize);
  append_answer_json(out, a);
  return out;
}

json::Value answer_to_json(const Answer& a) {
  json::ParseResult parsed = json::parse(write_answer_json(a));
  assert(parsed.ok() && "the answer writer writes valid JSON");
  return std::move(parsed).value();
}

void solve_request_into(std::string& out, const Model& model, std::string_view request_text) {
  if (std::optional<SolveRequest> flat = read_flat_solve_request(request_text)) {
    append_answer_json(out, solve(model, flat->key, flat->given, flat->target));
    return;
  }
  json::ParseResult parsed = json::parse(request_text);
  if (!parsed.ok()) {
    out += "{\"outcome\":";
    json::append_json_string(out, outcome::kUnrecognizedFormat);
    append_string_member(out, "message", "not a JSON request: " + parsed.error());
    out += '}';
    return;
  }
  if (std::optional<std::string> refusal = request_shape_refusal(parsed.value())) {
    append_answer_json(out, Answer::error(outcome::kInvalidInput, *refusal));
    return;
  }
  SolveRequest request = read_solve_request(std::move(parsed).value());
  append_answer_json(out, solve(model, request.key, request.given, request.target));
}

std::string solve_request_text(const Model& model, std::string_view request_text) {
  std::string out;
  out.reserve(kUsualAnswerSize);
  solve_request_into(out, model, request_text);
  return out;
}

}  // namespace ov
