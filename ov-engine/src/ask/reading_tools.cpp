#include "ask/reading_tools.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ask/reading.h"
#include "ask/word_stems.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::array<std::string_view, 14> kIntentWords = {
    "how", "what", "find", "give", "which", "state", "obtain", "compute", "express", "predict",
    "estimate", "evaluate", "calculate", "determine"};

constexpr std::array<std::string_view, 50> kOpenerWords = {
    "verify", "check", "show", "prove", "decide", "test", "confirm", "is", "are", "does", "do",
    "can", "will", "would", "should", "could", "if", "given", "suppose", "assume", "consider",
    "let", "use", "using", "with", "for", "in", "a", "an", "there", "we", "i", "you", "they",
    "it", "here", "this", "that", "these", "those", "imagine", "assess", "tell", "say", "on",
    "at", "after", "when", "two", "three"};

// Grammar words before the asked noun that name nothing, as the terms' "asked_fillers" do
// ("the exact total"); with the helping verbs of "how much must be invested", whose
// participle names what is asked.
constexpr std::array<std::string_view, 25> kHeadFillers = {
    "a", "is", "an", "be", "are", "was", "the", "its", "were", "this", "that", "will", "much",
    "many", "their", "these", "would", "must", "should", "could", "can", "shall", "been", "most",
    "least"};

constexpr std::array<std::string_view, 55> kBoundaryWords = {
    "given", "with", "when", "if", "where", "using", "that", "which", "whose", "assuming", "for",
    "from", "of", "in", "at", "to", "by", "on", "after", "before", "under", "between", "while",
    "as", "than", "and", "or", "is", "are", "was", "were", "be", "will", "does", "do", "would",
    "should", "can", "could", "must", "has", "have", "had", "about", "around", "over", "across",
    "among", "within", "per", "versus", "vs", "into", "onto", "through"};

constexpr std::array<std::string_view, 5> kQualifierOpeners = {"of", "in", "for", "about", "around"};

constexpr std::array<std::string_view, 10> kQualifierFillers = {
    "a", "an", "of", "the", "its", "for", "this", "each", "these", "their"};

constexpr std::array<std::string_view, 26> kListNouns = {
    "set", "data", "list", "item", "value", "given", "score", "point", "these", "those",
    "above", "below", "entry", "group", "sample", "number", "series", "result", "figure",
    "record", "dataset", "reading", "following", "collection", "observation", "measurement"};

bool ends_context(const QuestionToken& t) {
  // "5% while inflation runs at 3%": a word that joins two clauses ends the first one's words.
  static constexpr std::string_view kJoins[] = {"and", "while", "whereas", "but"};
  if (t.kind == TokenKind::Number || t.kind == TokenKind::List || is_one_of(t.text, kJoins)) return true;
  return ends_sentence(t) || is_symbol(t, ",");
}

// A hyphen that joins a number to the word after it: "a 10-year bond".
bool joins_number(std::span<const QuestionToken> tokens, std::size_t i) {
  return tokens[i].source == "-" && !tokens[i].space_before && i > 0 && tokens[i - 1].kind == TokenKind::Number;
}

// span_context_words, and with `labels_end` value_context_words: "a call on a stock trading
// at 53" stops at "on", the number being the stock's.
std::vector<WeightedWord> context_words(std::span<const QuestionToken> tokens, std::size_t first,
                                        std::size_t extra, bool labels_end,
                                        const std::function<bool(std::size_t)>& skip) {
  std::vector<WeightedWord> out;
  std::size_t words = 0;
  for (std::size_t i = first; i > 0 && words < 6; --i) {
    const QuestionToken& t = tokens[i - 1];
    if (skip && skip(i - 1)) continue;
    if (ends_context(t)) break;
    if (t.kind != TokenKind::Word) continue;
    if (labels_end && t.text == "on") break;
    add_context_word(out, t, words < 2 ? 1.0f : 0.8f);
    ++words;
  }
  words = 0;
  for (std::size_t i = first + extra + 1; i < tokens.size() && words < 3; ++i) {
    const QuestionToken& t = tokens[i];
    if (skip && skip(i)) continue;
    if (ends_context(t)) break;
    if (t.kind != TokenKind::Word) continue;
    const bool before_list = i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::List;
    if (labels_end && (states_next_value(tokens, i) || before_list)) break;
    add_context_word(out, t, words == 0 ? 1.5f : 0.5f);
    ++words;
  }
  return out;
}

