// Whether the capability's own phrases say what the question asks for whole: a word that
// qualifies the asked noun ("Theil" of "Theil index", "quantity" of "quantity index") must
// be one the capability names itself by, or stand before that noun in one of its texts.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ask/naming.h"
#include "ask/question_index.h"
#include "ask/reader_state.h"
#include "ask/reading.h"
#include "ask/reading_tools.h"
#include "ask/spelled_numbers.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

using Phrase = std::vector<std::string>;  // stems in order

Phrase stems_of_phrase(std::string_view text) {
  Phrase out;
  for (const std::string& w : phrase_words(text)) out.push_back(word_stem(normalize_word(w)));
  return out;
}

// The capability's texts as runs of stems: its name, key, keywords and each result's label,
// with `meanings` also each result's and each input's meaning and each input's label.
std::vector<Phrase> own_phrases(const ProcedureSpec& procedure, bool meanings) {
  std::vector<Phrase> out{stems_of_phrase(procedure.name), stems_of_phrase(procedure.key)};
  for (const std::string& k : procedure.keywords) out.push_back(stems_of_phrase(k));
  for (const OutputSpec& o : procedure.outputs) {
    out.push_back(stems_of_phrase(o.label));
    out.push_back(stems_of_phrase(o.symbol));
    if (meanings) out.push_back(stems_of_phrase(o.meaning));
  }
  for (const InputSpec& i : procedure.inputs) {
    if (!meanings) break;
    out.push_back(stems_of_phrase(i.label));
    out.push_back(stems_of_phrase(i.meaning));
  }
  return out;
}

// The stems the capability names itself and its results by: its name, key, keywords and
// each result's label and symbol.
WordSet naming_stems(const ProcedureSpec& procedure) {
  WordSet out;
  const auto add = [&](std::string_view text) {
    for (std::string& s : stems_of_phrase(text)) out.insert(std::move(s));
  };
  add(procedure.name);
  add(procedure.key);
  for (const std::string& k : procedure.keywords) add(k);
  for (const OutputSpec& o : procedure.outputs) {
    add(o.label);
    add(o.symbol);
  }
  return out;
}

// The run of the word's pieces followed by the first piece of the next word, by stem.
Phrase pair_run(const TokenWords& words, const TokenWords& next) {
  Phrase run;
  for (const std::string& p : words.pieces) run.push_back(word_stem(p));
  run.push_back(word_stem(next.pieces.front()));
  return run;
}

bool written_in(const std::vector<Phrase>& phrases, const Phrase& run) {
  return std::ranges::any_of(phrases, [&](const Phrase& p) { return phrase_occurs(run, p); });
}

// Whether another capability names itself or a result by the two words together: "Sharpe
// ratio" is the Sharpe ratio's, "minimum-variance portfolio" the minimum-variance portfolio's.
bool another_writes(const ReaderState& state, const Phrase& run) {
  return std::ranges::any_of(state.model.package.procedures, [&](const ProcedureSpec& other) {
    return other.key != state.procedure.key && written_in(own_phrases(other, false), run);
  });
}

// Whether the capability writes a compound that ends as this one and begins otherwise:
// "cross-price" where the question says "own-price".
bool writes_another_compound(const ProcedureSpec& procedure, const TokenWords& words) {
  if (words.pieces.size() < 2) return false;
  const auto differs = [&](std::string_view text) {
    for (const QuestionToken& t : scan_question(text)) {
      if (t.kind != TokenKind::Word || t.text.find('-') == std::string::npos) continue;
      std::vector<std::string> pieces;
      for (const std::string& p : split_pieces(t.text, '-')) pieces.push_back(normalize_word(p));
      if (pieces.size() == words.pieces.size() && pieces.front() != words.pieces.front() &&
          std::equal(pieces.begin() + 1, pieces.end(), words.pieces.begin() + 1)) {
        return true;
      }
    }
    return false;
  };
  return differs(procedure.name) || std::ranges::any_of(procedure.keywords, differs) ||
         std::ranges::any_of(procedure.outputs, [&](const OutputSpec& o) { return differs(o.label) || differs(o.meaning); });
}

