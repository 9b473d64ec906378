// The words a model reads its questions with, and what they say of its capabilities'
// inputs: periods and how often, rates and shares, payments, changes, amounts' scales, the
// phrases that give an input its value, and which inputs come in pairs or groups. The
// reader's code holds the grammar of English questions; this record holds the words of the
// model's subject, read once per model from the package's "terms" (see the README).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/spelled_numbers.h"
#include "json/json.h"

namespace ov::ask {

// Whether `words` holds any word of the list `of`: a meaning's words and a list of the terms.
[[nodiscard]] inline bool holds_any(const WordSet& words, const WordSet& of) {
  return std::any_of(of.begin(), of.end(), [&](const std::string& w) { return words.contains(w); });
}

// A period of time the terms name ("month"), by its place among them from 1; None names none.
enum class Period : std::uint8_t { None = 0 };

struct PeriodWords {
  double per_year = 0;    // 12 for a month
  std::string singular;   // "month"
  std::string plural;     // "months"
  std::string adjective;  // "monthly": "a monthly rate"
  std::string adverb;     // "monthly": "paid monthly"
};

// A phrase of words as written, lower-cased: "a/b" for either word, ".." for up to two
// words in between and "..." for up to eight ("split ... evenly").
using PhrasePattern = std::vector<std::string>;

// Phrases that give an input its value wherever a capability takes it: "uncorrelated" sets the
// correlation to 0, "in advance" the timing to "due", "at the money" the strike to the spot.
struct Setting {
  std::vector<PhrasePattern> phrases;
  std::string input;
  std::optional<double> value;
  std::string choice;    // the choice it makes, for an input that takes a choice
  std::string value_of;  // the input whose value it takes
  // The choice is said by these phrases only, never by its bare word: "due" alone is when a
  // payment is owed ("rent due on the last day"), "annuity due" the choice.
  bool phrases_only = false;
};

// Two inputs that take two numbers stated together, in order: two goods' prices.
struct InputPair {
  std::string first;
  std::string second;
};

// Inputs that one value stated "for each" or "for both" fills together; when `numbered`,
// the k-th member is the one a label k names ("firm 2 has a cost of 20").
struct InputFamily {
  std::string name;  // the word the value is named by: "cost"
  std::vector<std::string> members;
  bool numbered = false;
};

// A list of amounts and the list of the times they fall at, each amount with its time.
struct TimedLists {
  std::string amounts;
  std::string times;
};

// A rate that lasts for a span, and the input counting that span: "grows 15% for 5 years".
struct RateOverSpan {
  std::string rate;
  std::string span;
};

// A matrix written as its diagonal and the entries above it: "variances 0.02 and 0.05, covariance 0.004".
struct SymmetricMatrix {
  std::string input;
  WordSet diagonal;      // stems
  WordSet off_diagonal;  // stems
};

// A word of a phrase found in a text: its place, and whether "..." came right before it.
struct PhraseWord {
  std::size_t word;
  bool after_long_gap;
};

// One past the phrase's last word when it starts at word `start` of `words` (as written,
// lower-cased), else nothing; `matched`, when given, receives the words of the phrase found.
[[nodiscard]] std::optional<std::size_t> phrase_at(const PhrasePattern& phrase, const std::vector<std::string>& words,
                                                   std::size_t start, std::vector<PhraseWord>* matched = nullptr);

// One past the first of the phrases that starts at word `start` and takes a word, if any does.
[[nodiscard]] std::optional<std::size_t> first_phrase_at(const std::vector<PhrasePattern>& phrases,
                                                         const std::vector<std::string>& words, std::size_t start);

// The tokens' words as phrase_at matches them: lower-cased, "" for a token that is no word.
[[nodiscard]] std::vector<std::string> phrase_words(std::span<const QuestionToken> tokens);

// The words that say one end of a period: nouns ("start", "first day"), verbs of a clause
// ("as each month begins") and phrases said alone ("in advance").
struct TimingWords {
  std::vector<PhrasePattern> nouns;
  // Whether a word alone is one of the nouns: "end", "close".
  [[nodiscard]] bool has_noun(std::string_view word) const {
    return std::ranges::find(nouns, PhrasePattern{std::string(word)}) != nouns.end();
  }
  WordSet verbs;
  std::vector<PhrasePattern> phrases;
  // Phrases that say it only before a period that recurs: "up front each year"; alone, "8,000
  // up front" is one amount paid now.
  std::vector<PhrasePattern> before_each_period;
  // Participles that open when the first payment falls: "starting today", "beginning next month".
  WordSet participles;
  // Words that say it is now, said alone ("paid immediately") or after a participle.
  WordSet at_once;
};

// Words by which an asker gives a result already worked out, for the reader to check:
// "I calculated a payment of 359", "my spreadsheet says 7.2%", "the book's answer is 1,150".
struct ClaimWords {
  std::vector<PhrasePattern> verbs;          // "I worked out": a result by the asker's own working
  std::vector<PhrasePattern> checked_verbs;  // "I got", "we found": a result only where a check is asked
  std::vector<PhrasePattern> joined_verbs;   // "and got": the same after the asker's working in its sentence
  WordSet sources;                           // "spreadsheet", "textbook": what gave a result
  WordSet source_verbs;                      // "says", "gives": a source giving it
  WordSet answer_nouns;                      // "answer", "result"
  std::vector<PhrasePattern> copulas;        // "came to": an answer's result follows, as after "is"
  WordSet approximations;                    // "roughly": may stand right before a result
  std::vector<PhrasePattern> checks;         // "is that right", "confirm": the asker asks for a check
};

struct ReaderTerms {
  // English words that say nothing of the subject, a closed list: articles, pronouns,
  // prepositions, auxiliaries, conjunctions, question words, greetings. A question may hold
  // them freely; "each", "per", "after" and "over" carry meaning and are none of them.
  WordSet function_words;
  // Words that each name a quantity of some capabilities ("dividends", "mortality", "tax"): a
  // question that says one to a capability whose texts never do asks about something it leaves out.
  WordSet quantity_words;
  // After a rate and before another rate, words that make it a margin over that one: "1.5%
  // over prime", "2% above the base rate".
  WordSet margin_words;
  // Words that, right before a value and after no other, make it negative: "a return of minus 6%".
  WordSet negative_signs;
  // Words that after an amount or a percent say it is paid down on a purchase ("20% down",
  // "$50,000 down"): part of a price, which makes the sum borrowed the rest.
  WordSet paid_down;
  // Words before a span that say data was observed over it: "past" of "over the past year".
  WordSet window_words;
  // Words that name an amount of money for each unit of something, which "per" then names: "the
  // price per crate", "cost per unit".
  WordSet unit_amounts;
  // Words that name an amount got back as a project ends, with its last flow: "a salvage value of 700".
  WordSet end_values;
  WordSet pronouns;  // their group "pronouns": "we", "they", "my"
  WordSet prepositions;  // their group "prepositions": "in", "for", "within"
  WordSet greetings;  // "hi", "thanks": a sentence they open asks nothing
  WordSet object_pronouns;  // their group "object_pronouns": "left us 8,000" has an object, "left" is a verb
  WordSet clause_openers;  // their groups "conjunctions" and "question_words": "and", "if", "what"

