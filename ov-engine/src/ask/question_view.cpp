#include "ask/question_view.h"

#include <array>
#include <utility>

#include "ask/reading.h"
#include "ask/written_amounts.h"

namespace ov::ask {
namespace {

// The period written after a number: "30 years", "30-year", "5%/yr", "6% a year" is not
// (the article stands between them).
Period period_after(std::span<const QuestionToken> tokens, std::size_t p) {
  std::size_t q = p + 1;
  if (q < tokens.size() && tokens[q].source == "%") ++q;
  if (q < tokens.size() && (tokens[q].source == "-" || tokens[q].source == "/") &&
      !tokens[q].space_before) {
    ++q;
  }
  if (q >= tokens.size() || tokens[q].kind != TokenKind::Word) return Period::None;
  return period_of_word(tokens[q].text);
}

TokenWords words_of_token(const QuestionToken& token) {
  TokenWords out;
  if (token.kind != TokenKind::Word) return out;
  out.word = normalize_word(without_apostrophes(token.text));
  for (const std::string& piece : split_pieces(token.text, '-')) {
    std::string plain = without_apostrophes(piece);
    if (plain.empty()) continue;
    out.pieces.push_back(normalize_word(plain));
    out.plain.push_back(std::move(plain));
  }
  return out;
}

std::string without_hyphens(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '-') out += c;
  }
  return out;
}

bool names_asked_quantity(const std::string& normalised) {
  return !is_stop_word(normalised) && !is_list_noun(normalised);
}

}  // namespace

Period period_of_word(std::string_view w) {
  static constexpr std::array<std::pair<std::string_view, Period>, 18> kWords = {{
      {"year", Period::Year},     {"years", Period::Year},     {"yr", Period::Year},
      {"yrs", Period::Year},      {"month", Period::Month},    {"months", Period::Month},
      {"mo", Period::Month},      {"mos", Period::Month},      {"week", Period::Week},
      {"weeks", Period::Week},    {"wk", Period::Week},        {"wks", Period::Week},
      {"day", Period::Day},       {"days", Period::Day},       {"quarter", Period::Quarter},
      {"quarters", Period::Quarter}, {"qtr", Period::Quarter}, {"qtrs", Period::Quarter}}};
  for (const auto& [word, period] : kWords) {
    if (w == word) return period;
  }
  return Period::None;
}

AskedPhrase read_asked_phrase(std::span<const QuestionToken> tokens) {
  AskedPhrase out;
  if (tokens.empty()) return out;
  std::tie(out.start, out.end) = asked_clause(tokens);
  out.intent = tokens[out.start].kind == TokenKind::Word && is_intent_word(tokens[out.start].text);
  if (!asked_words(tokens).empty()) {
    out.window = window_words(tokens, out.start + (out.intent ? 1 : 0), out.end);
  }
  for (const std::string& word : out.window.head) {
    std::vector<std::string> produced{normalize_word(word)};
    if (word.find('-') != std::string::npos) {
      for (const std::string& piece : split_pieces(word, '-')) produced.push_back(normalize_word(piece));
    }
    for (std::string& p : produced) {
      if (names_asked_quantity(p)) out.asked.push_back(std::move(p));
    }
  }
  for (std::size_t i = out.start; i < out.end; ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    std::string n = normalize_word(without_apostrophes(tokens[i].text));
    if (names_asked_quantity(n)) out.clause.insert(std::move(n));
  }
  return out;
}

QuestionView::QuestionView(std::span<const QuestionToken> scanned)
    : tokens_(fold_written_amounts(scanned)) {
  words_.reserve(tokens_.size());
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    const QuestionToken& token = tokens_[i];
    words_.push_back(words_of_token(token));
    const TokenWords& words = words_.back();
    for (std::size_t k = 0; k < words.plain.size(); ++k) {
      plain_words_.push_back(words.plain[k]);
      normalised_words_.push_back(words.pieces[k]);
      word_set_.insert(words.pieces[k]);
    }
    if (token.kind == TokenKind::Word) joined_words_.insert(normalize_word(without_hyphens(token.text)));
    if (token.kind != TokenKind::Number) continue;
    StatedNumber n;
    n.position = i;
    n.exponent = i > 0 && tokens_[i - 1].source == "^";
    n.percent = i + 1 < tokens_.size() && tokens_[i + 1].source == "%";
    n.unit = read_unit_after(tokens_, i);
    n.period = period_after(tokens_, i);
    // A period stays in the context: "30 years" speaks of the years it fills.
    const std::size_t extra = n.percent ? 1 : (n.unit && n.period == Period::None ? n.unit->tokens : 0);
    n.context = span_context_words(tokens_, i, extra);
    numbers_.push_back(std::move(n));
  }
  asked_ = read_asked_phrase(tokens_);
}

}  // namespace ov::ask
