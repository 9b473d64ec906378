// Methods of str receivers. Positions, widths and counts are in characters (code
// points), never bytes. Searches run on the bytes: in UTF-8 a byte match of a
// well-formed text starts and ends on character boundaries, and the character
// index of a hit is counted afterwards.
//
// Departures from Python, on purpose: a start argument is honoured but an end
// argument is not; replace ignores its count and split its maxsplit; split(None),
// strip(None) and friends want a str; only ASCII digits count for isdigit;
// isupper/islower judge alphabetic characters, not cased ones.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "py/convert.h"
#include "py/method_table.h"
#include "py/methods.h"
#include "py/size_limit.h"
#include "unicode/unicode.h"

namespace ov::py {

namespace {

using unicode::byte_offset_of;
using unicode::code_point_index_of;
using unicode::count_code_points;
using unicode::decode_next;
using unicode::decode_prev;

enum class StrMethod {
  Join, Find, Index, Count, Replace, Strip, Lstrip, Rstrip, Split, Upper, Lower, Title,
  Center, Ljust, Rjust, Zfill, Isdigit, Isascii, Isalpha, Isupper, Islower, Isspace,
};

constexpr auto kStrMethods = make_method_table<StrMethod>({
    {"join", StrMethod::Join},       {"find", StrMethod::Find},
    {"index", StrMethod::Index},     {"count", StrMethod::Count},
    {"replace", StrMethod::Replace}, {"strip", StrMethod::Strip},
    {"lstrip", StrMethod::Lstrip},   {"rstrip", StrMethod::Rstrip},
    {"split", StrMethod::Split},     {"upper", StrMethod::Upper},
    {"lower", StrMethod::Lower},     {"title", StrMethod::Title},
    {"center", StrMethod::Center},   {"ljust", StrMethod::Ljust},
    {"rjust", StrMethod::Rjust},     {"zfill", StrMethod::Zfill},
    {"isdigit", StrMethod::Isdigit}, {"isascii", StrMethod::Isascii},
    {"isalpha", StrMethod::Isalpha}, {"isupper", StrMethod::Isupper},
    {"islower", StrMethod::Islower}, {"isspace", StrMethod::Isspace},
});

PyValue int_value(size_t n) { return PyValue::from_int(static_cast<int64_t>(n)); }

// ---- find, index, count --------------------------------------------------------

// The part of s that find, index and count look at: from character `chars` on,
// which starts at byte `byte`.
struct SearchFrom {
  size_t byte = 0;
  size_t chars = 0;
};

// The start position of find/index/count; nothing when it lies past the end.
//   no start or None -> 0;  -2 on 'abcabc' -> 4;  -100 -> 0;  5 on 'ab' -> past the end
PyResult<std::optional<SearchFrom>> search_start(std::string_view s,
                                                 std::span<const PyValue> args) {
  using Found = std::optional<SearchFrom>;
  if (args.size() < 2 || args[1].is_none()) return Found(SearchFrom{});
  PY_TRY(const int64_t start, to_i64(args[1]));
  const auto n = static_cast<int64_t>(count_code_points(s));
  const int64_t pos = start < 0 ? std::max<int64_t>(n + start, 0) : std::min(start, n + 1);
  if (pos > n) return Found();
  const auto chars = static_cast<size_t>(pos);
  return Found(SearchFrom{byte_offset_of(s, chars), chars});
}

// find and index: the character index of the first sub at or after the start.
PyResult<std::optional<size_t>> find_char_index(std::string_view s,
                                                std::span<const PyValue> args) {
  using Found = std::optional<size_t>;
  PY_TRY(const std::string_view sub, str_method_arg(args, 0));
  PY_TRY(const std::optional<SearchFrom> from, search_start(s, args));
  if (!from) return Found();
  const size_t hit = s.find(sub, from->byte);
  if (hit == std::string_view::npos) return Found();
  return Found(from->chars + code_point_index_of(s.substr(from->byte), hit - from->byte));
}

// Non-overlapping occurrences, left to right; an empty sub is found before every
// character and at the end ('abc'.count('') is 4).
PyResult<PyValue> str_count(std::string_view s, std::span<const PyValue> args) {
  PY_TRY(const std::string_view sub, str_method_arg(args, 0));
  PY_TRY(const std::optional<SearchFrom> from, search_start(s, args));
  if (!from) return int_value(0);
  const std::string_view rest = s.substr(from->byte);
  if (sub.empty()) return int_value(count_code_points(rest) + 1);
  size_t count = 0;
  for (size_t at = rest.find(sub); at != std::string_view::npos; at = rest.find(sub, at)) {
    ++count;
    at += sub.size();
  }
  return int_value(count);
}

// ---- replace, join, split --------------------------------------------------------

// Calls f(bytes) for each character of s.
template <class F>
void for_each_character(std::string_view s, F&& f) {
  for (size_t pos = 0; pos < s.size();) {
    const size_t start = pos;
    decode_next(s, pos);
    f(s.substr(start, pos - start));
  }
}

// 'ab'.replace('', '-') is '-a-b-': an empty old matches before every character
// and at the end.
PyResult<PyValue> str_replace(std::string_view s, std::span<const PyValue> args) {
  PY_TRY(const std::string_view old_text, str_method_arg(args, 0));
  PY_TRY(const std::string_view new_text, str_method_arg(args, 1));
  std::string out;
  if (old_text.empty()) {
    for_each_character(s, [&](std::string_view ch) {
      out += new_text;
      out += ch;
    });
    out += new_text;
    return make_str(std::move(out));
  }
  size_t done = 0;
  for (size_t at = s.find(old_text); at != std::string_view::npos;
       at = s.find(old_text, done)) {
    out.append(s.substr(done, at - done));
    out += new_text;
    done = at + old_text.size();
  }
  out.append(s.substr(done));
  return make_str(std::move(out));
}

PyResult<PyValue> str_join(std::string_view s, std::span<const PyValue> args) {
  if (args.empty()) return type_error("join");
  PY_TRY(const std::vector<PyValue> items, collect_iterable(args[0]));
  size_t size = items.empty() ? 0 : s.size() * (items.size() - 1);
  for (const PyValue& item : items) {
    if (!item.is(PyValueTag::Str)) return type_error("a str is required");
    size += str_text(item).size();
  }
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += s;
    out += str_text(items[i]);
  }
  return make_str(std::move(out));
}

PyValue str_list(const std::vector<std::string_view>& pieces) {
  std::vector<PyValue> items;
  items.reserve(pieces.size());
  for (std::string_view piece : pieces) items.push_back(make_str(piece));
  return make_list(std::move(items));
}

// The maximal runs of non-white-space characters: '  '.split() is [].
std::vector<std::string_view> split_at_white_space(std::string_view s) {
  std::vector<std::string_view> pieces;
  size_t run = std::string_view::npos;  // start of the current run
  for (size_t pos = 0; pos < s.size();) {
    const size_t start = pos;
    const bool white = unicode::is_white_space(decode_next(s, pos));
    if (white && run != std::string_view::npos) {
      pieces.push_back(s.substr(run, start - run));
      run = std::string_view::npos;
    } else if (!white && run == std::string_view::npos) {
      run = start;
    }
  }
  if (run != std::string_view::npos) pieces.push_back(s.substr(run));
  return pieces;
}

// Pieces between the separators, empty ones kept: ',a,'.split(',') is ['', 'a', ''].
// An empty separator stands before every character and at the end, so 'ab'.split('')
// is ['', 'a', 'b', ''].
std::vector<std::string_view> split_at(std::string_view s, std::string_view sep) {
  std::vector<std::string_view> pieces;
  if (sep.empty()) {
    pieces.push_back({});
    for_each_character(s, [&](std::string_view ch) { pieces.push_back(ch); });
    pieces.push_back({});
    return pieces;
  }
  size_t done = 0;
  for (size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep, done)) {
    pieces.push_back(s.substr(done, at - done));
    done = at + sep.size();
  }
  pieces.push_back(s.substr(done));
  return pieces;
}

