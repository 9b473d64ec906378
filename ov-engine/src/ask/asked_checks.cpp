// What the question asks for, checked against the capability: the asked output and the
// bonus for naming it, words the capability does not know, and look-alike capabilities
// that take the same inputs.
#include <algorithm>
#include <array>
#include <variant>

#include "ask/naming.h"
#include "ask/reading.h"
#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/spelled_numbers.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::size_t kLookAlikesExamined = 64;
constexpr float kPrimaryBonus = 1.5f;
constexpr float kNamedBonus = 4.0f;  // as much as a question that holds the whole name
// Verbs that say what the asked quantity does to another result, normalised: "maximizes" of
// "what quantity maximizes profit".
constexpr std::array<std::string_view, 6> kResultVerbs = {"maximize", "maximise", "minimize",
                                                           "minimise", "make",     "equate"};

bool written_as_acronym(const QuestionToken& t) { return t.kind == TokenKind::Word && is_acronym(t.source); }

const OutputSpec* output_named(const ProcedureSpec& procedure, const std::string& symbol) {
  const auto at = std::ranges::find(procedure.outputs, symbol, &OutputSpec::symbol);
  return at == procedure.outputs.end() ? nullptr : &*at;
}

// The output the reading asks for, null while none is.
const OutputSpec* target_output(const ReaderState& state) {
  return state.reading.target ? output_named(state.procedure, *state.reading.target) : nullptr;
}

bool plain_noun(const std::string& w) { return !is_stop_word(w) && !is_list_noun(w); }

// Whether the word is a period or a count per year: it states a value, not what is asked.
bool states_time(const ReaderTerms& terms, const std::string& w) {
  return terms.period_of_word(w) != Period::None || terms.count_per_year(w);
}

// The first piece of a hyphenated word, normalised, that `counts` and is a noun of 3+ letters.
template <class Test>
std::optional<std::string> next_noun_word(std::string_view word, const Test& counts) {
  for (const std::string& piece : split_pieces(word, '-')) {
    std::string p = normalize_word(piece);
    if (unicode::count_code_points(p) > 2 && plain_noun(p) && counts(p)) return p;
  }
  return std::nullopt;
}

template <class Words>
void add_noun_words(WordSet& set, const Words& words) {
  for (const std::string& word : words) {
    std::string n = normalize_word(word);
    if (plain_noun(n) && !is_stop_word(word)) set.insert(std::move(n));
  }
}

// Whether the question writes one of the capability's keywords, which names it among look-alikes.
bool writes_own_keyword(const ReaderState& state) {
  const IndexEntry* entry = state.index.entry_of(state.procedure.key);
  return entry != nullptr && writes_a_keyword(*entry, state.view);
}

// A look-alike named by a keyword the question writes with a word this capability never uses,
// and that word: "force of interest" names the continuous kind, whatever "how much
// interest" or "compound" say of another.
std::optional<LookAlikeDoubt> look_alike_named_by_its_keyword(const ReaderState& state) {
  const IndexEntry* own = state.index.entry_of(state.procedure.key);
  if (own == nullptr) return std::nullopt;
  const auto foreign = [&](const std::string& w) { return !is_stop_word(w) && !own->has_word(w); };
  for (const std::string& key : state.words.look_alikes) {
    const IndexEntry* other = key == state.procedure.key ? nullptr : state.index.entry_of(key);
    const ProcedureSpec* procedure = find_procedure(state.model.package, key);
    if (other == nullptr || procedure == nullptr) continue;
    for (const std::vector<std::string>& phrase : other->keyword_phrases) {
      const auto word = std::ranges::find_if(phrase, foreign);
      if (word != phrase.end() && phrase_occurs(phrase, state.view.normalised_words())) {
        return LookAlikeDoubt{key, Doubt{DoubtKind::LookAlike, {*word, procedure->name}}};
      }
    }
  }
  return std::nullopt;
}

// Whether the set holds some words, each among the words: effective_rate's in "effective annual rate".
bool all_among(const WordSet& pieces, const WordSet& words) {
  return !pieces.empty() &&
         std::ranges::all_of(pieces, [&](const std::string& piece) { return words.contains(piece); });
}

// The pieces of a result's symbol that name it in the asked words: all of a one-word symbol,
// those of a longer one only where the asked phrase spells it whole ("the delta of a call"
// spells call_delta), each by a word of its stem ("annualised"), which then names it too.
WordSet asked_symbol_pieces(const OutputWords& output, const WordSet& phrase) {
  WordSet pieces = output.symbol_words;
  if (pieces.size() == 1) return pieces;
  WordSet spelling;
  for (const std::string& piece : pieces) {
    const std::string stem = word_stem(piece);
    const auto written = std::find_if(phrase.begin(), phrase.end(), [&](const std::string& w) { return word_stem(w) == stem; });
    if (written == phrase.end()) return {};
    spelling.insert(*written);
  }
  pieces.insert(spelling.begin(), spelling.end());
  return pieces;
}

// The output of the highest score where no other scores as high; nothing where none scores.
std::optional<std::string> single_best(const std::vector<OutputSpec>& outputs,
                                       const std::vector<std::size_t>& scores) {
  const auto top = std::ranges::max_element(scores);
  if (top == scores.end() || *top == 0 || std::ranges::count(scores, *top) > 1) return std::nullopt;
  return outputs[static_cast<std::size_t>(top - scores.begin())].symbol;
}

