#include "ask/amounts_as_said.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// "a return of minus 6%", "negative fifteen percent": a word of sign right before a value, and
// after none ("10 minus 3" is a difference), makes it negative; the two are one value.
void sign_values_by_words(const ReaderTerms& terms, FoldedAmounts& folded) {
  std::vector<QuestionToken>& t = folded.tokens;
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k].kind != TokenKind::Word || !terms.negative_signs.contains(t[k].text)) continue;
    if (t[k + 1].kind != TokenKind::Number || !(t[k + 1].number > 0)) continue;
    if (k > 0 && (t[k - 1].kind == TokenKind::Number || t[k - 1].source == "%" || t[k - 1].source == ")")) continue;
    QuestionToken& number = t[k + 1];
    number.number = -number.number;
    number.source = number.text = number_text(number.number);
    // The sign's word and the tokens read from the number's words ("%" of "six percent") are
    // shown as one: "minus six percent".
    const QuestionToken unsigned_number = number;
    const std::string written = written_text(t[k]) + " " + written_text(unsigned_number);
    for (std::size_t j = k + 1; j < t.size() && (j == k + 1 || same_written_words(t[j], unsigned_number)); ++j) {
      t[j].written = written;
      t[j].written_first = t[k].written_first;
    }
    number.space_before = t[k].space_before;
    folded.erase(k, k + 1);
  }
}

// Whether the number ends where nothing after it counts it: "fifty" of "two dollars fifty, and",
// never "2 dollars 3 times a year" nor "5 dollars 10 shares".
bool ends_uncounted(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t after) {
  if (after >= tokens.size()) return true;
  const QuestionToken& next = tokens[after];
  if (next.kind == TokenKind::Symbol) return one_char_in(next, ",.;:?!)");
  return next.kind == TokenKind::Word && terms.is_function_word(next.text);
}

// The coins said after a whole sum with its unit join it: "twelve dollars and fifty cents" is
// 12.5, "forty-two dollars fifty" 42.5, and "a dollar fifty" 1.5, the article counting one unit.
// A bare number after the unit is coins only where nothing counts it, and after "and" only with
// its coin's word ("5 dollars and 50 shares" is two values).
void join_coins_to_wholes(const ReaderTerms& terms, FoldedAmounts& folded) {
  std::vector<QuestionToken>& t = folded.tokens;
  for (std::size_t k = 0; k + 2 < t.size(); ++k) {
    const bool one_unit = word_at(t, k, "a");
    if (!is_whole(t[k]) && !one_unit) continue;
    const ReaderTerms::MoneyPart* money = money_named_at(terms, t, k + 1, &ReaderTerms::MoneyPart::wholes);
    if (money == nullptr) continue;
    const bool joined = word_at(t, k + 2, "and");
    const std::size_t coins_at = k + (joined ? 3 : 2);
    if (coins_at >= t.size() || t[coins_at].kind != TokenKind::Number) continue;
    const std::string& coins_written = written_text(t[coins_at]);
    const bool coin_named = money->parts.contains(unicode::to_lower(coins_written.substr(coins_written.rfind(' ') + 1)));
    double coins = t[coins_at].number;
    if (!coin_named) {
      if (joined || !is_whole(t[coins_at])) continue;
      if (!ends_uncounted(terms, t, coins_at + 1)) {
        // "a dollar twenty-five grows": coins or a count of something, and no value either way;
        // "a dollar 3 times a week" counts.
        const bool counts_times = terms.times_words.contains(std::string(word_text(t, coins_at + 1)));
        if (one_unit && !counts_times) {
          folded.unread_numerals.push_back(written_text(t[k]) + " " + written_text(t[k + 1]) + " " +
                                           written_text(t[coins_at]));
        }
        continue;
      }
      coins /= money->per_whole;
    }
    if (!(coins > 0 && coins < 1)) continue;
    QuestionToken& whole = t[k];
    std::string written = written_text(whole);
    for (std::size_t j = k + 1; j <= coins_at; ++j) written += " " + written_text(t[j]);
    if (one_unit) {
      whole.kind = TokenKind::Number;
      whole.number = 1;
    }
    whole.number += coins;
    whole.source = whole.text = number_text(whole.number);
    whole.written = std::move(written);
    whole.written_end = t[coins_at].written_end;
    folded.erase(k + 1, coins_at + 1);
  }
}

// "P equals 100 minus 2Q": a word said for a symbol between a term of an equation and a value
// is that symbol. A sign word before a value and after none stays a sign ("minus 6%").
void write_spoken_symbols(const ReaderTerms& terms, FoldedAmounts& folded) {
  std::vector<QuestionToken>& t = folded.tokens;
  // The name of a term is a short symbol: "P", "Qd", "TC".
  constexpr std::size_t kLongestName = 3;
  const auto names_a_term = [&](const QuestionToken& w) {
    return w.kind == TokenKind::Word && w.text.size() <= kLongestName && w.text != "a" && w.text != "an";
  };
  for (std::size_t k = 1; k + 1 < t.size(); ++k) {
    if (t[k].kind != TokenKind::Word) continue;
    const auto spoken = terms.spoken_symbols.find(t[k].text);
    if (spoken == terms.spoken_symbols.end()) continue;
    // "=" stands between a name and a value; "-" and "+" between values or terms: "120 minus Q".
    const bool equals = spoken->second == "=";
    const bool before_a_term = t[k + 1].kind == TokenKind::Number || (!equals && names_a_term(t[k + 1]));
    const bool after_a_term = names_a_term(t[k - 1]) || (!equals && t[k - 1].kind == TokenKind::Number);
    if (!before_a_term || !after_a_term) continue;
    t[k].kind = TokenKind::Symbol;
    t[k].source = t[k].text = spoken->second;
  }
}

// "Years: 20", "months: 36": a field labelled by a period is a span of it, written as one
// ("20 years") so that every reading counts it so. Only a label that opens a field: in
// "for 2 years: 5%" the period is the span's own.
void write_period_labels_after_values(const ReaderTerms& terms, FoldedAmounts& folded) {
  std::vector<QuestionToken>& t = folded.tokens;
  for (std::size_t k = 0; k + 2 < t.size(); ++k) {
    if (t[k].kind != TokenKind::Word || terms.period_of_word(t[k].text) == Period::None) continue;
    if (!is_symbol(t[k + 1], ":") || t[k + 2].kind != TokenKind::Number) continue;
    const bool opens_a_field = k == 0 || (t[k - 1].kind == TokenKind::Symbol && one_char_in(t[k - 1], ";,|."));
    if (!opens_a_field) continue;
    // Label, colon, number become number, label, with the same moves in every parallel list.
    const bool space_before = t[k].space_before;
    std::swap(t[k], t[k + 2]);
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(k + 1));
    t[k].space_before = space_before;
    t[k + 1].space_before = true;
    for (std::vector<bool>* list : {&folded.spelled, &folded.money, &folded.grouped}) {
      std::vector<bool>::swap((*list)[k], (*list)[k + 2]);
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(k + 1));
    }
  }
}

}  // namespace

void rewrite_as_said(const ReaderTerms& terms, FoldedAmounts& folded) {
  sign_values_by_words(terms, folded);
  join_coins_to_wholes(terms, folded);
  write_period_labels_after_values(terms, folded);
  write_spoken_symbols(terms, folded);
}

}  // namespace ov::ask
