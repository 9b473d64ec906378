// Values of several goods in a base and a current period: "two goods cost 2 and 5 in the
// base year, when 100 and 50 were bought, and 3 and 6 now". Each group of values fills the
// list of its period and quantity among the terms' base and current lists, told by the
// words around it; groups the words leave open take what the others leave. Goods may also
// come one at a time, each an amount at its price ("40 units at $6"), under their period.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

constexpr std::size_t kBase = 0, kCurrent = 1;

// The four inputs: a period each (base, current) for each of two quantities.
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
  for (std::size_t k = 0; k < 2; ++k) {
    for (const std::string& stem : all[k]) {
      if (!all[1 - k].contains(stem)) grid.quantity_stems[k].insert(stem);
    }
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
  if (token > 0 && state.tokens[token - 1].text == "this" &&
      terms.period_of_word(state.view.words_of(token).word) != Period::None) {
    return kCurrent;
  }
  return std::nullopt;
}

std::optional<std::size_t> quantity_of(const ReaderState& state, const PeriodGrid& grid, std::size_t token) {
  if (state.tokens[token].kind != TokenKind::Word) return std::nullopt;
  const std::string stem = word_stem(state.view.words_of(token).word);
  const bool first = grid.quantity_stems[0].contains(stem), second = grid.quantity_stems[1].contains(stem);
  if (first == second) return std::nullopt;
  return first ? 0 : 1;
}

// The period a group's words name: the first period word after it, up to the phrase's end
// or the next group; else the nearest one before it back to the previous group. A word
// after it in one phrase with the next group ("3 and 6 now and 2 and 5") may name either:
// `shared` is then set, unless a period word in its own phrase before it names it.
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
    shared = g + 1 < groups.size() &&
             std::none_of(state.tokens.begin() + q, state.tokens.begin() + next, ends_phrase);
    if (shared && before && before_in_phrase) {
      shared = false;
      return before;
    }
    return found;
  }
  return before;
}

struct Described {
  std::size_t group;
  std::size_t distance;  // the tokens between the word and the group
};

// The group that the word at token q describes: the nearer of the groups before and after
// it that it reaches within its phrase ("with quantities 5 and 8" describes 5 and 8, not
// the group before "with"); none where both are as near.
std::optional<Described> group_described(const ReaderState& state, const std::vector<Group>& groups, std::size_t q) {
  const auto next = std::find_if(groups.begin(), groups.end(), [q](const Group& g) { return g.start > q; });
  const auto index = static_cast<std::size_t>(next - groups.begin());
  std::optional<Described> before, after;
  if (next != groups.begin() && std::prev(next)->end <= q) {
    const std::size_t from = std::prev(next)->end;
    if (std::none_of(state.tokens.begin() + from, state.tokens.begin() + q, ends_phrase)) before = {{index - 1, q - from}};
  }
  if (next != groups.end() &&
      std::none_of(state.tokens.begin() + q + 1, state.tokens.begin() + next->start, ends_phrase)) {
    after = {{index, next->start - q - 1}};
  }
  if (before && (!after || before->distance < after->distance)) return before;
  if (after && (!before || after->distance < before->distance)) return after;
  return std::nullopt;
}

// Each group's quantity as the nearest word that describes it names it ("two goods priced
// 4 and 8": priced, not the goods produced); false where two words as near name both.
bool read_quantities(const ReaderState& state, const PeriodGrid& grid, std::vector<Group>& groups) {
  std::vector<std::optional<std::size_t>> nearest(groups.size());
  for (std::size_t q = 0; q < state.tokens.size(); ++q) {
    const std::optional<std::size_t> quantity = quantity_of(state, grid, q);
    if (!quantity) continue;
    const std::optional<Described> described = group_described(state, groups, q);
    if (!described) continue;
    Group& group = groups[described->group];
    std::optional<std::size_t>& distance = nearest[described->group];
    if (distance && *distance == described->distance && group.quantity != quantity) return false;
    if (distance && *distance <= described->distance) continue;
    distance = described->distance;
    group.quantity = quantity;
  }
  return true;
}

// Every group of two numbers at least, in the order written: the lists read already and
// the pairs ("2 and 5") too short to be lists, which join them; nothing where a list was not
// written as one span.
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

// Every amount of a good at its price, "tea at $3 (120 boxes)", in the order written;
// nothing where a number of money is left out of them, as the goods are then not told apart.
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

// The period whose word stands nearest before the token.
std::optional<std::size_t> period_before(const ReaderState& state, std::size_t token) {
  for (std::size_t q = token; q > 0; --q) {
    if (const std::optional<std::size_t> period = period_of(state, q - 1)) return period;
  }
  return std::nullopt;
}

// The quantity of the grid whose inputs are measured at the other's: "quantity bought at
// the base prices" is the amount, the other the price.
std::optional<std::size_t> amount_quantity(const ReaderState& state, const PeriodGrid& grid) {
  std::optional<std::size_t> found;
  for (std::size_t k = 0; k < 2; ++k) {
    if (!measured_at(state, *grid.cells[kBase][k], *grid.cells[kBase][1 - k])) continue;
    if (found) return std::nullopt;
    found = k;
  }
  return found;
}

// The words that named the base and the current period ("base-year", "this year's"), with
// the word of time after them: read with the lists they told apart.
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
  const std::optional<std::size_t> amount = amount_quantity(state, grid);
  if (goods.size() < 2 * kLeastGoods || !amount) return false;
  std::array<std::array<std::vector<json::Value>, 2>, 2> lists;  // [period][quantity]
  for (const AmountAt& good : goods) {
    const std::optional<std::size_t> period = period_before(state, std::min(good.amount->position, good.at->position));
    if (!period) return false;
    lists[*period][*amount].push_back(json::Value::from_double(state.tokens[good.amount->position].number));
    lists[*period][1 - *amount].push_back(json::Value::from_double(state.tokens[good.at->position].number));
  }
  if (lists[kBase][0].size() != lists[kCurrent][0].size() || lists[kBase][0].size() < kLeastGoods) return false;
  for (std::size_t period = 0; period < 2; ++period) {
    for (std::size_t k = 0; k < 2; ++k) {
      state.assign(grid.cells[period][k]->symbol, InputValue(json::Value::array(lists[period][k])));
    }
  }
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
  // The pairs joined to the lists stay there only where this reads the groups: they are
  // taken on trial, and for good once the groups are read.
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
  for (std::size_t period = 0; period < 2; ++period) {
    for (std::size_t k = 0; k < 2; ++k) {
      const InputSpec& input = *grid->cells[period][k];
      state.assign(input.symbol, InputValue(list_for_input(*placed[period][k]->list, state.words_of(input))));
    }
  }
  for (std::size_t k = 0; k < trial.size(); ++k) {
    if (trial.consumed(k)) state.consume({k, k + 1}, trial.role_of(k));
  }
  consume_period_names(state);
  state.lists.clear();
  return true;
}

}  // namespace ov::ask