// Whether the asked phrase holds the capability's name (its words before a parenthesis,
// by stem) or one of its abbreviations: "the effective annual rate", "the NPV".
bool asked_phrase_names(const ReaderState& state, const WordSet& asked) {
  const IndexEntry* entry = state.index.entry_of(state.procedure.key);
  if (entry != nullptr && holds_any(asked, entry->abbreviations)) return true;
  // The head of the name must head what is asked ("the effective annual rate" is no Nominal
  // rate from an effective rate); the rest may follow ("the price elasticity of demand").
  const std::vector<std::string>& name_head = state.words.name_head_stems;
  WordSet asked_head;
  for (const std::string& w : state.view.asked().window.head) asked_head.insert(word_stem(normalize_word(w)));
  const WordSet asked_stems = stems_of(asked);
  return !name_head.empty() && all_among(state.words.name_part_stems, asked_stems) &&
         std::all_of(name_head.begin(), name_head.end(), [&](const std::string& w) { return asked_head.contains(w); });
}

// The word right after the intent word "how" ("many" of "how many"); empty where no "how" asks.
std::string_view word_after_how(const ReaderState& state) {
  const AskedPhrase& asked = state.view.asked();
  if (!asked.intent || state.view[asked.start].text != "how") return {};
  return state.view.text_at(asked.start + 1);
}

// Whether "how many" asks for an amount of money or a percent: "how many dollars", "how many
// basis points"; "how many shares" asks for a count.
bool many_of_money_or_percent(const ReaderState& state) {
  const ReaderTerms& terms = state.terms();
  const auto tokens = state.view.tokens();
  const std::size_t noun = state.view.asked().start + 2;
  return money_named_at(terms, tokens, noun, &ReaderTerms::MoneyPart::wholes) != nullptr ||
         money_named_at(terms, tokens, noun, &ReaderTerms::MoneyPart::parts) != nullptr ||
         percent_words_at(terms, tokens, noun).tokens > 0;
}

// Whether no noun of the asked head is a word the capability knows: "the weather of a bond".
bool head_names_nothing_known(const std::vector<std::string>& head, const WordSet& stems) {
  return std::none_of(head.begin(), head.end(), [&](const std::string& w) {
    const std::string m = normalize_word(w);
    return plain_noun(m) && stems.contains(word_stem(m));
  });
}

// Whether the two words stand together in the question as the end of a noun phrase: the
// sentence ends after them, or "of" names what the second is of ("excess skewness of the
// returns"). A verb after a noun ("the payment made today") goes on with other words.
bool ends_a_noun_phrase(const ReaderState& state, const std::string& first, const std::string& second) {
  const QuestionView& view = state.view;
  for (std::size_t i = 1; i < view.size(); ++i) {
    if (view[i].text != second || view[i - 1].text != first) continue;
    return i + 1 == view.size() || ends_sentence(view[i + 1]) || view[i + 1].text == "of";
  }
  return false;
}

// Whether the foreign asked word is the noun a word the capability knows qualifies:
// "excess skewness" is a skewness, though "excess" is a word of the Sharpe ratio.
bool modifies_another_noun(const ReaderState& state, const std::vector<std::string>& head,
                           const std::string& foreign) {
  const auto at = std::find(head.begin(), head.end(), foreign);
  if (at == head.begin() || at == head.end() || !ends_a_noun_phrase(state, *(at - 1), foreign)) return false;
  const std::string before = normalize_word(*(at - 1));
  // A period or a participle says when or what happened to the noun: "annual uplift", "accumulated sum".
  if (states_time(state.terms(), before) || before.ends_with("ed") || before.ends_with("ing")) return false;
  return plain_noun(before) && state.words.result_stems.contains(word_stem(before));
}

// Whether the last word of the asked clause is "worth": "what is a policy of 10000 worth?"
bool clause_ends_in_worth(const ReaderState& state) {
  const AskedPhrase& asked = state.view.asked();
  for (std::size_t i = asked.end; i > asked.start; --i) {
    if (state.view[i - 1].kind == TokenKind::Word) return state.terms().worth.contains(state.view[i - 1].text);
  }
  return false;
}

// Whether the asked head names the input's chosen value: "what is a put worth" asks for a price.
bool names_its_choice(const CapabilityReading& reading, const InputSpec& input, const WordSet& asked_head) {
  return input.type == "choice" && std::ranges::any_of(reading.inputs, [&](const GivenInput& given) {
    const std::string* text = std::get_if<std::string>(&given.value);
    return given.name == input.symbol && text != nullptr && asked_head.contains(normalize_word(unicode::to_lower(*text)));
  });
}

// What "how much of the W ..." asks: the one result the words after W name ("how much of
// the 12th payment is interest"), of a meaning of W where W is itself a result. Where none
// is, the part is of a result the capability does not split ("the payment" of a loan's) or
// of an input no result is of, nor named after it ("each deposit ... goes to interest").
std::variant<std::monostate, std::string, Doubt> part_of_the_whole(const ReaderState& state) {
  const AskedPhrase& asked = state.view.asked();
  if (!asked.asks_part_of || asked.part_named_from == 0) return {};
  WordSet said;
  for (std::size_t i = asked.part_named_from; i < asked.end; ++i) {
    const TokenWords& words = state.view.words_of(i);
    said.insert(words.pieces.begin(), words.pieces.end());
  }
  const std::string whole = normalize_word(state.view.words_of(asked.part_named_from - 1).word);
  const auto is_the_whole = [&](const OutputSpec& output) {
    const WordSet& pieces = state.words_of(output).symbol_words;
    return pieces.size() == 1 && pieces.contains(whole);
  };
  const bool whole_is_a_result = std::any_of(state.procedure.outputs.begin(), state.procedure.outputs.end(), is_the_whole);
  std::optional<std::string> found;
  bool a_result_is_said = false;
  for (const OutputSpec& output : state.procedure.outputs) {
    const OutputWords& words = state.words_of(output);
    a_result_is_said = a_result_is_said || words.words.contains(whole) ||
                       std::any_of(said.begin(), said.end(), [&](const std::string& w) {
                         return !is_stop_word(w) && words.words.contains(w);
                       });
    if (is_the_whole(output) || (whole_is_a_result && !words.words.contains(whole))) continue;
    const bool named = std::any_of(words.symbol_words.begin(), words.symbol_words.end(),
                                   [&](const std::string& w) { return plain_noun(w) && said.contains(w); });
    if (!named) continue;
    if (found) return {};
    found = output.symbol;
  }
  if (found) return *found;
  if (whole_is_a_result) {
    for (std::size_t i = asked.end; i-- > asked.part_named_from;) {
      const std::string& w = state.view[i].text;
      if (state.view[i].kind == TokenKind::Word && !is_stop_word(w)) return Doubt{DoubtKind::AskedNotPart, {w, whole}};
    }
  } else if (!a_result_is_said) {
    for (const InputSpec& input : state.procedure.inputs) {
      if (state.words_of(input).words.contains(whole)) return Doubt{DoubtKind::AskedInput, {input.symbol}};
    }
  }
  return {};
}

