/*
 * Turns the texts of one procedure specification into the word sets, stems, flags and counts that
 * a question can later be compared with. The building starts with the name and keywords, because
 * the vocabulary they form with the topic is handed to each result's record. Inputs and then
 * results each get their own record, and while the loops run they also feed three collections of
 * the whole capability: abbreviations, own counts and result words. The own counts are thinned out
 * last, since that test looks at all the inputs. The helpers keep no state between calls and write
 * only to what they return or are passed.
 */
#include "ask/capability_words.h"

#include <algorithm>

#include "ask/linear_equations.h"
#include "ask/question_index.h"
#include "ask/reading.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// The nouns of a text that may tell capabilities apart: longer than two letters, unhyphenated, no list nouns.
WordSet noun_word_set(std::string_view text) {
  WordSet set = word_set_of(text);
  std::erase_if(set, [](const std::string& w) {
    // Length is taken in code points, not bytes, so an accented letter counts as one.
    return unicode::count_code_points(w) <= 2 || w.find('-') != std::string::npos || is_list_noun(w);
  });
  return set;
}

// Case is left to the caller: input_words passes a symbol both as written and lowered and keeps
// both sets. Pieces that normalise to the same word become one entry.
WordSet normalised_pieces(std::string_view symbol) {
  WordSet set;
  for (const std::string& piece : split_pieces(symbol, '_')) set.insert(normalize_word(piece));
  return set;
}

// A result that is a span of time or a count of periods or payments ("number of payments needed").
bool measures_time(const ReaderTerms& terms, const OutputSpec& output) {
  // How far past "number of" a noun may stand: in "number of equal annual payments" the noun is
  // the third word and is still reached, a fourth would not be.
  constexpr std::size_t kWordsAfterNumberOf = 3;
  const std::string& m = output.meaning;
  std::vector<std::string> units{terms.any_period.plural};
  for (const PeriodWords& p : terms.periods) units.push_back(p.plural);
  const auto names_a_unit = [&](const std::string& unit) {
    // An empty unit has to be skipped, because every text starts with the empty string and so
    // every result would measure time. The meaning is compared as written, at its start ("years to
    // maturity") or its end ("time in years").
    return !unit.empty() && (m.starts_with(unit) || m.ends_with(" in " + unit));
  };
  if (std::ranges::any_of(units, names_a_unit)) return true;
  const std::vector<std::string> words = phrase_words(m);
  // Written as k + 1 < size because size() - 1 would wrap round to a huge number for a meaning
  // without words.
  for (std::size_t k = 0; k + 1 < words.size(); ++k) {
    if (words[k] != "number" || words[k + 1] != "of") continue;
    for (std::size_t j = k + 2; j < words.size() && j < k + 2 + kWordsAfterNumberOf; ++j) {
      const std::string noun = normalize_word(words[j]);
      const bool counts_time = std::ranges::find(units, words[j]) != units.end();
      // A unit matches as written. A payment noun must also be changed by normalising, as a plural
      // is, so a word already in its normal form does not count here.
      if (counts_time || (noun != words[j] && terms.payment_nouns.contains(noun))) return true;
    }
  }
  return false;
}

InputWords input_words(const ReaderTerms& terms, const ModelPackage& package, const InputSpec& input) {
  InputWords out;
  out.cls = input_class(input);
  out.lowered_symbol = unicode::to_lower(input.symbol);
  out.symbol_words = normalised_pieces(input.symbol);
  out.symbol_stems = stems_of(out.symbol_words);
  out.lowered_symbol_words = normalised_pieces(out.lowered_symbol);
  out.meaning_words = text_to_words(input.meaning);
  out.words.insert(out.meaning_words.begin(), out.meaning_words.end());
  out.words.insert(out.symbol_words.begin(), out.symbol_words.end());
  // Must follow both inserts above, so that the stems cover the meaning and the symbol alike.
  out.stems = stems_of(out.words);
  out.phrase = phrase_words(input.meaning);
  out.last_head = last_head_word(terms, input.meaning);
  if (const KindSpec* kind = find_kind(package, input.kind)) out.dimension = kind->dim;
  // The describe functions receive the record with its class, words, stems, phrase, last head and
  // dimension already set, and each sees what the ones before it wrote. The letter is set after
  // them, so none of them can read it.
  describe_numbers_taken(terms, input, out);
  describe_counts_per_year(terms, input, out);
  describe_choices(terms, input, out);
  describe_exponent_base(terms, input, out);
  describe_measured_at(terms, input, out);
  describe_list_start(terms, input, out);
  out.letter = letter_of_meaning(input.meaning);
  return out;
}

