// Documented example questions of the package ("forms"), prepared for matching: the
// question's tokens with every stated value tied either to the token that states it (a
// slot, which an asked variant may change) or to the form's fixed value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ask/question_tokens.h"
#include "engine/input_value.h"
#include "engine/model.h"
#include "json/json.h"

namespace ov::ask {

// How the token of a slot states its value.
struct PlainNumber { bool integer = false; };
struct PercentNumber {};
struct QuantityText { std::string unit; bool negated = false; };
struct ConvertedUnit { std::string unit; };
struct ListElement { std::size_t index = 0; bool integer = false; };
struct ListValue {};
struct ListText { bool bracketed = false; };
using SlotReading = std::variant<PlainNumber, PercentNumber, QuantityText, ConvertedUnit,
                                 ListElement, ListValue, ListText>;

struct Slot {
  SlotReading reading;
  std::size_t token = 0;
};

struct StatedInput {
  std::string name;
  std::variant<json::Value, Slot> value;  // Given value, or read from the asked token
};

struct DocumentedQuestion {
  std::vector<QuestionToken> tokens;  // trimmed
  std::vector<std::uint8_t> continues;  // 1 on the unit tokens after a slot's number
  std::string outcome;
  std::string key;  // empty unless the outcome is SOLVED
  std::vector<StatedInput> stated;
  std::optional<std::string> target;
};

// |a - b| <= rel * max(|a|, |b|, 1e-300), both finite.
[[nodiscard]] bool close_enough(double a, double b, double rel);

// [start, end) of the tokens without leading filler ("please", "what is") and trailing ".", "?", "!".
[[nodiscard]] std::pair<std::size_t, std::size_t> trim_question_tokens(
    std::span<const QuestionToken> tokens);

// The prepared form; nothing for one that cannot be used (no "q"; SOLVED without key or inputs).
[[nodiscard]] std::optional<DocumentedQuestion> build_documented_question(
    const Model& model, const json::Value& form);

// The values, in stated order, of an asked question that varies the documented one only at its slots.
[[nodiscard]] std::optional<std::vector<GivenInput>> match_documented_question(
    std::span<const QuestionToken> tokens, const DocumentedQuestion& documented);

// The words of the question that each slot of the documented question read, as written: "7.5%".
// `tokens` are those it matched.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> documented_words(
    std::span<const QuestionToken> tokens, const DocumentedQuestion& documented);

// Whether two stated values of a form and its check are the same (slots' confirmation).
[[nodiscard]] bool same_stated_value(const json::Value& a, const json::Value& b, bool formula);

// Strict JSON equality: numbers by their written text, objects in any member order.
[[nodiscard]] bool json_values_equal(const json::Value& a, const json::Value& b);

// A given value as JSON: a float that is not finite becomes null.
[[nodiscard]] json::Value input_value_to_json(const InputValue& value);

}  // namespace ov::ask
