// Outcomes written one by one, each beside its probability: "returns 20% in a boom (30%),
// 10% in a normal year (50%) ...", "doubles with probability 0.4 and loses half with
// probability 0.6". They fill a capability's list of probabilities and its one other list.
// Read only where nothing else could be meant: outcomes in percent or as a change in words,
// taking turns with their probabilities, two of each at least, the probabilities adding to one.
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "ask/reader_state.h"
#include "num/decimal_shift.h"

namespace ov::ask {
namespace {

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
  std::size_t tokens = 1;  // the words that say an outcome: "loses half" is two
};

// The token after a number and its "%", if any.
std::size_t after_value(const QuestionView& view, std::size_t p) {
  const StatedNumber* n = view.number_at(p);
  return p + 1 + (n != nullptr && n->percent ? 1 : 0);
}

// Whether the number at p is a probability by how it is written: in brackets on its own
// ("(30%)"), right before a chance word ("a 30% chance"), or after one within a few words
// of the same clause ("with a probability of 0.4").
bool written_as_probability(const QuestionView& view, std::size_t p) {
  const std::size_t after = after_value(view, p);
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

// An outcome written as a change in words, and how many tokens say it: "doubles" is +100%,
// "loses half" -50%.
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
  const std::size_t after = after_value(view, p);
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
        events.push_back({i, true, n->percent ? num::shift_point_left(view[i].number, 2) : view[i].number});
      } else if (n->percent) {
        events.push_back({i, false, outcome_of_percent(view, i)});
      }
    } else if (view[i].kind == TokenKind::Word) {
      if (const auto word = outcome_in_words(view, i)) {
        events.push_back({i, false, word->first, word->second});
        i += word->second - 1;
      }
    }
  }
  return events;
}

// The events paired as (probability, outcome) when the two take turns, whichever comes
// first; nothing otherwise.
std::optional<std::vector<std::pair<const Event*, const Event*>>> taking_turns(const std::vector<Event>& events) {
  if (events.size() < 4 || events.size() % 2 != 0) return std::nullopt;
  std::vector<std::pair<const Event*, const Event*>> scenarios;
  for (std::size_t k = 0; k < events.size(); k += 2) {
    const Event& a = events[k];
    const Event& b = events[k + 1];
    if (a.probability == b.probability || a.probability != events[0].probability) return std::nullopt;
    scenarios.emplace_back(a.probability ? &a : &b, a.probability ? &b : &a);
  }
  return scenarios;
}

// The capability's free list of probabilities and its one other free list.
std::optional<std::pair<const InputSpec*, const InputSpec*>> scenario_inputs(const ReaderState& state) {
  const std::vector<const InputSpec*> lists = state.free_inputs(InputClass::List);
  const InputSpec* probabilities = list_input_named(state, state.terms().chances);
  if (probabilities == nullptr || lists.size() != 2 || lists[0]->type != "vector" || lists[1]->type != "vector") {
    return std::nullopt;
  }
  return std::pair{probabilities, lists[0] == probabilities ? lists[1] : lists[0]};
}

}  // namespace

void read_stated_scenarios(ReaderState& state) {
  const auto inputs = scenario_inputs(state);
  if (!inputs) return;
  const std::vector<Event> events = scenario_events(state);
  const auto scenarios = taking_turns(events);
  if (!scenarios) return;
  double total = 0;
  for (const auto& [probability, outcome] : *scenarios) total += probability->value;
  if (std::fabs(total - 1.0) > 1e-9) return;
  json::Value probabilities = json::Value::array(), outcomes = json::Value::array();
  for (const auto& [probability, outcome] : *scenarios) {
    probabilities.push_back(json::Value::from_double(probability->value));
    outcomes.push_back(json::Value::from_double(outcome->value));
    for (const auto& [e, input] : {std::pair{probability, inputs->first}, std::pair{outcome, inputs->second}}) {
      const bool number = state.view[e->position].kind == TokenKind::Number;
      state.consume_value({e->position, number ? after_value(state.view, e->position) : e->position + e->tokens},
                          input->symbol);
    }
  }
  state.assign(inputs->first->symbol, InputValue(std::move(probabilities)));
  state.assign(inputs->second->symbol, InputValue(std::move(outcomes)));
}

}  // namespace ov::ask
