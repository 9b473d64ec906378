// One view of a question, built once per call and read by every stage of the reader: the
// tokens with amounts folded ("$2,500" is one number), each word normalised once, each
// stated number with its percent sign, unit or period and the words around it, and the
// phrase that names what the question asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/capability_words.h"
#include "ask/claimed_results.h"
#include "ask/linear_equations.h"
#include "ask/reader_terms.h"
#include "ask/question_tokens.h"
#include "ask/reading_tools.h"
#include "ask/stated_timings.h"
#include "ask/unit_list_readers.h"
#include "ask/word_classes.h"
#include "ask/word_ledger.h"

namespace ov::ask {

// A number written in the question, with what is written right after it.
// The word an amount said to fall one period from now is read with: "a year from today" says "next".
inline constexpr std::string_view kNextWord = "next";

struct StatedNumber {
  std::size_t position = 0;  // its token
  bool percent = false;      // "%" follows
  bool exponent = false;     // written right after "^": part of an expression, not a value
  bool spelled = false;      // a span of time in words ("five years"): a value only where it fits
  bool money = false;        // written with its currency sign: "$53" counts no "costs" after it
  bool calendar_year = false;  // a year of the calendar: "in 2019", "from 2015 to 2024"; never a value
  std::optional<UnitReading> unit{};  // read whether or not "%" follows ("%" reads as one)
  Period period = Period::None;      // a span of time or a rate's period: "30 years", "5%/yr"
  Period per_period = Period::None;  // an amount or rate for each period: "100 a year", "1% a month"
  std::size_t after = 0;             // tokens after it that state its percent, period or unit
  std::string counted{};             // the noun it counts, normalised: "payment" in "36 payments"
  bool counts_many = false;          // the noun is written in the plural: "24 payments"
  bool ordinal = false;              // written with an ordinal's suffix: "the 10th payment"
  bool point_in_time = false;        // an ordinal that says when: "after the 10th payment"
  std::string amount_of{};           // the plural noun it is the amount of: "payment" in "payments of 100"
  std::string named_by{};            // the singular noun right after it that names it: "par" of "$1,000 par"
  std::string named_before{};        // the singular noun before "of" naming it: "loan" of "a loan of 9,000"
  bool coupon = false;               // a percent paid on a face: "a 6% coupon", "6% on its par"
  bool is_change = false;            // written as a change: "rises by 50 basis points", "fell 2%"
  std::optional<std::size_t> change_word{};  // the token of its word of change: "climbs" of "climbs to"
  bool new_level = false;            // the level a change reaches: "climbs to 6.5%", "falls to 5%"
  bool later_value = false;          // what there will be: "until I have 10,000", "to reach 5,000"
  bool paid_now = false;             // said to be paid now: "3,000 today", "5,000 invested now"
  std::optional<std::size_t> now_word{};  // the token saying so: "today" of "3,000 set aside today"
  std::optional<TokenSpan> next_moment{};  // said to fall one period from now: "in a year", "next year"
  RateKind rate_kind = RateKind::Unsaid;  // "6% APR", "6% compounded monthly"; "an APY of 5%"
  bool is_fall = false;              // the change is a fall: "fell 2%", "goes down by 30"
  bool change_after = false;          // its word of change follows it: "a 50 basis point rise"
  std::vector<WeightedWord> context{};  // the words around it, its "%" or unit skipped
  std::vector<std::string> context_stems{};  // context_stem of each context word
  [[nodiscard]] TokenSpan span() const { return {position, position + (percent ? 2 : 1)}; }  // its "%" too
};

// A count per year stated ("monthly"); one qualifying a rate ("6% annually") says what the rate is per.
struct StatedFrequency {
  std::size_t position = 0;  // its first token
  std::size_t tokens = 1;    // how many tokens say it ("twice a year": 3)
  double per_year = 0;
  std::string rate_noun{};  // the rate it qualifies, normalised ("rate", "return"); "" for none
  bool after_percent = false;  // qualifies the percent written just before it
  bool compounding = false;    // says how often interest compounds: "compounded monthly"
  bool recurs = false;  // says something happens every period: "each month", "twice a year"
  bool ambiguous = false;      // a word of two counts ("bimonthly"), per_year 0: asked, never read
  TokenSpan said{};            // its tokens and a word beside them saying it compounds: "compounded quarterly"
  [[nodiscard]] bool qualifies_rate() const { return after_percent || !rate_noun.empty(); }
};

// Two numbers stated as a pair, in the order of the input pairs they fill: "20 instead of 15" (15 first).
struct StatedPair {
  std::size_t first = 0;   // token of the first value
  std::size_t second = 0;  // token of the second value
  bool moves = false;      // a move from the first to the second: "from 5% to 6%", "rose to", "→"
  std::vector<WeightedWord> context{};       // the words before the pair and after it
  std::vector<std::string> context_stems{};  // context_stem of each context word
};

// The words of one Word token: apostrophes removed, split at '-', empty pieces dropped.
struct TokenWords {
  std::string word;                 // the whole token, normalised ("rates" -> "rate")
  std::vector<std::string> plain;   // its pieces as written, lower-cased
  std::vector<std::string> pieces;  // the same pieces normalised
};

// What the question asks for: its asked clause and the words that name the quantity.
struct AskedPhrase {
  std::size_t start = 0;  // the last intent word ("what", "how", ...), else 0
  std::size_t end = 0;    // the first ". ? ! ;" after it, else the end
  bool intent = false;    // the token at `start` is an intent word
  bool yes_no = false;    // the closing sentence asks whether ("Is demand elastic?"): no window
  bool asks_when = false; // the closing sentence asks when ("When is it paid back?"): a time
  bool asks_later = false; // it asks what there will be later ("how much will I have")
  bool asks_held_now = false;  // it asks what would be held by now: "how much would I have now"
  bool asks_held_later = false;  // it asks what will be held: "how much will I have", "what will be in there"
  bool by_verb = false;    // a verb in the imperative asks ("price a call"): the head is that verb
  WindowWords window;  // the words naming the asked quantity; none where no word asks
  std::vector<std::string> asked;  // head words normalised, also by piece; no stop words
  WordSet clause;                  // normalised words of the whole clause; no stop words
  bool head_states_amount = false;  // the head names a stated amount: "what do payments of 100 grow to"
  bool asks_part_of = false;        // it asks for a part: "how much of the first payment"
  std::size_t part_named_from = 0;  // the token after the whole's noun: "is interest"
};

// `claimed` names a result the asker wants checked ("a profit of" 800): asked where nothing else is.
[[nodiscard]] AskedPhrase read_asked_phrase(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                            const ClaimedResults& claimed = {});

class QuestionView {
 public:
  // `scanned` is the question as scan_question gives it; the terms must outlive the view.
  QuestionView(std::span<const QuestionToken> scanned, const ReaderTerms& terms);

