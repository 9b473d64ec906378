#include "ask/word_classes.h"

#include <algorithm>

#include "ask/reading.h"
#include "ask/spelled_numbers.h"

namespace ov::ask {
namespace {

using enum WordClass;

constexpr std::uint16_t bit(WordClass c) { return static_cast<std::uint16_t>(c); }

// A word of time as the terms write it: "mos", "monthly", "bimonthly", "annum" (a period of no count).
bool names_time(const ReaderTerms& terms, std::string_view word) {
  const auto names_a_period = [&](const PeriodWords& p) { return word == p.adjective || word == p.adverb; };
  return !word.empty() && (terms.period_of_word(word) != Period::None || terms.count_per_year(word) ||
                           terms.of_two_counts(word) || terms.period_forms.roots.contains(std::string(word)) ||
                           std::ranges::any_of(terms.periods, names_a_period));
}

// The word without one of the endings, or the word itself.
std::vector<std::string_view> without_endings(std::string_view word, const std::vector<std::string>& endings) {
  std::vector<std::string_view> out{word};
  for (const std::string& ending : endings) {
    if (word.size() > ending.size() && word.ends_with(ending)) out.push_back(word.substr(0, word.size() - ending.size()));
  }
  return out;
}

bool is_count_word(const ReaderTerms& terms, std::string_view word) {
  const CountWords& c = terms.count_words;
  const auto in = [&](const auto& table) { return std::ranges::find(table, word) != table.end(); };
  return in(c.units) || in(c.tens) || c.groups.contains(std::string(word));
}

// "fivefold", "quadruple": a factor by the ending of a multiple; a count word ("a couple") is none.
bool is_multiple_word(const ReaderTerms& terms, std::string_view word) {
  if (terms.multiples.contains(std::string(word))) return true;
  if (is_count_word(terms, word)) return false;
  return std::ranges::any_of(terms.multiple_endings, [&](const std::string& e) { return word.ends_with(e); });
}

// Whether a count of times at token i counts how often: "twice a year"; "once the loan is paid" does not.
bool counts_times_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  const auto of_time = [&](std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Word &&
           (terms.recurrence.contains(tokens[k].text) || is_word_of_time(terms, tokens[k].text));
  };
  const std::size_t next = i + 1;
  if (next >= tokens.size() || tokens[next].kind == TokenKind::Symbol) return true;
  if (tokens[next].kind != TokenKind::Word) return false;
  // "twice a year": an article, then a word of time; "once year 12 ends" names a moment.
  const bool moment_after = next + 1 < tokens.size() && tokens[next + 1].kind == TokenKind::Number;
  return (of_time(next) && !moment_after) || (is_stop_word(tokens[next].text) && of_time(next + 1) && !of_time(next + 2));
}

// Whether a particle of change ("up") says a change: only before the value it changes by
// ("goes up 100 basis points", "down by 2%"), not in "builds up" or "a down payment".
bool particle_says_change(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  return i + 1 < tokens.size() &&
         (tokens[i + 1].kind == TokenKind::Number || terms.change_joins.contains(tokens[i + 1].text));
}

std::uint16_t classes_of_piece(const ReaderTerms& terms, std::string_view piece) {
  std::uint16_t out = 0;
  if (is_word_of_time(terms, piece)) out |= bit(Time);
  if (terms.ordinal_of(piece) != 0 || terms.position_words.contains(std::string(piece))) {
    out |= bit(Ordinal);
  }
  if (terms.count_words.times_of(piece) || terms.times_words.contains(std::string(piece))) out |= bit(Times);
  if (terms.is_change_word(normalize_word(piece))) out |= bit(Change);
  if (terms.negations.contains(std::string(piece))) out |= bit(Negation);
  if (terms.remainders.contains(std::string(piece))) out |= bit(Remainder);
  if (is_multiple_word(terms, piece)) out |= bit(Multiple);
  if (terms.names_the_present(piece)) out |= bit(Present);
  return out;
}

// Whether a stated value follows at token k, past a currency sign: "plus $2.5 million".
bool joins_a_value(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t k) {
  if (k < tokens.size() && is_currency_sign(terms, tokens[k])) ++k;
  return k < tokens.size() && tokens[k].kind == TokenKind::Number;
}

}  // namespace

