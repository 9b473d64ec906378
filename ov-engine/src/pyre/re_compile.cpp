/*
 * Serves compiled patterns from a per-thread map; on a miss the text is translated, compiled in
 * three forms and stored under its original spelling.
 */
#include "pyre/re_compile.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "pyre/re_translate.h"

namespace ov::pyre {
namespace {

// Transparent, so a lookup by string_view builds no temporary string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Pattern text (exact bytes, untranslated) to its re.Pattern value. Unbounded:
// the procedures use a handful of fixed patterns, and an entry lives until its
// thread ends.
using PatternCache = std::unordered_map<std::string, py::PyValue, TextHash, std::equal_to<>>;

PatternCache& thread_cache() {
  thread_local PatternCache cache;
  return cache;
}

py::PyResult<py::PyValue> compile_uncached(std::string_view text) {
  PY_TRY(std::string translated, translate_pattern(text));
  // The non-capturing group keeps a whole alternation under the anchor (a|b gives \A(?:a|b)) and
  // shifts no group numbers, so the search form's group data fits all three.
  const std::string wrapped = "\\A(?:" + translated + ")";
  PY_TRY(ReProgram search, ReProgram::compile(translated));
  PY_TRY(ReProgram match, ReProgram::compile(wrapped));
  PY_TRY(ReProgram full_match, ReProgram::compile(wrapped + "\\z"));

  auto* pattern = new RePattern;
  pattern->text = std::string(text);
  // Group data is read before search is moved into forms, which leaves it with a null code.
  pattern->group_count = search.group_count();
  pattern->group_names = search.group_names();
  pattern->forms = {std::move(search), std::move(match), std::move(full_match)};
  return py::PyValue::adopt(py::PyValueTag::Pattern, pattern);
}

}  // namespace

std::optional<uint32_t> RePattern::group_number(std::string_view name) const {
  for (const GroupName& g : group_names) {
    if (g.name == name) return g.number;
  }
  return std::nullopt;
}

py::PyResult<py::PyValue> re_compile(std::string_view text) {
  if (auto hit = thread_cache().find(text); hit != thread_cache().end()) return hit->second;
  PY_TRY(py::PyValue pattern, compile_uncached(text));
  // The key is an owned copy, as the entry can outlive the caller's text.
  thread_cache().emplace(std::string(text), pattern);
  return pattern;
}

}  // namespace ov::pyre
