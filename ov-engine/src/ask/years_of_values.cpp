// The run of years a value is said to fall in: "in years 1 to 4", "in its first year".
#include "ask/years_of_values.h"

#include <cstdint>
#include <utility>

#include "ask/reader_terms.h"
#include "ask/signed_flows.h"
#include "ask/spelled_numbers.h"
#include "ask/word_classes.h"
#include "ask/written_periods.h"

namespace ov::ask {

std::optional<YearsOfValue> years_of_value(const QuestionView& view, const StatedNumber& n, bool after_a_run) {
  const auto tokens = view.tokens();
  const auto year_word = [&](std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Word &&
           view.terms().years_in(view.terms().period_of_word(tokens[k].text)) == 1.0;
  };
  const auto whole_at = [&](std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Number && whole_years(tokens[k].number) &&
           !percent_follows(tokens, k);
  };
  // The year an ordinal at k names, and its tokens: "third", "3rd"; 0 for none.
  const auto ordinal_at = [&](std::size_t k) -> std::pair<std::size_t, std::size_t> {
    if (const std::int64_t word = spelled_ordinal(view.terms(), word_text(tokens, k)); word > 0) return {word, 1};
    if (whole_at(k) && is_ordinal_suffix(view.terms(), tokens, k + 1)) return {tokens[k].number, 2};
    return {0, 0};
  };
  std::size_t q = n.position + 1 + n.after;
  // "900 dollars in year 1": the money named after the amount is the amount's own.
  if (money_named_at(view.terms(), tokens, q, &ReaderTerms::MoneyPart::wholes)) ++q;
  const bool opened = word_among(tokens, q, {"in", "during", "over", "for"});
  if (opened) ++q;
  if (word_at(tokens, q, "each") && word_at(tokens, q + 1, "of")) q += 2;
  // "the first year", "the second", "in each of the fourth and fifth years", "in its first year".
  const bool the = word_among(tokens, q, {"the", "its", "their", "our", "my", "his", "her"});
  if (the) ++q;
  if (const auto [first, taken] = ordinal_at(q); first > 0 && the) {
    YearsOfValue out{&n, {n.position, q + taken}, first, first};
    const std::size_t join = q + taken;
    const auto [last, more] = ordinal_at(join + 1);
    if (last > 0 && word_among(tokens, join, {"and", "to", "through"})) {
      if (last < first || (word_at(tokens, join, "and") && last != first + 1)) return std::nullopt;
      out.last = last;
      out.said.end = join + 1 + more;
    }
    // The first of them names its years; the ones after it may leave the word out.
    if (year_word(out.said.end)) {
      ++out.said.end;
    } else if (!after_a_run) {
      return std::nullopt;
    }
    return out;
  }
  if (!opened) return std::nullopt;
  const std::optional<WrittenPeriods> years = periods_written_at(view.terms(), tokens, q);
  // "years 1 and 4" names two years, not a run.
  if (!years || view.terms().years_in(years->period) != 1.0 || years->plural != years->joined ||
      !whole_years(years->first) || !whole_years(years->last) || years->last < years->first) {
    return std::nullopt;
  }
  return YearsOfValue{&n, {n.position, years->end}, static_cast<std::size_t>(years->first),
                       static_cast<std::size_t>(years->last)};
}

}  // namespace ov::ask
