/*
 * Splits a question into tokens and supplies the word tests and stemming used on them.
 * scan_question decodes UTF-8 to code points, folds typographic characters to ASCII and hands the
 * buffer to a Scanner, which tries a list, then a number, then a word, and falls back to a
 * one-character symbol. Number tokens take their value from read_decimal. text_to_words runs that
 * scan itself and stems the words, while content_words works on tokens already scanned. Stemming
 * and stop-word tests compare exact bytes, so they rely on the lower-cased text that push stores.
 */
#include "ask/question_tokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "ask/reading.h"
#include "coerce/list_text.h"
#include "coerce/typed_number.h"
#include "formula/formula_texts.h"
#include "json/json.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

using Chars = std::u32string;

// Sorted, for the binary search of is_stop_word, which every rule asks of every word.
constexpr std::array<std::string_view, 115> kStopWords = {
    "a", "about", "after", "all", "also", "am", "an", "and", "answer", "any", "are", "as",
    "assume", "at", "be", "been", "before", "being", "between", "by", "calculate", "can",
    "compute", "consider", "could", "determine", "do", "does", "down", "during", "each",
    "evaluate", "find", "for", "from", "get", "give", "given", "go", "had", "has", "have", "he", "her",
    "his", "how", "i", "if", "im", "in", "into", "is", "it", "its", "just", "let", "me", "must",
    "my", "no", "not", "obtain", "of", "off", "on", "only", "or", "our", "out", "over", "per",
    "please", "result", "she", "should", "so", "some", "such", "suppose", "than", "that", "the",
    "their", "them", "then", "there", "these", "they", "this", "those", "through", "to", "under",
    "up", "us", "use", "using", "value", "very", "was", "we", "were", "what", "what's", "whats",
    "when", "where", "which", "who", "whom", "will", "with", "would", "you", "your"};

// Typographic characters folded to the ASCII a user would type.
void append_normalised(Chars& out, char32_t c) {
  // Folding comes before scanning so that the later rules test ASCII alone: a typographic minus
  // can sign a number, and a curly apostrophe can sit inside a word. The comparison signs become
  // two characters, which the scanner then emits as two Symbol tokens.
  switch (c) {
    case 0x00A0: out += U' '; return;
    case 0x00B7: case 0x00D7: case 0x22C5: out += U'*'; return;
    case 0x2013: case 0x2014: case 0x2212: out += U'-'; return;
    case 0x2018: case 0x2019: out += U'\''; return;
    case 0x201C: case 0x201D: out += U'"'; return;
    case 0x2264: out += U"<="; return;
    case 0x2265: out += U">="; return;
    default: out += c;
  }
}

std::string to_utf8(const Chars& chars, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) unicode::append_utf8(out, chars[i]);
  return out;
}

class Scanner {
 public:
  explicit Scanner(Chars chars) : c_(std::move(chars)) {}

  // Works once per Scanner, since the tokens are moved out at the end. The loop ends because
  // take_token returns a position past p, even for a character it does not recognise.
  std::vector<QuestionToken> run() {
    std::size_t p = 0;
    while (true) {
      while (p < c_.size() && unicode::is_white_space(c_[p])) ++p;
      if (p >= c_.size() || tokens_.size() >= kMaxTokens) break;
      p = take_token(p, p == 0 || unicode::is_white_space(c_[p - 1]));
    }
    return std::move(tokens_);
  }

 private:
  std::size_t take_token(std::size_t p, bool space_before) {
    const char32_t c = c_[p];
    // A result of 0 means that no list opens here; it cannot be a real end, which lies past p. The
    // bracket then falls through to a Symbol and its contents are scanned as ordinary tokens.
    const std::size_t list_end =
        c == U'(' ? take_tuple(p, space_before) : c == U'[' ? take_bracket_list(p, space_before) : 0;
    if (list_end != 0) return list_end;
    const std::size_t sign = sign_width(p);
    if (unicode::is_ascii_digit(c) || (c == U'.' && next_is_digit(p + 1)) || sign == 1) {
      return take_number(p, sign, space_before);
    }
    if (unicode::is_alphabetic(c) || c == U'_') return take_word(p, space_before);
    push(to_utf8(c_, p, p + 1), space_before, TokenKind::Symbol);
    return p + 1;
  }

  bool next_is_digit(std::size_t q) const { return q < c_.size() && unicode::is_ascii_digit(c_[q]); }

