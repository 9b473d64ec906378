// Methods of dict receivers. Keys are found by a linear scan with value_eq in
// insertion order (1, 1.0 and True are one key). get is the hottest method of the
// procedures: one name compare, one scan, one clone.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "py/compare.h"
#include "py/method_table.h"
#include "py/methods.h"
#include "py/repr.h"
#include "py/subscript.h"

namespace ov::py {

namespace {

enum class DictMethod { Get, Pop, Keys, Values, Items, Update, Copy, Clear };

constexpr auto kDictMethods = make_method_table<DictMethod>({
    {"get", DictMethod::Get},       {"pop", DictMethod::Pop},
    {"keys", DictMethod::Keys},     {"values", DictMethod::Values},
    {"items", DictMethod::Items},   {"update", DictMethod::Update},
    {"copy", DictMethod::Copy},     {"clear", DictMethod::Clear},
});

using Pairs = std::vector<std::pair<PyValue, PyValue>>;

std::optional<size_t> find_key(const Pairs& pairs, const PyValue& key) {
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (value_eq(pairs[i].first, key)) return i;
  }
  return std::nullopt;
}

// get(key[, default]): the value of the first equal key, else the default or None.
PyResult<PyValue> dict_get(PyDict& cell, std::span<const PyValue> args) {
  if (args.empty()) return missing_argument("get");
  {
    ReadBorrow borrow(cell);
    if (const std::optional<size_t> at = find_key(cell.items, args[0])) {
      return cell.items[*at].second;
    }
  }
  return args.size() >= 2 ? args[1] : PyValue();
}

// pop(key[, default]): removes the pair; a missing key without default is a Key
// error carrying the key's repr.
PyResult<PyValue> dict_pop(PyDict& cell, std::span<const PyValue> args) {
  if (args.empty()) return missing_argument("pop");
  std::optional<size_t> at;
  {
    ReadBorrow borrow(cell);
    at = find_key(cell.items, args[0]);
  }
  if (!at) {
    if (args.size() >= 2) return args[1];
    return key_error(value_repr(args[0]));
  }
  std::pair<PyValue, PyValue> removed;  // released after the writer's borrow ends
  WriteBorrow borrow(cell);
  removed = std::move(cell.items[*at]);
  cell.items.erase(cell.items.begin() + static_cast<std::ptrdiff_t>(*at));
  return std::move(removed.second);
}

// update(other): each pair of other, in its order, stored as d[k] = v would store
// it. The pairs are copied first, so d.update(d) is allowed (and changes nothing).
PyResult<PyValue> dict_update(const PyValue& dict, std::span<const PyValue> args) {
  PY_TRY(const PyValue other, method_arg(args, 0, "update"));
  if (!other.is(PyValueTag::Dict)) return unsupported_error("dict.update with a non-dict");
  Pairs pairs;
  {
    ReadBorrow borrow(dict_cell(other));
    pairs = dict_cell(other).items;
  }
  for (auto& [key, value] : pairs) PY_CHECK(set_item(dict, key, std::move(value)));
  return PyValue();
}

// keys(), values() and items() as new lists, not views.
template <class Pick>
PyValue list_of_pairs(PyDict& cell, Pick pick) {
  std::vector<PyValue> out;
  ReadBorrow borrow(cell);
  out.reserve(cell.items.size());
  for (const auto& pair : cell.items) out.push_back(pick(pair));
  return make_list(std::move(out));
}

}  // namespace

PyResult<PyValue> dict_method(const PyValue& dict, std::string_view name,
                              std::span<const PyValue> args) {
  const std::optional<DictMethod> method = kDictMethods.find(name);
  if (!method) return unsupported_error("method ." + std::string(name));
  PyDict& cell = dict_cell(dict);
  using Pair = std::pair<PyValue, PyValue>;
  switch (*method) {
    case DictMethod::Get: return dict_get(cell, args);
    case DictMethod::Pop: return dict_pop(cell, args);
    case DictMethod::Keys: return list_of_pairs(cell, [](const Pair& p) { return p.first; });
    case DictMethod::Values: return list_of_pairs(cell, [](const Pair& p) { return p.second; });
    case DictMethod::Items:
      return list_of_pairs(cell, [](const Pair& p) { return make_tuple({p.first, p.second}); });
    case DictMethod::Update: return dict_update(dict, args);
    case DictMethod::Copy: {
      ReadBorrow borrow(cell);
      return make_dict(cell.items);
    }
    case DictMethod::Clear: {
      Pairs released;
      WriteBorrow borrow(cell);
      released.swap(cell.items);
      return PyValue();
    }
  }
  return unsupported_error("method ." + std::string(name));  // not reached
}

}  // namespace ov::py