  // Time.
  std::vector<PeriodWords> periods;
  PeriodWords any_period;  // "period", "periods": a period of whatever length
  WordSet present;         // "now", "today"
  WordSet continuous;      // "continuously": added all the time, more often than any count
  std::vector<std::string> ordinals;  // "first", "second", ...
  WordSet recurrence;                 // "each", "every", "per": something recurs
  WordSet recurrence_determiners;     // "each", "every": also before "of" and a possessive
  WordSet remainders;                 // "remaining", "left": what is left of a whole
  std::vector<PhrasePattern> remainder_phrases;  // "to go", "yet to come": the same in several words
  WordSet negations;                  // "not", "without": a word that turns the meaning
  std::vector<PhrasePattern> negation_phrases;  // "other than": the same in several words
  // "not sure", "don't know": the asker's doubt, which negates nothing of the question's values.
  std::vector<PhrasePattern> hedges;
  // "no wait", "sorry", "I mean": the value said just before is taken back for the one after.
  std::vector<PhrasePattern> corrections;
  ClaimWords claims;  // "I got 1,150, is that right?": a result the asker already has
  // Words that close a firm's name written in capitals ("Beta Corp", "Delta Airlines"): the
  // name's words are no words of the model.
  WordSet name_suffixes;
  CountWords count_words;             // "nine", "a dozen", "twice": numbers in words
  struct {
    TimingWords start;  // "beginning", "in advance"
    TimingWords end;    // "end", "close", "in arrears"
  } timing;

