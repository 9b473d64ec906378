// What the question reader knows of one procedure capability's own texts before it sees a
// question: the words of its name, keywords, inputs and results, their stems, and what the
// meanings say of the values each input takes (a percent, a count per year, a choice). Built
// once per model with the question index, so that reading a question only compares words.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/reader_terms.h"
#include "pack/model_package.h"
#include "units/unit_exponent.h"

namespace ov::ask {

enum class InputClass { Scalar, List, Choice, Text, Other };

// The kind of a yearly rate, where a text says it.
enum class RateKind : std::uint8_t { Unsaid, Nominal, Effective };
[[nodiscard]] InputClass input_class(const InputSpec& input);

// One flag for each Period of the terms, None included.
using PeriodFlags = std::vector<bool>;

struct InputWords {
  InputClass cls = InputClass::Other;
  std::string lowered_symbol;
  WordSet words;         // its meaning's words and the normalised pieces of its symbol
  WordSet stems;         // word_stem of each of `words`
  WordSet symbol_words;  // the normalised pieces of its symbol: dividend_yield -> dividend, yield
  WordSet symbol_stems;
  WordSet lowered_symbol_words;            // the same of the lowered symbol: X -> x
  std::vector<std::string> meaning_words;  // text_to_words of its meaning, in order
  std::vector<std::string> phrase;         // phrase_words of its meaning: as written, lowered
  std::optional<std::string> last_head;    // the last head word of its meaning, normalised
  units::Dimensions dimension{};           // of its kind; a kind the model lacks is dimensionless

  // The numbers it takes, as its meaning describes them (number_fit.cpp).
  bool takes_percent = false;        // a rate or share: "6%" may fill it
  bool takes_decimal = false;        // a fraction written as a decimal: 1000 cannot fill it
  bool percent_is_fraction = true;   // "6%" is 0.06; false where it counts in percent
  bool is_a_count = false;           // "number of payments"
  bool picks_one = false;            // "which payment to split"
  bool is_change = false;            // "change in the yield"
  bool amount_per_period = false;    // "payment received every period"
  bool rate_per_any_period = false;  // "interest rate per period"
  bool counts_periods = false;       // "number of periods (years)"
  bool is_share = false;             // a share of a whole: "marginal propensity to consume"
  bool weight_in_whole = false;      // an amount that may be given as its weight in a whole
  bool single_sum = false;           // "the principal ... or lump sum": no amount each period fills it
  bool amount_financed = false;      // "amount borrowed or financed": a price less what is paid down
  PeriodFlags counts_time_in{};      // "term in years" counts years
  PeriodFlags rate_per{};            // "annual interest rate" is a rate per year

  // Counts per year (frequency_words.cpp): "payments per year (12 monthly, 4 quarterly)".
  bool count_per_year = false;              // a scalar input that lists counts by their words
  bool of_compounding = false;              // that count is how often interest compounds
  std::optional<double> default_per_year;   // "12 monthly by default"
  WordSet paired_nouns;                     // "12 for monthly returns" pairs "return"
  std::vector<std::optional<double>> choice_counts;  // the count each choice names: "semiannual" 2

  // Choices (frequency_words.cpp): each choice's words, and the stems its meaning describes it
  // by ("'due' at the start of the period").
  std::vector<std::vector<std::string>> choice_phrases;
  std::map<std::string, WordSet> choice_descriptions;

