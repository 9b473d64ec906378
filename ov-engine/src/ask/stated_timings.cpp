#include "ask/stated_timings.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace ov::ask {
namespace {

constexpr std::size_t kWordsToThePresent = 5;  // "the first of them is paid today"

bool word_is(const QuestionView& view, std::size_t i, std::string_view text) {
  return i < view.size() && view[i].kind == TokenKind::Word && view[i].text == text;
}

bool one_of(const QuestionView& view, std::size_t i, std::initializer_list<std::string_view> words) {
  return i < view.size() && view[i].kind == TokenKind::Word &&
         std::find(words.begin(), words.end(), view[i].text) != words.end();
}

bool names_a_period(const QuestionView& view, std::size_t i) {
  return i < view.size() && view[i].kind == TokenKind::Word &&
         (view[i].text == view.terms().any_period.singular || view.terms().period_of_word(view[i].text) != Period::None);
}

// "beginning of each month", "start of the year", "end of every quarter": how many tokens,
// 0 for none.
std::size_t of_a_period(const QuestionView& view, std::size_t i) {
  if (!word_is(view, i + 1, "of")) return 0;
  std::size_t p = i + 2;
  if (one_of(view, p, {"each", "every", "the", "a", "its", "their"})) ++p;
  return names_a_period(view, p) ? p + 1 - i : 0;
}

// "the first one today", "first payment is made now": how many tokens from "first" to the
// word of the present, 0 when no such word follows within the sentence.
std::size_t first_at_present(const QuestionView& view, std::size_t i) {
  for (std::size_t j = i + 1; j < view.size() && j <= i + kWordsToThePresent; ++j) {
    if (ends_sentence(view[j])) return 0;
    // "a year from now" is a time to come.
    if (word_is(view, j - 1, "from")) continue;
    if (view.terms().names_the_present(view[j].text) || word_is(view, j, "immediately")) return j + 1 - i;
  }
  return 0;
}

// "the first dividend due in one year", "first payment next year", "the first one a year
// from now": the first falls one period on, as the first period ends. How many tokens
// from "first", 0 for none.
std::size_t first_one_period_on(const QuestionView& view, std::size_t i) {
  const auto one_at = [&](std::size_t k) {
    return k < view.size() && ((view[k].kind == TokenKind::Number && view[k].number == 1) ||
                                one_of(view, k, {"a", "one"}));
  };
  for (std::size_t j = i + 1; j + 1 < view.size() && j <= i + kWordsToThePresent; ++j) {
    if (ends_sentence(view[j])) return 0;
    if (word_is(view, j, "in") && one_at(j + 1) && names_a_period(view, j + 2)) return j + 3 - i;
    if (word_is(view, j, "next") && names_a_period(view, j + 1)) return j + 2 - i;
    if (one_at(j) && names_a_period(view, j + 1) && word_is(view, j + 2, "from") &&
        j + 3 < view.size() && view.terms().names_the_present(view[j + 3].text)) {
      return j + 4 - i;
    }
  }
  return 0;
}

// "year-end", "month-end", "start-of-month": one word that says which end of a period.
// Gives whether it is one, and whether it is the start.
std::pair<bool, bool> period_end_word(const QuestionView& view, std::size_t i) {
  if (i >= view.size() || view[i].kind != TokenKind::Word) return {false, false};
  const std::vector<std::string>& pieces = view.words_of(i).plain;
  if (pieces.size() < 2) return {false, false};
  const bool period = std::any_of(pieces.begin(), pieces.end(), [&](const std::string& p) {
    return p == view.terms().any_period.singular || view.terms().period_of_word(p) != Period::None;
  });
  const bool end = std::find(pieces.begin(), pieces.end(), "end") != pieces.end();
  const bool start = std::find(pieces.begin(), pieces.end(), "start") != pieces.end() ||
                     std::find(pieces.begin(), pieces.end(), "beginning") != pieces.end();
  if (!period || end == start) return {false, false};
  return {true, start};
}

// "as each month begins", "when every quarter ends": a clause of a period's start or end.
// Gives how many tokens say it, and whether it is the start; 0 for none.
std::pair<std::size_t, bool> period_clause(const QuestionView& view, std::size_t i) {
  static constexpr std::array<std::string_view, 3> kStarts = {"begins", "starts", "opens"};
  static constexpr std::array<std::string_view, 3> kEnds = {"ends", "closes", "finishes"};
  if (!one_of(view, i, {"as", "when"}) || !one_of(view, i + 1, {"each", "every"}) || !names_a_period(view, i + 2) ||
      i + 3 >= view.size()) {
    return {0, false};
  }
  const std::string& verb = view[i + 3].text;
  if (std::find(kStarts.begin(), kStarts.end(), verb) != kStarts.end()) return {4, true};
  if (std::find(kEnds.begin(), kEnds.end(), verb) != kEnds.end()) return {4, false};
  return {0, false};
}

}  // namespace

std::vector<StatedTiming> stated_timings(const QuestionView& view) {
  std::vector<StatedTiming> out;
  for (std::size_t i = 0; i < view.size(); ++i) {
    std::size_t n = 0;
    bool at_start = true;
    if (one_of(view, i, {"beginning", "start"})) {
      n = of_a_period(view, i);
    } else if (word_is(view, i, "end")) {
      n = of_a_period(view, i);
      at_start = false;
    } else if (word_is(view, i, "in") && one_of(view, i + 1, {"advance", "arrears"})) {
      n = 2;
      at_start = view[i + 1].text == "advance";
    } else if (one_of(view, i, {"starting", "beginning", "commencing"}) && word_is(view, i + 1, "next") &&
               names_a_period(view, i + 2)) {
      // "starting next month": the first falls one period from now, at the end of the first.
      n = 3;
      at_start = false;
    } else if (word_is(view, i, "immediately") && one_of(view, i + 1, {"after", "before", "following", "upon"})) {
      // "immediately after the last deposit" says when a value is taken, not when payments fall.
      continue;
    } else if (one_of(view, i, {"starting", "beginning", "commencing", "immediately"}) &&
               (view[i].text == "immediately" || word_is(view, i + 1, "immediately") ||
                (i + 1 < view.size() && view.terms().names_the_present(view[i + 1].text)))) {
      n = view[i].text == "immediately" ? 1 : 2;
    } else if (view[i].kind == TokenKind::Word && view.terms().ordinal_of(view[i].text) == 1) {
      n = first_at_present(view, i);
      if (n == 0 && (n = first_one_period_on(view, i)) > 0) at_start = false;
    } else if (const auto [period_end, start] = period_end_word(view, i); period_end) {
      n = 1;
      at_start = start;
    } else if (const auto [clause, start] = period_clause(view, i); clause > 0) {
      n = clause;
      at_start = start;
    }
    if (n == 0) continue;
    out.push_back({i, n, at_start});
    i += n - 1;
  }
  return out;
}

}  // namespace ov::ask