  // Rates and shares.
  WordSet rate_nouns;       // what a frequency may say a rate is per: "an annual rate"
  std::string rate_noun;    // the first of them, the rate itself: "rate"
  WordSet rate_modifiers;   // words between a frequency and its rate: "annual percentage yield"
  WordSet payment_nouns;    // what is paid, not a rate: "monthly interest payments"
  WordSet share_nouns;      // nouns of a share of a whole: "propensity", "fraction"
  WordSet decimal_markers;  // a meaning with one takes a decimal fraction: "decimal", "%"
  WordSet percent_markers;  // a meaning with one counts in percent: "percent"
  WordSet weight_words;     // an amount that may be given as its weight in a whole
  WordSet lump_sum_words;   // a meaning with one is a single sum: "lump"
  WordSet financed_words;   // a meaning with one is what a purchase leaves to borrow: "financed"
  WordSet recurring_words;  // stems of words saying amounts recur: "annuity", "installments"
  WordSet saving_verbs;      // stems of verbs of putting money aside: "save", "invest"
  WordSet coupon_words;     // a percent named by one is paid on a face, no yield: "a 6% coupon"
  WordSet coupon_bases;     // a percent paid on one is a coupon: "pays 6% on its face"
  WordSet coupon_payers;    // a percent one pays is a coupon: "bonds paying 5%"
  WordSet compounding;      // stems: "compounded monthly" says how often interest is added
  WordSet interest_added;   // as written, before a frequency: "interest credited monthly"
  WordSet growth;           // stems: a change said where nothing takes a change is growth
  WordSet rate_joins;       // join a rate to the value it is paid on: "600 costing 12%"
  // The two kinds of a yearly rate: "nominal" ("APR", "compounded monthly") and "effective"
  // ("APY"): a rate said of one kind fills no input of the other.
  WordSet nominal_words;
  WordSet effective_words;

  // Changes.
  WordSet rises;       // "rise", "up", ...
  WordSet falls;       // "fall", "down", ...
  WordSet changes;     // "change", "move", ...: either way
  WordSet lower_words;  // "lower", "less": after a change either way, that it is a fall ("moved 1% lower")
  std::string change_stem;  // the stem every word of change stands for: that of "either"'s first
  std::string change_noun;  // that first word itself, normalised: "change"
  WordSet losses;      // outcomes that are losses: "lose", "loss", ...
  std::unordered_map<std::string, double> lost_shares;  // after a loss, the share lost: "half" 0.5, "everything" 1
  WordSet unchanged;   // "stays", "remains", ...: the same value before and after
  std::unordered_map<std::string, double> multiples;  // "doubles" 2, "halves" 0.5

