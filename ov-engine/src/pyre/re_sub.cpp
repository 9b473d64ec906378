/*
 * Finds successive matches of a pattern and builds the results of sub, split and findall from
 * them. regex_captures_all walks the text and stores each match's spans in one flat CaptureList.
 * Sub and split then copy the text between matches and put replacements or group texts in the
 * gaps, while findall turns each match into an item. The list is complete before a replacement
 * function is first called, so an engine failure comes before any call. Findall from a later
 * position walks by itself, under a different rule for empty matches.
 */
#include "pyre/re_sub.h"

#include <optional>
#include <string>

#include "py/repr.h"
#include "py/subscript.h"
#include "pyre/re_match.h"
#include "pyre/re_template.h"
#include "unicode/unicode.h"

namespace ov::pyre {
namespace {

// Where the search resumes after an empty match at `at`: past the character
// there, or one past the end of the text (which ends the walk).
size_t after_empty_match(std::string_view text, size_t at) {
  // The extra 1 puts the position past text.size(), which fails the callers' loop test; returning
  // at itself would find the same empty match forever.
  if (at >= text.size()) return at + 1;
  // Moves at over a whole character: in 'éa' an empty match at 0 resumes at byte 2, not inside the
  // 'é'.
  unicode::decode_next(text, at);
  return at;
}

std::string_view span_text(std::string_view text, GroupSpan span) {
  return text.substr(span.start, span.end - span.start);
}

py::PyValue findall_item(std::string_view text, std::span<const GroupSpan> groups) {
  auto text_of = [&](GroupSpan s) { return py::make_str(s.taken() ? span_text(text, s) : ""); };
  // The size counts group 0, so 1 means a pattern without groups and 2 a pattern with one.
  if (groups.size() == 1) return text_of(groups[0]);
  if (groups.size() == 2) return text_of(groups[1]);
  std::vector<py::PyValue> items;
  items.reserve(groups.size() - 1);
  for (size_t g = 1; g < groups.size(); ++g) items.push_back(text_of(groups[g]));
  return py::make_tuple(std::move(items));
}

// The replacement of a function repl for one match: str() of its result.
py::PyResult<std::string> called_replacement(const py::PyValue& repl, const py::PyValue& pattern,
                                             const py::PyValue& text,
                                             std::span<const GroupSpan> groups) {
  PY_TRY(py::PyValue result, py::call_value(repl, make_match_value(pattern, text, groups)));
  return py::value_to_string(result);
}

}  // namespace

std::span<GroupSpan> CaptureList::append_slot() {
  // Growing may move the storage, so spans handed out earlier must not be used after this call.
  spans_.resize(spans_.size() + width_);
  return std::span<GroupSpan>(spans_).subspan(spans_.size() - width_, width_);
}

py::PyResult<CaptureList> regex_captures_all(const py::PyValue& pattern, std::string_view text) {
  const RePattern& record = pattern_record(pattern);
  const ReProgram& program = record.form(ReForm::Search);
  CaptureList list(record.group_count);
  size_t search_from = 0;
  // No match can end at this value, so an empty match at 0 is kept.
  size_t last_end = kGroupNotTaken;
  // The end itself is included, since an empty match can sit there.
  while (search_from <= text.size()) {
    std::span<GroupSpan> slot = list.append_slot();
    PY_TRY(bool found, program.find(text, search_from, false, slot));
    const GroupSpan whole = slot[0];
    if (!found) {
      list.drop_last();
      break;
    }
    if (whole.empty()) {
      // Advance before the drop below, or its continue would repeat the same search. With '\d*'
      // over 'a1b': empty at 0, resume at 1; '1' ends at 2; the empty match at 2 equals last_end
      // and is dropped, resume at 3; the one at 3 is kept and 4 ends the loop.
      search_from = after_empty_match(text, whole.end);
      if (whole.end == last_end) {
        list.drop_last();
        continue;
      }
    } else {
      search_from = whole.end;
    }
    last_end = whole.end;
  }
  return list;
}

py::PyResult<py::PyValue> regex_sub(const py::PyValue& pattern, const py::PyValue& repl,
                                    const py::PyValue& text) {
  const std::string_view subject = py::str_text(text);
  PY_TRY(CaptureList matches, regex_captures_all(pattern, subject));
  if (matches.empty()) return text;

  const bool is_template = repl.is(py::PyValueTag::Str);
  if (!is_template && !repl.is(py::PyValueTag::Function)) {
    return py::type_error("repl must be a str or a function");
  }
  std::optional<ReplacementTemplate> tmpl;
  if (is_template) {
    // Parsed once, before any output. Parsing also checks group numbers against the pattern, which
    // lets expand index the spans directly.
    PY_TRY(tmpl, ReplacementTemplate::parse(py::str_text(repl), pattern_record(pattern)));
  }

  std::string out;
  out.reserve(subject.size());
  size_t copied_to = 0;
  for (size_t i = 0; i < matches.size(); ++i) {
    const std::span<const GroupSpan> groups = matches[i];
    // Adds the text since the previous match. For sub('x*', '-', 'axb') the gaps are '', 'a' and
    // 'b', each followed by '-'.
    out.append(subject, copied_to, groups[0].start - copied_to);
    if (is_template) {
      tmpl->expand(subject, groups, out);
    } else {
      PY_TRY(std::string replacement, called_replacement(repl, pattern, text, groups));
      out += replacement;
    }
    copied_to = groups[0].end;
  }
  out.append(subject, copied_to);
  return py::make_str(std::move(out));
}

py::PyResult<py::PyValue> regex_split(const py::PyValue& pattern, std::string_view text,
                                      int64_t maxsplit) {
  PY_TRY(CaptureList matches, regex_captures_all(pattern, text));
  size_t used = matches.size();
  // The limit applies after all matches are found, so an engine failure beyond it still fails the
  // split. 'a,b,c' split at ',' with maxsplit 1 finds two matches, uses one and gives 'a' and
  // 'b,c'.
  if (maxsplit > 0 && static_cast<uint64_t>(maxsplit) < used) used = static_cast<size_t>(maxsplit);

  std::vector<py::PyValue> pieces;
  const size_t width = pattern_record(pattern).group_count + 1;
  pieces.reserve(used * width + 1);
  size_t piece_start = 0;
  for (size_t i = 0; i < used; ++i) {
    const std::span<const GroupSpan> groups = matches[i];
    pieces.push_back(py::make_str(text.substr(piece_start, groups[0].start - piece_start)));
    for (size_t g = 1; g < groups.size(); ++g) {
      pieces.push_back(groups[g].taken() ? py::make_str(span_text(text, groups[g])) : py::PyValue());
    }
    piece_start = groups[0].end;
  }
  // When the last match used ends the text, this adds a final ''.
  pieces.push_back(py::make_str(text.substr(piece_start)));
  return py::make_list(std::move(pieces));
}

py::PyResult<py::PyValue> regex_findall(const py::PyValue& pattern, std::string_view text,
                                        int64_t pos) {
  const size_t start = byte_offset_of_position(text, pos);
  std::vector<py::PyValue> items;
  if (start == 0) {
    PY_TRY(CaptureList matches, regex_captures_all(pattern, text));
    items.reserve(matches.size());
    for (size_t i = 0; i < matches.size(); ++i) items.push_back(findall_item(text, matches[i]));
    return py::make_list(std::move(items));
  }

  // From a later start every match is reported, empty ones next to the
  // previous match included.
  const RePattern& record = pattern_record(pattern);
  std::vector<GroupSpan> groups(record.group_count + 1);
  size_t search_from = start;
  while (search_from <= text.size()) {
    PY_TRY(bool found, record.form(ReForm::Search).find(text, search_from, false, groups));
    if (!found) break;
    // With '\d*' over 'a1b' from pos 1 this gives '1', then '' at 2 and '' at 3; the walk from 0
    // leaves out the one at 2.
    search_from = groups[0].empty() ? after_empty_match(text, groups[0].end) : groups[0].end;
    items.push_back(findall_item(text, groups));
  }
  return py::make_list(std::move(items));
}

}  // namespace ov::pyre