// The words of `a`'s symbol that `b`'s lacks: "put" of put_delta against call_delta.
std::vector<std::string> pieces_not_in(const OutputWords& a, const OutputWords& b) {
  std::vector<std::string> out;
  for (const std::string& w : a.symbol_words) {
    if (!b.symbol_words.contains(w)) out.push_back(w);
  }
  return out;
}

// The one result of the same kind as `main` ("put" beside "call") whose telling word the
// question writes where the main one's is not written, and that is no word of an input.
const OutputSpec* sibling_said_elsewhere(const ReaderState& state, const OutputSpec& main) {
  const OutputWords& own = state.words_of(main);
  const auto written = [&](const std::vector<std::string>& words) {
    return std::ranges::any_of(words, [&](const std::string& w) {
      const auto has = [&](const InputWords& input) { return input.words.contains(w); };
      return state.view.word_set().contains(w) && std::ranges::none_of(state.words.inputs, has);
    });
  };
  const OutputSpec* found = nullptr;
  for (const OutputSpec& other : state.procedure.outputs) {
    const OutputWords& theirs = state.words_of(other);
    if (&other == &main || other.kind != main.kind) continue;
    // Of one kind: "call_delta" and "put_delta" by the noun they end in, "call" and "put"
    // by the head of their meanings ("price of the call").
    const bool of_one_kind = own.symbol_words.size() > 1
                                 ? own.last_symbol_piece == theirs.last_symbol_piece
                                 : theirs.symbol_words.size() == 1 && !own.head.empty() && own.head == theirs.head;
    if (!of_one_kind) continue;
    const std::vector<std::string> own_only = pieces_not_in(own, theirs);
    const std::vector<std::string> their_only = pieces_not_in(theirs, own);
    if (own_only.empty() || their_only.empty() || written(own_only) || !written(their_only)) continue;
    if (found != nullptr) return nullptr;
    found = &other;
  }
  return found;
}

}  // namespace

std::optional<std::string> read_asked_output(const ProcedureSpec& procedure, const CapabilityWords& words,
                                             const AskedPhrase& phrase) {
  const std::vector<std::string>& asked = phrase.asked;
  const auto& outputs = procedure.outputs;
  std::optional<std::string> key_word;
  // "what quantity maximizes profit": the words before a verb of what it does to another result
  // name the one asked.
  const auto verb = std::find_if(asked.begin() + (asked.empty() ? 0 : 1), asked.end(),
                                 [](const std::string& w) { return is_one_of(w, kResultVerbs); });
  const auto head_end = std::make_reverse_iterator(verb);
  const auto longer =
      std::find_if(head_end, asked.rend(), [](const std::string& w) { return unicode::count_code_points(w) > 1; });
  if (asked.size() == 1) key_word = asked[0];
  else if (longer != asked.rend()) key_word = *longer;

  if (key_word && !outputs.empty()) {
    WordSet named(asked.begin(), asked.end());  // and the pieces of the qualifiers after them
    for (const std::string& w : phrase.window.qualifiers) add_split_words(named, w, '-');
    std::vector<WordSet> pieces;  // of each output's symbol that name it
    // The candidates are the outputs the key word names most closely: as the head of its
    // meaning or a piece of its symbol (0), as the noun its symbol ends in (1), or not (2).
    std::vector<int> closeness;
    for (std::size_t o = 0; o < outputs.size(); ++o) {
      const OutputWords& output = words.outputs[o];
      pieces.push_back(asked_symbol_pieces(output, named));
      // A symbol of several words spelled out whole names its result whatever the key word
      // ("the annualized Sharpe ratio"); "the delta" names call_delta and put_delta by the noun
      // each is, though a result that only speaks of a delta ("change of delta") is not one.
      const bool by_head = output.last_head == key_word || output.label_last == key_word ||
                           pieces[o].contains(*key_word) || pieces[o].size() > 1;
      closeness.push_back(by_head ? 0 : output.last_symbol_piece == key_word ? 1 : 2);
    }
    // An output's words: those of its meaning and its label, its whole symbol and its naming pieces.
    const auto holds = [&](std::size_t o, const std::string& w) {
      const OutputWords& output = words.outputs[o];
      return output.named_words.contains(w) || output.label_words.contains(w) || pieces[o].contains(w);
    };
    const int closest = *std::min_element(closeness.begin(), closeness.end());
    // "what does Black-Scholes give for a put" names the capability, not one of its results:
    // a result the clause writes by its symbol is asked.
    const auto names_the_capability = [&](const std::string& w) {
      return words.name_words.contains(w) || std::ranges::any_of(words.name_nouns, [&](const NameNoun& n) {
               return n.stem == word_stem(w);
             });
    };
    if (closest == 2 && std::ranges::all_of(asked, names_the_capability)) {
      std::vector<std::size_t> written(outputs.size(), 0);
      for (std::size_t o = 0; o < outputs.size(); ++o) written[o] = phrase.clause.contains(words.outputs[o].whole_symbol);
      if (std::optional<std::string> one = single_best(outputs, written)) return one;
    }
    std::vector<std::size_t> scores(outputs.size(), 0);  // the asked words a candidate holds
    for (std::size_t o = 0; o < outputs.size(); ++o) {
      if (closeness[o] != closest || !holds(o, *key_word)) continue;
      scores[o] = static_cast<std::size_t>(
          std::count_if(asked.begin(), asked.end(), [&](const std::string& w) { return holds(o, w); }));
    }
    const std::size_t top = std::ranges::max(scores);
    if (top > 0) {
      if (std::optional<std::string> one = single_best(outputs, scores)) return one;
      // Tied ("what quantity is traded" beside a revenue of "tax times quantity"): the result
      // whose symbol is the key word, then the one whose other symbol pieces the asked clause
      // writes ("what price do buyers pay", "firm 2" of profit_2).
      constexpr std::size_t kBySymbol = 1000;
      std::vector<std::size_t> tied(outputs.size(), 0);
      for (std::size_t o = 0; o < outputs.size(); ++o) {
        if (scores[o] != top) continue;
        const auto other_piece_written = [&](const std::string& p) { return p != *key_word && phrase.clause.contains(p); };
        tied[o] = 1 + (pieces[o].contains(*key_word) ? kBySymbol : 0) +
                  static_cast<std::size_t>(std::ranges::count_if(words.outputs[o].symbol_words, other_piece_written));
      }
      return single_best(outputs, tied);
    }
    if (words.name_last_head != key_word) return std::nullopt;
    if (output_named(procedure, procedure.primary) != nullptr) return procedure.primary;
    return outputs.size() == 1 ? std::optional<std::string>(outputs[0].symbol) : std::nullopt;
  }

  // The clause path: the words of the asked clause against each output's words. A question
  // that asks whether ("Are they complements?") is answered by a result in words.
  std::vector<std::size_t> shared;
  for (std::size_t o = 0; o < outputs.size(); ++o) {
    const bool answers = !phrase.yes_no || outputs[o].kind == "text";
    shared.push_back(answers ? shared_word_count(phrase.clause, words.outputs[o].named_words) : 0);
  }
  return single_best(outputs, shared);
}

