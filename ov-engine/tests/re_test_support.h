// Builders and printers shared by the regular-expression tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "py/repr.h"
#include "pyre/re_compile.h"

namespace ov::pyre::testing {

using py::PyValue;

inline PyValue I(int64_t i) { return PyValue::from_int(i); }
inline PyValue S(std::string_view s) { return py::make_str(s); }

// The value's repr, or the error's debug text.
inline std::string repr_of(const py::PyResult<PyValue>& r) {
  return r.failed() ? r.error().debug_text() : py::value_repr(r.value());
}

// The compiled pattern; a pattern that does not compile fails the test.
inline PyValue compiled(std::string_view pattern) {
  auto r = re_compile(pattern);
  if (r.failed()) ADD_FAILURE() << pattern << ": " << r.error().debug_text();
  return r.ok() ? r.value() : PyValue();
}

}  // namespace ov::pyre::testing
