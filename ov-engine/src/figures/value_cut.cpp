/*
 * Shortens texts with values in them by trying forms from longest to shortest until one fits.
 * Lists are parsed into a tree of items and rebuilt with fewer of them, so brackets stay balanced;
 * plain text is cut between words, and a cut that leaves dots after a number is rejected.
 * shorten_value_text works against a length limit, while fit_value_line asks a test supplied by
 * the caller. Both end in the same word cut, which gives an empty text when nothing fits.
 */
#include "figures/value_cut.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "figures/figure_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

constexpr std::string_view kOutputJoin = ";  ";
constexpr std::string_view kMoreItems = ", ...";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Limits count code points, not bytes, so "…" is one character.
std::size_t length(std::string_view text) { return unicode::count_code_points(text); }

// Whether the dots at `dots` follow a number or stand where a value was.
bool dots_after_number(std::string_view text, std::size_t dots) {
  // Spaces before the dots are ignored, so "coefficients = ..." is judged by its "=". Dots with
  // nothing before them cut no number.
  std::string_view before = unicode::trim_white_space(text.substr(0, dots));
  if (before.empty()) return false;
  // The digit before the "e" tells an exponent from a word: "1.5e..." is a cut number, "the..." is
  // not.
  const char last = before.back();
  // An exponent begun: "1.5e..."
  if ((last == 'e' || last == 'E') && before.size() >= 2) return is_digit(before[before.size() - 2]);
  return is_digit(last) || last == '.' || last == '=' || last == '-' || last == '+';
}

// A list as written in a field: items between commas, each an atom or a bracketed list.
struct ListText {
  std::string atom;  // when it is not a list
  std::vector<ListText> items;
  std::string open, close;  // "[" and "]", "(" and ")", or empty for a list without brackets
  bool is_list = false;
};

char closer_of(char open) { return open == '(' ? ')' : ']'; }

// The items from `pos` up to `closer` (or the end when it is 0); pos is left after it.
std::optional<std::vector<ListText>> read_items(std::string_view text, std::size_t& pos, char closer) {
  // Recursive: a bracket starts a nested call with its own closer. An item is stored before the
  // closer is looked for, so even "[]" yields one item with an empty atom, and shorten_list can
  // rely on a first item.
  std::vector<ListText> items;
  for (;;) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    ListText item;
    if (pos < text.size() && (text[pos] == '[' || text[pos] == '(')) {
      const char open = text[pos++];
      auto inner = read_items(text, pos, closer_of(open));
      if (!inner) return std::nullopt;
      item.items = std::move(*inner);
      item.open = std::string(1, open);
      item.close = std::string(1, closer_of(open));
      item.is_list = true;
      while (pos < text.size() && text[pos] == ' ') ++pos;
    } else {
      const std::size_t start = pos;
      while (pos < text.size() && text[pos] != ',' && text[pos] != closer) {
        // A bracket inside an atom, as in "f(x)", or one of the wrong kind, as in "[1)", means the
        // text is no list.
        if (text[pos] == '[' || text[pos] == '(' || text[pos] == ']' || text[pos] == ')') return std::nullopt;
        ++pos;
      }
      item.atom = std::string(unicode::trim_white_space(text.substr(start, pos - start)));
    }
    items.push_back(std::move(item));
    if (pos < text.size() && text[pos] == ',') {
      ++pos;
      continue;
    }
    // At the top level the text must be used up; "[1, 2] m" is refused because of what follows the
    // bracket.
    if (closer == 0) return pos == text.size() ? std::optional(std::move(items)) : std::nullopt;
    if (pos < text.size() && text[pos] == closer) {
      ++pos;
      return items;
    }
    return std::nullopt;
  }
}

// "[[1, 2], [3, 4]]", "(1, 2)" or "5, 5, 10"; nothing for a text that is no list.
std::optional<ListText> read_list(std::string_view text) {
  text = unicode::trim_white_space(text);
  std::size_t pos = 0;
  auto items = read_items(text, pos, 0);
  if (!items) return std::nullopt;
  // A single bracketed list is unwrapped so that its own brackets become the frame. A lone atom is
  // no list, which leaves single numbers to whole_number.
  if (items->size() == 1 && items->front().is_list) return std::move(items->front());
  if (items->size() < 2) return std::nullopt;
  ListText list;
  list.items = std::move(*items);
  list.is_list = true;
  return list;
}

// Spacing is made uniform: "[1,2]" is written as "[1, 2]".
std::string written(const ListText& item) {
  if (!item.is_list) return item.atom;
  std::string text = item.open;
  for (std::size_t i = 0; i < item.items.size(); ++i) text += (i > 0 ? ", " : "") + written(item.items[i]);
  return text + item.close;
}

