/*
 * Runs a pattern once over a text and answers questions about the match it gives. re_search turns
 * the script's character position into bytes, picks the compiled form to run and lets the engine
 * fill a vector of byte spans, which moves into a new match value. Group queries resolve a key to
 * a group number, then index those spans; only the start, end and span queries count characters.
 */
#include "pyre/re_match.h"

#include "unicode/unicode.h"

namespace ov::pyre {

size_t byte_offset_of_position(std::string_view text, int64_t pos) {
  // Must come before the cast: -1 as a size_t would be a huge position and land at the end of the
  // text.
  if (pos <= 0) return 0;
  return unicode::byte_offset_of(text, static_cast<size_t>(pos));
}

py::PyResult<py::PyValue> re_search(const py::PyValue& pattern, ReMode mode,
                                    const py::PyValue& text, int64_t pos) {
  const RePattern& record = pattern_record(pattern);
  const std::string_view subject = py::str_text(text);
  std::vector<GroupSpan> groups(record.group_count + 1);
  const size_t start = mode == ReMode::FullMatch ? 0 : byte_offset_of_position(subject, pos);

  bool found = false;
  // Also taken for a negative pos, and for any pos on an empty text, since both come out as byte
  // 0.
  if (start == 0) {
    const ReForm form = mode == ReMode::Search  ? ReForm::Search
                        : mode == ReMode::Match ? ReForm::Match
                                                : ReForm::FullMatch;
    PY_TRY(found, record.form(form).find(subject, 0, false, groups));
  } else {
    // From a later position only the search form can run ('\A' in the anchored
    // forms never matches past the start). A match must begin at the start
    // position itself, which the engine checks directly instead of searching on.
    const bool anchored = mode == ReMode::Match;
    PY_TRY(found, record.form(ReForm::Search).find(subject, start, anchored, groups));
  }
  if (!found) return py::PyValue();

  // The spans are only offsets, so the match keeps the text to cut groups from and the pattern for
  // group names and count.
  auto* match = new ReMatch;
  match->pattern = pattern;
  match->text = text;
  match->groups = std::move(groups);
  return py::PyValue::adopt(py::PyValueTag::Match, match);
}

// Copies the spans, where re_search moves its own: regex_sub passes a view into its match list,
// and a replacement function may keep the match longer than that list lives.
py::PyValue make_match_value(const py::PyValue& pattern, const py::PyValue& text,
                             std::span<const GroupSpan> groups) {
  auto* match = new ReMatch;
  match->pattern = pattern;
  match->text = text;
  match->groups.assign(groups.begin(), groups.end());
  return py::PyValue::adopt(py::PyValueTag::Match, match);
}

py::PyResult<uint32_t> match_group_index(const ReMatch& match, const py::PyValue& key) {
  const RePattern& pattern = match.pattern_record();
  if (key.is(py::PyValueTag::Str)) {
    if (auto number = pattern.group_number(py::str_text(key))) return *number;
    return py::index_error();
  }
  // With two groups, 0 to 2 pass and 3 fails. The sign is tested first because the cast would turn
  // -1 into 4294967295.
  if (key.is(py::PyValueTag::Int) && key.as_int() >= 0 && key.as_int() <= pattern.group_count) {
    return static_cast<uint32_t>(key.as_int());
  }
  return py::index_error();
}

// g is not checked here, so it must come from match_group_index or a loop bounded by the group
// count.
py::PyValue group_text(const ReMatch& match, uint32_t g) {
  const GroupSpan span = match.groups[g];
  // Such a group starts at SIZE_MAX, where substr would throw. An empty group is still taken and
  // gives ''.
  if (!span.taken()) return py::PyValue();
  return py::make_str(match.text_view().substr(span.start, span.end - span.start));
}

py::PyResult<py::PyValue> match_group(const py::PyValue& match, const py::PyValue& key) {
  const ReMatch& record = match_record(match);
  PY_TRY(uint32_t g, match_group_index(record, key));
  return group_text(record, g);
}

int64_t group_start_char(const ReMatch& match, uint32_t g) {
  const GroupSpan span = match.groups[g];
  if (!span.taken()) return -1;
  return static_cast<int64_t>(unicode::code_point_index_of(match.text_view(), span.start));
}

int64_t group_end_char(const ReMatch& match, uint32_t g) {
  const GroupSpan span = match.groups[g];
  if (!span.taken()) return -1;
  return static_cast<int64_t>(unicode::code_point_index_of(match.text_view(), span.end));
}

std::pair<int64_t, int64_t> group_span_chars(const ReMatch& match, uint32_t g) {
  const GroupSpan span = match.groups[g];
  if (!span.taken()) return {-1, -1};
  const std::string_view text = match.text_view();
  const auto start = static_cast<int64_t>(unicode::code_point_index_of(text, span.start));
  // Counts only inside the group and adds that to start. In 'éa1' a group over 'a1' is bytes 2 to
  // 4: start 1, length 2, so (1, 3).
  const auto length =
      static_cast<int64_t>(unicode::count_code_points(text.substr(span.start, span.end - span.start)));
  return {start, start + length};
}

}  // namespace ov::pyre
