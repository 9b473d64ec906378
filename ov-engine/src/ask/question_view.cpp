#include "ask/question_view.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <optional>
#include <tuple>
#include <utility>

#include "ask/claimed_results.h"
#include "ask/firm_names.h"
#include "ask/reading.h"
#include "ask/taken_back_values.h"
#include "ask/word_stems.h"
#include "ask/written_amounts.h"

namespace ov::ask {
namespace {

bool attached_symbol(std::span<const QuestionToken> tokens, std::size_t i, std::string_view symbol) {
  return i < tokens.size() && tokens[i].source == symbol && !tokens[i].space_before;
}

// A period written after a number and the tokens up to its word.
struct PeriodAfter {
  Period period = Period::None;
  std::size_t tokens = 0;
};

PeriodAfter period_word_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t p,
                           std::size_t q) {
  const Period period = terms.period_at(tokens, q);
  return period == Period::None ? PeriodAfter{} : PeriodAfter{period, q - p};
}

// The span or the rate's period right after a number: "30 years", "5%/yr"; not "6% a year".
PeriodAfter period_after(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t p) {
  const bool percent = percent_follows(tokens, p);
  std::size_t q = value_end(tokens, p);
  if (attached_symbol(tokens, q, "-") || (percent && attached_symbol(tokens, q, "/"))) ++q;
  // "3 more years", "three successive years": the span still.
  const bool modified = terms.span_modifiers.contains(std::string(word_text(tokens, q)));
  if (!percent && modified && terms.period_at(tokens, q + 1) != Period::None) ++q;
  return period_word_at(terms, tokens, p, q);
}

// The rate that the words after a frequency name ("annual interest rate"), normalised, or "";
// the terms' first rate noun is the rate itself, which closes any noun phrase before it.
std::string qualified_rate(const ReaderTerms& terms, const std::vector<std::string>& words) {
  const std::string first = words.empty() ? "" : normalize_word(words[0]);
  const std::string second = words.size() < 2 ? "" : normalize_word(words[1]);
  if (second == terms.rate_noun || (terms.rate_modifiers.contains(first) && terms.rate_nouns.contains(second))) {
    return second;
  }
  if (terms.rate_nouns.contains(first) && !terms.payment_nouns.contains(second)) return first;
  return "";
}

// The period an amount or a rate is stated for: "100 a year", "1200/yr", "1% per month".
PeriodAfter per_period_after(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t p,
                             bool money) {
  const std::size_t q = value_end(tokens, p);
  // "get 560 back a year later" names when, not how often.
  const auto a_moment = [&](std::size_t period) {
    return word_among(tokens, period + 1, {"later", "ago", "hence", "from"});
  };
  if (attached_symbol(tokens, q, "/") || (terms.says_per(tokens, q) && !a_moment(q + 1))) return period_word_at(terms, tokens, p, q + 1);
  if (word_text(tokens, q).empty()) return {};
  const std::string& w = tokens[q].text;
  // "4 payments a year"; "6% compounded every month" says how often interest is added.
  const bool compounds = terms.says_compounding(w) || terms.interest_added.contains(w);
  // "1 twice a year" counts times and "4.8% effective a year" says the rate's kind.
  const bool kind_of_rate = terms.nominal_words.contains(w) || terms.effective_words.contains(w);
  if (!is_stop_word(w) && !compounds && !terms.count_words.times_of(w) && !kind_of_rate &&
      terms.says_per(tokens, q + 1) && !a_moment(q + 2)) {
    return period_word_at(terms, tokens, p, q + 2);
  }
  // "1% per-quarter": the word of each and the period joined by a hyphen.
  if (const std::vector<std::string> pieces = split_pieces(w, '-');
      pieces.size() == 2 && terms.says_per(pieces[0]) && terms.period_of_word(pieces[1]) != Period::None) {
    return {terms.period_of_word(pieces[1]), q - p};
  }
  const auto count = terms.count_per_year(w);
  const Period period = count ? terms.period_with_count(*count) : Period::None;
  // "8% quarterly compounded monthly": the compounding has its own period; the one before is the rate's.
  const bool compounding_after = terms.says_compounding(word_text(tokens, q + 1)) && q + 2 < tokens.size() &&
                                 (terms.count_per_year(tokens[q + 2].text) || terms.says_per(tokens, q + 2));
  // "a 5% semiannual coupon" is paid twice a year; "5% monthly return" is a rate per month;
  // "$50 weekly grows" is an amount each week, what follows says what it does.
  const bool verb_after = money && count && terms.says_becoming(word_text(tokens, q + 1));
  if (substance_at(tokens, q + 1) && !verb_after &&
      qualified_rate(terms, window_words(terms, tokens, q + 1, tokens.size()).head).empty() &&
      !(money && count && terms.payment_nouns.contains(normalize_word(tokens[q + 1].text))) &&
      !compounding_after) {
    return {};
  }
  return period == Period::None ? PeriodAfter{} : PeriodAfter{period, 1};
}

// Whether the percent at p is a coupon: "a 6% coupon", "bonds paying 5%", "6% a year on its face".
bool names_a_coupon(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t p) {
  const auto word = [&](std::size_t k) { return normalize_word(word_text(tokens, k)); };
  // "a coupon rate of 6%", "coupon: 6%"; "a coupon yields 6%" is no coupon of 6%.
  std::size_t b = p;
  if (b > 0 && (word(b - 1) == "of" || word(b - 1) == "is" || is_symbol(tokens[b - 1], ":"))) --b;
  if (b > 0 && word(b - 1) == terms.rate_noun) --b;
  if (b > 0 && terms.coupon_words.contains(word(b - 1))) return true;
  // "1,000 par paying 4%".
  if (p >= 2 && terms.payment_verbs.contains(word_stem(word(p - 1)))) {
    for (std::size_t k = p - 1; k-- > 0 && p - k <= 3;) {
      if (terms.coupon_payers.contains(word(k)) || terms.coupon_bases.contains(word(k))) return true;
    }
  }
  std::size_t q = p + 2;
  const auto says_how_often = [&](std::size_t k) {
    const std::string w = word(k);
    return terms.count_per_year(w) || terms.period_at(tokens, k) != Period::None || terms.says_per(w);
  };
  constexpr std::size_t kMostFrequencyTokens = 3;
  for (std::size_t skipped = 0; skipped < kMostFrequencyTokens && says_how_often(q); ++skipped) ++q;
  if (terms.coupon_words.contains(word(q))) return true;
  if (word(q) != "on") return false;
  ++q;
  if (is_stop_word(word(q))) ++q;  // "on its face", "on the par"
  if (is_number(tokens, q)) ++q;   // "on its $1,000 face"
  return terms.coupon_bases.contains(word(q));
}

bool may_be_counted(const ReaderTerms& terms, const QuestionToken& t) {
  return t.kind == TokenKind::Word && !is_stop_word(t.text) && terms.period_of_word(t.text) == Period::None &&
         !terms.count_per_year(t.text);
}

// "36 of those payments", "12 of the monthly instalments": a number before "of" and a word that
// points at things counts some of them, the plural noun past one word of kind at most.
std::optional<std::size_t> partitive_noun(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                          std::size_t p) {
  if (!word_at(tokens, p + 1, "of") || !points_at_a_noun(word_text(tokens, p + 2)) || p + 3 >= tokens.size()) {
    return std::nullopt;
  }
  const auto a_noun = [&](std::size_t k) {
    return k < tokens.size() && is_plural(tokens[k].text) && may_be_counted(terms, tokens[k]);
  };
  if (a_noun(p + 3)) return p + 3;
  const QuestionToken& kind = tokens[p + 3];
  const bool of_kind = kind.kind == TokenKind::Word && !is_plural(kind.text) &&
                       (may_be_counted(terms, kind) || terms.count_per_year(kind.text));
  return of_kind && a_noun(p + 4) ? std::optional<std::size_t>(p + 4) : std::nullopt;
}

// The token of the noun a number counts: "36 payments", or plural past a word ("10 yearly payments").
std::optional<std::size_t> counted_noun(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                        std::size_t p) {
  if (const std::optional<std::size_t> some = partitive_noun(terms, tokens, p)) return some;
  const std::size_t q = p + (attached_symbol(tokens, p + 1, "-") ? 2 : 1);
  if (q >= tokens.size()) return std::nullopt;
  // A hyphenated word joined to the number ("a 70-year-old") describes no noun after it, and
  // one that names a period ("end-of-quarter") says how often, which the count leaves open.
  const auto names_period = [&](const auto& piece) { return terms.period_of_word(piece) != Period::None; };
  const bool hyphenated = q == p + 1 && tokens[q].text.find('-') != std::string::npos &&
                          std::ranges::none_of(split_pieces(tokens[q].text, '-'), names_period);
  // "a deposit of 250,000 earns interest", "5,000 grows at 4%": a verb after its subject counts
  // nothing; past a word of kind, a verb of spending or saving neither ("5,000 more costs").
  const auto a_verb = [&](std::size_t k, bool or_of_spending) {
    const std::string one = normalize_word(tokens[k].text);
    if (one == tokens[k].text) return false;
    return terms.become.contains(one) || terms.reaching.contains(one) || terms.returns.contains(one) ||
           terms.payment_verbs.contains(one) ||
           (or_of_spending && (terms.outlays.contains(one) || terms.saving_verbs.contains(one)));
  };
  // "nine lease payments", "sixty dairy cows": a word in the singular before a plural noun says
  // what kind they are, unless the two are a unit ("50 basis points") or say when ("8,000 today earns").
  const bool plural_noun_next = q + 1 < tokens.size() && is_plural(tokens[q + 1].text) && !a_verb(q + 1, true) &&
                                !terms.present.contains(tokens[q].text) && !read_unit_after(tokens, p).has_value();
  const bool modifies = q == p + 1 && q + 1 < tokens.size() && may_be_counted(terms, tokens[q]) &&
                        !is_plural(tokens[q].text) &&
                        (terms.payment_nouns.contains(plain_word(tokens[q + 1].text)) || plural_noun_next);
  const bool describes =
      tokens[q].kind == TokenKind::Word && (terms.count_per_year(tokens[q].text) || hyphenated || modifies);
  const bool plural_after = q + 1 < tokens.size() && is_plural(tokens[q + 1].text);
  if (describes && plural_after && may_be_counted(terms, tokens[q + 1])) return q + 1;
  // A verb of price says what something goes for: "struck at 42 trades for $3.10" counts no trades.
  const bool prices = word_among(tokens, q + 1, {"for", "at"}) && is_number(tokens, q + 2) &&
                      said_as_a_price(terms, tokens, q + 2);
  if (!may_be_counted(terms, tokens[q]) || states_next_value(tokens, q) || prices) return std::nullopt;
  if (a_verb(q, false)) return std::nullopt;
  return q;
}

// The period of a time written before its number in the plural ("in months 3 and 6"), for
// it and the number joined to it by "and" or "to"; a singular one names an index ("year 2").
Period times_named_before(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                          const std::vector<StatedNumber>& before, std::size_t i) {
  const std::string_view word = word_text(tokens, i - 1);
  if ((word == "and" || word == "to") && !before.empty() && before.back().position + 2 == i) {
    const StatedNumber& first = before.back();
    const bool named_before = terms.period_of_word(word_text(tokens, first.position - 1)) == first.period;
    return named_before && !first.percent ? first.period : Period::None;
  }
  return word.ends_with('s') ? terms.period_of_word(word) : Period::None;
}

// A frequency read by its form, how many tokens say it and whether it counts times.
struct FrequencyForm {
  double per_year = 0;
  std::size_t tokens = 0;
  bool counts_times = false;  // "twice a year", "4 times a month"
};

// A frequency from token i: "quarterly", "every other week"; "each" alone takes a singular period.
std::optional<FrequencyForm> frequency_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                          std::size_t i) {
  const QuestionToken& t = tokens[i];
  const auto word = [&](std::size_t k) { return word_text(tokens, k); };
  const auto per_year_of = [&](Period period, double apart) { return 1.0 / (terms.years_in(period) * apart); };
  std::optional<double> times = terms.count_words.times_of(word(i));
  std::size_t k = i + 1;
  // "4 times", "three times", and "one time" in the singular.
  const std::optional<double> times_counted =
      t.kind == TokenKind::Number ? std::optional(t.number) : terms.count_words.value_of(word(i));
  // Payments counted in a period count times too: "two payments a year", "one instalment per quarter".
  const bool payments_counted = terms.payment_nouns.contains(plain_word(word(i + 1))) &&
                                (is_plural(tokens[i + 1].text) || times_counted == 1.0) &&
                                terms.says_per(tokens, i + 2) && terms.period_at(tokens, i + 3) != Period::None;
  const bool times_word = terms.times_words.contains(std::string(word(i + 1))) || payments_counted ||
                          (times_counted == 1.0 && terms.times_words.contains(std::string(word(i + 1)) + "s"));
  if (!times && times_counted && *times_counted > 0 && times_word) {
    times = times_counted;
    k = i + 2;
  }
  if (times) {
    // Nothing a question counts happens more often than daily: "400 times a year" is no count.
    const auto at_most_daily = [&](FrequencyForm form) {
      return form.per_year <= terms.most_per_year() ? std::optional(form) : std::nullopt;
    };
    if (const auto count = terms.count_per_year(word(k))) return at_most_daily({*times * *count, k + 1 - i, true});
    // "a year", "per year", and "in a year" or "in year" as writers of other languages put it.
    std::size_t at = k;
    if (terms.says_per(tokens, at)) ++at;
    else if (word(at) == "in") at += terms.says_per(tokens, at + 1) ? 2 : 1;
    else return std::nullopt;
    const Period period = terms.period_at(tokens, at);
    if (period == Period::None) return std::nullopt;
    return at_most_daily({*times * per_year_of(period, 1), at + 1 - i, true});
  }
  // A word of how often, alone or opening a hyphenated word: "an annual-pay bond".
  std::optional<double> count = terms.count_per_year(word(i));
  if (!count) count = terms.count_per_year(word(i).substr(0, word(i).find('-')));
  if (count) return FrequencyForm{*count, 1};
  if (!terms.says_each(tokens, i)) return std::nullopt;
  if (word(k) == "of" && word(k + 1) == "the") {
    k += 2;
    // "each of the next 3 years" is once a year; one word may say which periods ("next").
    if (!word(k).empty() && terms.period_of_word(word(k)) == Period::None) ++k;
    if (!is_number(tokens, k) || terms.period_at(tokens, k + 1) == Period::None) return std::nullopt;
    return FrequencyForm{per_year_of(terms.period_at(tokens, k + 1), 1), 2};
  }
  // How many periods apart: "2" of "every 2 weeks", "other", "third".
  std::optional<double> apart;
  if (is_number(tokens, k)) apart = tokens[k].number;
  else if (word(k) == "other") apart = 2.0;
  else if (const std::int64_t ordinal = terms.ordinal_of(word(k)); ordinal > 1) apart = static_cast<double>(ordinal);
  if (apart && !(*apart > 0)) return std::nullopt;
  if (apart) ++k;
  // "at every month's start": a possessive period before one end of it recurs too.
  if (const std::string_view owner = word(k); owner.ends_with("'s") && !apart) {
    const Period owned = terms.period_of_word(owner.substr(0, owner.size() - 2));
    const bool an_end_after = terms.timing.start.has_noun(word(k + 1)) || terms.timing.end.has_noun(word(k + 1));
    if (owned != Period::None && an_end_after) return FrequencyForm{per_year_of(owned, 1.0), k + 1 - i};
  }
  // "at each year-end": a period joined to one of its ends recurs too.
  const std::vector<std::string> pieces = split_pieces(std::string(word(k)), '-');
  const auto an_end = [&](const std::string& w) {
    return terms.timing.start.has_noun(w) || terms.timing.end.has_noun(w);
  };
  if (!apart && pieces.size() == 2 && an_end(pieces[1])) {
    const Period joined = terms.period_of_word(pieces[0]);
    if (joined != Period::None) return FrequencyForm{per_year_of(joined, 1.0), k + 1 - i};
  }
  const Period period = terms.period_at(tokens, k);
  if (period == Period::None) return std::nullopt;
  const bool singular = normalize_word(tokens[k].text) == tokens[k].text &&
                        !(k + 1 < tokens.size() && tokens[k + 1].source == "'");
  if (!apart && !singular) return std::nullopt;
  return FrequencyForm{per_year_of(period, apart.value_or(1.0)), k + 1 - i};
}

