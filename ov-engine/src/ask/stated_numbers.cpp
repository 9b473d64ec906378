// Numbers written in a question, placed into a capability's scalar inputs by their units,
// percent signs, periods and the words around them.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "ask/number_fit.h"
#include "ask/pair_inputs.h"
#include "ask/reading_tools.h"
#include "ask/signed_flows.h"
#include "ask/spelled_numbers.h"
#include "ask/word_stems.h"
#include "num/decimal_shift.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr float kNumberMargin = 1.5f;
constexpr float kPeriodEvidence = 1.0f;
constexpr float kSpelledPeriodEvidence = 0.5f;
constexpr float kChangeEvidence = 4.0f;  // as much as the words of a whole name
constexpr float kNameEvidence = 4.0f;    // the input's symbol written right before the number
constexpr float kPaymentEvidence = 1.0f;  // a count or an amount of payments of any name
constexpr float kNamedAfterEvidence = 2.0f;  // the noun phrase right after it names the input
constexpr float kLaterEvidence = 1.0f;  // a sum needed or reached later, for a value at the end
constexpr float kFitsAlone = 0.01f;  // no word points at the input, but it fits
constexpr float kNearestWords = 1.0f;  // the weight of the words next to a number

using Numbers = std::vector<const StatedNumber*>;
using Inputs = std::vector<const InputSpec*>;

// Whether a word of that stem names one of the capability's inputs, or results.
template <class Words>
bool names_one(const std::vector<Words>& all, const std::string& stem) {
  return std::ranges::any_of(all, [&](const Words& w) { return w.stems.contains(stem); });
}

// How well the words around a number fit a set of stems (with kNearestWords, those next to it).
float fit_words(const ReaderState& state, const StatedNumber& n, const WordSet& stems,
                float least_weight = 0.0f) {
  return stem_match_score(n.context, n.context_stems, stems, state.index.word_weight, least_weight);
}

// "12 deposits of 2,500": a count of a kind of payment fills the count of payments, and the
// amount of each one the amount paid every period, whatever name the payments go by.
bool of_payments(const ReaderState& state, const StatedNumber& n, const InputWords& words) {
  const WordSet& payments = state.terms().payment_nouns;
  if (n.counts_many && payments.contains(n.counted)) {
    return words.is_a_count && holds_any(words.words, payments);
  }
  // "the 3rd installment", "the 24th monthly payment", "my 4th car payment": the ordinal picks
  // one of the payments, one word of kind at most between.
  if (n.ordinal && words.picks_one && holds_any(words.words, payments)) {
    std::size_t k = n.position + 1 + n.after;
    while (k < state.tokens.size() && state.terms().count_per_year(state.tokens[k].text)) ++k;
    const auto a_payment = [&](std::size_t at) {
      return at < state.tokens.size() && state.tokens[at].kind == TokenKind::Word &&
             payments.contains(state.view.words_of(at).word);
    };
    return a_payment(k) || (k < state.tokens.size() && state.tokens[k].kind == TokenKind::Word && a_payment(k + 1));
  }
  return !n.amount_of.empty() && payments.contains(n.amount_of) && words.amount_per_period;
}

// The words of the noun phrase right before the number, stop words next to it skipped and
// one within ending it: "the delta of a call on a stock at 100" -> stock.
WordSet phrase_right_before(const ReaderState& state, const StatedNumber& n) {
  constexpr std::size_t kPhraseWords = 3;
  WordSet words;
  for (std::size_t q = n.position; q > 0 && words.size() < kPhraseWords; --q) {
    const QuestionToken& t = state.tokens[q - 1];
    if (t.kind != TokenKind::Word || (is_stop_word(t.text) && !words.empty())) break;
    if (is_stop_word(t.text)) continue;
    for (const std::string& piece : state.view.words_of(q - 1).pieces) words.insert(piece);
  }
  return words;
}

// Up to `most` distinct words right before the number, "of" and "is" passed over ("interest of 6").
WordSet names_before(const ReaderState& state, const StatedNumber& n, std::size_t most) {
  WordSet words;
  for (std::size_t q = n.position; q > 0 && words.size() < most; --q) {
    const QuestionToken& t = state.tokens[q - 1];
    if (t.kind != TokenKind::Word) break;
    if (t.text != "of" && t.text != "is") words.insert(state.view.words_of(q - 1).word);
  }
  return words;
}

// Whether every word of the input's symbol, and no other, is written right before the number,
// "of" and "is" aside ("price of x 3"): in a list of values the name before a number holds it.
// A longer symbol written there is the name instead: "next dividend is 3" names next_dividend,
// and so does "a dividend of 3 next year".
bool symbol_written_right_before(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const WordSet& symbol = state.words_of(input).symbol_words;
  if (names_before(state, n, symbol.size()) != symbol) return false;
  // A longer symbol's other word may stand a little before the name, right after the number
  // or among the number's words.
  WordSet next_to = phrase_right_before(state, n);
  const std::size_t after = n.position + 1 + n.after;
  if (after < state.tokens.size() && state.tokens[after].kind == TokenKind::Word) {
    next_to.insert(state.view.words_of(after).word);
  }
  for (const WeightedWord& w : n.context) next_to.insert(w.word);
  const WordSet& stems = state.words_of(input).stems;
  return std::ranges::none_of(state.procedure.inputs, [&](const InputSpec& other) {
    const WordSet& longer = state.words_of(other).symbol_words;
    // Its own by its symbol ("next") or by its meaning alone ("expected" of "dividend expected in one year").
    const auto its_own = [&](const std::string& w) {
      const std::string stem = word_stem(w);
      return (longer.contains(w) && !symbol.contains(w)) ||
             (state.words_of(other).stems.contains(stem) && !stems.contains(stem));
    };
    return &other != &input && std::ranges::any_of(next_to, its_own) &&
           std::ranges::all_of(symbol, [&](const std::string& w) { return longer.contains(w); });
  });
}

// How well the words of the value a percent is joined to by one word, past the noun it counts,
// name a rate input: the percent of "70% equity at 10%" is the cost of equity.
float fit_joined_value(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  constexpr std::size_t kNounWords = 2;
  const InputWords& words = state.words_of(input);
  if (!n.percent || n.position < 2 || !words.takes_percent || !words.percent_is_fraction) return 0.0f;
  const QuestionToken& join = state.tokens[n.position - 1];
  if (join.kind != TokenKind::Word || !state.terms().rate_joins.contains(join.text)) return 0.0f;
  std::size_t p = n.position - 2;
  for (std::size_t k = 0; k < kNounWords && p > 0 && state.tokens[p].kind == TokenKind::Word; ++k) --p;
  if (state.tokens[p].source == "%" && p > 0) --p;
  const StatedNumber* joined = state.view.number_at(p);
  return joined == nullptr ? 0.0f : fit_words(state, *joined, words.symbol_stems, kNearestWords);
}

// Whether the words next to the number name an input another capability takes and this one
// does not ("a 30% tax"); without `distinctive_only` a word many share counts too ("payment").
bool names_a_foreign_input(const ReaderState& state, const StatedNumber& n, bool distinctive_only = true) {
  for (std::size_t k = 0; k < n.context.size(); ++k) {
    const std::string& w = n.context[k].word;
    if (n.context[k].weight < kNearestWords) continue;
    if (!state.index.input_words.contains(w) || (distinctive_only && !state.is_distinctive(w))) continue;
    if (!names_one(state.words.inputs, n.context_stems[k])) return true;
  }
  return false;
}

bool are_a_pair(const ReaderTerms& terms, const InputSpec& a, const InputSpec& b) {
  const InputPair* pair = terms.pair_of(a.symbol);
  return pair != nullptr && (pair->first == b.symbol || pair->second == b.symbol) && a.symbol != b.symbol;
}

// Each row's column (none if left out), the pairs and their cells' sum.
struct Pairing {
  std::vector<std::optional<std::size_t>> column_of;
  std::size_t pairs = 0;
  float score = 0.0f;
};

// The pairing that pairs the most rows and, among those, whose cells add up to the most; a
// cell of 0 pairs nothing. `bonus` is added to each cell, a tie-break between pairings that
// score alike. The Hungarian method over the matrix made square with cells of 0.
Pairing best_total_pairing(const ScoreMatrix& matrix, const std::vector<std::vector<double>>& bonus) {
  constexpr double kPairWorth = 1e3;  // more than all the cells of a matrix add up to
  const std::size_t rows = matrix.size(), columns = rows == 0 ? 0 : matrix[0].size();
  const std::size_t size = std::max(rows, columns);
  const auto cost = [&](std::size_t r, std::size_t c) {
    return r < rows && c < columns && matrix[r][c] > 0.0f ? -(kPairWorth + matrix[r][c] + bonus[r][c]) : 0.0;
  };
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  // Potentials u (rows) and v (columns), 1-based, and the row each column holds (0: none).
  std::vector<double> u(size + 1, 0.0), v(size + 1, 0.0);
  std::vector<std::size_t> row_of(size + 1, 0), way(size + 1, 0);
  for (std::size_t i = 1; i <= size; ++i) {
    row_of[0] = i;
    std::size_t j0 = 0;
    std::vector<double> least(size + 1, kInfinite);
    std::vector<bool> used(size + 1, false);
    do {
      used[j0] = true;
      const std::size_t i0 = row_of[j0];
      double delta = kInfinite;
      std::size_t j1 = 0;
      for (std::size_t j = 1; j <= size; ++j) {
        if (used[j]) continue;
        const double reduced = cost(i0 - 1, j - 1) - u[i0] - v[j];
        if (reduced < least[j]) {
          least[j] = reduced;
          way[j] = j0;
        }
        if (least[j] < delta) {
          delta = least[j];
          j1 = j;
        }
      }
      for (std::size_t j = 0; j <= size; ++j) {
        if (used[j]) {
          u[row_of[j]] += delta;
          v[j] -= delta;
        } else {
          least[j] -= delta;
        }
      }
      j0 = j1;
    } while (row_of[j0] != 0);
    do {
      const std::size_t j1 = way[j0];
      row_of[j0] = row_of[j1];
      j0 = j1;
    } while (j0 != 0);
  }
  Pairing best{std::vector<std::optional<std::size_t>>(rows)};
  for (std::size_t j = 1; j <= columns; ++j) {
    const std::size_t r = row_of[j];
    if (r == 0 || r > rows || matrix[r - 1][j - 1] <= 0.0f) continue;
    best.column_of[r - 1] = j - 1;
    ++best.pairs;
    best.score += matrix[r - 1][j - 1];
  }
  return best;
}

