#include "ask/stated_timings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "ask/reading.h"

namespace ov::ask {
namespace {

constexpr std::size_t kWordsToThePresent = 5;  // "the first of them is paid today"

class TimingReader {
 public:
  TimingReader(const ReaderTerms& terms, std::span<const QuestionToken> tokens) : terms_(terms), tokens_(tokens) {}

  // The last period a timing's words name, whole or a piece: "year" of "the last day of each year".
  Period period_named(const StatedTiming& t) const {
    const auto period_of = [&](std::string_view word) {
      return terms_.period_of_word(word.substr(0, word.ends_with("'s") ? word.size() - 2 : word.size()));
    };
    Period named = Period::None;
    for (std::size_t k = t.position; k < t.position + t.tokens && k < tokens_.size(); ++k) {
      // A period of a hyphenated name is that period: "half-year" is no year.
      if (const Period whole = period_of(text(k)); whole != Period::None) {
        named = whole;
        continue;
      }
      for (const std::string& piece : split_pieces(std::string(text(k)), '-')) {
        if (const Period p = period_of(piece); p != Period::None) named = p;
      }
    }
    return named;
  }

  // The timing said from token i; `term_count` receives where a count of a term in it stands.
  std::optional<StatedTiming> said_at(std::size_t i, std::size_t& term_count) const {
    for (const bool start : {true, false}) {
      const TimingWords& words = start ? terms_.timing.start : terms_.timing.end;
      // "in advance", "up front", "in arrears"
      if (const std::size_t n = phrase_length(words.phrases, i)) return StatedTiming{i, n, start};
      // "up front each year", "up front every month"
      if (const std::size_t n = phrase_length(words.before_each_period, i); n > 0 && each_period(i + n)) {
        return StatedTiming{i, n, start};
      }
      // "start of each month", "each year's start", "year-end", "as each month begins"
      if (const std::size_t n = end_of_a_period(words, i, term_count)) return StatedTiming{i, n, start};
      // "payments at the beginning", "deposits made at end": the end of each payment's period.
      if (const std::size_t n = end_said_of_payments(words, i)) return StatedTiming{i, n, start};
    }
    if (terms_.ordinal_of(text(i)) == 1) {
      if (const std::size_t n = first_at_present(i)) return StatedTiming{i, n, true};
      if (const std::size_t n = first_one_period_on(i)) return StatedTiming{i, n, false};
    }
    if (terms_.timing.start.participles.contains(std::string(text(i)))) {
      // "starting next month": the first falls one period from now, at the end of the first.
      if (word_is(i + 1, "next") && names_a_period(i + 2)) return StatedTiming{i, 3, false};
      // "starting today", "beginning immediately", "starting right now"
      if (now_or_at_once(i + 1)) return StatedTiming{i, 2, true};
      if (word_is(i + 1, "right") && now_or_at_once(i + 2)) return StatedTiming{i, 3, true};
    }
    // "paid immediately"; "immediately after the last deposit" says when a value is taken.
    if (at_once(i) && !is_one_of(text(i + 1), kAfterOrBefore)) return StatedTiming{i, 1, true};
    return std::nullopt;
  }

 private:
  static constexpr std::string_view kAfterOrBefore[] = {"after", "before", "following", "upon"};
  static constexpr std::string_view kDeterminers[] = {"the", "a", "its", "their"};

  std::string_view text(std::size_t i) const {
    return i < tokens_.size() && tokens_[i].kind == TokenKind::Word ? tokens_[i].text : std::string_view();
  }
  bool word_is(std::size_t i, std::string_view w) const { return text(i) == w; }
  bool at_once(std::size_t i) const { return terms_.timing.start.at_once.contains(std::string(text(i))); }
  // "today", "immediately": the moment now.
  bool now_or_at_once(std::size_t i) const { return terms_.names_the_present(text(i)) || at_once(i); }
  bool is_period_word(std::string_view w) const {
    return !w.empty() && (w == terms_.any_period.singular || terms_.period_of_word(w) != Period::None);
  }
  bool names_a_period(std::size_t i) const { return is_period_word(text(i)); }
  // "1st": the first written in digits and its ending.
  bool first_in_digits(std::size_t i) const {
    return i + 1 < tokens_.size() && tokens_[i].kind == TokenKind::Number && tokens_[i].number == 1 &&
           word_is(i + 1, "st") && !tokens_[i + 1].space_before;
  }

  // How many words of the first phrase of the list written at i, 0 for none.
  std::size_t phrase_length(const std::vector<PhrasePattern>& phrases, std::size_t i) const {
    for (const PhrasePattern& phrase : phrases) {
      std::size_t k = 0;
      while (k < phrase.size() && word_is(i + k, phrase[k])) ++k;
      if (k == phrase.size() && k > 0) return k;
    }
    return 0;
  }

  // "each year", "every month", "a year", "per month", "annually": a period that recurs.
  bool each_period(std::size_t i) const {
    return terms_.count_per_year(text(i)) || (terms_.says_per(tokens_, i) && names_a_period(i + 1));
  }