  [[nodiscard]] const ReaderTerms& terms() const { return *terms_; }
  // The results the asker already has, set aside, and the words that claim them.
  [[nodiscard]] const ClaimedResults& claimed() const { return claimed_; }
  [[nodiscard]] std::span<const QuestionToken> tokens() const { return tokens_; }
  [[nodiscard]] std::size_t size() const { return tokens_.size(); }
  [[nodiscard]] const QuestionToken& operator[](std::size_t i) const { return tokens_[i]; }
  // The text of token i; empty past the last token.
  [[nodiscard]] std::string_view text_at(std::size_t i) const {
    return i < tokens_.size() ? std::string_view(tokens_[i].text) : std::string_view();
  }

  // The words of token i; empty for a token that is not a Word.
  [[nodiscard]] const TokenWords& words_of(std::size_t i) const { return words_[i]; }
  // Every word piece of the question in order, as written (lower-cased) and normalised.
  [[nodiscard]] const std::vector<std::string>& plain_words() const { return plain_words_; }
  [[nodiscard]] const std::vector<std::string>& normalised_words() const { return normalised_words_; }
  // The token of word piece k of plain_words().
  [[nodiscard]] std::size_t token_of_word(std::size_t k) const { return word_tokens_[k]; }
  [[nodiscard]] const WordSet& word_set() const { return word_set_; }
  [[nodiscard]] const std::vector<std::string>& word_stems() const { return word_stems_; }  // one per normalised word

  // Every Number token in order; those written after "^" are marked as exponents.
  [[nodiscard]] const std::vector<StatedNumber>& numbers() const { return numbers_; }
  // The stated number written at token `position`, if any.
  [[nodiscard]] const StatedNumber* number_at(std::size_t position) const;
  [[nodiscard]] const std::vector<StatedFrequency>& frequencies() const { return frequencies_; }
  [[nodiscard]] const std::vector<StatedPair>& pairs() const { return pairs_; }
  // When in each period payments fall, as the question says it.
  [[nodiscard]] const std::vector<StatedTiming>& timings() const { return timings_; }
  // The numerals in words that cannot be read whole, as written: "two thousand thousand".
  [[nodiscard]] const std::vector<std::string>& unread_numerals() const { return unread_numerals_; }
  [[nodiscard]] const std::vector<StatedEquation>& equations() const { return equations_; }
  // Whether token i states part of a value: "twice a year", "months" of "6 months", "instead of".
  [[nodiscard]] bool in_stated_value(std::size_t i) const { return in_value_[i]; }
  // Whether token i is part of an alternative set aside ("rather than annually"), a claim or a firm's name.
  [[nodiscard]] bool set_aside(std::size_t i) const { return i < set_aside_.size() && set_aside_[i]; }
  [[nodiscard]] const AskedPhrase& asked() const { return asked_; }
  // Whether token i is a word of that class.
  [[nodiscard]] bool has_class(std::size_t i, WordClass c) const {
    return (classes_[i] & static_cast<std::uint16_t>(c)) != 0;
  }
  [[nodiscard]] std::uint16_t classes_of(std::size_t i) const { return classes_[i]; }

 private:
  const ReaderTerms* terms_;
  std::vector<QuestionToken> tokens_;
  std::vector<TokenWords> words_;
  std::vector<std::string> plain_words_;
  std::vector<std::size_t> word_tokens_;
  std::vector<std::string> normalised_words_;
  WordSet word_set_;
  std::vector<std::string> word_stems_;
  std::vector<StatedNumber> numbers_;
  std::vector<StatedFrequency> frequencies_;
  std::vector<StatedPair> pairs_;
  std::vector<StatedTiming> timings_;
  std::vector<std::string> unread_numerals_;
  std::vector<StatedEquation> equations_;
  std::vector<bool> in_value_;
  std::vector<bool> set_aside_;
  ClaimedResults claimed_;
  WordClasses classes_;
  AskedPhrase asked_;
};

// Whether the word at i stands in brackets right after a value the ledger read, with only words
// of no class in them and no "per": "$12k a month (rent, wages, insurance)" says what the value is
// made of, "(quarterly compounding)" or "(per household)" more than that.
[[nodiscard]] bool in_brackets_describing_a_value(const QuestionView& view, const WordLedger& ledger, std::size_t i);

}  // namespace ov::ask
