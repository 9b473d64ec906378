// The module functions procedures call with a pattern text, as in Python:
// re.search(r'\d+', s) is pyre::re::search(R"(\d+)", s). Each compiles through
// the per-thread cache and then behaves exactly as the pattern method of the
// same name. Failures: the compile error ("re.error: ..."), Type "a str is
// required" for a text argument that is not a str, then the method's own errors.
#pragma once

#include <cstdint>
#include <string_view>

#include "py/value.h"

namespace ov::pyre::re {

// re.compile(pattern): the cached re.Pattern value.
py::PyResult<py::PyValue> compile(std::string_view pattern);
// re.search / re.match(pattern, text): a re.Match value or None.
py::PyResult<py::PyValue> search(std::string_view pattern, const py::PyValue& text);
py::PyResult<py::PyValue> match(std::string_view pattern, const py::PyValue& text);
// re.sub(pattern, repl, text): every match replaced (repl a str template or a function).
py::PyResult<py::PyValue> sub(std::string_view pattern, const py::PyValue& repl,
                              const py::PyValue& text);
// re.split(pattern, text, maxsplit): maxsplit < 1 splits at every match.
py::PyResult<py::PyValue> split(std::string_view pattern, const py::PyValue& text,
                                int64_t maxsplit = 0);
// re.findall(pattern, text).
py::PyResult<py::PyValue> findall(std::string_view pattern, const py::PyValue& text);

}  // namespace ov::pyre::re
