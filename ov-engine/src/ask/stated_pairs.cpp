// Pairs of numbers ("from 5 to 6", "25% and 15%") placed, the first into the first input,
// into the pairs and families of inputs the terms declare (two assets' volatilities, two
// firms' costs); amounts at values, pairs and lists read as goods of a base and a current period.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "ask/number_fit.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr float kPairMargin = 1.5f;

// Places the stated number, with its "%", into the input.
void place_number(ReaderState& state, const StatedNumber& n, const InputSpec& input) {
  state.assign(input.symbol, number_value(state, n, input));
  state.consume_value(n.span(), input.symbol);
}

struct FreeInputPair {
  const InputSpec* first;
  const InputSpec* second;
  WordSet stems;         // of both inputs' words
  WordSet symbol_stems;  // of the words their symbols share: "price" of two goods' prices
};

// The free inputs that the terms pair: two of a kind (two prices) or a value before and after.
std::vector<FreeInputPair> free_input_pairs(const ReaderState& state) {
  std::vector<FreeInputPair> pairs;
  for (const InputSpec* first : state.free_inputs(InputClass::Scalar)) {
    const std::optional<std::string> second_symbol = state.terms().second_of(first->symbol);
    const InputSpec* second = second_symbol ? state.free_input(*second_symbol) : nullptr;
    if (second == nullptr || state.words_of(*second).cls != InputClass::Scalar) continue;
    WordSet stems = state.words_of(*first).stems;
    stems.insert(state.words_of(*second).stems.begin(), state.words_of(*second).stems.end());
    const WordSet& second_words = state.words_of(*second).symbol_words;
    WordSet shared = state.words_of(*first).symbol_words;
    std::erase_if(shared, [&](const std::string& w) { return !second_words.contains(w); });
    pairs.push_back({first, second, std::move(stems), stems_of(shared)});
  }
  return pairs;
}

// Whether the amount input's meaning says it is measured at the other: "demanded at the first price".
bool measured_at(const ReaderState& state, const InputSpec& amount, const InputSpec& at) {
  const InputWords& words = state.words_of(amount);
  return std::ranges::any_of(state.words_of(at).symbol_stems, [&](const std::string& w) {
    return words.measured_at.contains(w) && !words.symbol_stems.contains(w);
  });
}

// What a pair is of: the noun after "of" or "for" before it, with its label ("good, x" of "the price
// of good X"), or an unknown lower-case word before a known one (a name, "Tesco sales", is no good).
WordSet owners_of(const ReaderState& state, const StatedPair& pair) {
  constexpr std::size_t kWordsBack = 8;  // "bread sales at our shop fell from"
  constexpr std::size_t kLabelSize = 2;
  const auto& tokens = state.tokens;
  const auto plain_word = [&](std::size_t q) {
    return tokens[q].kind == TokenKind::Word && !is_stop_word(tokens[q].text) &&
           !state.terms().is_change_word(state.view.words_of(q).word);
  };
  const auto known = [&](std::size_t q) {
    return state.index.vocabulary_stems.contains(word_stem(state.view.words_of(q).word));
  };
  const auto lower_case = [&](std::size_t q) { return std::islower(static_cast<unsigned char>(tokens[q].source[0])) != 0; };
  std::size_t k = pair.first;
  if (k > 0 && state.terms().currency_signs.contains(tokens[k - 1].source)) --k;
  const std::size_t start = k > kWordsBack ? k - kWordsBack : 0;
  for (std::size_t q = k; q > start && tokens[q - 1].kind == TokenKind::Word; --q) {
    if (!word_at(tokens, q - 1, "of") && !word_at(tokens, q - 1, "for")) continue;
    std::size_t noun = q;
    while (noun < k && is_stop_word(tokens[noun].text)) ++noun;
    if (noun >= k) return {};
    WordSet owners{word_stem(state.view.words_of(noun).word)};
    if (noun + 1 < k && tokens[noun + 1].text.size() <= kLabelSize) owners.insert(tokens[noun + 1].text);
    return owners;
  }
  for (std::size_t q = k; q > start + 1 && tokens[q - 1].kind == TokenKind::Word; --q) {
    const std::size_t modifier = q - 2;
    if (plain_word(modifier) && plain_word(q - 1) && !known(modifier) && known(q - 1) && lower_case(modifier) &&
        !state.view.has_class(modifier, WordClass::Time)) {
      return {word_stem(state.view.words_of(modifier).word)};
    }
  }
  return {};
}

