#include "ask/claimed_results.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov::ask {
namespace {

// At most this many words stand between a claim and its figure: "the monthly payment is".
constexpr std::size_t kWordsBeforeResult = 5;

// The verbs that say what an answer is: "my answer was 959".
constexpr std::array<std::string_view, 4> kCopulas = {"is", "was", "are", "were"};
// Other words that may stand right before a claimed figure: "a profit of", "as", "about",
// "I'll have".
constexpr std::array<std::string_view, 7> kBridges = {"of", "as", "be", "about", "around", "like", "have"};
// The words after a claimed figure that go on to name it: "8.9% for the IRR".
constexpr std::array<std::string_view, 2> kNamingAfter = {"for", "as"};
// The words before a figure that closes a claim's sentence: "shows the payment as 1,580".
constexpr std::array<std::string_view, 2> kClosingBridges = {"as", "be"};

// The words that ask for a check: "is that right", "please confirm".
std::optional<TokenSpan> check_asked(const ClaimWords& claims, const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (const std::optional<std::size_t> end = first_phrase_at(claims.checks, words, i)) return TokenSpan{i, *end};
  }
  return std::nullopt;
}

// Whether the word may stand right before a claimed figure: "a profit of", "is", "about", "worth".
bool bridges_to_result(const ReaderTerms& terms, const std::string& word) {
  return is_one_of(word, kCopulas) || is_one_of(word, kBridges) || terms.claims.approximations.contains(word) ||
         terms.worth.contains(word);
}

// The number a claim ending at token `from` gives: the first one after it, reached over a few
// words that open no other value ("a maximum profit of 1,600", not "the NPV at 8%"), with
// the claim, a bridge or an article right before it.
std::optional<std::size_t> result_after(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                        const std::vector<std::string>& words, std::size_t from) {
  std::size_t words_between = 0;
  for (std::size_t k = from; k < tokens.size(); ++k) {
    const QuestionToken& t = tokens[k];
    if (t.kind == TokenKind::Number) {
      std::size_t before = k;
      if (before > from && is_currency_sign(terms, tokens[before - 1])) --before;
      const bool bridged = before == from || bridges_to_result(terms, words[before - 1]) ||
                           is_determiner(words[before - 1]);
      return bridged ? std::optional(k) : std::nullopt;
    }
    if (is_currency_sign(terms, t)) continue;
    if (t.kind != TokenKind::Word || ++words_between > kWordsBeforeResult) return std::nullopt;
    const std::string& w = words[k];
    // "to be" joins a result ("the payment to be 359"); "to reach 10,000" names another value.
    const bool joins = bridges_to_result(terms, w) || (w == "to" && k + 1 < words.size() && words[k + 1] == "be");
    if (!joins && (terms.prepositions.contains(w) || terms.clause_openers.contains(w))) return std::nullopt;
  }
  return std::nullopt;
}

// Whether a number stands after token k in its sentence.
bool number_later_in_sentence(std::span<const QuestionToken> tokens, std::size_t k) {
  for (std::size_t j = k + 1; j < tokens.size() && !ends_sentence(tokens[j]); ++j) {
    if (tokens[j].kind == TokenKind::Number) return true;
  }
  return false;
}

// A figure claimed as a result, the words [name_first, name_end) that name it, and the end of
// the words that claim it, which start the claim.
struct Claim {
  std::size_t name_first;
  std::size_t name_end;
  std::size_t result;
  std::size_t claim_end;
};

// "I got 8.9% for the IRR", "the key says 4.32 for the duration of a bond": with nothing named
// before the figure, the words after "for" or "as" name it, up to the next value or clause.
std::optional<TokenSpan> name_after(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                    const std::vector<std::string>& words, std::size_t figure_end) {
  if (figure_end >= words.size() || !is_one_of(words[figure_end], kNamingAfter)) return std::nullopt;
  std::size_t end = figure_end + 1;
  while (end < tokens.size() && tokens[end].kind == TokenKind::Word && !terms.clause_openers.contains(words[end])) {
    ++end;
  }
  return end > figure_end + 1 ? std::optional(TokenSpan{figure_end + 1, end}) : std::nullopt;
}

// Keeps the words of a claim that starts at token i.
std::optional<Claim> claimed_by(std::optional<Claim> claim, std::size_t i, std::vector<TokenSpan>& claims) {
  if (claim) claims.push_back({i, claim->claim_end});
  return claim;
}

// "I worked out the NPV at 10% as -26.30": a result after "as" that closes the claim's sentence,
// named by the words between, with the values it is worked out at.
std::optional<Claim> closing_claim(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                   const std::vector<std::string>& words, std::size_t words_end) {
  std::optional<std::size_t> last;
  std::size_t k = words_end;
  for (; k < tokens.size() && !ends_sentence(tokens[k]); ++k) {
    if (tokens[k].kind == TokenKind::Number) last = k;
  }
  if (!last || (value_end(tokens, *last) != k && !one_char_in(tokens[value_end(tokens, *last)], ","))) {
    return std::nullopt;
  }
  const std::size_t before = is_currency_sign(terms, tokens[*last - 1]) ? *last - 1 : *last;
  if (!is_one_of(words[before - 1], kClosingBridges)) return std::nullopt;
  return Claim{words_end, before - 1, *last, words_end};
}