OutputWords output_words(const ReaderTerms& terms, const OutputSpec& output, const WordSet& vocabulary) {
  OutputWords out;
  out.lowered_symbol = unicode::to_lower(output.symbol);
  // The symbol as one word, beside its pieces below: call_delta is kept whole here and gives call
  // and delta there.
  out.whole_symbol = normalize_word(out.lowered_symbol);
  out.meaning_words = word_set_of(output.meaning);
  out.named_words = out.meaning_words;
  out.named_words.insert(out.whole_symbol);
  out.symbol_words = normalised_pieces(out.lowered_symbol);
  out.symbol_stems = stems_of(out.symbol_words);
  out.words = out.meaning_words;
  out.words.insert(out.symbol_words.begin(), out.symbol_words.end());
  out.stems = stems_of(out.words);
  const std::vector<std::string> pieces = split_pieces(out.lowered_symbol, '_');
  // back() is undefined on an empty vector, so a symbol without pieces leaves the optional unset.
  if (!pieces.empty()) out.last_symbol_piece = normalize_word(pieces.back());
  out.label_words = word_set_of(output.label);
  const std::vector<QuestionToken> label = scan_question(output.label);
  const std::vector<std::string> label_head = window_words(terms, label, 0, label.size()).head;
  if (!label_head.empty()) out.label_last = normalize_word(label_head.back());
  const std::vector<QuestionToken> tokens = scan_question(output.meaning);
  out.head = window_words(terms, tokens, 0, tokens.size()).head;
  if (!out.head.empty()) out.last_head = normalize_word(out.head.back());
  out.measures_time = measures_time(terms, output);
  // A copy, so that this result's own stems do not leak into the capability's vocabulary, which
  // the next result starts from again.
  out.asked_vocabulary = vocabulary;
  out.asked_vocabulary.merge(stems_of(out.words));
  out.asked_vocabulary.insert(word_stem(out.whole_symbol));
  return out;
}

// The head of the name before any parenthesis: "Effective annual rate" of "... rate (EAR)".
void describe_name(const ReaderTerms& terms, const ProcedureSpec& procedure, CapabilityWords& out) {
  const std::string& name = procedure.name;
  out.name_words = word_set_of(name);
  for (const std::string& w : noun_word_set(name)) out.name_nouns.push_back({w, word_stem(w)});
  // Sorting makes the order independent of how the set is walked, as the field promises byte
  // order.
  std::ranges::sort(out.name_nouns, {}, &NameNoun::word);
  for (const NameNoun& noun : out.name_nouns) out.name_noun_stems.insert(noun.stem);
  // Without a parenthesis find gives npos and substr then keeps the whole name.
  const std::string_view part = std::string_view(name).substr(0, name.find('('));
  const std::vector<QuestionToken> tokens = scan_question(part);
  for (const std::string& w : window_words(terms, tokens, 0, tokens.size()).head) {
    out.name_head_stems.push_back(word_stem(normalize_word(w)));
  }
  for (const std::string& w : noun_word_set(part)) out.name_part_stems.insert(word_stem(w));
  // Taken from the full name, parenthesis included, unlike the head stems and part stems above.
  out.name_last_head = last_head_word(terms, name);
}

