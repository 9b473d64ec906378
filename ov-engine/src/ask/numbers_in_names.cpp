// Numbers that are part of a name the question writes ("the rule of 72" states no value) or of
// the heading that opens it ("Problem 3:"): taken before any value is read, they count as
// neither a value nor one left unread.
#include <algorithm>

#include "ask/reader_state.h"

namespace ov::ask {
namespace {

// Whether the name is written at token `at`: its words as words, its numbers by value.
bool written_at(std::span<const QuestionToken> tokens, std::size_t at, const std::vector<QuestionToken>& name) {
  if (name.empty() || at + name.size() > tokens.size()) return false;
  return std::equal(name.begin(), name.end(), tokens.begin() + at, [](const auto& n, const auto& w) {
    return n.kind == w.kind && (w.kind == TokenKind::Number ? w.number == n.number : w.text == n.text);
  });
}

// The noun right after a number, whether a hyphen joins them ("asset" of "2 assets", "2-stage"),
// and the word after that noun ("death" of "one year death rates").
CountedNoun noun_after(const ReaderState& state, std::size_t p) {
  const std::span<const QuestionToken> tokens = state.tokens;
  const bool joined = p + 1 < tokens.size() && is_symbol(tokens[p + 1], "-") && !tokens[p + 1].space_before;
  const std::size_t k = joined ? p + 2 : p + 1;
  const auto first_piece = [&](std::size_t at) {
    const bool word = !word_text(tokens, at).empty() && !state.view.words_of(at).pieces.empty();
    return word ? state.view.words_of(at).pieces.front() : std::string();
  };
  return {tokens[p].number, first_piece(k), joined, first_piece(k + 1)};
}

// Whether the capability's own texts write that count of that noun, joined alike, or without
// the hyphen before the same word ("one year death rates"); a count of "periods"
// there stands for one of any period ("the first received one period from now").
bool own_count(const ReaderState& state, const CountedNoun& written) {
  const ReaderTerms& terms = state.terms();
  return std::any_of(state.words.own_counts.begin(), state.words.own_counts.end(), [&](const CountedNoun& own) {
    const bool same_noun = own.noun == written.noun ||
                           (own.noun == terms.any_period.singular && terms.period_of_word(written.noun) != Period::None);
    const bool joined_alike =
        own.joined == written.joined || (own.joined && !own.next.empty() && own.next == written.next);
    return own.count == written.count && joined_alike && same_noun;
  });
}

// The items and their numbers that head the question ("Problem 3:", "Quiz 2, Q4:", "Exercise
// 4.2", "12)", "Options HW 6:") or that a bracket refers to ("(chapter 4, loans)"): each number
// is taken as part of a name.
void read_heading_numbers(ReaderState& state) {
  const std::span<const QuestionToken> tokens = state.tokens;
  const auto symbol_among = [&](std::size_t k, std::string_view symbols) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Symbol && one_char_in(tokens[k], symbols);
  };
  // The tokens of an item noun and its number from k ("homework #3" is scanned "homework number 3"); 0 for none.
  const auto item_at = [&](std::size_t k) -> std::size_t {
    if (k >= tokens.size() || !state.terms().item_nouns.contains(tokens[k].text)) return 0;
    std::size_t n = k + 1;
    if (word_among(tokens, n, {"number", "no"})) ++n;
    return n < tokens.size() && tokens[n].kind == TokenKind::Number && !symbol_among(n + 1, "%") ? n + 1 - k : 0;
  };
  // Items one after another from k, each closed by its mark; where they end.
  const auto items_from = [&](std::size_t k) {
    while (const std::size_t item = item_at(k)) {
      state.consume({k, k + item}, WordRole::Name);
      k += item;
      if (symbol_among(k, ",.:)")) ++k;
    }
    return k;
  };
  std::size_t k = items_from(0);
  // A few words of a topic before the item, where a colon closes the heading: "Options HW 6:".
  constexpr std::size_t kTopicWords = 3;
  for (std::size_t at = 1; k == 0 && at <= kTopicWords && at < tokens.size(); ++at) {
    if (tokens[at - 1].kind != TokenKind::Word) break;
    const std::size_t item = item_at(at);
    if (item == 0 || !symbol_among(at + item, ":")) continue;
    state.consume({0, at}, WordRole::Name);
    k = items_from(at);
  }
  // "12) A monopolist ...", "12. Find ...", "(12) Find ...": a whole number numbering the item,
  // closed by its mark and followed by the item's first word.
  const bool bracketed = symbol_among(k, "(");
  const std::size_t number = bracketed ? k + 1 : k;
  const bool numbered = number + 2 < tokens.size() && is_whole(tokens[number]) && !tokens[number + 1].space_before &&
                        symbol_among(number + 1, bracketed ? ")" : ").") && tokens[number + 2].kind == TokenKind::Word;
  if (numbered) state.consume({k, number + 2}, WordRole::Name);
  // Within brackets, closed by a mark or "of": "(see chapter 4)", "(question 5 of the quiz)";
  // "(for example 12 times a year)" gives a value.
  bool within = false;
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    if (symbol_among(at, "()")) within = tokens[at].source == "(";
    const std::size_t item = within && !word_at(tokens, at - 1, "for") ? item_at(at) : 0;
    if (item > 0 && (symbol_among(at + item, ",.:;)") || word_at(tokens, at + item, "of"))) {
      state.consume({at, at + item}, WordRole::Name);
    }
  }
}

}  // namespace

void read_numbers_in_names(ReaderState& state) {
  read_heading_numbers(state);
  // "a 401(k)", "her 403(b)": a number joined to a bracketed letter names a plan of the tax code.
  const std::span<const QuestionToken> tokens = state.tokens;
  for (std::size_t p = 0; p + 3 < tokens.size(); ++p) {
    const bool joined = tokens[p].kind == TokenKind::Number && is_symbol(tokens[p + 1], "(") &&
                        !tokens[p + 1].space_before && tokens[p + 2].kind == TokenKind::Word &&
                        tokens[p + 2].source.size() == 1 && is_symbol(tokens[p + 3], ")");
    if (joined) state.consume({p, p + 4}, WordRole::Name);
  }
  // "a two-stage model", "the four-firm ratio": the capability's own words.
  for (const StatedNumber& n : state.view.numbers()) {
    const CountedNoun written = noun_after(state, n.position);
    if (n.percent || n.money || written.noun.empty() || !own_count(state, written)) continue;
    state.consume({n.position, n.position + (written.joined ? 3 : 2)}, WordRole::Name);
  }
  for (const IndexEntry& entry : state.index.entries) {
    for (const std::vector<QuestionToken>& name : entry.numbered_keywords) {
      for (std::size_t at = 0; at < state.tokens.size(); ++at) {
        if (written_at(state.tokens, at, name)) state.consume({at, at + name.size()}, WordRole::Name);
      }
    }
  }
}

}  // namespace ov::ask