// The result asked, read from the asked phrase.
void read_asked_output_step(ReaderState& state) {
  CapabilityReading& reading = state.reading;
  const auto part = part_of_the_whole(state);
  if (const std::string* target = std::get_if<std::string>(&part)) {
    reading.target = *target;
    return;
  }
  if (const Doubt* doubt = std::get_if<Doubt>(&part)) reading.doubts.push_back(*doubt);
  reading.target = read_asked_output(state.procedure, state.words, state.view.asked());
  if (!reading.target) {
    // "How much is each payment?": a question that names no result asks for the main one, or
    // the one of its kind the question names elsewhere ("a 6-month put ... what is it worth?").
    // The asked-word check below still refuses words that are foreign to the capability.
    if (const OutputSpec* primary = output_named(state.procedure, state.procedure.primary)) {
      reading.target = primary->symbol;
      if (const OutputSpec* sibling = sibling_said_elsewhere(state, *primary)) reading.target = sibling->symbol;
    } else {
      reading.doubts.push_back({DoubtKind::NoResultNamed, {}});
    }
    return;
  }
  const OutputSpec* output = output_named(state.procedure, *reading.target);
  if (output == nullptr) return;
  // A keyword of the capability ("the NPV") names its main result as fully as the words of
  // its meaning would; "the gamma" names the result by its own name.
  if (*reading.target == state.procedure.primary && writes_own_keyword(state)) return;
  const OutputWords& words = state.words_of(*output);
  const WindowWords& window = state.view.asked().window;
  WordSet written;
  for (const std::string& w : window.head) written.insert(normalize_word(w));
  for (const std::string& w : window.qualifiers) written.insert(normalize_word(w));
  if (written.contains(words.whole_symbol) || all_among(words.symbol_words, written)) return;
  // "the survivor's (pure endowment) part" names it in an aside of the clause.
  if (words.symbol_words.size() > 1 && all_among(words.symbol_words, state.view.asked().clause)) return;
  // "the geometric average" writes the piece of its symbol that no other result has.
  const auto tells_it_apart = [&](const std::string& piece) {
    return written.contains(piece) && std::ranges::none_of(state.procedure.outputs, [&](const OutputSpec& other) {
             return &other != output && state.words_of(other).symbol_words.contains(piece);
           });
  };
  if (words.symbol_words.size() > 1 && std::ranges::any_of(words.symbol_words, tells_it_apart)) return;
  if (words.head.size() < 2) return;
  // "What do buyers pay?" says the result in the words of its meaning ("price the buyers
  // pay"), without its first noun.
  WordSet meaning_head, asked;
  add_noun_words(meaning_head, words.head);
  add_noun_words(asked, window.head);
  if (asked.size() >= 2 && all_among(asked, meaning_head)) return;
  const auto unsaid = [&](const std::string& p) { return !state.view.word_set().contains(p); };
  for (std::size_t i = 0; i + 1 < words.head.size(); ++i) {
    if (auto piece = next_noun_word(words.head[i], unsaid)) {
      reading.doubts.push_back({DoubtKind::ResultUnsaid, {*piece}});
      return;
    }
  }
}

