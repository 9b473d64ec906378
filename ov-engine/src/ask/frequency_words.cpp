// Counts per year a question states in words ("compounded monthly") fill the inputs that count
// per year. A choice input takes the choice written ("due"), else the one naming the count
// stated ("semiannual"), else the one a timing of the question describes ("in advance").
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The frequencies the question states for this input; one that qualifies a rate ("an annual
// rate of 6%") counts only where the input's meaning pairs it with that rate ("monthly returns").
std::vector<const StatedFrequency*> counted_frequencies(const QuestionView& view, const WordSet& paired_nouns,
                                                        bool of_compounding = false) {
  std::vector<const StatedFrequency*> out;
  for (const StatedFrequency& f : view.frequencies()) {
    if (f.ambiguous) continue;  // no count to fill in
    if (f.qualifies_rate() && (f.rate_noun.empty() || !paired_nouns.contains(f.rate_noun))) continue;
    // "a deposit each year" and "monthly instalments" say how often something is paid, not how
    // often interest compounds.
    const bool of_payments = view.terms().payment_nouns.contains(plain_word(view.text_at(f.position + f.tokens)));
    if (of_compounding && (f.recurs || of_payments) && !f.compounding) continue;
    out.push_back(&f);
  }
  return out;
}

// The one count those frequencies state; none where they state none or several.
std::optional<double> only_count(const std::vector<const StatedFrequency*>& frequencies) {
  const auto differs = [&](const StatedFrequency* f) { return f->per_year != frequencies.front()->per_year; };
  if (frequencies.empty() || std::ranges::any_of(frequencies, differs)) return std::nullopt;
  return frequencies.front()->per_year;
}

// The token of a count in brackets right after a frequency: "compounded daily (365 times)".
std::optional<std::size_t> bracketed_count(const ReaderState& state, const StatedFrequency& f) {
  const std::size_t open = f.position + f.tokens;
  if (open + 1 >= state.tokens.size() || !is_symbol(state.tokens[open], "(")) return std::nullopt;
  if (state.tokens[open + 1].kind != TokenKind::Number) return std::nullopt;
  // "monthly (12.7% a year)" states a rate, no count.
  if (open + 2 < state.tokens.size() && state.tokens[open + 2].source == "%") return std::nullopt;
  return open + 1;
}

// Marks what states the count read for the input: the frequencies taken for it, a bracketed count
// saying it again ("monthly (12 times a year)"), and the number in any of its frequencies.
void mark_count_read(ReaderState& state, const std::vector<const StatedFrequency*>& taken, double per_year,
                     const std::string& symbol) {
  for (const StatedFrequency& f : state.view.frequencies()) {
    if (f.per_year != per_year) continue;
    const TokenSpan span{f.position, f.position + f.tokens};
    if (std::ranges::find(taken, &f) != taken.end()) {
      state.consume(span, WordRole::Frequency);
      state.note_said_by(symbol, f.said);
    }
    for (std::size_t k = span.first; k < span.end; ++k) {
      if (state.tokens[k].kind == TokenKind::Number) state.consume({k, k + 1}, WordRole::Value);
    }
    const std::optional<std::size_t> stated = bracketed_count(state, f);
    // "(12 times a quarter)" says another count.
    if (!stated || state.terms().count_per_year_of_aside(state.tokens, *stated) != per_year) continue;
    std::size_t close = *stated;  // the whole aside: "(365 times)", "(12 times a year)"
    while (close < state.tokens.size() && !is_symbol(state.tokens[close], ")")) ++close;
    state.consume({*stated - 1, close + 1}, WordRole::Restated);
  }
}

// "assuming 52 weeks a year" after weekly returns says the count per year read again.
void mark_periods_in_a_year(ReaderState& state, double per_year) {
  const ReaderTerms& terms = state.terms();
  const auto tokens = state.tokens;
  for (std::size_t k = 0; k + 3 < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Number || tokens[k].number != per_year) continue;
    const Period period = terms.period_at(tokens, k + 1);
    if (period == Period::None || std::fabs(per_year * terms.years_in(period) - 1.0) > 1e-9) continue;
    const std::size_t year = word_at(tokens, k + 2, "in") ? k + 4 : k + 3;
    const bool a_year = terms.says_per(tokens, year - 1) && terms.years_in(terms.period_at(tokens, year)) == 1.0;
    if (a_year) state.consume({k, year + 1}, WordRole::Restated);
  }
}