// Places the pair into the one input pair both numbers fit, or the one the words name by a margin.
bool place_pair(ReaderState& state, const StatedPair& pair, std::vector<std::pair<WordSet, const InputSpec*>>& placed) {
  const StatedNumber* first = state.view.number_at(pair.first);
  const StatedNumber* second = state.view.number_at(pair.second);
  if (first == nullptr || second == nullptr) return false;
  const std::vector<FreeInputPair> inputs = free_input_pairs(state);
  // Its symbol's words count twice, naming what the inputs are: "the price rose" names prices.
  const auto score = [&](const WordSet& stems) {
    return stem_match_score(pair.context, pair.context_stems, stems, state.index.word_weight);
  };
  std::vector<std::pair<float, std::size_t>> fitting;  // (score, input pair)
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    if (fits_number(state, *first, *inputs[k].first) && fits_number(state, *second, *inputs[k].second)) {
      fitting.emplace_back(score(inputs[k].stems) + score(inputs[k].symbol_stems), k);
    }
  }
  std::stable_sort(fitting.begin(), fitting.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (fitting.empty()) return false;
  if (fitting.size() > 1 && (fitting[0].first <= 0.0f || fitting[0].first < kPairMargin * fitting[1].first)) {
    return false;
  }
  const FreeInputPair& chosen = inputs[fitting[0].second];
  WordSet owners = owners_of(state, pair);
  // Not where a placed pair, one measured at the other, is of another thing: coffee's quantity, tea's price.
  const auto other_thing = [&](const auto& other) {
    const auto& [other_owners, input] = other;
    const auto shared = [&](const std::string& w) { return other.first.contains(w); };
    return !other_owners.empty() && std::ranges::none_of(owners, shared) &&
           (measured_at(state, *chosen.first, *input) || measured_at(state, *input, *chosen.first));
  };
  if (!owners.empty() && std::ranges::any_of(placed, other_thing)) return false;
  placed.emplace_back(std::move(owners), chosen.first);
  place_number(state, *first, *chosen.first);
  place_number(state, *second, *chosen.second);
  // "income remains 52000", "stays at 10": the word that says it stays is read with it.
  std::size_t verb = pair.first == pair.second ? pair.first : 0;
  if (verb > 0 && word_at(state.tokens, verb - 1, "at")) --verb;
  if (verb > 0 && state.terms().unchanged.contains(state.tokens[verb - 1].text)) {
    state.consume({verb - 1, pair.first}, WordRole::Change);
  }
  return true;
}

// One value in brackets after a name, with the words that say what it is: "return 8%".
struct BracketedValue {
  std::vector<WeightedWord> words;
  std::vector<std::string> stems;
  const StatedNumber* number;
};

// The values in brackets right after a name, each words and a number: "fund X (return 8%, volatility 15%)".
std::optional<std::vector<BracketedValue>> bracketed_values(const ReaderState& state, std::size_t open) {
  const auto& tokens = state.tokens;
  if (open == 0 || tokens[open - 1].kind != TokenKind::Word || !is_symbol(tokens[open], "(")) return std::nullopt;
  std::vector<BracketedValue> values;
  for (std::size_t q = open + 1;;) {
    BracketedValue value{{}, {}, nullptr};
    for (; q < tokens.size() && tokens[q].kind == TokenKind::Word; ++q) {
      const std::string& word = state.view.words_of(q).word;
      if (is_stop_word(word)) continue;
      value.words.push_back({word, 1.0f});
      value.stems.push_back(state.terms().context_stem(word));
    }
    const StatedNumber* n = state.view.number_at(q);
    if (value.words.empty() || n == nullptr || n->exponent || state.ledger().consumed(q)) return std::nullopt;
    value.number = n;
    values.push_back(std::move(value));
    q += 1 + (n->percent ? 1 : 0);
    if (q < tokens.size() && is_symbol(tokens[q], ")")) return values;
    if (q >= tokens.size() || !is_symbol(tokens[q], ",")) return std::nullopt;
    ++q;
  }
}

// Two names with values in brackets: each place's values go to the input pair their words name by a margin.
void read_bracketed_pairs(ReaderState& state) {
  std::vector<std::vector<BracketedValue>> groups;
  for (std::size_t i = 0; i < state.tokens.size(); ++i) {
    if (auto values = bracketed_values(state, i)) groups.push_back(std::move(*values));
  }
  if (groups.size() != 2 || groups[0].size() != groups[1].size()) return;
  const std::vector<FreeInputPair> inputs = free_input_pairs(state);
  // A row per value of the first, a column per input pair both values fit.
  ScoreMatrix matrix(groups[0].size(), std::vector<float>(inputs.size(), -1.0f));
  const auto& weights = state.index.word_weight;
  for (std::size_t k = 0; k < groups[0].size(); ++k) {
    for (std::size_t c = 0; c < inputs.size(); ++c) {
      const FreeInputPair& pair = inputs[c];
      if (fits_number(state, *groups[0][k].number, *pair.first) &&
          fits_number(state, *groups[1][k].number, *pair.second)) {
        matrix[k][c] = stem_match_score(groups[0][k].words, groups[0][k].stems, pair.stems, weights) +
                       stem_match_score(groups[1][k].words, groups[1][k].stems, pair.stems, weights);
      }
    }
  }
  const Assignment placed = assign_with_margin(matrix, kPairMargin);
  if (!placed.free_rows.empty()) return;
  for (const auto& [k, c] : placed.pairs) {
    place_number(state, *groups[0][k].number, *inputs[c].first);
    place_number(state, *groups[1][k].number, *inputs[c].second);
  }
}

