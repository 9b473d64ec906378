#include "pack/model_package.h"

namespace ov {

const KindSpec* find_kind(const ModelPackage& package, std::string_view name) {
  auto found = package.kinds.find(name);
  return found == package.kinds.end() ? nullptr : &found->second;
}

const ProcedureSpec* find_procedure(const ModelPackage& package, std::string_view key) {
  for (const ProcedureSpec& spec : package.procedures) {
    if (spec.key == key) return &spec;
  }
  return nullptr;
}

const FormulaSpec* find_relation(const ModelPackage& package, std::string_view key) {
  for (const FormulaSpec& spec : package.relations) {
    if (spec.key == key) return &spec;
  }
  return nullptr;
}

}  // namespace ov
