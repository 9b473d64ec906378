#include "ask/list_times.h"

#include <cstdint>
#include <string>

#include "ask/spelled_numbers.h"
#include "ask/written_periods.h"

namespace ov::ask {
namespace {

// The tokens opening the times after a list: "in", "over", "for", "during", "at the end of".
std::size_t times_opening(std::span<const QuestionToken> tokens, std::size_t q) {
  if (word_among(tokens, q, {"in", "over", "for", "during"})) return 1;
  const bool at_the_end = word_at(tokens, q, "at") && word_at(tokens, q + 1, "the") && word_at(tokens, q + 2, "end") &&
                          word_at(tokens, q + 3, "of");
  return at_the_end ? 4 : 0;
}

}  // namespace

// The first time of "in years 1 to 3" at q.
double first_of_times(const ReaderState& state, std::size_t q) {
  q += times_opening(state.tokens, q);
  if (is_determiner(word_text(state.tokens, q))) ++q;
  if (spelled_ordinal(state.terms(), word_text(state.tokens, q)) == 1) return 1;
  return state.tokens[q + 1].number;
}

// The tokens from q that give the times of a list's items, one each from the first period on
// ("in years 1 to 4", "at the end of years 1, 2 and 3"), or 0: items "in years 2 to 4" leave a
// period out, which no list says.
std::size_t times_of_items(const ReaderState& state, std::size_t q, std::size_t items) {
  const auto tokens = state.tokens;
  const std::size_t start = q;
  q += times_opening(tokens, q);
  // "in its first through third years": ordinals of the periods, from the first.
  if (is_determiner(word_text(tokens, q))) ++q;
  const std::int64_t first_ordinal = spelled_ordinal(state.terms(), word_text(tokens, q));
  if (first_ordinal == 1 && q + 3 < tokens.size() && word_among(tokens, q + 1, {"to", "through", "thru"})) {
    const std::int64_t last_ordinal = spelled_ordinal(state.terms(), word_text(tokens, q + 2));
    const std::string& period = tokens[q + 3].text;
    const bool periods = state.terms().period_of_word(period) != Period::None && normalize_word(period) != period;
    return periods && last_ordinal == static_cast<std::int64_t>(items) ? q + 4 - start : 0;
  }
  const std::optional<WrittenPeriods> periods = periods_written_at(state.terms(), tokens, q);
  if (!periods || !periods->plural || periods->first > 1) return 0;
  if (periods->joined) {
    return periods->last - periods->first + 1 == static_cast<double>(items) ? periods->end - start : 0;
  }
  const std::size_t first = q + 1;
  // "1, 2 and 3": each time written, one after another.
  std::size_t k = first, written = 1;
  while (k + 2 < tokens.size() && (is_symbol(tokens[k + 1], ",") || word_at(tokens, k + 1, "and")) &&
         tokens[k + 2].kind == TokenKind::Number && tokens[k + 2].number == tokens[k].number + 1) {
    const bool last = word_at(tokens, k + 1, "and");
    k += 2;
    ++written;
    if (last) break;
  }
  return written == items && written > 1 ? k + 1 - start : 0;
}

// The times of a list's items said before it, one each from the first period on: "net flows
// at the end of years 1 to 3 are 20, 22 and 25", "flows in years 1-3: ...". The tokens of the
// times, or an empty span.
TokenSpan times_before_items(const ReaderState& state, std::size_t p, std::size_t items) {
  static constexpr std::string_view kJoins[] = {"are", "were", "of", "is", ":", "="};
  const auto tokens = state.tokens;
  std::size_t k = p;
  while (k > 0 && is_one_of(tokens[k - 1].source, kJoins)) --k;
  // "years 1 to 3" or "years 1 to year 3", ending right before the joining words.
  for (const std::size_t back : {std::size_t{4}, std::size_t{5}}) {
    if (k < back) continue;
    const std::optional<WrittenPeriods> periods = periods_written_at(state.terms(), tokens, k - back);
    if (periods && periods->end == k && periods->plural && periods->joined && periods->first == 1 &&
        periods->last == static_cast<double>(items)) {
      return {k - back, p};
    }
  }
  return {};
}

}  // namespace ov::ask