// Each number placed once, where the pairing scores most in all; a needed input wins a tie with
// an optional one. A pair stands only if clearly ahead of the best pairing without it: a number
// pointing at two inputs alike is left free, one held back only by an input a clearer number takes
// is placed. Two numbers pointing at a pair alike fill it in the order written ("two-year rate").
Assignment place_by_best_total(const ReaderTerms& terms, const ScoreMatrix& matrix, const Inputs& inputs) {
  constexpr double kNeededFirst = 1e-4;  // far below any difference of the words' scores
  constexpr double kWrittenFirst = 1e-6;  // below kNeededFirst for every row
  std::vector<std::vector<double>> bonus(matrix.size(), std::vector<double>(inputs.size()));
  for (std::size_t r = 0; r < matrix.size(); ++r) {
    for (std::size_t c = 0; c < inputs.size(); ++c) {
      // Rows come in the order written: a later one gains by the second of a pair.
      const bool second = terms.place_in_pair(inputs[c]->symbol) == 2;
      bonus[r][c] = (inputs[c]->required ? kNeededFirst : 0.0) + (second ? kWrittenFirst * static_cast<double>(r) : 0.0);
    }
  }
  const Pairing total = best_total_pairing(matrix, bonus);
  const std::vector<std::optional<std::size_t>>& best = total.column_of;
  Assignment out;
  for (std::size_t r = 0; r < best.size(); ++r) {
    if (!best[r]) continue;
    const std::size_t c = *best[r];
    // The best pairing without this pair; for a needed input its words point at, the
    // optional inputs the number might go to instead are no rivals.
    ScoreMatrix without = matrix;
    without[r][c] = 0.0f;
    for (std::size_t other = 0; other < inputs.size(); ++other) {
      if (inputs[c]->required && matrix[r][c] > kFitsAlone && !inputs[other]->required) without[r][other] = 0.0f;
      // Where another number fills the other input of a pair, the written order decides.
      const bool pair_filled = std::ranges::find(best, std::optional<std::size_t>(other)) != best.end();
      if (pair_filled && are_a_pair(terms, *inputs[c], *inputs[other])) without[r][other] = 0.0f;
    }
    // Without it, fewer numbers find a place: no rival.
    const Pairing rest = best_total_pairing(without, bonus);
    const float rival = rest.pairs < total.pairs ? 0.0f : matrix[r][c] - (total.score - rest.score);
    if (matrix[r][c] < kNumberMargin * rival) continue;
    out.pairs.emplace_back(r, c);
  }
  // The surest pairs first, as their order is the order the words placed them in.
  std::ranges::stable_sort(out.pairs, std::greater{}, [&](auto p) { return matrix[p.first][p.second]; });
  for (std::size_t r = 0; r < matrix.size(); ++r) {
    if (std::ranges::none_of(out.pairs, [&](auto p) { return p.first == r; })) out.free_rows.push_back(r);
  }
  for (std::size_t c = 0; c < inputs.size(); ++c) {
    if (std::ranges::none_of(out.pairs, [&](auto p) { return p.second == c; })) out.free_columns.push_back(c);
  }
  return out;
}

// A span written before a value placed into one input of a pair fills the input that counts
// time in the same place of its own pair: "the two-year zero rate" gives the first maturity 2.
void place_spans_of_numbered_values(const ReaderState& state, const Numbers& numbers, const Inputs& inputs,
                                    Assignment& assignment) {
  const ReaderTerms& terms = state.terms();
  for (const auto& [r, c] : std::vector<std::pair<std::size_t, std::size_t>>(assignment.pairs)) {
    const int number = terms.place_in_pair(inputs[c]->symbol);
    // The span is the free number just before, in its sentence: the numbers come in the order written.
    if (number == 0 || r == 0 || std::ranges::count(assignment.free_rows, r - 1) == 0) continue;
    const StatedNumber& span = *numbers[r - 1];
    const auto between = state.tokens.subspan(span.position + 1, numbers[r]->position - span.position - 1);
    if (!is_time_span(span) || std::ranges::any_of(between, ends_sentence)) continue;
    std::vector<std::size_t> fitting = assignment.free_columns;
    std::erase_if(fitting, [&](std::size_t other) {
      return terms.place_in_pair(inputs[other]->symbol) != number || !period_points_at(state, span, *inputs[other]);
    });
    if (fitting.size() != 1) continue;
    assignment.pairs.emplace_back(r - 1, fitting[0]);
    std::erase(assignment.free_rows, r - 1);
    std::erase(assignment.free_columns, fitting[0]);
  }
}

// Whether the number is written right after "is", "=" and the like, as the value of what
// the words before it name; "how much is 200 a month" asks about the number instead.
bool stated_after_a_copula(const ReaderState& state, const StatedNumber& n) {
  constexpr std::array<std::string_view, 5> kCopulas{"is", "was", "equals", "are", "were"};
  constexpr std::array<std::string_view, 3> kAsking{"what", "how", "which"};
  if (n.position == 0) return false;
  const QuestionToken& before = state.tokens[n.position - 1];
  if (before.source != "=" && !is_one_of(before.text, kCopulas)) return false;
  std::size_t k = n.position - 1;
  if (k > 0 && (state.tokens[k - 1].text == "much" || state.tokens[k - 1].text == "many")) --k;
  return k == 0 || !is_one_of(state.tokens[k - 1].text, kAsking);
}

// Whether the number is stated as the value of a result or of another capability's input ("PV is 2000").
bool states_a_result(const ReaderState& state, const StatedNumber& n) {
  const auto fits = [&](const OutputWords& o) { return fit_words(state, n, o.stems) > 0.0f; };
  return stated_after_a_copula(state, n) &&
         (names_a_foreign_input(state, n, false) || std::ranges::any_of(state.words.outputs, fits));
}

// The oldest a person may be said to be.
constexpr double kOldestAge = 120;
constexpr std::string_view kPossessives[] = {"my", "our", "his", "her", "their", "your"};

bool an_age_at(std::span<const QuestionToken> tokens, std::size_t k) {
  return k < tokens.size() && tokens[k].kind == TokenKind::Number && is_whole(tokens[k]) && tokens[k].number >= 1 &&
         tokens[k].number <= kOldestAge;
}

bool capitalised(const QuestionToken& t) {
  return !t.source.empty() && std::isupper(static_cast<unsigned char>(t.source.front())) != 0;
}

// "Client, 41, wants ...", "my father, 67, has ...": a bare age set off by commas after the one
// meant, a name, a sentence's first word or a noun after "my".
std::optional<TokenSpan> age_set_off_by_commas(std::span<const QuestionToken> tokens, std::size_t p) {
  const bool set_off = p > 1 && tokens[p - 1].source == "," && p + 2 < tokens.size() && tokens[p + 1].source == "," &&
                       tokens[p - 2].kind == TokenKind::Word && tokens[p + 2].kind == TokenKind::Word;
  if (!set_off || !an_age_at(tokens, p)) return std::nullopt;
  const std::size_t who = p - 2;
  const bool opens = who == 0 || ends_sentence(tokens[who - 1]);
  const bool owned = who > 0 && is_one_of(word_text(tokens, who - 1), kPossessives);
  if (opens || capitalised(tokens[who]) || owned) return TokenSpan{p - 1, p + 2};
  return std::nullopt;
}

// "the owners, 45 and 47, sell": ages of several set off together.
std::optional<TokenSpan> ages_set_off_together(std::span<const QuestionToken> tokens, std::size_t p) {
  const auto joined_by_and = [&](std::size_t k) { return word_at(tokens, k, "and"); };
  std::size_t first = p, last = p;
  while (first >= 2 && joined_by_and(first - 1) && an_age_at(tokens, first - 2)) first -= 2;
  while (joined_by_and(last + 1) && an_age_at(tokens, last + 2)) last += 2;
  const bool several = first != last && an_age_at(tokens, p) && first >= 2 && tokens[first - 1].source == "," &&
                       tokens[first - 2].kind == TokenKind::Word && last + 2 < tokens.size() &&
                       tokens[last + 1].source == "," && tokens[last + 2].kind == TokenKind::Word;
  return several ? std::optional(TokenSpan{p, p + 1}) : std::nullopt;
}

// "in their 70s", "in his mid-40s": the decade of life someone is in.
std::optional<TokenSpan> decade_of_life(std::span<const QuestionToken> tokens, std::size_t p) {
  static constexpr std::string_view kPartsOfADecade[] = {"early", "mid", "late"};
  const double years = tokens[p].number;
  const bool decade = is_whole(tokens[p]) && years >= 10 && years < kOldestAge && word_at(tokens, p + 1, "s") &&
                      !tokens[p + 1].space_before;
  if (!decade) return std::nullopt;
  std::size_t k = p;
  if (k >= 2 && tokens[k - 1].source == "-") k -= 2;  // "mid-", "late-", "early-"
  else if (k >= 1 && is_one_of(word_text(tokens, k - 1), kPartsOfADecade)) k -= 1;
  if (k >= 2 && is_one_of(word_text(tokens, k - 1), kPossessives) && word_at(tokens, k - 2, "in")) {
    return TokenSpan{p, p + 2};
  }
  return std::nullopt;
}