  // 1 when the "+" or "-" at p signs the number after it.
  std::size_t sign_width(std::size_t p) const {
    if (c_[p] != U'+' && c_[p] != U'-') return 0;
    const bool number_follows =
        next_is_digit(p + 1) || (p + 2 < c_.size() && c_[p + 1] == U'.' && unicode::is_ascii_digit(c_[p + 2]));
    if (!number_follows) return 0;
    // What stands before the sign decides between sign and operator: "5 -3" gives 5 and -3, but
    // "5-3" gives 5, "-" and 3, because a digit is neither white space nor an opening or comparing
    // mark.
    if (p == 0 || unicode::is_white_space(c_[p - 1])) return 1;
    return std::u32string_view(U"([{,=:;<>").find(c_[p - 1]) != std::u32string_view::npos ? 1 : 0;
  }

  // Digits in groups of three after the first, a decimal part allowed: "5,000", "12,500.75".
  static bool is_grouped_amount(std::string_view text) {
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, point), part = text.substr(point);
    const auto digits = [](std::string_view d) {
      return !d.empty() && std::ranges::all_of(d, [](char c) { return c >= '0' && c <= '9'; });
    };
    // A point needs digits after it, so "5,000." is no amount.
    if (!part.empty() && !digits(part.substr(1))) return false;
    const std::size_t first = whole.find(',');
    // At least one comma is required, with one to three digits before the first; a plain "5000" is
    // therefore left to the list rules.
    if (first == std::string_view::npos || first == 0 || first > 3 || !digits(whole.substr(0, first))) return false;
    // Steps from comma to comma: in "12,500" k starts at 2, and 2 + 4 just fits the length of 6.
    // "1,50" fails because 1 + 4 passes its length of 4.
    for (std::size_t k = first; k < whole.size(); k += 4) {
      if (whole[k] != ',' || k + 4 > whole.size() || !digits(whole.substr(k + 1, 3))) return false;
    }
    return true;
  }

  std::size_t take_tuple(std::size_t p, bool space_before) {
    // The first parenthesis after p, within 4000 characters, must close it.
    const std::size_t close = c_.find_first_of(U"()", p + 1);
    // Also covers a search that finds nothing, as npos exceeds the limit. In "((1, 2), 3)" the
    // outer parenthesis is refused here and becomes a Symbol, and the inner one gets its own try.
    if (close >= std::min(c_.size(), p + 1 + 4000) || c_[close] == U'(') return 0;
    const std::string inner = to_utf8(c_, p + 1, close);
    // "(5,000)": one amount in groups of digits, written in brackets as accounts write a
    // negative amount; no list holds an item "000".
    if (is_grouped_amount(inner)) {
      // The commas go because a decimal literal has none: "(5,000)" gets the source "-5000" and
      // the value -5000, while `written` keeps the brackets for quoting the question.
      push("-" + without(inner, ','), space_before, TokenKind::Number);
      tokens_.back().number = read_decimal(tokens_.back().source);
      tokens_.back().written = "(" + inner + ")";
      return close + 1;
    }
    // The items as a list typed into a field has them ("(-10,000, 3,000)" is two); one that reads
    // two ways ("(1,000,300)") is kept whole, a list no reader takes.
    ListTextReading reading = split_list_text(inner);
    std::string text = "(" + std::string(unicode::trim_white_space(inner)) + ")";
    if (std::holds_alternative<ListTextRefusal>(reading)) {
      // Numbers only: digits, signs, points, exponents and separators, a digit among them.
      if (inner.find_first_not_of("0123456789+-.eE, ") != std::string::npos ||
          inner.find_first_of("0123456789") == std::string::npos) {
        return 0;
      }
    } else {
      std::vector<std::string>& pieces = std::get<std::vector<std::string>>(reading);
      const auto typed = [](const std::string& piece) {
        return std::holds_alternative<coerce::TypedNumber>(coerce::read_typed_number(piece, false));
      };
      // A single item is no list: "(5)" stays a Symbol, a Number and a Symbol. One item that is
      // not a typed number rejects the whole tuple, so ordinary remarks in parentheses are scanned
      // word by word.
      if (pieces.size() < 2 || pieces.size() > 2000 || !std::ranges::all_of(pieces, typed)) return 0;
      text = "(" + formula::join(pieces, ", ") + ")";
    }
    tokens_.push_back({text, text, NAN, space_before, TokenKind::List});
    return close + 1;
  }

  // Counts nesting, so "[[1, 2], [3]]" is one token that ends at the outer bracket. The contents
  // are not checked here; a bracket left open within the window gives 0.
  std::size_t take_bracket_list(std::size_t p, bool space_before) {
    int depth = 0;
    const std::size_t window_end = std::min(c_.size(), p + 4001);
    for (std::size_t q = p; q < window_end; ++q) {
      if (c_[q] == U'[') ++depth;
      if (c_[q] == U']' && --depth == 0) {
        push(to_utf8(c_, p, q + 1), space_before, TokenKind::List);
        return q + 1;
      }
    }
    return 0;
  }

  std::size_t take_number(std::size_t p, std::size_t sign, bool space_before) {
    std::size_t q = p + sign;
    while (q < c_.size() && unicode::is_ascii_digit(c_[q])) ++q;
    // The point belongs to the number when a digit follows it; in "at 5." it stays behind as the
    // Symbol that ends the sentence. A comma stops the number too: "5,000" scans as 5, "," and
    // 000.
    if (q + 1 < c_.size() && c_[q] == U'.' && unicode::is_ascii_digit(c_[q + 1])) {
      ++q;
      while (q < c_.size() && unicode::is_ascii_digit(c_[q])) ++q;
    }
    if (q < c_.size() && (c_[q] == U'e' || c_[q] == U'E')) {
      std::size_t e = q + 1;
      if (e < c_.size() && (c_[e] == U'+' || c_[e] == U'-')) ++e;
      if (next_is_digit(e)) {
        while (e < c_.size() && unicode::is_ascii_digit(c_[e])) ++e;
        // The exponent is taken if no letter follows its digits: "2e3" is one number, but "2e3x"
        // is 2 and the word "e3x". Until this test passes q is unmoved, so a failed try consumes
        // nothing.
        if (e >= c_.size() || !unicode::is_alphabetic(c_[e])) q = e;
      }
    }
    push(to_utf8(c_, p, q), space_before, TokenKind::Number);
    tokens_.back().number = read_decimal(tokens_.back().source);
    return q;
  }

  std::size_t take_word(std::size_t p, bool space_before) {
    std::size_t q = p + 1;
    while (q < c_.size()) {
      const char32_t c = c_[q];
      if (unicode::is_alphabetic(c) || unicode::is_numeric(c) || c == U'_') {
        // A hyphen or apostrophe joins when a letter follows, and both are consumed together.
        // "risk-free" is one word, "beta-2" is a word, a Symbol and a number, and the closing
        // apostrophe of "investors'" is left as a Symbol.
        ++q;
      } else if ((c == U'-' || c == U'\'') && q + 1 < c_.size() && unicode::is_alphabetic(c_[q + 1])) {
        q += 2;
      } else {
        break;
      }
    }
    push(to_utf8(c_, p, q), space_before, TokenKind::Word);
    return q;
  }

  void push(std::string source, bool space_before, TokenKind kind) {
    // The lower-cased copy must be made before source is moved. The token's written range is its
    // own index, taken from the size before it is appended.
    std::string text = unicode::to_lower(source);
    tokens_.push_back({std::move(text), std::move(source), NAN, space_before, kind, tokens_.size(), tokens_.size() + 1});
  }

  // Indexed by code point, so a token boundary cannot split a multi-byte character; to_utf8
  // encodes the chosen range again.
  Chars c_;
  std::vector<QuestionToken> tokens_;
};

}  // namespace

