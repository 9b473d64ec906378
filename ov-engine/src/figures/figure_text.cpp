/*
 * Shortens, cases, escapes and formats the text that figures show. The cutting functions share
 * cut_with_dots, which counts code points and treats brackets specially; shorten_at_words builds
 * on it to end at a clause or a whole word. Number formatting either uses a fixed precision or
 * raises the number of digits until the text is exact or distinct enough. Each function works on
 * its arguments alone, and text has to pass through xml_escape separately, as the other functions
 * do no escaping.
 */
#include "figures/figure_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "num/number_text.h"
#include "unicode/unicode.h"

namespace ov::figures {
namespace {

// XML 1.0 permits only tab, line feed and carriage return below 0x20, and excludes U+FFFE and
// U+FFFF.
bool allowed_in_xml(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return c != 0xFFFE && c != 0xFFFF;
}

// The first `count` characters as bytes.
std::string_view first_chars(std::string_view text, std::size_t count) {
  return text.substr(0, unicode::byte_offset_of(text, count));
}

std::string_view without_trailing_blanks(std::string_view text) {
  while (!text.empty()) {
    std::size_t pos = text.size();
    // Decoding backwards moves pos to the start of the last character, so a blank of several bytes
    // is removed whole.
    const char32_t last = unicode::decode_prev(text, pos);
    if (!unicode::is_white_space(last)) break;
    text = text.substr(0, pos);
  }
  return text;
}

// Where the last bracket that `text` leaves open starts, or npos.
std::size_t open_bracket(std::string_view text) {
  // Holds the positions of brackets not yet closed. The front is the outermost one, so "a (b [c"
  // gives 2. Either closing bracket closes either kind, and one without a partner is ignored.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(' || text[i] == '[') open.push_back(i);
    if ((text[i] == ')' || text[i] == ']') && !open.empty()) open.pop_back();
  }
  return open.empty() ? std::string_view::npos : open.front();
}

// Where the last clause before `before` ends: the position of a ", " or "; " outside
// brackets, or npos.
std::size_t last_clause_end(std::string_view text, std::size_t before) {
  std::size_t found = std::string_view::npos;
  int depth = 0;
  // Scans from the start each time because the bracket depth at a position depends on all text
  // before it. The blank required after the comma keeps "1,000" in one piece.
  for (std::size_t i = 0; i + 1 < text.size() && i < before; ++i) {
    if (text[i] == '(' || text[i] == '[') ++depth;
    if ((text[i] == ')' || text[i] == ']') && depth > 0) --depth;
    if (depth == 0 && (text[i] == ',' || text[i] == ';') && text[i + 1] == ' ') found = i;
  }
  return found;
}

// A cut inside brackets drops the bracketed part whole ("Durbin-Watson statistic (about
// 2: ...)" -> "Durbin-Watson statistic"); the dots go only where words are missing, not
// for a note in brackets that ended the text.
std::string cut_with_dots(std::string_view text, std::size_t limit, bool trim_blanks) {
  if (unicode::count_code_points(text) <= limit) return std::string(text);
  // Three characters are set aside for the dots, so a limit of 10 keeps 7. A limit below 3 still
  // gives the three dots.
  std::string_view kept = first_chars(text, limit >= 3 ? limit - 3 : 0);
  if (const std::size_t open = open_bracket(kept); open != std::string_view::npos) {
    const std::string_view before = without_trailing_blanks(kept.substr(0, open));
    if (!before.empty()) {
      const std::string_view group = text.substr(open);
      // True when the bracket opened at the cut closes exactly at the last byte of the text. With
      // limit 10, "Rate (per year)" is cut to "Rate (p" and gives "Rate"; "Rate (per year) now"
      // has words after the note and gives "Rate...".
      const bool note_at_end = open_bracket(group.substr(0, group.size() - 1)) == 0 && open_bracket(group) ==
                                                                                            std::string_view::npos;
      return std::string(before) + (note_at_end ? "" : "...");
    }
    // All of it is in brackets: close them after the dots.
    const char closer = kept[open] == '(' ? ')' : ']';
    // Four characters are set aside here, three for the dots and one for the closing bracket.
    return std::string(without_trailing_blanks(first_chars(text, limit >= 4 ? limit - 4 : 0))) + "..." + closer;
  }
  if (trim_blanks) kept = without_trailing_blanks(kept);
  return std::string(kept) + "...";
}

std::string_view first_char(std::string_view text) { return first_chars(text, 1); }

// Whether the text opens with a symbol rather than a word: a single letter ("x, entry 5",
// "b = S_xy / S_xx"; the article in "a new loan" is a word), a name with "_" or a digit
// ("mortality_rates", "x2"), or a formula ("x^alpha"). Its case is part of it.
bool starts_with_symbol(std::string_view text) {
  const std::string_view word = text.substr(0, text.find_first_of(" ,"));
  if (word.find_first_of("_0123456789^/*=+()[]") != std::string_view::npos) return true;
  if (unicode::count_code_points(word) != 1) return false;
  // The article needs a blank and then a letter after it, so "a = b" still counts as a symbol. The
  // cast matters because isalpha is undefined for negative char values.
  const bool article = word == "a" && text.size() > 2 && text[1] == ' ' &&
                       std::isalpha(static_cast<unsigned char>(text[2]));
  return !article;
}

// Acts only when the text ends in a closing parenthesis, and cuts at the last " (": "Rate (x) (per
// year)" gives "Rate (x)".
std::string cut_before_last_parenthesis(std::string_view text, bool keep_when_leading) {
  if (text.empty() || text.back() != ')') return std::string(text);
  const std::size_t open = text.rfind(" (");
  if (open == std::string_view::npos) return std::string(text);
  if (open == 0 && keep_when_leading) return std::string(text);
  return std::string(text.substr(0, open));
}

}  // namespace