// The rate noun naming a list of two or more percents that ends just before token i:
// "returns" of "returns of 1%, -2% and 3%"; "" for none.
std::string noun_of_percent_list(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  std::size_t start = i, items = 0;
  while (start >= 2 && tokens[start - 1].source == "%" && tokens[start - 2].kind == TokenKind::Number) {
    start -= 2;
    ++items;
    if (start == 0 || !(tokens[start - 1].source == "," || word_at(tokens, start - 1, "and"))) break;
    --start;
  }
  if (items < 2 || start == 0) return "";
  const std::size_t noun = word_at(tokens, start - 1, "of") && start >= 2 ? start - 2 : start - 1;
  if (tokens[noun].kind != TokenKind::Word) return "";
  return qualified_rate(terms, {tokens[noun].text});
}

std::vector<StatedFrequency> read_frequencies(const ReaderTerms& terms, std::span<const QuestionToken> tokens) {
  std::vector<StatedFrequency> out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    std::optional<FrequencyForm> found = frequency_at(terms, tokens, i);
    // "returns of 1%, -2%, 3% per month": after a list of percents, "per month" says how often they come.
    // "paid per annum": after a verb of paying, "per year" says how often payments come.
    const bool per = terms.recurrence.contains(std::string(word_text(tokens, i))) &&
                     !terms.recurrence_determiners.contains(std::string(word_text(tokens, i)));
    const bool after_paying = i > 0 && tokens[i - 1].kind == TokenKind::Word &&
                              terms.payment_verbs.contains(word_stem(normalize_word(tokens[i - 1].text)));
    // "repaid a month", not "paid a month later" nor "paid a month in advance": how often, not when.
    const bool a_after_paying = after_paying && !per && terms.says_per(tokens, i) &&
                                !word_among(tokens, i + 2, {"later", "ago", "hence", "from", "in", "early", "earlier",
                                                            "late", "before", "after", "ahead"});
    if (!found && (a_after_paying || (per && after_paying) ||
                   (terms.says_per(tokens, i) && !noun_of_percent_list(terms, tokens, i).empty()))) {
      if (const Period period = terms.period_at(tokens, i + 1); period != Period::None) {
        found = FrequencyForm{1.0 / terms.years_in(period), 2};
      }
    }
    // "bimonthly" is every two months or twice a month: a frequency, of no count.
    const bool ambiguous = !found && tokens[i].kind == TokenKind::Word && terms.of_two_counts(tokens[i].text);
    if (ambiguous) found = FrequencyForm{0.0, 1};
    if (!found) continue;
    // "a monthly-compounded rate": a later piece of the word says it compounds.
    const std::vector<std::string> pieces = split_pieces(tokens[i].text, '-');
    const auto compounds = [&](std::string_view piece) { return terms.says_compounding(piece); };
    const bool compounds_within =
        pieces.size() > 1 && std::any_of(pieces.begin() + 1, pieces.end(), compounds);
    // "each month", "twice a year": something happens every period.
    StatedFrequency f{.position = i, .tokens = found->tokens, .per_year = found->per_year,
                      .recurs = terms.says_each(tokens, i) || found->counts_times, .ambiguous = ambiguous};
    const std::size_t after = i + found->tokens;
    // "compounded monthly"; "interest credited monthly" and "added on each month" say how
    // often interest is added.
    const std::size_t particle = i > 1 && word_at(tokens, i - 1, "on") ? 1 : 0;
    const std::string_view before = word_text(tokens, i - 1 - particle);
    const bool said_before = (terms.says_compounding(before) && particle == 0) ||
                             terms.interest_added.contains(std::string(before));
    // "6% every six months compounded twice a year": a frequency after the word of compounding
    // is the compounding's; the one before it says the rate's period.
    const bool compounding_follows = terms.says_compounding(word_text(tokens, after));
    const bool said_after = compounding_follows && !(after + 1 < tokens.size() && frequency_at(terms, tokens, after + 1));
    f.compounding = said_before || said_after || compounds_within;
    // "6% twelve times a year compounded monthly": 6% each time, or a yearly 6% compounded as
    // said twice? Neither is read; the question is asked back.
    if (found->counts_times && compounding_follows && !said_after && i >= 1 && tokens[i - 1].source == "%") {
      f.ambiguous = true;
      f.per_year = 0;
    }
    f.said = {said_before ? i - 1 - particle : i, said_after ? after + 1 : after};
    // The noun after it says what comes so often ("annual coupons"); else one after a percent is the rate's.
    // A frequency counted in its own word ("three-monthly") names nothing in it.
    const bool counted_within = pieces.size() > 1 && terms.count_words.value_of(pieces.front()).has_value();
    if (f.tokens == 1 && pieces.size() > 1 && !counted_within && !compounds_within) {
      // "an annual-coupon bond": the word names what comes so often.
      f.rate_noun = qualified_rate(terms, {pieces.begin() + 1, pieces.end()});
    } else if (substance_at(tokens, after) && !compounds_within && !terms.says_compounding(word_text(tokens, after))) {
      f.rate_noun = qualified_rate(terms, window_words(terms, tokens, after, tokens.size()).head);
    } else {
      // "6% monthly-compounded" and "6% once a year" say how often, not what the rate is per;
      // so does "a coupon of 5% semiannually", a yearly coupon rate paid twice a year.
      f.after_percent = !f.compounding && !found->counts_times && i >= 2 && tokens[i - 1].source == "%" &&
                        tokens[i - 2].kind == TokenKind::Number && !names_a_coupon(terms, tokens, i - 2);
      // "returns of 1%, -2%, 3% per month": the noun of the list is what comes so often.
      if (f.after_percent) f.rate_noun = noun_of_percent_list(terms, tokens, i);
    }
    out.push_back(std::move(f));
    i = after - 1;
  }
  return out;
}