void check_foreign_words(ReaderState& state) {
  const IndexEntry* entry = state.index.entry_of(state.procedure.key);
  if (entry == nullptr) return;
  const auto foreign = [](const std::string& word) { return Doubt{DoubtKind::ForeignWord, {word}}; };
  auto doubt = [&](const std::string& word) { state.reading.doubts.push_back(foreign(word)); };
  // A meaning's initials ("MC" of "marginal cost") and a result's short symbol ("APV") are its own.
  const auto own_acronym = [&](const std::string& m) {
    return entry->has_word(m) || state.words.abbreviations.contains(m);
  };
  // The words of a phrase that set a value ("ATM" sets the strike), the labels of values
  // ("CF1 = 800") and a kind the reading computes ("APY" of yearly compounding) are its own.
  const auto own_role = [&](std::size_t i) {
    const WordRole role = state.ledger().role_of(i);
    return role == WordRole::Setting || role == WordRole::Label || role == WordRole::Name;
  };
  for (std::size_t i = 0; i < state.view.size(); ++i) {
    if (!written_as_acronym(state.view[i]) || own_role(i)) continue;
    const std::string& m = state.view.words_of(i).word;
    if (state.index.word_weight.contains(m) && !own_acronym(m)) return doubt(m);
  }
  // "a 9,000 loan" read as a savings goal: the noun that names a placed amount is a word of
  // another capability that this one never speaks of.
  for (const std::size_t token : state.placed_numbers()) {
    const StatedNumber* n = state.view.number_at(token);
    if (n == nullptr || (n->named_by.empty() && n->named_before.empty())) continue;
    const std::string& noun = n->named_by.empty() ? n->named_before : n->named_by;
    if (state.is_distinctive(noun) && names_another_capability(state.index, noun, state.procedure.key) &&
        !entry->has_word(noun) && !state.words.result_stems.contains(word_stem(noun))) {
      return doubt(noun);
    }
  }
  const AskedPhrase& asked = state.view.asked();
  for (std::size_t i = asked.start; i < asked.end; ++i) {
    const QuestionToken& t = state.view[i];
    // What is asked ends where a condition on it begins: "the price ... if the yield is 7%".
    if (opens_a_condition(t)) break;
    // "quarters" in "2 quarters" states a span of time; "+" in "Qs = 10 + 4P" a curve; "put" of
    // "put in" saves; "CF1" of "CF1 = 800" labels a value; "estimate" of "please estimate the
    // slope" asks, as "what" does.
    if (state.view.in_stated_value(i) || own_role(i) || asks_at(state.tokens, i) ||
        state.terms().phrasal_verb_at(state.tokens, i) != nullptr) {
      continue;
    }
    if (t.kind == TokenKind::Symbol) {
      if (t.source == "/" || t.source == "+" || t.source == "*" || t.source == "|") return doubt(t.source);
      continue;
    }
    for (const std::string& m : state.view.words_of(i).pieces) {
      if (is_stop_word(m) || unicode::count_code_points(m) < 2) continue;
      if (written_as_acronym(t) && own_acronym(m)) continue;
      // A word the capability lacks decides only between readings that compete.
      // "priced" of a forward price is a word of its name.
      if (state.is_distinctive(m) && !entry->has_word(m) && !entry->name_stems.contains(word_stem(m))) {
        return state.reading.word_doubts.push_back({m, foreign(m), true});
      }
    }
  }
}

// A look-alike doubt stands only while the look-alike reads the question too (settle_doubts):
// one that does not give the result asked or take the curves written never does.
// A result of a look-alike asked by its own one-word name, one the look-alike lists as a
// keyword ("the vega of a European option"), which this capability's texts never write: the
// question asks the other's result, whatever words of this one stand beside it.
std::optional<std::string> asks_a_look_alikes_result(const ReaderState& state) {
  const WordSet& clause = state.view.asked().clause;
  const CapabilityWords& own = state.words;
  for (const std::string& key : own.look_alikes) {
    const ProcedureSpec* other = key == state.procedure.key ? nullptr : find_procedure(state.model.package, key);
    if (other == nullptr) continue;
    for (const OutputSpec& output : other->outputs) {
      const std::string& name = output.symbol;
      if (name.find('_') != std::string::npos || !clause.contains(name)) continue;
      const auto is_name = [&](const std::string& keyword) { return unicode::to_lower(keyword) == name; };
      if (std::ranges::none_of(other->keywords, is_name)) continue;
      const auto holds = [&](const auto& words) { return words.words.contains(name); };
      if (!own.vocabulary.contains(word_stem(name)) && std::ranges::none_of(own.outputs, holds) &&
          std::ranges::none_of(own.inputs, holds)) {
        return name;
      }
    }
  }
  return std::nullopt;
}

void check_look_alikes(ReaderState& state) {
  const std::vector<std::string>& keys = state.words.look_alikes;
  state.reading.named = writes_own_keyword(state);
  if (const std::optional<std::string> result = asks_a_look_alikes_result(state)) {
    state.reading.doubts.push_back({DoubtKind::AskedWordForeign, {*result}});
    return;
  }
  // A keyword of a look-alike names it, where both read the question (settle_doubts), though
  // one of this capability's is written too; the others are still examined.
  const std::optional<LookAlikeDoubt> named = look_alike_named_by_its_keyword(state);
  if (named) {
    state.reading.doubts.push_back(named->doubt);
    state.reading.look_alikes.push_back(*named);
  }
  // A keyword the question writes names this capability.
  if (keys.size() < 2 || (!named && state.reading.named)) return;
  // Compared by stem: "correlated" says "correlation".
  const WordSet question(state.view.word_stems().begin(), state.view.word_stems().end());
  std::size_t examined = 0;
  for (const std::string& key : keys) {
    if (key == state.procedure.key) continue;
    if (examined++ >= kLookAlikesExamined) break;
    const ProcedureSpec* other = find_procedure(state.model.package, key);
    const CapabilityWords* theirs = state.index.capability_of(key);
    if (other == nullptr || theirs == nullptr) continue;
    // Words of the two names with one stem tell nothing apart ("compounding" and "compound"),
    // nor does a word of this name that names one of the other's results: "interest" of
    // compound interest, which continuous compounding gives too.
    const NameNoun* first = nullptr;  // in byte order
    bool said = false;
    for (const NameNoun& noun : state.words.name_nouns) {
      if (theirs->name_noun_stems.contains(noun.stem) || a_symbol_piece_of_one(theirs->outputs, noun.stem)) continue;
      if (first == nullptr) first = &noun;
      said = said || question.contains(noun.stem);
    }
    if (first == nullptr || said) continue;
    // The first look-alike stands as the doubt; all are kept for settle_doubts.
    Doubt doubt{DoubtKind::LookAlike, {first->word, other->name}};
    if (state.reading.look_alikes.empty()) state.reading.doubts.push_back(doubt);
    state.reading.look_alikes.push_back({key, std::move(doubt)});
  }
}