double read_decimal(std::string_view source) {
  // JSON allows neither a leading plus nor a bare leading point, so "+.5" is rewritten to "0.5"
  // and "-.5e3" to "-0.5e3" before the JSON reader sees it.
  std::string text(source.starts_with('+') ? source.substr(1) : source);
  const std::size_t digits_at = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (digits_at < text.size() && text[digits_at] == '.') text.insert(digits_at, "0");
  if (const auto value = json::literal_to_double(text)) return *value;
  double value = 0;
  // Reached for spellings JSON refuses, such as "007", which reads as 7. Text with no number at
  // its start leaves the value at 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool is_stop_word(std::string_view word) {
  // A word added out of order stops the build instead of making the search miss. So does an array
  // size larger than the list, since the empty entries at its tail would sort first.
  static_assert(std::ranges::is_sorted(kStopWords));
  return std::ranges::binary_search(kStopWords, word);
}

bool is_determiner(std::string_view word) {
  static constexpr std::string_view kDeterminers[] = {"a",   "an",  "the",   "my",   "our", "your",
                                                      "his", "her", "their", "this", "its", "that"};
  return is_one_of(word, kDeterminers);
}

std::vector<QuestionToken> scan_question(std::string_view text) {
  Chars chars;
  std::size_t count = 0;
  // The limit counts characters read from the input, before folding, so one that folds to two
  // still counts once.
  for (std::size_t pos = 0; pos < text.size() && count < kMaxScannedChars; ++count) {
    append_normalised(chars, unicode::decode_next(text, pos));
  }
  return Scanner(std::move(chars)).run();
}

