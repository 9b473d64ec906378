#include "ask/written_amounts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "ask/reading.h"
#include "ask/amounts_as_said.h"
#include "ask/digit_groups.h"
#include "ask/spelled_numbers.h"
#include "json/json.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The factor of a scale after a number ("million", or "k" touching it, or after a number in
// words: "twelve k"). Where the number is money, a scale's letters are read in either case:
// "$800m" is never metres.
double magnitude(const ReaderTerms& terms, const QuestionToken& t, bool money, bool after_words = false) {
  if (t.kind != TokenKind::Word) return 0;
  if (const auto word = terms.scales.find(t.text); word != terms.scales.end()) return word->second;
  if (const auto group = terms.count_words.group_of(t.text)) return *group;  // "3 hundred", "2 dozen"
  if (t.space_before && !after_words) return 0;
  if (const auto letters = terms.attached_scales.find(t.source); letters != terms.attached_scales.end()) {
    return letters->second;
  }
  if (!money) return 0;
  for (const auto& [letters, factor] : terms.attached_scales) {
    if (unicode::to_lower(letters) == t.text) return factor;
  }
  return 0;
}

// Whether the question writes a scale after some number, "300k" or "2 million": a scale's
// letters in either case then scale every amount it writes ("1.2m" beside "300k").
bool writes_scaled_amounts(const ReaderTerms& terms, std::span<const QuestionToken> tokens) {
  return std::ranges::adjacent_find(tokens, [&](const QuestionToken& number, const QuestionToken& scale) {
           return number.kind == TokenKind::Number && magnitude(terms, scale, false) != 0;
         }) != tokens.end();
}

// "30, 42 and 55 thousand", "30 42 and 55 thousand", "from 42 to 55 thousand", "4, 6, 9mm": a
// scale after the last of a run or a range of numbers written alike scales them all, unless one is
// that large already ("2bn and 4 mn"); a run parted by commas alone holds three numbers at least.
// `folded` ends with the run, `last` is the number the scale follows.
void scale_the_run_before(FoldedAmounts& folded, double factor, bool money, double last) {
  constexpr std::size_t kLeastCommaRun = 2;  // items before the last
  constexpr double kRangeRatio = 10;  // "from 800 to 1.2 million" are no ends written alike
  std::vector<QuestionToken>& out = folded.tokens;
  std::size_t k = out.size();
  const auto word_before = [&](std::size_t at, std::string_view word) {
    return at > 0 && out[at - 1].kind == TokenKind::Word && out[at - 1].text == word;
  };
  // An item written in words or bare digits: "600k" before "1.1M" has its own scale.
  const auto item_before = [&](std::size_t at) {
    if (at == 0) return false;
    const QuestionToken& item = out[at - 1];
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const bool bare = std::ranges::none_of(item.written, digit) || digit(item.written.back());
    return item.kind == TokenKind::Number && folded.money[at - 1] == money && bare && std::fabs(item.number) < factor;
  };
  // "from 42 to 55 thousand": the range's first end.
  const auto alike = [&](double first) {
    return std::fabs(first) * kRangeRatio >= std::fabs(last) && std::fabs(last) * kRangeRatio >= std::fabs(first);
  };
  if (word_before(k, "to") && item_before(k - 1) && word_before(k - 2, "from") && alike(out[k - 2].number)) {
    out[k - 2].number *= factor;
    out[k - 2].text = out[k - 2].source = number_text(out[k - 2].number);
    return;
  }
  const bool and_before = word_before(k, "and");
  if (!and_before && !(k > 0 && out[k - 1].source == "," && item_before(k - 1))) return;
  --k;
  if (and_before && k > 0 && out[k - 1].source == ",") --k;  // "30, 42, and 55 thousand"
  std::vector<std::size_t> items;
  std::optional<bool> by_commas;  // the items are all parted alike: by commas, or by blanks alone
  while (item_before(k)) {
    items.push_back(--k);
    const bool comma = k > 0 && out[k - 1].source == ",";
    if (by_commas.value_or(comma) != comma || !(comma ? item_before(k - 1) : item_before(k))) break;
    by_commas = comma;
    if (comma) --k;
  }
  if (!and_before && (items.size() < kLeastCommaRun || by_commas == false)) return;
  for (const std::size_t item : items) {
    out[item].number *= factor;
    out[item].text = out[item].source = number_text(out[item].number);
  }
}