// "client (34, nurse, ...)", "Maria (41)": a bare age opening an aside about the one before it.
std::optional<TokenSpan> age_opening_an_aside(std::span<const QuestionToken> tokens, std::size_t p) {
  const bool bracketed = p > 1 && tokens[p - 1].source == "(" && tokens[p - 2].kind == TokenKind::Word &&
                         p + 1 < tokens.size() && an_age_at(tokens, p);
  if (!bracketed) return std::nullopt;
  const bool described =
      tokens[p + 1].source == "," && p + 2 < tokens.size() && tokens[p + 2].kind == TokenKind::Word;
  const bool named = tokens[p + 1].source == ")" && capitalised(tokens[p - 2]);
  return described || named ? std::optional(TokenSpan{p, p + 1}) : std::nullopt;
}

// An age set apart from the sentence around it, by commas, brackets or a decade.
std::optional<TokenSpan> age_set_apart(std::span<const QuestionToken> tokens, std::size_t p) {
  for (const auto form : {age_set_off_by_commas, ages_set_off_together, decade_of_life, age_opening_an_aside}) {
    if (const std::optional<TokenSpan> age = form(tokens, p)) return age;
  }
  return std::nullopt;
}

// The words that say the number at p is someone's age: "aged 60", "a 60-year-old".
std::optional<TokenSpan> age_said(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t p) {
  const auto word = [&](std::size_t k, std::string_view text) { return word_at(tokens, k, text); };
  const auto in = [&](std::size_t k, const WordSet& words) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Word && words.contains(tokens[k].text);
  };
  if (p > 0 && in(p - 1, terms.age_before)) return TokenSpan{p - 1, p + 1};
  // "when I turn 30": a whole number a person may be, never "turn 10,000 into 15,000".
  if (p > 0 && in(p - 1, terms.age_verbs) && an_age_at(tokens, p) && !word(p + 1, "into")) {
    return TokenSpan{p - 1, p + 1};
  }
  // "I'm 30 and ...", "she is 45,", "until she's 18.": a bare number said of a person, nothing after it.
  static constexpr std::string_view kPersonIs[] = {"i'm", "im", "she's", "he's", "we're", "they're", "you're"};
  const bool of_a_person = p > 0 && (is_one_of(word_text(tokens, p - 1), kPersonIs) ||
                                     (p > 1 && (word(p - 1, "am") || word(p - 1, "is")) &&
                                      (word(p - 2, "i") || word(p - 2, "he") || word(p - 2, "she"))));
  const bool said_alone = p + 1 >= tokens.size() || word(p + 1, "and") ||
                          (tokens[p + 1].kind == TokenKind::Symbol && tokens[p + 1].source != "%");
  if (of_a_person && said_alone) return TokenSpan{p, p + 1};
  if (const std::optional<TokenSpan> set_apart = age_set_apart(tokens, p)) return set_apart;
  // Years, then a word of age: "60 years old", "a 60-year-old".
  const Period year = terms.period_with_count(1);
  if (year == Period::None) return std::nullopt;
  if (p + 2 < tokens.size() && tokens[p + 1].source == "-" && tokens[p + 2].kind == TokenKind::Word) {
    // "year-old", "years-old", "year-old's": the word of age ends where its letters do.
    const std::string& joined = tokens[p + 2].text;
    const std::size_t hyphen = joined.find('-');
    const std::size_t end = joined.find_first_not_of("abcdefghijklmnopqrstuvwxyz", hyphen + 1);
    if (hyphen != std::string::npos && terms.period_of_word(joined.substr(0, hyphen)) == year &&
        terms.age_after.contains(joined.substr(hyphen + 1, end - hyphen - 1))) {
      return TokenSpan{p, p + 3};
    }
  }
  if (p + 1 < tokens.size() && terms.period_of_word(tokens[p + 1].text) == year && in(p + 2, terms.age_after)) {
    return TokenSpan{p, p + 3};
  }
  return std::nullopt;
}

// Whether the number says something recurs: "100 a month", "payments of 200", "10 payments";
// not a rate's period ("6% a year"), "10 periods", a span of time as "10 years" is, nor a sum
// in its unit of money ("10,000 dollars").
bool says_a_recurrence(const QuestionView& view, const StatedNumber& m) {
  const ReaderTerms& terms = view.terms();
  const bool in_money = money_named_at(terms, view.tokens(), m.span().end, &ReaderTerms::MoneyPart::wholes) != nullptr;
  const bool counts_things = m.counts_many && m.counted != terms.any_period.singular;
  return (m.per_period != Period::None && !m.percent) || (!in_money && (counts_things || !m.amount_of.empty()));
}

// Whether the question says that something recurs: "monthly", "100 a month", "10 payments".
bool speaks_of_recurrence(const QuestionView& view) {
  // "compounded monthly" says how often interest is added, not a payment.
  return std::ranges::any_of(view.frequencies(), [](const StatedFrequency& f) { return !f.compounding; }) ||
         std::ranges::any_of(view.numbers(), [&](const StatedNumber& m) { return says_a_recurrence(view, m); });
}

// Whether anything of the question recurs that one sum placed as a payment would be: a number
// that recurs, how often something is paid or grows ("monthly", "2% every year"; not "a
// quarterly rate of 2%"), when in each period something falls ("as each quarter begins"; not
// "worth at the end"), or a word of amounts that recur ("an annuity", "my savings", "forever")
// other than the word at `verb`, the verb that puts in the one sum weighed ("I deposit 5,000").
bool amounts_said_to_recur(const QuestionView& view, std::size_t verb = std::string::npos) {
  const ReaderTerms& terms = view.terms();
  const auto paid_often = [](const StatedFrequency& f) { return !f.compounding && (f.recurs || !f.qualifies_rate()); };
  const auto recurring = [&](const std::string& stem) { return terms.recurring_words.contains(stem); };
  const bool verb_recurs = verb != std::string::npos && recurring(word_stem(view.words_of(verb).word));
  const auto recurring_words = std::ranges::count_if(view.word_stems(), recurring) - (verb_recurs ? 1 : 0);
  return std::ranges::any_of(view.frequencies(), paid_often) ||
         std::ranges::any_of(view.numbers(), [&](const StatedNumber& m) { return says_a_recurrence(view, m); }) ||
         std::ranges::any_of(view.timings(), [](const StatedTiming& t) { return t.period != Period::None; }) ||
         recurring_words > 0;
}

// An amount that no other input can take: a plain number into an input of plain amounts, not
// stated as a result's value ("the interest on 1000 at 5% for 3 years" leaves the principal).
bool fits_as_sole_amount(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const bool plain_number = !n.percent && n.period == Period::None && n.per_period == Period::None && !n.unit;
  const InputWords& words = state.words_of(input);
  const bool plain_input = input.type != "integer" && units::is_dimensionless(words.dimension) &&
                           !words.takes_percent && !counts_time(words) &&
                           (!words.amount_per_period || speaks_of_recurrence(state.view));
  return plain_number && plain_input && fits_number(state, n, input) && !states_a_result(state, n);
}

// Whether the word written nearest before the number names another input and not this one:
// "interest 6" is the rate without its percent, never the benefit, even where 6 is no rate.
bool named_for_another_input(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  constexpr std::size_t kShortestName = 3;  // one-letter symbols ("x", "n") name nothing here
  const WordSet before = names_before(state, n, 1);
  const std::string nearest = before.empty() ? "" : *before.begin();
  const auto names = [&](const InputWords& i) { return i.symbol_words.contains(nearest); };
  return unicode::count_code_points(nearest) >= kShortestName && !names(state.words_of(input)) &&
         std::ranges::any_of(state.words.inputs, names);
}

// The one number left goes to the one input left that takes it as a sole amount: the required
// one where no word of the number points at any input, or with every required input filled the
// one optional input (a policy "of 250,000" is its death benefit).
void place_lone_number(const ReaderState& state, const Numbers& numbers, const Inputs& inputs,
                       const ScoreMatrix& matrix, Assignment& assignment) {
  // A span left where no input of a span is free ("180 payments, that is 15 years") is read again
  // once the values are placed, and leaves the one number alone.
  const auto a_span_input = [&](std::size_t c) { return inputs[c]->dimension == ValueDimension::span; };
  const bool span_free = std::ranges::any_of(assignment.free_columns, a_span_input);
  std::vector<std::size_t> rows;
  for (const std::size_t r : assignment.free_rows) {
    if (span_free || !is_time_span(*numbers[r])) rows.push_back(r);
  }
  if (rows.size() != 1) return;
  const std::size_t r = rows[0];
  std::vector<std::size_t> required, optional;
  for (std::size_t c : assignment.free_columns) (inputs[c]->required ? required : optional).push_back(c);
  const bool unclaimed = std::all_of(matrix[r].begin(), matrix[r].end(), [](float cell) { return cell == 0.0f; });
  if (!required.empty() && (required.size() != 1 || !unclaimed)) return;
  std::vector<std::size_t> taking = required.empty() ? optional : required;
  std::erase_if(taking, [&](std::size_t c) { return !fits_as_sole_amount(state, *numbers[r], *inputs[c]); });
  if (taking.size() != 1 || named_for_another_input(state, *numbers[r], *inputs[taking[0]])) return;
  assignment.pairs.emplace_back(r, taking[0]);
  std::erase(assignment.free_rows, r);
  std::erase(assignment.free_columns, taking[0]);
}