// The counts in words a text writes before a noun ("two-stage", "two assets"); a span is the text's
// own only with `spans`: "one-year death probabilities", not "a one-year call".
void add_own_counts(const ReaderTerms& terms, std::string_view text, bool spans, std::vector<CountedNoun>& out) {
  const std::vector<QuestionToken> tokens = scan_question(unicode::to_lower(text));
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::vector<std::string> pieces = split_pieces(tokens[i].text, '-');
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const std::optional<double> count = terms.count_words.value_of(pieces[k]);
      if (!count) continue;
      // The counted noun is the next piece of the same hyphenated word or, after the last piece,
      // the first piece of the following word. "two-stage growth model" gives stage, "two assets"
      // gives assets. Anything but a word in that place leaves the noun empty, and the count is
      // dropped below.
      std::string noun = k + 1 < pieces.size() ? pieces[k + 1]
                         : i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word
                             ? split_pieces(tokens[i + 1].text, '-').front()
                             : std::string();
      const bool span = noun == terms.any_period.singular || terms.period_of_word(noun) != Period::None;
      const bool joined = k + 1 < pieces.size();
      // Looked for only after a joined noun: "one-year death probabilities" gives noun year and
      // next death, while "two assets" leaves it empty.
      std::string next = k + 2 < pieces.size() ? pieces[k + 2]
                         : joined && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word
                             ? split_pieces(tokens[i + 1].text, '-').front()
                             : std::string();
      // A stop word after a count names nothing counted, so the pair is left out.
      if (!noun.empty() && !is_stop_word(noun) && (spans || !span)) {
        out.push_back({*count, normalize_word(noun), joined, normalize_word(next)});
      }
    }
  }
}

}  // namespace

InputClass input_class(const InputSpec& input) {
  const std::string& t = input.type;
  // An input that states no type is read as a scalar. Type names must match exactly, and one not
  // listed here ends up as Other.
  if (t.empty() || t == "integer" || t == "number") return InputClass::Scalar;
  if (t == "vector" || t == "matrix" || t == "edges") return InputClass::List;
  if (t == "choice") return InputClass::Choice;
  if (t == "text") return InputClass::Text;
  return InputClass::Other;
}

std::string symbol_initials(std::string_view lowered_symbol) {
  const std::vector<std::string> pieces = split_pieces(lowered_symbol, '_');
  std::string initials;
  // front() needs a piece that is not empty, and it takes one byte.
  for (const std::string& piece : pieces) initials += piece.front();
  return pieces.size() >= 2 ? initials : "";
}

// The initials of the two to four words opening a meaning, up to a short joining word: "apv".
void add_opening_initials(WordSet& out, std::string_view meaning) {
  constexpr std::size_t kMostWords = 4;
  constexpr std::size_t kJoiningWordSize = 3;  // "of", "the", "per", "and"
  std::string initials;
  for (const QuestionToken& token : scan_question(meaning)) {
    const bool joins = is_stop_word(token.text) && token.text.size() <= kJoiningWordSize;
    // Stops at the first joining word instead of skipping it, so "marginal cost of capital" gives
    // mc and not mcc. A meaning that opens with such a word gives nothing.
    if (token.kind != TokenKind::Word || joins || initials.size() == kMostWords) break;
    initials += token.text.front();
    // Every length from two letters up is kept: "adjusted present value" adds both ap and apv.
    if (initials.size() >= 2) out.insert(initials);
  }
}

namespace {

// Gathers plain words from all the texts first and stems them once at the end. The procedure's key
// is included as well.
WordSet own_text_stems(const ProcedureSpec& procedure) {
  WordSet words;
  // Underscores become blanks so that the parts of a key or symbol are read as separate words.
  const auto add = [&](std::string_view text) { words.merge(word_set_of(blanks_for_underscores(std::string(text)))); };
  const auto add_kinds = [&](const std::vector<ComputedKinds>& groups) {
    for (const ComputedKinds& group : groups) {
      add(group.group);
      for (const std::string& kind : group.kinds) add(kind);
    }
  };
  for (const std::string_view text : {std::string_view(procedure.key), std::string_view(procedure.name),
                                      std::string_view(procedure.topic)}) {
    add(text);
  }
  for (const InputSpec& input : procedure.inputs) {
    for (const std::string_view text : {std::string_view(input.symbol), std::string_view(input.meaning),
                                        std::string_view(input.label)}) {
      add(text);
    }
    for (const std::string& choice : input.choices) add(choice);
    add_kinds(input.kinds);
  }
  for (const OutputSpec& output : procedure.outputs) {
    for (const std::string_view text : {std::string_view(output.symbol), std::string_view(output.meaning),
                                        std::string_view(output.label)}) {
      add(text);
    }
  }
  add_kinds(procedure.kinds);
  for (const auto* texts : {&procedure.keywords, &procedure.templates, &procedure.questions}) {
    for (const std::string& text : *texts) add(text);
  }
  return stems_of(words);
}

}  // namespace