// The apostrophe passes unchanged, so an attribute that holds the result must use double quotes.
// Characters that XML does not allow are dropped without a replacement.
std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = unicode::decode_next(text, pos);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (allowed_in_xml(c)) unicode::append_utf8(out, c);
    }
  }
  return out;
}

std::string shorten_text(std::string_view text, std::size_t limit) {
  return cut_with_dots(text, limit, true);
}

std::string truncate_chars(std::string_view text, std::size_t limit) {
  return cut_with_dots(text, limit, false);
}

bool is_linking_word(std::string_view word) {
  static constexpr std::string_view kLinking[] = {"a",   "an",   "and",  "as",    "at",   "by",   "for",
                                                  "from", "in",  "of",   "on",    "or",   "per",  "than",
                                                  "the",  "to",  "which", "whose", "with"};
  // The comparison is exact, so a capitalised "The" is not a linking word here.
  return std::find(std::begin(kLinking), std::end(kLinking), word) != std::end(kLinking);
}

std::string shorten_at_words(std::string_view text, std::size_t limit) {
  if (unicode::count_code_points(text) <= limit) return std::string(text);
  // At the end of a clause when that keeps at least half: the rest only says it again
  // ("nominal annual interest rate, the APR, as a decimal").
  for (std::size_t at = text.size(); (at = last_clause_end(text, at)) != std::string_view::npos;) {
    const std::string_view clause = text.substr(0, at);
    const std::size_t count = unicode::count_code_points(clause);
    if (count <= limit && 2 * count >= limit) return std::string(clause);
  }
  const std::string cut = shorten_text(text, limit);
  // A cut without dots comes from a dropped closing note or an added bracket, and has no broken
  // word to repair.
  if (!cut.ends_with("...") || cut.size() == text.size()) return cut;
  std::string_view kept = std::string_view(cut).substr(0, cut.size() - 3);
  // The kept part is a prefix of the text, so the byte at its length is the one that followed the
  // cut. White space there means the last word is complete.
  const bool mid_word = kept.size() < text.size() && !unicode::is_white_space(static_cast<unsigned char>(text[kept.size()]));
  const std::size_t blank = kept.rfind(' ');
  if (!mid_word || blank == std::string_view::npos || blank == 0) return cut;
  // Whole words, none of them left hanging: "the yield of the..." ends "the yield...".
  kept = without_trailing_blanks(kept.substr(0, blank));
  // Repeats because removing one linking word can expose another. It stops when a single word is
  // left, so the first word stays even if it is a linking one.
  for (std::size_t last = kept.rfind(' '); last != std::string_view::npos && is_linking_word(kept.substr(last + 1));
       last = kept.rfind(' ')) {
    kept = without_trailing_blanks(kept.substr(0, last));
  }
  while (!kept.empty() && (kept.back() == ',' || kept.back() == ';' || kept.back() == ':')) kept.remove_suffix(1);
  return std::string(kept) + "...";
}

std::string truncate_left(std::string_view text, std::size_t limit) {
  const std::size_t count = unicode::count_code_points(text);
  if (count <= limit) return std::string(text);
  // Two characters go to the dots: with limit 6, "formula" keeps 4 of 7 and becomes "..mula". A
  // limit below 2 gives the dots alone.
  const std::size_t keep = limit >= 2 ? limit - 2 : 0;
  return ".." + std::string(text.substr(unicode::byte_offset_of(text, count - keep)));
}

