// Method calls by name: receiver.name(arg, ...) in a compiled procedure is one call
// of call_method. There is no attribute lookup and no method object: the receiver's
// kind picks a fixed table of names and the matching body runs at once.
//
// Arguments are positional only and borrowed; bodies clone what they keep.
// Arguments beyond those a method reads are ignored. Nothing here ticks the work
// limit.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "py/value.h"

namespace ov::py {

// receiver.name(*args). A name the receiver's kind does not have is an Unsupported
// error: "str.{}", "method set.{}", "re.{}", "expression method .{}",
// "polynomial method .{}", and "method .{}" for lists, tuples, dicts and the kinds
// without methods (None, numbers, functions, mpf). Never declines.
PyResult<PyValue> call_method(const PyValue& receiver, std::string_view name,
                              std::span<const PyValue> args);

// A copy of args[index]; Type "{name}() missing an argument" (e.g. "get() missing
// an argument") when there are too few arguments.
PyResult<PyValue> method_arg(std::span<const PyValue> args, std::size_t index,
                             std::string_view method);

// The error method_arg gives for a missing argument of `method`.
PyError missing_argument(std::string_view method);

// The text of args[index], which must be a str: Type "missing argument" when there
// are too few arguments, Type "a str is required" for any other kind (None
// included). The view points into the argument, so it lives as long as args.
PyResult<std::string_view> str_method_arg(std::span<const PyValue> args, std::size_t index);

// ---- The tables of each receiver kind; call_method picks one by tag ----

PyResult<PyValue> str_method(const PyValue& s, std::string_view name,
                             std::span<const PyValue> args);
PyResult<PyValue> list_method(const PyValue& list, std::string_view name,
                              std::span<const PyValue> args);
PyResult<PyValue> tuple_method(const PyValue& tuple, std::string_view name,
                               std::span<const PyValue> args);
PyResult<PyValue> dict_method(const PyValue& dict, std::string_view name,
                              std::span<const PyValue> args);
PyResult<PyValue> set_method(const PyValue& set, std::string_view name,
                             std::span<const PyValue> args);
PyResult<PyValue> expr_method(const PyValue& expr, std::string_view name,
                              std::span<const PyValue> args);
PyResult<PyValue> poly_method(const PyValue& poly, std::string_view name,
                              std::span<const PyValue> args);

}  // namespace ov::py
