// The choice an input takes from the words of a question: the choice written ("due"), the
// choice that names the count per year stated ("semiannual" for "twice a year"), or the
// choice whose description in the input's meaning the question gives ("at the start" for
// "'due' at the start").
#include <algorithm>
#include <map>

#include "ask/reader_state.h"
#include "ask/stated_timings.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

// The words a meaning gives after each quoted choice: "'ordinary' at the end of the period
// (default) or 'due' at the start" describes ordinary by "end", "period" and due by
// "start". Stop words and "default" describe nothing.
std::map<std::string, WordSet> choice_descriptions(const InputSpec& input) {
  const std::vector<QuestionToken> tokens = scan_question(input.meaning);
  std::map<std::string, WordSet> out;
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !is_symbol(tokens[i - 1], "'") || !is_symbol(tokens[i + 1], "'")) continue;
    const auto choice = std::find(input.choices.begin(), input.choices.end(), tokens[i].source);
    if (choice == input.choices.end()) continue;
    WordSet& words = out[*choice];
    for (std::size_t j = i + 2; j < tokens.size(); ++j) {
      const QuestionToken& t = tokens[j];
      if (is_symbol(t, "(")) continue;
      if (t.kind != TokenKind::Word || t.text == "or") break;
      const std::string w = normalize_word(t.text);
      if (!is_stop_word(w) && w != "default") words.insert(word_stem(w));
    }
  }
  return out;
}

// The stems of the words written before "of" and a period: "start" and "month" in "at the
// start of each month". A description of when payments fall is one of a period; "how much
// will I have at the end" speaks of the end of the whole term.
WordSet words_of_a_period(const QuestionView& view, std::vector<std::size_t>* positions = nullptr) {
  const ReaderTerms& terms = view.terms();
  WordSet out;
  for (std::size_t i = 0; i + 1 < view.size(); ++i) {
    if (view[i].kind != TokenKind::Word) continue;
    if (i + 2 >= view.size() || view[i + 1].text != "of") continue;
    for (std::size_t j = i + 2; j < std::min(view.size(), i + 5); ++j) {
      if (view[j].kind != TokenKind::Word) break;
      // "by the end of year 20" names one moment, not when the payments of each period fall.
      if (j + 1 < view.size() && view[j + 1].kind == TokenKind::Number) break;
      if (view[j].text == terms.any_period.singular || terms.period_of_word(view[j].text) != Period::None) {
        out.insert(word_stem(view.words_of(i).word));
        if (positions != nullptr) positions->push_back(i);
        break;
      }
    }
  }
  return out;
}

// The one choice whose own description words (those no other choice's description has)
// the question holds, each written of a period.
std::optional<std::string> described_choice(ReaderState& state, const InputWords& input) {
  const QuestionView& view = state.view;
  const std::map<std::string, WordSet>& descriptions = input.choice_descriptions;
  std::vector<std::size_t> positions;
  const WordSet question = words_of_a_period(view, &positions);
  std::optional<std::string> found;
  for (const auto& entry : descriptions) {
    const std::string& choice = entry.first;
    const WordSet& words = entry.second;
    const bool described = std::any_of(words.begin(), words.end(), [&](const std::string& w) {
      const bool own = std::none_of(descriptions.begin(), descriptions.end(), [&](const auto& other) {
        return other.first != choice && other.second.contains(w);
      });
      return own && question.contains(w);
    });
    if (!described) continue;
    if (found) return std::nullopt;
    found = choice;
  }
  if (found) {
    // The words that describe it are read: "start" of "at the start of each month".
    for (std::size_t p : positions) {
      if (descriptions.at(*found).contains(word_stem(view.words_of(p).word))) state.consume({p, p + 1}, WordRole::Choice);
    }
  }
  return found;
}

std::optional<std::string> timed_choice(ReaderState& state, const InputWords& input) {
  const std::vector<StatedTiming>& timings = state.view.timings();
  std::optional<std::string> found = choice_timed_as_stated(timings, input);
  if (found) {
    for (const StatedTiming& t : timings) state.consume({t.position, t.position + t.tokens}, WordRole::Timing);
  }
  return found;
}

// Whether the words of a choice are written as the choice.
bool written_as_choice(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  return !phrase.empty() && std::search(words.begin(), words.end(), phrase.begin(), phrase.end()) != words.end();
}

// Marks the tokens that write the choice's words as read.
void mark_choice_read(ReaderState& state, const std::string& choice) {
  const std::vector<std::string> words = phrase_words(choice);
  for (std::size_t i = 0; i < state.view.size(); ++i) {
    for (const std::string& w : state.view.words_of(i).plain) {
      if (std::find(words.begin(), words.end(), w) != words.end()) state.consume({i, i + 1}, WordRole::Choice);
    }
  }
}

}  // namespace

// The one choice whose description says when payments fall as the question says it: "at
// the start" for "in advance" or "the first one today", "at the end" for "at the end of
// each month". Nothing when the question says both, or no choice is so described.
std::optional<std::string> choice_timed_as_stated(const std::vector<StatedTiming>& timings, const InputWords& input) {
  if (timings.empty()) return std::nullopt;
  const bool at_start = timings.front().at_start;
  if (std::any_of(timings.begin(), timings.end(), [&](const StatedTiming& t) { return t.at_start != at_start; })) {
    return std::nullopt;
  }
  static const WordSet kStart = {word_stem("start"), word_stem("beginning")};
  static const WordSet kEnd = {word_stem("end")};
  const WordSet& wanted = at_start ? kStart : kEnd;
  std::optional<std::string> found;
  for (const auto& [choice, words] : input.choice_descriptions) {
    if (std::none_of(words.begin(), words.end(), [&](const std::string& w) { return wanted.contains(w); })) continue;
    if (found) return std::nullopt;
    found = choice;
  }
  return found;
}

void describe_choices(const ReaderTerms& /*terms*/, const InputSpec& input, InputWords& words) {
  for (const std::string& choice : input.choices) words.choice_phrases.push_back(phrase_words(choice));
  words.choice_descriptions = choice_descriptions(input);
}

void read_choice_words(ReaderState& state) {
  const std::vector<std::string>& question = state.view.plain_words();
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (words.cls != InputClass::Choice || state.has(input.symbol)) continue;
    std::vector<const std::string*> written;
    for (std::size_t k = 0; k < input.choices.size(); ++k) {
      if (state.terms().chosen_by_phrases_only(input.symbol, input.choices[k])) continue;
      if (written_as_choice(words.choice_phrases[k], question)) written.push_back(&input.choices[k]);
    }
    if (written.size() == 1) {
      state.assign(input.symbol, InputValue(*written[0]));
      mark_choice_read(state, *written[0]);
    } else if (!written.empty()) {
      state.reading.doubts.push_back({DoubtKind::SeveralChoices, {input.symbol}});
    } else if (auto choice = choice_of_frequency(state, input)) {
      state.assign(input.symbol, InputValue(std::move(*choice)));
    } else if (auto timed = timed_choice(state, words)) {
      state.assign(input.symbol, InputValue(std::move(*timed)));
    } else if (auto described = described_choice(state, words)) {
      state.assign(input.symbol, InputValue(std::move(*described)));
    }
  }
}

}  // namespace ov::ask