// Whether token q opens "instead of" or "rather than", which set aside what follows.
bool sets_aside_at(std::span<const QuestionToken> tokens, std::size_t q) {
  return (word_at(tokens, q, "instead") && word_at(tokens, q + 1, "of")) ||
         (word_at(tokens, q, "rather") && word_at(tokens, q + 1, "than"));
}

// The number that a value written before token q replaces: "12 bags of rice rather than 15".
std::optional<std::size_t> replaced_value(std::span<const QuestionToken> tokens, std::size_t q) {
  constexpr std::size_t kNounWords = 4;
  for (std::size_t noun = 0; noun <= kNounWords && q + 2 < tokens.size(); ++noun, ++q) {
    if (sets_aside_at(tokens, q)) return is_number(tokens, q + 2) ? std::optional(q + 2) : std::nullopt;
    const bool of_within = noun > 0 && word_at(tokens, q, "of");
    if (tokens[q].kind != TokenKind::Word || (is_stop_word(tokens[q].text) && !of_within)) return std::nullopt;
  }
  return std::nullopt;
}

// The nearest verb of paying or buying that an amount after "for" completes: "buy a bond ... for $950".
std::optional<std::size_t> verb_of_amount_for(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                              std::size_t p) {
  constexpr std::size_t kMostTokensBack = 10;
  if (p < 2 || !word_at(tokens, p - 1, "for")) return std::nullopt;
  for (std::size_t k = p - 1; k > 0 && p - k < kMostTokensBack; --k) {
    const QuestionToken& t = tokens[k - 1];
    // "bought for 240 sold for 395": each "for" completes its own verb.
    if (ends_sentence(t) || word_at(tokens, k - 1, "for")) return std::nullopt;
    if (t.kind != TokenKind::Word) continue;
    if (terms.outlays.contains(word_stem(normalize_word(t.text))) || terms.price_verbs.contains(t.text)) return k - 1;
  }
  return std::nullopt;
}

// The tokens of a moment one period from now said at token k: "next year", "in a year", "one
// year from now", "a year hence".
std::optional<TokenSpan> one_period_ahead_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                             std::size_t k) {
  if (terms.period_at(tokens, k + 1) == Period::None) return std::nullopt;
  if (word_at(tokens, k, "next")) return TokenSpan{k, k + 2};
  const bool one = is_number(tokens, k) && tokens[k].number == 1;
  if (!one && !word_at(tokens, k, "a")) return std::nullopt;
  if (word_at(tokens, k - 1, "in")) return TokenSpan{k - 1, k + 2};
  if (word_at(tokens, k + 2, "hence")) return TokenSpan{k, k + 3};
  if (word_at(tokens, k + 2, "from") && terms.names_the_present(word_text(tokens, k + 3))) return TokenSpan{k, k + 4};
  return std::nullopt;
}

// The moment one period from now that the clause of the amount at p says it falls at: "$3 a
// share a year from today", "2.10 due next year", "the dividend in one year is 2.10". Such an
// amount is the next one. Another value, and the words beyond it, are that value's.
std::optional<TokenSpan> next_moment_of(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                        std::size_t p) {
  constexpr std::size_t kMostTokens = 8;
  const auto beyond = [&](std::size_t k) {
    return ends_sentence(tokens[k]) || is_symbol(tokens[k], ",") ||
           (is_number(tokens, k) && !one_period_ahead_at(terms, tokens, k));
  };
  for (std::size_t k = value_end(tokens, p); k < tokens.size() && k <= p + kMostTokens && !beyond(k); ++k) {
    if (const auto moment = one_period_ahead_at(terms, tokens, k)) return moment;
  }
  for (std::size_t k = p; k-- > 0 && p - k <= kMostTokens && !beyond(k);) {
    if (const auto moment = one_period_ahead_at(terms, tokens, k)) return moment;
  }
  return std::nullopt;
}

// The period of a timing said a few words after the amount at p: "600 is paid at each quarter's end".
Period period_of_timing_after(std::span<const QuestionToken> tokens, const std::vector<StatedTiming>& timings,
                              std::size_t p) {
  constexpr std::size_t kMostWordsBetween = 3;  // "is paid at"
  for (const StatedTiming& t : timings) {
    if (t.position <= p || t.position > p + 1 + kMostWordsBetween || t.period == Period::None) continue;
    const bool words_between = std::all_of(tokens.begin() + p + 1, tokens.begin() + t.position,
                                           [](const QuestionToken& k) { return k.kind == TokenKind::Word; });
    return words_between ? t.period : Period::None;
  }
  return Period::None;
}

// The kind of the rate at p as the words next to it say it: "6% APR", "6% compounded monthly".
RateKind rate_kind_said(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                        const std::vector<StatedFrequency>& frequencies, std::size_t p) {
  constexpr std::size_t kNear = 3;
  const std::size_t after = p + 2;  // past the "%"
  const auto said = [&](const WordSet& words) {
    for (std::size_t k = p > kNear ? p - kNear : 0; k < std::min(after + kNear - 1, tokens.size()); ++k) {
      if (k != p && k != p + 1 && tokens[k].kind == TokenKind::Word && words.contains(tokens[k].text)) return true;
    }
    return false;
  };
  const bool compounded = std::any_of(frequencies.begin(), frequencies.end(), [&](const StatedFrequency& f) {
    return f.compounding && f.position >= after && f.position <= after + 1;
  });
  const bool nominal = compounded || said(terms.nominal_words);
  const bool effective = said(terms.effective_words);
  return nominal == effective ? RateKind::Unsaid : nominal ? RateKind::Nominal : RateKind::Effective;
}

