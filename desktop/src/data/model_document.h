// The model index: the built-in document that describes every capability for display
// (name, purpose, equation, formula trees, conditions, outputs, example question,
// worked example, explanation templates), read once on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/model.h"
#include "json/json.h"
#include "support/message_result.h"

namespace orvane {

// The id of the one model this program carries.
inline constexpr std::string_view kModelId = "economics_finance";

// Hashing that lets the document's maps be searched with a string_view.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};
template <class T>
using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

// One piece of the plain-text equation: 1 superscript, 2 subscript, anything else normal.
struct EqPiece {
  std::string text;
  std::uint8_t style = 0;
};

struct Output {
  std::string symbol;   // the name the answer's values carry
  std::string meaning;  // the label of the shown value
  std::string unit;
};

// The explanation templates of one capability; either may be missing.
struct Explain {
  std::optional<std::string> standard;  // a paragraph
  std::optional<std::string> short_;    // one sentence ("short" is a C++ keyword)
};

// The value text and unit text that prefill one input of the worked example.
struct ExampleInput {
  std::string value;
  std::string unit;
};

struct CapData {
  std::string name;
  std::string kind;
  std::string purpose;
  std::vector<EqPiece> eq;
  std::optional<ov::json::Value> math;                  // a formula layout tree
  std::vector<ov::json::Value> conditions;              // texts in the built-in document
  std::vector<std::optional<ov::json::Value>> cond_math;  // entry i belongs to condition i
  std::vector<Output> outputs;
  std::string question;
  std::optional<std::string> target;
  KeyMap<ExampleInput> example;  // by input name; no order
};

struct ModelDocument {
  std::string id;
  std::string dist;
  std::string display;
  std::string version;
  KeyMap<CapData> caps;
  KeyMap<Explain> explain;

  [[nodiscard]] const CapData* find_cap(std::string_view key) const;
  [[nodiscard]] const Explain* find_explain(std::string_view key) const;
};

// A model the program carries: its id, the engine's model instance, its model index text.
struct ModelDescriptor {
  std::string_view id;
  const ov::Model& (*get_model)();
  std::string_view (*index_text)();
};

// The program's models, in order (one: economics_finance). Entries live for the process.
std::span<const ModelDescriptor> model_descriptors();

// The position of the descriptor with exactly this id, or nullopt.
std::optional<std::size_t> find_model(std::string_view id);

// The document of the descriptor at `position` (a position find_model gave), read on the
// first call from any thread and then shared read-only for the rest of the process.
const ModelDocument& model_document(std::size_t position);

// The document in `text` by the strict reading rules, or the message of the first fault:
// malformed JSON, a member of the wrong type, a missing required member, a recognised
// member given twice in one record, an equation style outside 0..255, text after the
// document, or nesting of 128 levels or more.
ov::MessageResult<ModelDocument> read_model_index(std::string_view text);

// read_model_index, with every failure giving the empty document and no message: the
// built-in document is trusted.
ModelDocument load_model_data(std::string_view text);

}  // namespace orvane
