/*
 * Indexing, item assignment, slicing, len(), iteration and one-argument calls on Python values,
 * mostly by switching on the value's tag. An integer key goes through position(), which fails
 * outside the container, while slice limits go through slice_bounds(), which clamps them. Str
 * positions count characters, so char_offset() turns them into byte offsets before the text is
 * cut. Items of list, set and dict cells are copied out or replaced under a ReadBorrow or
 * WriteBorrow that lasts no longer than the call.
 */
#include "py/subscript.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "py/compare.h"
#include "py/convert.h"
#include "py/repr.h"
#include "py/utf8.h"
#include "pyre/re_match.h"

namespace ov::py {

namespace {

// A position key against a container of n items: a negative p stands for p + n.
PyResult<size_t> position(const PyValue& key, size_t n) {
  PY_TRY(int64_t p, to_i64(key));
  // The length is added once only: with n = 3, -1 becomes 2 and -3 becomes 0, but -4 becomes -1
  // and fails below. With n = 0 every key fails.
  if (p < 0) p += static_cast<int64_t>(n);
  if (p < 0 || static_cast<uint64_t>(p) >= n) return index_error();
  return static_cast<size_t>(p);
}

// The byte offset where character `index` of `text` starts, text.size() past the
// last one; `count` is char_count(text), so pure ASCII needs no walk.
size_t char_offset(std::string_view text, size_t index, size_t count) {
  // Equal counts mean one byte per character, so the index is already the offset, also for index
  // == count.
  if (count == text.size()) return index;
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only bytes that start a character are counted: in 'aéb' (4 bytes, 3 characters) index 2
    // gives offset 3, and index 3 runs off the loop and gives 4.
    if (is_continuation_byte(text[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

// start:stop clamped to 0..n, with start <= stop.
std::pair<size_t, size_t> slice_bounds(std::optional<int64_t> start, std::optional<int64_t> stop,
                                       size_t n) {
  const auto len = static_cast<int64_t>(n);
  auto clamp = [len](int64_t p) {
    // With n = 5, -2 becomes 3, -9 becomes -4 and is clamped to 0, and 9 is clamped to 5.
    if (p < 0) p += len;
    return std::clamp<int64_t>(p, 0, len);
  };
  int64_t hi = stop ? clamp(*stop) : len;
  int64_t lo = start ? clamp(*start) : 0;
  // A start beyond the stop is pulled down to it, so 4:2 gives the empty range 2..2 and hi - lo
  // cannot wrap around.
  return {static_cast<size_t>(std::min(lo, hi)), static_cast<size_t>(hi)};
}

// Needs lo <= hi <= the container's size, which slice_bounds() guarantees.
template <class It>
std::vector<PyValue> copy_range(It first, size_t lo, size_t hi) {
  return std::vector<PyValue>(first + static_cast<ptrdiff_t>(lo), first + static_cast<ptrdiff_t>(hi));
}

}  // namespace

PyIter PyIter::walk_list(PyValue list) {
  PyIter it;
  it.list_ = std::move(list);
  return it;
}

PyIter PyIter::over_values(std::vector<PyValue> values) {
  PyIter it;
  it.values_ = std::move(values);
  return it;
}

// A list is looked up afresh at each step, so items appended during a loop are visited and a
// shortened list ends it early. The borrow ends with each call, leaving the list free for writing
// between steps. List items are copied because the list keeps them; those in values_ are moved
// out, as each is handed out once.
std::optional<PyValue> PyIter::next() {
  if (list_.is(PyValueTag::List)) {
    PyList& cell = list_cell(list_);
    ReadBorrow borrow(cell);
    size_t i = next_index_++;
    if (i < cell.items.size()) return cell.items[i];
    return std::nullopt;
  }
  if (next_index_ < values_.size()) return std::move(values_[next_index_++]);
  return std::nullopt;
}

// Only a list is walked live. Everything else is collected up front, so a value that cannot be
// iterated fails here and not in next().
PyResult<PyIter> make_iterator(const PyValue& v) {
  if (v.is(PyValueTag::List)) return PyIter::walk_list(v);
  PY_TRY(std::vector<PyValue> items, collect_iterable(v));
  return PyIter::over_values(std::move(items));
}

PyResult<PyValue> get_item(const PyValue& container, const PyValue& key) {
  switch (container.tag()) {
    case PyValueTag::Str: {
      std::string_view text = str_text(container);
      size_t count = char_count(text);
      PY_TRY(size_t p, position(key, count));
      size_t begin = char_offset(text, p, count);
      size_t end = begin + 1;
      while (end < text.size() && is_continuation_byte(text[end])) ++end;
      return make_str(text.substr(begin, end - begin));
    }
    case PyValueTag::List: {
      PyList& cell = list_cell(container);
      ReadBorrow borrow(cell);
      PY_TRY(size_t p, position(key, cell.items.size()));
      return cell.items[p];
    }
    case PyValueTag::Tuple: {
      const auto& items = tuple_cell(container).items;
      PY_TRY(size_t p, position(key, items.size()));
      return items[p];
    }
    case PyValueTag::Dict: {
      {
        PyDict& cell = dict_cell(container);
        ReadBorrow borrow(cell);
        // A linear search by value_eq, so keys need not have the same type to match. The enclosing
        // block ends the borrow before value_repr() runs for the error.
        for (const auto& [k, v] : cell.items) {
          if (value_eq(k, key)) return v;
        }
      }
      return key_error(value_repr(key));
    }
    case PyValueTag::Match: return pyre::match_group(container, key);
    default: return type_error("object is not subscriptable");
  }
}

PyStatus set_item(const PyValue& container, const PyValue& key, PyValue value) {
  PyValue replaced;  // released after the writer's borrow ends
  switch (container.tag()) {
    case PyValueTag::List: {
      PyList& cell = list_cell(container);
      // A negative count marks an active writer, which must be ruled out before items.size() is
      // read. The write borrow is taken only once the index is known to be good.
      if (cell.borrow < 0) borrow_conflict();
      PY_TRY(size_t p, position(key, cell.items.size()));
      WriteBorrow borrow(cell);
      replaced = std::exchange(cell.items[p], std::move(value));
      return Unit{};
    }
    case PyValueTag::Dict: {
      PyDict& cell = dict_cell(container);
      WriteBorrow borrow(cell);
      for (auto& [k, v] : cell.items) {
        // The stored key stays: d[1.0] = x on a dict holding 1 keeps the int key.
        if (value_eq(k, key)) {
          replaced = std::exchange(v, std::move(value));
          return Unit{};
        }
      }
      // A new key goes to the end, which keeps the dict in insertion order.
      cell.items.emplace_back(key, std::move(value));
      return Unit{};
    }
    default: return type_error("object does not support item assignment");
  }
}

PyResult<PyValue> get_slice(const PyValue& container, std::optional<int64_t> start,
                            std::optional<int64_t> stop) {
  switch (container.tag()) {
    case PyValueTag::Str: {
      std::string_view text = str_text(container);
      size_t count = char_count(text);
      auto [lo, hi] = slice_bounds(start, stop, count);
      size_t begin = char_offset(text, lo, count);
      // hi may equal count, for which char_offset() gives text.size(): 'aéb'[1:3] cuts bytes 1 to
      // 4.
      size_t end = char_offset(text, hi, count);
      return make_str(text.substr(begin, end - begin));
    }
    case PyValueTag::List:
    case PyValueTag::Set: {
      PyList& cell = list_cell(container);
      ReadBorrow borrow(cell);
      auto [lo, hi] = slice_bounds(start, stop, cell.items.size());
      return make_list(copy_range(cell.items.begin(), lo, hi));
    }
    case PyValueTag::Tuple: {
      const auto& items = tuple_cell(container).items;
      auto [lo, hi] = slice_bounds(start, stop, items.size());
      return make_tuple(copy_range(items.begin(), lo, hi));
    }
    case PyValueTag::Dict: {  // a list of the keys in the range
      PyDict& cell = dict_cell(container);
      ReadBorrow borrow(cell);
      auto [lo, hi] = slice_bounds(start, stop, cell.items.size());
      std::vector<PyValue> keys;
      keys.reserve(hi - lo);
      for (size_t i = lo; i < hi; ++i) keys.push_back(cell.items[i].first);
      return make_list(std::move(keys));
    }
    default: return type_error("object is not iterable");
  }
}

PyResult<PyValue> builtin_len(const PyValue& v) {
  size_t n;
  switch (v.tag()) {
    case PyValueTag::Str: n = char_count(str_text(v)); break;
    case PyValueTag::List:
    case PyValueTag::Set: {
      ReadBorrow borrow(list_cell(v));
      n = list_cell(v).items.size();
      break;
    }
    case PyValueTag::Tuple: n = tuple_cell(v).items.size(); break;
    case PyValueTag::Dict: {
      ReadBorrow borrow(dict_cell(v));
      n = dict_cell(v).items.size();
      break;
    }
    default: return type_error("object has no len()");
  }
  return PyValue::from_int(static_cast<int64_t>(n));
}

// The span points straight at the caller's arg, so it is valid only for the duration of the call.
PyResult<PyValue> call_value(const PyValue& function, const PyValue& arg) {
  if (!function.is(PyValueTag::Function)) return type_error("object is not callable");
  return function.cell<PyFunction>().call(std::span<const PyValue>(&arg, 1));
}

}  // namespace ov::py