// An amount and the value it is taken at: "300 cups at 3", "$5 (300 units)".
struct AmountAt {
  const StatedNumber* amount;
  const StatedNumber* at;
};

// Free amounts (no percent) before "at" and a value or bracketed after a price; value first where more are.
std::vector<AmountAt> amounts_at_values(const ReaderState& state) {
  constexpr std::size_t kMostWordsBetween = 3;
  const auto& tokens = state.tokens;
  const auto free_number = [&](std::size_t q) -> const StatedNumber* {
    const StatedNumber* n = state.view.number_at(q);
    return n == nullptr || state.ledger().consumed(q) || n->percent ? nullptr : n;
  };
  // The first number after at most `words` words from `from` on.
  const auto number_within = [&](std::size_t from, std::size_t words) -> const StatedNumber* {
    for (std::size_t q = from; q < tokens.size() && q <= from + words; ++q) {
      if (tokens[q].kind == TokenKind::Number) return free_number(q);
      if (tokens[q].kind != TokenKind::Word) return nullptr;
    }
    return nullptr;
  };
  std::vector<AmountAt> points;
  for (const StatedNumber& n : state.view.numbers()) {
    if (free_number(n.position) == nullptr) continue;
    std::size_t q = n.position + 1;
    if (n.money && q + 1 < tokens.size() && is_symbol(tokens[q], "(")) {
      if (const StatedNumber* amount = free_number(q + 1)) points.push_back({amount, &n});
      continue;
    }
    while (q < tokens.size() && q <= n.position + kMostWordsBetween && tokens[q].kind == TokenKind::Word &&
           tokens[q].text != "at") {
      ++q;
    }
    if (q == n.position + 1 || !word_at(tokens, q, "at")) continue;
    // "at 3", "at an income of 3000"
    if (const StatedNumber* at = number_within(q + 1, kMostWordsBetween)) points.push_back({&n, at});
  }
  std::vector<AmountAt> value_first;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (!word_at(tokens, i, "at")) continue;
    const StatedNumber* at = number_within(i + 1, kMostWordsBetween);
    if (at == nullptr || at->position + 1 >= tokens.size() || tokens[at->position + 1].kind != TokenKind::Word) continue;
    const StatedNumber* amount = number_within(at->position + 1, kMostWordsBetween);
    if (amount == nullptr) continue;
    value_first.push_back({amount, at});
    i = amount->position;
  }
  return value_first.size() > points.size() ? value_first : points;
}

// "300 cups at 3 and 240 cups at 3.5": the amounts fill the input pair measured at the one the prices fill.
void read_points_written_at(ReaderState& state) {
  const std::vector<FreeInputPair> pairs = free_input_pairs(state);
  const FreeInputPair *amounts = nullptr, *ats = nullptr;
  for (const FreeInputPair& a : pairs) {
    for (const FreeInputPair& b : pairs) {
      if (&a == &b || !measured_at(state, *a.first, *b.first)) continue;
      if (amounts != nullptr) return;  // two ways to read the points
      amounts = &a;
      ats = &b;
    }
  }
  if (amounts == nullptr) return;
  const std::vector<AmountAt> points = amounts_at_values(state);
  if (points.size() != 2) return;
  const std::array<std::pair<const StatedNumber*, const InputSpec*>, 4> places{
      {{points[0].amount, amounts->first}, {points[0].at, ats->first},
       {points[1].amount, amounts->second}, {points[1].at, ats->second}}};
  const auto fits = [&](const auto& place) { return fits_number(state, *place.first, *place.second); };
  if (!std::ranges::all_of(places, fits)) return;
  for (const auto& [n, input] : places) place_number(state, *n, *input);
}

// Goods in a base and a current period ("2 and 5 in the base year and 3 and 6 now", or "40 units at $6"
// under each period's name) fill the lists of the period and quantity the words around them name.
constexpr std::size_t kBase = 0, kCurrent = 1;

struct PeriodGrid {
  std::array<std::array<const InputSpec*, 2>, 2> cells{};  // [period][quantity]
  std::array<WordSet, 2> quantity_stems;  // the words of one quantity's inputs and not the other's
};