// The noun of the phrase written right after a percent: "tax" of "a 25% income tax".
std::optional<std::string> noun_right_after_percent(const ReaderState& state, const StatedNumber& n) {
  constexpr std::size_t kPhraseWords = 2;
  if (!n.percent) return std::nullopt;
  std::optional<std::string> last;
  for (std::size_t q = n.position + 2; q < state.tokens.size() && q < n.position + 2 + kPhraseWords; ++q) {
    if (state.tokens[q].kind != TokenKind::Word || is_stop_word(state.tokens[q].text)) break;
    last = state.view.words_of(q).word;
  }
  return last;
}

// The stem of the quantity said to change by the number: the first word before it, or after its
// word of change where that follows ("a rise in yields"), that names an input or a result; "" for none.
std::string changed_quantity(const ReaderState& state, const StatedNumber& n) {
  constexpr std::size_t kWordsAway = 4;
  const ReaderTerms& terms = state.terms();
  const bool forward = n.change_after;
  std::size_t q = forward ? n.position + 1 + (n.percent ? 1 : 0) : n.position;
  std::size_t seen = 0;
  while (seen < kWordsAway && (forward ? q < state.tokens.size() : q > 0)) {
    const std::size_t at = forward ? q++ : --q;
    if (state.tokens[at].kind != TokenKind::Word) return "";
    const std::string stem = terms.context_stem(state.view.words_of(at).word);
    if (stem == terms.change_stem || is_stop_word(state.tokens[at].text)) continue;
    ++seen;
    if (names_one(state.words.inputs, stem) || names_one(state.words.outputs, stem)) return stem;
  }
  return "";
}

// Whether the number changes a quantity only a result names: "output rises by 200" asks for its cause.
bool changes_a_result(const ReaderState& state, const StatedNumber& n) {
  if (!n.is_change) return false;
  const std::string quantity = changed_quantity(state, n);
  if (quantity.empty()) return false;
  for (const InputWords& input : state.words.inputs) {
    if ((input.is_change || takes_growth(state, input)) && input.stems.contains(quantity)) return false;
  }
  return a_symbol_piece_of_one(state.words.outputs, quantity);
}

// The first result of two words or more whose symbol's words all stand right before the
// number ("a buyer price of 25"), or whose symbol's initials label it ("MRP 6%" of the market
// risk premium), unless its input is named there too; one word is too common.
const OutputSpec* result_named_before(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const std::string label(n.position > 0 ? word_text(state.tokens, n.position - 1) : "");
  const InputWords& input_words = state.words_of(input);
  if (!label.empty() && !input_words.words.contains(label) && symbol_initials(input_words.lowered_symbol) != label) {
    for (const OutputSpec& o : state.procedure.outputs) {
      if (symbol_initials(state.words_of(o).lowered_symbol) == label) return &o;
    }
  }
  const WordSet before = phrase_right_before(state, n);
  const auto spelled_out = [&](const WordSet& symbol) {
    return !symbol.empty() && std::ranges::all_of(symbol, [&](const auto& w) { return before.contains(w); });
  };
  if (spelled_out(state.words_of(input).symbol_words)) return nullptr;
  for (const OutputSpec& o : state.procedure.outputs) {
    const WordSet& symbol = state.words_of(o).symbol_words;
    if (symbol.size() > 1 && spelled_out(symbol)) return &o;
  }
  return nullptr;
}

// A number placed by its words, given as what something is or becomes ("rates rise to 1%"), whose
// words fit a result better than its input, next to it and all around. Elsewhere they describe it.
bool words_fit_a_result_better(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  if (!(stated_after_a_copula(state, n) || n.new_level)) return false;
  // "the market yield is 6%": the words next to the number are its input's own.
  const WordSet& input_stems = state.words_of(input).stems;
  const float next_to_input = fit_words(state, n, input_stems, kNearestWords);
  const auto fits_a_result_better = [&](float least_weight, float than) {
    const auto fits = [&](const OutputWords& o) { return fit_words(state, n, o.stems, least_weight) > than; };
    return std::ranges::any_of(state.words.outputs, fits);
  };
  return (next_to_input == 0.0f || fits_a_result_better(kNearestWords, next_to_input)) &&
         fits_a_result_better(0.0f, fit_words(state, n, input_stems));
}

void add_result_doubt(ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  Doubt doubt{DoubtKind::ResultBefore, {state.tokens[n.position].source, input.symbol}};
  auto& doubts = state.reading.doubts;
  if (std::ranges::find(doubts, doubt) == doubts.end()) doubts.push_back(std::move(doubt));
}

// Whether a rate given outside the asked clause is called by a word that names only a result
// ("wants to earn an effective 10%" is no nominal rate), or an amount by the noun after it
// ("a $7 margin"); inside the asked clause the word names what is asked.
bool given_as_a_result(const ReaderState& state, const StatedNumber& n) {
  const AskedPhrase& asked = state.view.asked();
  if (n.position >= asked.start && n.position < asked.end) return false;
  const auto names_only_a_result = [&](const std::string& word) {
    const auto names_a_result = [&](const OutputWords& o) { return o.symbol_words.contains(word); };
    return std::ranges::any_of(state.words.outputs, names_a_result) &&
           std::ranges::none_of(state.words.inputs, [&](const auto& i) { return i.words.contains(word); });
  };
  if (!n.percent) return !n.named_by.empty() && names_only_a_result(n.named_by);
  const WordSet before = phrase_right_before(state, n);
  return std::any_of(before.begin(), before.end(), names_only_a_result);
}

// Whether the number is said of one member of several, its words opened by a bracket after it,
// a label with a colon or "with": "Asset A (mean return 6%)", "A: mean return 6%", "asset A with
// mean return 6%". A word there that only the results say ("with a portfolio return of 7%")
// speaks of the whole.
bool said_of_a_member(const ReaderState& state, const StatedNumber& n) {
  constexpr std::size_t kMostTokens = 10;
  const auto tokens = state.tokens;
  const auto of_the_whole = [&](std::size_t k) {
    const std::string& word = state.view.words_of(k).word;
    const auto says_it = [&](const OutputWords& o) { return o.meaning_words.contains(word); };
    return std::ranges::any_of(state.words.outputs, says_it) &&
           std::ranges::none_of(state.words.inputs, [&](const InputWords& i) { return i.words.contains(word); });
  };
  for (std::size_t q = n.position; q > 0 && n.position - q < kMostTokens; --q) {
    const QuestionToken& t = tokens[q - 1];
    if (t.kind == TokenKind::Word && of_the_whole(q - 1)) return false;
    if (t.source == "(" || word_at(tokens, q - 1, "with")) return true;
    if (t.source == ":") return q >= 2 && tokens[q - 2].kind == TokenKind::Word;
    if (t.source == ")" || ends_sentence(t)) return false;
  }
  return false;
}

// A number given as a result, or by a result's own name ("a buyer price of 25"), is doubted
// whichever rule placed it, so that the result is never solved as an input; one name before
// the two values of a pair of inputs names the pair.
void doubt_named_results(ReaderState& state, const Numbers& numbers, const Inputs& inputs,
                         const Assignment& assignment, std::size_t placed_by_words) {
  std::vector<const OutputSpec*> named(assignment.pairs.size(), nullptr);
  for (std::size_t k = 0; k < assignment.pairs.size(); ++k) {
    const auto [r, c] = assignment.pairs[k];
    const bool given = given_as_a_result(state, *numbers[r]);
    if (given || changes_a_result(state, *numbers[r])) add_result_doubt(state, *numbers[r], *inputs[c]);
    if (given) return;
    // The kind of number alone may name its input, whatever the words before it say: "a 30-year
    // mortgage" states the term, and a percent only one input takes is that input.
    const auto fits = [&, n = numbers[r]](const InputSpec* i) { return fits_number(state, *n, *i); };
    const bool lone_percent = numbers[r]->percent && std::ranges::count_if(inputs, fits) == 1;
    if (period_points_at(state, *numbers[r], *inputs[c]) || lone_percent) continue;
    // Said of one of the members a pair of inputs holds, the words describe that member.
    const auto pairs_with = [&, input = inputs[c]](const InputSpec* other) {
      return are_a_pair(state.terms(), *input, *other);
    };
    if (said_of_a_member(state, *numbers[r]) && std::ranges::any_of(inputs, pairs_with)) continue;
    named[k] = result_named_before(state, *numbers[r], *inputs[c]);
    if (k < placed_by_words && words_fit_a_result_better(state, *numbers[r], *inputs[c])) {
      add_result_doubt(state, *numbers[r], *inputs[c]);
    }
  }
  for (std::size_t k = 0; k < assignment.pairs.size(); ++k) {
    if (named[k] == nullptr) continue;
    const auto [r, c] = assignment.pairs[k];
    bool names_the_pair = false;
    for (std::size_t j = 0; j < assignment.pairs.size(); ++j) {
      const InputSpec& other = *inputs[assignment.pairs[j].second];
      names_the_pair = names_the_pair || (named[j] == named[k] && are_a_pair(state.terms(), *inputs[c], other));
    }
    if (!names_the_pair) add_result_doubt(state, *numbers[r], *inputs[c]);
  }
}

