/*
 * Reads a period word, its number and an optional run to a second number by looking ahead from one
 * token, without moving any cursor of the caller's.
 */
#include "ask/written_periods.h"

namespace ov::ask {

std::optional<WrittenPeriods> periods_written_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                                 std::size_t q) {
  const auto number_at = [&](std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Number && !percent_follows(tokens, k);
  };
  const Period period = tokens.size() > q && tokens[q].kind == TokenKind::Word ? terms.period_of_word(tokens[q].text)
                                                                                 : Period::None;
  if (period == Period::None || !number_at(q + 1)) return std::nullopt;
  // The word is plural when normalizing changes it. A lone "year 5" is already complete here:
  // first and last are 5 and the end is q + 2.
  WrittenPeriods out{period, normalize_word(tokens[q].text) != tokens[q].text, false, tokens[q + 1].number,
                     tokens[q + 1].number, q + 2};
  const std::size_t join = q + 2;
  out.joined =
      word_among(tokens, join, {"to", "through", "thru"}) || (join < tokens.size() && is_symbol(tokens[join], "-"));
  if (!out.joined) return out;
  // "years 1 to 4", "years 1 through year 4"
  const bool named_again = join + 1 < tokens.size() && terms.period_of_word(word_text(tokens, join + 1)) == period;
  const std::size_t last = named_again ? join + 2 : join + 1;
  // A join with no number after it voids the whole reading, so "year 5 to date" gives none and not
  // year 5.
  if (!number_at(last)) return std::nullopt;
  out.last = tokens[last].number;
  out.end = last + 1;
  return out;
}

}  // namespace ov::ask
