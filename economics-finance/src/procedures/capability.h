// How a capability is bound into the model runner: its compute body, the inputs it
// takes in parameter order with the defaults of the optional ones, and how its
// result is checked.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/model.h"
#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

// A compute body: validates its inputs, computes, returns the result dict or the
// first error met.
using ComputeBody = PyResult<PyValue> (*)(std::span<const PyValue> args);

// Measures a capability's residual its own way (in place of re-running the body and
// comparing): `first` is the result dict, `args` the inputs read back afresh.
using ResidualFn = PyResult<PyValue> (*)(const PyValue& first, std::span<const PyValue> args);

// Computes and checks a capability on its own, in place of body and check wrapper:
// `args` as the runner read them, `inputs` the given inputs for the check.
using RunFn = ov::ProcedureResult (*)(std::span<const PyValue> args,
                                      const ov::CoercedInputs& inputs);

// The value that stands for an absent optional input.
struct Default {
  enum class Kind : uint8_t { Required, None, Int, Float, Str };
  Kind kind = Kind::Required;
  int64_t i = 0;
  double f = 0.0;
  const char* s = nullptr;

  PyValue make() const;  // a new value of the stated type
};

constexpr Default required() { return {}; }
constexpr Default or_none() { return {Default::Kind::None}; }
constexpr Default or_int(int64_t i) { return {Default::Kind::Int, i}; }
constexpr Default or_float(double f) { return {Default::Kind::Float, 0, f}; }
constexpr Default or_str(const char* s) { return {Default::Kind::Str, 0, 0.0, s}; }

struct Param {
  std::string_view name;
  Default fallback;
  bool is_required() const { return fallback.kind == Default::Kind::Required; }
};

struct Capability {
  std::string_view key;
  ComputeBody body;
  std::span<const Param> params;  // in the body's parameter order
  ResidualFn residual = nullptr;  // null: re-run the body and compare
  RunFn run = nullptr;            // set only for capabilities the runner computes itself
};

}  // namespace ef