// The factor of the scale's letters opening a hyphenated word ("k-face" of "$1k-face"), and the word after.
std::optional<std::pair<double, QuestionToken>> scale_before_hyphen(const ReaderTerms& terms, const QuestionToken& t,
                                                                    bool money) {
  const std::size_t hyphen = t.source.find('-');
  if (t.kind != TokenKind::Word || t.space_before || hyphen == std::string::npos || hyphen + 1 >= t.source.size()) {
    return std::nullopt;
  }
  const QuestionToken letters{t.text.substr(0, hyphen), t.source.substr(0, hyphen), NAN, false, TokenKind::Word};
  const double factor = magnitude(terms, letters, money);
  if (factor == 0) return std::nullopt;
  return std::pair{factor, QuestionToken{t.text.substr(hyphen + 1), t.source.substr(hyphen + 1), NAN, false,
                                         TokenKind::Word}};
}

// "1/3": a fraction of whole numbers read as one number; not "50/50" (a split) nor "12/31/2024".
std::optional<double> fraction_at(std::span<const QuestionToken> tokens, std::size_t i) {
  if (i + 2 >= tokens.size() || !is_whole(tokens[i]) || tokens[i + 1].source != "/" ||
      tokens[i + 1].space_before || !is_whole(tokens[i + 2]) || tokens[i + 2].space_before) {
    return std::nullopt;
  }
  const double numerator = tokens[i].number, denominator = tokens[i + 2].number;
  if (denominator == 0 || numerator + denominator == 100) return std::nullopt;
  if (i + 3 < tokens.size() && tokens[i + 3].source == "/") return std::nullopt;
  if (i > 0 && tokens[i - 1].source == "/" && !tokens[i].space_before) return std::nullopt;
  return numerator / denominator;
}

// How many tokens after a number state it as a share of a whole ("out of 5", "per thousand"), and that whole.
std::optional<std::pair<std::size_t, double>> share_of_whole(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                                              std::size_t i) {
  if (word_at(tokens, i, "per")) {
    // "per hundred", "per thousand": a group or scale word names the whole.
    const std::string_view word = word_text(tokens, i + 1);
    std::optional<double> whole = terms.count_words.group_of(word);
    const auto scale = terms.scales.find(std::string(word));
    if (!whole && scale != terms.scales.end()) whole = scale->second;
    constexpr double kLeastWhole = 100;  // "per dozen" prices a group, it is no share
    if (whole && *whole >= kLeastWhole) return std::pair{std::size_t{2}, *whole};
  }
  std::size_t k = i + 2;
  const bool joins = word_among(tokens, i, {"for", "of", "in"});
  if (word_at(tokens, i, "out") && word_at(tokens, i + 1, "of")) {
    if (terms.says_each(tokens, k)) ++k;
  } else if (!joins || !terms.says_each(tokens, i + 1)) {
    return std::nullopt;
  }
  if (k >= tokens.size() || tokens[k].kind != TokenKind::Number || !(tokens[k].number > 0)) return std::nullopt;
  return std::pair{k + 1 - i, tokens[k].number};
}

// The small coin of money the word at i names ("cents"), if any.
const ReaderTerms::MoneyPart* money_part_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                            std::size_t i) {
  return money_named_at(terms, tokens, i, &ReaderTerms::MoneyPart::parts);
}

// The money whose unit the word at i names ("dollars"), if any.
const ReaderTerms::MoneyPart* money_whole_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                             std::size_t i) {
  return money_named_at(terms, tokens, i, &ReaderTerms::MoneyPart::wholes);
}