std::string capitalize_first(std::string_view text) {
  if (starts_with_symbol(text)) return std::string(text);
  const std::string_view first = first_char(text);
  // Rebuilds the string instead of changing it in place, since the capital may take another number
  // of bytes.
  return unicode::to_upper(first) + std::string(text.substr(first.size()));
}

std::string lowercase_first_word(std::string_view text) {
  const std::string_view trimmed = unicode::trim_white_space(text);
  std::size_t pos = 0;
  std::size_t count = 0;
  bool capital_then_lower = true;
  while (pos < trimmed.size()) {
    const char32_t c = unicode::decode_next(trimmed, pos);
    if (unicode::is_white_space(c)) break;
    const bool fits = count == 0 ? unicode::is_uppercase(c) : unicode::is_lowercase(c);
    capital_then_lower = capital_then_lower && fits;
    ++count;
  }
  // Only a capital followed by nothing but lowercase letters is changed: "Weight" becomes
  // "weight", while "NPV", "X" and "Durbin-Watson" stay as they are.
  if (count < 2 || !capital_then_lower) return std::string(text);
  const std::string_view first = first_char(text);
  return unicode::to_lower(first) + std::string(text.substr(first.size()));
}

std::string strip_parenthetical(std::string_view text) {
  return cut_before_last_parenthesis(text, false);
}

// Differs from strip_parenthetical only for text that starts with " (": " (x)" is returned whole
// here and becomes empty there.
std::string label_without_unit(std::string_view text) {
  return cut_before_last_parenthesis(text, true);
}

// Avoids a doubled article: "the yield" gives "The yield, as computed", and "Weight" gives "The
// computed weight". The lowercase copy serves only the test.
std::string computed_title(std::string_view label) {
  const std::string cut = shorten_at_words(label, 70);
  const std::string lower = unicode::to_lower(cut);
  if (lower.size() > 3 && lower.starts_with("the ")) return capitalize_first(cut) + ", as computed";
  return "The computed " + lowercase_first_word(cut);
}

std::string fixed1(double x) { return num::format_fixed(x, 1, false); }

std::string short_number(double x) {
  char buffer[32];
  // Without a format or precision, to_chars writes the shortest text that reads back as the same
  // double, which fits in 32 bytes.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

std::string sig4(double x) { return num::format_sig_digits_not_whole(x, 4); }

// Adds digits until the whole text reads back as x: 0.12345 needs five. A value such as 1/3 does
// not get there, and keeps its 12-digit text.
std::string entered_number_text(double x) {
  constexpr unsigned kMostDigits = 12;
  std::string text;
  for (unsigned digits = 4; digits <= kMostDigits; ++digits) {
    text = num::format_sig_digits(x, digits);
    double read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error == std::errc() && end == text.data() + text.size() && read == x) break;
  }
  return text;
}

// All values share one digit count, raised until no two different values read alike: 1.00001 and
// 1.00002 need six digits. Empty values get empty texts, so positions match the input.
std::vector<std::string> texts_told_apart(const std::vector<std::optional<double>>& values) {
  constexpr unsigned kMostDigits = 12;
  std::vector<std::string> texts(values.size());
  for (unsigned digits = 4; digits <= kMostDigits; ++digits) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i]) texts[i] = num::format_sig_digits(*values[i], digits);
    }
    bool apart = true;
    for (std::size_t i = 0; i < values.size() && apart; ++i) {
      for (std::size_t j = i + 1; j < values.size() && apart; ++j) {
        if (!values[i] || !values[j] || texts[i] != texts[j]) continue;
        const double a = *values[i], b = *values[j];
        // Values equal to within a relative 1e-12 may share a text, as more digits up to the limit
        // would hardly separate them.
        apart = std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
      }
    }
    if (apart) break;
  }
  return texts;
}

std::string listed_with_and(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

std::vector<double> pick_evenly(const std::vector<double>& values, std::size_t count) {
  // A count below 2 returns every value, which also keeps the division by count - 1 away from
  // zero.
  if (count >= values.size() || count < 2) return values;
  std::vector<double> picked;
  // The first and last values are both picked: 3 out of 7 takes positions 0, 3 and 6.
  for (std::size_t i = 0; i < count; ++i) picked.push_back(values[i * (values.size() - 1) / (count - 1)]);
  return picked;
}

}  // namespace ov::figures
