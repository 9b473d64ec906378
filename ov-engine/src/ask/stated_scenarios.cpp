// Outcomes beside their probabilities ("20% in a boom (30%), 10% in a normal year (70%)") fill the list of
// probabilities and the other list; only outcomes in percent or words in turns, two at least, adding to one.
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "ask/list_inputs.h"
#include "ask/reading_tools.h"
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
    const auto& shares = view.terms().lost_shares;
    if (const auto lost = shares.find(view[i + 1].text); lost != shares.end()) {
      return std::pair{-lost->second, std::size_t{2}};
    }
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

}  // namespace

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

}  // namespace ov::ask