// "1,000 a year" is no single sum. Where the capability takes a rate per period, or the question
// counts the things ("12 deposits of 2,500"), it goes only into an amount paid every period.
bool recurring_amount_as_a_sum(const ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  const auto counts_it = [&](const StatedNumber& m) { return m.counts_many && m.counted == n.amount_of; };
  const bool in_periods = std::ranges::any_of(state.words.inputs, &InputWords::rate_per_any_period);
  const bool counted = !n.amount_of.empty() && std::ranges::any_of(state.view.numbers(), counts_it);
  const InputWords& words = state.words_of(input);
  // An input that says it is one sum ("the principal or lump sum") is so wherever it is.
  if (!in_periods && !counted && !words.single_sum) return false;
  const bool recurs = !n.percent && (n.per_period != Period::None || !n.amount_of.empty());
  return recurs && !words.takes_percent && input.type != "integer" && !counts_time(words) && !words.amount_per_period;
}

// The first token of the amount at p, its currency sign included: "$" of "$4,000".
std::size_t amount_start(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t p) {
  while (p > 0 && is_currency_sign(terms, tokens[p - 1])) --p;
  return p;
}

// Whether the amount is said to be saved or invested: "I invest 4,000", "deposit $500", "put
// $4,000 in", "put aside 900".
bool said_saved(const ReaderState& state, const StatedNumber& n) {
  constexpr std::size_t kWordsBefore = 3;
  const ReaderTerms& terms = state.terms();
  const std::span<const QuestionToken> tokens = state.tokens;
  const auto saving = [&](std::string_view word) {
    return terms.saving_verbs.contains(word_stem(normalize_word(word)));
  };
  const std::size_t first = n.position > kWordsBefore ? n.position - kWordsBefore : 0;
  for (std::size_t k = first; k < n.position; ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    const ReaderTerms::PhrasalVerb* phrasal = terms.phrasal_verb_at(tokens, k);
    if (saving(tokens[k].text) || (phrasal != nullptr && saving(phrasal->as))) return true;
  }
  // The particle after the amount: "put $4,000 in".
  const std::size_t verb = amount_start(terms, tokens, n.position);
  const std::string_view particle = word_text(tokens, n.span().end + n.after);
  return verb > 0 && std::ranges::any_of(terms.phrasal_verbs, [&](const ReaderTerms::PhrasalVerb& p) {
           return p.verb == word_text(tokens, verb - 1) && p.particle == particle && saving(p.as);
         });
}

// Whether the amount is said saved as a fact, not as an aim: "I put $4,000 in", not "to save
// $25,000" nor "until I have put aside 9,000".
bool said_saved_now(const ReaderState& state, const StatedNumber& n) {
  constexpr std::size_t kWordsBefore = 3;
  if (n.later_value || !said_saved(state, n)) return false;
  const std::size_t first = n.position > kWordsBefore ? n.position - kWordsBefore : 0;
  for (std::size_t k = first; k < n.position; ++k) {
    if (word_among(state.tokens, k, {"to", "until", "till"})) return false;
  }
  return true;
}

// The verb written just before the amount that puts it in, "deposit" of "I deposit $5,000", or
// npos: the verb of one sum, where "deposits of 500" or "she deposits 500" may be many.
std::size_t saving_verb_of(const ReaderState& state, const StatedNumber& n) {
  const std::size_t start = amount_start(state.terms(), state.tokens, n.position);
  if (start == 0 || state.tokens[start - 1].kind != TokenKind::Word) return std::string::npos;
  const std::string& word = state.view.words_of(start - 1).word;
  const bool saving = state.terms().saving_verbs.contains(word_stem(word));
  return saving && !word.ends_with('s') ? start - 1 : std::string::npos;
}

// Whether the amount is what a payment is made on: "the yearly payment on 4,000", "payments on
// a $90,000 loan".
bool a_payment_is_on(const ReaderState& state, const StatedNumber& n) {
  const ReaderTerms& terms = state.terms();
  const std::span<const QuestionToken> tokens = state.tokens;
  std::size_t k = amount_start(terms, tokens, n.position);
  if (word_among(tokens, k - 1, {"a", "an", "the"})) --k;
  return k >= 2 && word_at(tokens, k - 1, "on") && tokens[k - 2].kind == TokenKind::Word &&
         terms.payment_nouns.contains(state.view.words_of(k - 2).word);
}

// The first placed sum that is one at another time than its input's, or an amount each
// period placed as one sum, doubted: "until I have 10,000" is no amount owed now, "a 6,000
// loan" no value later, and "a 100,000 fund" that withdrawals draw from a sum there now.
void doubt_placed_sums(ReaderState& state, const Numbers& numbers, const Inputs& inputs, const Assignment& assignment) {
  const ReaderTerms& terms = state.terms();
  const std::vector<std::string>& stems = state.view.word_stems();
  // "instead of spending we invest": a withdrawal set aside draws on nothing.
  // "pull out", "take 2,000 out": a verb with its particle draws as "withdraw" does.
  const auto withdrawal_at = [&](std::size_t i) {
    if (i >= state.tokens.size() || state.tokens[i].kind != TokenKind::Word || state.view.set_aside(i)) return false;
    const ReaderTerms::PhrasalVerb* phrasal = terms.phrasal_verb_at(state.tokens, i);
    return terms.withdrawals.contains(word_stem(phrasal != nullptr ? phrasal->as : state.view.words_of(i).word));
  };
  const auto particle_of_withdrawal_at = [&](std::size_t i) {
    std::size_t particle = 0;
    return i >= 1 && terms.phrasal_verb_at(state.tokens, i - 1, &particle) != nullptr && particle == i &&
           withdrawal_at(i - 1);
  };
  bool drawn = false;
  for (std::size_t i = 0; i < state.tokens.size() && !drawn; ++i) drawn = withdrawal_at(i);
  const auto drawn_amount = [&](const StatedNumber& n) {
    const std::size_t p = n.position;
    std::size_t after = p + 1 + n.after;
    if (after < state.tokens.size() && terms.count_per_year(state.tokens[after].text)) ++after;  // "yearly"
    return withdrawal_at(after) || (p >= 1 && (withdrawal_at(p - 1) || particle_of_withdrawal_at(p - 1))) ||
           (p >= 2 && word_at(state.tokens, p - 1, "of") && withdrawal_at(p - 2));
  };
  // "from a $400,000 nest egg", "from savings of $400,000": the sum payments come out of,
  // there now; "from 1,000 to 2,000" is a change, not a source.
  const auto drawn_from = [&](const StatedNumber& n) {
    constexpr std::size_t kWordsBetween = 3;
    if (!n.money || word_at(state.tokens, n.position + 1 + n.after, "to")) return false;
    for (std::size_t k = n.position, seen = 0; k-- > 0 && seen <= kWordsBetween;) {
      const QuestionToken& t = state.tokens[k];
      if (t.kind == TokenKind::Number) return false;
      if (t.kind != TokenKind::Word) {
        if (!terms.currency_signs.contains(t.text)) return false;
        continue;
      }
      if (t.text == "from") return true;
      ++seen;
    }
    return false;
  };
  // A sum received now: the amount of a loan.
  const auto sum_lent_now = [&](const InputSpec& input) {
    return input.dimension == ValueDimension::money && input.period == ValuePeriod::none &&
           std::ranges::any_of(state.words_of(input).words, [&](const std::string& w) {
             return terms.borrowings.contains(word_stem(w));
           });
  };
  const bool borrowing_said =
      std::any_of(stems.begin(), stems.end(), [&](const std::string& s) { return terms.borrowings.contains(s); });
  for (const auto& [r, c] : assignment.pairs) {
    const InputWords& input = state.words_of(*inputs[c]);
    const bool present = holds_any(input.words, terms.present);
    const bool later = holds_any(input.words, terms.later) && !present;
    if (numbers[r]->later_value && present && !holds_any(input.words, terms.later)) {
      state.reading.doubts.push_back({DoubtKind::WorthLater, {}});
      return;
    }
    // "borrowed $4,800": a sum received now is no value later, nor an amount each period.
    const bool borrowed = std::any_of(numbers[r]->context_stems.begin(), numbers[r]->context_stems.end(),
                                      [&](const std::string& stem) { return terms.borrowings.contains(stem); });
    const bool later_or_each = later || input.amount_per_period;
    std::optional<DoubtKind> kind;
    // "I put $3,000 in": a sum saved now is no value later.
    const bool now = numbers[r]->paid_now || (later && !input.amount_per_period && said_saved_now(state, *numbers[r]));
    if ((now && later) || (borrowed && later_or_each)) kind = DoubtKind::ValueNowAsLater;
    // "I need $25,000 in 6 years": neither an amount each period nor a sum lent now.
    else if (numbers[r]->later_value && (input.amount_per_period || (!later && sum_lent_now(*inputs[c])))) {
      kind = DoubtKind::NeededLater;
    }
    else if ((drawn && later_or_each && !drawn_amount(*numbers[r])) || (drawn_from(*numbers[r]) && later_or_each)) {
      kind = DoubtKind::DrawnFromNow;
    }
    else if (recurring_amount_as_a_sum(state, *numbers[r], *inputs[c])) kind = DoubtKind::AmountEachPeriod;
    // "I withdraw 2,000 a month": an amount drawn out is no deposit paid in.
    else if (input.amount_per_period && drawn_amount(*numbers[r]) && holds_any(input.stems, terms.saving_verbs)) {
      kind = DoubtKind::DrawnAsPaidIn;
    }
    // "the payment on 4,000": the sum owed now, no payment nor a value to reach.
    else if (later_or_each && a_payment_is_on(state, *numbers[r])) kind = DoubtKind::ResultBefore;
    // "I put $4,000 in at 5%": money saved, where nothing is borrowed, is no loan.
    else if (sum_lent_now(*inputs[c]) && !holds_any(input.stems, terms.saving_verbs) && !borrowing_said &&
             said_saved(state, *numbers[r])) {
      kind = DoubtKind::SavedAsLent;
    }
    // "10,000 is invested at 2% a quarter": one sum, where nothing is said to recur, is no payment.
    else if (input.amount_per_period && holds_any(input.words, terms.payment_nouns) && !numbers[r]->percent &&
             !amounts_said_to_recur(state.view, saving_verb_of(state, *numbers[r]))) {
      kind = DoubtKind::OnceAsEachPeriod;
    }
    if (kind) {
      state.reading.doubts.push_back({*kind, {state.tokens[numbers[r]->position].source, inputs[c]->symbol}});
      return;
    }
  }
}