// Whether two words end alike over most of their length and differ before: "trinomial"
// beside "binomial" names a rival of the same kind.
bool rivals(std::string_view a, std::string_view b) {
  if (a == b) return false;
  std::size_t same = 0;
  while (same < a.size() && same < b.size() && a[a.size() - 1 - same] == b[b.size() - 1 - same]) ++same;
  return same >= 5 && 3 * same >= 2 * std::max(a.size(), b.size());
}

// Whether a word the model does not know names something of its own: a name written with a
// capital inside a sentence ("the Theil index"), or a rival of a word some capability names
// itself by ("trinomial").
bool unknown_names_a_thing(const ReaderState& state, std::size_t i) {
  const QuestionToken& t = state.view[i];
  const bool sentence_start = i == 0 || state.view[i - 1].kind != TokenKind::Word;
  // "Lindqvist's cost of capital" and "one Norrby share" after "Norrby Holdings issued ..."
  // name whose it is: an owner, or a name the question wrote before what it asks.
  const bool owner = t.text.ends_with("'s") || t.text.ends_with("’s");
  bool named_before = false;
  for (std::size_t k = 0; k < state.view.asked().start && !named_before; ++k) named_before = state.view[k].source == t.source;
  const bool a_name = !sentence_start && !is_acronym(t.source) && !t.source.empty() && t.source != t.text;
  if (a_name && !owner && !named_before) return true;
  return std::ranges::any_of(state.model.package.procedures, [&](const ProcedureSpec& p) {
    const auto rival_in = [&](std::string_view text) {
      return std::ranges::any_of(phrase_words(text), [&](const std::string& w) { return rivals(w, t.text); });
    };
    return rival_in(p.name) || std::ranges::any_of(p.keywords, rival_in);
  });
}

// Whether the word at i qualifies what is asked in a way the capability must say itself: a
// word the model does not know that names a thing, two words another capability names
// itself by, a compound the capability writes with another first piece, or in the words
// naming what is asked one of the capability's own inputs ("quantity" of a quantity index).
bool tells_apart(const ReaderState& state, std::size_t i, const Phrase& run, bool in_head) {
  const TokenWords& words = state.view.words_of(i);
  const std::string& w = words.word;
  const bool compound = words.pieces.size() > 1;
  if (!compound && (is_stop_word(w) || unicode::count_code_points(w) < 3)) return false;
  if (!compound && !state.index.vocabulary_stems.contains(word_stem(w))) return unknown_names_a_thing(state, i);
  if (writes_another_compound(state.procedure, words)) return true;
  if (!in_head) return false;
  const auto an_input = [&](const InputWords& input) { return input.symbol_words.contains(w); };
  return std::ranges::any_of(state.words.inputs, an_input) || another_writes(state, run);
}

bool is_asked_noun(const ReaderState& state, std::size_t i) {
  const QuestionToken& t = state.view[i];
  if (t.kind != TokenKind::Word || is_stop_word(t.text) || state.view.in_stated_value(i)) return false;
  const ReaderTerms& terms = state.terms();
  // "today", "at the end" say when a value is, and "third" which one, not what it is.
  if (spelled_ordinal(terms, t.text) != 0 || terms.names_the_present(t.text) || terms.later.contains(t.text)) return false;
  // A word that stated a value or its period says no more of what is asked.
  const WordRole role = state.ledger().role_of(i);
  return terms.period_of_word(t.text) == Period::None && !terms.count_per_year(t.text) &&
         (role == WordRole::Unread || role == WordRole::Asked || role == WordRole::Name);
}