// A part of a whole spelled out from token i ("two-thirds") and what it is a part of, if said.
struct SpelledPart {
  double value = 0;
  bool ordinal = false;      // its name is an ordinal ending its token: "third", not "half"
  std::size_t end = 0;       // the token after its name, or after "of a" before a rate
  bool of_a_point = false;   // a part of a percentage point, read up to `end`
  bool of_a_rate = false;    // a part of the rate written from `end`
  bool of_a_period = false;  // a span of time: `end` is its period's word, read as written
  bool of_a_scale = false;   // an amount: "half a million", read up to `end`
};

std::optional<SpelledPart> spelled_part(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  constexpr std::size_t kMostTokens = 6;
  if (tokens[i].kind != TokenKind::Word) return std::nullopt;
  // The words from i with the token after each: "two-thirds" is two words of one token.
  std::vector<std::string> words = split_pieces(tokens[i].text, '-');
  std::vector<std::size_t> after(words.size(), i + 1);
  for (std::size_t k = i + 1; k < tokens.size() && k < i + kMostTokens && tokens[k].kind == TokenKind::Word; ++k) {
    words.push_back(tokens[k].text);
    after.push_back(k + 1);
  }
  std::size_t w = 0;
  double count = 1;
  if (const auto written = terms.count_words.value_of(words[0]); written && *written >= 1 && *written <= 9 && words.size() > 1) {
    count = *written;
    w = 1;
  }
  std::string_view name = words[w];
  if ((count > 1) != name.ends_with('s')) return std::nullopt;
  if (count > 1) name.remove_suffix(1);
  SpelledPart part;
  const std::int64_t parts = parts_named(terms, name);
  const bool ordinal = parts >= 3 && name != "quarter";
  // "one third", never "two-thirds-majority": an ordinal's name ends its token.
  part.ordinal = ordinal && (w + 1 == words.size() || after[w + 1] != after[w]);
  if (parts == 0 || (w == 0 && ordinal)) return std::nullopt;
  part.value = count / static_cast<double>(parts);
  part.end = after[w];
  std::size_t k = w + 1;
  if (k < words.size() && words[k] == "of") ++k;
  const bool a = k < words.size() && words[k] == "a";
  if (a) ++k;
  // "point" alone is too common a word to name one.
  part.of_a_point = k < words.size() && terms.point_words.contains(words[k]);
  part.of_a_rate = a && !part.of_a_point && percent_words_at(terms, tokens, after[k - 1]).tokens > 0;
  part.of_a_period = !part.of_a_point && k < words.size() && after[k] != after[w] &&
                     terms.period_at(tokens, after[k] - 1) != Period::None;
  if (part.of_a_point || part.of_a_rate) part.end = part.of_a_point ? after[k] : after[k - 1];
  if (part.of_a_period) part.end = after[k] - 1;
  // "half a million", "a quarter of a billion", "half a dozen".
  if (k < words.size() && after[k] != after[w] && !part.of_a_point) {
    std::optional<double> factor = terms.count_words.group_of(words[k]);
    if (const auto scale = terms.scales.find(words[k]); scale != terms.scales.end()) factor = scale->second;
    if (factor) {
      part.value *= *factor;
      part.of_a_scale = true;
      part.end = after[k];
    }
  }
  return part;
}

// Whether a count of times ends right before token k: "twice", "4 times", "three times".
bool says_times_before(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t k) {
  if (k == 0) return false;
  const std::string_view word = word_text(tokens, k - 1);
  return terms.count_words.times_of(word).has_value() || terms.times_words.contains(std::string(word));
}