  // Money flowing.
  WordSet withdrawals;          // stems: payments drawn out of a sum there now: "withdraw"
  WordSet borrowings;           // stems: a sum received now and owed: "borrow", "loan", "lender"
  WordSet outlays;             // stems: "cost", "invest", "spend"
  WordSet returns;             // stems: "receive", "collect", "get back"
  WordSet payment_verbs;       // stems: "pay"
  WordSet price_verbs;         // as written: "trades" in "trades for $3.10"
  WordSet first_flow_markers;  // a list input whose meaning holds one starts at time 0: "cf0"
  WordSet worth;               // a value asked for: "worth"
  WordSet asked_fillers;       // before the asked noun, words that name nothing: "the exact total"
  WordSet later;               // a meaning with one is a value later: "future", "end"
  WordSet become;              // "will ... grow to", "will ... accumulate": a value later
  WordSet reaching;            // "reaches", "builds": the sum after it is reached later, in any tense
  WordSet after_have;          // "will I have saved": a value later

  // Lists.
  WordSet chances;          // "probability", "chance": a list of chances
  WordSet fit_verbs;        // "regress", "fit"
  WordSet dependent;        // the meaning words of a fit's dependent list
  WordSet explanatory;      // and of its explanatory lists
  std::vector<SymmetricMatrix> symmetric_matrices;

  // The kinds a thing may be of, in groups ("option payoff": vanilla, Asian): a question
  // that says a kind its capability does not compute asks about something else.
  struct Kind {
    std::string name;
    std::vector<PhrasePattern> phrases;
  };
  struct KindGroup {
    std::string name;
    std::vector<Kind> kinds;
    // The kind a capability that does not declare the group computes ("before tax"); empty
    // where the group says nothing of such capabilities.
    std::string otherwise;
  };
  std::vector<KindGroup> kinds;

  // Forms of words a reading must account for, found by their shape where no list holds them: "13th".
  struct {
    std::vector<std::string> prefixes;  // before a word of time: "semi", "bi"
    std::vector<std::string> suffixes;  // after one: "ly", "s"
    WordSet roots;                      // periods of time besides the model's: "annum", "hour"
  } period_forms;
  std::vector<std::string> ordinal_suffixes;  // "th" of "13th" and of "thirteenth"
  WordSet position_words;                     // "last", "final": one picked by its place
  WordSet last_words;                         // "last", "final": the one whose number is the count
  WordSet times_words;                        // "times" of "4 times a year"
  std::vector<std::string> negation_endings;  // "n't"
  std::vector<std::string> multiple_endings;  // "fold" of "fivefold"
  // Words of change said only before the value they change by ("up"), and those joining it ("by").
  WordSet change_particles;
  WordSet change_joins;
  // Nouns an ordinal counts occasions by, no position of anything the model reads: "first time".
  WordSet occasion_nouns;
  // Nouns of an item of a set of exercises, whose number heads a question: "Problem 3", "Quiz 2".
  WordSet item_nouns;
  // Words besides the prepositions before a span of one period said with "a": "over a decade".
  WordSet span_openers;
  WordSet span_modifiers;  // words between a count and its period: "3 more years", "three successive years"
  WordSet remainder_verbs;  // remainders that are verbs with an object after them: "left" of "a regression left residuals"
  WordSet operations;       // words that add to or take from a value: "plus", "minus"
  // Words said for the symbols of an equation between two of its terms: "equals" "=", "minus" "-".
  std::unordered_map<std::string, std::string> spoken_symbols;

  // A verb that the particle after it makes another verb: "put away" saves and names no put option.
  struct PhrasalVerb {
    std::string verb;
    std::string particle;
    std::string as;  // the one word it ranks capabilities as
  };
  std::vector<PhrasalVerb> phrasal_verbs;
  // The phrasal verb whose verb is token k, its particle right after it or after the amount it
  // moves ("put 3,000 away", "put it aside"); none after an article ("a put in"). `particle`, when
  // given, receives the particle's token.
  [[nodiscard]] const PhrasalVerb* phrasal_verb_at(std::span<const QuestionToken> tokens, std::size_t k,
                                                   std::size_t* particle = nullptr) const;

  // Words a question may write for words of the model's texts: "vol" for "volatility", "fare" for "price".
  std::unordered_map<std::string, std::vector<QuestionToken>> read_as;
  // The same, read only where written against a number: "y" of "12y" for "years".
  std::unordered_map<std::string, std::vector<QuestionToken>> read_as_attached;

