// Lists written in a question, in brackets, as runs of numbers ("5, 7, -2 and 4"), item by
// item beside their probabilities or as a few numbers of a vector, placed into a capability's
// list inputs by the words around them, as regressed, or in order.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/unit_list_readers.h"
#include "ask/word_stems.h"
#include "num/decimal_shift.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::size_t kRunLimit = 2000;
constexpr std::size_t kLeastRun = 3;  // "5, 7" are two numbers, "5, 7, 9" a list
constexpr float kListMargin = 1.25f;

// The one free list input that passes the test; none where no input or several do.
const InputSpec* only_list_input(const ReaderState& state, const auto& test) {
  const std::vector<const InputSpec*> lists = state.free_inputs(InputClass::List);
  const auto passes = [&](const InputSpec* input) { return test(*input); };
  return std::ranges::count_if(lists, passes) == 1 ? *std::ranges::find_if(lists, passes) : nullptr;
}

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

// The tokens from q that give the times of a list's items, one each from the first period on
// ("in years 1 to 4"), or 0: items "in years 2 to 4" leave a period out, which no list says.
// The first time of "in years 1 to 3" at q.
double first_of_times(const ReaderState& state, std::size_t q) {
  if (word_among(state.tokens, q, {"in", "over", "for"})) ++q;
  return state.tokens[q + 1].number;
}

std::size_t times_of_items(const ReaderState& state, std::size_t q, std::size_t items) {
  const auto tokens = state.tokens;
  const std::size_t start = q;
  if (word_among(tokens, q, {"in", "over", "for"})) ++q;
  if (q + 3 >= tokens.size() || tokens[q].kind != TokenKind::Word) return 0;
  const std::string& period = tokens[q].text;
  if (state.terms().period_of_word(period) == Period::None || normalize_word(period) == period) return 0;
  const std::size_t first = q + 1;
  const bool joined = word_among(tokens, first + 1, {"to", "through"}) || is_symbol(tokens[first + 1], "-");
  const std::size_t last = first + 2;
  if (!joined || tokens[first].kind != TokenKind::Number || tokens[last].kind != TokenKind::Number) return 0;
  const double count = tokens[last].number - tokens[first].number + 1;
  return count == static_cast<double>(items) && tokens[first].number <= 1 ? last + 1 - start : 0;
}

// The one free list input named by one of the role's words: the probabilities.
const InputSpec* list_input_named(const ReaderState& state, const WordSet& role) {
  return only_list_input(state, [&](const InputSpec& i) {
    return shared_word_count(state.words_of(i).words, role) > 0;
  });
}

}  // namespace

bool fits_list(const InputSpec& input, const json::Value& list) {
  const std::size_t depth = list_depth(list);
  if (input.type == "vector") return depth == 1;
  return (input.type == "matrix" || input.type == "edges") && depth == 2;
}