// The first two of the terms' base and current lists whose four inputs are free vectors.
std::optional<PeriodGrid> period_grid(const ReaderState& state) {
  PeriodGrid grid;
  std::size_t quantities = 0;
  for (const InputPair& lists : state.terms().base_and_current) {
    const InputSpec* base = free_input_of_type(state, lists.first, "vector");
    const InputSpec* current = free_input_of_type(state, lists.second, "vector");
    if (base == nullptr || current == nullptr) continue;
    if (quantities == 2) return std::nullopt;
    grid.cells[kBase][quantities] = base;
    grid.cells[kCurrent][quantities++] = current;
  }
  if (quantities != 2) return std::nullopt;
  // What a list is measured at ("bought at the base prices") names the other list.
  std::array<WordSet, 2> all;
  for (std::size_t k = 0; k < 2; ++k) {
    for (std::size_t period = 0; period < 2; ++period) {
      const InputWords& words = state.words_of(*grid.cells[period][k]);
      for (const std::string& stem : words.stems) {
        if (!words.measured_at.contains(stem) || words.symbol_stems.contains(stem)) all[k].insert(stem);
      }
    }
  }
  grid.quantity_stems = all;
  for (std::size_t k = 0; k < 2; ++k) {
    std::erase_if(grid.quantity_stems[k], [&](const std::string& stem) { return all[1 - k].contains(stem); });
  }
  return grid;
}

struct Group {
  const StatedList* list;
  std::size_t start, end;
  std::optional<std::size_t> period, quantity;
  bool after_to = false;  // the second of "from A to B": A's quantity, the current period
};

bool ends_phrase(const QuestionToken& t) {
  return t.kind != TokenKind::Word && t.kind != TokenKind::Number;
}

std::optional<std::size_t> period_of(const ReaderState& state, std::size_t token) {
  if (state.tokens[token].kind != TokenKind::Word) return std::nullopt;
  const ReaderTerms& terms = state.terms();
  const std::vector<std::string>& pieces = state.view.words_of(token).pieces;  // "base-year": base, year
  const auto any_of = [&](const WordSet& words) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const std::string& w) { return words.contains(w); });
  };
  if (any_of(terms.base_words)) return kBase;
  if (any_of(terms.current_words) || any_of(terms.present)) return kCurrent;
  // "this year's prices"
  const bool this_period = token > 0 && state.tokens[token - 1].text == "this" &&
                           terms.period_of_word(state.view.words_of(token).word) != Period::None;
  return this_period ? std::optional(kCurrent) : std::nullopt;
}

// The first period word after the group in its phrase, else the nearest before; `shared` where it
// may name the next group too ("3 and 6 now and 2 and 5") and no word in its own phrase before does.
std::optional<std::size_t> period_around(const ReaderState& state, const std::vector<Group>& groups, std::size_t g,
                                         bool& shared) {
  const std::size_t previous = g > 0 ? groups[g - 1].end : 0;
  std::optional<std::size_t> before;
  bool before_in_phrase = true;
  for (std::size_t q = groups[g].start; q > previous && !before; --q) {
    before = period_of(state, q - 1);
    if (!before && ends_phrase(state.tokens[q - 1])) before_in_phrase = false;
  }
  const std::size_t next = g + 1 < groups.size() ? groups[g + 1].start : state.tokens.size();
  for (std::size_t q = groups[g].end; q < next && !ends_phrase(state.tokens[q]); ++q) {
    const std::optional<std::size_t> found = period_of(state, q);
    if (!found) continue;
    const bool joined = g + 1 < groups.size() &&
                        std::none_of(state.tokens.begin() + q, state.tokens.begin() + next, ends_phrase);
    shared = joined && !(before && before_in_phrase);
    return joined && !shared ? before : found;
  }
  return before;
}

// Each group's quantity as the nearest word describing it ("priced 4 and 8") names it; false at a tie.
bool read_quantities(const ReaderState& state, const PeriodGrid& grid, std::vector<Group>& groups) {
  const auto in_phrase = [&](std::size_t from, std::size_t to) {
    return std::none_of(state.tokens.begin() + from, state.tokens.begin() + to, ends_phrase);
  };
  std::vector<std::optional<std::size_t>> nearest(groups.size());
  for (std::size_t q = 0; q < state.tokens.size(); ++q) {
    if (state.tokens[q].kind != TokenKind::Word) continue;
    const std::string stem = word_stem(state.view.words_of(q).word);
    const bool first = grid.quantity_stems[0].contains(stem), second = grid.quantity_stems[1].contains(stem);
    if (first == second) continue;
    const std::size_t quantity = first ? 0 : 1;
    // The word describes the nearer group in its phrase ("sold 30 and 45 units"), none at a tie.
    const auto next = std::ranges::find_if(groups, [q](const Group& x) { return x.start > q; });
    const auto g = static_cast<std::size_t>(next - groups.begin());  // the group after the word
    std::optional<std::size_t> before, after;  // the tokens between the word and the group
    if (g > 0 && groups[g - 1].end <= q && in_phrase(groups[g - 1].end, q)) before = q - groups[g - 1].end;
    if (g < groups.size() && in_phrase(q + 1, groups[g].start)) after = groups[g].start - q - 1;
    if (before == after) continue;  // no group, or a tie
    const bool is_before = before && (!after || *before < *after);
    const std::size_t described = is_before ? g - 1 : g, apart = is_before ? *before : *after;
    std::optional<std::size_t>& distance = nearest[described];
    if (distance && *distance == apart && groups[described].quantity != quantity) return false;
    if (distance && *distance <= apart) continue;
    distance = apart;
    groups[described].quantity = quantity;
  }
  return true;
}