PyResult<PyValue> str_split(std::string_view s, std::span<const PyValue> args) {
  if (args.empty()) return str_list(split_at_white_space(s));
  PY_TRY(const std::string_view sep, str_method_arg(args, 0));
  return str_list(split_at(s, sep));
}

// ---- strip -----------------------------------------------------------------------

enum StripEnds : unsigned { kStripStart = 1, kStripEnd = 2, kStripBoth = 3 };

// s without the characters at the chosen ends for which stripped(code point,
// bytes) holds.
template <class Stripped>
std::string_view strip_ends(std::string_view s, unsigned ends, Stripped stripped) {
  size_t begin = 0;
  size_t end = s.size();
  if (ends & kStripStart) {
    while (begin < end) {
      size_t next = begin;
      const char32_t c = decode_next(s, next);
      if (!stripped(c, s.substr(begin, next - begin))) break;
      begin = next;
    }
  }
  if (ends & kStripEnd) {
    while (end > begin) {
      size_t prev = end;
      const char32_t c = decode_prev(s, prev);
      if (!stripped(c, s.substr(prev, end - prev))) break;
      end = prev;
    }
  }
  return s.substr(begin, end - begin);
}

// Without an argument white space goes; with one (even None, which fails) its
// characters go, compared as bytes so that bad bytes only strip themselves.
PyResult<PyValue> str_strip(std::string_view s, std::span<const PyValue> args,
                            unsigned ends) {
  if (args.empty()) {
    return make_str(strip_ends(s, ends, [](char32_t c, std::string_view) {
      return unicode::is_white_space(c);
    }));
  }
  PY_TRY(const std::string_view chars, str_method_arg(args, 0));
  std::vector<std::string_view> set;
  for_each_character(chars, [&](std::string_view ch) { set.push_back(ch); });
  return make_str(strip_ends(s, ends, [&](char32_t, std::string_view ch) {
    return std::find(set.begin(), set.end(), ch) != set.end();
  }));
}

