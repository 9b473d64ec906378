// The model package in memory: everything the engine knows about one model (quantity kinds,
// formula capabilities, procedure capabilities, labels, documented questions, the question
// reader's term tables). Built once by load_pack_text and read-only afterwards, so any
// thread may read it without locks (a record read on first use is read once, under its
// list's lock; record_list.h). Field names follow the package's JSON keys, except where a
// key is a C++ keyword: "default" (default_value), "requires" and "excludes"
// (requires_tags, excludes_tags).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expr/expr_node.h"
#include "json/json.h"
#include "pack/declared_input.h"
#include "pack/record_list.h"
#include "units/unit_exponent.h"

namespace ov {

// Hashing that lets the package's maps be searched with a string_view, no copy needed.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

// ---- kinds and labels ------------------------------------------------------------------

// A kind of quantity: its unit and dimension. A difference kind (a temperature change)
// converts to base units without the offset of an offset unit.
struct KindSpec {
  units::Dimensions dim{};  // exponents of kg, m, s, A, K, mol, cd, rad
  std::string unit;         // the unit values of this kind are given and shown in
  bool difference = false;
};

// What a label phrase (the map key, in lower case) stands for.
struct Label {
  std::string kind;
  std::string role;
};

// ---- procedure capabilities ------------------------------------------------------------

struct OutputSpec {
  std::string symbol;  // the key of the procedure's result
  std::string meaning;
  std::string kind;
  std::optional<expr::ExprNode> expr;  // only for procedures that are not native
  std::string label;  // a few words naming the quantity, as InputSpec's; may be empty
  // What the output gives, as InputSpec's.
  ValueDimension dimension = ValueDimension::undeclared;
  ValuePeriod period = ValuePeriod::undeclared;
  FrequencyCounts counts = FrequencyCounts::none;
  // Where the procedure computes several kinds of a group, the one this output gives: the
  // after-tax cost of capital of a procedure that also takes a cost before tax.
  std::vector<ComputedKinds> kinds = {};
};

// Holds when diff compared with 0 by op (">", "<", ">=", "<=", "!=") is true.
struct ConditionSpec {
  std::string text;  // as the user reads it when it fails
  expr::ExprNode diff;
  std::string op;
};

// lhs = rhs must hold for the outputs of a procedure that is not native.
struct EquationSpec {
  expr::ExprNode lhs;
  expr::ExprNode rhs;
};

struct ProcedureSpec {
  std::string key;    // snake case: annuity_rate
  std::string name;   // display name
  std::string topic;  // "time value of money / annuities"
  std::string method; // one line on how it is computed
  std::string primary;  // symbol of the output that gives the main value
  bool native = false;  // computed by the model runner, not from output expressions
  std::vector<InputSpec> inputs;
  std::vector<OutputSpec> outputs;
  std::vector<ConditionSpec> conditions;
  std::vector<EquationSpec> equations;
  std::vector<std::string> assumptions;
  std::vector<ComputedKinds> kinds;    // what it computes of each group of kinds it belongs to
  // When in each period its payments fall where that is fixed: "start" or "end"; empty
  // where it takes no payments each period or an input chooses.
  std::string timing;
  std::vector<std::string> keywords;   // phrases for the question reader's index
  std::vector<std::string> templates;  // template questions
  std::vector<std::string> questions;  // example questions
  std::string structured_example;      // solve('annuity_rate', present_value=1000, ...)
  // Its answers' constant members as JSON (append_answer_texts_json of the first output's
  // meaning, assumptions, name and method), written once when the package loads and
  // shared by every answer; null for a record made by hand.
  std::shared_ptr<const std::string> answer_texts;
};

// The procedure capabilities in document order. Finding one by key reads no other record.
class ProcedureList : public RecordList<ProcedureSpec> {
 public:
  ProcedureList() = default;
  explicit ProcedureList(std::vector<ProcedureSpec> specs);
  // keys[i] is the "key" of record i.
  ProcedureList(RecordList<ProcedureSpec> records, std::span<const std::string> keys);

  // The first procedure of that key; null when there is none.
  [[nodiscard]] const ProcedureSpec* find(std::string_view key) const;

 private:
  TextMap<std::size_t> position_;  // of each key's first record
};

// ---- formula capabilities --------------------------------------------------------------

// The value a quantity takes when the request leaves it out, in `unit`.
struct QuantityDefault {
  double value = 0.0;
  std::string unit;
  std::optional<std::string> assumption;  // absent differs from an empty text
  std::vector<std::string> unless;        // situation tags that cancel the default
};

struct QuantitySpec {
  std::string name;
  std::string kind;
  std::string role = "plain";  // among quantities of one kind: initial, final, ...
  std::string sign = "any";    // "positive", "nonnegative"; other words admit every value
  std::string desc;            // description; the quantity's phrase in messages
  std::optional<QuantityDefault> default_value;
};

// One way to compute a target: the form, an alternative for where the form overflows,
// and rearrangements that may be more precise.
struct SolvedForm {
  expr::ExprNode form;
  std::optional<expr::ExprNode> alt;
  std::vector<expr::ExprNode> variants;
  std::vector<expr::ExprNode> terms;
  std::vector<expr::ExprNode> bounded_terms;
};

// A relation between quantities, solvable for any one of them.
struct FormulaSpec {
  std::string key;
  std::string name;
  std::string equation;
  std::string lhs;  // the quantity computed when the request names no target
  std::string family;
  std::vector<QuantitySpec> quantities;         // in the package's "order"
  TextMap<std::vector<SolvedForm>> forms;       // by target symbol
  std::vector<std::string> assumptions;
  std::vector<std::string> requires_tags;       // "requires": situation tags
  std::vector<std::string> excludes_tags;       // "excludes"
  std::vector<std::string> examples;
  bool dimensions_consistent = false;
  std::vector<expr::ExprNode> residual_terms;
  std::vector<expr::ExprNode> residual_bounded;
};

// ---- the package -----------------------------------------------------------------------

struct ModelPackage {
  std::string model;         // the model id: economics_finance
  std::string distribution;
  std::string version;
  TextMap<KindSpec> kinds;
  std::vector<FormulaSpec> relations;    // document order
  ProcedureList procedures;              // document order
  TextMap<Label> labels;
  RecordList<json::Value> forms;   // documented questions, raw, for the question reader
  json::Value terms;               // the question reader's term tables, raw; null if absent
};

// Lookups by exact name (bytes, case matters); null when there is none. Procedures and
// relations are searched in document order, so the first of a duplicated key wins.
[[nodiscard]] const KindSpec* find_kind(const ModelPackage& package, std::string_view name);
[[nodiscard]] const ProcedureSpec* find_procedure(const ModelPackage& package,
                                                  std::string_view key);
[[nodiscard]] const FormulaSpec* find_relation(const ModelPackage& package, std::string_view key);

}  // namespace ov