float factor_of(const std::string& word, const std::unordered_map<std::string, float>& factors) {
  const auto found = factors.find(word);
  if (found == factors.end()) return 1.0f;
  return std::isnan(found->second) ? 0.5f : std::max(found->second, 0.5f);
}

// The first token after a heading of a few words and a colon, where an article or "of" opens a phrase
// after it ("Revision notes: the present value of ..."); 0 otherwise ("Duration: face 100, ...").
std::size_t after_heading(std::span<const QuestionToken> tokens) {
  constexpr std::size_t kMostHeadingWords = 4;
  std::size_t colon = 0;
  for (std::size_t i = 0; i < tokens.size() && i <= kMostHeadingWords && colon == 0; ++i) {
    if (is_symbol(tokens[i], ":") && i > 0) colon = i;
    if (tokens[i].kind != TokenKind::Word && colon == 0) return 0;
    if (tokens[i].kind == TokenKind::Word && is_intent_word(tokens[i].text)) return 0;
  }
  if (colon == 0) return 0;
  for (std::size_t i = colon + 1; i < tokens.size() && tokens[i].kind == TokenKind::Word; ++i) {
    if (word_among(tokens, i, {"the", "a", "an", "of"})) return colon + 1;
  }
  return 0;
}

// How many words after the number at i say what it is an amount of: "$200 monthly deposits".
std::size_t words_of_number(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t i,
                            std::size_t end) {
  const auto is_noun = [&](std::size_t k) {
    if (k >= end || tokens[k].kind != TokenKind::Word) return false;
    const std::string& w = tokens[k].text;
    return !is_stop_word(w) && !terms.count_per_year(w) && terms.period_of_word(w) == Period::None;
  };
  const bool frequency = i + 1 < end && terms.count_per_year(word_text(tokens, i + 1));
  if (frequency && is_noun(i + 2)) return 2;
  return is_noun(i + 1) && is_plural(tokens[i + 1].text) ? 1 : 0;
}

}  // namespace

void add_context_word(std::vector<WeightedWord>& out, const QuestionToken& t, float weight) {
  for (const std::string& piece : split_pieces(t.text, '-')) {
    std::string n = normalize_word(without_apostrophes(piece));
    if (!n.empty() && !is_stop_word(n)) out.push_back({std::move(n), weight});
  }
}

bool names_a_point_in_time(std::span<const QuestionToken> tokens, std::size_t i) {
  static constexpr std::array<std::string_view, 6> kWhen = {"after", "once", "since", "through", "until", "till"};
  std::size_t k = i - 1;  // past the end at i = 0, where word_text is ""
  if (k > 0 && is_determiner(word_text(tokens, k))) --k;
  // "by the end of payment 36", "until the close of year 3": the moment one ends ("repaid by the
  // first payment" says what repays it).
  if (k >= 3 && word_text(tokens, k) == "of" && is_determiner(word_text(tokens, k - 2))) {
    return word_text(tokens, k - 3) == "by" || is_one_of(word_text(tokens, k - 3), kWhen);
  }
  return is_one_of(word_text(tokens, k), kWhen);
}

bool is_intent_word(std::string_view word) {
  // "what's" and "whats" ask as "what" does, "how's" as "how".
  if (word.ends_with("'s")) word.remove_suffix(2);
  if (word == "whats") word = "what";
  return is_one_of(word, kIntentWords);
}
bool is_auxiliary(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kAuxiliaries = {
      "do", "does", "did", "will", "would", "should", "shall", "must", "can", "could", "may", "might"};
  return is_one_of(word, kAuxiliaries);
}

