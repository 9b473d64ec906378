// The script value: a one-byte tag and at most two words of payload.
//
//   tag (1 byte) | payload (16 bytes)
//   None         | -
//   Bool         | b
//   Int          | i (int64)
//   Float        | f (double)
//   Complex      | c[0] real, c[1] imaginary
//   every other  | cell: a reference-counted heap cell of the tag's type
//
// Numbers never allocate. Copying a value shares its cell (the count is not atomic:
// values never cross threads), so a mutation is seen through every copy, as with
// Python object identity.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "py/result.h"

namespace ov::py {

enum class PyValueTag : uint8_t {
#define X(name, type_name) name,
#include "py/tags.inc"
#undef X
};

// The runtime's type name of a tag: "int" for both integer tags.
const char* type_name(PyValueTag tag);

// Every heap payload begins with its reference count.
struct Cell {
  uint64_t refs = 1;
};

class PyValue {
 public:
  PyValue() : tag_(PyValueTag::None) { u_.i = 0; }
  PyValue(const PyValue& other) : tag_(other.tag_), u_(other.u_) {
    if (is_heap()) ++u_.cell->refs;
  }
  PyValue(PyValue&& other) noexcept : tag_(other.tag_), u_(other.u_) {
    other.tag_ = PyValueTag::None;
  }
  PyValue& operator=(PyValue other) noexcept {
    std::swap(tag_, other.tag_);
    std::swap(u_, other.u_);
    return *this;
  }
  ~PyValue() {
    if (is_heap()) release();
  }

  static PyValue from_bool(bool b) {
    PyValue v(PyValueTag::Bool);
    v.u_.b = b;
    return v;
  }
  static PyValue from_int(int64_t i) {
    PyValue v(PyValueTag::Int);
    v.u_.i = i;
    return v;
  }
  static PyValue from_float(double f) {
    PyValue v(PyValueTag::Float);
    v.u_.f = f;
    return v;
  }
  static PyValue from_complex(double re, double im) {
    PyValue v(PyValueTag::Complex);
    v.u_.c[0] = re;
    v.u_.c[1] = im;
    return v;
  }
  // Takes over one reference to `cell`, which must be of the tag's cell type.
  static PyValue adopt(PyValueTag tag, Cell* cell) {
    PyValue v(tag);
    v.u_.cell = cell;
    return v;
  }

  PyValueTag tag() const { return tag_; }
  bool is(PyValueTag tag) const { return tag_ == tag; }
  bool is_none() const { return tag_ == PyValueTag::None; }
  // bool or 64-bit int: the kinds that take the inline integer fast paths.
  bool is_small_int() const { return tag_ == PyValueTag::Bool || tag_ == PyValueTag::Int; }
  // bool, int (either width) or float.
  bool is_real_number() const {
    return tag_ == PyValueTag::Bool || tag_ == PyValueTag::Int || tag_ == PyValueTag::BigInt ||
           tag_ == PyValueTag::Float;
  }
  bool is_heap() const {
    return tag_ == PyValueTag::BigInt || tag_ >= PyValueTag::Fraction;
  }

  bool as_bool() const { return u_.b; }
  // The value of a bool or 64-bit int.
  int64_t small_int() const { return tag_ == PyValueTag::Bool ? int64_t{u_.b} : u_.i; }
  int64_t as_int() const { return u_.i; }
  double as_float() const { return u_.f; }
  double real() const { return u_.c[0]; }
  double imag() const { return u_.c[1]; }

  // The cell of a heap value, as its concrete type.
  template <class T>
  T& cell() const {
    return *static_cast<T*>(u_.cell);
  }
  // Identity of heap values (the same cell).
  bool same_cell(const PyValue& other) const {
    return tag_ == other.tag_ && is_heap() && u_.cell == other.u_.cell;
  }

 private:
  explicit PyValue(PyValueTag tag) : tag_(tag) {}
  void release();