// The lists read and the pairs ("2 and 5") too short for lists, in order; none where a list is not one span.
std::vector<Group> value_groups(ReaderState& state, WordLedger& trial) {
  for (std::size_t p = 0; p < state.tokens.size(); ++p) {
    std::size_t after = 0;
    if (state.tokens[p].kind != TokenKind::Number || trial.consumed(p)) continue;
    if (auto run = take_number_run(state, trial, p, 2, after)) state.lists.push_back(std::move(*run));
  }
  std::vector<Group> groups;
  for (const StatedList& list : state.lists) {
    if (list.end == 0) return {};
    groups.push_back({&list, list.position, list.end, {}, {}});
  }
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.start < b.start; });
  return groups;
}

// Every amount at its price ("tea at $3 (120 boxes)"); none where a money number is left out: goods unclear.
std::vector<AmountAt> amounts_at_prices(const ReaderState& state) {
  std::vector<AmountAt> out;
  for (const AmountAt& point : amounts_at_values(state)) {
    if (point.at->money && !point.amount->money && point.amount->period == Period::None) out.push_back(point);
  }
  const auto money = std::count_if(state.view.numbers().begin(), state.view.numbers().end(), [&](const StatedNumber& n) {
    return n.money && !state.ledger().consumed(n.position);
  });
  return static_cast<std::size_t>(money) == out.size() ? out : std::vector<AmountAt>{};
}

// Reads the words that named the base and the current period ("base-year") and the word of time after them.
void consume_period_names(ReaderState& state) {
  for (std::size_t q = 0; q < state.tokens.size(); ++q) {
    if (!period_of(state, q)) continue;
    const bool time_after = q + 1 < state.tokens.size() && state.view.has_class(q + 1, WordClass::Time);
    state.consume({q, q + (time_after ? 2 : 1)}, WordRole::Label);
  }
}

bool read_amounts_at_prices(ReaderState& state, const PeriodGrid& grid) {
  constexpr std::size_t kLeastGoods = 2;
  const std::vector<AmountAt> goods = amounts_at_prices(state);
  const bool first = measured_at(state, *grid.cells[kBase][0], *grid.cells[kBase][1]);
  const bool second = measured_at(state, *grid.cells[kBase][1], *grid.cells[kBase][0]);
  if (goods.size() < 2 * kLeastGoods || first == second) return false;
  const std::size_t amount = first ? 0 : 1;  // the quantity "bought at the base prices"
  std::array<std::array<std::vector<json::Value>, 2>, 2> lists;  // [period][quantity]
  std::vector<std::pair<const InputSpec*, TokenSpan>> said;  // the words of each value
  for (const AmountAt& good : goods) {
    std::optional<std::size_t> period;  // of the word nearest before the good
    for (std::size_t q = std::min(good.amount->position, good.at->position); !period && q > 0; --q) {
      period = period_of(state, q - 1);
    }
    if (!period) return false;
    lists[*period][amount].push_back(json::Value::from_double(state.tokens[good.amount->position].number));
    lists[*period][1 - amount].push_back(json::Value::from_double(state.tokens[good.at->position].number));
    said.emplace_back(grid.cells[*period][amount], good.amount->span());
    said.emplace_back(grid.cells[*period][1 - amount], good.at->span());
  }
  if (lists[kBase][0].size() != lists[kCurrent][0].size() || lists[kBase][0].size() < kLeastGoods) return false;
  for (std::size_t period = 0; period < 2; ++period) {
    for (std::size_t k = 0; k < 2; ++k) {
      state.assign(grid.cells[period][k]->symbol, InputValue(json::Value::array(lists[period][k])));
    }
  }
  for (const auto& [input, span] : said) state.note_said_by(input->symbol, span);
  for (const AmountAt& good : goods) {
    state.consume({good.amount->position, good.amount->position + 1}, WordRole::Value);
    state.consume({good.at->position, good.at->position + 1}, WordRole::Value);
  }
  consume_period_names(state);
  return true;
}

// Values of the terms' families of inputs (two firms' costs): "costs of 7 for both firms" fills all.

