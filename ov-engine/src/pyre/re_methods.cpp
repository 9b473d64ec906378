// The method layer of re.Pattern and re.Match values: argument checks, then the
// operation that does the work.
#include "pyre/re_methods.h"

#include <string>

#include "py/convert.h"
#include "py/method_table.h"
#include "pyre/re_match.h"
#include "pyre/re_sub.h"

namespace ov::pyre {
namespace {

using py::PyResult;
using py::PyValue;

// What the name table yields and pattern_method switches on. A new method needs an entry here, a
// row in the table, without which its name is reported as unsupported, and a case in the switch.
enum class PatternMethod : uint8_t { Search, Match, Sub, Split, Findall };

constexpr auto kPatternMethods = py::make_method_table<PatternMethod>({
    {"search", PatternMethod::Search},
    {"match", PatternMethod::Match},
    {"sub", PatternMethod::Sub},
    {"split", PatternMethod::Split},
    {"findall", PatternMethod::Findall},
});

// The same arrangement for match_method: enumerator, table row and switch case go together.
enum class MatchMethod : uint8_t { Group, Groups, Start, End, Span };

constexpr auto kMatchMethods = py::make_method_table<MatchMethod>({
    {"group", MatchMethod::Group},
    {"groups", MatchMethod::Groups},
    {"start", MatchMethod::Start},
    {"end", MatchMethod::End},
    {"span", MatchMethod::Span},
});

// Type "search()" and the like: a pattern method called without its text.
py::PyError missing_text(std::string_view method) {
  return py::type_error(std::string(method) + "()");
}

// The text argument of a pattern method, which must be a str.
PyResult<const PyValue*> text_arg(std::span<const PyValue> args, size_t index) {
  // args[index] is read without a bounds check, so callers test the argument count first. The
  // pointer returned refers into args and is good only while they live.
  if (!args[index].is(py::PyValueTag::Str)) return py::type_error("a str is required");
  return &args[index];
}

// An optional integer argument (pos, maxsplit): 0 when absent.
PyResult<int64_t> int_arg_or_zero(std::span<const PyValue> args, size_t index) {
  // The 0 suits both uses: as pos it is the start of the text, as maxsplit it sets no limit.
  if (index >= args.size()) return int64_t{0};
  return py::to_i64(args[index]);
}

// The group an optional key names: group 0 when absent.
PyResult<uint32_t> optional_group(const ReMatch& match, std::span<const PyValue> args) {
  if (args.empty()) return uint32_t{0};
  return match_group_index(match, args[0]);
}

// One text per key, in the order given, so a repeated key repeats its text. The first key that
// names no group fails the whole call and the texts gathered so far are dropped.
PyResult<PyValue> group_texts(const ReMatch& match, std::span<const PyValue> keys) {
  std::vector<PyValue> texts;
  texts.reserve(keys.size());
  for (const PyValue& key : keys) {
    PY_TRY(uint32_t g, match_group_index(match, key));
    texts.push_back(group_text(match, g));
  }
  return py::make_tuple(std::move(texts));
}

// Starts at group 1, as the whole match is not part of the result; a pattern without groups gives
// an empty tuple. The default replaces only groups that took no part: a group that matched
// nothing, as in '(a*)b' over 'b', is taken and gives ''.
PyValue all_groups(const ReMatch& match, const PyValue& default_value) {
  const uint32_t count = match.pattern_record().group_count;
  std::vector<PyValue> texts;
  texts.reserve(count);
  for (uint32_t g = 1; g <= count; ++g) {
    texts.push_back(match.groups[g].taken() ? group_text(match, g) : default_value);
  }
  return py::make_tuple(std::move(texts));
}

}  // namespace

PyResult<PyValue> pattern_method(const PyValue& pattern, std::string_view name,
                                 std::span<const PyValue> args) {
  const auto method = kPatternMethods.find(name);
  if (!method) return py::unsupported_error("re." + std::string(name));
  switch (*method) {
    case PatternMethod::Search:
    case PatternMethod::Match: {
      // The count is tested before text_arg indexes args. Checks run left to right, so a text of
      // the wrong type is reported before a bad pos.
      if (args.empty()) return missing_text(name);
      PY_TRY(const PyValue* text, text_arg(args, 0));
      PY_TRY(int64_t pos, int_arg_or_zero(args, 1));
      const ReMode mode = *method == PatternMethod::Search ? ReMode::Search : ReMode::Match;
      return re_search(pattern, mode, *text, pos);
    }
    case PatternMethod::Sub: {
      // A third argument (count) is not read: every match is replaced.
      if (args.size() < 2) return missing_text(name);
      // The replacement comes first here, so the text is argument 1. args[0] goes on unchecked
      // because regex_sub looks at its type only once something has matched.
      PY_TRY(const PyValue* text, text_arg(args, 1));
      return regex_sub(pattern, args[0], *text);
    }
    case PatternMethod::Split: {
      if (args.empty()) return missing_text(name);
      PY_TRY(const PyValue* text, text_arg(args, 0));
      PY_TRY(int64_t maxsplit, int_arg_or_zero(args, 1));
      // Split builds plain strings and no re.Match, so a view of the text is enough; search and
      // sub pass the str value itself because their matches must hold it.
      return regex_split(pattern, py::str_text(*text), maxsplit);
    }
    case PatternMethod::Findall: {
      if (args.empty()) return missing_text(name);
      PY_TRY(const PyValue* text, text_arg(args, 0));
      PY_TRY(int64_t pos, int_arg_or_zero(args, 1));
      return regex_findall(pattern, py::str_text(*text), pos);
    }
  }
  // Every case above returns, so a listed method does not get here; this gives the function a
  // result on the path after the switch.
  return py::unsupported_error("re." + std::string(name));
}

PyResult<PyValue> match_method(const PyValue& match, std::string_view name,
                               std::span<const PyValue> args) {
  const auto method = kMatchMethods.find(name);
  if (!method) return py::unsupported_error("Match." + std::string(name));
  const ReMatch& record = match_record(match);
  switch (*method) {
    case MatchMethod::Group:
      // The shape depends on the number of keys: two or more give a tuple, one gives the bare
      // text, and none gives group 0, the whole match.
      if (args.size() >= 2) return group_texts(record, args);
      return match_group(match, args.empty() ? PyValue::from_int(0) : args[0]);
    case MatchMethod::Groups: return all_groups(record, args.empty() ? PyValue() : args[0]);
    case MatchMethod::Start: {
      PY_TRY(uint32_t g, optional_group(record, args));
      return PyValue::from_int(group_start_char(record, g));
    }
    case MatchMethod::End: {
      PY_TRY(uint32_t g, optional_group(record, args));
      return PyValue::from_int(group_end_char(record, g));
    }
    case MatchMethod::Span: {
      PY_TRY(uint32_t g, optional_group(record, args));
      const auto [start, end] = group_span_chars(record, g);
      return py::make_tuple({PyValue::from_int(start), PyValue::from_int(end)});
    }
  }
  return py::unsupported_error("Match." + std::string(name));
}

}  // namespace ov::pyre
