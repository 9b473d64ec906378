// Lists written in a question, in brackets or as runs of numbers, placed into a capability's
// list inputs by the words around them, as regressed, or in order; a cost before flows opens them.
#include <algorithm>
#include <optional>
#include <string>

#include "ask/list_inputs.h"
#include "ask/number_fit.h"
#include "ask/reading_tools.h"
#include "ask/signed_flows.h"
#include "ask/unit_list_readers.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr float kListMargin = 1.25f;

// Whether the words right before the number end in a plural noun of one free list alone:
// "weights are 0.6 and 0.4". Two numbers so named are a list; unnamed, two are too few.
bool named_by_a_plural_before(const ReaderState& state, std::size_t p) {
  static constexpr std::array<std::string_view, 7> kJoins = {"of", "are", "were", "is", "be", ":", "="};
  std::size_t k = p;
  while (k > 0 && is_one_of(state.tokens[k - 1].source, kJoins)) --k;
  if (k == 0 || state.tokens[k - 1].kind != TokenKind::Word) return false;
  const std::string written = without_apostrophes(state.tokens[k - 1].text);
  const std::string noun = normalize_word(written);
  if (noun == written || is_stop_word(written)) return false;
  // One list alone must take the noun: "prices" of a base and a current list names neither.
  return only_list_input(state, [&](const InputSpec& input) {
    return input.type == "vector" && state.words_of(input).words.contains(noun);
  }) != nullptr;
}

// The letter that labels the list written at p: "project A has flows of ...". A capital
// letter counts after a word or before "=" or ":", never as the article opening a sentence.
std::optional<char> label_before(std::span<const QuestionToken> tokens, std::size_t p) {
  constexpr std::size_t kMostTokens = 8;
  for (std::size_t k = p; k-- > 0 && p - k <= kMostTokens;) {
    const QuestionToken& t = tokens[k];
    if (ends_sentence(t) || t.kind == TokenKind::Number || t.kind == TokenKind::List) return std::nullopt;
    if (t.source.size() != 1 || t.source[0] < 'A' || t.source[0] > 'Z') continue;
    const bool after_word = k > 0 && tokens[k - 1].kind == TokenKind::Word;
    const bool before_sign = k + 1 < tokens.size() && (tokens[k + 1].source == "=" || tokens[k + 1].source == ":");
    if (after_word || before_sign) return static_cast<char>(t.source[0] - 'A' + 'a');
  }
  return std::nullopt;
}

}  // namespace

// Whether the input's meaning names its flow at time 0 as the terms do, in brackets too: "[CF0, ..., CFn]".
void describe_list_start(const ReaderTerms& terms, const InputSpec& input, InputWords& words) {
  const std::string meaning = unicode::to_lower(input.meaning);
  words.starts_at_time_zero = std::any_of(terms.first_flow_markers.begin(), terms.first_flow_markers.end(),
                                          [&](const std::string& marker) { return meaning.find(marker) != std::string::npos; });
}