// The number written alone in brackets after `n`, only words between: "10 years (40 payments)"; else null.
const StatedNumber* aside_after(const ReaderState& state, const StatedNumber& n) {
  const auto tokens = state.tokens;
  std::size_t p = n.position + 1 + n.after;
  while (p < tokens.size() && tokens[p].kind == TokenKind::Word) ++p;
  if (p >= tokens.size() || !is_symbol(tokens[p], "(")) return nullptr;
  const StatedNumber* aside = nullptr;
  for (++p; p < tokens.size() && !is_symbol(tokens[p], ")"); ++p) {
    if (tokens[p].kind != TokenKind::Number) continue;
    if (aside != nullptr) return nullptr;
    aside = state.view.number_at(p);
    if (aside == nullptr) return nullptr;
  }
  return p < tokens.size() ? aside : nullptr;
}

// Whether a count in brackets after a span ("7 years (84 payments)") is that span counted in
// periods the question says: the span's own, those of a frequency it states, or those of the
// capability's count per year, read or by default.
bool aside_counts_the_span(const ReaderState& state, const StatedNumber& span, const StatedNumber& aside) {
  const ReaderTerms& terms = state.terms();
  const double years = state.tokens[span.position].number * terms.years_in(span.period);
  const double count = state.tokens[aside.position].number;
  const auto same = [](double a, double b) { return std::fabs(a - b) < 1e-9 * std::max(1.0, std::fabs(b)); };
  if (is_time_span(aside)) return same(years, count * terms.years_in(aside.period));
  std::vector<double> per_year{1.0 / terms.years_in(span.period)};
  for (const StatedFrequency& f : state.view.frequencies()) {
    if (!f.ambiguous && std::isfinite(f.per_year)) per_year.push_back(f.per_year);
  }
  for (const StatedNumber& m : state.view.numbers()) {  // "$100 a month"
    if (m.per_period != Period::None) per_year.push_back(1.0 / terms.years_in(m.per_period));
  }
  if (const InputSpec* input = state.count_per_year_input()) {
    if (const std::optional<double> given = state.given_count_per_year()) per_year.push_back(*given);
    if (const std::optional<double> by_default = state.words_of(*input).default_per_year) per_year.push_back(*by_default);
  }
  return std::ranges::any_of(per_year, [&](double p) { return same(years * p, count); });
}

// The words a number is written with, for a doubt: "7 years", "70 deposits".
std::string number_as_written(const ReaderState& state, const StatedNumber& n) {
  std::string out = state.tokens[n.position].source;
  const std::size_t next = n.position + 1 + n.after;
  const std::size_t noun = n.after > 0 ? n.position + 1 : next;
  if (noun < state.tokens.size() && state.tokens[noun].kind == TokenKind::Word) out += " " + state.tokens[noun].source;
  return out;
}

// A count in brackets after a span the reading read that is not that span counted: the two
// say different terms, and neither is sure.
void doubt_asides_that_disagree(ReaderState& state) {
  const std::vector<std::size_t> placed = state.placed_numbers();
  for (const StatedNumber& n : state.view.numbers()) {
    const StatedNumber* aside = is_time_span(n) ? aside_after(state, n) : nullptr;
    if (aside == nullptr || aside->percent || aside->money || aside_counts_the_span(state, n, *aside)) continue;
    const auto read = [&](const StatedNumber& m) { return std::ranges::count(placed, m.position) != 0; };
    if (!read(n) && !read(*aside)) continue;
    state.reading.doubts.push_back({DoubtKind::AsideDisagrees, {number_as_written(state, n), number_as_written(state, *aside)}});
  }
}

bool opens_an_aside(const ReaderState& state, const StatedNumber& n) {
  return n.position > 0 && is_symbol(state.tokens[n.position - 1], "(");
}

// Whether a number and an aside in brackets beside it say the same thing twice: the outer
// one of two equal values ("$2.5 million (2,500,000)"), a span whose aside is read, or the
// aside after a span or frequency read ("compounded daily (365 times)").
bool restates_its_aside(const ReaderState& state, const StatedNumber& n) {
  const std::vector<std::size_t> placed = state.placed_numbers();
  const auto read = [&](const StatedNumber* m) { return m && std::ranges::count(placed, m->position) > 0; };
  const auto value_of = [&](const StatedNumber& m) {
    const double x = state.tokens[m.position].number;
    return m.percent ? num::shift_point_left(x, 2) : x;
  };
  const StatedNumber* aside = aside_after(state, n);
  if (aside != nullptr && (value_of(*aside) == value_of(n) ||
                           (is_time_span(n) && read(aside) && aside_counts_the_span(state, n, *aside)))) {
    return true;
  }
  // Back over the words before the brackets to what they follow.
  if (!opens_an_aside(state, n)) return false;
  for (std::size_t q = n.position - 1; q > 0; --q) {
    const QuestionToken& t = state.tokens[q - 1];
    if (t.kind == TokenKind::Number) {
      const StatedNumber* before = state.view.number_at(q - 1);
      return read(before) && is_time_span(*before) && aside_counts_the_span(state, *before, n);
    }
    if (t.kind != TokenKind::Word) return false;
    // "(365 days a year)" says the count read again; "(360 days a year)", "(365 days a quarter)" another.
    if (state.ledger().role_of(q - 1) == WordRole::Frequency) {
      const double count = state.terms().count_per_year_of_aside(state.tokens, n.position);
      const auto says_it = [&](const StatedFrequency& f) {
        return q - 1 >= f.said.first && q - 1 < f.said.end && count == f.per_year;
      };
      return std::ranges::any_of(state.view.frequencies(), says_it);
    }
  }
  return false;
}

// The period of the moment a number names after a singular word of time: "year 25", not "years 1 to 4".
Period moment_named(const ReaderState& state, const StatedNumber& n) {
  const std::size_t p = n.position;
  if (p == 0 || n.period != Period::None || state.tokens[p - 1].kind != TokenKind::Word) return Period::None;
  const std::string& word = state.tokens[p - 1].text;
  return normalize_word(word) == word ? state.terms().period_of_word(word) : Period::None;
}

// Whether a span of time said of something may change the capability's answer: it takes or gives
// a span, or takes sums or chances that fall over time, which a span may count.
bool answers_over_a_span(const ProcedureSpec& procedure) {
  const auto timed = [](const auto& value) {
    const bool over_time = value.period == ValuePeriod::period || value.period == ValuePeriod::year;
    return value.dimension == ValueDimension::span ||
           (over_time && (value.dimension == ValueDimension::money || value.dimension == ValueDimension::share));
  };
  const auto gives_a_span = [](const OutputSpec& o) { return o.dimension == ValueDimension::span; };
  return std::ranges::any_of(procedure.inputs, timed) || std::ranges::any_of(procedure.outputs, gives_a_span);
}

