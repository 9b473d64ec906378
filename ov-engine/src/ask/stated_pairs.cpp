// Pairs of numbers ("from 5 to 6", "25% and 15%") placed into the pairs of inputs the terms
// declare (two assets' volatilities, two goods' prices): the one both fit, or the one the words name.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "ask/number_fit.h"
#include "ask/pair_inputs.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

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

// The noun right before a pair, past its words of change and "from": "price" of "the price rises
// from 10 to 12"; "" where a number or a sentence's end comes first.
std::optional<std::size_t> subject_at(const ReaderState& state, const StatedPair& pair) {
  constexpr std::size_t kWordsBack = 4;
  const auto& tokens = state.tokens;
  for (std::size_t q = std::min(pair.first, pair.second), seen = 0; q-- > 0 && seen < kWordsBack; ++seen) {
    if (tokens[q].kind != TokenKind::Word) return std::nullopt;
    const std::string& word = state.view.words_of(q).word;
    // "climbing" moves as "climb" does.
    const bool moves = state.terms().is_change_word(word) || state.terms().is_change_word(word_stem(word));
    if (is_stop_word(tokens[q].text) || moves) continue;
    return q;
  }
  return std::nullopt;
}

std::string subject_of(const ReaderState& state, const StatedPair& pair) {
  const std::optional<std::size_t> at = subject_at(state, pair);
  return at ? word_stem(state.view.words_of(*at).word) : std::string();
}

// "weekly bookings slid from 80 to 62": a plural noun the pair is said of counts things, a
// quantity; a price is said of one thing ("the lesson went from 30 to 36"). Money in the plural
// ("dollars") counts nothing.
bool said_of_things_counted(const ReaderState& state, const StatedPair& pair) {
  const std::optional<std::size_t> at = subject_at(state, pair);
  // Only a move from one value to the other says what moved; "remains 52000" names no thing counted.
  const std::size_t first = std::min(pair.first, pair.second);
  if (!at || first == 0 || !word_at(state.tokens, first - 1, "from")) return false;
  const std::string& written = state.tokens[*at].text;
  return is_plural(written) &&
         money_named_at(state.terms(), state.tokens, *at, &ReaderTerms::MoneyPart::wholes) == nullptr;
}

// Whether the pair is said of a kind of pair the terms declare other than the chosen one: "the
// price rises from 10 to 12" states no incomes.
bool said_of_another_pair(const ReaderState& state, const StatedPair& pair, const FreeInputPair& chosen) {
  const std::string subject = subject_of(state, pair);
  if (subject.empty() || chosen.symbol_stems.contains(subject)) return false;
  return std::ranges::any_of(state.terms().pairs, [&](const InputPair& declared) {
    return word_stem(split_pieces(declared.first, '_').front()) == subject;
  });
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
  // Said of things counted, the pair is of quantities where a pair of quantities fits it.
  const auto of_quantities = [&](const auto& fit) {
    return inputs[fit.second].first->dimension == ValueDimension::quantity;
  };
  // "incomes rose from 40,000 to 50,000" names its own pair.
  const std::string subject = subject_of(state, pair);
  const auto named = [&](const FreeInputPair& p) { return p.symbol_stems.contains(subject); };
  if (said_of_things_counted(state, pair) && std::ranges::none_of(inputs, named) &&
      std::ranges::any_of(fitting, of_quantities)) {
    std::erase_if(fitting, [&](const auto& fit) { return !of_quantities(fit); });
  }
  std::stable_sort(fitting.begin(), fitting.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (fitting.empty()) return false;
  if (fitting.size() > 1 && (fitting[0].first <= 0.0f || fitting[0].first < kPairMargin * fitting[1].first)) {
    return false;
  }
  const FreeInputPair& chosen = inputs[fitting[0].second];
  if (said_of_another_pair(state, pair, chosen)) return false;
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

}  // namespace

void describe_measured_at(const ReaderTerms& /*terms*/, const InputSpec& input, InputWords& words) {
  const std::string meaning = unicode::to_lower(input.meaning);
  const std::size_t at = meaning.find(" at ");
  if (at != std::string::npos) words.measured_at = stems_of(word_set_of(std::string_view(meaning).substr(at + 4)));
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

}  // namespace ov::ask