// "at the start", "at the very beginning" said alone: now, not the start of each period
// ("at the start of each month") nor of a span ("at the start of year 3").
bool says_at_the_outset(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i) {
  if (!terms.timing.start.has_noun(word_text(tokens, i)) || word_at(tokens, i + 1, "of")) return false;
  const std::size_t the = word_at(tokens, i - 1, "very") ? i - 2 : i - 1;
  return i >= 2 && the >= 1 && word_at(tokens, the, "the") && word_at(tokens, the - 1, "at");
}

// Whether a value is money for each of the capability's periods: a payment, a deposit, a coupon.
bool money_each_period(ValueDimension dimension, ValuePeriod period) {
  return dimension == ValueDimension::money && period == ValuePeriod::period;
}

// Whether the result is money paid every period: a loan's level payment, a coupon.
bool paid_each_period(const ReaderState& state, const OutputSpec& output) {
  return money_each_period(output.dimension, output.period) &&
         holds_any(state.words_of(output).words, state.terms().payment_nouns);
}

// "What will $5,000 be worth", "how much will I have": what is asked is an amount later on.
// A result that is a value today does not answer it, nor a capability that takes the amount
// later as its input and gives something else (the payments a sinking fund needs).
void check_value_later(ReaderState& state) {
  const AskedPhrase& asked = state.view.asked();
  const QuestionView& view = state.view;
  const ReaderTerms& terms = state.terms();
  // "What's that worth to me now": a value now, whatever the verb, which a value at the end
  // is not. "How much must I save": what must be paid, not what there will be.
  bool now = false, must_pay = false;
  for (std::size_t i = asked.start; i < asked.end && !asked.asks_later && !now && !must_pay; ++i) {
    // A condition says what holds, not what is asked: "worth ... if the first is paid today".
    if (opens_a_condition(view[i])) break;
    const std::string& w = view[i].text;
    must_pay = w == "must" || ((w == "have" || w == "need" || w == "needs") && word_at(view.tokens(), i + 1, "to"));
    // "7 years from now" is a time to come; "5,000 set aside today" says when the 5,000 is paid.
    const auto says_when_paid = [&](const StatedNumber& n) { return n.now_word == i; };
    now = view[i].kind == TokenKind::Word && terms.names_the_present(w) && !view.in_stated_value(i) &&
          !(i > 0 && view[i - 1].text == "from") &&
          std::none_of(view.numbers().begin(), view.numbers().end(), says_when_paid);
    now = now || says_at_the_outset(terms, view.tokens(), i);
  }
  const OutputSpec* output = target_output(state);
  if ((!asked.asks_later && !now && !must_pay) || output == nullptr) return;
  const WordSet& meaning = state.words_of(*output).meaning_words;
  const bool value_today = holds_any(meaning, terms.present);
  const bool value_later = holds_any(meaning, terms.later);
  if (now || must_pay) {
    if (value_later && !value_today) {
      state.reading.doubts.push_back({now ? DoubtKind::WorthNow : DoubtKind::MustPayNotEnd, {}});
    } else if (asked.asks_held_now && value_today && !value_later) {
      // "had I saved 100 a month, how much would I have now": a balance built up, no value today.
      state.reading.doubts.push_back({DoubtKind::WorthLater, {}});
    }
  } else if (value_today || (asked.asks_held_later && paid_each_period(state, *output))) {
    // "How much will I have" asks a balance then: no value today, nor an amount paid every period.
    state.reading.doubts.push_back({DoubtKind::WorthLater, {}});
  } else if (!value_later) {
    const auto& inputs = state.procedure.inputs;
    const auto input = std::find_if(inputs.begin(), inputs.end(), [&](const InputSpec& i) {
      return holds_any(state.words_of(i).words, terms.later);
    });
    if (input != inputs.end()) state.reading.doubts.push_back({DoubtKind::AskedInput, {input->symbol}});
  }
}

void check_asked_each_period(ReaderState& state) {
  const QuestionView& view = state.view;
  const AskedPhrase& asked = view.asked();
  const OutputSpec* output = target_output(state);
  if (output == nullptr || output->dimension != ValueDimension::money || output->period != ValuePeriod::none) return;
  // A frequency said of the asked verb itself, no value or condition before it and no noun after
  // it: not "the value of 200 paid each month", "if I save each month" nor "yearly deposits".
  const auto of_the_asked_verb = [&](const StatedFrequency& f) {
    if (f.position < asked.start || f.position >= asked.end || f.compounding || f.ambiguous) return false;
    for (std::size_t k = asked.start; k < f.position; ++k) {
      const TokenKind kind = view[k].kind;
      if (kind == TokenKind::Number || kind == TokenKind::List || opens_a_condition(view[k])) return false;
    }
    const std::size_t after = f.position + f.tokens;
    return after >= view.size() || view[after].kind != TokenKind::Word || is_stop_word(view[after].text);
  };
  if (std::ranges::none_of(view.frequencies(), of_the_asked_verb)) return;
  const auto each = std::ranges::find_if(state.procedure.inputs, [](const InputSpec& input) {
    return money_each_period(input.dimension, input.period);
  });
  if (each != state.procedure.inputs.end()) {
    state.reading.doubts.push_back({DoubtKind::AskedInput, {each->symbol}});
  } else {
    state.reading.doubts.push_back({DoubtKind::SumAskedEachPeriod, {output->symbol}});
  }
}

