// The working state of one call of the per-capability reader, shared by its steps: what
// it reads, which tokens are used up, the values assigned so far and the reading built.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/capability_words.h"
#include "ask/question_index.h"
#include "ask/question_view.h"
#include "ask/reading.h"
#include "engine/model.h"

namespace ov::ask {

struct StatedList {
  std::size_t position;              // its token, or the first number of a run
  json::Value value;                 // array of numbers, or of arrays of numbers
  std::vector<bool> percent_items;   // items written with "%" (runs of numbers only)
  std::size_t end = 0;               // the token after it; 0 where not written as one span
  double first_time = 0;             // the time its items' labels start at: 1 of "Year 1: 80, Year 2: 90"
  std::size_t items_written = 0;     // its items as written, before a cost is put first
};

struct ReaderState {
  const Model& model;
  const QuestionIndex& index;
  const ProcedureSpec& procedure;
  const CapabilityWords& words;  // the procedure's, built with the index
  const QuestionView& view;
  std::span<const QuestionToken> tokens;  // the view's
  std::map<std::string, InputValue> assigned;  // by input symbol
  std::vector<StatedList> lists;
  std::vector<const Setting*> held_settings;  // settings that wait for the value of another input
  CapabilityReading reading;  // its ledger says what each token did
  // The count per year of the capability's own period, once the question's terms settle it.
  double periods_per_year = 0;
  // The words that gave an input its value by what they say, beside any number taken for it:
  // "compounded quarterly" of a count per year, "due" of a timing, "no dividends" of a yield.
  std::map<std::string, std::vector<TokenSpan>> said_by_words;
  float distinctive_weight;

  ReaderState(const Model& m, const QuestionIndex& i, const ProcedureSpec& p, const CapabilityWords& w,
              const QuestionView& v);

  [[nodiscard]] const ReaderTerms& terms() const { return view.terms(); }
  [[nodiscard]] const WordLedger& ledger() const { return reading.ledger; }
  // Takes the tokens in the role; a value's tokens name the input they went to.
  void consume(TokenSpan span, WordRole role) { reading.ledger.consume(span, role); }
  // Notes the words that gave the input its value, to show with it.
  void note_said_by(const std::string& symbol, TokenSpan span) { said_by_words[symbol].push_back(span); }
  void consume_value(TokenSpan span, const std::string& symbol) {
    reading.ledger.consume(span, WordRole::Value, input_index(symbol));
  }
  // Takes a value with the words after it but its timing ("at the start of each month"),
  // which is read only where it agrees with when the capability's payments fall.
  void consume_but_timing(TokenSpan span, WordRole role, std::size_t input = WordLedger::kNoInput) {
    for (std::size_t k = span.first; k < span.end; ++k) {
      if (!view.has_class(k, WordClass::Timing)) reading.ledger.consume({k, k + 1}, role, input);
    }
  }
  // The token of the stated number the input took, if one did.
  [[nodiscard]] std::optional<std::size_t> number_of(const std::string& symbol) const {
    return reading.ledger.value_token_of(input_index(symbol));
  }
  // The stated numbers placed into inputs: the token of each, in question order.
  [[nodiscard]] std::vector<std::size_t> placed_numbers() const;
  // Whether a step read token i as a word of what it computes: a frequency, a name, ...
  [[nodiscard]] bool word_read(std::size_t i) const;
  // The input's place among the procedure's inputs; the count of them for none.
  [[nodiscard]] std::size_t input_index(std::string_view symbol) const;
  // Assigns the input, the later value replacing an earlier one.
  void assign(const std::string& symbol, InputValue value) { assigned[symbol] = std::move(value); }
  // Assigns x as the input's type holds it: an integer input takes the nearest whole number.
  // False, and nothing assigned, for a value an integer input cannot take as it is: a count of
  // half a time a year is no count, and rounding it would compute something not asked.
  bool assign_as_typed(const InputSpec& input, double x) {
    if (input.type != "integer") {
      assign(input.symbol, InputValue(x));
      return true;
    }
    if (x != std::nearbyint(x)) return false;
    assign(input.symbol, InputValue(static_cast<std::int64_t>(x)));
    return true;
  }
  [[nodiscard]] bool has(const std::string& symbol) const { return assigned.contains(symbol); }
  // The input that takes how many times a year payments or compounding fall, and the count it got.
  [[nodiscard]] const InputSpec* count_per_year_input() const;
  [[nodiscard]] std::optional<double> given_count_per_year() const;
  [[nodiscard]] bool is_distinctive(const std::string& word) const {
    const auto found = index.word_weight.find(word);
    return found != index.word_weight.end() && found->second >= distinctive_weight;
  }
  // The procedure's inputs of that class that hold no value yet, in declaration order.
  [[nodiscard]] std::vector<const InputSpec*> free_inputs(InputClass cls) const;
  // The procedure's input of that symbol while it holds no value yet; null otherwise.
  [[nodiscard]] const InputSpec* free_input(std::string_view symbol) const {
    const std::size_t k = input_index(symbol);
    return k == procedure.inputs.size() || has(procedure.inputs[k].symbol) ? nullptr : &procedure.inputs[k];
  }
  // The words of one of the procedure's own inputs or results.
  [[nodiscard]] const InputWords& words_of(const InputSpec& input) const {
    return words.inputs[position_of(input, procedure.inputs)];
  }
  [[nodiscard]] const OutputWords& words_of(const OutputSpec& output) const {
    return words.outputs[position_of(output, procedure.outputs)];
  }