// What the words next to an amount say of its time: later ("until I have 10,000") or now.
void read_time_said(const ReaderTerms& terms, std::span<const QuestionToken> tokens, StatedNumber& n) {
  static constexpr std::string_view kToCome[] = {"until", "till", "to", "will", "would", "can", "ll"};
  const std::size_t p = n.position;
  const auto word = [&](std::size_t k) { return word_text(tokens, k); };
  // "5,000 grows at 6%", "5,000 deposited now" and "5,000 set aside today" are there now;
  // "5 years from now" is to come.
  constexpr std::size_t kWordsBeforeNow = 2;
  n.paid_now = terms.says_becoming(word(p + 1));
  for (std::size_t k = p + 1; !n.paid_now && k <= p + 1 + kWordsBeforeNow && k < tokens.size(); ++k) {
    if (terms.names_the_present(word(k))) {
      n.paid_now = true;
      n.now_word = k;
      break;
    }
    if (tokens[k].kind != TokenKind::Word || word(k) == "from" || terms.period_of_word(word(k)) != Period::None) break;
  }
  const std::string_view before = p < 3 ? std::string_view() : word(p - 1);
  if (before == "to") n.later_value = terms.says_becoming(word(p - 2));
  // "we need $40,000 for a deposit in 6 years": a sum needed by a time to come.
  static constexpr std::string_view kNeeds[] = {"need", "needs", "want", "wants"};
  constexpr std::size_t kClauseWords = 8;
  for (std::size_t k = p + 1; is_one_of(word(p - 1), kNeeds) && k + 2 < tokens.size() && k <= p + kClauseWords; ++k) {
    if (tokens[k].kind == TokenKind::Symbol) break;
    n.later_value = n.later_value || (word(k) == "in" && tokens[k + 1].kind == TokenKind::Number &&
                                      terms.period_of_word(word(k + 2)) != Period::None);
  }
  // "if I want 8,000 now": a sum wished for is one to have, whenever it is wanted.
  if (word(p - 1) == "want" && n.paid_now) n.later_value = true;
  // "a deposit that reaches 30,000", "what deposit builds 40,000": a sum reached is to come.
  if (terms.reaching.contains(std::string(before))) n.later_value = true;
  // "what does 1,800 reach": the sum that reaches is there now.
  if (terms.reaching.contains(std::string(word(p + 1)))) n.paid_now = true;
  if (before.empty() || before == "to" || (before != "have" && before != "reach" && !terms.says_becoming(before))) return;
  // "until I have", "to have", "will hold": the subject between may be one word.
  for (std::size_t k = p - 1; k > 0 && p - k <= 3 && !n.later_value; --k) n.later_value = is_one_of(word(k - 1), kToCome);
}

// The last noun right after the number at p ("benefit" of "40000 death benefit"); "" after a plural.
std::string noun_naming(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t p) {
  constexpr std::size_t kMostWords = 2;
  // "a $50-strike call": the word joined to the amount is what it is.
  const bool joined = attached_symbol(tokens, p + 1, "-");
  std::size_t k = p + (joined ? 2 : 1);
  std::string noun;
  for (std::size_t words = 0; k < tokens.size() && words < (joined ? 1 : kMostWords) && tokens[k].kind == TokenKind::Word;
       ++k, ++words) {
    static constexpr std::string_view kRelative[] = {"whose", "which", "who", "that", "where", "while", "whereas"};
    const std::string written = without_apostrophes(split_pieces(tokens[k].text, '-').back());
    if (is_stop_word(written) || is_one_of(written, kRelative) || written.ends_with("ed") || written.ends_with("ing")) {
      break;
    }
    if (is_plural(written) || terms.period_of_word(written) != Period::None || terms.count_per_year(written)) {
      return "";
    }
    if (!is_list_noun(written)) noun = written;
  }
  return noun;
}

// Whether the values go on to another at token q: "and then to 225".
bool continues_to(std::span<const QuestionToken> tokens, std::size_t q) {
  constexpr std::size_t kJoiningWords = 3;
  static constexpr std::string_view kJoins[] = {"and", "then", "to", "on", "finally"};
  for (std::size_t k = q; k < tokens.size() && k - q <= kJoiningWords; ++k) {
    if (tokens[k].kind == TokenKind::Number) return k > q && word_among(tokens, k - 1, {"to", "then"});
    if (tokens[k].source != "," && !is_one_of(word_text(tokens, k), kJoins)) return false;
  }
  return false;
}

// The tokens of an arrow at i, a change from one value to the next: 1 for "4 → 3", 2 for "4 -> 3".
std::size_t arrow_at(std::span<const QuestionToken> tokens, std::size_t i) {
  if (i >= tokens.size()) return 0;
  if (tokens[i].source == "→") return 1;
  return tokens[i].source == "-" && i + 1 < tokens.size() && tokens[i + 1].source == ">" ? 2 : 0;
}

// Pairs of numbers, both with "%" or both without: "from A to B", "A into B", "A and B", "B instead of A".
std::vector<StatedPair> read_pairs(const ReaderTerms& terms, std::span<const QuestionToken> tokens) {
  std::vector<StatedPair> out;
  for (std::size_t a = 0; a < tokens.size(); ++a) {
    if (!is_number(tokens, a)) continue;
    // "25 for firm 1 and 40 for firm 2": the 1 labels a firm, it pairs with nothing.
    if (word_at(tokens, a - 2, "for") && is_number(tokens, a - 3) && substance_at(tokens, a - 1)) continue;
    const std::size_t after_a = value_end(tokens, a);
    std::optional<StatedPair> found;
    // A move: "from 5 to 6", "5 → 6"; after "from" a few words may stand before the joining word.
    constexpr std::size_t kWordsBeforeJoin = 4;
    const bool from = word_at(tokens, a - 1, "from");
    const auto becomes_at = [&](std::size_t k) { return word_among(tokens, k, {"became", "becomes", "become"}); };
    // "as", "while", "whereas" and "but" open a clause of their own after the value.
    const auto before_join = [&](std::size_t k) {
      if (tokens[k].kind != TokenKind::Word) return from && tokens[k].source == ",";
      return !becomes_at(k) && !word_among(tokens, k, {"to", "into", "and", "as", "while", "whereas", "but"});
    };
    std::size_t join = after_a;
    while (join < tokens.size() && join - after_a < kWordsBeforeJoin && before_join(join)) ++join;
    const bool changes_to = join == after_a + 1 && terms.is_change_word(normalize_word(tokens[after_a].text)) &&
                            !word_at(tokens, a - 1, "by");
    // "turn 10,000 into 25,000": one amount made another; "500 into 3 funds" counts what it is split into.
    const bool into = join == after_a && word_at(tokens, join, "into") && is_number(tokens, join + 1) &&
                      !substance_at(tokens, value_end(tokens, join + 1));
    const bool to = (word_at(tokens, join, "to") && (from || changes_to)) || into;
    const std::size_t arrow = join == after_a ? arrow_at(tokens, join) : 0;
    const std::size_t reached = join + std::max<std::size_t>(arrow, 1);
    if (((becomes_at(join) && (from || join == after_a)) || to || arrow > 0) && is_number(tokens, reached)) {
      // "from 200 to 210 and then to 225", "250 → 262 → 272": a chain of values, no pair.
      const std::size_t after = value_end(tokens, reached);
      const bool chain = continues_to(tokens, after) ||
                         (arrow > 0 && (arrow_at(tokens, after) > 0 || arrow_at(tokens, a - 1) > 0 ||
                                        arrow_at(tokens, a - 2) > 0));
      if (chain) continue;
      found = StatedPair{.first = a, .second = reached, .moves = true};
    } else if (word_at(tokens, a - 1, "to") && word_at(tokens, after_a, "from") &&
               is_number(tokens, after_a + 1)) {
      // "rises to 4.6% from 4%": the move written the other way round.
      found = StatedPair{.first = after_a + 1, .second = a, .moves = true};
    } else if (word_at(tokens, after_a, "and") && is_number(tokens, after_a + 1)) {
      const std::size_t b = after_a + 1, after_b = value_end(tokens, b);
      // A comma ends the pair unless a number is on its far side: "returns of 10% and 15%, variances".
      const bool in_list = (a > 1 && tokens[a - 1].source == "," && is_number(tokens, a - 2)) ||
                           (a > 2 && tokens[a - 1].source == "," && tokens[a - 2].source == "%" && is_number(tokens, a - 3)) ||
                           (is_number(tokens, after_b + 1) && tokens[after_b].source == ",");
      if (!in_list) found = StatedPair{.first = a, .second = b};
    } else if (const std::optional<std::size_t> replaced = replaced_value(tokens, after_a)) {
      found = StatedPair{.first = *replaced, .second = a};
    } else if (const std::size_t verb = word_at(tokens, a - 1, "at") ? a - 2 : a - 1;
               terms.unchanged.contains(std::string(word_text(tokens, verb)))) {
      // "the price stays at 10": a value that does not change is both the value before and after.
      found = StatedPair{.first = a, .second = a};
    }
    if (!found || percent_follows(tokens, found->first) != percent_follows(tokens, found->second)) continue;
    const std::size_t last = std::max(found->first, found->second);
    found->context = span_context_words(tokens, a, value_end(tokens, last) - 1 - a);
    for (const WeightedWord& w : found->context) found->context_stems.push_back(terms.context_stem(w.word));
    out.push_back(std::move(*found));
    a = last;
  }
  return out;
}

