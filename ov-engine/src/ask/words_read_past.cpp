#include "ask/words_read_past.h"

#include <algorithm>
#include <string>

#include "ask/reader_terms.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// Whether the word at i names a quantity this capability's texts never name: read past, it
// would answer another question ("with dividends reinvested", "after taxes").
bool a_word_of_another_capability(const ReaderState& state, std::size_t i) {
  const QuestionView& view = state.view;
  if (view[i].kind != TokenKind::Word || view.in_stated_value(i)) return false;
  if (view.classes_of(i) != 0) return false;  // a word of a class the ledger accounts for
  const std::string& word = view.words_of(i).word;
  return state.terms().quantity_words.contains(word) && !state.words.own_text_stems.contains(word_stem(word));
}

// The rate a margin word at i makes a percent before it a margin over ("prime" of "1.5% over
// prime", "base rate" of "2% above the base rate"): up to two words after it, one of them a
// rate noun or the first a word the model does not know; an empty span for none.
TokenSpan rate_a_margin_is_over(const ReaderState& state, std::size_t i) {
  const QuestionView& view = state.view;
  const ReaderTerms& terms = state.terms();
  if (i < 2 || view[i].kind != TokenKind::Word || !terms.margin_words.contains(view.words_of(i).word) ||
      view[i - 1].source != "%" || view[i - 2].kind != TokenKind::Number) {
    return {i, i};
  }
  std::size_t k = i + 1;
  if (k < view.size() && view[k].kind == TokenKind::Word && is_determiner(view[k].text)) ++k;
  constexpr std::size_t kWordsOfTheRate = 2;
  for (std::size_t n = 0; n < kWordsOfTheRate && k + n < view.size(); ++n) {
    if (view[k + n].kind != TokenKind::Word || state.ledger().consumed(k + n)) break;
    const std::string& word = view.words_of(k + n).word;
    if (terms.period_of_word(word) != Period::None || terms.is_function_word(word)) break;
    const bool unknown_first = n == 0 && !state.index.vocabulary_stems.contains(word_stem(word));
    if (terms.rate_nouns.contains(word) || unknown_first) return {i, k + n + 1};
  }
  return {i, i};
}

// Whether "each" at i follows several who pay and comes before their verb: "we each put $100
// a month" pays the amount once for each of them, which no input takes.
bool each_of_several_payers(const ReaderState& state, std::size_t i) {
  const QuestionView& view = state.view;
  const ReaderTerms& terms = state.terms();
  if (i == 0 || i + 1 >= view.size() || view[i - 1].kind != TokenKind::Word || view[i + 1].kind != TokenKind::Word) {
    return false;
  }
  return terms.says_each(view.words_of(i).word) && terms.pronouns.contains(view.words_of(i - 1).word) &&
         a_word_of_paying(state, i + 1);
}

// What "per" at i divides by where no step read it and the capability's texts never write
// it: "per person", "per capita" ask for a share of the result that no input takes. A period
// ("per year") is the ledger's to account for, and a number ("per $1,000 face") is read for
// itself. After a number, a unit of money or a word of an amount for each unit it says what the
// amount is for ("$10 per pound", "a tax of 4 per pack", "dollars per litre", "the price per
// box"); an empty span for none.
TokenSpan divided_per_what_no_text_writes(const ReaderState& state, std::size_t i) {
  const QuestionView& view = state.view;
  const std::size_t next = i + 1;
  if (view[i].kind != TokenKind::Word || view[i].text != "per" || next >= view.size()) return {i, i};
  if (view[next].kind != TokenKind::Word || state.ledger().consumed(next) || view.classes_of(next) != 0) return {i, i};
  // "P is its price per box": the word of an amount for each unit says what it is for too,
  // outside what is asked ("the price per capita" divides the result).
  const bool asked = i >= view.asked().start && i < view.asked().end;
  const bool after_an_amount = i > 0 && (view[i - 1].kind == TokenKind::Number ||
                                         money_named_at(state.terms(), view.tokens(), i - 1,
                                                        &ReaderTerms::MoneyPart::wholes) != nullptr ||
                                         (!asked && state.terms().unit_amounts.contains(view.words_of(i - 1).word)));
  if (after_an_amount) return {i, i};
  const std::string& word = view.words_of(next).word;
  if (word.empty() || state.words.own_text_stems.contains(word_stem(word))) return {i, i};
  return {i, next + 1};
}

}  // namespace

bool a_word_of_paying(const ReaderState& state, std::size_t k) {
  const ReaderTerms& terms = state.terms();
  const std::string stem = word_stem(state.view.words_of(k).word);
  for (const WordSet* verbs : {&terms.payment_verbs, &terms.outlays, &terms.withdrawals, &terms.payment_nouns}) {
    if (verbs->contains(stem)) return true;
  }
  return std::ranges::any_of(terms.after_have, [&](const std::string& w) { return word_stem(w) == stem; });
}

TokenSpan meaning_read_past_at(const ReaderState& state, std::size_t i) {
  if (const TokenSpan over = rate_a_margin_is_over(state, i); over.end > over.first) return over;
  if (each_of_several_payers(state, i)) return {i - 1, i + 1};
  if (const TokenSpan per = divided_per_what_no_text_writes(state, i); per.end > per.first) return per;
  if (a_word_of_another_capability(state, i)) return {i, i + 1};
  return {i, i};
}

TokenSpan paid_down_at(const ReaderState& state, std::size_t i) {
  const QuestionView& view = state.view;
  const StatedNumber* n = view.number_at(i);
  if (n == nullptr) return {i, i};
  const auto tokens = view.tokens();
  // "down payment" from token k: the noun says "down" is no fall.
  const auto down_payment_at = [&](std::size_t k) {
    return state.terms().paid_down.contains(std::string(word_text(tokens, k))) &&
           state.terms().payment_nouns.contains(normalize_word(word_text(tokens, k + 1)));
  };
  const std::size_t p = n->position;
  if (p >= 3 && word_at(tokens, p - 1, "of") && down_payment_at(p - 3)) return {p - 3, p + 1 + n->after};
  const std::size_t after = p + 1 + (n->percent ? 1 : 0);
  if (down_payment_at(after)) return {i, after + 2};
  if (after >= view.size() || view[after].kind != TokenKind::Word || !state.terms().paid_down.contains(view[after].text)) {
    return {i, i};
  }
  const std::size_t next = after + 1;
  const bool a_change = next < view.size() && (view[next].kind == TokenKind::Number || word_at(tokens, next, "to") ||
                                               word_at(tokens, next, "by") || word_at(tokens, next, "from"));
  return a_change || n->change_word ? TokenSpan{i, i} : TokenSpan{i, after + 1};
}

}  // namespace ov::ask