  PyValueTag tag_;
  union Payload {
    bool b;
    int64_t i;
    double f;
    double c[2];
    Cell* cell;
  } u_;
};

static_assert(sizeof(PyValue) == 24, "a script value is a tag and two words");

// Runs when a list, set or dict is reached again through its own contents while
// it is being written: an internal defect, never a script error.
[[noreturn]] void borrow_conflict();

// Items of a list or a set (a set keeps its items unique by equality, in
// first-insertion order). `borrow` is 0 when free, the number of readers, or -1
// while one writer holds the cell.
struct PyList : Cell {
  int64_t borrow = 0;
  std::vector<PyValue> items;
};

struct PyTuple : Cell {
  std::vector<PyValue> items;
};

// Insertion-ordered pairs, looked up by equality without hashing.
struct PyDict : Cell {
  int64_t borrow = 0;
  std::vector<std::pair<PyValue, PyValue>> items;
};

struct PyStr : Cell {
  std::string text;  // UTF-8
};

// Base of the payloads defined by the library modules (function, pattern, match,
// expression, polynomial, high-precision float).
struct ObjectCell : Cell {
  virtual ~ObjectCell() = default;
};

// A callable value; the runtime calls it with exactly one argument.
struct PyFunction : ObjectCell {
  virtual PyResult<PyValue> call(std::span<const PyValue> args) = 0;
};

// Holds a reader's borrow of a list, set or dict cell for one scope.
template <class C>
class ReadBorrow {
 public:
  explicit ReadBorrow(C& cell) : cell_(cell) {
    if (cell_.borrow < 0) borrow_conflict();
    ++cell_.borrow;
  }
  ~ReadBorrow() { --cell_.borrow; }
  ReadBorrow(const ReadBorrow&) = delete;
  ReadBorrow& operator=(const ReadBorrow&) = delete;

 private:
  C& cell_;
};

// Holds the one writer's borrow of a list, set or dict cell for one scope.
template <class C>
class WriteBorrow {
 public:
  explicit WriteBorrow(C& cell) : cell_(cell) {
    if (cell_.borrow != 0) borrow_conflict();
    cell_.borrow = -1;
  }
  ~WriteBorrow() { cell_.borrow = 0; }
  WriteBorrow(const WriteBorrow&) = delete;
  WriteBorrow& operator=(const WriteBorrow&) = delete;

 private:
  C& cell_;
};

// Constructors; each value owns one new reference.
PyValue make_str(std::string_view utf8);
PyValue make_str(std::string&& utf8);
inline PyValue make_str(const char* utf8) { return make_str(std::string_view(utf8)); }
PyValue make_list(std::vector<PyValue> items);
PyValue make_set(std::vector<PyValue> unique_items);  // caller guarantees uniqueness
PyValue make_tuple(std::vector<PyValue> items);
PyValue make_dict(std::vector<std::pair<PyValue, PyValue>> distinct_pairs);
PyValue make_float_list(std::span<const double> values);

// A function value that calls `f(std::span<const PyValue>) -> PyResult<PyValue>`.
template <class F>
PyValue make_function(F f) {
  struct Closure final : PyFunction {
    explicit Closure(F fn) : fn(std::move(fn)) {}
    PyResult<PyValue> call(std::span<const PyValue> args) override { return fn(args); }
    F fn;
  };
  return PyValue::adopt(PyValueTag::Function, new Closure(std::move(f)));
}

// Accessors for the common cells.
inline const std::string& str_text(const PyValue& v) { return v.cell<PyStr>().text; }
inline PyList& list_cell(const PyValue& v) { return v.cell<PyList>(); }
inline PyTuple& tuple_cell(const PyValue& v) { return v.cell<PyTuple>(); }
inline PyDict& dict_cell(const PyValue& v) { return v.cell<PyDict>(); }

inline PyValue value_clone(const PyValue& v) { return v; }

}  // namespace ov::py
