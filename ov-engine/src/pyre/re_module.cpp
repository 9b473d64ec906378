/*
 * Runs the regular-expression operations from a pattern's text instead of a compiled value. Apart
 * from compile, each function gets a re.Pattern from re_compile, checks that the text is a str,
 * and hands both to the worker that the pattern method also uses. No state is kept here.
 */
#include "pyre/re_module.h"

#include "pyre/re_compile.h"
#include "pyre/re_match.h"
#include "pyre/re_sub.h"

namespace ov::pyre::re {
namespace {

py::PyStatus require_str(const py::PyValue& text) {
  if (!text.is(py::PyValueTag::Str)) return py::type_error("a str is required");
  return py::Unit{};
}

}  // namespace

py::PyResult<py::PyValue> compile(std::string_view pattern) { return re_compile(pattern); }

py::PyResult<py::PyValue> search(std::string_view pattern, const py::PyValue& text) {
  PY_TRY(py::PyValue compiled, re_compile(pattern));
  // Checked after compiling, so when both arguments are bad the pattern's error is the one
  // reported, and before re_search, which reads the text as a str.
  PY_CHECK(require_str(text));
  return re_search(compiled, ReMode::Search, text, 0);
}

py::PyResult<py::PyValue> match(std::string_view pattern, const py::PyValue& text) {
  PY_TRY(py::PyValue compiled, re_compile(pattern));
  PY_CHECK(require_str(text));
  // Position 0 makes re_search run the Match form itself, not the search form held to a start
  // position.
  return re_search(compiled, ReMode::Match, text, 0);
}

py::PyResult<py::PyValue> sub(std::string_view pattern, const py::PyValue& repl,
                              const py::PyValue& text) {
  PY_TRY(py::PyValue compiled, re_compile(pattern));
  PY_CHECK(require_str(text));
  return regex_sub(compiled, repl, text);
}

py::PyResult<py::PyValue> split(std::string_view pattern, const py::PyValue& text,
                                int64_t maxsplit) {
  PY_TRY(py::PyValue compiled, re_compile(pattern));
  PY_CHECK(require_str(text));
  return regex_split(compiled, py::str_text(text), maxsplit);
}

py::PyResult<py::PyValue> findall(std::string_view pattern, const py::PyValue& text) {
  PY_TRY(py::PyValue compiled, re_compile(pattern));
  PY_CHECK(require_str(text));
  return regex_findall(compiled, py::str_text(text), 0);
}

}  // namespace ov::pyre::re