bool is_ordinal_suffix(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  if (i >= tokens.size() || tokens[i].space_before || tokens[i].kind != TokenKind::Word) return false;
  return std::ranges::find(terms.ordinal_suffixes, tokens[i].text) != terms.ordinal_suffixes.end();
}

bool is_word_of_time(const ReaderTerms& terms, std::string_view word) {
  for (const std::string_view stem : without_endings(word, terms.period_forms.suffixes)) {
    if (names_time(terms, stem)) return true;
    for (const std::string& prefix : terms.period_forms.prefixes) {
      if (stem.size() > prefix.size() && stem.starts_with(prefix) && names_time(terms, stem.substr(prefix.size()))) {
        return true;
      }
    }
  }
  return false;
}

WordClasses classify_words(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                           const std::vector<StatedTiming>& timings, const std::vector<bool>& set_aside) {
  WordClasses out(tokens.size(), 0);
  // The words after the question mark, where they state no value, remark on it: "my partner
  // thinks it's about half".
  const std::size_t question_mark = last_question_mark(tokens);
  const auto states_a_value = [](const QuestionToken& t) {
    return t.kind == TokenKind::Number || t.kind == TokenKind::List;
  };
  const auto after_it = tokens.begin() + static_cast<std::ptrdiff_t>(question_mark);
  const bool remark = question_mark < tokens.size() && std::none_of(after_it, tokens.end(), states_a_value);
  const std::size_t remark_from = remark ? question_mark + 1 : tokens.size();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const QuestionToken& t = tokens[i];
    if (set_aside[i]) continue;
    if (t.kind == TokenKind::Number || t.kind == TokenKind::List) {
      out[i] |= bit(Number);
      continue;
    }
    if (t.kind != TokenKind::Word) continue;
    // "13th": the ending written against a number makes it an ordinal.
    const bool after_number = i > 0 && tokens[i - 1].kind == TokenKind::Number && !t.space_before;
    if (after_number && is_ordinal_suffix(terms, tokens, i)) {
      out[i] |= bit(Ordinal);
      continue;
    }
    if (std::ranges::any_of(terms.negation_endings, [&](const auto& e) { return t.text.ends_with(e); })) {
      out[i] |= bit(Negation);
    }
    out[i] |= classes_of_piece(terms, without_apostrophes(t.text));
    for (const std::string& piece : split_pieces(t.text, '-')) {
      out[i] |= classes_of_piece(terms, without_apostrophes(piece));
    }
    // "half of it", "a third of the sum": a part of a whole is a factor too, unless remarked.
    if (i < remark_from && parts_named(terms, t.text) != 0) out[i] |= bit(Multiple);
    // "plus fees" as a word of its own; "the nominal-minus-inflation rule" names a rule, and
    // "equity of 7.5 plus debt of 2.5" joins two values read each for itself.
    if (terms.operations.contains(t.text) && !joins_a_value(terms, tokens, i + 1)) out[i] |= bit(Operation);
    // "first time", "a first-time buyer": an ordinal of occasions places nothing.
    const std::vector<std::string> pieces = split_pieces(t.text, '-');
    const bool of_occasions = terms.occasion_nouns.contains(std::string(word_text(tokens, i + 1))) ||
                              (pieces.size() == 2 && terms.occasion_nouns.contains(pieces[1]));
    if (of_occasions && terms.ordinal_of(pieces.front()) != 0) out[i] &= ~bit(Ordinal);
    // "$1.5MM": letters written against a number that no list names.
    if (after_number && out[i] == 0) out[i] |= bit(Mark);
    // "3 times", "four times a year"; "in good times" counts nothing.
    const bool counted = i > 0 && (tokens[i - 1].kind == TokenKind::Number || is_count_word(terms, tokens[i - 1].text));
    const bool times_word = terms.times_words.contains(t.text);
    // "once" may say when ("once the yield rises"); "twice" always counts.
    const bool counts_more_than_once = terms.count_words.times_of(t.text).value_or(0) > 1;
    if (times_word ? !counted : !counts_more_than_once && !counts_times_at(terms, tokens, i)) out[i] &= ~bit(Times);
    // "a regression left residuals", "left me 5,000": "left" with an object is a verb.
    const std::string_view next = word_text(tokens, i + 1);
    const bool object_after =
        substance_at(tokens, i + 1) || is_determiner(next) || terms.object_pronouns.contains(std::string(next));
    if (terms.remainder_verbs.contains(t.text) && object_after) out[i] &= ~bit(Remainder);
    if (terms.change_particles.contains(t.text) && !particle_says_change(terms, tokens, i)) {
      out[i] &= ~bit(Change);
    }
    // "35 a cut", "how many cuts": a word of change that names a thing priced or counted.
    const bool priced_each = i > 1 && word_among(tokens, i - 1, {"a", "an", "per", "each", "every"}) &&
                             tokens[i - 2].kind == TokenKind::Number;
    if (priced_each || word_at(tokens, i - 1, "many")) out[i] &= ~bit(Change);
    // "how long will the money last?": "last" as a verb, no determiner before it and no noun
    // after it, picks nothing.
    static constexpr std::string_view kAfterLasting[] = {"for", "until", "if", "before", "through"};
    const std::string_view after_last = word_text(tokens, i + 1);
    const bool a_verb_of_lasting = terms.last_words.contains(t.text) && i > 0 && !is_determiner(word_text(tokens, i - 1)) &&
                                   tokens[i - 1].kind == TokenKind::Word && !terms.prepositions.contains(tokens[i - 1].text) &&
                                   (after_last.empty() || is_one_of(after_last, kAfterLasting));
    if (a_verb_of_lasting) out[i] &= ~bit(Ordinal);
    // "yields from today on": when a series starts to hold, not a moment something falls at.
    if (i > 0 && word_at(tokens, i - 1, "from") && word_at(tokens, i + 1, "on")) out[i] &= ~bit(Present);
  }
  // "the start of each ...": a timing even where what follows is no period the reader knows.
  for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
    if (!set_aside[i] && tokens[i].kind == TokenKind::Word && terms.names_an_end_of_a_period(tokens[i].text) &&
        word_at(tokens, i + 1, "of") && terms.says_each(tokens[i + 2].text)) {
      out[i] |= bit(Timing);
    }
  }
  const auto mark = [&](std::size_t from, std::size_t to, WordClass c) {
    for (std::size_t k = from; k < std::min(to, out.size()); ++k) {
      if (!set_aside[k]) out[k] |= bit(c);
    }
  };
  // "40 payments to go": a remainder in several words.
  const std::vector<std::string> words = phrase_words(tokens);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    for (const PhrasePattern& phrase : terms.remainder_phrases) {
      if (const std::optional<std::size_t> end = phrase_at(phrase, words, i)) mark(i, *end, Remainder);
    }
    for (const PhrasePattern& phrase : terms.negation_phrases) {
      if (const std::optional<std::size_t> end = phrase_at(phrase, words, i)) mark(i, *end, Negation);
    }
  }
  // "I'm not sure the book is right": the asker's doubt negates nothing.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    for (const PhrasePattern& phrase : terms.hedges) {
      const std::optional<std::size_t> end = phrase_at(phrase, words, i);
      for (std::size_t k = i; end && k < *end; ++k) out[k] &= ~bit(Negation);
    }
  }
  for (const StatedTiming& timing : timings) mark(timing.position, timing.position + timing.tokens, Timing);
  return out;
}

}  // namespace ov::ask