 private:
  template <class Spec>
  static std::size_t position_of(const Spec& spec, const std::vector<Spec>& all) {
    assert(&spec >= all.data() && &spec < all.data() + all.size() && "a spec of another procedure");
    return static_cast<std::size_t>(&spec - all.data());
  }
};

// A label of letters and the index written against them: "CF1" is ("cf", 1), "q60" ("q", 60).
using IndexedLabel = std::pair<std::string, double>;
[[nodiscard]] std::optional<IndexedLabel> indexed_label(std::string_view word);

// A run of at least `least` numbers from token p ("5%, 7, -2 and 4") or a chain of three or more
// ("from 200 to 210, then to 225"), consumed in `ledger`; `after` is set past it.
[[nodiscard]] std::optional<StatedList> take_number_run(const ReaderState& state, WordLedger& ledger, std::size_t p,
                                                        std::size_t least, std::size_t& after);

// The free input of that symbol where it is of that type: "vector", "number".
[[nodiscard]] const InputSpec* free_input_of_type(const ReaderState& state, std::string_view symbol,
                                                  std::string_view type);

// Whether the list has the depth the input takes: a vector one, a matrix two.
[[nodiscard]] bool fits_list(const InputSpec& input, const json::Value& list);

// The list as the input takes it: "%" items are fractions of 100 unless the input counts in percent.
[[nodiscard]] json::Value list_for_input(const StatedList& list, const InputWords& input);

// The steps of the reader and their helpers, each by its file; reader_steps.cpp runs them in order.
void read_numbers_in_names(ReaderState& state);  // numbers_in_names.cpp
void read_named_values(ReaderState& state);  // capability_reader.cpp
void read_stated_equations(ReaderState& state);  // stated_equations.cpp
void read_stated_scenarios(ReaderState& state);  // stated_scenarios.cpp
void read_stated_lists(ReaderState& state);   // stated_lists.cpp
// Whether the question's lists were read as those of a base and a current period.
[[nodiscard]] bool read_base_and_current_lists(ReaderState& state);  // base_and_current_lists.cpp
// Whether the question's lists were read as regressed one on another.
[[nodiscard]] bool read_regressed_lists(ReaderState& state);  // regressed_lists.cpp
void read_outlay_and_flows(ReaderState& state);  // outlay_and_return.cpp
// Whether percents said by the years they fall in ("7% in year 1, 3% in year 2")
// were read as a list.
[[nodiscard]] bool read_percents_by_years(ReaderState& state);  // percents_by_years.cpp
// Whether amounts written at values ("at $4 we sold 1,250, at $5 960, ...") filled a list input
// and the list it is measured at.
[[nodiscard]] bool read_lists_written_at(ReaderState& state);  // points_written_at.cpp
void read_stated_vectors(ReaderState& state);  // stated_vectors.cpp
void read_timed_amounts(ReaderState& state);  // timed_amounts.cpp
void read_stated_pairs(ReaderState& state);   // stated_pairs.cpp
void read_stated_exponents(ReaderState& state);  // stated_exponents.cpp
void read_shared_values(ReaderState& state);  // shared_values.cpp
void read_rate_over_a_span(ReaderState& state);  // rate_over_a_span.cpp
void read_stated_zeros(ReaderState& state);    // stated_settings.cpp
// A setting that takes another input's value holds its input until the numbers are placed.
void read_stated_settings(ReaderState& state);  // stated_settings.cpp
void read_payment_counts(ReaderState& state);  // periodic_terms.cpp
void read_financed_amount(ReaderState& state);  // financed_amount.cpp
void read_stated_numbers(ReaderState& state);   // stated_numbers.cpp
void settle_held_settings(ReaderState& state);  // stated_settings.cpp
void read_frequency_words(ReaderState& state);  // frequency_words.cpp
void read_ordinal_words(ReaderState& state);  // periodic_terms.cpp
void read_choice_words(ReaderState& state);  // frequency_words.cpp
// The values into the reading's inputs in declaration order, the required inputs left
// into its needs, and a doubt for an optional input that the question speaks of.
void assemble_inputs(ReaderState& state);
void read_asked_output_step(ReaderState& state);
void check_foreign_words(ReaderState& state);
void check_look_alikes(ReaderState& state);
void check_value_later(ReaderState& state);
// "How much can I take out each year?": an amount every period, which one sum does not answer.
void check_asked_each_period(ReaderState& state);
void read_asked_words_and_bonus(ReaderState& state);
void check_asked_phrase_covered(ReaderState& state);  // asked_phrase_cover.cpp
void check_asked_of_one_list(ReaderState& state);     // asked_of_one_list.cpp
void read_periodic_terms(ReaderState& state);  // periodic_terms.cpp
// "0.5% per period", "2% a period": the rate of whatever period the capability works in.
[[nodiscard]] bool per_any_period(const ReaderState& state, const StatedNumber& rate);  // periodic_terms.cpp
void read_calendar_years(ReaderState& state);  // rate_over_a_span.cpp
// Consumes the phrases of kinds it computes: "European" of a European call.
void read_kind_words(ReaderState& state);  // accounted_words.cpp
void agree_periods(ReaderState& state);  // accounted_words.cpp
// The texts of a capability's fixed timing: its payments fall as each period starts or ends.
inline constexpr std::string_view kTimingStart = "start";
inline constexpr std::string_view kTimingEnd = "end";
// Its values are observations, whose timing within their periods changes nothing.
inline constexpr std::string_view kTimingAny = "any";
// Whether the timing the question states is when the capability's payments fall by its
// own terms: payments of an annuity-due made at each period's start.
[[nodiscard]] inline bool fixed_timing(const ProcedureSpec& procedure, const StatedTiming& timing) {
  return procedure.timing == kTimingAny || procedure.timing == (timing.at_start ? kTimingStart : kTimingEnd);
}
// Whether the timing's period is left to agree with the capability's own period: where
// nothing counts payments a year, "at the end of each year" beside "1% a month" is no year's.
[[nodiscard]] bool timing_period_to_agree(const ReaderState& state, const StatedTiming& timing);
void read_change_words(ReaderState& state);  // accounted_words.cpp
// "now" said right beside a rate or a sum that holds now, or after a span it counts from: "a year from now".
void read_present_words(ReaderState& state);  // accounted_words.cpp
void read_own_words(ReaderState& state);  // own_words.cpp
void account_for_words(ReaderState& state);  // accounted_words.cpp
// Whether the negation at token i reaches no value and no word the model reads: "don't laugh".
[[nodiscard]] bool negates_nothing_read(const ReaderState& state, std::size_t i);  // negation_scope.cpp

}  // namespace ov::ask