bool names_asked_quantity(const std::string& normalised) {
  return !is_stop_word(normalised) && !is_list_noun(normalised);
}

// Where no intent word asks, how the closing question asks, in this order (false for none):
// whether ("Is demand elastic?") or when ("when do the flows pay back?", not "when rates rise");
// a closing fragment after the last ". ; : , —" ("... a year. Value now?"); a verb in the
// imperative ("to price a European call"), a determiner after it, its sentence the clause.
bool read_closing_question(const ReaderTerms& terms, std::span<const QuestionToken> tokens, AskedPhrase& out) {
  static constexpr std::string_view kAskWhether[] = {"is", "are", "does", "do", "was", "were", "will", "would"};
  static constexpr std::string_view kAskWhen[] = {"do", "does", "did", "will", "is", "are", "can", "would", "should"};
  constexpr std::size_t kMostFragmentWords = 6;
  const std::size_t end = tokens.size() - 1;
  if (tokens.back().source == "?") {
    std::size_t start = end;
    while (start > 0 && !ends_sentence(tokens[start - 1])) --start;
    // "Would you price this call?" is a request, not a question whether.
    const bool request = word_among(tokens, start, {"would", "will"}) && word_at(tokens, start + 1, "you");
    out.yes_no = is_one_of(word_text(tokens, start), kAskWhether) && !request;
    for (std::size_t i = start; !out.yes_no && !out.asks_when && i < end; ++i) {
      out.asks_when = word_at(tokens, i, "when") && is_one_of(word_text(tokens, i + 1), kAskWhen);
      if (out.asks_when) start = i;
    }
    const auto bounds = [](const QuestionToken& t) {
      return t.kind == TokenKind::Symbol && (ends_sentence(t) || t.source == ":" || t.source == "," || t.source == "-");
    };
    // "Price at a 6% yield?": the value a result is asked at.
    const auto asked_at = [&](std::size_t k) {
      const bool after_determiner = is_determiner(word_text(tokens, k - 1)) && word_at(tokens, k - 2, "at");
      return is_number(tokens, k) && (word_at(tokens, k - 1, "at") || after_determiner);
    };
    std::size_t fragment = end;
    for (std::size_t words = 0; fragment > 0 && !bounds(tokens[fragment - 1]); --fragment) {
      const bool moment =
          is_number(tokens, fragment - 1) && terms.period_at(tokens, fragment - 2) != Period::None;
      const bool at_value =
          asked_at(fragment - 1) || (tokens[fragment - 1].source == "%" && asked_at(fragment - 2));
      if (!moment && !at_value && (tokens[fragment - 1].kind != TokenKind::Word || ++words > kMostFragmentWords)) break;
    }
    const bool by_fragment = !out.yes_no && !out.asks_when && fragment > 0 && fragment < end && bounds(tokens[fragment - 1]);
    if (by_fragment) {
      start = fragment;
      out.window = window_words(terms, tokens, start, end);
      // "... discount rate 10%. Value?": a fragment of one plain word still names what is asked.
      if (out.window.head.empty() && end == start + 1) out.window.head = {tokens[start].text};
    }
    if (out.yes_no || out.asks_when || by_fragment) {
      std::tie(out.start, out.end) = std::pair{start, end};
      return true;
    }
  }
  for (std::size_t i = end; i-- > 0;) {
    const QuestionToken& t = tokens[i];
    if (t.kind != TokenKind::Word || is_stop_word(t.text) || is_intent_word(t.text)) continue;
    const bool opens = opens_a_request(tokens, i) || word_at(tokens, i - 1, "to");
    if (!opens || tokens[i + 1].kind != TokenKind::Word || !is_determiner(tokens[i + 1].text)) continue;
    out.start = i;
    for (out.end = i + 1; out.end < tokens.size() && !ends_sentence(tokens[out.end]);) ++out.end;
    // "price a European call": the verb names what is asked, its object what it is of.
    out.window.head = {without_apostrophes(t.text)};
    out.window.qualifiers = window_words(terms, tokens, i + 2, out.end).head;
    out.by_verb = true;
    return true;
  }
  return false;
}

// The end of a frequency or timing said from token k, its word of compounding too ("annual
// compounding"); 0 where none opens there.
std::size_t end_of_how_often_at(const std::vector<StatedFrequency>& frequencies,
                                const std::vector<StatedTiming>& timings, std::size_t k) {
  std::size_t end = 0;
  for (const StatedFrequency& f : frequencies) {
    if (f.position == k) end = std::max({end, f.position + f.tokens, f.said.end});
  }
  for (const StatedTiming& t : timings) {
    if (t.position == k) end = std::max(end, t.position + t.tokens);
  }
  return end;
}

// The tokens of an alternative in words set aside: "rather than annually" (a number there is a pair's).
// Only what is replaced is set aside: the alternative closes with its first frequency or timing
// ("rather than yearly compounding"), at a subject opening the clause that says what holds instead
// ("instead of a loan we lease monthly"), or after five words.
std::vector<bool> alternatives_set_aside(std::span<const QuestionToken> tokens,
                                         const std::vector<StatedFrequency>& frequencies,
                                         const std::vector<StatedTiming>& timings) {
  constexpr std::size_t kAlternativeWords = 5;
  static constexpr std::string_view kSubjects[] = {"i", "we", "they", "he", "she"};
  std::vector<bool> out(tokens.size(), false);
  // ", not annually" after "compounded monthly": what was said of how often or when, denied of another.
  const auto said_before_in_sentence = [&](std::size_t i) {
    std::size_t k = i;
    while (k > 0 && !ends_sentence(tokens[k - 1])) --k;
    for (; k < i; ++k) {
      if (end_of_how_often_at(frequencies, timings, k) != 0) return true;
    }
    return false;
  };
  const auto opener_at = [&](std::size_t i) -> std::size_t {
    if (sets_aside_at(tokens, i)) return 2;
    const bool denied = i > 0 && is_symbol(tokens[i - 1], ",") && word_at(tokens, i, "not") &&
                        end_of_how_often_at(frequencies, timings, i + 1) != 0;
    return denied && said_before_in_sentence(i) ? 1 : 0;
  };
  for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
    const std::size_t opener = opener_at(i);
    if (opener == 0) continue;
    std::size_t end = i + opener, said_until = 0;
    for (; end < tokens.size(); ++end) {
      const bool within_how_often = end < said_until;
      const bool closes = said_until != 0 || end - (i + opener) >= kAlternativeWords ||
                          word_text(tokens, end).empty() || word_among(tokens, end, {"and", "but"}) ||
                          is_one_of(word_text(tokens, end), kSubjects);
      if (!within_how_often && closes) break;
      said_until = std::max(said_until, end_of_how_often_at(frequencies, timings, end));
    }
    if (end > i + opener) std::fill(out.begin() + i, out.begin() + end, true);
  }
  return out;
}

// Whether the number at i is a year of the calendar (four digits, 1900 to 2100) by its words: "in 2019".
bool is_calendar_year(std::span<const QuestionToken> tokens, std::size_t i) {
  static constexpr std::string_view kBefore[] = {"in", "since", "during", "until", "till", "through", "year"};
  const auto year_like = [&](std::size_t k) {
    return k < tokens.size() && is_whole(tokens[k]) && tokens[k].source.size() == 4 &&
           tokens[k].number >= 1900 && tokens[k].number <= 2100 && !percent_follows(tokens, k);
  };
  // "from 2015 to 2024", "between 2015 and 2024", and "2019 through 2024" whatever stands before.
  const auto from_to = [&](std::size_t first) {
    const bool through = word_among(tokens, first + 1, {"through", "thru"});
    return (through || word_among(tokens, first - 1, {"from", "between"})) && year_like(first) &&
           (through || word_among(tokens, first + 1, {"to", "and"})) && year_like(first + 2);
  };
  // "2019 108.2; 2020 109.4", "2016: 240, 2017: 246": a year before an item of a run whose
  // items the next years label, one by one. The token after its item is `after`.
  const auto labels_item = [&](std::size_t k, std::size_t& after) {
    if (!year_like(k)) return false;
    std::size_t v = k + 1 < tokens.size() && is_symbol(tokens[k + 1], ":") ? k + 2 : k + 1;
    if (v >= tokens.size() || tokens[v].kind != TokenKind::Number || year_like(v)) return false;
    after = value_end(tokens, v);
    return true;
  };
  const auto parted = [&](std::size_t k) { return k < tokens.size() && one_char_in(tokens[k], ",;"); };
  std::size_t after = 0, next_after = 0;
  const bool labels_a_run =
      labels_item(i, after) &&
      ((parted(after) && labels_item(after + 1, next_after) && tokens[after + 1].number == tokens[i].number + 1) ||
       std::ranges::any_of(std::array<std::size_t, 2>{3, 4}, [&](std::size_t back) {
         std::size_t before_after = 0;
         return i >= back && labels_item(i - back, before_after) && before_after + 1 == i && parted(i - 1) &&
                tokens[i - back].number + 1 == tokens[i].number;
       }));
  return year_like(i) &&
         (is_one_of(word_text(tokens, i - 1), kBefore) || from_to(i) || from_to(i - 2) || labels_a_run);
}

