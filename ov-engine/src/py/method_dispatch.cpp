// call_method: the receiver's tag picks its table; the shared argument readers.
#include "py/methods.h"

#include <string>

#include "pyre/re_methods.h"

namespace ov::py {

PyResult<PyValue> call_method(const PyValue& receiver, std::string_view name,
                              std::span<const PyValue> args) {
  // The tag alone decides, before the name is looked at. A kind without a case here lands in
  // default, where every method name gives the unsupported error.
  switch (receiver.tag()) {
    case PyValueTag::Str: return str_method(receiver, name, args);
    case PyValueTag::List: return list_method(receiver, name, args);
    case PyValueTag::Tuple: return tuple_method(receiver, name, args);
    case PyValueTag::Dict: return dict_method(receiver, name, args);
    case PyValueTag::Set: return set_method(receiver, name, args);
    case PyValueTag::Pattern: return pyre::pattern_method(receiver, name, args);
    case PyValueTag::Match: return pyre::match_method(receiver, name, args);
    case PyValueTag::Expr: return expr_method(receiver, name, args);
    case PyValueTag::Poly: return poly_method(receiver, name, args);
    // None, the numbers, functions and mpf have no methods at all.
    default: return unsupported_error("method ." + std::string(name));
  }
}

PyError missing_argument(std::string_view method) {
  return type_error(std::string(method) + "() missing an argument");
}

PyResult<PyValue> method_arg(std::span<const PyValue> args, std::size_t index,
                             std::string_view method) {
  // Callers ask for an index without counting first: insert(5) asks for index 1 of 1 argument and
  // gets "insert() missing an argument".
  if (index >= args.size()) return missing_argument(method);
  return value_clone(args[index]);
}

// Unlike method_arg this clones nothing, and its errors do not name the method. The count is
// checked before the kind, because args[index] past the end is undefined behaviour.
PyResult<std::string_view> str_method_arg(std::span<const PyValue> args, std::size_t index) {
  if (index >= args.size()) return type_error("missing argument");
  if (!args[index].is(PyValueTag::Str)) return type_error("a str is required");
  return std::string_view(str_text(args[index]));
}

}  // namespace ov::py
