// The words of what a capability computes, written in the question: the words of its name
// ("remaining" of the remaining balance), and of its keywords written whole where they are
// words of change, what is left, counts of times or multiples ("peak-to-trough decline" of
// the maximum drawdown). A word of time of a keyword is not: "monthly payment" names a
// loan's payment, and a loan repaid quarterly is read by the payments a year.
#include <algorithm>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

constexpr std::uint16_t bits(std::initializer_list<WordClass> classes) {
  std::uint16_t out = 0;
  for (const WordClass c : classes) out |= static_cast<std::uint16_t>(c);
  return out;
}

// The classes a keyword written whole accounts for, and those any word of a keyword does ("still owed").
constexpr std::uint16_t kClassesOfKeywords =
    bits({WordClass::Change, WordClass::Remainder, WordClass::Times, WordClass::Multiple, WordClass::Ordinal});
constexpr std::uint16_t kClassesOfKeywordWords = bits({WordClass::Remainder, WordClass::Times, WordClass::Multiple});

// Whether the period a timing names ("year" of "at year-end") is the one the capability's
// payments are counted in, where it takes how often they fall: a loan paid monthly is not.
// Elsewhere the period agrees with the capability's own, once the values settle it.
bool timing_period_agrees(const ReaderState& state, const StatedTiming& timing) {
  if (timing.period == Period::None) return true;
  if (state.count_per_year_input() == nullptr) return !timing_period_to_agree(state, timing);
  const std::optional<double> count = state.given_count_per_year();
  return count && *count == state.terms().words_of(timing.period).per_year;
}

// Whether token i qualifies a count the question states: "left" of "7 payments are left"
// says which of them the number counts, and is no word of what the capability computes.
bool qualifies_a_count(const QuestionView& view, std::size_t i) {
  constexpr std::size_t kNounReach = 4;
  for (const StatedNumber& n : view.numbers()) {
    if (n.counted.empty() || i <= n.position || i > n.position + kNounReach + 1) continue;
    for (std::size_t k = n.position + 1; k <= n.position + kNounReach && k < view.size(); ++k) {
      if (view.words_of(k).word != n.counted) continue;
      if (i <= k + 1) return true;
      if (i == k + 2 && is_stop_word(view.words_of(k + 1).word)) return true;
      break;
    }
  }
  return false;
}

}  // namespace

bool timing_period_to_agree(const ReaderState& state, const StatedTiming& timing) {
  return timing.period != Period::None && state.count_per_year_input() == nullptr &&
         state.procedure.timing != kTimingAny && fixed_timing(state.procedure, timing);
}

void read_own_words(ReaderState& state) {
  const QuestionView& view = state.view;
  const std::vector<std::string>& words = view.normalised_words();
  // A word of a phrase saying how often is read by that phrase ("twice a year" is no "twice"
  // of doubling); a frequency of one word ("annual") may still name the capability.
  std::vector<bool> in_frequency(view.size(), false);
  for (const StatedFrequency& f : view.frequencies()) {
    if (f.tokens > 1) std::fill_n(in_frequency.begin() + static_cast<std::ptrdiff_t>(f.position), f.tokens, true);
  }
  // Whole words: "semi-annual" is no "annual" of the compound annual growth rate.
  for (std::size_t token = 0; token < view.size(); ++token) {
    const std::string& word = view.words_of(token).word;
    const std::uint16_t classes = view.classes_of(token);
    if (word.empty() || classes == 0 || in_frequency[token] || qualifies_a_count(view, token)) continue;
    if (state.words.name_noun_stems.contains(word_stem(word)) ||
        ((classes & kClassesOfKeywordWords) != 0 && state.words.name_and_keyword_words.contains(word))) {
      state.consume({token, token + 1}, WordRole::Name);
    }
  }
  for (const StatedTiming& timing : view.timings()) {
    if (fixed_timing(state.procedure, timing) && timing_period_agrees(state, timing)) {
      state.consume({timing.position, timing.position + timing.tokens}, WordRole::Timing);
    }
  }
  const IndexEntry* entry = state.index.entry_of(state.procedure.key);
  if (entry == nullptr) return;
  for (const std::vector<std::string>& phrase : entry->keyword_phrases) {
    for (std::size_t start = 0; start + phrase.size() <= words.size(); ++start) {
      if (!std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<std::ptrdiff_t>(start))) continue;
      for (std::size_t k = start; k < start + phrase.size(); ++k) {
        const std::size_t token = view.token_of_word(k);
        if ((view.classes_of(token) & kClassesOfKeywords) != 0) state.consume({token, token + 1}, WordRole::Name);
      }
    }
  }
}

}  // namespace ov::ask
