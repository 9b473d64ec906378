// Values of two assets that a question says in words: "uncorrelated" is a correlation of 0,
// "perfectly correlated" 1 and "perfectly negatively correlated" -1; "equally weighted",
// "split evenly" or "half in each" put half into the first asset.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "ask/reader_state.h"

namespace ov::ask {
namespace {

// Whether the words from token i are these, in order.
bool words_at(const QuestionView& view, std::size_t i, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (view.text_at(i++) != w) return false;
  }
  return true;
}

// The correlation the words from token i say, and how many tokens say it.
std::optional<std::pair<double, std::size_t>> correlation_at(const QuestionView& view, std::size_t i) {
  if (words_at(view, i, {"uncorrelated"})) return std::pair{0.0, std::size_t{1}};
  if (words_at(view, i, {"perfectly", "correlated"})) return std::pair{1.0, std::size_t{2}};
  if (words_at(view, i, {"perfectly", "positively", "correlated"})) return std::pair{1.0, std::size_t{3}};
  if (words_at(view, i, {"perfectly", "negatively", "correlated"})) return std::pair{-1.0, std::size_t{3}};
  return std::nullopt;
}

constexpr std::size_t kWordsBetween = 4;  // "split my money evenly", "half of the fund is in"

// The first token from i + 1 on, within a few words, whose text is one of the words.
std::optional<std::size_t> word_soon_after(const QuestionView& view, std::size_t i,
                                           std::span<const std::string_view> words) {
  for (std::size_t k = i + 1; k < view.size() && k <= i + 1 + kWordsBetween && view[k].kind == TokenKind::Word; ++k) {
    if (is_one_of(view[k].text, words)) return k;
  }
  return std::nullopt;
}

// Whether the words from token i say the money is split in halves: "equally weighted",
// "equal weights", "half in each", "split (my money) evenly", or the first of two halves
// put into something ("half in stocks and half in bonds", "half in bonds and the rest in
// stocks").
bool halves_at(const QuestionView& view, std::size_t i) {
  static constexpr std::array<std::string_view, 2> kEvenly = {"evenly", "equally"};
  static constexpr std::array<std::string_view, 3> kSplit = {"split", "divided", "invested"};
  static constexpr std::array<std::string_view, 2> kIn = {"in", "into"};
  if (words_at(view, i, {"equally", "weighted"}) || words_at(view, i, {"equal", "weights"}) ||
      words_at(view, i, {"equal", "amounts"}) || words_at(view, i, {"half", "in", "each"}) ||
      words_at(view, i, {"half", "into", "each"})) {
    return true;
  }
  if (view.text_at(i) == "half") {
    // After the first half is put somewhere, the other half or the rest put somewhere else.
    const auto put = word_soon_after(view, i, kIn);
    if (!put) return false;
    for (std::size_t k = *put + 1; k < view.size(); ++k) {
      if (view[k].text == "half" || view[k].text == "rest") return word_soon_after(view, k, kIn).has_value();
    }
    return false;
  }
  return is_one_of(view.text_at(i), kSplit) && word_soon_after(view, i, kEvenly);
}

// The free scalar input whose symbol holds the word.
const InputSpec* free_scalar_named(const ReaderState& state, std::string_view word) {
  for (const InputSpec* input : state.free_inputs(InputClass::Scalar)) {
    if (state.words_of(*input).symbol_words.contains(std::string(word))) return input;
  }
  return nullptr;
}

}  // namespace

void read_worded_values(ReaderState& state) {
  const QuestionView& view = state.view;
  for (std::size_t i = 0; i < view.size(); ++i) {
    if (view[i].kind != TokenKind::Word || state.used[i]) continue;
    if (const auto correlation = correlation_at(view, i)) {
      if (const InputSpec* input = free_scalar_named(state, "correlation")) {
        state.assign(input->symbol, InputValue(correlation->first));
      }
      i += correlation->second - 1;
    } else if (halves_at(view, i)) {
      // Only a first asset's weight whose second is the rest takes a half.
      for (const InputSpec* input : state.free_inputs(InputClass::Scalar)) {
        if (input->symbol == "weight_1") state.assign(input->symbol, InputValue(0.5));
      }
    }
  }
}

}  // namespace ov::ask
