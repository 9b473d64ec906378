/*
 * Produces the str() and repr() texts of script values. value_repr switches on the tag, and the
 * container writers call it again for their items, so nested values always appear in repr form.
 * Lists, sets and dicts register themselves in a per-thread stack while they are being written,
 * which is how a container that holds itself ends instead of recursing forever.
 */
#include "py/repr.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "num/number_text.h"
#include "py/exact_cells.h"
#include "py/hooks.h"

namespace ov::py {

namespace {

// Containers being written on this thread: a container met again inside itself is
// written as Python does, "[...]" or "{...}".
thread_local std::vector<const Cell*> open_containers;

// Registers a container for the length of one writer call. Only the guard that pushed a cell pops
// it, and guards must end in reverse order of creation, since the destructor removes whatever is
// last. A list that appears twice side by side is written in full both times, because the first
// guard has ended by then.
class ContainerGuard {
 public:
  explicit ContainerGuard(const PyValue& v) : cell_(&v.cell<Cell>()) {
    recursive_ = std::find(open_containers.begin(), open_containers.end(), cell_) !=
                 open_containers.end();
    if (!recursive_) open_containers.push_back(cell_);
  }
  ~ContainerGuard() {
    if (!recursive_) open_containers.pop_back();
  }
  bool recursive() const { return recursive_; }

 private:
  const Cell* cell_;
  bool recursive_;
};

void append_int(std::string& out, int64_t i) {
  // The longest int64 text is 20 characters with its sign, so to_chars cannot run out of room and
  // ec needs no check.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, i);
  out.append(buf, end);
}

void append_items(std::string& out, const std::vector<PyValue>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += value_repr(items[i]);
  }
}

std::string bigint_repr(const num::BigInt& n) {
  num::TextResult text = num::bigint_to_decimal(n);
  if (text.ok()) return std::move(text.text);
  // Used when the decimal conversion reports failure. The bit count ignores the sign, so 2^100 and
  // its negative would both show 101 bits.
  return "<int of " + std::to_string(mpz_sizeinbase(n.get_mpz_t(), 2)) + " bits>";
}

std::string list_repr(const PyValue& v) {
  ContainerGuard guard(v);
  // The check comes before the borrow, so a list met inside itself returns without borrowing its
  // cell a second time.
  if (guard.recursive()) return "[...]";
  ReadBorrow borrow(list_cell(v));
  std::string out = "[";
  append_items(out, list_cell(v).items);
  return out + "]";
}

std::string set_repr(const PyValue& v) {
  ContainerGuard guard(v);
  if (guard.recursive()) return "{...}";
  ReadBorrow borrow(list_cell(v));
  // Sets keep their items in a list cell. An empty one needs its own wording, since "{}" is the
  // text of an empty dict.
  if (list_cell(v).items.empty()) return "set()";
  std::string out = "{";
  append_items(out, list_cell(v).items);
  return out + "}";
}

// Tuples are not registered, so a cycle through one is cut at the list, set or dict on it: a list
// holding a tuple of itself is written [([...],)].
std::string tuple_repr(const PyValue& v) {
  const std::vector<PyValue>& items = tuple_cell(v).items;
  std::string out = "(";
  append_items(out, items);
  return out + (items.size() == 1 ? ",)" : ")");
}

std::string dict_repr(const PyValue& v) {
  ContainerGuard guard(v);
  if (guard.recursive()) return "{...}";
  ReadBorrow borrow(dict_cell(v));
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : dict_cell(v).items) {
    if (!first) out += ", ";
    first = false;
    out += value_repr(key);
    out += ": ";
    out += value_repr(value);
  }
  return out + "}";
}

std::string fraction_string(const num::Rational& q) {
  if (q.get_den() == 1) return q.get_num().get_str();
  return q.get_num().get_str() + "/" + q.get_den().get_str();
}

}  // namespace

// Only the outermost value gets the str() form: a list holding the fraction 1/3 still shows
// Fraction(1, 3).
std::string value_to_string(const PyValue& v) {
  if (v.is(PyValueTag::Str)) return str_text(v);
  if (v.is(PyValueTag::Fraction)) return fraction_string(fraction_of(v));
  return value_repr(v);
}

std::string value_repr(const PyValue& v) {
  switch (v.tag()) {
    case PyValueTag::None: return "None";
    case PyValueTag::Bool: return v.as_bool() ? "True" : "False";
    case PyValueTag::Int: {
      std::string out;
      append_int(out, v.as_int());
      return out;
    }
    case PyValueTag::BigInt: return bigint_repr(bigint_of(v));
    case PyValueTag::Float: return num::float_repr(v.as_float());
    case PyValueTag::Complex: return num::complex_repr(v.real(), v.imag());
    case PyValueTag::Fraction: {
      const num::Rational& q = fraction_of(v);
      return "Fraction(" + q.get_num().get_str() + ", " + q.get_den().get_str() + ")";
    }
    case PyValueTag::Str: return num::str_repr(str_text(v));
    case PyValueTag::List: return list_repr(v);
    case PyValueTag::Tuple: return tuple_repr(v);
    case PyValueTag::Dict: return dict_repr(v);
    case PyValueTag::Set: return set_repr(v);
    case PyValueTag::Function: return "<function>";
    case PyValueTag::Pattern: return pattern_repr(v);
    case PyValueTag::Match: return match_repr(v);
    case PyValueTag::Expr: return expr_to_string(v);
    case PyValueTag::Poly: return poly_repr(v);
    // The value passes through a double, so digits beyond double precision do not appear.
    case PyValueTag::Mpf: return "mpf('" + num::float_repr(mpf_to_f64(v)) + "')";
  }
  return "";
}

}  // namespace ov::py
