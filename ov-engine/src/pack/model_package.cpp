/*
 * Indexes procedures by key and answers the package's lookups by name: kinds and procedures go
 * through hash maps, relations through a scan in document order.
 */
#include "pack/model_package.h"

#include <utility>

namespace ov {

ProcedureList::ProcedureList(std::vector<ProcedureSpec> specs)
    : RecordList<ProcedureSpec>(std::move(specs)) {
  position_.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) position_.emplace((*this)[i].key, i);
}

ProcedureList::ProcedureList(RecordList<ProcedureSpec> records, std::span<const std::string> keys)
    : RecordList<ProcedureSpec>(std::move(records)) {
  position_.reserve(keys.size());
  // The positions come from the given keys alone, so no record is touched here and reading on
  // first use is kept. emplace leaves a key that is already present unchanged: keys a, b, a put a
  // at 0 and b at 1.
  for (std::size_t i = 0; i < keys.size(); ++i) position_.emplace(keys[i], i);  // first stays
}

const ProcedureSpec* ProcedureList::find(std::string_view key) const {
  auto found = position_.find(key);
  return found == position_.end() ? nullptr : &(*this)[found->second];
}

const KindSpec* find_kind(const ModelPackage& package, std::string_view name) {
  auto found = package.kinds.find(name);
  return found == package.kinds.end() ? nullptr : &found->second;
}

const ProcedureSpec* find_procedure(const ModelPackage& package, std::string_view key) {
  return package.procedures.find(key);
}

const FormulaSpec* find_relation(const ModelPackage& package, std::string_view key) {
  for (const FormulaSpec& spec : package.relations) {
    if (spec.key == key) return &spec;
  }
  return nullptr;
}

}  // namespace ov