std::optional<StatedList> take_number_run(const ReaderState& state, WordLedger& ledger, std::size_t p,
                                          std::size_t least, std::size_t& after) {
  const auto tokens = state.tokens;
  std::vector<std::size_t> run{p};
  bool ended_by_and = false;
  // The items are parted by commas, or all by semicolons or by slashes written apart: "0.1 / 0.6".
  const auto parts_items = [&](std::size_t q, std::string_view separator) {
    return q < tokens.size() && tokens[q].source == separator && (separator != "/" || tokens[q].space_before);
  };
  std::optional<std::string_view> separator;
  // A chain leads on to each value: "180 → 189 → 201"; after "from" also "to": "from 200 to 210 then to 225".
  const bool from = p > 0 && tokens[p - 1].text == "from";
  const auto leads_on = [&](std::size_t q) {
    return q < tokens.size() && (tokens[q].text == "then" || tokens[q].source == "→" || tokens[q].source == ">" ||
                                 (from && tokens[q].text == "to"));
  };
  bool chained = false;
  // "1% this year and 2% next year": a moment after each item says when it holds.
  const auto moment_at = [&](std::size_t q) -> std::size_t {
    const bool which = word_among(tokens, q, {"this", "next"});
    return which && q + 1 < tokens.size() && state.terms().period_of_word(tokens[q + 1].text) != Period::None ? 2 : 0;
  };
  std::vector<std::size_t> moments;  // the tokens of the moments read
  // "Year 0: -250, Year 1: 80": each item after its time as a label; the label's tokens at q.
  const auto time_label_at = [&](std::size_t q) -> std::size_t {
    if (q + 2 >= tokens.size() || tokens[q].kind != TokenKind::Word ||
        state.terms().period_of_word(tokens[q].text) == Period::None || tokens[q + 1].kind != TokenKind::Number) {
      return 0;
    }
    const std::size_t n = tokens[q + 2].source == ":" ? 3 : 2;
    return q + n < tokens.size() && tokens[q + n].kind == TokenKind::Number ? n : 0;
  };
  std::vector<TokenSpan> labels;
  for (const std::size_t n : {std::size_t{3}, std::size_t{2}}) {
    if (labels.empty() && p >= n && time_label_at(p - n) == n) labels.push_back({p - n, p});
  }
  while (!ended_by_and && run.size() < kRunLimit) {
    std::size_t q = run.back() + 1;
    if (percent_follows(tokens, run.back())) ++q;
    if (const std::size_t moment = moment_at(q); moment > 0) {
      moments.push_back(q);
      q += moment;
    }
    for (const std::string_view s : {",", ";", "/"}) {
      if (!separator && parts_items(q, s) && q + 1 < tokens.size() &&
          (tokens[q + 1].kind == TokenKind::Number || leads_on(q + 1) ||
           (!labels.empty() && time_label_at(q + 1)))) {
        separator = s;
      }
    }
    const bool comma = separator && parts_items(q, *separator);
    if (comma) ++q;
    const bool and_word = q < tokens.size() && tokens[q].text == "and";
    if (and_word) ++q;
    if (const std::size_t label = labels.empty() ? 0 : time_label_at(q); label > 0) {
      labels.push_back({q, q + label});
      q += label;
    }
    const std::size_t before_chain = q;
    while (leads_on(q)) ++q;
    chained = chained || q > before_chain;
    if (!comma && !and_word && q == before_chain) break;
    if (q >= tokens.size() || tokens[q].kind != TokenKind::Number || ledger.consumed(q)) break;
    // "death probabilities 0.1, 0.3, 1 and 5% interest": the items of a list are written
    // alike, so a percent after plain numbers (or the other way round) starts a new value.
    if (percent_follows(tokens, q) != percent_follows(tokens, p)) break;
    if (and_word) {
      const std::size_t next = value_end(tokens, q);
      // "1, 2 and 3, 4" are two lists; in "0.05 and 0.08, what is ..." the comma ends the list.
      if (next + 1 < tokens.size() && tokens[next].source == "," && tokens[next + 1].kind == TokenKind::Number) break;
      ended_by_and = true;
    }
    run.push_back(q);
  }
  // The moment of the last item: "... and 2% next year".
  std::size_t last_end = value_end(tokens, run.back());
  if (const std::size_t moment = moments.empty() ? 0 : moment_at(last_end); moment > 0) {
    moments.push_back(last_end);
    last_end += moment;
  }
  // Items with moments or labels are a list only where every item has its own; with moments two are.
  const auto every_item = [&](std::size_t n) { return n == 0 || n == run.size(); };
  if (!every_item(moments.size()) || !every_item(labels.size())) return std::nullopt;
  // Labels count the periods one by one: "year 4" after "year 2" leaves a year unsaid.
  for (std::size_t k = 1; k < labels.size(); ++k) {
    if (tokens[labels[k].first + 1].number != tokens[labels[k - 1].first + 1].number + 1) return std::nullopt;
  }
  if (run.size() < (chained ? kLeastRun : moments.empty() ? least : std::min<std::size_t>(least, 2))) return std::nullopt;
  StatedList list{p, json::Value::array(), {}, last_end};
  list.items_written = run.size();
  if (!labels.empty()) list.first_time = tokens[labels.front().first + 1].number;
  for (std::size_t m : moments) ledger.consume({m, m + 2}, WordRole::Restated);
  for (const TokenSpan& label : labels) ledger.consume(label, WordRole::Label);
  for (std::size_t k : run) {
    list.value.push_back(json::Value::from_double(tokens[k].number));
    list.percent_items.push_back(percent_follows(tokens, k));
    ledger.consume({k, value_end(tokens, k)}, WordRole::Value);
  }
  after = moments.empty() ? run.back() + 1 : last_end;
  // "700, 800 and 900 in years 1 to 3": the items' times restate where they fall.
  if (const std::size_t times = times_of_items(state, list.end, run.size()); times > 0) {
    ledger.consume({list.end, list.end + times}, WordRole::Restated);
    list.first_time = first_of_times(state, list.end);
  }
  return list;
}

json::Value list_for_input(const StatedList& list, const InputWords& input) {
  if (!input.percent_is_fraction) return list.value;
  json::Value scaled = json::Value::array();
  for (std::size_t k = 0; k < list.value.size(); ++k) {
    const json::Value& item = list.value.items()[k];
    const std::optional<double> x = finite_number(item);
    const bool percent = k < list.percent_items.size() && list.percent_items[k];
    scaled.push_back(percent && x ? json::Value::from_double(num::shift_point_left(*x, 2)) : item);
  }
  return scaled;
}