// The list at most `limit` characters: its first items whole and "..." for the rest, as
// many as fit; else the first item cut the same way inside it; else "..." alone.
std::optional<std::string> shorten_list(const ListText& list, std::size_t limit) {
  std::vector<std::string> items;
  for (const ListText& item : list.items) items.push_back(written(item));
  const std::size_t frame = length(list.open) + length(list.close);
  std::size_t kept = 0, used = frame;
  for (; kept < items.size(); ++kept) {
    const std::size_t next = used + (kept > 0 ? 2 : 0) + length(items[kept]);
    const bool last = kept + 1 == items.size();
    // Each item but the last must also leave room for ", ...". For "[1.25, 3.5, 7]" at limit 12
    // the first item needs 6 + 5 = 11 and stays; the second needs 11 + 5 = 16, so the result is
    // "[1.25, ...]".
    if (next + (last ? 0 : length(kMoreItems)) > limit) break;
    used = next;
  }
  const auto joined = [&](std::size_t count) {
    std::string text = list.open;
    for (std::size_t i = 0; i < count; ++i) text += (i > 0 ? ", " : "") + items[i];
    return text;
  };
  if (kept == items.size()) return joined(kept) + list.close;
  if (kept > 0) return joined(kept) + std::string(kMoreItems) + list.close;
  const std::string tail = (items.size() > 1 ? std::string(kMoreItems) : "") + list.close;
  const std::size_t around = length(list.open) + length(tail);
  // Not even the first item fits whole, so it is cut within what the outer brackets and tail
  // leave. A matrix starting with "[0.04, 0.006, 0.01]" at limit 20 leaves 20 - 7 = 13 for that
  // row and becomes "[[0.04, ...], ...]".
  if (list.items.front().is_list && limit > around) {
    if (auto inner = shorten_list(list.items.front(), limit - around)) return list.open + *inner + tail;
  }
  if (frame + 3 <= limit) return list.open + "..." + list.close;
  return std::nullopt;
}

// Means that the whole text is a number, not that it is an integer. Trailing text such as a unit
// makes it fail, and so does a leading "+", which from_chars does not accept.
std::optional<double> whole_number(std::string_view text) {
  text = unicode::trim_white_space(text);
  double x = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, x);
  if (error != std::errc() || stop != end || !std::isfinite(x)) return std::nullopt;
  return x;
}

// Cut between words as shorten_at_words, ever shorter until the cut follows no number.
template <typename Fits>
std::string cut_between_words(std::string_view text, Fits fits) {
  for (std::size_t keep = length(text); keep > 3; --keep) {
    const std::string cut = shorten_at_words(text, keep);
    if (!cut_after_number(cut) && fits(cut)) return cut;
  }
  return {};
}

}  // namespace

bool cut_after_number(std::string_view text) {
  for (std::string_view dots : {std::string_view("..."), std::string_view("\u2026")}) {
    // Dots anywhere in the text are checked, not only those at its end.
    for (std::size_t at = text.find(dots); at != std::string_view::npos; at = text.find(dots, at + dots.size())) {
      if (dots_after_number(text, at)) return true;
    }
  }
  return false;
}

std::string shorten_value_text(std::string_view text, std::size_t limit) {
  if (length(text) <= limit) return std::string(text);
  if (const auto list = read_list(text)) {
    // A list too long even as "[...]" goes on to the word cut below.
    if (auto cut = shorten_list(*list, limit)) return *cut;
  }
  if (const auto x = whole_number(text)) {
    if (std::string digits = sig4(*x); length(digits) <= limit) return digits;
  }
  return cut_between_words(text, [&](std::string_view cut) { return length(cut) <= limit; });
}

std::vector<std::string> value_line_forms(std::string_view line) {
  std::vector<std::string> forms{std::string(line)};
  // Holds at least one output even for an empty line, so size() - 1 below cannot wrap.
  std::vector<std::string_view> outputs;
  for (std::size_t start = 0;;) {
    const std::size_t join = line.find(kOutputJoin, start);
    outputs.push_back(line.substr(start, join == std::string_view::npos ? std::string_view::npos : join - start));
    if (join == std::string_view::npos) break;
    start = join + kOutputJoin.size();
  }
  // The last outputs left out whole, a mark where they stood.
  for (std::size_t keep = outputs.size() - 1; keep >= 1; --keep) {
    std::string shorter;
    // "a = 1;  b = 2;  c = 3" gives "a = 1;  b = 2;  ..." and then "a = 1;  ...".
    for (std::size_t i = 0; i < keep; ++i) (shorter += outputs[i]) += kOutputJoin;
    forms.push_back(shorter + "...");
  }
  // The first output's list with fewer items: "coefficients = [1.25, ...]".
  const std::string_view first = outputs.front();
  const std::size_t equals = first.find(" = ");
  if (equals == std::string_view::npos) return forms;
  const std::string_view name = first.substr(0, equals + 3), value = first.substr(equals + 3);
  if (value.empty() || (value[0] != '[' && value[0] != '(')) return forms;
  // read_items expects to start behind the opening bracket and leaves `end` behind the closing
  // one, so the rest of the value is kept as the unit.
  std::size_t end = 1;
  auto items = read_items(value, end, closer_of(value[0]));
  if (!items) return forms;
  const ListText list{{}, std::move(*items), std::string(1, value[0]), std::string(1, closer_of(value[0])), true};
  const std::string_view unit = value.substr(end);
  for (std::size_t limit = length(value.substr(0, end)); limit > 3; --limit) {
    // One less than the limit, so the first cut is already shorter than the list as written.
    // Neighbouring limits often give the same cut, which is why repeats are skipped below.
    const auto cut = shorten_list(list, limit - 1);
    if (!cut) break;
    std::string shorter = std::string(name) + *cut + std::string(unit);
    if (shorter != forms.back()) forms.push_back(std::move(shorter));
  }
  return forms;
}

std::string fit_value_line(std::string_view line, const std::function<bool(std::string_view)>& fits) {
  for (const std::string& form : value_line_forms(line)) {
    if (fits(form)) return form;
  }
  // Without a join, find gives npos and substr takes the whole line.
  return cut_between_words(line.substr(0, line.find(kOutputJoin)), fits);
}

}  // namespace ov::figures