// A span of time spelled out ("five years") or a count of two or more joined to what it counts
// ("a three-step tree"), pushed to `out` with `i` moved past its words; false for any other word.
bool fold_spelled_span(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t& i,
                       FoldedAmounts& out) {
  const QuestionToken& t = tokens[i];
  const auto number_token = [&](double value, bool spelled) {
    out.push({number_text(value), number_text(value), value, t.space_before, TokenKind::Number}, spelled);
  };
  const auto period_at = [&](std::size_t k) { return terms.period_at(tokens, k) != Period::None; };
  // "a year and a half", "two years and a quarter": the part of one after the period is the count's.
  const std::optional<SpelledNumber> numeral = t.kind == TokenKind::Word && !word_among(tokens, i, {"a", "an"})
                                                 ? spelled_number_at(terms, tokens, i)
                                                 : std::nullopt;
  const std::optional<double> whole = is_whole(t) || word_among(tokens, i, {"a", "an"})
                                          ? std::optional<double>(is_whole(t) ? t.number : 1)
                                          : numeral ? std::optional<double>(numeral->value) : std::nullopt;
  const std::size_t period = i + (numeral ? numeral->tokens : 1);
  if (whole && period_at(period)) {
    if (const std::optional<SpelledNumber> of_one = part_of_one_at(terms, tokens, period + 1)) {
      number_token(*whole + of_one->value, true);
      out.push(tokens[period]);
      i = period + of_one->tokens;
      return true;
    }
  }
  // "a year of rent": one period of what follows; "a quarter of the year" is a part of one.
  if (t.text == "a" && period_at(i + 1) && word_at(tokens, i + 2, "of") && substance_at(tokens, i + 3)) {
    number_token(1, false);
    return true;
  }
  // "in a year", "over a decade": a span of one period, never one that counts others in it
  // ("twice in a year", "52 weeks in a year") nor a part of something ("on a quarter of a million").
  const auto opens_a_span = [&](std::size_t k) {
    return terms.prepositions.contains(tokens[k].text) || terms.span_openers.contains(tokens[k].text);
  };
  // "every month for a year" spans a year: periods counted in another are written as a count or plural.
  const auto counts_periods_in = [&](std::size_t k) {
    return period_at(k) && (is_plural(tokens[k].text) || (k > 0 && tokens[k - 1].kind == TokenKind::Number));
  };
  if (word_among(tokens, i, {"a", "an"}) && period_at(i + 1) && i > 0 && opens_a_span(i - 1) &&
      !says_times_before(terms, tokens, i - 1) && !(i >= 2 && counts_periods_in(i - 2)) &&
      !word_at(tokens, i + 2, "of")) {
    number_token(1, true);
    return true;
  }
  // "nine payments", "two and a half years": a count in words is a number; "one" only before a
  // period or after one it numbers among others ("in year one, ... in year two"), not in "which one".
  if (const auto count = spelled_number_at(terms, tokens, i)) {
    const bool before_period = period_at(i + count->tokens);
    // "in year one, ... in year two": the first of periods numbered one by one.
    const auto numbered_again = [&] {
      for (std::size_t k = i + 1; k + 1 < tokens.size(); ++k) {
        const bool numbered = tokens[k + 1].kind == TokenKind::Number || spelled_number_at(terms, tokens, k + 1);
        if (tokens[k].text == tokens[i - 1].text && numbered) return true;
      }
      return false;
    };
    // "in years two to six": the first of a range of numbered periods.
    const auto ranges_on = [&] {
      const std::size_t to = i + count->tokens;
      return word_among(tokens, to, {"through", "thru", "to"}) && to + 1 < tokens.size() &&
             (tokens[to + 1].kind == TokenKind::Number || spelled_number_at(terms, tokens, to + 1));
    };
    const bool numbers_a_period =
        i > 0 && period_at(i - 1) && !word_at(tokens, i + count->tokens, "of") && (numbered_again() || ranges_on());
    // "the two correlate", "both of the three": after a determiner a count stands for the
    // things it counts unless their noun follows ("the two projects").
    const std::string_view noun = word_text(tokens, i + count->tokens);
    const bool pronoun = is_one_of(word_text(tokens, i - 1), kPointingBack) && !before_period &&
                         !(!is_stop_word(noun) && is_plural(noun));
    // "fifteen thousand", "fifty cents": read with their scale, percent or coin.
    const std::size_t after = i + count->tokens;
    const bool scaled = after < tokens.size() &&
                        (magnitude(terms, tokens[after], false, true) != 0 || rate_follows(terms, tokens, after) ||
                         money_part_at(terms, tokens, after) || money_whole_at(terms, tokens, after));
    const bool several_words = count->tokens > 1;
    // "one, two, three and four", "one two three": a list said in words may open with one.
    const auto number_at = [&](std::size_t k) {
      return k < tokens.size() && (tokens[k].kind == TokenKind::Number || spelled_number_at(terms, tokens, k));
    };
    const bool opens_a_list = number_at(after) || (is_symbol(tokens[std::min(after, tokens.size() - 1)], ",") &&
                                                   after < tokens.size() && number_at(after + 1));
    if (!pronoun && !scaled &&
        (several_words || count->value >= 2 ||
         (count->value == 1 && (before_period || opens_a_list || numbers_a_period)))) {
      // "one, two and five thousand": a scale word closing the last numeral of a run scales them all.
      const auto scale = terms.scales.find(std::string(word_text(tokens, after - 1)));
      if (several_words && scale != terms.scales.end()) {
        scale_the_run_before(out, scale->second, false, count->value / scale->second);
      }
      // A span in words points at its input less surely than one in digits.
      number_token(count->value, before_period);
      i += count->tokens - 1;
      return true;
    }
  }
  const std::size_t dash = t.text.rfind('-');
  // "twenty-fourth" is one ordinal, no count of fourths; "six-monthly" one frequency.
  if (dash == std::string::npos || terms.ordinal_of(t.text) != 0 || terms.count_per_year(t.text)) return false;
  const std::string noun = t.text.substr(dash + 1);
  const auto value = terms.count_words.value_of(std::string_view(t.text).substr(0, dash));
  // "zero-coupon", "one-off" and "one-time" describe a thing: they count nothing.
  const bool counts = terms.period_of_word(noun) != Period::None || (value && *value >= 2 && !terms.count_words.value_of(noun));
  if (!value || !counts || noun.empty() || !std::isalpha(static_cast<unsigned char>(noun[0]))) return false;
  number_token(*value, true);
  out.push({"-", "-", NAN, false, TokenKind::Symbol});
  out.push({noun, t.source.substr(t.source.size() - noun.size()), NAN, false, TokenKind::Word});
  return true;
}

