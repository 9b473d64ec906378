// The operations over all matches of a pattern in a text: sub, split, findall,
// and the match list that other modules (the expression and edge-list readers)
// walk themselves.
//
// Successive matches. Searching resumes at the end of each match; after an empty
// match it resumes one character further on. An empty match that touches the end
// of the previous match is not reported, so over 'a1b' the pattern '\d*' gives
// '' at 0, '1', and '' at 3 (not the '' at 2), and sub('x*', '-', 'axb') gives
// '-a-b-'.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "py/value.h"
#include "pyre/re_compile.h"
#include "pyre/re_engine.h"

namespace ov::pyre {

// The group spans of every match, stored flat: match i is groups [i*w, (i+1)*w)
// with w = group count + 1.
class CaptureList {
 public:
  explicit CaptureList(uint32_t group_count) : width_(group_count + 1) {}

  size_t size() const { return spans_.size() / width_; }
  bool empty() const { return spans_.empty(); }
  std::span<const GroupSpan> operator[](size_t i) const {
    return std::span<const GroupSpan>(spans_).subspan(i * width_, width_);
  }
  // Room for one more match, to be filled by the engine.
  std::span<GroupSpan> append_slot();
  void drop_last() { spans_.resize(spans_.size() - width_); }

 private:
  size_t width_;
  std::vector<GroupSpan> spans_;
};

// Every successive match of `pattern` (a re.Pattern value) in `text`; the first
// engine failure (Other "re.error: ...") instead, with no partial list.
py::PyResult<CaptureList> regex_captures_all(const py::PyValue& pattern, std::string_view text);

// pattern.sub(repl, text), replacing every match. repl is a template str (see
// re_template.h) or a function called with each re.Match, whose result is
// inserted as str() gives it; Type "repl must be a str or a function" for any
// other repl. Template and repl errors arise only when something matches.
py::PyResult<py::PyValue> regex_sub(const py::PyValue& pattern, const py::PyValue& repl,
                                    const py::PyValue& text);

// pattern.split(text, maxsplit): the pieces between matches, each followed by
// the texts of groups 1.. (None for a group that took no part). maxsplit < 1
// splits at every match.
py::PyResult<py::PyValue> regex_split(const py::PyValue& pattern, std::string_view text,
                                      int64_t maxsplit);

// pattern.findall(text, pos): a list with, per match, its text (no groups), its
// one group's text, or a tuple of its groups' texts; a group that took no part
// gives ''. pos counts characters (clamped to the text); from a later position
// an empty match next to the previous match is reported too.
py::PyResult<py::PyValue> regex_findall(const py::PyValue& pattern, std::string_view text,
                                        int64_t pos);

}  // namespace ov::pyre
