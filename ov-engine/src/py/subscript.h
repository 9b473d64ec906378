// Container access: x[k] for reading and writing, x[a:b], len(x), the iterator
// behind a `for` loop, and the call of a function value.
//
// Positions (str, list and tuple subscripts, list assignment) take a bool or an
// int; a negative position counts from the end. Strs are indexed by character,
// never by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "py/value.h"

namespace ov::py {

// The state of one `for` loop. A list is walked in place: its length is read
// again at every step and no borrow is held between steps, so items appended by
// the loop body are visited. Every other iterable is collected when the loop
// starts, and later changes to it are not seen.
class PyIter {
 public:
  static PyIter walk_list(PyValue list);
  static PyIter over_values(std::vector<PyValue> values);

  // The next value, or nothing at the end.
  std::optional<PyValue> next();

 private:
  PyValue list_;  // the walked list; None in the collected form
  size_t next_index_ = 0;
  std::vector<PyValue> values_;
};

// A walk over a list, or the collected items of any other iterable; Type
// "object is not iterable" for a value without items.
PyResult<PyIter> make_iterator(const PyValue& v);
inline std::optional<PyValue> list_iter_next(PyIter& it) { return it.next(); }

// x[key]: a character of a str, an item of a list or tuple, a dict's value.
// Index for a position outside the container; Key (the key's repr) for a missing
// dict key; Type "object is not subscriptable" for other kinds.
PyResult<PyValue> get_item(const PyValue& container, const PyValue& key);

// x[key] = value on a list (existing positions only) or a dict (replaces the
// value of an equal key in place, else appends the pair). Type "object does not
// support item assignment" for other kinds. On failure the container is unchanged.
PyStatus set_item(const PyValue& container, const PyValue& key, PyValue value);

// x[start:stop] without a step; bounds are clamped, never an error. A str gives a
// str, a tuple a tuple, and a list, set or dict a list (of a dict's keys).
PyResult<PyValue> get_slice(const PyValue& container, std::optional<int64_t> start,
                            std::optional<int64_t> stop);

// len(x) as an int: characters of a str, items of a list, tuple or set, pairs of a
// dict. Type "object has no len()" for other kinds.
PyResult<PyValue> builtin_len(const PyValue& v);

// f(arg) of a function value; Type "object is not callable" for other kinds.
PyResult<PyValue> call_value(const PyValue& function, const PyValue& arg);

}  // namespace ov::py
