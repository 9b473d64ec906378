// The choice an input takes from the words of a question: the choice written ("due"), the
// choice that names the count per year stated ("semiannual" for "twice a year"), or the
// choice whose description in the input's meaning says when payments fall as a timing of
// the question does ("at the start" for "'due' at the start").
#include <algorithm>
#include <map>

#include "ask/reader_state.h"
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

// Whether the question writes the choice as words of their own: "annual" of "semi-annual"
// is a piece of another word, no annual choice.
bool written_as_words(const QuestionView& view, const std::vector<std::string>& phrase) {
  const std::vector<std::string>& words = view.plain_words();
  if (phrase.empty()) return false;
  for (std::size_t start = 0; start + phrase.size() <= words.size(); ++start) {
    const std::size_t end = start + phrase.size();
    if (!std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<std::ptrdiff_t>(start))) continue;
    const bool opens_its_token = start == 0 || view.token_of_word(start - 1) != view.token_of_word(start);
    const bool closes_its_token = end == words.size() || view.token_of_word(end) != view.token_of_word(end - 1);
    if (opens_its_token && closes_its_token) return true;
  }
  return false;
}

// Marks the tokens that write the choice's words as read.
void mark_choice_read(ReaderState& state, const std::string& choice) {
  const std::vector<std::string> words = phrase_words(choice);
  for (std::size_t i = 0; i < state.view.size(); ++i) {
    const std::vector<std::string>& plain = state.view.words_of(i).plain;
    if (std::ranges::find_first_of(plain, words) != plain.end()) state.consume({i, i + 1}, WordRole::Choice);
  }
}

// The one choice whose description says when payments fall as the timings say it, by the
// terms' nouns of a period's start or end: "due" ("at the start") for "in advance" or "the
// first one today", "ordinary" ("at the end") for "at the end of each month". Nothing when
// the timings say both ends, or no choice or several are so described. The timings read as
// its choice.
std::optional<std::string> timed_choice(ReaderState& state, const InputWords& input) {
  const std::vector<StatedTiming>& timings = state.view.timings();
  const auto starts = std::ranges::count(timings, true, &StatedTiming::at_start);
  if (timings.empty() || (starts != 0 && starts != std::ssize(timings))) return std::nullopt;
  const bool at_start = starts != 0;
  const TimingWords& end = at_start ? state.terms().timing.start : state.terms().timing.end;
  const auto names_the_end = [&](const std::string& stem) {
    return std::any_of(end.nouns.begin(), end.nouns.end(),
                       [&](const PhrasePattern& noun) { return noun.size() == 1 && word_stem(noun.front()) == stem; });
  };
  std::optional<std::string> found;
  for (const auto& [choice, words] : input.choice_descriptions) {
    if (std::none_of(words.begin(), words.end(), names_the_end)) continue;
    if (found) return std::nullopt;
    found = choice;
  }
  if (found) {
    for (const StatedTiming& t : timings) state.consume({t.position, t.position + t.tokens}, WordRole::Timing);
  }
  return found;
}

}  // namespace

void describe_choices(const ReaderTerms& /*terms*/, const InputSpec& input, InputWords& words) {
  for (const std::string& choice : input.choices) words.choice_phrases.push_back(phrase_words(choice));
  words.choice_descriptions = choice_descriptions(input);
}

void read_choice_words(ReaderState& state) {
  for (const InputSpec& input : state.procedure.inputs) {
    const InputWords& words = state.words_of(input);
    if (words.cls != InputClass::Choice || state.has(input.symbol)) continue;
    std::vector<const std::string*> written;
    for (std::size_t k = 0; k < input.choices.size(); ++k) {
      if (state.terms().chosen_by_phrases_only(input.symbol, input.choices[k])) continue;
      if (written_as_words(state.view, words.choice_phrases[k])) written.push_back(&input.choices[k]);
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
    }
  }
}

}  // namespace ov::ask
