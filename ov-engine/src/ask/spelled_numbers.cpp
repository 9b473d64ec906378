#include "ask/spelled_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ask/reader_terms.h"
#include "json/json.h"

namespace ov::ask {
namespace {

// "of" joins a count to a number or a noun after it ("a couple of years"); before a determiner
// or a pronoun it names what the count is taken from ("a couple of them") and stays.
bool of_joins_noun(std::span<const QuestionToken> tokens, std::size_t of) {
  return word_at(tokens, of, "of") && of + 1 < tokens.size() &&
         (tokens[of + 1].kind == TokenKind::Number || substance_at(tokens, of + 1));
}

// A group of a hundred or more takes a smaller count after it ("a hundred and five"); a smaller
// group only multiplies ("two dozen").
constexpr double kLeastAddingGroup = 100;

// A part read so far and the token after it.
struct Part {
  double value = 0;
  std::size_t end = 0;
};

// Reads the grammar of a numeral over the tokens; each step returns the part read, or nothing.
class NumeralGrammar {
 public:
  NumeralGrammar(const ReaderTerms& terms, std::span<const QuestionToken> tokens)
      : terms_(terms), words_(terms.count_words), tokens_(tokens) {}

  std::optional<SpelledNumber> read(std::size_t i) const {
    if (i >= tokens_.size()) return std::nullopt;
    // "3 and a half": digits open a numeral only with the part of one after them.
    if (is_whole(tokens_[i])) {
      const std::optional<Part> part = part_of_one(i + 1);
      if (!part) return std::nullopt;
      return finish(i, scaled_chain({tokens_[i].number + part->value, part->end}));
    }
    if (tokens_[i].kind != TokenKind::Word) return std::nullopt;
    // "point four", said for 0.4; "this point two" and "one point" are no such decimal.
    const bool after_a_word_of_number =
        i > 0 && tokens_[i - 1].kind == TokenKind::Word &&
        (is_determiner(tokens_[i - 1].text) || words_.value_of(tokens_[i - 1].text).has_value());
    if (const auto decimals = after_a_word_of_number ? std::nullopt : decimals_at(i)) {
      return finish(i, {json::literal_to_double("0." + decimals->first).value_or(0), decimals->second});
    }
    const std::optional<Part> first = below_a_thousand(i, true);
    if (!first) return std::nullopt;
    Part whole = *first;
    // "three point two five": decimals spelled digit by digit, read as the decimal written.
    if (const std::optional<std::pair<std::string, std::size_t>> decimals = decimals_at(whole.end)) {
      const std::string written = std::to_string(static_cast<long long>(whole.value)) + "." + decimals->first;
      whole = {json::literal_to_double(written).value_or(whole.value), decimals->second};
    }
    return finish(i, scaled_chain(whole));
  }

  std::optional<SpelledNumber> part_of_one_from(std::size_t k) const {
    const std::optional<Part> part = part_of_one(k);
    if (!part) return std::nullopt;
    return SpelledNumber{part->value, part->end - k};
  }

 private:
  std::string_view word(std::size_t k) const { return word_text(tokens_, k); }

  // A digit spelled as a word: "zero" to "nine", never "twenty-four".
  std::optional<double> digit_at(std::size_t k) const {
    const std::optional<double> v = words_.value_of(word(k));
    return v && *v < 10 && word(k).find('-') == std::string_view::npos ? v : std::nullopt;
  }

  // "seven", "forty", "forty-two", "forty two".
  std::optional<Part> below_a_hundred(std::size_t k) const {
    const std::optional<double> v = words_.value_of(word(k));
    if (!v) return std::nullopt;
    const bool plain_ten = *v >= 20 && std::fmod(*v, 10) == 0 && word(k).find('-') == std::string_view::npos;
    if (const std::optional<double> unit = plain_ten ? digit_at(k + 1) : std::nullopt; unit && *unit >= 1) {
      return Part{*v + *unit, k + 2};
    }
    return Part{*v, k + 1};
  }