namespace {

// Whether the words right around the amount are among the verbs' stems ("an outlay of 45,000"),
// or, in `clause`, one of them opens its clause ("buying a machine for 45,000").
bool said_by(const ReaderState& state, const StatedNumber& amount, bool clause, const WordSet& verbs) {
  for (std::size_t k = 0; k < amount.context.size(); ++k) {
    if (amount.context[k].weight >= 1.0f && verbs.contains(amount.context_stems[k])) return true;
  }
  constexpr std::size_t kClauseWords = 6;
  for (std::size_t k = amount.position; clause && k > 0 && amount.position - k < kClauseWords; --k) {
    if (state.tokens[k - 1].kind != TokenKind::Word) break;
    if (verbs.contains(state.terms().context_stem(state.view.words_of(k - 1).word))) return true;
  }
  return false;
}

// Whether the amount is said to be paid out.
bool said_paid(const ReaderState& state, const StatedNumber& amount, bool clause) {
  return said_by(state, amount, clause, state.terms().outlays);
}

// "a $90,000 machine brings in 20,000, 30,000 ...": the price of a thing, written before its
// noun, is paid for the flows then said to come back.
bool priced_thing_bringing_back(const ReaderState& state, const StatedNumber& price, const StatedList& list) {
  const auto tokens = state.tokens;
  std::size_t before = price.position;
  if (before > 0 && is_currency_sign(state.terms(), tokens[before - 1])) --before;
  const bool attributive = before > 0 && is_determiner(word_text(tokens, before - 1)) &&
                           price.position + 1 < list.position && tokens[price.position + 1].kind == TokenKind::Word;
  const StatedNumber* opening = state.view.number_at(list.position);
  return attributive && opening != nullptr && said_by(state, *opening, true, state.terms().returns);
}

// "costs $9,000 and returns $3,000, $4,000": a cost right before a run of flows is its flow at
// time 0, paid out (as written where signed); with none before it, the run may open with its cost.
void add_initial_cost(ReaderState& state, StatedList& list) {
  if (list.percent_items.empty() || list.value.size() == 0) return;  // runs only, not brackets
  const auto items = list.value.items();
  const auto first = finite_number(items[0]);
  if (!first || *first < 0) return;
  // The cost may close the sentence before the flows: "It costs 45,000. It brings in ...".
  std::size_t p = list.position, sentences = 0;
  // The items' times said before them ("in years 1 to 3") are no cost.
  const auto times_said = [&](std::size_t k) { return state.ledger().role_of(k) == WordRole::Restated; };
  while (p > 0 && (state.tokens[p - 1].kind != TokenKind::Number || times_said(p - 1))) {
    const std::string& s = state.tokens[p - 1].source;
    if (s == "?" || s == "!" || ((s == "." || s == ";") && ++sentences > 1)) break;
    --p;
  }
  const StatedNumber* cost = p == 0 || state.ledger().consumed(p - 1) ? nullptr : state.view.number_at(p - 1);
  if (cost == nullptr || cost->percent || cost->period != Period::None || cost->per_period != Period::None) {
    // "an outlay of 9,000, then 3,000, 4,000": the first of unsigned flows, named a cost, is paid.
    const auto negative = [](const json::Value& v) { return finite_number(v).value_or(0) < 0; };
    const StatedNumber* opening = state.view.number_at(list.position);
    if (opening != nullptr && said_paid(state, *opening, false) && std::ranges::none_of(items, negative)) {
      items[0] = json::Value::from_double(-*first);
    }
    return;
  }
  const double amount = state.tokens[cost->position].number;
  if (!(amount < 0) && !said_paid(state, *cost, true) && !priced_thing_bringing_back(state, *cost, list)) return;
  std::vector<json::Value> flows{json::Value::from_double(amount < 0 ? amount : -amount)};
  flows.insert(flows.end(), items.begin(), items.end());
  list.value = json::Value::array(std::move(flows));
  list.percent_items.insert(list.percent_items.begin(), false);
  list.position = cost->position;
  state.consume({cost->position, cost->position + 1}, WordRole::Value);
}

}  // namespace