// Whether "each", "both", "all" or a word of sharing is in the number's clause: "share a cost of 10".
bool stated_for_every_member(const QuestionView& view, const StatedNumber& n) {
  static constexpr std::array<std::string_view, 3> kEvery = {"each", "both", "all"};
  const std::span<const QuestionToken> tokens = view.tokens();
  constexpr std::size_t kClauseTokens = 8;
  const auto ends_clause = [](const QuestionToken& t) {
    return t.kind == TokenKind::Number || t.kind == TokenKind::List || t.text == "and" ||
           (t.kind == TokenKind::Symbol && std::string_view(",.;?!").find(t.source) != std::string_view::npos);
  };
  const auto every = [&](std::size_t i) {
    return tokens[i].kind == TokenKind::Word &&
           (is_one_of(tokens[i].text, kEvery) || view.terms().shared.contains(view.words_of(i).word));
  };
  for (std::size_t i = n.position, seen = 0; i > 0 && seen < kClauseTokens && !ends_clause(tokens[i - 1]); --i, ++seen) {
    if (every(i - 1)) return true;
  }
  const std::size_t first_after = n.position + 1 + n.after;
  for (std::size_t i = first_after; i < tokens.size() && i < first_after + kClauseTokens && !ends_clause(tokens[i]); ++i) {
    if (every(i)) return true;
  }
  return false;
}

// The families of the terms whose members are all scalar inputs the number fits, in order.
struct TakenFamily {
  const InputFamily* family;
  std::vector<const InputSpec*> members;
};

std::vector<TakenFamily> input_families(const ReaderState& state, const StatedNumber& n) {
  std::vector<TakenFamily> out;
  for (const InputFamily& family : state.terms().families) {
    TakenFamily taken{&family, {}};
    for (const std::string& symbol : family.members) {
      const std::size_t k = state.input_index(symbol);
      if (k >= state.procedure.inputs.size()) break;
      const InputSpec& input = state.procedure.inputs[k];
      if (input_class(input) != InputClass::Scalar || !fits_number(state, n, input)) break;
      taken.members.push_back(&input);
    }
    if (taken.members.size() == family.members.size() && taken.members.size() >= 2) out.push_back(std::move(taken));
  }
  return out;
}

// A whole number written right after a noun: "firm 2".
bool labels_a_noun(std::span<const QuestionToken> tokens, std::size_t p) {
  return p > 0 && tokens[p].kind == TokenKind::Number &&
         tokens[p].source.find_first_not_of("0123456789") == std::string::npos &&
         tokens[p - 1].kind == TokenKind::Word && !is_stop_word(tokens[p - 1].text);
}

// "firm 2 has cost 20": a label after a noun, then the family's name and value, fill the second member;
// the value may come first ("25 for firm 1"), a later label needs no name; the noun's other labels are read.
void read_numbered_members(ReaderState& state) {
  constexpr std::size_t kLabelToValue = 6;  // tokens from the label to its value
  const auto tokens = state.tokens;
  std::map<std::string, const InputFamily*> member_nouns;  // the family each labelled noun named
  for (std::size_t p = 1; p < tokens.size(); ++p) {
    if (state.ledger().consumed(p) || !labels_a_noun(tokens, p)) continue;
    // The label after the value it is given, "25 for firm 1", or before a word: "firm 2 has", "firm 1's".
    const bool value_first = p >= 3 && tokens[p - 2].text == "for" && tokens[p - 3].kind == TokenKind::Number;
    const bool before_word =
        p + 1 < tokens.size() && (tokens[p + 1].kind == TokenKind::Word || tokens[p + 1].source == "'");
    if (!value_first && !before_word) continue;
    std::optional<std::size_t> value = value_first ? std::optional(p - 3) : std::nullopt;
    WordSet between;  // the words that may name the family
    if (const StatedNumber* before = value ? state.view.number_at(*value) : nullptr) {
      for (const WeightedWord& w : before->context) between.insert(w.word);
    }
    for (std::size_t q = p + 1; !value && q < tokens.size() && q <= p + kLabelToValue; ++q) {
      if (tokens[q].kind == TokenKind::Number) value = q;
      if (tokens[q].kind != TokenKind::Word) break;
      between.insert(normalize_word(tokens[q].text));
    }
    const StatedNumber* n = value ? state.view.number_at(*value) : nullptr;
    if (n == nullptr || state.ledger().consumed(*value)) continue;
    for (const TakenFamily& taken : input_families(state, *n)) {
      const double number = tokens[p].number;
      if (!taken.family->numbered || !(number >= 1) || number > static_cast<double>(taken.members.size())) continue;
      const InputSpec& member = *taken.members[static_cast<std::size_t>(number) - 1];
      const auto named_before = member_nouns.find(tokens[p - 1].text);
      const bool named = between.contains(taken.family->name) ||
                         (named_before != member_nouns.end() && named_before->second == taken.family);
      if (state.has(member.symbol) || !named) continue;
      place_number(state, *n, member);
      state.consume({p, p + 1}, WordRole::Value);
      member_nouns.emplace(tokens[p - 1].text, taken.family);
      break;
    }
  }
  // "what does firm 1 produce": a label in the asked clause asks about a member.
  const AskedPhrase& asked = state.view.asked();
  const auto labels_a_member = [&](std::size_t p) {
    return p >= asked.start && p < asked.end &&
           std::any_of(state.terms().families.begin(), state.terms().families.end(), [&](const InputFamily& family) {
             return family.numbered && tokens[p].number >= 1 &&
                    tokens[p].number <= static_cast<double>(family.members.size()) &&
                    std::all_of(family.members.begin(), family.members.end(), [&](const std::string& symbol) {
                      return state.input_index(symbol) < state.procedure.inputs.size();
                    });
           });
  };
  for (std::size_t p = 1; p < tokens.size(); ++p) {
    if (state.ledger().consumed(p) || !labels_a_noun(tokens, p)) continue;
    if (member_nouns.contains(tokens[p - 1].text) || labels_a_member(p)) state.consume({p, p + 1}, WordRole::Value);
  }
}

}  // namespace