// Matches a whole word, never a letter within one. The two entries for "mu" are different code
// points that look alike, the Greek letter and the micro sign.
std::optional<std::string_view> greek_letter_name(std::string_view word) {
  static constexpr std::pair<std::string_view, std::string_view> kGreek[] = {
      {"σ", "sigma"}, {"Σ", "sigma"}, {"μ", "mu"},    {"µ", "mu"},    {"λ", "lambda"},
      {"α", "alpha"}, {"β", "beta"},  {"ρ", "rho"},   {"θ", "theta"}, {"ω", "omega"},
      {"δ", "delta"}, {"Δ", "delta"}, {"π", "pi"}};
  const auto found = std::ranges::find(kGreek, word, &std::pair<std::string_view, std::string_view>::first);
  return found == std::end(kGreek) ? std::nullopt : std::optional(found->second);
}

// The tests run from special to general. "times" is kept so that it does not become "time", and
// words of up to three characters are left whole. "annuities" becomes "annuity", but "ties", too
// short for that rule, loses its "s" and becomes "tie".
std::string normalize_word(std::string_view word) {
  if (const auto letter = greek_letter_name(word)) return std::string(*letter);
  // "R²" is r squared, as a symbol writes it: r_squared.
  constexpr std::string_view kSquared = "²";
  // The size test leaves a lone superscript as it is instead of producing "_squared" with no name
  // before it.
  if (word.size() > kSquared.size() && word.ends_with(kSquared)) {
    return std::string(word.substr(0, word.size() - kSquared.size())) + "_squared";
  }
  if (word == "times") return "times";
  const std::size_t chars = unicode::count_code_points(word);
  if (chars <= 3) return std::string(word);
  if (chars > 4 && word.ends_with("ies")) return std::string(word.substr(0, word.size() - 3)) + "y";
  if (word.ends_with("s") && !word.ends_with("ss") && !word.ends_with("us") &&
      !word.ends_with("is")) {
    return std::string(word.substr(0, word.size() - 1));
  }
  return std::string(word);
}

std::string without(std::string_view text, char c) {
  std::string out(text);
  std::erase(out, c);
  return out;
}

std::vector<std::string> text_to_words(std::string_view text) {
  std::vector<std::string> words;
  for (const QuestionToken& token : scan_question(text)) {
    if (token.kind != TokenKind::Word) continue;
    const std::string w = without_apostrophes(token.text);
    std::string n = normalize_word(w);
    // Both forms are tested: "does" would stem to "doe" and slip past a test of the stem alone,
    // while "values" is caught only once it is "value". Repeated words are kept, in order.
    if (!is_stop_word(w) && !is_stop_word(n)) words.push_back(std::move(n));
    if (w.find('-') == std::string::npos) continue;
    for (const std::string& piece : split_pieces(w, '-')) {
      if (!is_stop_word(piece)) words.push_back(normalize_word(piece));
    }
  }
  return words;
}

std::vector<WordGroup> content_words(std::span<const QuestionToken> tokens) {
  std::vector<WordGroup> groups;
  std::unordered_set<std::string> seen;
  for (const QuestionToken& token : tokens) {
    if (token.kind != TokenKind::Word || groups.size() >= kMaxContentWords) continue;
    std::string n = plain_word(token.text);
    // Inserting tests and records the stem in one step, so "rates" and a later "rate" give one
    // group, at the place of the first. The set holds its own copy, which is why n may be moved
    // afterwards. Hyphenated words are not split here, unlike in text_to_words.
    if (is_stop_word(n) || !seen.insert(n).second) continue;
    groups.push_back({WeightedWord{std::move(n), 1.0f}});
  }
  return groups;
}

}  // namespace ov::ask