void read_stated_lists(ReaderState& state) {
  const auto tokens = state.tokens;
  const bool list_input = std::ranges::count(state.words.inputs, InputClass::List, &InputWords::cls) > 0;
  // Points are pairs: "(1, 3, 4, 6, 8)" in brackets is a list of five.
  const auto is_pair = [](const QuestionToken& t) {
    if (t.kind != TokenKind::List || !t.source.starts_with('(')) return false;
    const auto items = read_list_literal(t.source);
    return items && items->size() == 2;
  };
  const auto pairs = std::count_if(tokens.begin(), tokens.end(), is_pair);
  for (std::size_t p = 0; p < tokens.size();) {
    const QuestionToken& t = tokens[p];
    if (t.kind == TokenKind::List && !state.ledger().consumed(p)) {
      if (is_pair(t) && pairs >= 2) state.reading.doubts.push_back({DoubtKind::PointsAsPairs, {}});
      if (auto list = read_list_literal(t.source)) {
        state.lists.push_back({p, std::move(*list), {}, p + 1});
      } else {
        state.reading.doubts.push_back({DoubtKind::ListNotOfNumbers, {}});
      }
      state.consume({p, p + 1}, WordRole::Value);
    } else if (t.kind == TokenKind::Number && !state.ledger().consumed(p) && list_input) {
      std::size_t after = 0;
      const std::size_t least = named_by_a_plural_before(state, p) ? 2 : kLeastRun;
      if (auto run = take_number_run(state, state.reading.ledger, p, least, after)) {
        state.lists.push_back(std::move(*run));
        p = after;
        continue;
      }
    }
    ++p;
  }

  if (state.lists.empty() && list_input && read_percents_by_years(state)) {
    // read as any run, and placed below
  } else if (state.lists.empty() && read_lists_written_at(state)) {
    return;
  }
  if (read_regressed_lists(state) || read_base_and_current_lists(state)) return;
  const std::vector<const InputSpec*> inputs = state.free_inputs(InputClass::List);
  const auto place = [&](const StatedList& list, const InputSpec& input) {
    // Flows from now on whose first item falls a period or more later, with nothing now.
    if (state.words_of(input).starts_at_time_zero && list.first_time > 0 && list.value.size() == list.items_written) {
      state.reading.doubts.push_back({DoubtKind::ListStartsLater, {input.symbol, std::to_string(static_cast<long long>(list.first_time))}});
    }
    state.assign(input.symbol, InputValue(list_for_input(list, state.words_of(input))));
    take_list(state, list, input.symbol);
  };
  if (std::ranges::any_of(inputs, [&](const auto* i) { return state.words_of(*i).starts_at_time_zero; })) {
    for (StatedList& list : state.lists) add_initial_cost(state, list);
    if (state.lists.empty()) read_outlay_and_flows(state);
  }
  // A run of percents holds no levels or amounts: "inflation of 3%, 2.5% and 4%" is no price index.
  // Amounts of thousands are no shares or chances, even as whole percents.
  const auto fits = [](const InputSpec& input, const StatedList& list) {
    const bool percents = !list.percent_items.empty() && std::ranges::all_of(list.percent_items, std::identity{});
    const bool levels = input.type == "vector" && !input.percent && input.period != ValuePeriod::any;
    constexpr double kWholePercent = 100.0;
    const auto beyond_a_share = [&](const json::Value& item) {
      const std::optional<double> x = item.as_double();
      return x && std::abs(*x) > kWholePercent;
    };
    const bool share =
        input.dimension == ValueDimension::share && input.type == "vector" && input.period != ValuePeriod::any;
    const bool too_large = share && list.value.is_array() && std::ranges::any_of(list.value.items(), beyond_a_share);
    return fits_list(input, list.value) && !(percents && levels) && !too_large;
  };
  // Each list goes to the input the words around it name by a margin, where all are so placed.
  if (state.lists.size() >= 2 && inputs.size() >= 2) {
    ScoreMatrix matrix(state.lists.size(), std::vector<float>(inputs.size(), -1.0f));
    for (std::size_t r = 0; r < state.lists.size(); ++r) {
      const auto context = span_context_words(tokens, state.lists[r].position, 0);
      const std::optional<char> label = label_before(tokens, state.lists[r].position);
      for (std::size_t c = 0; c < inputs.size(); ++c) {
        if (!fits(*inputs[c], state.lists[r])) continue;
        // Its symbol's words name the list; its meaning may name another ("sold at those prices").
        const WordSet& symbol_words = state.words_of(*inputs[c]).symbol_words;
        matrix[r][c] = context_match_score(context, symbol_words, state.index.word_weight);
        // Lists named alike ("project A", "project B") are told apart by their letters: "a" of cash_flows_a.
        const std::string& s = inputs[c]->symbol;
        const bool lettered = s.size() >= 3 && s[s.size() - 2] == '_' && s.back() >= 'a' && s.back() <= 'z';
        if (label && lettered) matrix[r][c] = *label == s.back() ? matrix[r][c] + 1.0f : 0.0f;
      }
    }
    if (const Assignment placed = assign_with_margin(matrix, kListMargin); placed.free_rows.empty()) {
      for (const auto& [r, c] : placed.pairs) place(state.lists[r], *inputs[c]);
      return;
    }
  }
  // Where the words place the lists no way clearly, they go in order, past optional inputs they do not fit.
  std::size_t k = 0;
  for (const StatedList& list : state.lists) {
    while (k < inputs.size() && !fits(*inputs[k], list) && !inputs[k]->required) ++k;
    if (k < inputs.size() && fits(*inputs[k], list)) {
      place(list, *inputs[k++]);
    } else {
      ++state.reading.unread;
    }
  }
}

}  // namespace ov::ask