// Whether a whole number says again how many values the reading holds, or a span the question
// states: a count of a list's values ("these 6 daily returns"), of the lists or of a pair filled;
// a span equal to one placed or between two; the moment a stated span ends ("year 12").
bool restates_what_is_read(const ReaderState& state, const StatedNumber& n) {
  const auto tokens = state.tokens;
  const std::size_t p = n.position;
  // "60% in stocks ... and 40% in bonds": the rest of a whole whose share an input holds.
  if (n.percent) {
    const auto the_rest_of = [&](const InputSpec& input) {
      const auto found = state.assigned.find(input.symbol);
      const std::optional<double> share = found == state.assigned.end() ? std::nullopt : numeric_value(found->second);
      const bool a_weight = state.words_of(input).symbol_words.contains("weight");
      return a_weight && input.dimension == ValueDimension::share && input.type == "number" && share &&
             std::abs(*share + num::shift_point_left(tokens[p].number, 2) - 1.0) < 1e-9;
    };
    if (std::ranges::any_of(state.procedure.inputs, the_rest_of)) return true;
  }
  const double count = tokens[p].number;
  if (n.percent || n.money || !(count >= 1) || count != std::floor(count)) return false;
  const bool span = is_time_span(n);
  const Period moment = moment_named(state, n);
  if (span || moment != Period::None) {
    const std::vector<std::size_t> placed = state.placed_numbers();
    std::vector<double> spans;
    for (const StatedNumber& other : state.view.numbers()) {
      if (other.position != p && is_time_span(other) && other.period == (span ? n.period : moment) &&
          (!span || std::ranges::find(placed, other.position) != placed.end())) {
        spans.push_back(tokens[other.position].number);
      }
    }
    for (const double a : spans) {
      const auto a_gap_away = [&](double b) { return b - a == count; };
      if (a == count || (span && std::ranges::any_of(spans, a_gap_away))) return true;
    }
  }
  // "I need $8,000 in 2 years ... 24 deposits a month": a span that holds as many payments as
  // were placed, or as many payments as the span placed holds, counted at how often they fall
  // or at the period of a rate.
  std::vector<double> per_year;
  for (const StatedFrequency& f : state.view.frequencies()) {
    if (!f.compounding) per_year.push_back(f.per_year);
  }
  for (const StatedNumber& m : state.view.numbers()) {
    if (m.percent && m.per_period != Period::None) per_year.push_back(1.0 / state.terms().years_in(m.per_period));
  }
  const auto payments_in = [&](double years, double payments) {
    return std::ranges::any_of(per_year, [&](double each) { return std::abs(years * each - payments) < 1e-9; });
  };
  const auto holds_the_payments = [&](const InputSpec& input) {
    if (input.dimension != ValueDimension::span) return false;
    const std::optional<std::size_t> k = state.number_of(input.symbol);
    const StatedNumber* placed = k ? state.view.number_at(*k) : nullptr;
    if (placed == nullptr) return false;
    const double placed_count = tokens[placed->position].number;
    if (span) return !is_time_span(*placed) && payments_in(count * state.terms().years_in(n.period), placed_count);
    return is_time_span(*placed) && payments_in(placed_count * state.terms().years_in(placed->period), count);
  };
  if (std::ranges::any_of(state.procedure.inputs, holds_the_payments)) return true;
  // "the one-day VaR" of daily returns: one period of data said once more.
  const auto spaced_so = [&](const StatedFrequency& f) {
    return state.terms().period_with_count(f.per_year) == n.period && !f.compounding;
  };
  const auto data_read = [&](const InputSpec& i) { return i.type == "vector" && state.has(i.symbol); };
  if (span && count == 1 && std::ranges::any_of(state.view.frequencies(), spaced_so) &&
      std::ranges::any_of(state.procedure.inputs, data_read)) {
    return true;
  }
  // "over one year were 100, 108, ...": how long data were gathered over, where no answer
  // depends on a span and the data's spacing is any.
  const auto data_of_any_spacing = [&](const InputSpec& input) {
    const bool data = input.type == "vector" || input.type == "matrix";
    return data && input.period == ValuePeriod::any && state.has(input.symbol);
  };
  if (span && !answers_over_a_span(state.procedure) &&
      std::ranges::any_of(state.procedure.inputs, data_of_any_spacing)) {
    return true;
  }
  // A span ahead of the values ("for at most 3 years") may be a term another capability takes.
  constexpr std::size_t kWordsBefore = 3;
  bool ahead = false;
  for (std::size_t k = p; k > 0 && p - k < kWordsBefore && tokens[k - 1].kind == TokenKind::Word && !ahead; --k) {
    ahead = tokens[k - 1].text == "for";
  }
  const bool names_a_noun = !n.counted.empty() || (p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Word &&
                                                   !is_stop_word(tokens[p + 1].text));
  if (count < 2 || (span ? ahead : !names_a_noun)) return false;
  double lists = 0;
  for (const InputSpec& input : state.procedure.inputs) {
    const auto found = state.assigned.find(input.symbol);
    const auto* list = found == state.assigned.end() ? nullptr : std::get_if<json::Value>(&found->second);
    if (list == nullptr || !list->is_array()) continue;
    ++lists;
    // A list of flows from time 0 holds one value more than the periods they come over.
    const auto items = static_cast<double>(list->items().size());
    const bool from_time_zero = span && state.words_of(input).starts_at_time_zero;
    if (items == count + (from_time_zero ? 1 : 0)) return true;
  }
  if (lists == count) return true;
  return count == 2 && std::ranges::any_of(state.terms().pairs, [&](const InputPair& pair) {
           return state.has(pair.first) && state.has(pair.second);
         });
}

// The words of a span joined to the noun after it ("a two-year treasury note", "a 30-year
// mortgage"), where no answer of the capability depends on a span: they say what the thing is.
// Said of a result ("a 10-day VaR"), the span is its horizon, which the reading must use.
std::optional<TokenSpan> span_describing_a_thing(const ReaderState& state, const StatedNumber& n) {
  if (!is_time_span(n) || answers_over_a_span(state.procedure)) return std::nullopt;
  const std::size_t end = n.position + 1 + n.after;
  const bool joined = n.after == 2 && state.tokens[n.position + 1].source == "-";
  if (!joined || end >= state.tokens.size() || state.tokens[end].kind != TokenKind::Word) return std::nullopt;
  const std::string& noun = state.tokens[end].text;
  const std::string stem = word_stem(normalize_word(noun));
  const auto names_it = [&](const OutputWords& o) {
    return o.symbol_stems.contains(stem) || o.label_words.contains(noun);
  };
  if (is_stop_word(noun) || state.terms().period_of_word(noun) != Period::None ||
      std::ranges::any_of(state.words.outputs, names_it)) {
    return std::nullopt;
  }
  return TokenSpan{n.position, end};
}

// "the two funds", "these three assets": a count in words after a word that points back counts
// things already said; it states no value.
bool counts_things_said(const ReaderState& state, const StatedNumber& n) {
  const QuestionToken& t = state.tokens[n.position];
  const std::string& written = written_text(t);
  const bool in_words = !written.empty() && std::isalpha(static_cast<unsigned char>(written.front())) != 0;
  if (!in_words || is_time_span(n) || n.position == 0 || n.position + 1 >= state.tokens.size()) return false;
  const QuestionToken& noun = state.tokens[n.position + 1];
  const bool plural =
      noun.kind == TokenKind::Word && !is_stop_word(noun.text) && normalize_word(noun.text) != noun.text;
  return plural && is_one_of(word_text(state.tokens, n.position - 1), kPointingBack);
}

// "we bought the kiln 4 years ago": how long ago something was done says when, and no value
// where the capability takes no span.
std::optional<TokenSpan> time_ago(const ReaderState& state, const StatedNumber& n) {
  const auto a_span = [](const InputSpec& input) { return input.dimension == ValueDimension::span; };
  if (!says_how_long_ago(state.tokens, n) || std::ranges::any_of(state.procedure.inputs, a_span)) return std::nullopt;
  return TokenSpan{n.position, n.position + 2 + n.after};
}

// "we graze forty goats", "two kids": a count of things the model has no word for describes
// the one who asks where the capability takes no count of anything. Said again by one of them
// ("$900 a cow", "per kid") it multiplies, and is left to be placed.
bool counts_unknown_things(const ReaderState& state, const StatedNumber& n) {
  // Named as the amount of something ("rent of 700 comes in"), opening its sentence ("2,000 sits
  // for 6 years") or not whole, it is no count: the word after it may well be a verb.
  const double count = state.tokens[n.position].number;
  if (n.position == 0 || ends_sentence(state.tokens[n.position - 1])) return false;
  if (!counts_things(state.view, n) || n.percent || n.money || n.unit || n.ordinal || n.period != Period::None ||
      n.per_period != Period::None || !n.named_before.empty() || !n.amount_of.empty() || count != std::floor(count) ||
      state.index.vocabulary_stems.contains(word_stem(n.counted))) {
    return false;
  }
  const auto takes_counts = [](const InputSpec& input) {
    using enum ValueDimension;
    return input.dimension == count || input.dimension == quantity || input.dimension == number;
  };
  if (std::ranges::any_of(state.procedure.inputs, takes_counts)) return false;
  // "each bringing in $900", "$40 apiece", "per head": an amount for each one of them; not "each
  // year", nor "in each of years 3 to 4".
  const auto of_each_one = [&](std::size_t k) {
    const auto names_time = [&](std::size_t at) {
      const std::string_view word = word_text(state.tokens, at);
      return state.terms().period_of_word(word) != Period::None || state.terms().count_per_year(word) ||
             spelled_ordinal(state.terms(), word) > 0 || is_number(state.tokens, at);
    };
    const std::size_t of = word_at(state.tokens, k + 1, "of") ? k + 2 : k + 1;
    const bool each = word_among(state.tokens, k, {"each", "every"}) &&
                      !names_time(word_at(state.tokens, of, "the") ? of + 1 : of);
    return each || word_among(state.tokens, k, {"apiece", "head"});
  };
  for (std::size_t k = 1; k < state.tokens.size(); ++k) {
    const bool the_thing = k != n.position + 1 && state.tokens[k].kind == TokenKind::Word &&
                           normalize_word(state.tokens[k].text) == n.counted;
    if ((the_thing && word_among(state.tokens, k - 1, {"a", "an", "per", "each", "every"})) || of_each_one(k)) {
      return false;
    }
  }
  return true;
}

// "what share belongs in the 18% fund?": a value said again in the asked phrase picks out the thing
// an earlier equal value was said of. With `placed`, only where that value was placed, and not as
// the second of a pair: the result asked would then be the second's, which the asked words alone
// do not choose.
bool names_a_thing_by_its_value(const ReaderState& state, const StatedNumber& n, bool placed) {
  const AskedPhrase& asked = state.view.asked();
  // "by the end of year 20" says when, read with the span it ends; "the 4th payment" which one.
  const bool a_time = is_time_span(n) || moment_named(state, n) != Period::None;
  if (a_time || n.ordinal || n.position < asked.start || n.position >= asked.end) return false;
  // It stands between a determiner and the noun it picks out; "less a fee of 1% of the balance"
  // states a value, and "the put at 50" one of another strike.
  const std::size_t next = n.position + 1 + n.after;
  const bool determined = n.position > 0 && points_at_a_noun(word_text(state.tokens, n.position - 1));
  const bool before_a_noun = next < state.tokens.size() && state.tokens[next].kind == TokenKind::Word &&
                             !is_stop_word(state.tokens[next].text);
  if (!determined || !before_a_noun) return false;
  return std::ranges::any_of(state.view.numbers(), [&](const StatedNumber& m) {
    const bool same = m.position < asked.start && m.percent == n.percent &&
                      state.tokens[m.position].number == state.tokens[n.position].number;
    // An item of a list read before ("rates 0.2, 0.5, 1") picks out nothing.
    if (!same || !placed) return same && !state.ledger().consumed(m.position);
    const std::optional<std::size_t> input = state.ledger().input_of(m.position);
    return input && *input < state.procedure.inputs.size() && state.procedure.inputs[*input].type != "vector" &&
           state.terms().place_in_pair(state.procedure.inputs[*input].symbol) != 2;
  });
}