// The choice naming the one count per year stated ("semiannual" for "paid twice a year").
std::optional<std::string> choice_of_frequency(ReaderState& state, const InputSpec& input) {
  const InputWords& words = state.words_of(input);
  const std::vector<const StatedFrequency*> frequencies = counted_frequencies(state.view, {});
  const std::optional<double> count = only_count(frequencies);
  if (!count) return std::nullopt;
  const auto& counts = words.choice_counts;
  if (std::ranges::count(counts, *count) != 1) return std::nullopt;
  mark_count_read(state, frequencies, *count, input.symbol);
  return input.choices[std::ranges::find(counts, *count) - counts.begin()];
}

// Whether the question writes the phrase as words of their own: no "annual" of "semi-annual".
bool written_as_words(const QuestionView& view, const std::vector<std::string>& phrase) {
  const std::vector<std::string>& words = view.plain_words();
  if (phrase.empty()) return false;
  for (std::size_t start = 0; start + phrase.size() <= words.size(); ++start) {
    const std::size_t end = start + phrase.size();
    if (!std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<std::ptrdiff_t>(start))) continue;
    const bool opens_its_token = start == 0 || view.token_of_word(start - 1) != view.token_of_word(start);
    const bool closes_its_token = end == words.size() || view.token_of_word(end) != view.token_of_word(end - 1);
    // A choice written in an alternative set aside ("rather than due") is not chosen.
    if (opens_its_token && closes_its_token && !view.set_aside(view.token_of_word(start))) return true;
  }
  return false;
}

// Marks the tokens that write the choice's words as read for the input.
void mark_choice_read(ReaderState& state, const std::string& choice, const std::string& symbol) {
  const std::vector<std::string> words = phrase_words(choice);
  for (std::size_t i = 0; i < state.view.size(); ++i) {
    const std::vector<std::string>& plain = state.view.words_of(i).plain;
    if (std::ranges::find_first_of(plain, words) == plain.end()) continue;
    state.consume({i, i + 1}, WordRole::Choice);
    state.note_said_by(symbol, {i, i + 1});
  }
}

// The one choice whose description names the end of a period the timings all say ("due" for
// "in advance"), the timings read as its choice.
std::optional<std::string> timed_choice(ReaderState& state, const InputWords& input, const std::string& symbol) {
  const std::vector<StatedTiming>& timings = state.view.timings();
  const auto starts = std::ranges::count(timings, true, &StatedTiming::at_start);
  if (timings.empty() || (starts != 0 && starts != std::ssize(timings))) return std::nullopt;
  const bool at_start = starts != 0;
  const TimingWords& end = at_start ? state.terms().timing.start : state.terms().timing.end;
  const auto names_the_end = [&](const std::string& stem) {
    return std::ranges::any_of(end.nouns, [&](const PhrasePattern& noun) {
      return noun.size() == 1 && word_stem(noun.front()) == stem;
    });
  };
  const auto found = only_one(input.choice_descriptions, [&](const auto& choice) {
    return std::ranges::any_of(choice.second, names_the_end);
  });
  if (!found) return std::nullopt;
  for (const StatedTiming& t : timings) {
    state.consume({t.position, t.position + t.tokens}, WordRole::Timing);
    state.note_said_by(symbol, {t.position, t.position + t.tokens});
  }
  return found->first;
}

}  // namespace

void describe_counts_per_year(const ReaderTerms& terms, const InputSpec& input, InputWords& words) {
  words.count_per_year = input_class(input) == InputClass::Scalar && input.dimension == ValueDimension::frequency;
  if (words.count_per_year) {
    words.of_compounding = input.counts == FrequencyCounts::compounding;
    // "12 for monthly returns": a frequency said of a rate counts where the input counts that rate.
    words.paired_nouns.insert(std::string(frequency_counts_name(input.counts)));
    // Only payments a year are taken at their default where none is stated.
    if (input.counts == FrequencyCounts::payment) words.default_per_year = numeric_default(input);
  }
  for (const std::string& choice : input.choices) {
    words.choice_counts.push_back(terms.count_per_year(unicode::to_lower(choice)));
  }
}