  // Written amounts.
  WordSet currency_signs;
  // The small coins of money and how many make its unit: "cents" of a "dollar", 100.
  struct MoneyPart {
    WordSet wholes;  // the unit's words: "dollars"
    WordSet parts;
    double per_whole = 0;
  };
  std::vector<MoneyPart> money_parts;
  std::unordered_map<std::string, double> scales;           // "million" 1e6
  std::unordered_map<std::string, double> attached_scales;  // "k" 1e3, as written, against the number
  // Words after a number that make it a percent, and how many of them make one: "basis points" 100.
  std::vector<std::pair<PhrasePattern, double>> percent_phrases;
  // Words that name a percentage point after a fraction of one: "a quarter point".
  WordSet point_words;
  // Nouns of a part of a whole asked for: "what share of each payment goes to interest".
  WordSet part_nouns;
  // Words of a person's age, before it ("aged 60") or after its years ("60 years old").
  WordSet age_before;
  WordSet age_verbs;  // "turn": before a whole number of years of age, "when I turn 30"
  WordSet age_after;

  // The capabilities' inputs.
  std::vector<Setting> settings;
  std::vector<InputPair> pairs;    // two of a kind: two goods' prices, two assets' returns
  std::vector<InputPair> changes_of;  // the two ends of a change: from the first to the second
  // A level and the change of it: "from 5% to 6%" is the level 5% and a change of 1%.
  std::vector<InputPair> levels_and_changes;
  std::vector<InputPair> one_series;  // moments of one series: a daily mean and its deviation
  std::vector<InputPair> base_and_current;  // a list in a base period and in the current one
  WordSet base_words;     // name the base period's values: "base"
  WordSet current_words;  // name the current period's values: "current" (and the present)
  std::vector<InputFamily> families;
  WordSet shared;  // "share", "same": one value for every member of a family
  std::vector<TimedLists> timed_lists;
  std::vector<RateOverSpan> rates_over_spans;
  std::vector<std::string> splits;  // take the shares of a split: a list both, a number the first

  // Whether the choice of the input is said only by the phrases of a setting.
  [[nodiscard]] bool chosen_by_phrases_only(std::string_view input, std::string_view choice) const;

  // Members of "terms" that no reader reads: a misspelt name would silently read nothing.
  std::vector<std::string> unknown_members;

  // Built from the above.
  std::unordered_map<std::string, Period> period_of;  // every word of every period
  std::unordered_map<std::string, double> how_often;  // "monthly" 12, hyphens dropped
  WordSet how_often_either;  // words of two counts ("bimonthly": 6 or 24), hyphens dropped
  std::vector<Period> every_period;  // in the order the terms list them

  // The question's tokens with each word of `read_as` replaced by the words it stands for, and
  // a numeral's words joined by hyphens written apart.
  [[nodiscard]] std::vector<QuestionToken> with_words_read_as(std::vector<QuestionToken> tokens) const;
  // The words of a numeral joined by hyphens: with "and" among them ("seven-and-a-half") and the
  // word after it whole ("-year"), or the part of one after "and" ("and one-quarter"); none for
  // any other word.
  [[nodiscard]] std::vector<std::string> numeral_pieces(const QuestionToken& t, std::string_view word_before) const;

  // Reads the package's "terms"; a member that is absent or of another type reads as empty.
  [[nodiscard]] static ReaderTerms from_json(const json::Value& terms);

