// Methods of set receivers. A set is a list cell whose items are unique by
// value_eq, in first-insertion order, so every result below keeps that order.
//
// add, remove and discard take their argument as it is and look it up in place;
// every other method first turns all its arguments into vectors with
// collect_iterable, before even looking at its name (s.frobnicate(5) fails on 5),
// then works on a snapshot of the items and writes back only where it changes the set.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "py/compare.h"
#include "py/convert.h"
#include "py/method_table.h"
#include "py/methods.h"
#include "py/repr.h"

namespace ov::py {

namespace {

enum class SetMethod {
  Add, Remove, Discard, Pop, Copy, Clear, Union, Update, Intersection, IntersectionUpdate,
  Difference, DifferenceUpdate, SymmetricDifference, Issubset, Issuperset, Isdisjoint,
};

constexpr auto kSetMethods = make_method_table<SetMethod>({
    {"add", SetMethod::Add},
    {"remove", SetMethod::Remove},
    {"discard", SetMethod::Discard},
    {"pop", SetMethod::Pop},
    {"copy", SetMethod::Copy},
    {"clear", SetMethod::Clear},
    {"union", SetMethod::Union},
    {"update", SetMethod::Update},
    {"intersection", SetMethod::Intersection},
    {"intersection_update", SetMethod::IntersectionUpdate},
    {"difference", SetMethod::Difference},
    {"difference_update", SetMethod::DifferenceUpdate},
    {"symmetric_difference", SetMethod::SymmetricDifference},
    {"issubset", SetMethod::Issubset},
    {"issuperset", SetMethod::Issuperset},
    {"isdisjoint", SetMethod::Isdisjoint},
});

using Values = std::vector<PyValue>;

bool contains(const Values& items, const PyValue& x) {
  for (const PyValue& item : items) {
    if (value_eq(item, x)) return true;
  }
  return false;
}

bool contains_in_all(const std::vector<Values>& groups, const PyValue& x) {
  for (const Values& group : groups) {
    if (!contains(group, x)) return false;
  }
  return true;
}

bool contains_in_any(const std::vector<Values>& groups, const PyValue& x) {
  for (const Values& group : groups) {
    if (contains(group, x)) return true;
  }
  return false;
}

// The snapshot items for which keep(item) holds, in order.
template <class Keep>
Values filtered(const Values& items, Keep keep) {
  Values kept;
  for (const PyValue& item : items) {
    if (keep(item)) kept.push_back(item);
  }
  return kept;
}

// The snapshot followed by every new item of the groups, first occurrence kept.
Values united(Values items, std::vector<Values> groups) {
  for (Values& group : groups) {
    for (PyValue& x : group) {
      if (!contains(items, x)) items.push_back(std::move(x));
    }
  }
  return items;
}

// Items of the snapshot equal to nothing in other, then items of other equal to
// nothing in the snapshot.
Values symmetric_difference(const Values& items, Values other) {
  other = dedup_values(std::move(other));
  Values out = filtered(items, [&](const PyValue& x) { return !contains(other, x); });
  for (PyValue& x : other) {
    if (!contains(items, x)) out.push_back(std::move(x));
  }
  return out;
}

void replace_items(PyList& cell, Values items) {
  WriteBorrow borrow(cell);
  cell.items.swap(items);  // the old items go with `items`, after the borrow ends
}

PyValue none() { return PyValue(); }

// add, remove and discard: one plain argument, looked up among the items.
PyResult<PyValue> set_member_method(PyList& cell, SetMethod method, std::string_view name,
                                    std::span<const PyValue> args) {
  PY_TRY(PyValue x, method_arg(args, 0, name));
  std::optional<size_t> at;
  {
    ReadBorrow borrow(cell);
    for (size_t i = 0; i < cell.items.size() && !at; ++i) {
      if (value_eq(cell.items[i], x)) at = i;
    }
  }
  if (method == SetMethod::Add) {
    if (!at) {
      WriteBorrow borrow(cell);
      cell.items.push_back(std::move(x));
    }
    return none();
  }
  if (!at) {
    if (method == SetMethod::Remove) return key_error(value_repr(x));
    return none();
  }
  PyValue removed;  // released after the writer's borrow ends
  WriteBorrow borrow(cell);
  removed = std::move(cell.items[*at]);
  cell.items.erase(cell.items.begin() + static_cast<std::ptrdiff_t>(*at));
  return none();
}

// The methods that read their arguments as iterables; `groups` holds them in order.
PyResult<PyValue> set_group_method(PyList& cell, Values snapshot, SetMethod method,
                                   std::string_view name, std::vector<Values> groups) {
  // symmetric_difference and the three tests use their first argument only.
  auto first_group = [&]() -> PyResult<Values> {
    if (groups.empty()) return missing_argument(name);
    return std::move(groups[0]);
  };
  switch (method) {
    case SetMethod::Pop: {
      if (snapshot.empty()) return key_error("'pop from an empty set'");
      PyValue first;  // released after the writer's borrow ends
      WriteBorrow borrow(cell);
      first = std::move(cell.items.front());
      cell.items.erase(cell.items.begin());
      return first;
    }
    case SetMethod::Copy: return make_set(std::move(snapshot));
    case SetMethod::Clear: replace_items(cell, {}); return none();
    case SetMethod::Union: return make_set(united(std::move(snapshot), std::move(groups)));
    case SetMethod::Update:
      replace_items(cell, united(std::move(snapshot), std::move(groups)));
      return none();
    case SetMethod::Intersection:
    case SetMethod::IntersectionUpdate: {
      Values kept =
          filtered(snapshot, [&](const PyValue& x) { return contains_in_all(groups, x); });
      if (method == SetMethod::Intersection) return make_set(std::move(kept));
      replace_items(cell, std::move(kept));
      return none();
    }
    case SetMethod::Difference:
    case SetMethod::DifferenceUpdate: {
      Values kept =
          filtered(snapshot, [&](const PyValue& x) { return !contains_in_any(groups, x); });
      if (method == SetMethod::Difference) return make_set(std::move(kept));
      replace_items(cell, std::move(kept));
      return none();
    }
    case SetMethod::SymmetricDifference: {
      PY_TRY(Values other, first_group());
      return make_set(symmetric_difference(snapshot, std::move(other)));
    }
    case SetMethod::Issubset: {
      PY_TRY(const Values other, first_group());
      bool all = true;
      for (size_t i = 0; i < snapshot.size() && all; ++i) all = contains(other, snapshot[i]);
      return PyValue::from_bool(all);
    }
    case SetMethod::Issuperset: {
      PY_TRY(const Values other, first_group());
      bool all = true;
      for (size_t i = 0; i < other.size() && all; ++i) all = contains(snapshot, other[i]);
      return PyValue::from_bool(all);
    }
    case SetMethod::Isdisjoint: {
      PY_TRY(const Values other, first_group());
      bool none_shared = true;
      for (size_t i = 0; i < snapshot.size() && none_shared; ++i) {
        none_shared = !contains(other, snapshot[i]);
      }
      return PyValue::from_bool(none_shared);
    }
    case SetMethod::Add:
    case SetMethod::Remove:
    case SetMethod::Discard: break;  // handled by set_member_method
  }
  return unsupported_error("method set." + std::string(name));  // not reached
}

}  // namespace

PyResult<PyValue> set_method(const PyValue& set, std::string_view name,
                             std::span<const PyValue> args) {
  PyList& cell = list_cell(set);
  const std::optional<SetMethod> method = kSetMethods.find(name);
  if (method == SetMethod::Add || method == SetMethod::Remove ||
      method == SetMethod::Discard) {
    return set_member_method(cell, *method, name, args);
  }
  std::vector<Values> groups;
  groups.reserve(args.size());
  for (const PyValue& arg : args) {
    PY_TRY(Values group, collect_iterable(arg));
    groups.push_back(std::move(group));
  }
  if (!method) return unsupported_error("method set." + std::string(name));
  Values snapshot;
  {
    ReadBorrow borrow(cell);
    snapshot = cell.items;
  }
  return set_group_method(cell, std::move(snapshot), *method, name, std::move(groups));
}

}  // namespace ov::py