void read_frequency_words(ReaderState& state) {
  if (state.view.frequencies().empty()) return;
  // A count in brackets that its word disagrees with ("monthly (6 times a year)"): neither is sure.
  std::optional<std::size_t> contradicted;
  for (const StatedFrequency& f : state.view.frequencies()) {
    const std::optional<std::size_t> stated = bracketed_count(state, f);
    if (contradicted || !stated || state.tokens[*stated].number == f.per_year) continue;
    contradicted = stated;
    // Every reading doubts it, whether or not its capability takes the count.
    if (state.count_per_year_input() == nullptr) {
      std::string word;
      for (std::size_t k = f.position; k < f.position + f.tokens; ++k) word += (word.empty() ? "" : " ") + state.tokens[k].source;
      state.consume({*stated, *stated + 1}, WordRole::Value);
      state.reading.doubts.push_back({DoubtKind::AsideDisagrees, {word, state.tokens[*stated].source}});
    }
  }
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (state.has(input.symbol) || !words.count_per_year) continue;
    if (contradicted) {
      state.consume({*contradicted, *contradicted + 1}, WordRole::Value);
      state.reading.doubts.push_back({DoubtKind::TwoCountsPerYear, {input.symbol}});
      continue;
    }
    const auto frequencies = counted_frequencies(state.view, words.paired_nouns, words.of_compounding);
    const std::optional<double> count = only_count(frequencies);
    // Two counts ("monthly payments, compounded quarterly") say nothing sure, nor "continuously".
    if (!count || !std::isfinite(*count)) continue;
    if (!state.assign_as_typed(input, *count)) continue;
    mark_periods_in_a_year(state, *count);
    mark_count_read(state, frequencies, *count, input.symbol);
  }
}

void describe_choices(const ReaderTerms& /*terms*/, const InputSpec& input, InputWords& words) {
  for (const std::string& choice : input.choices) words.choice_phrases.push_back(phrase_words(choice));
  // The stems a meaning gives after each quoted choice: "'due' at the start" describes due by "start".
  const std::vector<QuestionToken> tokens = scan_question(input.meaning);
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !is_symbol(tokens[i - 1], "'") || !is_symbol(tokens[i + 1], "'")) continue;
    const auto choice = std::find(input.choices.begin(), input.choices.end(), tokens[i].source);
    if (choice == input.choices.end()) continue;
    WordSet& stems = words.choice_descriptions[*choice];
    for (std::size_t j = i + 2; j < tokens.size(); ++j) {
      const QuestionToken& t = tokens[j];
      if (is_symbol(t, "(")) continue;
      if (t.kind != TokenKind::Word || t.text == "or") break;
      const std::string w = normalize_word(t.text);
      if (!is_stop_word(w) && w != "default") stems.insert(word_stem(w));
    }
  }
}

void read_choice_words(ReaderState& state) {
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (words.cls != InputClass::Choice || state.has(input.symbol)) continue;
    std::vector<const std::string*> written;
    for (std::size_t k = 0; k < input.choices.size(); ++k) {
      if (state.terms().chosen_by_phrases_only(input.symbol, input.choices[k])) continue;
      if (written_as_words(state.view, words.choice_phrases[k])) written.push_back(&input.choices[k]);
    }
    if (written.size() > 1) {
      state.reading.doubts.push_back({DoubtKind::SeveralChoices, {input.symbol}});
      continue;
    }
    if (written.size() == 1) mark_choice_read(state, *written[0], input.symbol);
    std::optional<std::string> choice = written.empty() ? choice_of_frequency(state, input) : *written[0];
    if (!choice) choice = timed_choice(state, words, input.symbol);
    if (choice) state.assign(input.symbol, InputValue(std::move(*choice)));
  }
}

}  // namespace ov::ask
