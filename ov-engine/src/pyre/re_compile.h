// Compiled patterns (the payload of re.Pattern values) and the per-thread
// cache that compiles each pattern text once per thread.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "py/value.h"
#include "pyre/re_engine.h"

namespace ov::pyre {

// The three ways a pattern is run. The anchored forms are compiled up front so
// matching never compiles.
enum class ReForm : uint8_t {
  Search,     // the translated text
  Match,      // \A(?:<translated>)
  FullMatch,  // \A(?:<translated>)\z
};

// Immutable once built; shared by every value and cache entry that holds it.
struct RePattern final : py::ObjectCell {
  std::string text;                      // as the script wrote it, before translation
  std::array<ReProgram, 3> forms;        // indexed by ReForm
  std::vector<GroupName> group_names;    // by increasing group number
  uint32_t group_count = 0;              // group 0 not counted

  const ReProgram& form(ReForm f) const { return forms[static_cast<size_t>(f)]; }
  // The number of the first group with this exact name; nothing when none has it.
  std::optional<uint32_t> group_number(std::string_view name) const;
};

// The re.Pattern value of a pattern text in Python syntax, from the calling
// thread's cache, compiling (and caching) it on first use. Fails, caching
// nothing, with Other "re.error: <detail>" for a text the engine rejects or one
// that ends in a lone backslash.
py::PyResult<py::PyValue> re_compile(std::string_view text);

inline const RePattern& pattern_record(const py::PyValue& pattern) {
  assert(pattern.is(py::PyValueTag::Pattern) && "a re.Pattern value is required");
  return pattern.cell<RePattern>();
}

}  // namespace ov::pyre
