// One account of the words whose meaning changes what is computed: every stated number and
// every word of a class (a word of time, a timing, an ordinal, a count of times, a change,
// a negation, a remainder, a multiple, a kind of thing) must have been consumed by a step
// that made its meaning enter the values. A number nothing took is a value left unread; any
// other word left over makes the reading doubted, and the doubt names it, so that a word
// read past never gives the answer to another question. A kind of one of the capability's
// groups that it does not compute ("an American put") asks for something else; a word of
// change is consumed where its meaning entered the values ("climbs to 6%").
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ask/number_fit.h"
#include "ask/reader_state.h"

namespace ov::ask {
namespace {

// A phrase of a kind of one of the capability's groups: "American" of option exercise.
struct KindPhrase {
  TokenSpan span;
  std::string group;
};

// The input a phrase names the kind of: the one whose value follows it within a few words
// ("an effective yearly rate of 8%"), unless the phrase opens what is asked.
const InputSpec* input_named_by(const ReaderState& state, const TokenSpan& phrase) {
  // Where the phrase opens the asked noun ("what is the effective yield on 5% ..."), it names
  // the result asked for, and the value after it is that result's input.
  const std::size_t asked = state.view.asked().start;
  bool opens_the_asked = asked <= phrase.first;
  for (std::size_t k = asked; opens_the_asked && k < phrase.first; ++k) {
    opens_the_asked = is_stop_word(state.tokens[k].text);
  }
  if (opens_the_asked) return nullptr;
  constexpr std::size_t kMostWordsBetween = 4;
  for (std::size_t k = phrase.end; k < state.tokens.size() && k <= phrase.end + kMostWordsBetween; ++k) {
    if (state.tokens[k].kind == TokenKind::Number) {
      const std::optional<std::size_t> input = state.ledger().input_of(k);
      return input ? &state.procedure.inputs[*input] : nullptr;
    }
    if (state.tokens[k].kind != TokenKind::Word) return nullptr;
  }
  return nullptr;
}

// The kinds of the group the input takes, else those the procedure computes.
const std::vector<std::string>& kinds_of_group(const ReaderState& state, const ComputedKinds& declared,
                                               const TokenSpan& phrase) {
  if (const InputSpec* input = input_named_by(state, phrase)) {
    const auto taken = std::ranges::find(input->kinds, declared.group, &ComputedKinds::group);
    if (taken != input->kinds.end()) return taken->kinds;
  }
  return declared.kinds;
}

// Every phrase of a kind of the capability's groups written, with whether it computes it.
std::vector<std::pair<KindPhrase, bool>> kind_phrases(const ReaderState& state) {
  const QuestionView& view = state.view;
  const std::vector<std::string>& words = view.plain_words();
  std::vector<std::pair<KindPhrase, bool>> out;
  for (const ComputedKinds& declared : state.procedure.kinds) {
    const auto& groups = state.terms().kinds;
    const auto group = std::ranges::find(groups, declared.group, &ReaderTerms::KindGroup::name);
    if (group == groups.end()) continue;
    for (const ReaderTerms::Kind& kind : group->kinds) {
      for (std::size_t start = 0; start < words.size(); ++start) {
        for (const PhrasePattern& phrase : kind.phrases) {
          const std::optional<std::size_t> end = phrase_at(phrase, words, start);
          if (!end) continue;
          const TokenSpan span{view.token_of_word(start), view.token_of_word(*end - 1) + 1};
          const std::vector<std::string>& kinds = kinds_of_group(state, declared, span);
          out.push_back({{span, group->name}, std::ranges::find(kinds, kind.name) != kinds.end()});
        }
      }
    }
  }
  // "not compounded" names simple interest; the "compounded" inside it names nothing.
  const auto inside_a_longer_phrase = [&](const auto& candidate) {
    const TokenSpan& span = candidate.first.span;
    return std::any_of(out.begin(), out.end(), [&](const auto& other) {
      const TokenSpan& wider = other.first.span;
      return other.first.group == candidate.first.group && wider.first <= span.first &&
             span.end <= wider.end && wider.end - wider.first > span.end - span.first;
    });
  };
  std::vector<std::pair<KindPhrase, bool>> kept;
  std::ranges::remove_copy_if(out, std::back_inserter(kept), inside_a_longer_phrase);
  return kept;
}

// The phrases of kinds of its groups that the capability does not compute.
std::vector<KindPhrase> kinds_written(const ReaderState& state) {
  std::vector<KindPhrase> out;
  for (auto& [phrase, computed] : kind_phrases(state)) {
    if (!computed) out.push_back(std::move(phrase));
  }
  return out;
}

using enum WordClass;

// The words of tokens [first, end) as written.
std::string written(const QuestionView& view, TokenSpan span) {
  std::string out;
  for (std::size_t k = span.first; k < span.end && k < view.size(); ++k) {
    if (!out.empty() && view[k].space_before) out += ' ';
    out += view[k].source;
  }
  return out;
}

// The words that state the meaning of token i: the frequency or timing it is a word of,
// else the word itself with a word of recurrence written before it ("every calendar
// quarter" reads as "quarter" after "calendar", "per annum" as both).
struct Phrase {
  TokenSpan span;
  bool of_two_counts = false;  // a frequency of either of two counts a year: "bimonthly"
};

Phrase phrase_of(const QuestionView& view, std::size_t i) {
  for (const StatedFrequency& f : view.frequencies()) {
    if (i >= f.position && i < f.position + f.tokens) return {{f.position, f.position + f.tokens}, f.ambiguous};
  }
  for (const StatedTiming& t : view.timings()) {
    if (i >= t.position && i < t.position + t.tokens) return {{t.position, t.position + t.tokens}};
  }
  const bool recurs = i > 0 && view[i - 1].kind == TokenKind::Word && view.terms().recurrence.contains(view[i - 1].text);
  // "third year": an ordinal with the noun it picks.
  const bool picks = view.has_class(i, Ordinal) && i + 1 < view.size() && view[i + 1].kind == TokenKind::Word;
  return {{recurs ? i - 1 : i, picks ? i + 2 : i + 1}};
}

}  // namespace

void read_kind_words(ReaderState& state) {
  for (const auto& [phrase, computed] : kind_phrases(state)) {
    if (computed) state.consume(phrase.span, WordRole::Name);
  }
}

void read_change_words(ReaderState& state) {
  const QuestionView& view = state.view;
  const WordLedger& ledger = state.ledger();
  for (const StatedNumber& n : view.numbers()) {
    if (!n.change_word || !ledger.consumed(n.position)) continue;
    const std::optional<std::size_t> input = ledger.input_of(n.position);
    const bool of_pair = !input && ledger.role_of(n.position) == WordRole::Value;
    if (input && *input < state.words.inputs.size()) {
      const InputWords& words = state.words.inputs[*input];
      // A change in percent is a rate: "the share rises 10%" is a return of 10%; but "inflation
      // rises by 4%" changes the rate its subject names.
      const bool a_rate = n.percent && state.procedure.inputs[*input].dimension == ValueDimension::rate &&
                          !changes_its_own_input(state, n, words);
      if (!(words.is_change || takes_growth(state, words) || n.new_level || a_rate)) continue;
    } else if (!of_pair) {
      continue;
    }
    state.consume({*n.change_word, *n.change_word + 1}, WordRole::Change);
  }
  // A move from one value to another read as a pair, or as the two ends of lists ("prices
  // rise from [4] to [5]"): its word of change stands a word or two before "from".
  for (std::size_t k = 0; k + 2 < view.size(); ++k) {
    if (!view.has_class(k, WordClass::Change) || ledger.consumed(k)) continue;
    for (std::size_t from = k + 1; from <= k + 2 && from + 1 < view.size(); ++from) {
      if (word_at(view.tokens(), from, "from") && ledger.role_of(from + 1) == WordRole::Value) {
        state.consume({k, k + 1}, WordRole::Change);
      }
    }
  }
  const std::string& target = state.reading.target.value_or(state.procedure.primary);
  for (const OutputSpec& output : state.procedure.outputs) {
    if (output.symbol != target || !state.words_of(output).stems.contains(state.terms().change_stem)) continue;
    const AskedPhrase& asked = view.asked();
    for (std::size_t k = asked.start; k < asked.end; ++k) {
      if (view.has_class(k, WordClass::Change)) state.consume({k, k + 1}, WordRole::Asked);
    }
  }
}

void account_for_words(ReaderState& state) {
  const QuestionView& view = state.view;
  const WordLedger& ledger = state.ledger();
  const std::vector<KindPhrase> kinds = kinds_written(state);
  std::vector<Doubt> doubts;
  bool negation_said = false;  // the first negation stands for all
  const auto doubt = [&](DoubtKind kind, std::vector<std::string> words) {
    if (kind == DoubtKind::Negation && std::exchange(negation_said, true)) return;
    Doubt d{kind, std::move(words)};
    if (std::find(doubts.begin(), doubts.end(), d) == doubts.end()) doubts.push_back(std::move(d));
  };
  for (std::size_t i = 0; i < view.size(); ++i) {
    if (ledger.consumed(i)) continue;
    const auto in_kind = [&](const KindPhrase& k) { return i >= k.span.first && i < k.span.end; };
    if (const auto kind = std::ranges::find_if(kinds, in_kind); kind != kinds.end()) {
      doubt(DoubtKind::KindNotComputed, {written(view, kind->span), kind->group});
      i = kind->span.end - 1;
      continue;
    }
    std::uint16_t classes = view.classes_of(i);
    // A negation that joins the two values of a pair ("20 instead of 15") negates nothing.
    if (view.in_stated_value(i)) classes &= static_cast<std::uint16_t>(~static_cast<std::uint16_t>(Negation));
    if (classes == 0) continue;
    const Phrase phrase = phrase_of(view, i);
    if (classes == static_cast<std::uint16_t>(Number) && phrase.span.end == i + 1) {
      // A value left over, with what is written against it: "8% a year" is one.
      ++state.reading.unread;
      if (const StatedNumber* n = view.number_at(i)) {
        while (i + 1 <= n->position + n->after && !ledger.consumed(i + 1)) ++i;
      }
      continue;
    }
    const bool negation = (classes & static_cast<std::uint16_t>(Negation)) != 0;
    const DoubtKind kind = phrase.of_two_counts ? DoubtKind::TwoCounts : DoubtKind::UnreadWords;
    doubt(negation ? DoubtKind::Negation : kind, {written(view, phrase.span)});
    i = std::max(i, phrase.span.end - 1);
  }
  state.reading.doubts.insert(state.reading.doubts.end(), doubts.begin(), doubts.end());
}

}  // namespace ov::ask