  // "at the start" right after payments ("payments at the start", "deposits made at end"),
  // ending its clause: how many tokens from "at", 0 for none.
  std::size_t end_said_of_payments(const TimingWords& words, std::size_t i) const {
    if (!word_is(i, "at")) return 0;
    const std::size_t k = word_is(i + 1, "the") ? i + 2 : i + 1;
    const std::size_t noun = phrase_length(words.nouns, k);
    const std::size_t after = k + noun;
    if (noun == 0 || (after < tokens_.size() && tokens_[after].kind != TokenKind::Symbol && !each_period(after))) {
      return 0;
    }
    const auto payments_at = [&](std::size_t p) {
      return p < i && tokens_[p].kind == TokenKind::Word && tokens_[p].text != normalize_word(tokens_[p].text) &&
             terms_.payment_nouns.contains(normalize_word(tokens_[p].text));
    };
    constexpr std::size_t kVerbBetween = 1;  // "made", "paid", "due"
    for (std::size_t back = 1; back <= 1 + kVerbBetween && back <= i; ++back) {
      if (payments_at(i - back)) return k + noun - i;
    }
    return 0;
  }

  // Whether the words name one end of a period: a noun of one word ("end") among them.
  static bool names_an_end(const TimingWords& words, const std::vector<std::string>& pieces) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return words.has_noun(p); });
  }

  // A word of one end of a period joined to the period ("start of each month", "year-end");
  // how many tokens from i, 0 for none, and in `term_count` where the count of "each of the
  // next 4 years" stands. "the end of year 20" names one moment, not each period.
  std::size_t end_of_a_period(const TimingWords& words, std::size_t i, std::size_t& term_count) const {
    const std::vector<std::string> pieces = split_pieces(std::string(text(i)), '-');
    const TimingWords& other = &words == &terms_.timing.start ? terms_.timing.end : terms_.timing.start;
    if (pieces.size() > 1 && names_an_end(words, pieces) && !names_an_end(other, pieces) &&
        std::any_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return is_period_word(p); })) {
      return 1;
    }
    // The end first: "start of each month", "end of each of the next 4 years", "the 1st of each month".
    const bool first_day = &words == &terms_.timing.start && first_in_digits(i);
    if (const std::size_t noun = first_day ? 2 : phrase_length(words.nouns, i)) {
      std::size_t p = i + noun + 1;
      if (!word_is(p - 1, "of")) return 0;
      if (terms_.says_each(text(p)) && word_is(p + 1, "of") && is_one_of(text(p + 2), kDeterminers)) {
        p += 3;
        if (!names_a_period(p) && p < tokens_.size() && tokens_[p].kind == TokenKind::Word) ++p;  // "next"
        if (p >= tokens_.size() || tokens_[p].kind != TokenKind::Number) return 0;
        term_count = p++;
      } else if (terms_.says_each(text(p)) || is_one_of(text(p), kDeterminers)) {
        ++p;
      }
      const bool moment = p + 1 < tokens_.size() && tokens_[p + 1].kind == TokenKind::Number;
      if (!names_a_period(p) || moment) {
        term_count = 0;
        return 0;
      }
      return p + 1 - i;
    }
    // The period first: "each year's start", "year end", "as each month begins".
    const bool clause = word_is(i, "as") || word_is(i, "when");
    std::size_t p = clause ? i + 1 : i;
    const bool each = terms_.says_each(tokens_, p);
    if (each) ++p;
    const std::string_view owner = text(p);
    const bool possessive = owner.ends_with("'s");
    if (!is_period_word(possessive ? owner.substr(0, owner.size() - 2) : owner)) return 0;
    if (clause) return each && words.verbs.contains(std::string(text(p + 1))) ? p + 2 - i : 0;
    // "each" goes with a possessive only: in "each month end" the timing is "month end".
    if (each != possessive) return 0;
    const std::size_t noun = phrase_length(words.nouns, p + 1);
    return noun == 0 ? 0 : p + 1 + noun - i;
  }

  // "the first one today": the tokens from "first" to a word of the present in its sentence, or 0.
  std::size_t first_at_present(std::size_t i) const {
    for (std::size_t j = i + 1; j < tokens_.size() && j <= i + kWordsToThePresent; ++j) {
      if (ends_sentence(tokens_[j])) return 0;
      if (word_is(j - 1, "from")) continue;  // "a year from now" is a time to come
      if (now_or_at_once(j)) return j + 1 - i;
    }
    return 0;
  }

  // "first payment next year": the first falls as the first period ends; tokens from "first", or 0.
  std::size_t first_one_period_on(std::size_t i) const {
    const auto one_at = [&](std::size_t k) {
      return k < tokens_.size() && ((tokens_[k].kind == TokenKind::Number && tokens_[k].number == 1) || word_is(k, "a"));
    };
    for (std::size_t j = i + 1; j + 1 < tokens_.size() && j <= i + kWordsToThePresent; ++j) {
      if (ends_sentence(tokens_[j])) return 0;
      if (word_is(j, "in") && one_at(j + 1) && names_a_period(j + 2)) return j + 3 - i;
      if (word_is(j, "next") && names_a_period(j + 1)) return j + 2 - i;
      if (one_at(j) && names_a_period(j + 1) && word_is(j + 2, "from") && terms_.names_the_present(text(j + 3))) {
        return j + 4 - i;
      }
    }
    return 0;
  }

  const ReaderTerms& terms_;
  std::span<const QuestionToken> tokens_;
};

}  // namespace

std::vector<StatedTiming> read_stated_timings(const ReaderTerms& terms, std::span<const QuestionToken> tokens) {
  const TimingReader reader(terms, tokens);
  std::vector<StatedTiming> out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    std::size_t term_count = 0;
    std::optional<StatedTiming> timing = reader.said_at(i, term_count);
    if (!timing) continue;
    timing->period = reader.period_named(*timing);
    // The count of a term is a value of its own: the timing ends before it.
    if (term_count != 0) timing->tokens = term_count - i;
    out.push_back(*timing);
    i += timing->tokens - 1;
  }
  return out;
}

}  // namespace ov::ask