bool asks_at(std::span<const QuestionToken> tokens, std::size_t i) {
  if (i >= tokens.size() || tokens[i].kind != TokenKind::Word) return false;
  // ", which I invested at 4%": after a comma and before its subject, a relative word asks nothing.
  const bool relative = i > 0 && tokens[i - 1].source == "," && word_among(tokens, i, {"which", "who", "whom"}) &&
                        word_among(tokens, i + 1, {"i", "we", "you", "they", "he", "she", "it"});
  if (relative) return false;
  if (is_intent_word(tokens[i].text)) return true;
  // "I need the vega", "the board wants the NPV": a wish for a named quantity asks for it.
  if (word_among(tokens, i, {"need", "needs", "want", "wants"}) && word_at(tokens, i + 1, "the")) return true;
  if (tokens[i].text == "where" && is_auxiliary(word_text(tokens, i + 1))) return true;
  // "please work out the NPV", "could you run the gamma": the verb names no quantity, what it
  // is done to is asked. "... then tell me the duration" asks wherever it stands.
  if (word_at(tokens, i, "tell") && word_among(tokens, i + 1, {"me", "us"})) {
    return is_determiner(word_text(tokens, i + 2));
  }
  const bool out = word_among(tokens, i, {"work", "figure"}) && word_at(tokens, i + 1, "out");
  return word_among(tokens, i, {"run", "get", "work", "figure"}) &&
         is_determiner(word_text(tokens, out ? i + 2 : i + 1)) && opens_a_request(tokens, i);
}

bool opens_a_request(std::span<const QuestionToken> tokens, std::size_t i) {
  const auto opens_clause_at = [&](std::size_t k) {
    return k == 0 || ends_sentence(tokens[k - 1]) || tokens[k - 1].source == ",";
  };
  // "please" may stand before the verb: "please run the", "could you please run the".
  const std::size_t verb = i > 0 && word_at(tokens, i - 1, "please") ? i - 1 : i;
  if (opens_clause_at(i) || opens_clause_at(verb)) return true;
  if (verb < 2) return false;
  if (word_at(tokens, verb - 1, "to") && word_at(tokens, verb - 2, "you")) return true;  // "I'd like you to run the"
  return word_at(tokens, verb - 1, "you") && is_auxiliary(word_text(tokens, verb - 2));
}

bool is_list_noun(std::string_view word) { return is_one_of(word, kListNouns); }

Assignment assign_with_margin(const ScoreMatrix& rows, float margin) {
  const std::size_t r_count = rows.size();
  const std::size_t c_count = rows.empty() ? 0 : rows[0].size();
  std::vector<bool> row_taken(r_count), row_blocked(r_count), col_taken(c_count), col_blocked(c_count);
  Assignment result;
  for (std::size_t pass = 0; pass < r_count + c_count; ++pass) {
    std::optional<std::pair<std::size_t, std::size_t>> best;
    float best_score = 0.0f;
    for (std::size_t r = 0; r < r_count; ++r) {
      if (row_taken[r] || row_blocked[r]) continue;
      for (std::size_t c = 0; c < c_count; ++c) {
        if (col_taken[c] || col_blocked[c]) continue;
        if (rows[r][c] > best_score) {  // from 0: only a positive score is taken
          best = {r, c};
          best_score = rows[r][c];
        }
      }
    }
    if (!best) break;
    const auto [br, bc] = *best;
    float row_rival = 0.0f, col_rival = 0.0f;
    for (std::size_t c = 0; c < c_count; ++c) row_rival = std::max(row_rival, c == bc ? 0.0f : rows[br][c]);
    for (std::size_t r = 0; r < r_count; ++r) col_rival = std::max(col_rival, r == br ? 0.0f : rows[r][bc]);
    if (best_score < margin * row_rival) {
      row_blocked[br] = true;
    } else if (best_score < margin * col_rival) {
      col_blocked[bc] = true;
    } else {
      row_taken[br] = true;
      col_taken[bc] = true;
      result.pairs.emplace_back(br, bc);
    }
  }
  for (std::size_t r = 0; r < r_count; ++r) {
    if (!row_taken[r]) result.free_rows.push_back(r);
  }
  for (std::size_t c = 0; c < c_count; ++c) {
    if (!col_taken[c]) result.free_columns.push_back(c);
  }
  return result;
}

