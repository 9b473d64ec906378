// Methods of list and tuple receivers. Lists also take the set-style add, discard
// and update (unique items by equality).
//
// Borrows: arguments are read and compared first, under a reader's borrow at most;
// the writer's borrow is taken only for the change itself, so a list may be passed
// to its own method (lst.extend(lst) appends a copy of the old items). Items that
// leave the list are released after the writer's borrow ends.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "py/compare.h"
#include "py/convert.h"
#include "py/method_table.h"
#include "py/methods.h"
#include "py/repr.h"

namespace ov::py {

namespace {

enum class ListMethod {
  Append, Extend, Insert, Remove, Pop, Popleft, Reverse, Copy, Clear, Index, Count, Add,
  Discard, Update,
};

constexpr auto kListMethods = make_method_table<ListMethod>({
    {"append", ListMethod::Append},   {"extend", ListMethod::Extend},
    {"insert", ListMethod::Insert},   {"remove", ListMethod::Remove},
    {"pop", ListMethod::Pop},         {"popleft", ListMethod::Popleft},
    {"reverse", ListMethod::Reverse}, {"copy", ListMethod::Copy},
    {"clear", ListMethod::Clear},     {"index", ListMethod::Index},
    {"count", ListMethod::Count},     {"add", ListMethod::Add},
    {"discard", ListMethod::Discard}, {"update", ListMethod::Update},
});

enum class SequenceMethod { Index, Count };

constexpr auto kTupleMethods = make_method_table<SequenceMethod>({
    {"index", SequenceMethod::Index},
    {"count", SequenceMethod::Count},
});

PyError unknown_method(std::string_view name) {
  return unsupported_error("method ." + std::string(name));
}

// The position of the first item equal to x.
std::optional<size_t> find_equal(const std::vector<PyValue>& items, const PyValue& x) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (value_eq(items[i], x)) return i;
  }
  return std::nullopt;
}

std::optional<size_t> find_in_list(PyList& cell, const PyValue& x) {
  ReadBorrow borrow(cell);
  return find_equal(cell.items, x);
}

size_t list_size(PyList& cell) {
  ReadBorrow borrow(cell);
  return cell.items.size();
}

// Removes and returns the item at `position` (which must exist).
PyValue take_item(PyList& cell, size_t position) {
  WriteBorrow borrow(cell);
  PyValue item = std::move(cell.items[position]);
  cell.items.erase(cell.items.begin() + static_cast<std::ptrdiff_t>(position));
  return item;
}

void append_items(PyList& cell, std::vector<PyValue> items) {
  WriteBorrow borrow(cell);
  cell.items.insert(cell.items.end(), std::make_move_iterator(items.begin()),
                    std::make_move_iterator(items.end()));
}

PyValue none() { return PyValue(); }

// ---- index and count of lists and tuples, on a copy of the items ----

PyResult<PyValue> sequence_method(const PyValue& receiver, SequenceMethod method,
                                  std::span<const PyValue> args) {
  const char* name = method == SequenceMethod::Index ? "index" : "count";
  PY_TRY(const PyValue x, method_arg(args, 0, name));
  PY_TRY(const std::vector<PyValue> items, collect_iterable(receiver));
  if (method == SequenceMethod::Count) {
    int64_t count = 0;
    for (const PyValue& item : items) count += value_eq(item, x);
    return PyValue::from_int(count);
  }
  const std::optional<size_t> at = find_equal(items, x);
  if (!at) return value_error(value_repr(x) + " is not in list");
  return PyValue::from_int(static_cast<int64_t>(*at));
}

// ---- list bodies ----

// pop() takes the last item; pop(i) counts a negative i from the end. An empty
// list is an Index error before i is even read.
PyResult<PyValue> list_pop(PyList& cell, std::span<const PyValue> args) {
  const size_t size = list_size(cell);
  if (size == 0) return index_error();
  if (args.empty()) return take_item(cell, size - 1);
  PY_TRY(int64_t i, to_i64(args[0]));
  const auto n = static_cast<int64_t>(size);
  if (i < 0) i += n;
  if (i < 0 || i >= n) return index_error();
  return take_item(cell, static_cast<size_t>(i));
}