// "500 into a savings plan twice a year": a recurrence a little after an amount, at most two
// words of substance between, is how often it is paid; "a loan of $10,000" is never so.
void attach_recurrences(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                        const std::vector<StatedFrequency>& frequencies, std::vector<StatedNumber>& numbers) {
  constexpr std::size_t kTokensBetween = 8;
  for (const StatedFrequency& f : frequencies) {
    if (!f.recurs || f.compounding) continue;
    const Period period = terms.period_with_count(f.per_year);
    if (period == Period::None) continue;
    const auto n = std::find_if(numbers.rbegin(), numbers.rend(),
                                [&](const StatedNumber& m) { return m.position < f.position; });
    if (n == numbers.rend() || n->position + kTokensBetween < f.position) continue;
    if (n->percent || n->period != Period::None || n->per_period != Period::None || n->calendar_year) continue;
    const bool sized = word_at(tokens, n->position - 1, "of") && substance_at(tokens, n->position - 2);
    const std::size_t first = std::min(n->position + 1 + n->after, f.position);
    const auto between = tokens.subspan(first, f.position - first);
    const bool clause_ends =
        std::ranges::any_of(between, [](const QuestionToken& t) { return t.kind != TokenKind::Word; });
    const auto substance = std::ranges::count_if(between, [&](const QuestionToken& t) {
      return t.kind == TokenKind::Word && !is_stop_word(t.text) && !terms.names_an_end_of_a_period(t.text);
    });
    if (!sized && !clause_ends && substance <= 2) n->per_period = period;
  }
}

// "I pay $100 into savings at the start of every month": an amount a verb of paying or saving
// states is paid each period the timing later in its sentence says recurs.
void attach_timed_recurrences(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                              const std::vector<StatedTiming>& timings, std::vector<StatedNumber>& numbers) {
  const auto paid_or_saved = [&](const StatedNumber& n) {
    std::size_t before = n.position;
    if (before > 0 && is_currency_sign(terms, tokens[before - 1])) --before;
    const std::string stem = word_stem(std::string(word_text(tokens, before - 1)));
    return before > 0 && (terms.saving_verbs.contains(stem) || terms.payment_verbs.contains(stem));
  };
  const auto recurs = [&](const StatedTiming& t) {
    const auto words = tokens.subspan(t.position, t.tokens);
    return t.period != Period::None && std::ranges::any_of(words, [&](const QuestionToken& k) {
      return k.kind == TokenKind::Word && terms.recurrence_determiners.contains(k.text);
    });
  };
  for (const StatedTiming& t : timings) {
    if (!recurs(t)) continue;  // "at the end of this year" is once
    const auto n = std::find_if(numbers.rbegin(), numbers.rend(),
                                [&](const StatedNumber& m) { return m.position < t.position; });
    if (n == numbers.rend() || n->percent || n->period != Period::None || n->per_period != Period::None) continue;
    const auto between = tokens.subspan(n->position + 1, t.position - n->position - 1);
    if (std::ranges::any_of(between, [](const QuestionToken& k) { return ends_sentence(k); })) continue;
    if (paid_or_saved(*n)) n->per_period = t.period;
  }
}

// Whether the words from token k say "at the end" or "by the end" of the whole term, not of each period.
bool says_the_end_at(std::span<const QuestionToken> tokens, std::size_t k) {
  return word_among(tokens, k, {"at", "by"}) && word_at(tokens, k + 1, "the") && word_at(tokens, k + 2, "end") &&
         !word_among(tokens, k + 4, {"each", "every"});
}

// The asked clause's words in one pass: whether it asks what there will be later ("how much will I
// have", not "will I have to deposit"), names a stated amount in its head or asks for a part.
void read_clause_words(const ReaderTerms& terms, std::span<const QuestionToken> tokens, AskedPhrase& out) {
  static constexpr std::string_view kAfterHave[] = {"in", "after", "at", "by", "then", "once"};
  constexpr std::size_t kSubjectWords = 3;  // "will the savings account be"
  std::optional<bool> later;
  bool end_said_before = false;
  for (std::size_t k = out.start; k > 0 && !ends_sentence(tokens[k - 1]) && !end_said_before; --k) {
    end_said_before = says_the_end_at(tokens, k - 1);
  }
  bool held = false;  // "would I have": a balance held
  bool present = false;
  bool in_head = true;  // only words so far, up to the first "of"
  for (std::size_t i = out.start; i < out.end; ++i) {
    in_head = in_head && tokens[i].kind == TokenKind::Word;
    // "the profit of firm 2": a whole number labelling a noun names one result of several.
    constexpr double kMostMembers = 9;  // "firm 2", not "year 2024"
    if (i > out.start && labels_a_noun(tokens, i) && tokens[i].number >= 1 && tokens[i].number <= kMostMembers) {
      out.clause.insert(tokens[i].source);
    }
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string& word = tokens[i].text;
    std::string n = plain_word(word);
    if (names_asked_quantity(n)) out.clause.insert(std::move(n));
    present = present || (terms.names_the_present(word) && !word_at(tokens, i - 1, "from"));
    const bool worth_after = terms.worth.contains(word) && i + 2 < out.end && is_number(tokens, i + 2) &&
                             word_among(tokens, i + 1, {"in", "after", "once"});
    // "worth at the end", "worth by the end of the term", "at the end, what is it worth": a value
    // once the time is over.
    const bool worth_at_end = terms.worth.contains(word) && (says_the_end_at(tokens, i + 1) || end_said_before);
    // "it will be worth 9,000", "I will have 9,000": what it is worth, or held, then.
    const bool worth_then = terms.worth.contains(word) && word_at(tokens, i - 1, "be") && says_future_at(tokens, i - 2);
    const bool held_then = word == "have" && says_future_at(tokens, i - 1) &&
                           terms.pronouns.contains(std::string(word_text(tokens, i - 2)));
    // "how much will be in there", "what will be in the fund": no subject, what is held then.
    const bool held_in_then = says_future_at(tokens, i) && word_at(tokens, i + 1, "be") &&
                              word_among(tokens, i + 2, {"in", "there"});
    held = held || held_then || held_in_then;
    if (!later && (worth_after || worth_at_end || worth_then || held_then || held_in_then)) later = true;
    // "what does it reach?": a verb of reaching with no target after it asks for the value reached.
    const bool reaches_what =
        terms.reaching.contains(word) && (i + 1 >= out.end || ends_sentence(tokens[i + 1])) && i > out.start;
    if (!later && reaches_what) later = true;
    // The subject may be an amount: "will 1000 be worth".
    for (std::size_t v = i + 2; says_future_at(tokens, i) && !later && v < out.end &&
                                v <= i + 1 + kSubjectWords && tokens[v - 1].kind != TokenKind::Symbol &&
                                tokens[v].kind == TokenKind::Word;
         ++v) {
      if (tokens[v].text == "be") later = true;
      // "how much will it hold", "what will the account grow to": a balance then.
      if (terms.become.contains(tokens[v].text)) later = held = true;
      if (tokens[v].text != "have") continue;
      later = v + 1 >= out.end || tokens[v + 1].kind != TokenKind::Word || is_one_of(tokens[v + 1].text, kAfterHave) ||
              terms.after_have.contains(tokens[v + 1].text) || terms.names_the_present(tokens[v + 1].text);
      held = held || *later;
    }
    if (in_head && word == "of" && is_number(tokens, i + 1) && i + 1 < out.end) {
      const std::string_view noun = word_text(tokens, i - 1);
      out.head_states_amount = !is_stop_word(without_apostrophes(noun)) && is_plural(noun);
    }
    in_head = in_head && word != "of";
    const bool part = (word == "how" && word_at(tokens, i + 1, "much")) ||
                      (word == "what" && i + 1 < out.end && terms.part_nouns.contains(tokens[i + 1].text));
    if (!out.asks_part_of && part && i + 2 < out.end && word_at(tokens, i + 2, "of")) {
      out.asks_part_of = true;
      out.part_named_from = out.end;
      for (std::size_t k = i + 3; k < out.end && out.part_named_from == out.end; ++k) {
        const QuestionToken& t = tokens[k];
        const bool whole = t.kind == TokenKind::Word && !is_stop_word(t.text) && !is_ordinal_suffix(terms, tokens, k) &&
                           terms.ordinal_of(t.text) == 0 && !terms.position_words.contains(t.text) &&
                           !terms.count_per_year(t.text) && t.text != "very";
        if (whole) out.part_named_from = k + 1;
      }
      // "how much of her second lease payment": the payment is the whole, its kind before it.
      const std::size_t next = out.part_named_from;
      if (next < out.end && tokens[next].kind == TokenKind::Word &&
          terms.payment_nouns.contains(normalize_word(tokens[next].text))) {
        out.part_named_from = next + 1;
      }
    }
  }
  out.asks_later = later.value_or(false) && !present;
  out.asks_held_now = held && present;
  out.asks_held_later = held && out.asks_later;
}