bool states_next_value(std::span<const QuestionToken> tokens, std::size_t q) {
  const auto number_at = [&](std::size_t i) { return i < tokens.size() && tokens[i].kind == TokenKind::Number; };
  if (number_at(q + 1)) return true;
  // Participles, regular or not, before "at" and a value: "priced at", "struck at 55".
  static constexpr std::array<std::string_view, 8> kIrregularParticiples = {"struck", "sold", "bought", "paid",
                                                                            "held",   "set",  "lent",   "kept"};
  const std::string& word = tokens[q].text;
  const bool verb_form = word.ends_with("ed") || word.ends_with("ing") || is_one_of(word, kIrregularParticiples);
  if (verb_form && q + 1 < tokens.size() && tokens[q + 1].text == "at" && number_at(q + 2)) return true;
  // "fixed costs are 40000 price is 25": a label of a few words and a copula before a value,
  // said with no comma between, names that value.
  static constexpr std::array<std::string_view, 4> kCopulas = {"is", "are", "was", "were"};
  constexpr std::size_t kLabelWords = 3;
  for (std::size_t k = q; k < tokens.size() && k < q + kLabelWords && tokens[k].kind == TokenKind::Word; ++k) {
    if (k > q && is_one_of(tokens[k].text, kCopulas)) return number_at(k + 1);
  }
  return false;
}

std::vector<WeightedWord> span_context_words(std::span<const QuestionToken> tokens,
                                             std::size_t first, std::size_t extra) {
  return context_words(tokens, first, extra, false, nullptr);
}

std::vector<WeightedWord> value_context_words(std::span<const QuestionToken> tokens, std::size_t first,
                                              std::size_t extra,
                                              const std::function<bool(std::size_t)>& belongs_elsewhere) {
  return context_words(tokens, first, extra, true, belongs_elsewhere);
}

float stem_match_score(const std::vector<WeightedWord>& context, const std::vector<std::string>& stems,
                       const WordSet& stem_set, const std::unordered_map<std::string, float>& factors,
                       float least_weight) {
  float score = 0.0f;
  WordSet counted;
  for (std::size_t i = 0; i < context.size(); ++i) {
    if (context[i].weight < least_weight) continue;
    if (!stem_set.contains(stems[i]) || !counted.insert(stems[i]).second) continue;
    score += context[i].weight * factor_of(context[i].word, factors);
  }
  return score;
}

float context_match_score(const std::vector<WeightedWord>& context, const WordSet& words,
                          const std::unordered_map<std::string, float>& factors) {
  std::vector<std::string> as_written(context.size());
  std::ranges::transform(context, as_written.begin(), &WeightedWord::word);
  return stem_match_score(context, as_written, words, factors);
}

WordSet stems_of(const WordSet& words) {
  WordSet stems;
  for (const std::string& w : words) stems.insert(word_stem(w));
  return stems;
}

std::vector<std::string> phrase_words(std::string_view text) {
  std::string lowered = unicode::to_lower(text);
  std::ranges::replace_if(lowered, [](char c) { return c == '-' || c == '_'; }, ' ');
  return hyphen_split_words(scan_question(lowered));
}

bool phrase_occurs(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  return !phrase.empty() &&
         std::search(words.begin(), words.end(), phrase.begin(), phrase.end()) != words.end();
}

// Whether an arrow ends at token i: "->", "=>" or "→".
bool arrow_ends_at(std::span<const QuestionToken> tokens, std::size_t i) {
  if (is_symbol(tokens[i], "→")) return true;
  return is_symbol(tokens[i], ">") && !tokens[i].space_before && i > 0 &&
         (is_symbol(tokens[i - 1], "-") || is_symbol(tokens[i - 1], "="));
}