// ---- case ------------------------------------------------------------------------

// Words are the pieces between single spaces (U+0020 only, so a tab does not start
// a word); each becomes its first character upper-cased and the rest lower-cased.
//   'hello  wORLD' -> 'Hello  World';  'a-b c' -> 'A-b C'
PyValue str_title(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t done = 0;
  while (true) {
    const size_t space = s.find(' ', done);
    out += unicode::upper_first_lower_rest(s.substr(done, space - done));
    if (space == std::string_view::npos) break;
    out += ' ';
    done = space + 1;
  }
  return make_str(std::move(out));
}

// ---- padding ---------------------------------------------------------------------

// Where the fill goes: before s (rjust), after it (ljust), or on both sides (center).
enum class Fill { Before, After, Around };

// center, ljust, rjust: width in characters; the fill is the first character of
// the second argument (a space when absent or empty). center gives the odd
// character to the left only when width is odd: 'ab'.center(5) is '  ab ',
// 'abc'.center(6) is ' abc  '.
PyResult<PyValue> str_pad(std::string_view s, std::span<const PyValue> args, Fill fill_at) {
  if (args.empty()) return type_error("width");
  PY_TRY(const int64_t width, to_i64(args[0]));
  std::string_view fill = " ";
  if (args.size() >= 2) {
    PY_TRY(const std::string_view fill_text, str_method_arg(args, 1));
    if (!fill_text.empty()) {
      size_t end = 0;
      decode_next(fill_text, end);
      fill = fill_text.substr(0, end);
    }
  }
  const auto n = static_cast<int64_t>(count_code_points(s));
  if (width <= n) return make_str(s);
  const int64_t pad = width - n;
  int64_t left = 0;
  switch (fill_at) {
    case Fill::Before: left = pad; break;
    case Fill::After: left = 0; break;
    case Fill::Around: left = pad / 2 + (pad & width & 1); break;
  }
  PY_CHECK(check_repetition(static_cast<size_t>(pad), fill.size()));
  std::string out;
  out.reserve(s.size() + static_cast<size_t>(pad) * fill.size());
  for (int64_t i = 0; i < left; ++i) out += fill;
  out += s;
  for (int64_t i = left; i < pad; ++i) out += fill;
  return make_str(std::move(out));
}

