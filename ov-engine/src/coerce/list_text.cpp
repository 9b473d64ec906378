#include "coerce/list_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "coerce/typed_number.h"
#include "num/number_text.h"
#include "unicode/unicode.h"

namespace ov {

namespace {

using Items = std::vector<std::string>;
using Kind = ListTextRefusal::Kind;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_line_break(char32_t c) {
  return (c >= U'\n' && c <= U'\r') || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

// Always between two items: ";", a tab, a line break (CR-LF is two).
bool is_item_break(char32_t c) { return c == ';' || c == '\t' || is_line_break(c); }

// White space within a line: it separates items, or groups digits.
bool is_blank(char32_t c) { return unicode::is_white_space(c) && !is_item_break(c); }

// A comma with a digit on each side belongs to the number around it ("1,000"), and so does
// a doubled one before digits that start with a 0, a mistyped group ("1,,000"); any other
// comma separates items ("1, 2", "5%,6%", "300,, 400", and "1,,2" with an empty item).
bool comma_inside_number(std::string_view t, std::size_t at) {
  if (at == 0 || at + 1 >= t.size()) return false;
  if (t[at + 1] == ',') return is_digit(t[at - 1]) && at + 2 < t.size() && t[at + 2] == '0';
  if (t[at - 1] == ',') return at >= 2 && is_digit(t[at - 2]) && t[at + 1] == '0';
  return is_digit(t[at - 1]) && is_digit(t[at + 1]);
}

// The text without separators after its last item, which end the list whatever its form:
// "-1000,300,400," reads as "-1000,300,400" does, not as one item cut off by a ", ".
std::string_view without_trailing_separators(std::string_view t) {
  while (!t.empty() && (t.back() == ',' || t.back() == ';')) t = unicode::trim_white_space(t.substr(0, t.size() - 1));
  return t;
}

// Within a text whose items are separated (below), every character that parts two items.
bool is_separator_at(std::string_view t, std::size_t at, char32_t c) {
  return is_item_break(c) || (c == ',' && !comma_inside_number(t, at));
}

// Whether the items of `t` are separated by item breaks or by commas with white space
// beside them (", ", " ,", or one at an end); "[1,2],[3,4]" and "5%,6%" are not.
bool separated(std::string_view t) {
  char32_t before = U' ';
  for (std::size_t pos = 0; pos < t.size();) {
    const char32_t c = unicode::decode_next(t, pos);
    if (is_item_break(c)) return true;
    if (c == ',') {
      std::size_t next = pos;
      const char32_t after = next < t.size() ? unicode::decode_next(t, next) : U' ';
      if (unicode::is_white_space(before) || unicode::is_white_space(after)) return true;
    }
    before = c;
  }
  return false;
}

// Cuts `t` at every character `cut` says is a separator; empty pieces dropped.
template <typename Cut>
Items pieces_of(std::string_view t, Cut cut) {
  Items pieces;
  std::string current;
  for (std::size_t pos = 0; pos < t.size();) {
    const std::size_t start = pos;
    const char32_t c = unicode::decode_next(t, pos);
    if (cut(start, c)) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
    } else {
      current.append(t.substr(start, pos - start));
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

bool has(std::string_view t, bool (*test)(char32_t)) {
  for (std::size_t pos = 0; pos < t.size();) {
    if (test(unicode::decode_next(t, pos))) return true;
  }
  return false;
}

bool reads_as_one_number(std::string_view text) {
  return std::holds_alternative<coerce::TypedNumber>(coerce::read_typed_number(text, true));
}

// The words of a line; a lone "%" belongs to the number before it ("5 %").
Items blank_separated(std::string_view piece) {
  Items words = pieces_of(piece, [](std::size_t, char32_t c) { return is_blank(c); });
  Items joined;
  for (std::string& word : words) {
    if (word == "%" && !joined.empty()) {
      joined.back() += word;
    } else {
      joined.push_back(std::move(word));
    }
  }
  return joined;
}

// "0" and a digit: the inner group of a grouped number ("000", "050"), which no one
// writes as a number of its own.
bool starts_like_a_group(std::string_view word) {
  return word.size() > 1 && word[0] == '0' && is_digit(word[1]);
}

// Whether the blank between two words may group digits: "250" and "000", "1" and "500.5".
bool blank_may_group(std::string_view before, std::string_view after) {
  if (before.empty() || after.empty() || !is_digit(before.back()) || !is_digit(after.front())) {
    return false;
  }
  return reads_as_one_number(std::string(before) + " " + std::string(after));
}

// Whether the comma at `at` may separate two numbers: the digits after it do not start with
// a 0, as a number of its own would not ("300" in "1,000,300", not "000").
bool comma_may_separate(std::string_view word, std::size_t at) {
  return at + 1 < word.size() && word[at + 1] != '0';
}

// A word whose commas stand between digits. In a list separated by ", " the comma may be a
// separator without its blank: "300,400" and "1,000,300" read two ways, unless the digits
// after every comma start with a 0 ("1,000", "1,000,000"). A word that is no grouped
// number is kept for the number reader to refuse ("1,5", "1,,000").
std::optional<ListTextRefusal> grouping_comma_doubt(const std::string& word, bool comma_separated) {
  if (!comma_separated || word.find(',') == std::string::npos || !reads_as_one_number(word)) {
    return std::nullopt;
  }
  for (std::size_t at = word.find(','); at != std::string::npos; at = word.find(',', at + 1)) {
    if (comma_may_separate(word, at)) return ListTextRefusal{Kind::GroupingComma, word};
  }
  return std::nullopt;
}

// The first empty item of a text cut at the characters `cut` says separate, where another
// item follows it: two separators of one kind with only blanks between (",,", ", ,", two
// line breaks, two tabs; "\r\n" is one line break), or one before the first item. Separators
// of different kinds make one (",\n" ends a line after its item); those after the last
// item end the list.
template <typename Cut>
std::optional<ListTextRefusal> first_empty_item(std::string_view t, Cut cut) {
  std::size_t items = 0;
  bool in_item = false;
  bool empty_seen = false;
  std::vector<char32_t> since_item;  // the kinds of separator met since the last item
  char32_t previous = 0;
  for (std::size_t pos = 0; pos < t.size();) {
    const std::size_t start = pos;
    const char32_t c = unicode::decode_next(t, pos);
    const bool crlf = c == U'\n' && previous == U'\r';
    previous = c;
    if (cut(start, c)) {
      if (crlf) continue;
      const char32_t kind = is_line_break(c) ? U'\n' : c;
      if (in_item) {
        ++items;
        in_item = false;
        empty_seen = false;
        since_item.clear();
      } else if (items == 0 || std::find(since_item.begin(), since_item.end(), kind) != since_item.end()) {
        empty_seen = true;
      }
      since_item.push_back(kind);
      continue;
    }
    if (is_blank(c)) continue;
    if (!in_item && empty_seen && !since_item.empty()) {
      return ListTextRefusal{Kind::EmptyItem, std::string(t), items + 1};
    }
    in_item = true;
  }
  return std::nullopt;
}

// The numbers of a line separated by blanks: "1 2 3", "-1,000 300". A blank before digits
// that start with a 0 groups them ("250 000", "1 000 000 5"); one that may group digits
// that do not makes the line read two ways ("-250 000 300 000", "100 200"). Numbers grouped
// by commas ("-1,000 300") leave the blanks to separate them.
ListTextReading blank_separated_items(std::string_view line) {
  Items words = blank_separated(line);
  if (line.find(',') != std::string_view::npos) return words;
  Items items;
  for (std::string& word : words) {
    if (items.empty() || !blank_may_group(items.back(), word)) {
      items.push_back(std::move(word));
    } else if (starts_like_a_group(word)) {
      items.back() += " " + word;
    } else {
      return ListTextRefusal{Kind::Blanks, std::string(line)};
    }
  }
  return items;
}

// A text whose items are separated by ";", tabs, line breaks or ", ".
ListTextReading separated_items(std::string_view t) {
  auto separates = [&](std::size_t at, char32_t c) { return is_separator_at(t, at, c); };
  if (std::optional<ListTextRefusal> empty = first_empty_item(t, separates)) return *empty;
  bool comma_separated = false;
  const Items pieces = pieces_of(t, [&](std::size_t at, char32_t c) {
    const bool cut = separates(at, c);
    comma_separated |= cut && c == ',';
    return cut;
  });
  Items items;
  for (const std::string& piece : pieces) {
    std::string_view item = unicode::trim_white_space(piece);
    if (item.empty()) continue;
    Items words{std::string(item)};
    if (has(item, is_blank) && !reads_as_one_number(item)) {
      ListTextReading line = blank_separated_items(item);
      if (std::holds_alternative<ListTextRefusal>(line)) return line;
      words = std::get<Items>(std::move(line));
    }
    for (std::string& word : words) {
      if (std::optional<ListTextRefusal> doubt = grouping_comma_doubt(word, comma_separated)) return *doubt;
      items.push_back(std::move(word));
    }
  }
  return items;
}

// A text of numbers separated by bare commas only: "-100,50,60", "1,5". Refused where the
// commas may as well belong to one number: "1,000,300" (grouped in threes), "1,000,50" (a
// group of one), "0,123" (a decimal comma).
ListTextReading comma_separated_items(std::string_view t) {
  if (t.find(',') == std::string_view::npos) return t.empty() ? Items{} : Items{std::string(t)};
  const Items pieces = pieces_of(t, [](std::size_t, char32_t c) { return c == ','; });
  const bool decimal_comma = pieces.size() == 2 && (pieces[0] == "0" || pieces[0] == "-0" || pieces[0] == "+0") &&
                             std::all_of(pieces[1].begin(), pieces[1].end(), is_digit);
  const bool inner_group = std::any_of(pieces.begin() + (pieces.empty() ? 0 : 1), pieces.end(),
                                       [](const std::string& p) { return starts_like_a_group(p); });
  if (reads_as_one_number(t) || decimal_comma || inner_group) return ListTextRefusal{Kind::BareCommas, std::string(t)};
  if (std::optional<ListTextRefusal> empty = first_empty_item(t, [](std::size_t, char32_t c) { return c == ','; })) {
    return *empty;
  }
  return pieces;
}

// "1,000,300" -> "1000300" (one number) and "1, 000, 300" (several).
std::string without_commas(std::string_view text) {
  std::string out(text);
  std::erase(out, ',');
  return out;
}

// "300,400" -> "300, 400", "1,000,300" -> "1,000, 300": a blank after each comma that may
// separate.
std::string commas_spaced(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    out += text[at];
    if (text[at] == ',' && comma_may_separate(text, at)) out += ' ';
  }
  return out;
}

}  // namespace

ListTextReading split_list_text(std::string_view text) {
  const std::string_view written = unicode::trim_white_space(text);
  std::string_view t = written;
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
  t = without_trailing_separators(t);
  ListTextReading reading = separated(t)         ? separated_items(t)
                            : has(t, is_blank) ? blank_separated_items(t)
                                               : comma_separated_items(t);
  // A refusal of the whole text quotes it as written, brackets and all.
  if (auto* refusal = std::get_if<ListTextRefusal>(&reading); refusal && refusal->text == t) {
    refusal->text = written;
  }
  return reading;
}

std::string list_text_refusal_message(std::string_view symbol, const ListTextRefusal& refusal,
                                      ListTextPlace place) {
  const std::string start = std::string(symbol) + ": " + num::str_repr(unicode::trim_white_space(refusal.text));
  // In a matrix ";" ends a row, so only ", " separates the items of one.
  const bool row = place == ListTextPlace::MatrixRow;
  switch (refusal.kind) {
    case Kind::BareCommas:
      return start + " can be read as one number or as several; separate the items with " +
             (row ? "', ' or blanks" : "', ', ';' or blanks") +
             " (as in 1,000, 300), or write each number without commas";
    case Kind::Blanks:
      return start +
             " can be read as one number or as several, since blanks may group the digits of a "
             "number in threes; separate the items with " +
             (row ? "', '" : "', ' or ';'") + " (as in -250 000, 300 000)";
    case Kind::GroupingComma:
      return start + " can be read as one number or as several; write " + without_commas(refusal.text) +
             " for one number, or " + commas_spaced(refusal.text) + " for separate numbers";
    case Kind::EmptyItem:
      return std::string(symbol) + ": item " + std::to_string(refusal.position) + " of " +
             num::str_repr(unicode::trim_white_space(refusal.text)) +
             " is empty; write 0 there for a zero (an empty item is not skipped, since every item "
             "after it would move one place earlier)";
  }
  return start + " cannot be read as a list";
}

}  // namespace ov
