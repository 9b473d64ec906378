/*
 * Allocates and frees the heap cells behind script values. Each constructor fills a new cell,
 * whose count starts at 1, and adopt hands that one reference to the returned value without
 * raising the count. The tag given there decides which type release later deletes, so the two must
 * agree for every kind.
 */
#include "py/value.h"

#include "py/exact_cells.h"
#include "support/defect.h"

namespace ov::py {

namespace {
// Expanded from the same list as PyValueTag, so a tag's number is its index here.
constexpr const char* kTypeNames[] = {
#define X(name, type_name) type_name,
#include "py/tags.inc"
#undef X
};
}  // namespace

const char* type_name(PyValueTag tag) { return kTypeNames[static_cast<size_t>(tag)]; }

void PyValue::release() {
  if (--u_.cell->refs != 0) return;
  // Cell has no virtual destructor, so the last reference must delete through the concrete type.
  // Deleting a container destroys its items, which can re-enter release for nested values.
  switch (tag_) {
    case PyValueTag::BigInt: delete static_cast<PyBigInt*>(u_.cell); break;
    case PyValueTag::Fraction: delete static_cast<PyFraction*>(u_.cell); break;
    case PyValueTag::Str: delete static_cast<PyStr*>(u_.cell); break;
    case PyValueTag::List:
    case PyValueTag::Set: delete static_cast<PyList*>(u_.cell); break;
    case PyValueTag::Tuple: delete static_cast<PyTuple*>(u_.cell); break;
    case PyValueTag::Dict: delete static_cast<PyDict*>(u_.cell); break;
    // Every remaining heap tag must hold an ObjectCell, whose virtual destructor reaches the
    // derived payload.
    default: delete static_cast<ObjectCell*>(u_.cell); break;
  }
}

void borrow_conflict() {
  internal_defect("a container was reached through its own contents while it was written");
}

PyValue make_str(std::string_view utf8) { return make_str(std::string(utf8)); }

PyValue make_str(std::string&& utf8) {
  auto* cell = new PyStr;
  cell->text = std::move(utf8);
  return PyValue::adopt(PyValueTag::Str, cell);
}

PyValue make_list(std::vector<PyValue> items) {
  auto* cell = new PyList;
  cell->items = std::move(items);
  return PyValue::adopt(PyValueTag::List, cell);
}

PyValue make_set(std::vector<PyValue> unique_items) {
  auto* cell = new PyList;
  cell->items = std::move(unique_items);
  return PyValue::adopt(PyValueTag::Set, cell);
}

PyValue make_tuple(std::vector<PyValue> items) {
  auto* cell = new PyTuple;
  cell->items = std::move(items);
  return PyValue::adopt(PyValueTag::Tuple, cell);
}

PyValue make_dict(std::vector<std::pair<PyValue, PyValue>> distinct_pairs) {
  auto* cell = new PyDict;
  cell->items = std::move(distinct_pairs);
  return PyValue::adopt(PyValueTag::Dict, cell);
}

PyValue make_float_list(std::span<const double> values) {
  std::vector<PyValue> items;
  items.reserve(values.size());
  for (double x : values) items.push_back(PyValue::from_float(x));
  return make_list(std::move(items));
}

PyValue make_fraction(num::Rational q) {
  auto* cell = new PyFraction;
  cell->value = std::move(q);
  return PyValue::adopt(PyValueTag::Fraction, cell);
}

}  // namespace ov::py