// "The modified duration is how much?", "at 6%, its present value is how much?": a question
// word that closes its sentence, naming nothing after it, asks for the noun its clause opens with.
void read_noun_asked_before(const ReaderTerms& terms, std::span<const QuestionToken> tokens, AskedPhrase& out) {
  if (!out.intent || !out.window.head.empty()) return;
  const auto helping = [&](std::size_t k) {
    return is_auxiliary(word_text(tokens, k)) || word_among(tokens, k, {"is", "are", "was", "were", "be"});
  };
  std::size_t after = out.start + 1;
  if (word_among(tokens, after, {"much", "many"})) ++after;
  while (after < tokens.size() && helping(after)) ++after;
  if (after < tokens.size() && !ends_sentence(tokens[after])) return;
  std::size_t before = out.start;
  while (before > 0 && helping(before - 1)) --before;
  std::size_t first = before;
  while (first > 0 && !ends_sentence(tokens[first - 1]) && !one_char_in(tokens[first - 1], ",;:")) --first;
  WindowWords named = window_words(terms, tokens, first, before);
  if (first == before || named.head.empty()) return;
  out.window = std::move(named);
  out.start = first;
}

}  // namespace

AskedPhrase read_asked_phrase(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                              const ClaimedResults& claimed) {
  AskedPhrase out;
  if (tokens.empty()) return out;
  std::tie(out.start, out.end) = asked_clause(terms, tokens);
  out.intent = asks_at(tokens, out.start);
  // "... for 25 years, paid monthly. Monthly pmt": a closing sentence of a few words, only the
  // name of something, asks with no mark as it would closed by "?".
  constexpr std::size_t kMostNameWords = 3;
  std::vector<QuestionToken> marked;
  std::size_t last_sentence = tokens.size();
  while (last_sentence > 0 && !ends_sentence(tokens[last_sentence - 1])) --last_sentence;
  const auto names_only = [](const QuestionToken& t) { return t.kind == TokenKind::Word && !is_stop_word(t.text); };
  const auto closing = std::span<const QuestionToken>(tokens).subspan(last_sentence);
  const bool unmarked = last_sentence > 0 && closing.size() <= kMostNameWords &&
                        std::ranges::all_of(closing, names_only) &&
                        std::ranges::none_of(tokens, [](const QuestionToken& t) { return t.source == "?"; });
  if (unmarked && !out.intent) {
    marked.assign(tokens.begin(), tokens.end());
    marked.push_back({"?", "?", NAN, false, TokenKind::Symbol});
  }
  const std::span<const QuestionToken> closed = marked.empty() ? tokens : std::span<const QuestionToken>(marked);
  if ((out.intent || !read_closing_question(terms, closed, out)) && !asked_words(terms, tokens).empty()) {
    // "work out the NPV", "tell me the NPV": the particle or the person after the verb names nothing.
    const bool particle = word_among(tokens, out.start + 1, {"out", "me", "us"});
    const std::size_t after_verb = out.start + (particle ? 2 : 1);
    out.window = window_words(terms, tokens, out.intent ? after_verb : out.start, out.end);
  }
  read_noun_asked_before(terms, tokens, out);
  // "I worked out a profit of 800. Is that right?": asked to check a result, and nothing else,
  // or nothing after the claim ("..., which I invested at 4%; I think I'll have 17,080").
  const std::optional<TokenSpan>& name = claimed.name;
  const bool asks_only_a_check =
      out.yes_no || out.window.head.empty() ||
      (claimed.check && ((claimed.check->first < out.end && claimed.check->end > out.start) ||
                         (name && out.end <= name->first)));
  // The words of the claim say what is asked, though they may name nothing ("I think I'll have").
  if (name && asks_only_a_check) {
    out.window = window_words(terms, tokens, name->first, name->end);
    std::tie(out.start, out.end) = std::pair{name->first, name->end};
    out.yes_no = false;
  }
  read_clause_words(terms, tokens, out);
  // A hyphenated head word names what is asked whole and by each piece: "year-end". A word of
  // change asks for a change: "how much does output climb" asks for the change in output.
  for (const std::string& word : out.window.head) {
    std::vector<std::string> produced = split_pieces(word, '-');
    if (word.find('-') != std::string::npos) produced.insert(produced.begin(), word);
    for (const std::string& p : produced) {
      std::string n = normalize_word(p);
      if (!names_asked_quantity(n)) continue;
      const bool of_change = terms.is_change_word(n) && n != terms.change_noun && !terms.change_noun.empty();
      out.asked.push_back(std::move(n));
      if (of_change) out.asked.push_back(terms.change_noun);
    }
  }
  return out;
}