// Whether a short word names the result: its symbol itself ("y"), the initials of its symbol
// ("pv" of present_value) or an abbreviation its meaning writes ("the future value (FV)").
bool abbreviates(const OutputWords& result, const std::string& word) {
  if (result.lowered_symbol == word) return true;
  if (word.size() < 2) return false;
  return symbol_initials(result.lowered_symbol) == word || result.meaning_words.contains(word);
}

// Whether an abbreviation another capability is named by ("NPV") is asked of this one, whose
// name, symbols and results never write it: "the NPV of these flows" asks no IRR, however
// often the IRR's texts speak of NPVs.
bool asks_anothers_abbreviation(const ReaderState& state, const std::string& word) {
  const auto anothers = [&](const IndexEntry& entry) {
    return entry.key != state.procedure.key && entry.abbreviations.contains(word);
  };
  if (std::ranges::none_of(state.index.entries, anothers)) return false;
  if (state.words.name_words.contains(word) || state.words.abbreviations.contains(word)) return false;
  // A result named by it ("pv" of present_value), or one that writes it: "change in output
  // (GDP)", "modified IRR".
  return std::ranges::none_of(state.procedure.outputs, [&](const OutputSpec& output) {
    const OutputWords& words = state.words_of(output);
    return words.lowered_symbol == word || symbol_initials(words.lowered_symbol) == word || words.named_words.contains(word) ||
           word_set_of(output.label).contains(word);
  });
}

// The word that opens the asked clause when "=" follows it: "Fit y = a + b x" states the
// model, not what is asked; in "What is y when x = 1, 2" the y is asked.
WordSet stated_with_equals(const ReaderState& state) {
  const AskedPhrase& asked = state.view.asked();
  for (std::size_t i = asked.start; i + 1 < asked.end && state.view[i].kind == TokenKind::Word; ++i) {
    if (state.view[i + 1].source == "=") return {state.view.words_of(i).word};
  }
  return {};
}

// Whether the word names a capability's result by its symbol: "delta" of call_delta, not
// "sum", which only meanings write. A word the reading does not know names another's.
bool names_a_result(const ReaderState& state, const std::string& word) {
  const std::string stem = word_stem(word);
  return std::ranges::any_of(state.index.capabilities, [&](const CapabilityWords& capability) {
    return a_symbol_piece_of_one(capability.outputs, stem);
  });
}