void describe_measured_at(const ReaderTerms& /*terms*/, const InputSpec& input, InputWords& words) {
  const std::string meaning = unicode::to_lower(input.meaning);
  const std::size_t at = meaning.find(" at ");
  if (at != std::string::npos) words.measured_at = stems_of(word_set_of(std::string_view(meaning).substr(at + 4)));
}

// The stem of the nearest word before token p, past stop words and, where `past_change`, words of change.
std::string stem_before(const ReaderState& state, std::size_t p, bool past_change) {
  for (std::size_t k = p; k-- > 0;) {
    if (state.tokens[k].kind != TokenKind::Word) return {};
    const std::string& w = state.view.words_of(k).word;
    if (is_stop_word(state.tokens[k].text) || (past_change && state.terms().is_change_word(w))) continue;
    return word_stem(w);
  }
  return {};
}

// The one other number named by the quantity reaching `to`: "yields 6%" for "the yield climbs to 6.5%".
const StatedNumber* level_before(const ReaderState& state, const StatedNumber& to, const InputSpec& level) {
  const std::string quantity = stem_before(state, to.position, true);
  if (quantity.empty()) return nullptr;
  const auto states_level = [&](const StatedNumber* n) {
    return n != &to && !state.ledger().consumed(n->position) && !n->new_level && !n->is_change &&
           fits_number(state, *n, level) && stem_before(state, n->position, false) == quantity;
  };
  std::vector<const StatedNumber*> numbers;
  for (const StatedNumber& n : state.view.numbers()) numbers.push_back(&n);
  return only_one(numbers, states_level).value_or(nullptr);
}

// A move of a level taken with its change: a pair ("rises from 5% to 6%") or a level reached after one given.
std::optional<std::pair<const StatedNumber*, const StatedNumber*>> stated_move(ReaderState& state, const InputSpec& level) {
  std::vector<std::pair<const StatedNumber*, const StatedNumber*>> moves;
  const auto fits = [&](const StatedNumber* n) { return n != nullptr && fits_number(state, *n, level); };
  for (const StatedPair& pair : state.view.pairs()) {
    if (!pair.moves || state.ledger().consumed(pair.first) || state.ledger().consumed(pair.second)) continue;
    const StatedNumber* from = state.view.number_at(pair.first);
    const StatedNumber* to = state.view.number_at(pair.second);
    if (fits(from) && fits(to)) moves.emplace_back(from, to);
  }
  for (const StatedNumber& to : state.view.numbers()) {
    if (!moves.empty() || !to.new_level || state.ledger().consumed(to.position) || !fits(&to)) continue;
    if (const StatedNumber* from = level_before(state, to, level)) moves.emplace_back(from, &to);
  }
  return moves.size() == 1 ? std::optional(moves[0]) : std::nullopt;  // two: which move is not clear
}

void read_level_and_change(ReaderState& state) {
  for (const InputPair& declared : state.terms().levels_and_changes) {
    const InputSpec* level = state.free_input(declared.first);
    const InputSpec* change = state.free_input(declared.second);
    if (level == nullptr || change == nullptr) continue;
    const auto move = stated_move(state, *level);
    if (!move) continue;
    const auto& [from, to] = *move;
    const auto from_value = numeric_value(number_value(state, *from, *level));
    const auto to_value = numeric_value(number_value(state, *to, *level));
    if (!from_value || !to_value) continue;
    state.assign(level->symbol, InputValue(*from_value));
    // Rounded as written: 6% - 5% is 0.01, not 0.009999999999999995.
    constexpr double kWrittenPrecision = 1e12;
    state.assign(change->symbol, InputValue(std::round((*to_value - *from_value) * kWrittenPrecision) / kWrittenPrecision));
    state.consume_value(from->span(), level->symbol);
    state.consume(to->span(), WordRole::Value);
    state.note_said_by(change->symbol, {from->position, to->span().end});
  }
}