// insert(i, x): a negative i counts from the end; positions are clamped to
// 0..len, so [1, 2].insert(-10, 0) puts 0 first.
PyResult<PyValue> list_insert(PyList& cell, std::span<const PyValue> args) {
  PY_TRY(const PyValue index, method_arg(args, 0, "insert"));
  PY_TRY(const int64_t i, to_i64(index));
  PY_TRY(PyValue x, method_arg(args, 1, "insert"));
  WriteBorrow borrow(cell);
  const auto n = static_cast<int64_t>(cell.items.size());
  const int64_t position = std::min(i >= 0 ? i : std::max<int64_t>(i + n, 0), n);
  cell.items.insert(cell.items.begin() + position, std::move(x));
  return none();
}

// update(iterable): each item is appended unless an equal one is already there,
// counting the items this call has added.
PyResult<PyValue> list_update(PyList& cell, std::span<const PyValue> args) {
  PY_TRY(const PyValue iterable, method_arg(args, 0, "update"));
  PY_TRY(std::vector<PyValue> incoming, collect_iterable(iterable));
  std::vector<PyValue> added;
  {
    ReadBorrow borrow(cell);
    for (PyValue& item : incoming) {
      if (!find_equal(cell.items, item) && !find_equal(added, item)) {
        added.push_back(std::move(item));
      }
    }
  }
  append_items(cell, std::move(added));
  return none();
}

}  // namespace

PyResult<PyValue> list_method(const PyValue& list, std::string_view name,
                              std::span<const PyValue> args) {
  const std::optional<ListMethod> method = kListMethods.find(name);
  if (!method) return unknown_method(name);
  PyList& cell = list_cell(list);
  switch (*method) {
    case ListMethod::Append: {
      PY_TRY(PyValue x, method_arg(args, 0, "append"));
      WriteBorrow borrow(cell);
      cell.items.push_back(std::move(x));
      return none();
    }
    case ListMethod::Extend: {
      PY_TRY(const PyValue iterable, method_arg(args, 0, "extend"));
      PY_TRY(std::vector<PyValue> items, collect_iterable(iterable));
      append_items(cell, std::move(items));
      return none();
    }
    case ListMethod::Insert: return list_insert(cell, args);
    case ListMethod::Remove: {
      PY_TRY(const PyValue x, method_arg(args, 0, "remove"));
      const std::optional<size_t> at = find_in_list(cell, x);
      if (!at) return value_error("list.remove(x): x not in list");
      take_item(cell, *at);
      return none();
    }
    case ListMethod::Pop: return list_pop(cell, args);
    case ListMethod::Popleft:
      if (list_size(cell) == 0) return index_error();
      return take_item(cell, 0);
    case ListMethod::Reverse: {
      WriteBorrow borrow(cell);
      std::reverse(cell.items.begin(), cell.items.end());
      return none();
    }
    case ListMethod::Copy: {
      ReadBorrow borrow(cell);
      return make_list(cell.items);
    }
    case ListMethod::Clear: {
      std::vector<PyValue> released;
      WriteBorrow borrow(cell);
      released.swap(cell.items);
      return none();
    }
    case ListMethod::Index: return sequence_method(list, SequenceMethod::Index, args);
    case ListMethod::Count: return sequence_method(list, SequenceMethod::Count, args);
    case ListMethod::Add: {
      PY_TRY(PyValue x, method_arg(args, 0, "add"));
      if (find_in_list(cell, x)) return none();
      WriteBorrow borrow(cell);
      cell.items.push_back(std::move(x));
      return none();
    }
    case ListMethod::Discard: {
      PY_TRY(const PyValue x, method_arg(args, 0, "discard"));
      if (const std::optional<size_t> at = find_in_list(cell, x)) take_item(cell, *at);
      return none();
    }
    case ListMethod::Update: return list_update(cell, args);
  }
  return unknown_method(name);  // not reached: every id is handled
}

PyResult<PyValue> tuple_method(const PyValue& tuple, std::string_view name,
                               std::span<const PyValue> args) {
  const std::optional<SequenceMethod> method = kTupleMethods.find(name);
  if (!method) return unknown_method(name);
  return sequence_method(tuple, *method, args);
}

}  // namespace ov::py