// In a question with no word that asks, the fragment its last "?" closes, from the end of the
// sentence, field or arrow before it: "payment" of "rate 6%; term 30 yrs; payment = ?" and
// "forward" of "spot 1.25, r 3% -> forward?". 0 where that fragment opens the question.
std::size_t asked_fragment_start(std::span<const QuestionToken> tokens) {
  std::size_t mark = tokens.size();
  while (mark > 0 && !is_symbol(tokens[mark - 1], "?")) --mark;
  if (mark == 0) return 0;
  for (std::size_t k = mark - 1; k > 0; --k) {
    const QuestionToken& before = tokens[k - 1];
    // An arrow before a value writes a change ("12 -> 15"), not what is asked.
    const bool arrow_to_words = arrow_ends_at(tokens, k - 1) && tokens[k].kind == TokenKind::Word;
    if (ends_sentence(before) || is_symbol(before, "|") || arrow_to_words) return k;
  }
  return 0;
}

bool said_as_a_price(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t p) {
  const auto verb_at = [&](std::size_t k) {
    return tokens[k].kind == TokenKind::Word && terms.price_verbs.contains(tokens[k].text);
  };
  if (p >= 1 && verb_at(p - 1)) return true;
  return p >= 2 && word_among(tokens, p - 1, {"for", "at"}) && verb_at(p - 2);
}

std::pair<std::size_t, std::size_t> asked_clause(std::span<const QuestionToken> tokens) {
  std::size_t start = 0;
  bool asked = false;
  // A verb after "what", "how" or "which" in the same sentence is that question's own
  // verb: "what yield does it give" asks from "what", not from "give".
  bool after_question_word = false;
  // After the last question mark, "what" or "how" inside a sentence relates, it asks nothing:
  // "... over 5 years? My guess is half of what we pay"; "... ? what's the NPV" and "... ? a
  // payment of 500, what's it worth" ask.
  const std::size_t question_mark = last_question_mark(tokens);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const QuestionToken& t = tokens[i];
    if (ends_sentence(t)) after_question_word = false;
    if (!asks_at(tokens, i)) continue;
    const bool question_word = t.text == "what" || t.text == "how" || t.text == "which" || t.text == "where" ||
                               t.text.starts_with("what");
    const bool opens_sentence = i == 0 || ends_sentence(tokens[i - 1]) || tokens[i - 1].source == ",";
    if (question_word && question_mark < i && !opens_sentence) continue;
    asked = true;
    if (question_word || !after_question_word) start = i;
    after_question_word = after_question_word || question_word;
  }
  if (start == 0) start = after_heading(tokens);
  if (start == 0 && !asked) start = asked_fragment_start(tokens);
  for (std::size_t i = start + 1; i < tokens.size(); ++i) {
    if (ends_sentence(tokens[i])) return {start, i};
  }
  return {start, tokens.size()};
}

std::pair<std::size_t, std::size_t> asked_clause(const ReaderTerms& terms, std::span<const QuestionToken> tokens) {
  auto [start, end] = asked_clause(tokens);
  // "Hey there. fv of 2k ...": with no word that asks, a greeting's sentence asks nothing.
  if (start == 0 && !asks_at(tokens, 0) && terms.greetings.contains(tokens[0].text) && end + 1 < tokens.size()) {
    start = end + 1;
    end = start + 1;
    while (end < tokens.size() && !ends_sentence(tokens[end])) ++end;
  }
  return {start, end};
}

std::vector<std::string> asked_words(const ReaderTerms& terms, std::span<const QuestionToken> tokens) {
  if (tokens.empty()) return {};
  const auto [start, end] = asked_clause(terms, tokens);
  const bool asks = asks_at(tokens, start);
  // With no word that asks, the question's opening words ask, unless they open with a value or
  // an opener; a fragment after a field or an arrow ("... -> EAR?") asks wherever the question opens.
  const bool fragment = start > 0 && !asks;
  if (!asks && !fragment && (tokens[0].kind != TokenKind::Word || is_one_of(tokens[0].text, kOpenerWords))) return {};
  return window_words(terms, tokens, asks ? start + 1 : start, end).head;
}

