#include "ask/digit_groups.h"

#include <string>
#include <string_view>

#include "ask/written_amounts.h"

namespace ov::ask {
namespace {

// The digits of a number token without its sign.
std::string_view unsigned_digits(const QuestionToken& t) {
  std::string_view digits = t.source;
  if (digits.starts_with('-') || digits.starts_with('+')) digits.remove_prefix(1);
  return digits;
}

// "0" to "999", signed or not, with no fraction or exponent: may start a grouped number,
// whose sign then belongs to the whole number ("-2,500" is -2500, not -2 and 500). "00" and
// "012" start none.
bool leads_group(const QuestionToken& t) {
  const std::string_view digits = unsigned_digits(t);
  return t.kind == TokenKind::Number && all_digits(digits) && digits.size() <= 3 &&
         (digits.size() == 1 || digits[0] != '0');
}

// Three digits after a comma written close, optionally with a fraction: "234", "567.89".
bool is_group(const QuestionToken& t) {
  if (t.kind != TokenKind::Number || t.space_before) return false;
  const std::string_view s = t.source;
  const std::size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  return whole.size() == 3 && all_digits(whole) && (dot == std::string_view::npos || all_digits(s.substr(dot + 1)));
}

bool comma_at(std::span<const QuestionToken> tokens, std::size_t k) {
  return k < tokens.size() && is_symbol(tokens[k], ",") && !tokens[k].space_before;
}

double read_digits(const QuestionToken& first, std::string_view more) {
  return read_decimal(first.source + std::string(more));
}

// "7,5 %", "0,075": the comma of a decimal, where the run is no list ("0,1,2").
std::optional<DigitRun> decimal_comma_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                         std::size_t i) {
  if (!comma_at(tokens, i + 1) || !is_number(tokens, i + 2) || tokens[i + 2].space_before) return std::nullopt;
  const std::string_view fraction = tokens[i + 2].source;
  // "1,2,3" is a list; in "2 %, 2,5 %" the comma before with a space after it parts the items.
  const bool listed_close = i > 0 && is_symbol(tokens[i - 1], ",") && !tokens[i].space_before;
  if (!all_digits(fraction) || comma_at(tokens, i + 3) || listed_close) {
    return std::nullopt;
  }
  const bool after_zero = unsigned_digits(tokens[i]) == "0";
  const bool percent_after = percent_follows(tokens, i + 2) || rate_follows(terms, tokens, i + 3);
  const bool of_a_percent = fraction.size() <= 2 && percent_after;
  if (!after_zero && !of_a_percent) return std::nullopt;
  return DigitRun{read_digits(tokens[i], "." + std::string(fraction)), 2, false};
}

// "250 000", "1 250 000": groups of three digits set apart by spaces, where no number stands
// right before or after the run ("year 3 250" is no such run). Runs of three digits each, and
// runs after a comma, read as one number only where a group opens with 0: "100 200 300" and
// "-500, 200 300" may be lists.
std::optional<DigitRun> space_groups_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                        std::size_t i) {
  if (unsigned_digits(tokens[i]).starts_with('0')) return std::nullopt;
  if (i > 0 && (is_number(tokens, i - 1) || terms.period_at(tokens, i - 1) != Period::None ||
                word_at(tokens, i - 1, "number"))) {
    return std::nullopt;
  }
  std::string more;
  std::size_t j = i;
  while (is_number(tokens, j + 1) && tokens[j + 1].space_before && tokens[j + 1].source.size() == 3 &&
         all_digits(tokens[j + 1].source)) {
    more += tokens[++j].source;
  }
  if (j == i || is_number(tokens, j + 1)) return std::nullopt;
  // Within a list ("15 000, 17 000") only a group that opens with 0 tells thousands from items.
  bool opens_with_zero = false;
  for (std::size_t k = 0; k < more.size(); k += 3) opens_with_zero = opens_with_zero || more[k] == '0';
  const bool in_a_list = i > 0 && is_symbol(tokens[i - 1], ",");
  if ((unsigned_digits(tokens[i]).size() == 3 || in_a_list) && !opens_with_zero) return std::nullopt;
  return DigitRun{read_digits(tokens[i], more), j - i, true};
}

// "1,50,000", "12,34,56,789": thousands and then groups of two digits (lakhs, crores), as
// South Asia writes them: one or two digits, one or more pairs, and a last group of three.
std::optional<DigitRun> lakh_groups_at(std::span<const QuestionToken> tokens, std::size_t i) {
  if (unsigned_digits(tokens[i]).size() > 2) return std::nullopt;
  std::string more;
  std::size_t j = i;
  const auto pair_at = [&](std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Number && !tokens[k].space_before &&
           tokens[k].source.size() == 2 && all_digits(tokens[k].source);
  };
  while (comma_at(tokens, j + 1) && pair_at(j + 2)) {
    more += tokens[j + 2].source;
    j += 2;
  }
  if (j == i || !comma_at(tokens, j + 1) || j + 2 >= tokens.size() || !is_group(tokens[j + 2])) return std::nullopt;
  more += tokens[j + 2].source;
  j += 2;
  // "1,20,300,4" is a list; in "1,00,000, 2" a blank parts the items.
  if (comma_at(tokens, j + 1) && is_number(tokens, j + 2) && !tokens[j + 2].space_before) return std::nullopt;
  return DigitRun{read_digits(tokens[i], more), j - i, true};
}

}  // namespace

std::optional<DigitRun> digit_run_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  if (!leads_group(tokens[i])) return std::nullopt;
  if (const auto decimal = decimal_comma_at(terms, tokens, i)) return decimal;
  std::string more;
  std::size_t j = i;
  // A group with a fraction ends the number: "1,234.50".
  while (comma_at(tokens, j + 1) && j + 2 < tokens.size() && is_group(tokens[j + 2]) &&
         more.find('.') == std::string::npos) {
    more += tokens[j + 2].source;
    j += 2;
  }
  if (j > i) return DigitRun{read_digits(tokens[i], more), j - i, true};
  if (const auto lakhs = lakh_groups_at(tokens, i)) return lakhs;
  return space_groups_at(terms, tokens, i);
}

}  // namespace ov::ask