  // The period a word names ("years", "mo", "qtr"), None for any other word.
  [[nodiscard]] Period period_of_word(std::string_view word) const;
  // The period token i names, None past the end.
  [[nodiscard]] Period period_at(std::span<const QuestionToken> tokens, std::size_t i) const {
    return i < tokens.size() ? period_of_word(tokens[i].text) : Period::None;
  }
  // Whether a word says interest compounds: "compounded", "compounding", "compounds".
  [[nodiscard]] bool says_compounding(std::string_view word) const;
  // The count per year an aside in brackets states with its number at token i: "(12 times a
  // quarter)" 48, "(365 days a year)" 365; a number that names no period counts a year.
  [[nodiscard]] double count_per_year_of_aside(std::span<const QuestionToken> tokens, std::size_t i) const;
  [[nodiscard]] const PeriodWords& words_of(Period period) const;
  // The length of a period in years: 1/12 for a month; 0 for None.
  [[nodiscard]] double years_in(Period period) const;
  // The period that comes `per_year` times a year, None when no period does.
  [[nodiscard]] Period period_with_count(double per_year) const;
  // The count per year of the shortest period: how often a thing happens at most (daily).
  [[nodiscard]] double most_per_year() const;
  // The count per year a lower-cased word states: "semi-annually" 2, "continuously" infinity.
  [[nodiscard]] std::optional<double> count_per_year(std::string_view word) const;
  // Whether the word says how often with two counts a year at once: "bimonthly".
  [[nodiscard]] bool of_two_counts(std::string_view word) const;
  [[nodiscard]] bool names_the_present(std::string_view word) const { return present.contains(std::string(word)); }
  [[nodiscard]] bool is_function_word(std::string_view word) const { return function_words.contains(std::string(word)); }
  // 1 for "first", 2 for "second", ...; 0 for any other word.
  [[nodiscard]] std::int64_t ordinal_of(std::string_view word) const;
  // Whether a word of recurrence is a determiner ("each of", "every quarter's end"); "per" is not.
  [[nodiscard]] bool says_each(std::string_view word) const { return recurrence_determiners.contains(std::string(word)); }
  // Whether a word before a period says that it recurs: "each month", "per month", "a month".
  [[nodiscard]] bool says_per(std::string_view word) const { return word == "a" || recurrence.contains(std::string(word)); }
  [[nodiscard]] bool says_each(std::span<const QuestionToken> tokens, std::size_t i) const {
    return says_each(word_text(tokens, i));
  }
  [[nodiscard]] bool says_per(std::span<const QuestionToken> tokens, std::size_t i) const {
    return says_per(word_text(tokens, i));
  }
  // Whether the word is a noun of the start or the end of a period: "beginning", "close".
  [[nodiscard]] bool names_an_end_of_a_period(std::string_view word) const;
  // Whether a normalised word says that a quantity changes, and whether it says a fall.
  [[nodiscard]] bool is_change_word(std::string_view normalised) const;
  [[nodiscard]] bool is_fall_word(std::string_view normalised) const;
  // Whether a word, in any of its forms, says what something becomes: "grows", "accumulated".
  [[nodiscard]] bool says_becoming(std::string_view word) const;
  // word_stem of a word around a stated value, but change_stem for every word of change.
  [[nodiscard]] std::string context_stem(std::string_view normalised) const;

  // The pair whose first or second input is `symbol`, and whether it is the second.
  [[nodiscard]] const InputPair* pair_of(std::string_view symbol, bool* second = nullptr) const;
  // Whether the two inputs are moments of one series, so that the period of one is the other's.
  [[nodiscard]] bool in_one_series(std::string_view a, std::string_view b) const;
  // The input paired with `symbol` as its second, if any.
  [[nodiscard]] std::optional<std::string> second_of(std::string_view symbol) const;
  // 1 or 2 for the first or second input of a pair of two of a kind; 0 otherwise.
  [[nodiscard]] int place_in_pair(std::string_view symbol) const;
};

// Whether the token is one of the terms' currency signs: "$", "£".
[[nodiscard]] bool is_currency_sign(const ReaderTerms& terms, const QuestionToken& t);

// The money whose words of one kind hold the word at i: its unit ("dollars") of `wholes`, its
// coin ("cents") of `parts`; null for none.
[[nodiscard]] const ReaderTerms::MoneyPart* money_named_at(const ReaderTerms& terms,
                                                           std::span<const QuestionToken> tokens, std::size_t i,
                                                           WordSet ReaderTerms::MoneyPart::*words);

}  // namespace ov::ask