// A minus sign that signs the amount after it ("-$1,000"), never one between two numbers.
bool signs_an_amount(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  if (tokens[i].kind != TokenKind::Symbol || tokens[i].source != "-" || i + 2 >= tokens.size()) return false;
  if (!is_currency_sign(terms, tokens[i + 1]) || tokens[i + 1].space_before) return false;
  if (tokens[i + 2].kind != TokenKind::Number || tokens[i + 2].space_before) return false;
  if (i == 0 || tokens[i].space_before) return true;
  return tokens[i - 1].kind == TokenKind::Symbol &&
         std::string_view("(,:=;[").find(tokens[i - 1].source) != std::string::npos;
}

}  // namespace

bool rate_follows(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  return percent_words_at(terms, tokens, i).tokens > 0;
}

FoldedAmounts fold_amounts(std::span<const QuestionToken> tokens, const ReaderTerms& terms) {
  FoldedAmounts folded;
  folded.tokens.reserve(tokens.size());
  bool negated = false;  // a minus sign written before the currency sign: "-$1,000"
  const bool amounts_scaled = writes_scaled_amounts(terms, tokens);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    folded.read_up_to(tokens, i);
    const QuestionToken& t = tokens[i];
    if (signs_an_amount(terms, tokens, i)) {
      negated = true;
      continue;
    }
    // "payment no. 3" (no negation) and "installment #1": the word "number" in short.
    const bool no_dot = word_at(tokens, i, "no") && i + 2 < tokens.size() && tokens[i + 1].source == "." &&
                        !tokens[i + 1].space_before && tokens[i + 2].kind == TokenKind::Number;
    if (no_dot || (t.source == "#" && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Number &&
                   !tokens[i + 1].space_before)) {
      folded.push({"number", "number", NAN, t.space_before, TokenKind::Word});
      i += no_dot ? 1 : 0;
      continue;
    }
    if (is_currency_sign(terms, t) && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Number) {
      continue;
    }
    // A numeral not read whole is no value, nor is any part of it: its words stay as written.
    if (const std::optional<std::size_t> end = unread_numeral_end(terms, tokens, i)) {
      std::string written;
      for (; i < *end; ++i) {
        written += (written.empty() ? "" : " ") + tokens[i].source;
        folded.push(tokens[i]);
      }
      folded.unread_numerals.push_back(std::move(written));
      --i;
      continue;
    }
    const std::optional<SpelledPart> part = spelled_part(terms, tokens, i);
    // "a quarter point", "half a year": the part as a number; a part of a rate is read before its words.
    if (part && (part->of_a_point || part->of_a_period || part->of_a_scale || (part->ordinal && !part->of_a_rate))) {
      folded.push({number_text(part->value), number_text(part->value), part->value, t.space_before, TokenKind::Number},
                  part->of_a_period);
      if (part->of_a_point) folded.push({"%", "%", NAN, false, TokenKind::Symbol});
      i = part->end - 1;
      continue;
    }
    if ((t.kind == TokenKind::Word || is_whole(t)) && fold_spelled_span(terms, tokens, i, folded)) continue;
    QuestionToken number = t;
    bool changed = false;
    // The number now reads `value`, and takes `taken` more tokens.
    const auto fold = [&](double value, std::size_t taken) {
      number.number = value;
      i += taken;
      changed = true;
    };
    const std::size_t start = i;
    std::optional<double> counted;
    if (part && part->of_a_rate) {
      counted = part->value;
      i = part->end - 1;
    } else if (const auto numeral = spelled_number_at(terms, tokens, i)) {
      // "six and a half percent", "fifty cents", "one dollar": a number in words before a rate or
      // money is an amount.
      const std::size_t after = i + numeral->tokens;
      if (rate_follows(terms, tokens, after) || money_part_at(terms, tokens, after) ||
          money_whole_at(terms, tokens, after) ||
          (after < tokens.size() && magnitude(terms, tokens[after], false, true) != 0)) {
        counted = numeral->value;
        i = after - 1;
      }
    }
    if (t.kind != TokenKind::Number && !counted) {
      folded.push(t);
      continue;
    }
    if (counted) {
      number.kind = TokenKind::Number;
      fold(*counted, 0);
    }
    const bool money = start > 0 && is_currency_sign(terms, tokens[start - 1]);
    const bool scaled_as_money = money || amounts_scaled || t.source.find('.') != std::string::npos;
    if (money) number.space_before = tokens[start - 1].space_before;
    const bool negative = money && negated;
    if (negative) number.space_before = tokens[start - 2].space_before;
    negated = false;
    // "3 1/2 years": a whole number and a fraction after it are one number.
    if (is_whole(t) && i + 1 < tokens.size() && tokens[i + 1].space_before) {
      if (const auto part = fraction_at(tokens, i + 1); part && *part < 1) fold(number.number + *part, 3);
    }
    if (const auto fraction = changed ? std::nullopt : fraction_at(tokens, i)) fold(*fraction, 2);
    bool grouped = false;
    if (const std::optional<DigitRun> run = digit_run_at(terms, tokens, i)) {
      fold(run->value, run->taken);
      grouped = run->grouped;
    }
    std::optional<QuestionToken> word_after_scale;  // "face" of "1k-face"
    if (i + 1 < tokens.size()) {
      if (const double factor = magnitude(terms, tokens[i + 1], scaled_as_money, counted.has_value()); factor != 0) {
        const bool said_in_words = terms.scales.contains(tokens[i + 1].text);
        scale_the_run_before(folded, factor, money, number.number);
        fold(number.number * factor, 1);
        double unit = factor;
        // "3 hundred thousand": a larger scale word after a group scales the whole.
        if (const auto larger = terms.scales.find(std::string(word_text(tokens, i + 1)));
            larger != terms.scales.end() && larger->second > factor) {
          fold(number.number * larger->second, 1);
          unit = larger->second;
        }
        // "2 million 400 thousand", "1 crore 20 lakh": a whole number of a smaller scale right
        // after, less than one of the scale before it, adds to the amount ("3 million and 2
        // thousand" may be two).
        while (said_in_words) {
          const std::size_t j = i + 1;
          if (j + 1 >= tokens.size() || !is_whole(tokens[j]) || !tokens[j].space_before) break;
          const auto smaller = terms.scales.find(std::string(word_text(tokens, j + 1)));
          if (smaller == terms.scales.end() || tokens[j].number * smaller->second >= unit) break;
          fold(number.number + tokens[j].number * smaller->second, j + 1 - i);
          unit = smaller->second;
        }
      } else if (auto scaled = scale_before_hyphen(terms, tokens[i + 1], scaled_as_money)) {
        word_after_scale = std::move(scaled->second);
        fold(number.number * scaled->first, 1);
      }
    }
    // "20 cents" of a dollar.
    if (const auto* part = money_part_at(terms, tokens, i + 1)) fold(number.number / part->per_whole, 1);
    // "8 out of every 100", "3 per thousand": a share of the whole.
    if (const auto share = share_of_whole(terms, tokens, i + 1)) fold(number.number / share->second, share->first);
    // Basis points and the word "percent" read as the percent sign: 50 bp is 0.5%.
    PercentWords percent = percent_words_at(terms, tokens, i + 1);
    // "rose by 1 point", "fell 2 points": after a word of change a point is a percentage point.
    if (percent.tokens == 0 && i + 1 < tokens.size() && terms.point_words.contains(tokens[i + 1].text) &&
        change_word_before(terms, tokens, i)) {
      percent = {1, 1};
    }
    if (percent.tokens > 0 && percent.per_percent != 1) fold(number.number / percent.per_percent, 0);
    if (negative) fold(-number.number, 0);
    if (changed) number.source = number.text = number_text(number.number);
    folded.push(std::move(number), false, money, grouped);
    if (percent.tokens > 0) {
      folded.push({"%", "%", NAN, false, TokenKind::Symbol});
      i += percent.tokens;
    }
    if (word_after_scale) {
      folded.push({"-", "-", NAN, false, TokenKind::Symbol});
      folded.push(std::move(*word_after_scale));
    }
  }
  folded.read_up_to(tokens, tokens.size());
  rewrite_as_said(terms, folded);
  return folded;
}

