// The classes of words whose meaning changes what is computed: a reading is complete only
// when a step has consumed every word of them (accounted_words.cpp). A word is of a class
// by the package's terms and by its form, so that a form no list holds is caught as well:
// "twice-yearly", "per mensem", "thirteenth", "13th", "fivefold", "won't".
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/reader_terms.h"
#include "ask/stated_timings.h"

namespace ov::ask {

enum class WordClass : std::uint16_t {
  Number = 1 << 0,     // a stated number, in digits or in words
  Time = 1 << 1,       // a word of a period or of how often: "years", "monthly", "twice-yearly", "annum"
  Timing = 1 << 2,     // a word of when in each period payments fall: "at the start of each month"
  Ordinal = 1 << 3,    // one picked by its place: "third", "13th", "thirteenth", "last"
  Times = 1 << 4,      // a count of times: "twice", "4 times"
  Change = 1 << 5,     // "rises", "fell", "a cut"
  Negation = 1 << 6,   // "not", "without", "won't"
  Remainder = 1 << 7,  // what is left of a whole: "remaining", "still", "outstanding"
  Multiple = 1 << 8,   // a factor: "triples", "fivefold", "quadruple", "half"
  Mark = 1 << 9,       // letters written against a number: "MM" of "$1.5MM"
  Present = 1 << 10,   // the moment now: "today", "now"
  Operation = 1 << 11,  // a value added or taken away: "plus", "minus"
};

// The WordClass bits of each token.
using WordClasses = std::vector<std::uint16_t>;

// The classes of each token; the tokens `set_aside` ("rather than annually") have none.
[[nodiscard]] WordClasses classify_words(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                         const std::vector<StatedTiming>& timings, const std::vector<bool>& set_aside);

// Whether token i is an ordinal's ending ("th") written against the word or number before it.
[[nodiscard]] bool is_ordinal_suffix(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i);

// Whether a lower-cased word names a period of time or how often: "years", "semiannually", "annum".
[[nodiscard]] bool is_word_of_time(const ReaderTerms& terms, std::string_view word);

}  // namespace ov::ask