std::optional<std::string> last_head_word(const ReaderTerms& terms, std::string_view text) {
  const std::vector<QuestionToken> tokens = scan_question(text);
  const std::vector<std::string> head = window_words(terms, tokens, 0, tokens.size()).head;
  return head.empty() ? std::nullopt : std::optional(normalize_word(head.back()));
}

WindowWords window_words(const ReaderTerms& terms, std::span<const QuestionToken> tokens, std::size_t start,
                         std::size_t end) {
  end = std::min(end, tokens.size());
  WindowWords out;
  std::size_t i = start;
  for (; i < end && out.head.size() < 8; ++i) {
    const QuestionToken& t = tokens[i];
    const std::size_t n = out.head.size();
    if (t.kind == TokenKind::Number && n == 0) {
      i += words_of_number(terms, tokens, i, end);
      continue;
    }
    if (t.kind != TokenKind::Word) {
      if (n > 0 || (t.source != "'" && t.source != "%" && !joins_number(tokens, i))) break;
      continue;
    }
    // "is it going to be": the helping verb of what will be, as "will" is.
    std::string w = says_future_at(tokens, i) ? std::string("will") : without_apostrophes(t.text);
    // "the size of every instalment": the measure of each of several things is the thing asked.
    static constexpr std::string_view kMeasures[] = {"amount", "size", "sum", "value", "level"};
    if (n == 0 && is_one_of(w, kMeasures) && word_at(tokens, i + 1, "of") && i + 2 < end &&
        terms.recurrence_determiners.contains(tokens[i + 2].text)) {
      i += 2;
      continue;
    }
    if (n == 0 && (is_one_of(w, kHeadFillers) || terms.asked_fillers.contains(w))) continue;
    // "what would he hope to pay": who hopes, the verb of hoping and its "to" open the verb asked.
    const auto filler_at = [&](std::size_t k) {
      const bool word = k < end && tokens[k].kind == TokenKind::Word;
      return word && terms.asked_fillers.contains(without_apostrophes(tokens[k].text));
    };
    if (n == 0 && ((terms.pronouns.contains(w) && filler_at(i + 1)) || (w == "to" && i > start && filler_at(i - 1)))) {
      continue;
    }
    // "what APR compounded monthly gives ...": the noun phrase ends with how often it
    // compounds, and the verb after it is no part of the name.
    const bool compounds = n >= 2 && terms.count_per_year(out.head[n - 1]) &&
                           terms.compounding.contains(word_stem(normalize_word(out.head[n - 2])));
    if (n > 0 && (is_one_of(w, kBoundaryWords) || compounds)) break;
    out.head.push_back(std::move(w));
  }
  if (i < end && is_one_of(tokens[i].text, kQualifierOpeners)) {
    for (std::size_t j = i + 1; j < end && out.qualifiers.size() < 6; ++j) {
      const QuestionToken& t = tokens[j];
      if (t.kind != TokenKind::Word) break;
      std::string w = without_apostrophes(t.text);
      if (is_one_of(w, kQualifierFillers)) continue;
      if (is_one_of(w, kBoundaryWords)) break;
      out.qualifiers.push_back(std::move(w));
    }
  }
  return out;
}

std::size_t shared_word_count(const WordSet& a, const WordSet& b) {
  const auto shared = [&](const std::string& w) { return b.contains(w); };
  return static_cast<std::size_t>(std::ranges::count_if(a, shared));
}

void add_split_words(WordSet& set, std::string_view text, char separator) {
  for (std::size_t from = 0, at = 0; at != text.npos; from = at + 1) {
    at = text.find(separator, from);
    set.insert(normalize_word(text.substr(from, at - from)));  // to the end after the last separator
  }
}

WordSet word_set_of(std::string_view text) {
  const std::vector<std::string> words = text_to_words(text);
  return {words.begin(), words.end()};
}

bool opens_a_condition(const QuestionToken& t) {
  static constexpr std::string_view kWords[] = {"if", "when", "given", "assuming", "where", "whose", "while"};
  return t.kind == TokenKind::Word && is_one_of(t.text, kWords);
}

}  // namespace ov::ask