// Whether the input's meaning names its flow at time 0 as the terms do, in brackets too: "[CF0, ..., CFn]".
void describe_list_start(const ReaderTerms& terms, const InputSpec& input, InputWords& words) {
  const std::string meaning = unicode::to_lower(input.meaning);
  words.starts_at_time_zero = std::any_of(terms.first_flow_markers.begin(), terms.first_flow_markers.end(),
                                          [&](const std::string& marker) { return meaning.find(marker) != std::string::npos; });
}

namespace {

// Names the input as the one the list's tokens are the value of.
void take_list(ReaderState& state, const StatedList& list, const std::string& symbol) {
  state.consume_value({list.position, list.end == 0 ? list.position + 1 : list.end}, symbol);
}

// Whether the words right around the amount say it is paid out ("an outlay of 45,000"), or,
// in `clause`, a verb of paying opens its clause ("buying a machine for 45,000").
bool said_paid(const ReaderState& state, const StatedNumber& amount, bool clause) {
  for (std::size_t k = 0; k < amount.context.size(); ++k) {
    if (amount.context[k].weight >= 1.0f && state.terms().outlays.contains(amount.context_stems[k])) return true;
  }
  constexpr std::size_t kClauseWords = 6;
  for (std::size_t k = amount.position; clause && k > 0 && amount.position - k < kClauseWords; --k) {
    if (state.tokens[k - 1].kind != TokenKind::Word) break;
    if (state.terms().outlays.contains(state.terms().context_stem(state.view.words_of(k - 1).word))) return true;
  }
  return false;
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
  while (p > 0 && state.tokens[p - 1].kind != TokenKind::Number) {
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
  if (!(amount < 0) && !said_paid(state, *cost, true)) return;
  std::vector<json::Value> flows{json::Value::from_double(amount < 0 ? amount : -amount)};
  flows.insert(flows.end(), items.begin(), items.end());
  list.value = json::Value::array(std::move(flows));
  list.percent_items.insert(list.percent_items.begin(), false);
  list.position = cost->position;
  state.consume({cost->position, cost->position + 1}, WordRole::Value);
}

bool is_flat(const json::Value& list) {
  return std::none_of(list.items().begin(), list.items().end(), [](const json::Value& v) { return v.is_array(); });
}

// The explanatory lists, as long as the dependent one, as the input takes them: a vector or matrix columns.
std::optional<json::Value> explanatory_value(const InputSpec& input, const std::vector<const StatedList*>& lists,
                                             std::size_t observations) {
  const auto observed = [&](const auto* l) { return is_flat(l->value) && l->value.size() == observations; };
  if (!std::ranges::all_of(lists, observed)) return std::nullopt;
  if (input.type == "vector") return lists.size() == 1 ? std::optional(lists[0]->value) : std::nullopt;
  if (input.type != "matrix") return std::nullopt;
  json::Value rows = json::Value::array();
  for (std::size_t k = 0; k < observations; ++k) {
    json::Value row = json::Value::array();
    for (const StatedList* list : lists) row.push_back(list->value.items()[k]);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The stems of the words from token `first` to `end`, up to the clause's end if `in_clause`.
WordSet stems_between(const ReaderState& state, std::size_t first, std::size_t end, bool in_clause = true) {
  WordSet out;
  for (std::size_t k = first; k < end && k < state.tokens.size(); ++k) {
    const std::string& s = state.tokens[k].source;
    if (in_clause && (ends_sentence(state.tokens[k]) || s == "-" || s == ",")) break;
    if (state.tokens[k].kind == TokenKind::Word && !is_stop_word(state.tokens[k].text)) {
      out.insert(word_stem(state.view.words_of(k).word));
    }
  }
  return out;
}

// Each list's naming words: those since the list before it ("at ages 20, 30 and 40"), a few after the last.
std::vector<WordSet> words_naming_lists(const ReaderState& state, std::size_t verb_at) {
  constexpr std::size_t kWordsAfter = 2;
  std::vector<WordSet> out;
  std::size_t from = 0;
  for (const StatedList& list : state.lists) {
    out.push_back(stems_between(state, from, list.position, false));
    from = list.end != 0 ? list.end : list.position + 1;
  }
  if (!out.empty()) out.back().merge(stems_between(state, from, std::min(from + kWordsAfter, verb_at)));
  return out;
}

// "At ages 20, 30, 40 they earned 30, 42, 50. Regress earnings on age": the dependent list is
// the one named before "on"; where the words do not tell which is which, the reading says so.
bool read_named_regression(ReaderState& state, std::size_t verb_at, const InputSpec& dependent,
                           const InputSpec& explanatory) {
  std::size_t on = verb_at + 1;
  while (on < state.tokens.size() && state.tokens[on].text != "on" && !ends_sentence(state.tokens[on])) ++on;
  if (on >= state.tokens.size() || state.tokens[on].text != "on" || state.lists.size() != 2) return false;
  const WordSet named_first = stems_between(state, verb_at + 1, on);
  const WordSet named_second = stems_between(state, on + 1, state.tokens.size());
  const std::vector<WordSet> naming = words_naming_lists(state, verb_at);
  const auto shared = [](const auto& a, const auto& b) { return static_cast<int>(shared_word_count(a, b)); };
  // How well list d as the dependent one and the other as the explanatory fit the words.
  const auto fit = [&](std::size_t d) {
    return shared(naming[d], named_first) + shared(naming[1 - d], named_second) - shared(naming[d], named_second) -
           shared(naming[1 - d], named_first);
  };
  const int first_dependent = fit(0), second_dependent = fit(1);
  if (first_dependent == second_dependent || std::max(first_dependent, second_dependent) <= 0 ||
      state.lists[0].value.size() != state.lists[1].value.size()) {
    state.reading.doubts.push_back({DoubtKind::UnreadWords, {state.tokens[verb_at].source + " ... on"}});
    return true;
  }
  const std::size_t d = first_dependent > second_dependent ? 0 : 1;
  state.assign(dependent.symbol, InputValue(state.lists[d].value));
  state.assign(explanatory.symbol, InputValue(state.lists[1 - d].value));
  take_list(state, state.lists[d], dependent.symbol);
  take_list(state, state.lists[1 - d], explanatory.symbol);
  state.consume({verb_at, state.tokens.size()}, WordRole::Name);
  return true;
}

// "Regress sales 3, 5, 8 on price 1, 2, 3": the list before "on" is the dependent, those after explanatory.
bool read_regressed_lists(ReaderState& state) {
  const ReaderTerms& terms = state.terms();
  const auto verb = std::find_if(state.tokens.begin(), state.tokens.end(), [&](const QuestionToken& t) {
    return t.kind == TokenKind::Word && terms.fit_verbs.contains(t.text);
  });
  if (verb == state.tokens.end()) return false;
  const auto verb_at = static_cast<std::size_t>(verb - state.tokens.begin());
  std::vector<const StatedList*> before, after;
  std::optional<std::size_t> on;
  const InputSpec* dependent = list_input_named(state, terms.dependent);
  const InputSpec* explanatory = list_input_named(state, terms.explanatory);
  if (dependent == nullptr || explanatory == nullptr || dependent == explanatory) return false;
  const auto stated_before = [&](const StatedList& list) { return list.position < verb_at; };
  // Returns regressed on returns name their lists by the asset, not by the variable.
  if (std::all_of(state.lists.begin(), state.lists.end(), stated_before) && explanatory->type == "vector" &&
      dependent->dimension != ValueDimension::rate) {
    return read_named_regression(state, verb_at, *dependent, *explanatory);
  }
  for (const StatedList& list : state.lists) {
    if (list.position < verb_at) return false;
    for (std::size_t q = list.position + 1; q < state.tokens.size() && !on; ++q) {
      if (state.tokens[q].text == "on") on = q;
      const TokenKind kind = state.tokens[q].kind;
      if (kind != TokenKind::Word && kind != TokenKind::Number && state.tokens[q].source != ",") break;
    }
    (on && list.position > *on ? after : before).push_back(&list);
  }
  if (before.size() != 1 || after.empty() || !is_flat(before[0]->value)) return false;
  std::optional<json::Value> x = explanatory_value(*explanatory, after, before[0]->value.size());
  if (!x) return false;
  state.assign(dependent->symbol, InputValue(before[0]->value));
  state.assign(explanatory->symbol, InputValue(std::move(*x)));
  return true;
}

// Outcomes beside their probabilities ("20% in a boom (30%), 10% in a normal year (70%)") fill the list of
// probabilities and the other list; only outcomes in percent or words in turns, two at least, adding to one.
constexpr std::size_t kWordsBeforeProbability = 3;  // "probability of about 0.4"

bool is_chance_word(const QuestionView& view, std::size_t i) {
  return view[i].kind == TokenKind::Word && view.terms().chances.contains(view.words_of(i).word);
}

// "losing 10%", "falls by 10%", "a loss of 10%": the outcome is a fall.
bool is_loss_word(const QuestionView& view, std::size_t i) {
  if (view[i].kind != TokenKind::Word) return false;
  const std::string& word = view.words_of(i).word;
  return view.terms().losses.contains(word) || view.terms().is_fall_word(word);
}

// One scenario's probability or outcome, at its token.
struct Event {
  std::size_t position = 0;
  bool probability = false;
  double value = 0;
  std::size_t end = 0;  // the token after its number and "%", or after its words: "loses half"
};

// Whether the number at p is written as a probability: "(30%)", before a chance word or a few words after.
bool written_as_probability(const QuestionView& view, std::size_t p) {
  const std::size_t after = value_end(view.tokens(), p);
  if (p > 0 && is_symbol(view[p - 1], "(") && after < view.size() && is_symbol(view[after], ")")) return true;
  if (after < view.size() && is_chance_word(view, after)) return true;
  static constexpr std::array<std::string_view, 6> kBetween = {"of", "a", "an", "the", "is", "about"};
  for (std::size_t q = p, words = 0; q > 0 && words < kWordsBeforeProbability; --q, ++words) {
    if (view[q - 1].kind != TokenKind::Word) return false;
    // "a 60% chance of a 10% gain": that chance word is the 60%'s.
    if (is_chance_word(view, q - 1)) {
      return q < 2 || (view[q - 2].kind != TokenKind::Number && !is_symbol(view[q - 2], "%"));
    }
    if (!is_one_of(view[q - 1].text, kBetween)) return false;  // "a chance of returning 25%"
  }
  return false;
}

// An outcome written as a change in words, and its tokens: "loses half" is -50% in two.
std::optional<std::pair<double, std::size_t>> outcome_in_words(const QuestionView& view, std::size_t i) {
  const auto& multiples = view.terms().multiples;
  if (const auto multiple = multiples.find(view[i].text); multiple != multiples.end()) {
    return std::pair{multiple->second - 1.0, std::size_t{1}};
  }
  if (is_loss_word(view, i) && i + 1 < view.size()) {
    const std::string& what = view[i + 1].text;
    if (what == "half") return std::pair{-0.5, std::size_t{2}};
    if (what == "everything" || what == "all") return std::pair{-1.0, std::size_t{2}};
  }
  return std::nullopt;
}

// The outcome a percent states, negative beside a word of falling: "a 10% loss".
double outcome_of_percent(const QuestionView& view, std::size_t p) {
  const double value = num::shift_point_left(view[p].number, 2);
  if (value < 0) return value;
  const std::size_t after = value_end(view.tokens(), p);
  if (after < view.size() && is_loss_word(view, after)) return -value;
  for (std::size_t q = p, words = 0; q > 0 && words < 2; --q, ++words) {
    if (view[q - 1].kind != TokenKind::Word) break;
    if (is_loss_word(view, q - 1)) return -value;
  }
  return value;
}

// The probabilities and outcomes of the question in token order. Another percent stands
// among them as an outcome, so that a stray one breaks the turns rather than being lost.
std::vector<Event> scenario_events(const ReaderState& state) {
  const QuestionView& view = state.view;
  std::vector<Event> events;
  for (std::size_t i = 0; i < view.size(); ++i) {
    if (state.ledger().consumed(i)) continue;
    if (const StatedNumber* n = view.number_at(i); n != nullptr && !n->exponent) {
      if (written_as_probability(view, i)) {
        const double probability = n->percent ? num::shift_point_left(view[i].number, 2) : view[i].number;
        events.push_back({i, true, probability, value_end(view.tokens(), i)});
      } else if (n->percent) {
        events.push_back({i, false, outcome_of_percent(view, i), value_end(view.tokens(), i)});
      }
    } else if (view[i].kind == TokenKind::Word) {
      if (const auto word = outcome_in_words(view, i)) {
        events.push_back({i, false, word->first, i + word->second});
        i += word->second - 1;
      }
    }
  }
  return events;
}

// Vectors written as a few numbers: a covariance matrix, a split, amounts with their times.
constexpr std::size_t kMostAssets = 6;
constexpr std::size_t kWordsBeforeValues = 2;  // "variances of 0.04", "covariance is 0.006"

// Whether one of the three words right before token p, stop words aside, has a stem of the set.
bool named_right_before(const ReaderState& state, std::size_t p, const WordSet& stems) {
  constexpr std::size_t kWordsBack = 3;
  for (std::size_t i = p, words = 0; i > 0 && words < kWordsBack; --i) {
    const QuestionToken& t = state.tokens[i - 1];
    if (t.kind != TokenKind::Word) return false;
    if (is_stop_word(t.text)) continue;
    if (stems.contains(word_stem(state.view.words_of(i - 1).word))) return true;
    ++words;
  }
  return false;
}

// The first free input of that type the terms say takes a split: the weights, or the first weight.
const InputSpec* free_split_input(const ReaderState& state, std::string_view type) {
  for (const std::string& symbol : state.terms().splits) {
    if (const InputSpec* input = free_input_of_type(state, symbol, type)) return input;
  }
  return nullptr;
}

// The run of numbers written after a word of one of the stems: "covariance is 0.006".
std::optional<StatedList> list_after_word(const ReaderState& state, const WordSet& stems) {
  const auto tokens = state.tokens;
  for (std::size_t w = 0; w < tokens.size(); ++w) {
    if (tokens[w].kind != TokenKind::Word || !stems.contains(word_stem(state.view.words_of(w).word))) continue;
    std::size_t p = w + 1;
    while (p <= w + kWordsBeforeValues && is_stop_word(word_text(tokens, p))) ++p;
    if (!is_number(tokens, p) || state.ledger().consumed(p)) continue;
    WordLedger trial = state.ledger();
    std::size_t after = 0;
    if (auto run = take_number_run(state, trial, p, 1, after)) return run;
  }
  return std::nullopt;
}

double value_at(std::span<const QuestionToken> tokens, std::size_t p) {
  return percent_follows(tokens, p) ? num::shift_point_left(tokens[p].number, 2) : tokens[p].number;
}

// Gives the input the values x and y of tokens a and b, x alone where it takes a number, and uses both.
void take_two(ReaderState& state, const InputSpec& input, std::size_t a, std::size_t b, double x, double y) {
  const json::Value pair = json::Value::array({json::Value::from_double(x), json::Value::from_double(y)});
  state.assign(input.symbol, input.type == "vector" ? InputValue(pair) : InputValue(x));
  for (std::size_t p : {a, b}) {
    state.consume({p, value_end(state.tokens, p)}, WordRole::Value);
    state.note_said_by(input.symbol, {p, value_end(state.tokens, p)});
  }
}

// n diagonal entries and the n(n-1)/2 above them in the order (1,2), (1,3), ..., (2,3), ...
void read_symmetric_matrix(ReaderState& state, const SymmetricMatrix& terms) {
  const InputSpec* input = free_input_of_type(state, terms.input, "matrix");
  if (input == nullptr) return;
  const std::optional<StatedList> variances = list_after_word(state, terms.diagonal);
  const std::optional<StatedList> covariances = list_after_word(state, terms.off_diagonal);
  if (!variances || !covariances) return;
  const json::Value diagonal = list_for_input(*variances, state.words_of(*input));
  const json::Value above = list_for_input(*covariances, state.words_of(*input));
  const std::size_t n = diagonal.size();
  if (n < 2 || n > kMostAssets || above.size() != n * (n - 1) / 2) return;
  json::Value rows = json::Value::array();
  for (std::size_t i = 0; i < n; ++i) {
    json::Value row = json::Value::array();
    for (std::size_t j = 0; j < n; ++j) {
      // Entry (a, b) above the diagonal is item a(2n - a - 1)/2 + b - a - 1 of the list.
      const std::size_t a = std::min(i, j), b = std::max(i, j);
      row.push_back(i == j ? diagonal.items()[i] : above.items()[a * (2 * n - a - 1) / 2 + b - a - 1]);
    }
    rows.push_back(std::move(row));
  }
  state.assign(input->symbol, InputValue(std::move(rows)));
  take_list(state, *variances, input->symbol);
  take_list(state, *covariances, input->symbol);
}

// The two percent shares of a split adding up to 100: "a 50/50 mix", or the only two "55% in" or "of".
std::optional<std::pair<std::size_t, std::size_t>> written_split(const ReaderState& state) {
  const auto tokens = state.tokens;
  const auto free_pair = [&](std::size_t a, std::size_t b) {
    return !state.ledger().consumed(a) && !state.ledger().consumed(b) && tokens[a].number + tokens[b].number == 100;
  };
  std::vector<std::size_t> put_in;
  for (std::size_t p = 0; p + 2 < tokens.size(); ++p) {
    if (!is_number(tokens, p)) continue;
    if (tokens[p + 1].source == "/" && !tokens[p + 1].space_before && is_number(tokens, p + 2) &&
        !tokens[p + 2].space_before && free_pair(p, p + 2)) {
      return std::pair{p, p + 2};
    }
    if (percent_follows(tokens, p) && word_among(tokens, p + 2, {"in", "into", "of"})) put_in.push_back(p);
  }
  if (put_in.size() == 2 && free_pair(put_in[0], put_in[1])) return std::pair{put_in[0], put_in[1]};
  return std::nullopt;
}

// A written split: the weights as a vector, or the first asset's weight.
void read_written_split(ReaderState& state) {
  const auto split = written_split(state);
  if (!split) return;
  const auto [first, second] = *split;
  // Each share counts in percent, written with "%" or not.
  const double first_share = num::shift_point_left(state.tokens[first].number, 2),
               second_share = num::shift_point_left(state.tokens[second].number, 2);
  const InputSpec* weights = free_split_input(state, "vector");
  if (weights == nullptr) weights = free_split_input(state, "number");
  if (weights == nullptr) return;
  take_two(state, *weights, first, second, first_share, second_share);
  for (std::size_t p = first + 1; p < second; ++p) {
    if (state.tokens[p].source == "/") state.consume({p, p + 1}, WordRole::Value);
    if (state.tokens[p].source == "/") state.note_said_by(weights->symbol, {p, p + 1});
  }
}

// A pair of values read as a vector of two: named by the words before it, or a split of 100%.
void read_pairs_as_vectors(ReaderState& state) {
  for (const StatedPair& pair : state.view.pairs()) {
    if (pair.first == pair.second || state.ledger().consumed(pair.first) || state.ledger().consumed(pair.second)) continue;
    // The one free vector the words right before the pair name: "expected returns of 10% and 15%".
    const InputSpec* input = only_list_input(state, [&](const InputSpec& i) {
      const WordSet& stems = state.words_of(i).symbol_stems;
      return i.type == "vector" && named_right_before(state, std::min(pair.first, pair.second), stems);
    });
    const bool split = percent_follows(state.tokens, pair.first) &&
                       state.tokens[pair.first].number + state.tokens[pair.second].number == 100;
    if (input == nullptr && split) input = free_split_input(state, "vector");
    if (input == nullptr) continue;
    const double a = value_at(state.tokens, pair.first), b = value_at(state.tokens, pair.second);
    take_two(state, *input, pair.first, pair.second, a, b);
  }
}

// One amount and its time: "0.75 in 3 months", or after a first one "another in 9".
struct TimedAmount {
  std::size_t first = 0;  // the amount's token: its number, or "another"
  std::size_t end = 0;    // the token after its time
  double amount = 0;
  double time = 0;        // in the period the list of times counts in
  std::size_t time_at = 0;  // the token of the time whose period counts its time: its own, or the first's
};

// A plain amount, free: no percent, unit or period.
bool free_amount(const ReaderState& state, std::size_t p) {
  const StatedNumber* n = state.view.number_at(p);
  return n != nullptr && !n->percent && !n->unit && n->period == Period::None && !state.ledger().consumed(p);
}

// The timed amount written from token p: an amount, or "another" after a first one, then
// "in" or "after" and its time. A time needs its period, except after a first one.
std::optional<TimedAmount> timed_amount_at(const ReaderState& state, const InputSpec& times, std::size_t p,
                                           const TimedAmount* previous) {
  const auto& tokens = state.tokens;
  TimedAmount out{.first = p};
  std::size_t q = p;
  if (previous != nullptr && tokens[p].kind == TokenKind::Word && tokens[p].text == "another") {
    out.amount = previous->amount;
    ++q;
    if (q + 1 < tokens.size() && tokens[q].text == "of" && free_amount(state, q + 1)) {
      out.amount = tokens[q + 1].number;
      q += 2;
    }
  } else if (free_amount(state, p)) {
    out.amount = tokens[p].number;
    ++q;
    // "a 1.50 dividend in 4 months": the amount's noun may stand before its time.
    if (q + 1 < tokens.size() && tokens[q].kind == TokenKind::Word && !is_stop_word(tokens[q].text)) ++q;
  } else {
    return std::nullopt;
  }
  if (q + 1 >= tokens.size() || (tokens[q].text != "in" && tokens[q].text != "after")) return std::nullopt;
  const StatedNumber* time = state.view.number_at(q + 1);
  if (time == nullptr || time->percent || state.ledger().consumed(time->position)) return std::nullopt;
  out.time_at = time->position;
  if (is_time_span(*time)) {
    out.time = numeric_value(number_value(state, *time, times)).value_or(0.0);
  } else if (previous != nullptr && time->period == Period::None && !time->unit) {
    // "and another in 9": counted as the first time was.
    if (!(tokens[previous->time_at].number > 0)) return std::nullopt;
    out.time_at = previous->time_at;
    out.time = number_in_input_period(state, *state.view.number_at(out.time_at), tokens[time->position].number,
                                      state.words_of(times));
  } else {
    return std::nullopt;
  }
  out.end = time->position + 1 + time->after;
  return out;
}

// The timed amounts of one run: the first after a word of paying or of the amounts ("pays 0.75"; "55 in
// 6 months" alone is no dividend), each other one after only "and" or commas since the previous time.
std::vector<TimedAmount> timed_amounts(const ReaderState& state, const InputSpec& amounts,
                                       const InputSpec& times) {
  const auto tokens = state.tokens;
  const auto joins = [](const QuestionToken& t) { return t.text == "and" || t.source == ","; };
  std::vector<TimedAmount> found;
  for (std::size_t p = 0; p < tokens.size(); ++p) {
    const TimedAmount* previous = found.empty() ? nullptr : &found.back();
    std::optional<TimedAmount> timed = timed_amount_at(state, times, p, previous);
    if (!timed) continue;
    if (previous == nullptr && !named_right_before(state, p, state.terms().payment_verbs) &&
        !named_right_before(state, p, state.words_of(amounts).stems)) {
      continue;
    }
    if (previous != nullptr &&
        (previous->end > p || !std::all_of(tokens.begin() + previous->end, tokens.begin() + p, joins))) {
      break;
    }
    p = timed->end - 1;
    found.push_back(std::move(*timed));
  }
  return found;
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
  // Each list goes to the input the words around it name by a margin, where all are so placed.
  if (state.lists.size() >= 2 && inputs.size() >= 2) {
    ScoreMatrix matrix(state.lists.size(), std::vector<float>(inputs.size(), -1.0f));
    for (std::size_t r = 0; r < state.lists.size(); ++r) {
      const auto context = span_context_words(tokens, state.lists[r].position, 0);
      const std::optional<char> label = label_before(tokens, state.lists[r].position);
      for (std::size_t c = 0; c < inputs.size(); ++c) {
        if (!fits_list(*inputs[c], state.lists[r].value)) continue;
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
    while (k < inputs.size() && !fits_list(*inputs[k], list.value) && !inputs[k]->required) ++k;
    if (k < inputs.size() && fits_list(*inputs[k], list.value)) {
      place(list, *inputs[k++]);
    } else {
      ++state.reading.unread;
    }
  }
}

void read_stated_scenarios(ReaderState& state) {
  // The capability's free list of probabilities and its one other free list.
  const std::vector<const InputSpec*> lists = state.free_inputs(InputClass::List);
  const InputSpec* chances = list_input_named(state, state.terms().chances);
  const auto vector = [](const InputSpec* input) { return input->type == "vector"; };
  if (chances == nullptr || lists.size() != 2 || !std::ranges::all_of(lists, vector)) return;
  const InputSpec* others = lists[0] == chances ? lists[1] : lists[0];
  // The events pair as (probability, outcome) only where the two take turns.
  const std::vector<Event> events = scenario_events(state);
  if (events.size() < 4 || events.size() % 2 != 0) return;
  const std::size_t first = events[0].probability ? 0 : 1;  // where each pair's probability stands
  double total = 0;
  for (std::size_t k = 0; k < events.size(); k += 2) {
    if (!events[k + first].probability || events[k + 1 - first].probability) return;
    total += events[k + first].value;
  }
  if (std::fabs(total - 1.0) > 1e-9) return;
  json::Value probabilities = json::Value::array(), outcomes = json::Value::array();
  for (std::size_t k = 0; k < events.size(); k += 2) {
    const Event& probability = events[k + first];
    const Event& outcome = events[k + 1 - first];
    probabilities.push_back(json::Value::from_double(probability.value));
    outcomes.push_back(json::Value::from_double(outcome.value));
    state.consume_value({probability.position, probability.end}, chances->symbol);
    state.consume_value({outcome.position, outcome.end}, others->symbol);
  }
  state.assign(chances->symbol, InputValue(std::move(probabilities)));
  state.assign(others->symbol, InputValue(std::move(outcomes)));
}

const InputSpec* free_input_of_type(const ReaderState& state, std::string_view symbol, std::string_view type) {
  const InputSpec* input = state.free_input(symbol);
  return input != nullptr && input->type == type ? input : nullptr;
}

void read_stated_vectors(ReaderState& state) {
  for (const SymmetricMatrix& matrix : state.terms().symmetric_matrices) read_symmetric_matrix(state, matrix);
  read_written_split(state);
  read_pairs_as_vectors(state);
}

void read_timed_amounts(ReaderState& state) {
  // The first free lists of amounts and of their times, counted in a period, that the terms pair.
  const auto free_vector = [&](const std::string& s) { return free_input_of_type(state, s, "vector"); };
  const auto lists = std::ranges::find_if(state.terms().timed_lists, [&](const TimedLists& declared) {
    const InputSpec* times = free_vector(declared.times);
    return free_vector(declared.amounts) != nullptr && times != nullptr &&
           counts_time(state.words_of(*times));
  });
  if (lists == state.terms().timed_lists.end()) return;
  const InputSpec& amounts_input = *free_vector(lists->amounts);
  const InputSpec& times_input = *free_vector(lists->times);
  const std::vector<TimedAmount> found = timed_amounts(state, amounts_input, times_input);
  if (found.empty()) return;
  json::Value amounts = json::Value::array(), times = json::Value::array();
  for (const TimedAmount& t : found) {
    amounts.push_back(json::Value::from_double(t.amount));
    times.push_back(json::Value::from_double(t.time));
    // Each number with its time words: "in 3 months" is the time 0.25.
    for (std::size_t k = t.first; k < t.end; ++k) {
      if (const StatedNumber* n = state.view.number_at(k)) state.consume({k, k + 1 + n->after}, WordRole::Value);
    }
    for (const InputSpec* input : {&amounts_input, &times_input}) state.note_said_by(input->symbol, {t.first, t.end});
  }
  state.assign(amounts_input.symbol, InputValue(std::move(amounts)));
  state.assign(times_input.symbol, InputValue(std::move(times)));
}

}  // namespace ov::ask