  // A scale said alone before a unit of money, as "a" before it would be: "thousand dollar face".
  bool bare_scale_of_money(std::size_t k) const {
    const std::string_view w = word(k);
    const bool scale = terms_.scales.contains(std::string(w)) || words_.group_of(w).value_or(0) >= kLeastAddingGroup;
    const bool counted_before =
        k > 0 && (tokens_[k - 1].kind == TokenKind::Number || words_.value_of(word(k - 1)) || scale_or_group(k - 1));
    return scale && !counted_before &&
           money_named_at(terms_, tokens_, k + 1, &ReaderTerms::MoneyPart::wholes) != nullptr;
  }

  // "six hundred and five", "a hundred", "twenty-five hundred", "two dozen", "a couple".
  std::optional<Part> below_a_thousand(std::size_t k, bool article_allowed) const {
    if (article_allowed && bare_scale_of_money(k)) return Part{*scale_or_group(k), k + 1};
    const bool article = article_allowed && word_among(tokens_, k, {"a", "an"});
    std::optional<Part> count = article ? Part{1, k + 1} : below_a_hundred(k);
    if (!count) return std::nullopt;
    const std::optional<double> group = words_.group_of(word(count->end));
    // "a million": the article counts one of the scale after it.
    if (article && !group && !terms_.scales.contains(std::string(word(count->end)))) return std::nullopt;
    if (!group) return count;
    Part out{count->value * *group, count->end + 1};
    if (*group < kLeastAddingGroup) {
      // "a couple hundred": a small group counts the hundreds after it.
      const std::optional<double> hundreds = words_.group_of(word(out.end));
      if (!hundreds || *hundreds < kLeastAddingGroup) return out;
      out = {out.value * *hundreds, out.end + 1};
    }
    const std::size_t rest = word_at(tokens_, out.end, "and") ? out.end + 1 : out.end;
    const std::optional<Part> more = below_a_hundred(rest);
    if (more && more->value >= 1 && !words_.group_of(word(more->end))) {
      out = {out.value + more->value, more->end};
    }
    return out;
  }

  // The digits of "point two five", "25", and the token after them.
  std::optional<std::pair<std::string, std::size_t>> decimals_at(std::size_t k) const {
    if (!terms_.point_words.contains(std::string(word(k))) || !digit_at(k + 1)) return std::nullopt;
    std::string digits;
    for (++k; digit_at(k); ++k) digits += static_cast<char>('0' + static_cast<int>(*digit_at(k)));
    return std::pair{digits, k};
  }

  // "and a half", "and three quarters", "and a third": the part of one after a whole number.
  std::optional<Part> part_of_one(std::size_t k) const {
    if (!word_at(tokens_, k, "and")) return std::nullopt;
    double count = 1;
    if (!word_among(tokens_, k + 1, {"a", "an", "one"})) {
      const std::optional<double> digit = digit_at(k + 1);
      if (!digit || *digit < 2) return std::nullopt;
      count = *digit;
    }
    std::string_view name = word(k + 2);
    // "three quarters", and before a percent or a scale "five and three quarter percent".
    const bool before_a_unit = percent_words_at(terms_, tokens_, k + 3).tokens > 0 || scale_at(k + 3).has_value();
    if (count > 1 && name.ends_with('s')) {
      name.remove_suffix(1);
    } else if (count > 1 && !before_a_unit) {
      return std::nullopt;
    }
    const std::int64_t parts = parts_named(terms_, name);
    if (parts == 0 || count >= static_cast<double>(parts)) return std::nullopt;
    return Part{count / static_cast<double>(parts), k + 3};
  }

  // The factor of a scale word: "thousand" 1000.
  std::optional<double> scale_at(std::size_t k) const {
    const auto scale = terms_.scales.find(std::string(word(k)));
    return scale == terms_.scales.end() ? std::nullopt : std::optional<double>(scale->second);
  }

  // The factor of a scale word or of a group word: "thousand" 1000, "hundred" 100.
  std::optional<double> scale_or_group(std::size_t k) const {
    const std::optional<double> scale = scale_at(k);
    return scale ? scale : words_.group_of(word(k));
  }

