// One run of a pattern over a text, and the re.Match values it gives.
//
// The engine works in byte offsets; the script sees character (code point)
// indices. Positions entering from the script are turned into bytes at once;
// positions leaving are counted back only when asked for (start, end, span).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "py/value.h"
#include "pyre/re_compile.h"
#include "pyre/re_engine.h"

namespace ov::pyre {

// Immutable payload of a re.Match value.
struct ReMatch final : py::ObjectCell {
  py::PyValue pattern;            // the re.Pattern that matched: group count and names
  py::PyValue text;               // the whole searched str, not cut at the start position
  std::vector<GroupSpan> groups;  // group 0 first, group_count + 1 entries, bytes into text

  const RePattern& pattern_record() const { return pyre::pattern_record(pattern); }
  std::string_view text_view() const { return py::str_text(text); }
};

inline const ReMatch& match_record(const py::PyValue& match) {
  assert(match.is(py::PyValueTag::Match) && "a re.Match value is required");
  return match.cell<ReMatch>();
}

enum class ReMode : uint8_t { Search, Match, FullMatch };

// The byte offset of a character position from the script: negative means 0,
// beyond the text means its end.
size_t byte_offset_of_position(std::string_view text, int64_t pos);

// Runs `pattern` (a re.Pattern value) over `text` (a str value) once:
//   Search    the leftmost match at or after character pos
//   Match     a match starting exactly at character pos
//   FullMatch a match of the whole text (pos is not used)
// '\A' and '^' refer to the start of the whole text whatever pos is. Gives a
// re.Match value, None when nothing matches, or Other "re.error: ..." when the
// engine gives up.
py::PyResult<py::PyValue> re_search(const py::PyValue& pattern, ReMode mode,
                                    const py::PyValue& text, int64_t pos);

// A re.Match value over `text` (a str value) with these group spans.
py::PyValue make_match_value(const py::PyValue& pattern, const py::PyValue& text,
                             std::span<const GroupSpan> groups);

// The group that a key names: a str is a group name, an int (not a bool, not a
// big int) a number from 0 to the group count. Index error for anything else.
py::PyResult<uint32_t> match_group_index(const ReMatch& match, const py::PyValue& key);

// m[key] and m.group(key): the group's text, or None when it took no part.
py::PyResult<py::PyValue> match_group(const py::PyValue& match, const py::PyValue& key);

// The text of group g, or None when it took no part.
py::PyValue group_text(const ReMatch& match, uint32_t g);

// Character index of a group's start or end; -1 when it took no part.
int64_t group_start_char(const ReMatch& match, uint32_t g);
int64_t group_end_char(const ReMatch& match, uint32_t g);
// Both at once, counting the text once; (-1, -1) when it took no part.
std::pair<int64_t, int64_t> group_span_chars(const ReMatch& match, uint32_t g);

}  // namespace ov::pyre