CapabilityWords build_capability_words(const ReaderTerms& terms, const ModelPackage& package,
                                       const ProcedureSpec& procedure) {
  CapabilityWords out;
  out.key = procedure.key;
  // Has to come first, as the sets below start from the name words it fills in.
  describe_name(terms, procedure, out);
  out.name_and_keyword_words = out.name_words;
  for (const auto& keyword : procedure.keywords) out.name_and_keyword_words.merge(word_set_of(keyword));
  out.vocabulary = stems_of(out.name_and_keyword_words);
  out.vocabulary.merge(stems_of(word_set_of(procedure.topic)));  // and the topic's words

  // Spans are refused for the name and keywords: a "one-year call" there does not make (1, year) a
  // count of the capability's own.
  add_own_counts(terms, procedure.name, false, out.own_counts);
  for (const std::string& keyword : procedure.keywords) add_own_counts(terms, keyword, false, out.own_counts);
  // A copy that grows with the inputs' meanings and the results' named words, leaving the name and
  // keyword set as it is.
  WordSet results = out.name_and_keyword_words;
  for (const InputSpec& input : procedure.inputs) {
    // The reference holds only until the next emplace_back, which may move the vector's elements,
    // so it must not be kept beyond this pass of the loop.
    const InputWords& words = out.inputs.emplace_back(input_words(terms, package, input));
    results.insert(words.meaning_words.begin(), words.meaning_words.end());
    add_opening_initials(out.abbreviations, input.meaning);
    // An input that counts time gives spans as examples of its values.
    const bool counts_time = std::ranges::count(words.counts_time_in, true) > 0;
    add_own_counts(terms, input.meaning, !counts_time && !words.is_a_count, out.own_counts);
  }
  for (const OutputSpec& output : procedure.outputs) {
    const OutputWords& words = out.outputs.emplace_back(output_words(terms, output, out.vocabulary));
    results.insert(words.named_words.begin(), words.named_words.end());
    add_opening_initials(out.abbreviations, output.meaning);
    // Spans are always accepted in a result's meaning.
    add_own_counts(terms, output.meaning, true, out.own_counts);
    // A result whose symbol is short and of one piece is written by it: "apv", "ytm".
    constexpr std::size_t kLongestSymbol = 4;
    const std::string& symbol = words.lowered_symbol;
    // The limits are in bytes: "apv" is taken, while a single letter, "price" with five and "d_1"
    // with its underscore are not.
    if (symbol.size() >= 2 && symbol.size() <= kLongestSymbol && symbol.find('_') == std::string::npos) {
      out.abbreviations.insert(symbol);
    }
  }
  out.result_stems = stems_of(results);
  out.own_text_stems = own_text_stems(procedure);
  // A count of what an input counts is a value of it ("a two-step tree"), not a name.
  std::erase_if(out.own_counts, [&](const CountedNoun& own) {
    // Runs after the loops because any input may be the one that counts the noun. With an input
    // that is a count and has step among its words, (2, step) is removed. A noun that names a
    // period is kept whatever the inputs count, since spans were already sorted out when the
    // counts were added.
    return terms.period_of_word(own.noun) == Period::None && std::any_of(out.inputs.begin(), out.inputs.end(),
                       [&](const InputWords& input) { return input.is_a_count && input.words.contains(own.noun); });
  });
  return out;
}

}  // namespace ov::ask