  // A part with the part of one after it: "one and a half".
  std::optional<Part> with_part_of_one(std::optional<Part> part) const {
    if (!part) return part;
    const std::optional<Part> of_one = part_of_one(part->end);
    if (of_one) return Part{part->value + of_one->value, of_one->end};
    return part;
  }

  // The scales chained downward after the first part: "one million two hundred thousand and five".
  Part scaled_chain(Part first) const {
    double total = 0;
    double last_scale = std::numeric_limits<double>::infinity();
    Part part = *with_part_of_one(first);
    for (;;) {
      const std::optional<double> scale = scale_at(part.end);
      if (!scale || *scale >= last_scale || !(part.value > 0)) break;
      total += part.value * *scale;
      last_scale = *scale;
      const std::size_t after_scale = part.end + 1;
      // "a million and a half": the part of one of the scale.
      if (const std::optional<Part> of_one = part_of_one(after_scale)) {
        return {total + of_one->value * *scale, of_one->end};
      }
      // "one point six billion and five hundred million": a scaled decimal is a whole amount,
      // and what follows it another.
      if (std::fmod(part.value, 1.0) != 0) return {total, after_scale};
      const bool and_between = word_at(tokens_, after_scale, "and");
      const std::size_t next = and_between ? after_scale + 1 : after_scale;
      const std::optional<Part> more = with_part_of_one(below_a_thousand(next, false));
      // "forty thousand and five years", "fifty thousand and six percent": a count of time or a
      // rate after "and" is a value of its own.
      const bool own_value = more && and_between &&
                             (terms_.period_at(tokens_, more->end) != Period::None ||
                              percent_words_at(terms_, tokens_, more->end).tokens > 0);
      if (!more || own_value) return {total, after_scale};
      // What follows belongs to this numeral only below the last scale: "a thousand and two
      // thousand" are two numerals.
      const std::optional<double> its_scale = scale_at(more->end);
      if (its_scale ? *its_scale >= last_scale : more->value >= last_scale) return {total, after_scale};
      part = *more;
    }
    return {total + part.value, part.end};
  }

  std::optional<SpelledNumber> finish(std::size_t i, Part whole) const {
    // "a couple of years": a final group word joins what it counts.
    if (whole.end > i + 1 && words_.group_of(word(whole.end - 1)) && of_joins_noun(tokens_, whole.end)) ++whole.end;
    return SpelledNumber{whole.value, whole.end - i};
  }

