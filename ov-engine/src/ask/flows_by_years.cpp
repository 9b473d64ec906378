// Flows said by the years they fall in: "costs 9,000 and brings 2,000 in years 1 to 3 and
// 4,000 in year 4", "15,000 the first year, 18,000 the second and 20,000 the third".
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "ask/signed_flows.h"
#include "ask/spelled_numbers.h"
#include "ask/word_classes.h"
#include "ask/written_periods.h"

namespace ov::ask {
namespace {

// An amount that comes back in each year of a run: "1,500 in each of years 1 to 4", "2,000 in year 5".
struct YearsOfAmount {
  const StatedNumber* amount = nullptr;
  TokenSpan said;  // the amount and its years
  std::size_t first = 0, last = 0;
};

// The run of years said right after the amount at n: "in years 1 to 4", "in each of the years 1
// through 4", "during years 1-4", "in year 5", "the first year", after another run "the second".
// Years are counted whole, from 1 to 100.
std::optional<YearsOfAmount> years_of_amount(const QuestionView& view, const StatedNumber& n, bool after_a_run) {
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
  const bool opened = word_among(tokens, q, {"in", "during", "over", "for"});
  if (opened) ++q;
  if (word_at(tokens, q, "each") && word_at(tokens, q + 1, "of")) q += 2;
  const bool the = word_at(tokens, q, "the");
  if (the) ++q;
  // "the first year", "the second", "in each of the fourth and fifth years".
  if (const auto [first, taken] = ordinal_at(q); first > 0 && the) {
    YearsOfAmount out{&n, {n.position, q + taken}, first, first};
    const std::size_t join = q + taken;
    if (const auto [last, more] = ordinal_at(join + 1); last > 0 && word_among(tokens, join, {"and", "to", "through"})) {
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
  return YearsOfAmount{&n, {n.position, years->end}, static_cast<std::size_t>(years->first),
                       static_cast<std::size_t>(years->last)};
}

}  // namespace

bool read_flows_by_years(ReaderState& state) {
  const QuestionView& view = state.view;
  std::vector<YearsOfAmount> runs;
  std::vector<const StatedNumber*> others;
  std::size_t read_to = 0;  // the years' own numbers are no amounts
  for (const StatedNumber& n : view.numbers()) {
    if (n.position < read_to || state.ledger().consumed(n.position) || n.percent) continue;
    std::optional<YearsOfAmount> years = is_plain_amount(view, n) || n.per_period == view.terms().period_with_count(1)
                                             ? years_of_amount(view, n, !runs.empty())
                                             : std::nullopt;
    if (!years) {
      others.push_back(&n);
      continue;
    }
    read_to = years->said.end;
    runs.push_back(*years);
  }
  if (runs.empty() || others.size() != 1 || !is_plain_amount(view, *others[0])) return false;
  const StatedNumber* outlay = others[0];
  const Flow outlay_flow = flow_of(state.terms(), *outlay);
  const bool paid = outlay_flow == Flow::Paid || (outlay_flow == Flow::Unsaid && outlay->position < runs[0].said.first);
  if (!paid || !(state.tokens[outlay->position].number > 0)) return false;
  std::vector<double> back;
  for (const YearsOfAmount& run : runs) {
    const double amount = state.tokens[run.amount->position].number;
    if (run.first != back.size() + 1 || !(amount >= 0) || flow_of(state.terms(), *run.amount) == Flow::Paid) {
      return false;
    }
    back.resize(run.last, amount);
  }
  push_flows(state, outlay->position, state.tokens[outlay->position].number, back);
  state.consume(outlay->span(), WordRole::Value);
  for (const YearsOfAmount& run : runs) state.consume(run.said, WordRole::Value);
  consume_flow_verbs(state, {outlay});
  for (const YearsOfAmount& run : runs) consume_flow_verbs(state, {run.amount});
  return true;
}

}  // namespace ov::ask