  // What some steps alone look for in a meaning.
  WordSet exponent_base;     // "good, x" of "exponent of good x in the utility"
  WordSet measured_at;       // the stems after " at ": "quantity demanded at the first price"
  std::optional<std::string> letter;  // the letter it stands for: "a" of "(a in Qd = a - bP)"
  bool starts_at_time_zero = false;   // a list of flows from time 0: "[CF0, CF1, ...]"
};

struct OutputWords {
  std::string lowered_symbol;
  std::string whole_symbol;       // the lowered symbol normalised as one word
  WordSet meaning_words;          // the words of its meaning
  WordSet named_words;            // those and `whole_symbol`
  WordSet words;                  // its meaning's words and the normalised pieces of its symbol
  WordSet stems;                  // word_stem of each of `words`
  WordSet symbol_words;           // the normalised pieces of its symbol: buyer_price -> buyer, price
  WordSet symbol_stems;
  std::optional<std::string> last_symbol_piece;  // the noun it is: "delta" of call_delta
  WordSet label_words;                           // the words of its label: "complete life expectancy"
  std::optional<std::string> label_last;         // the last head word of it, normalised: "expectancy"
  std::vector<std::string> head;  // the head words of its meaning, as written
  std::optional<std::string> last_head;  // the last of them, normalised
  bool measures_time = false;     // "periods needed to double"
  // The stems of the capability's name, topic, keywords and this result: what a question asks it by.
  WordSet asked_vocabulary;
};

// A count its own texts write with the noun it counts: "two-stage", "four-firm concentration
// ratio", "one-year death probabilities" give (2, "stage"), (4, "firm"), (1, "year").
struct CountedNoun {
  double count = 0;
  std::string noun;  // normalised
  bool joined = false;  // joined to the noun by a hyphen: "two-stage", not "two assets"
  std::string next{};   // the word after a joined noun, normalised: "death" of "one-year death"
};

// A noun of a capability's name with its stem.
struct NameNoun {
  std::string word;
  std::string stem;
};

struct CapabilityWords {
  std::string key;
  std::vector<InputWords> inputs;    // in declaration order
  std::vector<OutputWords> outputs;  // in declaration order
  WordSet name_words;                // the words of its name
  std::vector<NameNoun> name_nouns;  // its plain nouns, by word in byte order
  WordSet name_noun_stems;
  // The head words of its name before any parenthesis and that part's noun stems: what asks for it.
  std::vector<std::string> name_head_stems;
  WordSet name_part_stems;
  std::optional<std::string> name_last_head;  // the last head word of its name, normalised
  WordSet name_and_keyword_words;             // the words of its name and of each keyword
  WordSet vocabulary;    // the stems of its name, topic and keywords
  WordSet result_stems;  // the stems of its name, keywords, results and inputs' meanings
  // The stems of every word its texts write: name, topic, keywords, each input's and result's
  // symbol, meaning and label, choices, kinds, templates and example questions.
  WordSet own_text_stems;
  // The initials of the words that open its meanings ("mc" of "marginal cost"); short symbols ("apv").
  WordSet abbreviations;
  // The counts its texts write: a question that writes one names it, no value ("a two-stage model").
  std::vector<CountedNoun> own_counts;
  // The keys of the procedures that take the same kinds of inputs, its own included: those
  // of its signature of all inputs, then of its required ones, each once.
  std::vector<std::string> look_alikes;
};

// Whether a word of that stem is a piece of the symbol of one of the inputs or results:
// "principal" of principal, "interest" of interest.
template <class Words>
[[nodiscard]] bool a_symbol_piece_of_one(const std::vector<Words>& all, const std::string& stem) {
  return std::ranges::any_of(all, [&](const Words& w) { return w.symbol_stems.contains(stem); });
}

// The initials of a symbol of two pieces or more: "pv" of present_value; "" for one piece.
[[nodiscard]] std::string symbol_initials(std::string_view lowered_symbol);

// The words of one procedure; `look_alikes` is the question index's to fill.
[[nodiscard]] CapabilityWords build_capability_words(const ReaderTerms& terms, const ModelPackage& package,
                                                     const ProcedureSpec& procedure);

// What each step knows to look for in an input's meaning, filled in the file of the step.
void describe_numbers_taken(const ReaderTerms& terms, const InputSpec& input, InputWords& words);    // number_fit.cpp
void describe_counts_per_year(const ReaderTerms& terms, const InputSpec& input, InputWords& words);  // frequency_words.cpp
void describe_choices(const ReaderTerms& terms, const InputSpec& input, InputWords& words);          // frequency_words.cpp
void describe_exponent_base(const ReaderTerms& terms, const InputSpec& input, InputWords& words);    // stated_exponents.cpp
void describe_measured_at(const ReaderTerms& terms, const InputSpec& input, InputWords& words);      // stated_pairs.cpp
void describe_list_start(const ReaderTerms& terms, const InputSpec& input, InputWords& words);       // stated_lists.cpp

}  // namespace ov::ask