// Zeros go after a leading sign: '-42'.zfill(4) is '-042', '-'.zfill(3) is '-00'.
PyResult<PyValue> str_zfill(std::string_view s, std::span<const PyValue> args) {
  if (args.empty()) return type_error("zfill");
  PY_TRY(const int64_t width, to_i64(args[0]));
  const auto n = static_cast<int64_t>(count_code_points(s));
  if (width <= n) return make_str(s);
  PY_CHECK(check_repetition(static_cast<size_t>(width - n), 1));
  const size_t sign = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  std::string out;
  out.reserve(s.size() + static_cast<size_t>(width - n));
  out.append(s.substr(0, sign));
  out.append(static_cast<size_t>(width - n), '0');
  out.append(s.substr(sign));
  return make_str(std::move(out));
}

// ---- character tests ---------------------------------------------------------------

template <class Pred>
bool any_char(std::string_view s, Pred pred) {
  for (char32_t c : unicode::code_points(s)) {
    if (pred(c)) return true;
  }
  return false;
}

template <class Pred>
bool all_chars_nonempty(std::string_view s, Pred pred) {
  return !s.empty() && !any_char(s, [&](char32_t c) { return !pred(c); });
}

PyValue bool_value(bool b) { return PyValue::from_bool(b); }

}  // namespace

PyResult<PyValue> str_method(const PyValue& receiver, std::string_view name,
                             std::span<const PyValue> args) {
  const std::string_view s = str_text(receiver);
  const std::optional<StrMethod> method = kStrMethods.find(name);
  if (!method) return unsupported_error("str." + std::string(name));
  switch (*method) {
    case StrMethod::Join: return str_join(s, args);
    case StrMethod::Find: {
      PY_TRY(const std::optional<size_t> at, find_char_index(s, args));
      return at ? int_value(*at) : PyValue::from_int(-1);
    }
    case StrMethod::Index: {
      PY_TRY(const std::optional<size_t> at, find_char_index(s, args));
      if (!at) return value_error("substring not found");
      return int_value(*at);
    }
    case StrMethod::Count: return str_count(s, args);
    case StrMethod::Replace: return str_replace(s, args);
    case StrMethod::Strip: return str_strip(s, args, kStripBoth);
    case StrMethod::Lstrip: return str_strip(s, args, kStripStart);
    case StrMethod::Rstrip: return str_strip(s, args, kStripEnd);
    case StrMethod::Split: return str_split(s, args);
    case StrMethod::Upper: return make_str(unicode::to_upper(s));
    case StrMethod::Lower: return make_str(unicode::to_lower(s));
    case StrMethod::Title: return str_title(s);
    case StrMethod::Center: return str_pad(s, args, Fill::Around);
    case StrMethod::Ljust: return str_pad(s, args, Fill::After);
    case StrMethod::Rjust: return str_pad(s, args, Fill::Before);
    case StrMethod::Zfill: return str_zfill(s, args);
    case StrMethod::Isdigit: return bool_value(all_chars_nonempty(s, unicode::is_ascii_digit));
    case StrMethod::Isascii: return bool_value(unicode::is_ascii(s));
    case StrMethod::Isalpha: return bool_value(all_chars_nonempty(s, unicode::is_alphabetic));
    case StrMethod::Isupper:
      return bool_value(any_char(s, unicode::is_alphabetic) &&
                        !any_char(s, unicode::is_lowercase));
    case StrMethod::Islower:
      return bool_value(any_char(s, unicode::is_alphabetic) &&
                        !any_char(s, unicode::is_uppercase));
    case StrMethod::Isspace: return bool_value(all_chars_nonempty(s, unicode::is_white_space));
  }
  return unsupported_error("str." + std::string(name));  // not reached: every id is handled
}

}  // namespace ov::py