  const ReaderTerms& terms_;
  const CountWords& words_;
  std::span<const QuestionToken> tokens_;
};

}  // namespace

std::optional<double> CountWords::value_of(std::string_view word) const {
  const auto index_in = [](const std::vector<std::string>& table, std::string_view w) -> std::optional<double> {
    const auto found = std::find(table.begin(), table.end(), w);
    return found == table.end() ? std::nullopt : std::optional<double>(found - table.begin());
  };
  const std::size_t dash = word.find('-');
  const std::optional<double> ten = index_in(tens, word.substr(0, dash));
  if (dash == std::string_view::npos) return ten ? std::optional<double>(20 + 10 * *ten) : index_in(units, word);
  const std::optional<double> unit = index_in(units, word.substr(dash + 1));
  if (!ten || !unit || *unit < 1 || *unit > 9) return std::nullopt;
  return 20 + 10 * *ten + *unit;
}

std::optional<double> CountWords::times_of(std::string_view word) const {
  const auto found = times.find(std::string(word));
  return found == times.end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<double> CountWords::group_of(std::string_view word) const {
  const auto found = groups.find(std::string(word));
  return found == groups.end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<SpelledNumber> spelled_number_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                               std::size_t i) {
  return NumeralGrammar(terms, tokens).read(i);
}

std::optional<SpelledNumber> part_of_one_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                            std::size_t k) {
  return NumeralGrammar(terms, tokens).part_of_one_from(k);
}

std::optional<std::size_t> unread_numeral_end(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                              std::size_t i) {
  if (i >= tokens.size() || tokens[i].kind != TokenKind::Word) return std::nullopt;
  const std::optional<SpelledNumber> numeral = spelled_number_at(terms, tokens, i);
  if (!numeral) return std::nullopt;
  const CountWords& words = terms.count_words;
  const auto number_word = [&](std::size_t k) {
    const std::string_view w = word_text(tokens, k);
    return words.value_of(w) || words.group_of(w) || terms.scales.contains(std::string(w));
  };
  std::size_t end = i + numeral->tokens;
  if (!number_word(end)) return std::nullopt;
  // "three five six and eight": digits said one by one are each a numeral of their own, as a
  // list is read aloud; "twelve fifteen" or "thirty five fifty" may be one number said in parts.
  const auto digit = [&](std::size_t k) {
    const std::optional<double> v = words.value_of(word_text(tokens, k));
    return v && *v < 10 && word_text(tokens, k).find('-') == std::string_view::npos;
  };
  if (numeral->tokens == 1 && digit(i) && digit(end)) return std::nullopt;
  // "twelve thousand fifteen thousand": numerals each closed by a scale word are each whole,
  // as amounts are listed aloud.
  const auto closed_by_scale = [&](std::size_t from, const SpelledNumber& n) {
    return terms.scales.contains(std::string(word_text(tokens, from + n.tokens - 1)));
  };
  const std::optional<SpelledNumber> next = spelled_number_at(terms, tokens, end);
  if (closed_by_scale(i, *numeral) && next && closed_by_scale(end, *next)) return std::nullopt;
  while (number_word(end)) ++end;
  return end;
}

PercentWords percent_words_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  constexpr std::size_t kLongestPhrase = 4;
  std::vector<std::string> words;
  for (std::size_t k = i; k < tokens.size() && k < i + kLongestPhrase && tokens[k].kind == TokenKind::Word; ++k) {
    words.push_back(tokens[k].text);
  }
  for (const auto& [phrase, per_percent] : terms.percent_phrases) {
    if (const auto end = phrase_at(phrase, words, 0)) return {*end, per_percent};
  }
  return {};
}

std::int64_t parts_named(const ReaderTerms& terms, std::string_view name) {
  if (name == "half") return 2;
  if (name == "quarter") return 4;
  // "one second" is a moment, never a half.
  const std::int64_t ordinal = spelled_ordinal(terms, name);
  return ordinal >= 3 ? ordinal : 0;
}

std::int64_t spelled_ordinal(const ReaderTerms& terms, std::string_view word) {
  const auto listed = std::ranges::find(terms.ordinals, word);
  if (listed != terms.ordinals.end()) return listed - terms.ordinals.begin() + 1;
  const CountWords& words = terms.count_words;
  // "twenty-fourth": a ten and an ordinal below ten.
  if (const std::size_t dash = word.find('-'); dash != std::string_view::npos) {
    const std::optional<double> ten = words.value_of(word.substr(0, dash));
    const std::int64_t unit = spelled_ordinal(terms, word.substr(dash + 1));
    if (!ten || *ten < 20 || std::fmod(*ten, 10) != 0 || unit < 1 || unit > 9) return 0;
    return static_cast<std::int64_t>(*ten) + unit;
  }
  // "thirteenth", "thirtieth", "hundredth": a count word with an ordinal's ending, a final "y" written "ie".
  for (const std::string& suffix : terms.ordinal_suffixes) {
    if (word.size() <= suffix.size() || !word.ends_with(suffix)) continue;
    std::string stem(word.substr(0, word.size() - suffix.size()));
    if (stem.ends_with("ie")) stem.replace(stem.size() - 2, 2, "y");
    std::optional<double> value = words.value_of(stem);
    if (!value) value = words.group_of(stem);
    if (!value) {
      const auto scale = terms.scales.find(stem);
      if (scale != terms.scales.end()) value = scale->second;
    }
    if (value && *value >= 1 && stem.find('-') == std::string::npos) return static_cast<std::int64_t>(*value);
  }
  return 0;
}

}  // namespace ov::ask
