// repr() of re.Pattern and re.Match values, for the runtime's value_repr.
#include "num/number_text.h"
#include "py/hooks.h"
#include "pyre/re_match.h"

namespace ov::py {

// re.compile('a+'): the text as the script wrote it, before translation.
std::string pattern_repr(const PyValue& pattern) {
  return "re.compile(" + num::str_repr(pyre::pattern_record(pattern).text) + ")";
}

// <re.Match object; span=(1, 3), match='éx'>: the span in characters.
std::string match_repr(const PyValue& match) {
  const pyre::ReMatch& record = pyre::match_record(match);
  const auto [start, end] = pyre::group_span_chars(record, 0);
  const pyre::GroupSpan whole = record.groups[0];
  return "<re.Match object; span=(" + std::to_string(start) + ", " + std::to_string(end) +
         "), match=" + num::str_repr(record.text_view().substr(whole.start, whole.end - whole.start)) +
         ">";
}

}  // namespace ov::py
