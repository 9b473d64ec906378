// Goods in a base and a current period ("2 and 5 in the base year and 3 and 6 now", or "40 units at $6"
// under each period's name) fill the lists of the period and quantity the words around them name.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "ask/number_fit.h"
#include "ask/pair_inputs.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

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

}  // namespace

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

}  // namespace ov::ask