void read_stated_pairs(ReaderState& state) {
  read_bracketed_pairs(state);
  read_points_written_at(state);
  read_level_and_change(state);
  // A pair placed may leave another pair only one input pair to go to: read again.
  std::vector<std::pair<WordSet, const InputSpec*>> placed;  // what each placed pair is of
  for (bool again = true; again;) {
    again = false;
    for (const StatedPair& pair : state.view.pairs()) {
      if (state.ledger().consumed(pair.first) || state.ledger().consumed(pair.second)) continue;
      again = place_pair(state, pair, placed) || again;
    }
  }
}

bool read_base_and_current_lists(ReaderState& state) {
  const std::optional<PeriodGrid> grid = period_grid(state);
  if (!grid) return false;
  // The pairs joined to the lists are taken on trial, for good only once the groups are read.
  WordLedger trial = state.ledger();
  const std::size_t lists_before = state.lists.size();
  const auto undo = [&] {
    state.lists.resize(lists_before);
    return false;
  };
  if (read_amounts_at_prices(state, *grid)) return true;
  std::vector<Group> groups = value_groups(state, trial);
  if (groups.size() != 4) return undo();
  const auto tokens = state.tokens;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    Group& group = groups[g];
    if (group.list->value.size() != groups[0].list->value.size() ||
        !fits_list(*grid->cells[kBase][0], group.list->value)) {
      return undo();
    }
    group.after_to = g > 0 && word_at(tokens, group.start - 1, "to") &&
                     groups[g - 1].end + 1 == group.start && word_at(tokens, groups[g - 1].start - 1, "from");
    if (group.after_to) {
      groups[g - 1].period = kBase;
      group.period = kCurrent;
      continue;
    }
    bool shared = false;
    if (!group.period) group.period = period_around(state, groups, g, shared);
    if (shared) return undo();
    if (!group.period && g > 0) group.period = groups[g - 1].period;
  }
  if (!read_quantities(state, *grid, groups)) return undo();
  for (std::size_t g = 1; g < groups.size(); ++g) {
    if (groups[g].after_to) groups[g].quantity = groups[g - 1].quantity;
  }
  // A period's group that no word names takes the quantity its other group leaves.
  for (Group& group : groups) {
    if (group.quantity || !group.period) continue;
    for (const Group& other : groups) {
      if (&other != &group && other.period == group.period && other.quantity) group.quantity = 1 - *other.quantity;
    }
  }
  std::array<std::array<const Group*, 2>, 2> placed{};
  for (const Group& group : groups) {
    if (!group.period || !group.quantity || placed[*group.period][*group.quantity] != nullptr) return undo();
    placed[*group.period][*group.quantity] = &group;
  }
  for (const Group& group : groups) {
    const InputSpec& input = *grid->cells[*group.period][*group.quantity];
    state.assign(input.symbol, InputValue(list_for_input(*group.list, state.words_of(input))));
    if (group.list->end != 0) state.note_said_by(input.symbol, {group.list->position, group.list->end});
  }
  for (std::size_t k = 0; k < trial.size(); ++k) {
    if (trial.consumed(k)) state.consume({k, k + 1}, trial.role_of(k));
  }
  consume_period_names(state);
  state.lists.clear();
  return true;
}

void read_shared_values(ReaderState& state) {
  read_numbered_members(state);
  for (const StatedNumber& n : state.view.numbers()) {
    if (n.exponent || state.ledger().consumed(n.position) || !stated_for_every_member(state.view, n)) continue;
    const std::vector<TakenFamily> families = input_families(state, n);
    // The family the number's words name, all its members free; where they name two, the numbers decide.
    const auto named = [&](const TakenFamily& taken) {
      const auto names = [&](const WeightedWord& w) { return normalize_word(w.word) == taken.family->name; };
      const auto held = [&](const InputSpec* i) { return state.has(i->symbol); };
      return std::ranges::any_of(n.context, names) && std::ranges::none_of(taken.members, held);
    };
    const auto chosen = std::ranges::find_if(families, named);
    if (chosen == families.end()) continue;
    if (std::ranges::any_of(std::next(chosen), families.end(), named)) return;
    for (const InputSpec* i : chosen->members) {
      state.assign(i->symbol, number_value(state, n, *i));
      state.note_said_by(i->symbol, n.span());
    }
    state.consume(n.span(), WordRole::Value);
  }
}

}  // namespace ov::ask
