#include "pack/load_pack.h"

#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pack/pack_fields.h"
#include "pack/procedure_reader.h"
#include "pack/relation_reader.h"
#include "support/defect.h"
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

// A record's text, checked when the package loaded, as a value.
json::Value read_checked_value(std::string_view record_text) {
  json::ParseResult parsed = json::parse(record_text);
  if (!parsed) internal_defect("a package record checked at load parses: " + parsed.error());
  return std::move(parsed).value();
}

// A procedure record of the built-in package, which the build and a test load strictly,
// declarations required; here they are not checked again.
ProcedureSpec read_builtin_procedure(std::string_view record_text) {
  auto procedure =
      read_procedure(read_checked_value(record_text), ValueDeclarations::may_be_missing);
  if (!procedure) {
    internal_defect("the built-in procedure records read: " + procedure.error());
  }
  return std::move(procedure).value();
}

// Every procedure record read now; the first that does not read is the failure.
PackResult<ProcedureList> read_procedures(std::string_view json_text,
                                          std::span<const json::SkimmedItem> items,
                                          ValueDeclarations declarations) {
  std::vector<ProcedureSpec> procedures;
  procedures.reserve(items.size());
  for (const json::SkimmedItem& item : items) {
    auto procedure = read_procedure(
        read_checked_value(json_text.substr(item.begin, item.end - item.begin)), declarations);
    if (!procedure) return std::move(procedure).take_failure();
    procedures.push_back(std::move(procedure).value());
  }
  return ProcedureList(std::move(procedures));
}

// The procedure records found now and read when first asked for.
ProcedureList defer_procedures(std::string_view builtin_text,
                               std::vector<json::SkimmedItem> items) {
  std::vector<std::string> keys;
  keys.reserve(items.size());
  for (json::SkimmedItem& item : items) keys.push_back(std::move(item.tag));
  return ProcedureList(RecordList<ProcedureSpec>::deferred(builtin_text, std::move(items),
                                                           read_builtin_procedure),
                       keys);
}

enum class TextKind { any, builtin };

// The package of a parsed document whose "procedures" and "forms" items were only found:
// the documented questions are built when the question reader first needs them, and the
// built-in package's procedures when each is first asked for. Any other package has its
// procedures read here, for their failures' sake, after the checks of kinds and relations,
// with its values' declarations read as `declarations` asks.
PackResult<ModelPackage> read_document(json::Value document, std::string_view json_text,
                                       PackLayout found, TextKind text_kind,
                                       ValueDeclarations declarations) {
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

  if (text_kind == TextKind::builtin) {
    package.procedures = defer_procedures(json_text, std::move(found.procedures));
    package.forms = RecordList<json::Value>::deferred(json_text, std::move(found.forms),
                                                      read_checked_value);
  } else {
    auto procedures = read_procedures(json_text, found.procedures, declarations);
    if (!procedures) return std::move(procedures).take_failure();
    package.procedures = std::move(procedures).value();
    package.forms = RecordList<json::Value>::deferred_copy(json_text, std::move(found.forms),
                                                           read_checked_value);
  }

  package.labels = read_labels(document.get("labels"));
  package.model = text_member(document, "model");
  package.distribution = text_member(document, "distribution");
  package.version = text_member(document, "version");
  // The question reader's term tables are kept as parsed: moved out, not copied.
  if (json::Value* terms = document.find("terms")) package.terms = std::move(*terms);
  return package;
}

// The document with the items of "procedures" and "forms" only found; their places go
// to `found` (its head is left alone).
json::ParseResult parse_finding_records(std::string_view json_text, PackLayout& found) {
  json::SkimmedArray records[] = {{"procedures", "key"}, {"forms", ""}};
  json::ParseResult parsed = json::parse_skimming(json_text, records);
  found.procedures = std::move(records[0].items);
  found.forms = std::move(records[1].items);
  return parsed;
}

PackResult<ModelPackage> load(std::string_view json_text, TextKind text_kind,
                              ValueDeclarations declarations) {
  PackLayout found;
  json::ParseResult parsed = parse_finding_records(json_text, found);
  if (!parsed) return PackFailure{parsed.error()};
  return read_document(std::move(parsed).value(), json_text, std::move(found), text_kind,
                       declarations);
}

}  // namespace

PackResult<ModelPackage> load_pack_text(std::string_view json_text,
                                        ValueDeclarations declarations) {
  return load(json_text, TextKind::any, declarations);
}

PackResult<ModelPackage> load_builtin_pack_text(std::string_view builtin_text) {
  return load(builtin_text, TextKind::builtin, ValueDeclarations::may_be_missing);
}

PackResult<PackLayout> find_pack_layout(std::string_view json_text) {
  PackLayout layout;
  json::ParseResult parsed = parse_finding_records(json_text, layout);
  if (!parsed) return PackFailure{parsed.error()};
  layout.text_size = json_text.size();
  layout.head = json::write(parsed.value());
  return layout;
}

PackResult<ModelPackage> load_builtin_pack_text(std::string_view builtin_text,
                                                PackLayout layout) {
  if (layout.text_size != builtin_text.size()) return load_builtin_pack_text(builtin_text);
  json::ParseResult head = json::parse(layout.head);
  if (!head) return PackFailure{head.error()};
  return read_document(std::move(head).value(), builtin_text, std::move(layout),
                       TextKind::builtin, ValueDeclarations::may_be_missing);
}

PackResult<ModelPackage> load_pack_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (!(text << file.rdbuf())) return PackFailure{"cannot read the file"};
  return load_pack_text(text.str());
}

}  // namespace ov
