#include "pack/load_pack.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pack/pack_fields.h"
#include "pack/procedure_reader.h"
#include "pack/relation_reader.h"
#include "units/unit_exponent.h"

namespace ov {

namespace {

// "dim" is read as a text list first, so a number among the texts is dropped and the
// texts after it move up; entries past the eighth are not read at all.
PackResult<KindSpec> read_kind(std::string_view name, const json::Value& record) {
  KindSpec kind;
  const std::vector<std::string> dim = text_list_member(record, "dim");
  for (std::size_t i = 0; i < dim.size() && i < units::kBaseDimensionCount; ++i) {
    const std::optional<units::UnitExponent> exponent = units::parse_unit_exponent(dim[i]);
    if (!exponent) return PackFailure{"bad dimension of " + std::string(name)};
    kind.dim[i] = *exponent;
  }
  kind.unit = text_member(record, "unit");
  kind.difference = flag_member(record, "difference", false);
  return kind;
}

PackResult<TextMap<KindSpec>> read_kinds(const json::Value& kinds) {
  if (!kinds.is_object()) return PackFailure{"no kinds"};
  TextMap<KindSpec> by_name;
  by_name.reserve(kinds.size());
  for (const json::Member& member : kinds.members()) {
    auto kind = read_kind(member.name, member.value);
    if (!kind) return std::move(kind).take_failure();
    by_name.insert_or_assign(member.name, std::move(kind).value());
  }
  return by_name;
}

// Members whose value is an array of exactly two items; an item that is not a string
// gives the empty text.
TextMap<Label> read_labels(const json::Value& labels) {
  TextMap<Label> by_phrase;
  for (const json::Member& member : labels.members()) {
    if (!member.value.is_array() || member.value.size() != 2) continue;
    const auto pair = member.value.items();
    by_phrase.insert_or_assign(
        member.name, Label{std::string(pair[0].as_string().value_or(std::string_view{})),
                           std::string(pair[1].as_string().value_or(std::string_view{}))});
  }
  return by_phrase;
}

}  // namespace

PackResult<ModelPackage> load_pack_text(std::string_view json_text) {
  // The procedure records are read one by one as the text is parsed, so their value trees
  // are never all held at once; the first record that does not read is the failure, kept
  // for its place after the checks of kinds and relations.
  std::vector<ProcedureSpec> procedures;
  std::optional<PackFailure> procedure_failure;
  auto forget_procedures = [&] {
    procedures.clear();
    procedure_failure.reset();
  };
  const json::ItemTaker read_procedures{forget_procedures, [&](json::Value&& item) {
    if (procedure_failure) return;
    auto procedure = read_procedure(item);
    if (!procedure) {
      procedure_failure = std::move(procedure).take_failure();
      return;
    }
    procedures.push_back(std::move(procedure).value());
  }};
  json::ParseResult parsed = json::parse_handing_over(json_text, "procedures", read_procedures);
  if (!parsed) return PackFailure{parsed.error()};
  json::Value document = std::move(parsed).value();
  if (!document.get("procedures").is_array()) forget_procedures();  // a later non-list value

  ModelPackage package;
  auto kinds = read_kinds(document.get("kinds"));
  if (!kinds) return std::move(kinds).take_failure();
  package.kinds = std::move(kinds).value();

  const json::Value& relations = document.get("relations");
  if (!relations.is_array()) return PackFailure{"no relations"};
  package.relations.reserve(relations.size());
  for (const json::Value& item : relations.items()) {
    auto relation = read_relation(item);
    if (!relation) return std::move(relation).take_failure();
    package.relations.push_back(std::move(relation).value());
  }

  if (procedure_failure) return std::move(*procedure_failure);
  package.procedures = std::move(procedures);

  package.labels = read_labels(document.get("labels"));
  package.model = text_member(document, "model");
  package.distribution = text_member(document, "distribution");
  package.version = text_member(document, "version");
  // The question reader's documents are kept as parsed: moved out, not copied.
  if (json::Value* terms = document.find("terms")) package.terms = std::move(*terms);
  if (json::Value* forms = document.find("forms"); forms != nullptr && forms->is_array()) {
    package.forms.reserve(forms->size());
    for (json::Value& form : forms->items()) package.forms.push_back(std::move(form));
  }
  return package;
}

PackResult<ModelPackage> load_pack_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (!(text << file.rdbuf())) return PackFailure{"cannot read the file"};
  return load_pack_text(text.str());
}

}  // namespace ov