QuestionView::QuestionView(std::span<const QuestionToken> scanned, const ReaderTerms& terms) : terms_(&terms) {
  FoldedAmounts folded = fold_amounts(scanned, terms);
  take_back_corrected_values(terms, folded);
  claimed_ = set_aside_claimed_results(terms, folded);
  const ClaimedResults& claimed = claimed_;
  tokens_ = std::move(folded.tokens);
  unread_numerals_ = std::move(folded.unread_numerals);
  timings_ = read_stated_timings(terms, tokens_);
  words_.reserve(tokens_.size());
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    TokenWords& words = words_.emplace_back();
    if (tokens_[i].kind == TokenKind::Word) {
      words.word = plain_word(tokens_[i].text);
      words.plain = split_pieces(without_apostrophes(tokens_[i].text), '-');
      for (const std::string& piece : words.plain) words.pieces.push_back(normalize_word(piece));
    }
    plain_words_.insert(plain_words_.end(), words.plain.begin(), words.plain.end());
    word_tokens_.insert(word_tokens_.end(), words.plain.size(), i);
    normalised_words_.insert(normalised_words_.end(), words.pieces.begin(), words.pieces.end());
    for (const std::string& piece : words.pieces) word_stems_.push_back(word_stem(piece));
    word_set_.insert(words.pieces.begin(), words.pieces.end());
    if (tokens_[i].kind != TokenKind::Number) continue;
    StatedNumber n{.position = i, .percent = percent_follows(tokens_, i),
                   .exponent = i > 0 && tokens_[i - 1].source == "^", .spelled = folded.spelled[i],
                   .money = folded.money[i]};
    n.change_word = change_word_before(terms, tokens_, i);
    // "a 2% fall": the word of change after an article and the number.
    n.change_after = !n.change_word && word_among(tokens_, i - 1, {"a", "an"}) &&
                     terms.is_change_word(normalize_word(word_text(tokens_, n.span().end)));
    if (n.change_after) n.change_word = n.span().end;
    n.is_change = n.change_word.has_value();
    read_time_said(terms, tokens_, n);
    // "climbs to 6.5%", "moves up to 7%": "to" after a word of change reaches a level.
    n.new_level = !n.is_change && word_at(tokens_, i - 1, "to") &&
                  terms.is_change_word(normalize_word(word_text(tokens_, i - 2)));
    if (n.new_level) n.change_word = i - 2;
    const std::string change_word = n.change_word ? normalize_word(tokens_[*n.change_word].text) : std::string();
    n.is_fall = n.is_change && (terms.is_fall_word(change_word) ||
                                (terms.changes.contains(change_word) &&
                                 terms.lower_words.contains(normalize_word(word_text(tokens_, n.span().end)))));
    n.calendar_year = !n.money && !folded.grouped[i] && is_calendar_year(tokens_, i);
    n.coupon = n.percent && names_a_coupon(terms, tokens_, i);
    // "the 12th payment": the suffix of an ordinal is no unit and counts nothing.
    n.ordinal = is_ordinal_suffix(terms, tokens_, i + 1);
    if (!n.ordinal) n.unit = read_unit_after(tokens_, i);
    // "after the 3rd payment", "by the end of payment 36": when, not which one.
    const bool labelled = i > 0 && tokens_[i - 1].kind == TokenKind::Word && !is_stop_word(tokens_[i - 1].text);
    n.point_in_time = (n.ordinal && names_a_point_in_time(tokens_, i)) ||
                      (!n.ordinal && labelled && names_a_point_in_time(tokens_, i - 1));
    const PeriodAfter span = period_after(terms, tokens_, i);
    const PeriodAfter per = per_period_after(terms, tokens_, i, n.money);
    n.period = span.period;
    if (n.period == Period::None && !n.percent) n.period = times_named_before(terms, tokens_, numbers_, i);
    if (span.period == Period::None) n.per_period = per.period;
    // "a coupon of 5% semiannually": a yearly coupon rate paid so often, no rate of half a year.
    if (n.coupon && terms.count_per_year(word_text(tokens_, n.span().end))) n.per_period = Period::None;
    // "4%/yr", "$250/month": the period after the slash is what the value is for, no unit of it.
    const bool period_after_slash = n.period != Period::None || n.per_period != Period::None;
    if (period_after_slash && attached_symbol(tokens_, value_end(tokens_, i), "/")) n.unit.reset();
    // "$600 is paid at each quarter's end": an amount said to fall at an end of each period.
    if (n.per_period == Period::None && span.period == Period::None && !n.percent) {
      n.per_period = period_of_timing_after(tokens_, timings_, i);
    }
    // "payment number 3 goes to principal": a number that labels one thing counts nothing.
    const bool labels = word_at(tokens_, i - 1, "number");
    if (const std::optional<std::size_t> noun =
            n.ordinal || n.money || labels ? std::nullopt : counted_noun(terms, tokens_, i)) {
      const std::string written = without_apostrophes(tokens_[*noun].text);
      n.counted = normalize_word(written);
      n.counts_many = n.counted != written;  // "payments" are more than one
      // "10 yearly payments" count payments made yearly: no amount each year.
      if (*noun > i + 1 && terms.count_per_year(tokens_[*noun - 1].text)) n.per_period = Period::None;
    }
    // "$1,000 par": the noun phrase right after an amount names it, by its last noun.
    if (!n.percent && !n.unit && !n.ordinal && span.period == Period::None && per.period == Period::None) {
      n.named_by = noun_naming(terms, tokens_, i);
    }
    // "payments of 100" is the amount of each; the singular noun of "a loan of 100,000" names it.
    if (const std::string written = without_apostrophes(word_text(tokens_, i - 2));
        word_at(tokens_, i - 1, "of") && !is_stop_word(written)) {
      if (is_plural(written)) n.amount_of = normalize_word(written);
      if (!is_plural(written) && !n.percent) n.named_before = written;
    }
    n.after = std::max({n.percent || n.ordinal ? std::size_t{1} : 0, n.unit ? n.unit->tokens : 0, span.tokens,
                        per.tokens});
    numbers_.push_back(std::move(n));
  }
  // The words that state a number's percent, unit or period, or the noun it counts, are its
  // own: no other number's context holds them ("year" of "a 3-year policy of $20,000").
  std::vector<std::size_t> owner(tokens_.size(), numbers_.size());
  std::vector<bool> amount_of_noun(numbers_.size(), false);
  for (std::size_t k = 0; k < numbers_.size(); ++k) {
    const StatedNumber& n = numbers_[k];
    for (std::size_t t = n.position + 1; t <= n.position + n.after && t < tokens_.size(); ++t) owner[t] = k;
    // "strike" of "a $55 strike" names the amount and says nothing of the price after it.
    const bool said_of_noun = n.money && is_determiner(word_text(tokens_, n.position - 1));
    if (const auto noun = counted_noun(terms, tokens_, n.position); noun && (!n.counted.empty() || said_of_noun)) {
      for (std::size_t t = n.position + 1; t <= *noun; ++t) owner[t] = k;  // "-step" of "50-step"
    }
    // "$2 million of stock beside $9 million of bonds": the noun after "of" is the amount's.
    const std::size_t of = n.position + 1 + n.after;
    if (n.money && n.after == 0 && of + 1 < tokens_.size() && word_at(tokens_, of, "of") &&
        may_be_counted(terms, tokens_[of + 1])) {
      owner[of] = owner[of + 1] = k;
      amount_of_noun[k] = true;
    }
  }
  // "deposit each year to have 10000": an "each year" no number owns says how often, not 10000's years.
  for (std::size_t k = 0; k < numbers_.size(); ++k) {
    StatedNumber& n = numbers_[k];
    // A period stays in the context ("30 years"); a rate's or an amount's ("3% a year") says what it is per.
    const std::size_t extra = n.per_period != Period::None ? n.after
                              : n.percent || n.ordinal || amount_of_noun[k] ? 1
                              : (n.unit && n.period == Period::None ? n.unit->tokens : 0);
    n.context = value_context_words(tokens_, n.position, extra, [&](std::size_t t) {
      const bool how_often = terms.period_at(tokens_, t) != Period::None && terms.says_each(tokens_, t - 1);
      return owner[t] != k && (owner[t] != numbers_.size() || how_often);
    });
    // "900 rent a month": the noun between an amount and its period still names the amount.
    const std::size_t between = value_end(tokens_, n.position);
    if (n.per_period != Period::None && !n.percent && between < n.position + 1 + n.after &&
        may_be_counted(terms, tokens_[between]) && !terms.says_per(tokens_, between)) {
      add_context_word(n.context, tokens_[between], 1.0f);
    }
  }
  // "buy a bond with $1,000 par for $950": the verb is the word of the amount after "for", not of 1,000.
  for (StatedNumber& amount : numbers_) {
    if (amount.percent || amount.period != Period::None || amount.per_period != Period::None) continue;
    const std::optional<std::size_t> verb = verb_of_amount_for(terms, tokens_, amount.position);
    if (!verb) continue;
    std::vector<WeightedWord> verb_words;
    add_context_word(verb_words, tokens_[*verb], 1.0f);
    for (const WeightedWord& w : verb_words) {
      const auto same = [&](const WeightedWord& o) { return o.word == w.word; };
      for (StatedNumber& between : numbers_) {
        if (between.position > *verb && between.position < amount.position) std::erase_if(between.context, same);
      }
      if (std::none_of(amount.context.begin(), amount.context.end(), same)) amount.context.push_back(w);
    }
  }
  // "a dividend of $3 a year hence" speaks of the next dividend.
  for (StatedNumber& amount : numbers_) {
    const bool per_or_span = amount.period != Period::None || amount.per_period != Period::None;
    if (amount.percent || amount.ordinal || per_or_span) continue;
    amount.next_moment = next_moment_of(terms, tokens_, amount.position);
    if (amount.next_moment) amount.context.push_back({std::string(kNextWord), 1.0f});
  }
  frequencies_ = read_frequencies(terms, tokens_);
  for (StatedNumber& n : numbers_) {
    for (const WeightedWord& w : n.context) n.context_stems.push_back(terms.context_stem(w.word));
    if (n.percent) n.rate_kind = rate_kind_said(terms, tokens_, frequencies_, n.position);
  }
  // "compounded quarterly rather than annually": the alternative set aside states nothing, nor
  // do the words claiming a result or asking to check it ("I reckon", "can you double-check").
  std::vector<bool> set_aside = alternatives_set_aside(tokens_, frequencies_, timings_);
  for (std::size_t k = 0; k < tokens_.size(); ++k) set_aside[k] = set_aside[k] || claimed.is_claim_word(k);
  for (const TokenSpan& name : firm_names(terms, tokens_)) {
    for (std::size_t k = name.first; k < name.end; ++k) set_aside[k] = true;
  }
  in_value_ = set_aside;
  set_aside_ = set_aside;
  std::erase_if(frequencies_, [&](const StatedFrequency& f) { return set_aside[f.position]; });
  std::erase_if(timings_, [&](const StatedTiming& t) { return set_aside[t.position]; });
  const auto mark = [&](std::size_t first, std::size_t count) {
    for (std::size_t k = first; k < std::min(first + count, tokens_.size()); ++k) in_value_[k] = true;
  };
  attach_recurrences(terms, tokens_, frequencies_, numbers_);
  attach_timed_recurrences(terms, tokens_, timings_, numbers_);
  for (const StatedNumber& n : numbers_) mark(n.position + 1, n.after);
  // "a 50/50 mix": the slash joins the two shares of one split.
  for (std::size_t i = 1; i + 1 < tokens_.size(); ++i) {
    const bool after_value = is_number(tokens_, i - 1) || (tokens_[i - 1].source == "%" && is_number(tokens_, i - 2));
    if (tokens_[i].source == "/" && after_value && is_number(tokens_, i + 1)) mark(i, 1);
  }
  for (const StatedFrequency& f : frequencies_) mark(f.position, f.tokens);
  equations_ = read_stated_equations(tokens_);
  for (const StatedEquation& e : equations_) mark(e.first, e.end - e.first);
  pairs_ = read_pairs(terms, tokens_);
  for (const StatedPair& p : pairs_) {
    // "rises from 0.75 to 0.8": the second value of a move is the level it reaches.
    for (StatedNumber& n : numbers_) n.new_level = n.new_level || (p.moves && n.position == p.second);
    if (p.first == p.second) continue;  // "stays at 10": no joining words
    const std::size_t first = std::min(p.first, p.second), last = std::max(p.first, p.second);
    // "and", "to", "instead of", "cups rather than"
    mark(value_end(tokens_, first), last - value_end(tokens_, first));
  }
  asked_ = read_asked_phrase(terms, tokens_, claimed);
  classes_ = classify_words(terms, tokens_, timings_, set_aside);
}

const StatedNumber* QuestionView::number_at(std::size_t position) const {
  const auto n = std::ranges::find(numbers_, position, &StatedNumber::position);
  return n == numbers_.end() ? nullptr : &*n;
}

bool in_brackets_describing_a_value(const QuestionView& view, const WordLedger& ledger, std::size_t i) {
  const auto tokens = view.tokens();
  std::size_t open = i;
  while (open > 0 && !is_symbol(tokens[open - 1], "(")) {
    if (is_symbol(tokens[open - 1], ")")) return false;
    --open;
  }
  if (open < 2) return false;
  for (std::size_t k = open; k < tokens.size() && !is_symbol(tokens[k], ")"); ++k) {
    if (ends_sentence(tokens[k]) || tokens[k].text == "per" || view.classes_of(k) != 0) return false;
  }
  const WordRole before = ledger.role_of(open - 2);
  return before == WordRole::Value || before == WordRole::Unit || before == WordRole::Period;
}

}  // namespace ov::ask