void read_asked_words_and_bonus(ReaderState& state) {
  const ReaderTerms& terms = state.terms();
  CapabilityReading& reading = state.reading;
  const AskedPhrase& phrase = state.view.asked();
  const WindowWords& window = phrase.window;
  const OutputSpec* target = target_output(state);
  const bool asks_whether = phrase.yes_no && target != nullptr && target->kind == "text";
  // "When is it paid back?" names no quantity but asks for a time.
  const bool asks_time = phrase.asks_when && target != nullptr && state.words_of(*target).measures_time;
  if (window.head.empty() && !asks_whether && !asks_time) {
    reading.doubts.push_back({DoubtKind::NoQuantityAsked, {}});
  }
  // "How long before the machine has paid for itself?" asks for a span of time.
  if (word_after_how(state) == "long" && target != nullptr && !state.words_of(*target).measures_time) {
    reading.doubts.push_back({DoubtKind::DurationAsked, {target->symbol}});
  }
  // "How many shares must be held per option?" asks for a count, which no price or rate is.
  const bool money_or_rate = target != nullptr && (target->dimension == ValueDimension::money ||
                                                   target->dimension == ValueDimension::rate ||
                                                   target->dimension == ValueDimension::share);
  if (word_after_how(state) == "many" && money_or_rate && !many_of_money_or_percent(state)) {
    reading.doubts.push_back({DoubtKind::CountAsked, {target->symbol}});
  }
  WordSet asked;
  add_noun_words(asked, window.head);
  add_noun_words(asked, window.qualifiers);
  const WordSet stated_symbols = stated_with_equals(state);

  if (reading.target) {
    static const WordSet kNone;
    const WordSet& target_words = target != nullptr ? state.words_of(*target).named_words : kNone;
    reading.bonus = static_cast<float>(shared_word_count(asked, target_words)) +
                    (*reading.target == state.procedure.primary ? kPrimaryBonus : 0.0f);
    // The capability the asked phrase names wins over one whose words only overlap ("the Sharpe ratio").
    if (asked_phrase_names(state, asked)) reading.bonus += kNamedBonus;
    // The head words say what is asked; in "what is the stock worth today" the words before
    // "worth" name what is valued, and the word after it when.
    WordSet asked_head;
    std::size_t head_end = window.head.size();
    while (head_end > 1 && terms.names_the_present(window.head[head_end - 1])) --head_end;
    const bool worth_of = head_end > 1 && terms.worth.contains(normalize_word(window.head[head_end - 1]));
    // "what is a policy of 10000 worth": the clause ends in "worth" after what is valued.
    const bool valued_before = !worth_of && clause_ends_in_worth(state);
    if (valued_before) add_noun_words(asked_head, terms.worth);
    // The head's words with the stop words kept, for whole names such as "future value".
    WordSet written_head;
    // A span of time in the head ("a 2-year endowment") states the term, not what is asked.
    for (std::size_t i = 0; i < (valued_before ? 0 : head_end); ++i) {
      const std::string& w = window.head[i];
      if (states_time(terms, w) || stated_symbols.contains(normalize_word(w))) continue;
      if (!worth_of || i + 1 == head_end) {
        add_noun_words(asked_head, std::array{w});
        written_head.insert(normalize_word(w));
      }
    }
    // A result named by its own name ("the current yield") is no input of the same words.
    const WordSet& target_symbol = target != nullptr ? state.words_of(*target).symbol_words : kNone;
    WordSet head_pieces = asked_head;
    for (std::size_t i = 0; i < head_end; ++i) {
      if (window.head[i].find('-') == std::string::npos) continue;
      add_noun_words(head_pieces, split_pieces(window.head[i], '-'));
    }
    const bool by_symbol = all_among(target_symbol, head_pieces);
    const bool result_written = all_among(target_symbol, written_head);
    // A head that names other results too ("the buyer and seller prices") asks for results.
    std::size_t n_results = shared_word_count(asked_head, target_words);
    for (const OutputWords& output : state.words.outputs) {
      n_results = std::max(n_results, shared_word_count(asked_head, output.words));
    }
    // "yearly payments of 100" names the payments given; "how much of the principal" a part.
    for (const InputSpec& input : state.procedure.inputs) {
      if (phrase.head_states_amount || phrase.asks_part_of) break;
      if (names_its_choice(reading, input, asked_head)) continue;
      const InputWords& words = state.words_of(input);
      // An input whose own name of two words or more the head holds, where it does not hold
      // the result's, is asked for: "the future value" names future_value, though "value" is a stop word.
      const bool named = input.symbol.find('_') != std::string::npos && !by_symbol &&
                         (all_among(words.lowered_symbol_words, asked_head) ||
                          (!result_written && all_among(words.lowered_symbol_words, written_head)));
      if (named || (!by_symbol && shared_word_count(asked_head, words.words) > n_results)) {
        reading.doubts.push_back({DoubtKind::AskedInput, {input.symbol}});
        break;
      }
    }
  }

  // Compared by stem: "maximizes" is a word of "profit maximization".
  const WordSet& vocabulary_stems = target != nullptr ? state.words_of(*target).asked_vocabulary : state.words.vocabulary;
  const auto unknown = [&](const std::string& p) { return !vocabulary_stems.contains(word_stem(p)); };
  // The words a step read are the reading's: "what is an ATM call worth", "the first payment".
  WordSet setting_words;
  for (std::size_t i = 0; i < state.view.size(); ++i) {
    if (!state.word_read(i)) continue;
    const TokenWords& words = state.view.words_of(i);
    setting_words.insert(words.word);  // "at-the-money" whole and by its pieces
    setting_words.insert(words.pieces.begin(), words.pieces.end());
  }
  for (const std::string& w : window.head) {
    const std::string m = normalize_word(w);
    // A stop word stays one when stemmed: "does" is not the asked "doe". A greeting ("hi",
    // "thanks") names nothing asked.
    if (!plain_noun(m) || is_stop_word(w) || terms.greetings.contains(m) || states_time(terms, w)) continue;
    if (stated_symbols.contains(m) || setting_words.contains(m)) continue;
    // "how large", "how high": the word after "how" asks for an amount, it names none, unless it
    // names another capability by its stem ("how correlated" asks for a correlation).
    if (!w.empty() && word_after_how(state) == w && !names_another_capability(state.index, m, state.procedure.key)) {
      continue;
    }
    // The asked noun itself, first of the head: "the NPV of these flows", not "makes the NPV zero".
    if (&w == &window.head.front() && asks_anothers_abbreviation(state, m)) {
      reading.doubts.push_back({DoubtKind::AskedWordForeign, {m}});
      break;
    }
    if (unicode::count_code_points(m) < 3) {
      if (target != nullptr && abbreviates(state.words_of(*target), m)) continue;
      // "FV of a deposit": a keyword's short form names the capability, where no input is written so.
      const auto an_inputs_symbol = [&](const InputWords& i) { return i.lowered_symbol_words.contains(m); };
      const bool keyword_form = state.words.name_and_keyword_words.contains(m);
      if (keyword_form && std::ranges::none_of(state.words.inputs, an_inputs_symbol)) continue;
      reading.doubts.push_back({DoubtKind::AskedSymbol, {m}});
      break;
    }
    // A hyphenated word passes where each of its nouns does.
    if (unknown(m) && next_noun_word(w, unknown)) {
      Doubt doubt{DoubtKind::AskedWordForeign, {m}};
      // "How many cakes": what a count counts is no quantity the capability must name; a
      // clause after "how much" says who does what ("how much must the donor give"); a verb
      // that asks ("price a life annuity") names the deed, its object what it is of.
      const std::string_view after_how = word_after_how(state);
      const bool held = after_how == "many" || phrase.by_verb ||
                        (after_how == "much" && is_auxiliary(state.view.text_at(phrase.start + 2)));
      // An everyday word, one the model knows that names no other capability ("worth", "pay"),
      // and a word beside others the capability knows decide only between readings that compete.
      const bool everyday = state.index.vocabulary_stems.contains(word_stem(m)) &&
                            !names_another_capability(state.index, m, state.procedure.key);
      if (!held && !everyday &&
          (head_names_nothing_known(window.head, state.words.result_stems) ||
           modifies_another_noun(state, window.head, w))) {
        reading.doubts.push_back(std::move(doubt));
      } else {
        // The noun heading what is asked, where it names another capability's result, outweighs
        // the words around it in the competing readings (check_foreign_words).
        const bool heads = !held && &w == &window.head.back() && names_a_result(state, m);
        reading.word_doubts.push_back({m, std::move(doubt), !held, heads});
      }
      break;
    }
  }
}

}  // namespace ov::ask