// "repayment number 5 ... that 5th repayment": an ordinal of the one numbered says it again.
bool orders_the_one_numbered(const ReaderState& state, const StatedNumber& n) {
  const auto numbered_alike = [&](const StatedNumber& m) {
    return !m.ordinal && word_at(state.tokens, m.position - 1, "number") &&
           state.tokens[m.position].number == state.tokens[n.position].number;
  };
  return n.ordinal && std::ranges::any_of(state.view.numbers(), numbered_alike);
}

// A value as the question writes it, with its percent or unit: "10 percent", "8%".
std::string value_as_written(const ReaderState& state, const StatedNumber& n) {
  std::string out;
  const std::size_t end = value_end(state.tokens, n.position);
  for (std::size_t k = n.position; k < end && k < state.tokens.size(); ++k) {
    if (k > n.position && same_written_words(state.tokens[k - 1], state.tokens[k])) continue;  // "250k"
    if (k > n.position && state.tokens[k].space_before) out += ' ';
    out += written_text(state.tokens[k]);
  }
  return out;
}

// "the reserve ratio rises from 8% to 10%": a move is of the input the words before it name
// apart from the others, so its two ends placed into two inputs that are no declared pair, one
// of them or neither that input, would take the old level for one quantity and the new for another.
void doubt_moves_split(ReaderState& state) {
  const WordLedger& ledger = state.ledger();
  const auto& inputs = state.procedure.inputs;
  for (const StatedPair& pair : state.view.pairs()) {
    if (!pair.moves || pair.first == pair.second) continue;
    const std::optional<std::size_t> a = ledger.input_of(pair.first);
    const std::optional<std::size_t> b = ledger.input_of(pair.second);
    if (!a || !b || *a == *b || *a >= inputs.size() || *b >= inputs.size()) continue;
    if (are_a_pair(state.terms(), inputs[*a], inputs[*b])) continue;
    // Of one end's input and not the other's, or of a third input and neither: "the coupon is
    // cut from 6% to 5%" is no yield and its change.
    const std::vector<bool> named = inputs_a_move_is_of(state, pair);
    const bool of_one_end = named[*a] != named[*b];
    const bool of_neither = !named[*a] && !named[*b] && std::ranges::count(named, true) > 0;
    if (!of_one_end && !of_neither) continue;
    const StatedNumber* from = state.view.number_at(pair.first);
    const StatedNumber* to = state.view.number_at(pair.second);
    if (from == nullptr || to == nullptr) continue;
    state.reading.doubts.push_back({DoubtKind::MoveSplit,
                                    {value_as_written(state, *from), value_as_written(state, *to), inputs[*a].symbol,
                                     inputs[*b].symbol}});
  }
}

// Consumes a number that says again what its aside or the reading holds, so that it competes
// for no input; whether it did.
bool consume_if_restated(ReaderState& state, const StatedNumber& n) {
  if (!restates_its_aside(state, n) && !restates_what_is_read(state, n) && !orders_the_one_numbered(state, n)) {
    return false;
  }
  const std::size_t start = moment_named(state, n) != Period::None ? n.position - 1 : n.position;  // "year 25"
  state.consume({start, n.position + 1 + n.after}, WordRole::Restated);
  return true;
}

}  // namespace

void read_stated_numbers(ReaderState& state) {
  // Someone's age describes them where no input is an age by its name.
  const bool takes_an_age =
      std::ranges::any_of(state.words.inputs, [](const auto& i) { return i.symbol_words.contains("age"); });
  Numbers numbers;
  Numbers said_again;  // "a 6-month call ... a 6-month put": one span, said twice
  Numbers named_again;  // "what share belongs in the 18% fund?": a value that picks out a thing
  const auto said_before = [&](const StatedNumber& n) {
    return std::ranges::any_of(numbers, [&](const StatedNumber* m) {
      const bool same_number = state.tokens[m->position].number == state.tokens[n.position].number;
      return is_time_span(*m) && m->period == n.period && same_number;
    });
  };
  for (const StatedNumber& n : state.view.numbers()) {
    const std::optional<TokenSpan> age =
        takes_an_age ? std::nullopt : age_said(state.terms(), state.tokens, n.position);
    // "12 times a year": the number is read with the timing or frequency it says.
    const auto holds = [&](const auto& span) { return n.position >= span.position && n.position < span.position + span.tokens; };
    const bool read_elsewhere = std::ranges::any_of(state.view.timings(), holds) ||
                                std::ranges::any_of(state.view.frequencies(), holds);
    if (n.exponent || state.ledger().consumed(n.position) || read_elsewhere) continue;
    if (age) {
      state.consume(*age, WordRole::Restated);
    } else if (const std::optional<TokenSpan> description = span_describing_a_thing(state, n)) {
      state.consume(*description, WordRole::Restated);
    } else if (const std::optional<TokenSpan> when = time_ago(state, n)) {
      state.consume(*when, WordRole::Restated);
    } else if (counts_things_said(state, n) || counts_unknown_things(state, n)) {
      state.consume({n.position, n.position + 1}, WordRole::Restated);
    } else if (is_time_span(n) && said_before(n)) {
      said_again.push_back(&n);
    } else if (names_a_thing_by_its_value(state, n, false)) {
      named_again.push_back(&n);
    } else if (is_time_span(n) || !consume_if_restated(state, n)) {  // a span may be a term: see below
      numbers.push_back(&n);
    }
  }
  const Inputs inputs = state.free_inputs(InputClass::Scalar);
  const bool takes_change = std::ranges::any_of(state.words.inputs, &InputWords::is_change);
  ScoreMatrix matrix(numbers.size(), std::vector<float>(inputs.size(), 0.0f));
  for (std::size_t r = 0; r < numbers.size(); ++r) {
    const StatedNumber& n = *numbers[r];
    const std::optional<std::string> noun = noun_right_after_percent(state, n);
    std::vector<std::size_t> named;
    for (std::size_t c = 0; c < inputs.size(); ++c) {
      if (!fits_number(state, n, *inputs[c])) continue;
      const InputWords& words = state.words_of(*inputs[c]);
      // A span spelled in words ("one-year death probabilities") is placed by its period
      // alone, so that a span in digits wins the input over it.
      if (!n.spelled || !is_time_span(n)) {
        matrix[r][c] = fit_words(state, n, words.stems) + fit_joined_value(state, n, *inputs[c]);
      }
      if (symbol_written_right_before(state, n, *inputs[c])) matrix[r][c] += kNameEvidence;

      // A number opening an aside ("7 years (84 deposits)") says again what stands before it.
      if (of_payments(state, n, words) && !opens_an_aside(state, n)) matrix[r][c] += kPaymentEvidence;
      // "I need $8,000 in 2 years": a sum to come is the value at the end.
      const ReaderTerms& terms = state.terms();
      const bool at_the_end = holds_any(words.words, terms.later) && !holds_any(words.words, terms.present);
      if (n.later_value && at_the_end) matrix[r][c] += kLaterEvidence;
      // Where nothing takes a change, "rises 2% a year" says how fast something grows.
      if (n.is_change && !takes_change && takes_growth(state, words)) matrix[r][c] += kChangeEvidence;
      // The written period is evidence for the inputs it points at; a span in words less so.
      if (period_points_at(state, n, *inputs[c])) {
        matrix[r][c] = std::max(matrix[r][c], n.spelled ? kSpelledPeriodEvidence : kPeriodEvidence);
      }
      if (noun && matrix[r][c] > 0.0f && words.symbol_words.contains(*noun)) named.push_back(c);
    }
    // "a 25% income tax": the noun a percent qualifies, written right after it, names its
    // input by a word of its symbol, where it names one input alone.
    if (named.size() == 1) matrix[r][named[0]] += kNamedAfterEvidence;
    // A percent whose words point at no input still fits the inputs that take a percent, unless
    // its words name an input this capability lacks.
    const bool claimed = std::ranges::any_of(matrix[r], [](float cell) { return cell > 0.0f; });
    if (!n.percent || claimed || names_a_foreign_input(state, n)) continue;
    for (std::size_t c = 0; c < inputs.size(); ++c) {
      if (fits_number(state, n, *inputs[c])) matrix[r][c] = kFitsAlone;
    }
  }
  Assignment assignment = place_by_best_total(state.terms(), matrix, inputs);
  // Pairs appended after the words' own placement were placed because nothing else could
  // take them: the words before them may well name the result ("a perpetuity of 100").
  place_spans_of_numbered_values(state, numbers, inputs, assignment);
  const std::size_t placed_by_words = assignment.pairs.size();
  place_lone_number(state, numbers, inputs, matrix, assignment);
  doubt_named_results(state, numbers, inputs, assignment, placed_by_words);
  doubt_placed_sums(state, numbers, inputs, assignment);
  for (const auto& [r, c] : assignment.pairs) {
    state.assign(inputs[c]->symbol, number_value(state, *numbers[r], *inputs[c]));
    state.consume_value(numbers[r]->span(), inputs[c]->symbol);
  }
  // What the placed numbers read now may make a number left, or a span no input took, say it
  // again; any other number left is a value the account of the words counts as unplaced.
  for (const std::size_t r : assignment.free_rows) consume_if_restated(state, *numbers[r]);
  for (const StatedNumber* n : named_again) {
    if (names_a_thing_by_its_value(state, *n, true)) state.consume(n->span(), WordRole::Restated);
  }
  for (const StatedNumber* n : said_again) consume_if_restated(state, *n);
  doubt_asides_that_disagree(state);
  doubt_moves_split(state);
}

}  // namespace ov::ask