// "what's the equivalent annual cost?": a keyword of three content words or more that another
// capability is named by, written whole in the asked clause, asks for that one's result where
// this capability's texts never write it. The words as the question writes them, or none.
std::optional<std::string> asked_by_another_name(const ReaderState& state, const std::vector<Phrase>& own) {
  const AskedPhrase& asked = state.view.asked();
  const std::vector<std::string>& words = state.view.normalised_words();
  const WordSet head(asked.window.head.begin(), asked.window.head.end());
  std::size_t from = 0, to = 0;  // the word pieces of the asked clause
  while (from < words.size() && state.view.token_of_word(from) < asked.start) ++from;
  for (to = from; to < words.size() && state.view.token_of_word(to) < asked.end;) ++to;
  for (const IndexEntry& other : state.index.entries) {
    if (other.key == state.procedure.key || other.kind != "procedure") continue;
    for (const std::vector<std::string>& name : other.long_names) {
      const auto found = std::search(words.begin() + static_cast<std::ptrdiff_t>(from),
                                     words.begin() + static_cast<std::ptrdiff_t>(to), name.begin(), name.end());
      if (found == words.begin() + static_cast<std::ptrdiff_t>(to)) continue;
      const auto k = static_cast<std::size_t>(found - words.begin());
      // The words that name what is asked, not a value's ("gives an effective yearly rate of 6%"),
      // nor the whole a part is asked of ("what part of the monthly van repayment").
      const auto in_head = [&](std::size_t w) { return head.contains(state.view[state.view.token_of_word(w)].text); };
      bool named = true;
      for (std::size_t w = k; w < k + name.size(); ++w) named = named && in_head(w);
      if (!named) continue;
      if (asked.asks_part_of && state.view.token_of_word(k + name.size() - 1) < asked.part_named_from) continue;
      Phrase stems;
      for (const std::string& w : name) stems.push_back(word_stem(w));
      if (written_in(own, stems)) continue;
      std::string written;
      for (std::size_t i = state.view.token_of_word(k); i <= state.view.token_of_word(k + name.size() - 1); ++i) {
        written += (written.empty() ? "" : " ") + state.view[i].source;
      }
      return written;
    }
  }
  return std::nullopt;
}

}  // namespace

void check_asked_phrase_covered(ReaderState& state) {
  const AskedPhrase& asked = state.view.asked();
  if (asked.yes_no || asked.window.head.empty()) return;
  const std::vector<Phrase> phrases = own_phrases(state.procedure, true);
  if (const std::optional<std::string> name = asked_by_another_name(state, phrases)) {
    state.reading.doubts.push_back({DoubtKind::AskedPhraseForeign, {*name}});
    return;
  }
  const WordSet naming = naming_stems(state.procedure);
  const WordSet head(asked.window.head.begin(), asked.window.head.end());
  // Each pair of nouns in the asked clause until a condition, the second one the capability
  // names itself by: the first must be one of those too, or written before the second in one
  // of its texts, unless it tells nothing apart.
  for (std::size_t i = asked.start; i + 1 < asked.end; ++i) {
    if (opens_a_condition(state.view[i])) break;
    if (!is_asked_noun(state, i) || !is_asked_noun(state, i + 1)) continue;
    // "what part of the van repayment goes on interest": the whole a part is asked of is no result asked.
    if (asked.asks_part_of && i + 1 < asked.part_named_from) continue;
    const TokenWords& words = state.view.words_of(i);
    const TokenWords& next = state.view.words_of(i + 1);
    if (next.pieces.empty()) continue;
    const Phrase run = pair_run(words, next);
    const Phrase own_run(run.begin(), run.end() - 1);
    const bool named = own_run.size() == 1 ? naming.contains(own_run[0]) : written_in(phrases, own_run);
    if (named || written_in(phrases, run)) continue;
    const bool in_head = head.contains(state.view[i].text) && head.contains(state.view[i + 1].text);
    // What another capability names itself by ("the Sharpe ratio") is asked of it, whatever
    // this one's words.
    // "how long until" asks for a span, it names nothing.
    const bool after_how = i > 0 && state.view[i - 1].text == "how";
    if (in_head && !after_how && another_writes(state, run)) {
      state.reading.doubts.push_back({DoubtKind::AskedPhraseForeign, {state.view[i].source + " " + state.view[i + 1].source}});
      return;
    }
    if (!naming.contains(word_stem(next.pieces.front())) || !tells_apart(state, i, run, in_head)) continue;
    state.reading.doubts.push_back({DoubtKind::AskedPhraseForeign, {state.view[i].source + " " + state.view[i + 1].source}});
    return;
  }
}

}  // namespace ov::ask