void FoldedAmounts::read_up_to(std::span<const QuestionToken> read, std::size_t end) {
  if (written_pushed_ == tokens.size() || written_from_ >= end) return;
  const std::span<const QuestionToken> words = read.subspan(written_from_, end - written_from_);
  std::string text = written_text(words.front());
  for (std::size_t k = 1; k < words.size(); ++k) {
    // Words read from the same written word ("seven-and-a-half") show it once.
    if (same_written_words(words[k - 1], words[k])) continue;
    text += (words[k].space_before ? " " : "") + written_text(words[k]);
  }
  for (std::size_t k = written_pushed_; k < tokens.size(); ++k) {
    tokens[k].written_first = words.front().written_first;
    tokens[k].written_end = words.back().written_end;
    tokens[k].written = text;
  }
  written_pushed_ = tokens.size();
  written_from_ = end;
}

std::optional<std::size_t> change_word_before(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                              std::size_t p) {
  const bool by = p > 0 && tokens[p - 1].text == "by";
  const std::size_t q = by ? p - 1 : p;
  if (q == 0 || tokens[q - 1].kind != TokenKind::Word) return std::nullopt;
  const std::string word = normalize_word(tokens[q - 1].text);
  // "grew by 8,000": a word of becoming before "by" says a change too.
  if (terms.is_change_word(word) || (by && terms.says_becoming(word))) return q - 1;
  if (!by) return std::nullopt;
  // "lifts its outlays on roads and schools by 9 billion": the verb of change before what it
  // changes, with only words between.
  constexpr std::size_t kObjectWords = 8;
  for (std::size_t k = q - 1; k > 0 && q - k <= kObjectWords && tokens[k - 1].kind == TokenKind::Word; --k) {
    if (tokens[k - 1].text == "by") return std::nullopt;
    if (terms.is_change_word(normalize_word(tokens[k - 1].text))) return k - 1;
  }
  return std::nullopt;
}

std::string number_text(double x) {
  if (std::fabs(x) < 1e15 && x == std::trunc(x)) return std::to_string(static_cast<long long>(x));
  return std::string(*json::Value::from_double(x).number_text());
}

}  // namespace ov::ask
