// Method calls on re.Pattern and re.Match values, reached from call_method.
#pragma once

#include <span>
#include <string_view>

#include "py/value.h"

namespace ov::pyre {

// pattern.search / match / sub / split / findall; Unsupported "re.{}" for any other
// name.
py::PyResult<py::PyValue> pattern_method(const py::PyValue& pattern, std::string_view name,
                                         std::span<const py::PyValue> args);

// match.group / groups / start / end / span; Unsupported "Match.{}" for any other
// name.
py::PyResult<py::PyValue> match_method(const py::PyValue& match, std::string_view name,
                                       std::span<const py::PyValue> args);

}  // namespace ov::pyre
