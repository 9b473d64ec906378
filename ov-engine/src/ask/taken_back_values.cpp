#include "ask/taken_back_values.h"

#include <optional>
#include <string>

#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// A pause of speech written down: "six years, no wait - seven".
bool is_pause(const QuestionToken& t) {
  return t.kind == TokenKind::Symbol &&
         (one_char_in(t, ",-") || t.source == "—" || t.source == "–" || t.source == "..." || t.source == "…");
}

// What a value is counted in, as the token after it says: "%", the stem of "years"; "" for none.
std::string unit_after(std::span<const QuestionToken> tokens, std::size_t number) {
  if (percent_follows(tokens, number)) return "%";
  const std::string_view word = word_text(tokens, number + 1);
  return word.empty() ? std::string() : word_stem(normalize_word(word));
}

// The number of the value that ends just before token `end`, pauses aside: "4.8" of "4.8%,"
// and of "4.8 percent"; "6" of "six years".
std::optional<std::size_t> number_ending_at(std::span<const QuestionToken> tokens, std::size_t end) {
  std::size_t k = end;
  while (k > 0 && is_pause(tokens[k - 1])) --k;
  if (k > 0 && is_number(tokens, k - 1)) return k - 1;
  if (k > 1 && is_number(tokens, k - 2) && !unit_after(tokens, k - 2).empty()) return k - 2;
  return std::nullopt;
}

// One past the words of correction that begin at token i, with the pauses around them and
// corrections said one after another ("no wait, I mean"); i where none begins there.
std::size_t correction_end(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                           const std::vector<std::string>& words, std::size_t i) {
  std::size_t end = i;
  for (bool found = true; found;) {
    found = false;
    std::size_t from = end;
    while (from < tokens.size() && is_pause(tokens[from])) ++from;
    if (const std::optional<std::size_t> past = first_phrase_at(terms.corrections, words, from)) {
      end = *past;
      found = true;
    }
  }
  while (end > i && end < tokens.size() && is_pause(tokens[end])) ++end;
  return end;
}

}  // namespace

void take_back_corrected_values(const ReaderTerms& terms, FoldedAmounts& amounts) {
  std::vector<QuestionToken>& tokens = amounts.tokens;
  std::vector<std::string> words = phrase_words(tokens);
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::optional<std::size_t> old_number = number_ending_at(tokens, i);
    if (!old_number) continue;
    const std::size_t end = correction_end(terms, tokens, words, i);
    const std::size_t new_number = end < tokens.size() && is_currency_sign(terms, tokens[end]) ? end + 1 : end;
    if (end == i || !is_number(tokens, new_number)) continue;
    const std::string old_unit = unit_after(tokens, *old_number);
    const std::string new_unit = unit_after(tokens, new_number);
    if (!old_unit.empty() && !new_unit.empty() && old_unit != new_unit) continue;
    if (!old_unit.empty() && new_unit.empty()) {
      // "six years, no wait, seven": the new number takes the old one's place and its unit.
      tokens[*old_number] = tokens[new_number];
      amounts.spelled[*old_number] = amounts.spelled[new_number];
      amounts.money[*old_number] = amounts.money[new_number];
      amounts.grouped[*old_number] = amounts.grouped[new_number];
      amounts.erase(*old_number + 2, new_number + 1);
    } else {
      const bool signed_before = *old_number > 0 && is_currency_sign(terms, tokens[*old_number - 1]);
      amounts.erase(signed_before ? *old_number - 1 : *old_number, end);
    }
    words = phrase_words(tokens);
    i = *old_number;
  }
}

}  // namespace ov::ask
