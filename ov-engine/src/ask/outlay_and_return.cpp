// "I invest 100 today and get 110 back in a year": an amount paid out and one received some
// years later are the flows from time 0, written without their signs. Read only where nothing
// else could be meant (two plain amounts, one paid, one back, its time after it, nothing said
// to recur), as "costs 45,000 and saves 12,000 a year for 5 years": an outlay and five flows,
// or as "costs 9,000 and brings 2,000 in years 1 to 3 and 4,000 in year 4": flows by their years.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "ask/reader_state.h"
#include "ask/signed_flows.h"
#include "ask/written_periods.h"

namespace ov::ask {
namespace {

// How many years after the outlay the sentence of the returned amount puts it: "in a year",
// "a year later" and "next year" are one, "in 3 years" three. A span in months is left
// alone: the flows would then be monthly, while a rate stated with them is a year's.
std::optional<std::size_t> periods_until_return(const QuestionView& view, std::size_t returned,
                                                const StatedNumber*& span, TokenSpan& when) {
  static constexpr std::array<std::string_view, 3> kOne = {"a", "one", "next"};
  static constexpr std::array<std::string_view, 4> kLater = {"later", "after", "hence", "from"};
  for (std::size_t i = returned + 1; i < view.size() && !ends_sentence(view[i]); ++i) {
    if (const StatedNumber* n = view.number_at(i); n != nullptr && is_span(*n)) {
      span = n;
      const double count = view[i].number;
      if (view.terms().years_in(n->period) != 1.0 || !whole_years(count)) return std::nullopt;
      return static_cast<std::size_t>(count);
    }
    if (view[i].kind != TokenKind::Word) continue;
    const Period period = view.terms().period_of_word(view[i].text);
    if (period == Period::None) continue;
    if (!is_one_of(view[i - 1].text, kOne) || view.terms().years_in(period) != 1.0) return std::nullopt;
    // "110 a year" recurs; a year is the return's time only as "in a year" or "a year later".
    const bool later = i + 1 < view.size() && is_one_of(view[i + 1].text, kLater);
    const bool a_moment = view[i - 1].text == "next" || (i > 1 && view[i - 2].text == "in") || later;
    if (!a_moment) return std::nullopt;
    when = {i - 1, i + 1};  // "in a year", "next year"
    return 1;
  }
  return std::nullopt;
}

// An amount got back as the project ends, added to its last flow: "plus a 700 salvage value at the
// end of year 4", "its resale value at the end is 700". The year said, if any, must be the last.
struct EndValue {
  const StatedNumber* amount = nullptr;
  std::vector<TokenSpan> said;  // the words naming it and adding it: "plus", "salvage"
  TokenSpan when{};             // its words of time, if said
  std::size_t year = 0;         // the year they name; 0 for "at the end"
};

// The end value at n: a word of the terms' end values next to it in its clause, and its time if
// said: "at the end", "at the end of year 4", "at the end of the fourth year", "in year 4".
std::optional<EndValue> end_value_at(const QuestionView& view, const StatedNumber& n) {
  constexpr std::size_t kNear = 6, kTimeNear = 8;
  const auto tokens = view.tokens();
  const auto in_clause = [&](std::size_t from, std::size_t to) {  // no sentence end or number between
    for (std::size_t k = std::min(from, to) + 1; k < std::max(from, to); ++k) {
      if (ends_sentence(tokens[k]) || is_symbol(tokens[k], ";") || tokens[k].kind == TokenKind::Number) return false;
    }
    return true;
  };
  EndValue out{.amount = &n, .said = {}, .when = {}, .year = 0};
  const std::size_t low = n.position > kTimeNear ? n.position - kTimeNear : 0;
  const std::size_t high = std::min(tokens.size(), n.position + 1 + n.after + kTimeNear);
  for (std::size_t k = low; k < high && out.said.empty(); ++k) {
    const bool near = k + kNear >= n.position && k <= n.position + n.after + kNear;
    if (near && tokens[k].kind == TokenKind::Word && view.terms().end_values.contains(tokens[k].text) &&
        in_clause(k, n.position)) {
      out.said.push_back({k, k + 1});
    }
  }
  if (out.said.empty()) return std::nullopt;
  // "plus a 700 salvage value": the word adding it to the flows.
  for (std::size_t k = std::min(out.said[0].first, n.position); k > 0 && k + kNear > n.position; --k) {
    const std::string_view word = word_text(tokens, k - 1);
    if (view.terms().operations.contains(std::string(word)) && !view.terms().negative_signs.contains(std::string(word))) {
      out.said.insert(out.said.begin(), {k - 1, k});
      break;
    }
    if (tokens[k - 1].kind != TokenKind::Word) break;
  }
  const auto whole_at = [&](std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Number && whole_years(tokens[k].number);
  };
  const auto year_word = [&](std::size_t k) {
    return k < tokens.size() && view.terms().years_in(view.terms().period_of_word(tokens[k].text)) == 1.0;
  };
  // "year 4": one year, written by its number.
  const auto one_year_at = [&](std::size_t k) {
    const std::optional<WrittenPeriods> year = periods_written_at(view.terms(), tokens, k);
    const bool one = year && view.terms().years_in(year->period) == 1.0 && !year->plural && !year->joined &&
                     whole_years(year->first);
    return one ? year : std::nullopt;
  };
  for (std::size_t k = low; k + 2 < high; ++k) {
    if (!in_clause(k, n.position) && k != n.position) continue;
    std::size_t end = 0;
    if (word_at(tokens, k, "at") && word_at(tokens, k + 1, "the") && word_at(tokens, k + 2, "end")) {
      end = k + 3;
      if (const auto year = word_at(tokens, end, "of") ? one_year_at(end + 1) : std::nullopt) {  // "of year 4"
        out.year = static_cast<std::size_t>(year->first);
        end = year->end;
      } else if (word_at(tokens, end, "of") && word_at(tokens, end + 1, "the") && year_word(end + 3) &&
                 (whole_at(end + 2) || view.terms().ordinal_of(word_text(tokens, end + 2)) > 0)) {
        // "of the fourth year", "of the 4th year"
        out.year = static_cast<std::size_t>(whole_at(end + 2) ? tokens[end + 2].number
                                                              : view.terms().ordinal_of(word_text(tokens, end + 2)));
        end += 4;
      }
    } else if (const auto year = k > n.position && word_at(tokens, k, "in") ? one_year_at(k + 1) : std::nullopt) {
      out.year = static_cast<std::size_t>(year->first);  // "in year 4"
      end = year->end;
    }
    if (end == 0) continue;
    out.when = {k, end};
    break;
  }
  return out;
}

}  // namespace

void read_outlay_and_flows(ReaderState& state) {
  const QuestionView& view = state.view;
  const ReaderTerms& terms = state.terms();
  const Period year = terms.period_with_count(1);
  if (read_flows_by_years(state)) return;
  std::vector<const StatedNumber*> amounts, each_year, spans;
  std::optional<EndValue> end_value;
  for (const StatedNumber& n : view.numbers()) {
    if (!end_value && is_plain_amount(view, n) && !state.ledger().consumed(n.position)) end_value = end_value_at(view, n);
  }
  // The year numbers of the end value's time are no amounts.
  const auto in_end_time = [&](const StatedNumber& n) {
    return end_value && n.position >= end_value->when.first && n.position < end_value->when.end;
  };
  for (const StatedNumber& n : view.numbers()) {
    if (state.ledger().consumed(n.position) || n.percent || in_end_time(n)) continue;
    // "forty goats" is no flow, "three years ago" no time of one: they are left to be placed or read past.
    if ((counts_things(view, n) && n.per_period == Period::None) || says_how_long_ago(view.tokens(), n)) continue;
    std::vector<const StatedNumber*>* slot = is_span(n)                                        ? &spans
                                             : n.per_period == year && !counts_things(view, n) ? &each_year
                                             : is_plain_amount(view, n)                        ? &amounts
                                                                                               : nullptr;
    if (slot == nullptr) return;  // anything else leaves the flows unknown
    slot->push_back(&n);
  }
  if (spans.size() > 1) return;
  const auto value = [&](const StatedNumber* n) { return state.tokens[n->position].number; };
  // One outlay and one level amount a year for a span of years, the outlay first or said to
  // be paid and the level amount not said to be paid.
  // An end value besides the outlay is got back with the last flow.
  if (end_value && amounts.size() == 2) {
    std::erase(amounts, end_value->amount);
  } else {
    end_value.reset();
  }
  if (amounts.size() == 1 && each_year.size() == 1 && spans.size() == 1 && spans[0]->period == year &&
      spans[0]->per_period == Period::None) {
    const StatedNumber* outlay = amounts[0];
    const Flow outlay_flow = flow_of(terms, *outlay);
    if (outlay_flow == Flow::Received || flow_of(terms, *each_year[0]) == Flow::Paid) return;
    if (outlay->position > each_year[0]->position && outlay_flow != Flow::Paid) return;
    const double years = value(spans[0]);
    if (!whole_years(years) || !(value(outlay) > 0) || !(value(each_year[0]) > 0)) return;
    std::vector<double> back(static_cast<std::size_t>(years), value(each_year[0]));
    if (end_value) {
      if (end_value->amount->position < each_year[0]->position || !(value(end_value->amount) >= 0) ||
          (end_value->year != 0 && end_value->year != back.size())) {
        return;
      }
      back.back() += value(end_value->amount);
      state.consume(end_value->amount->span(), WordRole::Value);
      for (const TokenSpan& said : end_value->said) state.consume(said, WordRole::Restated);
      state.consume(end_value->when, WordRole::Restated);
    }
    push_flows(state, outlay->position, value(outlay), back);
    // Flows at the end of each year: "at the start of each year" is read only by a timing.
    for (const StatedNumber* n : {outlay, each_year[0], spans[0]}) {
      state.consume_but_timing({n->position, n->position + n->after + 1}, WordRole::Value);
    }
    consume_flow_verbs(state, {outlay, each_year[0]});
    return;
  }
  // Two plain amounts, one said to be paid and the other to come back, nothing said to recur.
  if (amounts.size() != 2 || !each_year.empty() || !view.frequencies().empty()) return;
  const bool paid_first = flow_of(terms, *amounts[0]) == Flow::Paid;
  const StatedNumber* paid = amounts[paid_first ? 0 : 1];
  const StatedNumber* received = amounts[paid_first ? 1 : 0];
  if (flow_of(terms, *paid) != Flow::Paid || flow_of(terms, *received) != Flow::Received) return;
  // The one span written is the return's time: "for 2 years" elsewhere says something else.
  const StatedNumber* span = nullptr;
  TokenSpan when;
  const std::optional<std::size_t> periods = periods_until_return(view, received->position, span, when);
  if (!periods || (!spans.empty() && span != spans.front())) return;
  if (!(value(paid) > 0) || !(value(received) >= 0)) return;
  push_flows(state, paid->position, value(paid), value(received), *periods, false);
  for (const auto* n : {paid, received}) state.consume({n->position, n->position + 1}, WordRole::Value);
  consume_flow_verbs(state, {paid, received});
  if (span != nullptr) state.consume({span->position, span->position + span->after + 1}, WordRole::Value);
  state.consume(when, WordRole::Period);
}

}  // namespace ov::ask