// Claimed from `words_end` on, the figure found there, if any.
std::optional<Claim> claim_from(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                const std::vector<std::string>& words, std::size_t words_end) {
  const std::optional<std::size_t> result = result_after(terms, tokens, words, words_end);
  if (!result) return closing_claim(terms, tokens, words, words_end);
  const std::size_t first = is_currency_sign(terms, tokens[*result - 1]) ? *result - 1 : *result;
  return Claim{words_end, first, *result, words_end};
}

// "I got 1,600": a result only where a check is asked and it closes its sentence's figures;
// "I got 20,000 from my parents and invested it at 5%" states what is invested.
std::optional<Claim> checked_claim(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                   const std::vector<std::string>& words, std::size_t words_end) {
  const std::optional<Claim> claim = claim_from(terms, tokens, words, words_end);
  return claim && !number_later_in_sentence(tokens, claim->result) ? claim : std::nullopt;
}

// What the question's words say so far: whether a check is asked, and whether the asker has
// said in this sentence that they worked something out ("I discounted the flows ...").
struct ClaimContext {
  bool checked = false;
  bool asker_working = false;
};

// The figure a claim starting at word i gives, if one does.
std::optional<Claim> claimed_at(const ReaderTerms& terms, std::span<const QuestionToken> tokens,
                                const std::vector<std::string>& words, std::size_t i, ClaimContext& context) {
  const ClaimWords& claims = terms.claims;
  if (const std::optional<std::size_t> end = first_phrase_at(claims.verbs, words, i)) {
    context.asker_working = true;
    return claim_from(terms, tokens, words, *end);
  }
  if (const std::optional<std::size_t> end = first_phrase_at(claims.checked_verbs, words, i)) {
    context.asker_working = true;
    return context.checked ? checked_claim(terms, tokens, words, *end) : std::nullopt;
  }
  if (!context.checked) return std::nullopt;
  if (const std::optional<std::size_t> end = first_phrase_at(claims.joined_verbs, words, i);
      end && context.asker_working) {
    return checked_claim(terms, tokens, words, *end);
  }
  if (claims.sources.contains(words[i]) && i + 1 < words.size() && claims.source_verbs.contains(words[i + 1])) {
    return claim_from(terms, tokens, words, i + 2);
  }
  if (!claims.answer_nouns.contains(words[i])) return std::nullopt;
  // "the book's answer for a face of 1,000 is 959": the figure after the answer's verb; the
  // words between say what the answer is of, and only the noun claims.
  for (std::size_t k = i + 1; k < tokens.size() && !ends_sentence(tokens[k]); ++k) {
    // "my answer: 1,477.73", "the book's answer = 7.3%": a colon or an equals sign says it too.
    const bool says_what_it_is = is_one_of(words[k], kCopulas) || one_char_in(tokens[k], ":=");
    std::optional<std::size_t> end = says_what_it_is ? std::optional(k + 1) : std::nullopt;
    if (!end) end = first_phrase_at(claims.copulas, words, k);
    if (!end) continue;
    std::optional<Claim> claim = claim_from(terms, tokens, words, *end);
    if (claim) claim->claim_end = i + 1;
    return claim;
  }
  return std::nullopt;
}

}  // namespace

bool ClaimedResults::is_claim_word(std::size_t k) const {
  const auto within = [k](const TokenSpan& span) { return k >= span.first && k < span.end; };
  return (check && within(*check)) || std::ranges::any_of(claims, within);
}

ClaimedResults set_aside_claimed_results(const ReaderTerms& terms, FoldedAmounts& amounts) {
  const std::vector<QuestionToken>& tokens = amounts.tokens;
  ClaimedResults out;
  std::vector<std::string> words = phrase_words(tokens);
  ClaimContext context{.checked = check_asked(terms.claims, words).has_value()};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (ends_sentence(tokens[i])) context.asker_working = false;
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::optional<Claim> claim = claimed_by(claimed_at(terms, tokens, words, i, context), i, out.claims);
    if (!claim) continue;
    const std::size_t result = claim->result;
    const std::size_t first = is_currency_sign(terms, tokens[result - 1]) ? result - 1 : result;
    amounts.erase(first, value_end(tokens, result));
    words = phrase_words(tokens);
    if (out.name) continue;
    if (claim->name_first < claim->name_end) {
      out.name = TokenSpan{claim->name_first, claim->name_end};
    } else if (const std::optional<TokenSpan> after = name_after(terms, tokens, words, first)) {
      out.name = after;
    }
  }
  out.check = check_asked(terms.claims, words);
  return out;
}

}  // namespace ov::ask
