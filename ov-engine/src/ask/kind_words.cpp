// The kinds of a thing a capability computes, among those of its groups in the terms: a
// European option of the option capabilities, an amortizing loan of the loan ones. A
// question that names a kind of one of its groups that it does not compute ("an American
// put", "an interest-only loan", "a floating-rate note") asks for something else.
#include <algorithm>
#include <iterator>

#include "ask/reader_state.h"

namespace ov::ask {
namespace {

// The input a phrase names the kind of, where the procedure says which kinds its inputs
// take: the one whose value follows the phrase within a few words ("gives an effective
// yearly rate of 8%"), unless the phrase opens what is asked.
const InputSpec* input_named_by(const ReaderState& state, const TokenSpan& phrase) {
  // Where the phrase opens the asked noun ("what is the effective yield on 5% ..."), it names
  // the result asked for, and the value after it is that result's input.
  const std::size_t asked = state.view.asked().start;
  bool opens_the_asked = asked <= phrase.first;
  for (std::size_t k = asked; opens_the_asked && k < phrase.first; ++k) opens_the_asked = is_stop_word(state.tokens[k].text);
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

// The kinds of the group that the input takes, or the procedure computes where the input
// says none.
const std::vector<std::string>& kinds_of_group(const ReaderState& state, const ComputedKinds& declared,
                                               const TokenSpan& phrase) {
  if (const InputSpec* input = input_named_by(state, phrase)) {
    const auto taken = std::ranges::find(input->kinds, declared.group, &ComputedKinds::group);
    if (taken != input->kinds.end()) return taken->kinds;
  }
  return declared.kinds;
}

// Every phrase of a kind of the capability's groups written in the question, with whether
// the capability computes that kind.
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
      return other.first.group == candidate.first.group && wider.first <= span.first && span.end <= wider.end &&
             wider.end - wider.first > span.end - span.first;
    });
  };
  std::vector<std::pair<KindPhrase, bool>> kept;
  std::copy_if(out.begin(), out.end(), std::back_inserter(kept), [&](const auto& p) { return !inside_a_longer_phrase(p); });
  return kept;
}

}  // namespace

std::vector<KindPhrase> kinds_written(const ReaderState& state) {
  std::vector<KindPhrase> out;
  for (auto& [phrase, computed] : kind_phrases(state)) {
    if (!computed) out.push_back(std::move(phrase));
  }
  return out;
}

void read_kind_words(ReaderState& state) {
  for (const auto& [phrase, computed] : kind_phrases(state)) {
    if (computed) state.consume(phrase.span, WordRole::Name);
  }
}

}  // namespace ov::ask
