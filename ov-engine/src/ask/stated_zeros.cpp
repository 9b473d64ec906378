// Inputs that the question says are none: "a zero-coupon bond" has a coupon rate of 0,
// "with no risk-free rate" a risk-free rate of 0.
#include "ask/reader_state.h"

namespace ov::ask {
namespace {

constexpr std::size_t kLongestName = 3;  // words of an input's name after "no"

// The word pieces written from token i on, at most `most`, up to the first token that is
// no word: "risk-free rate" gives risk, free, rate.
std::vector<std::string> pieces_from(const QuestionView& view, std::size_t i, std::size_t most) {
  std::vector<std::string> pieces;
  for (; i < view.size() && view[i].kind == TokenKind::Word && pieces.size() < most; ++i) {
    for (const std::string& piece : view.words_of(i).pieces) pieces.push_back(piece);
  }
  if (pieces.size() > most) pieces.resize(most);
  return pieces;
}

// The free scalar input that "no" followed by these pieces names: they open with every
// word of its symbol and nothing else, and a word after them, if any, is a word of its
// meaning ("no risk-free rate" for risk_free, "risk-free rate per period"). An optional
// input is also named by the first word of its symbol alone in the plural, the things it
// is a rate of ("no dividends" for dividend_yield, where "no risk" names nothing), or by two
// words its meaning writes together ("no technical progress").
const InputSpec* input_said_to_be_none(const ReaderState& state, const std::vector<std::string>& pieces,
                                       bool plural_alone) {
  for (const InputSpec* input : state.free_inputs(InputClass::Scalar)) {
    const InputWords& words = state.words_of(*input);
    const WordSet& symbol = words.symbol_words;
    if (symbol.size() > pieces.size()) continue;
    const WordSet opening(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(symbol.size()));
    if (opening != symbol) continue;
    if (pieces.size() > symbol.size() && !words.words.contains(pieces[symbol.size()])) continue;
    return input;
  }
  if (pieces.empty()) return nullptr;
  const InputSpec* named = nullptr;
  for (const InputSpec* input : state.free_inputs(InputClass::Scalar)) {
    if (input->required) continue;
    const InputWords& words = state.words_of(*input);
    const std::string& lowered = words.lowered_symbol;
    const bool by_symbol = plural_alone && words.symbol_words.size() > 1 &&
                           pieces[0] == normalize_word(lowered.substr(0, lowered.find('_')));
    // The two words end the phrase: "no risk-free asset" names an asset, not the rate.
    const bool by_meaning = pieces.size() >= 2 && (pieces.size() == 2 || is_stop_word(pieces[2])) &&
                            phrase_occurs({pieces[0], pieces[1]}, words.meaning_words);
    if (!by_symbol && !by_meaning) continue;
    if (named != nullptr) return nullptr;  // which one is not clear
    named = input;
  }
  return named;
}

// Whether a number is written at token i, "is", "are", "was", "were", "of" or "=" before it
// passed over: "zero rates are 3% for 2 years" states the rates.
bool value_follows(const QuestionView& view, std::size_t i) {
  static constexpr std::string_view kJoins[] = {"is", "are", "was", "were", "of"};
  while (i < view.size() && (is_one_of(view[i].text, kJoins) || view[i].source == "=")) ++i;
  return i < view.size() && view[i].kind == TokenKind::Number;
}

}  // namespace

void read_stated_zeros(ReaderState& state) {
  const QuestionView& view = state.view;
  for (std::size_t i = 0; i < view.size(); ++i) {
    if (state.ledger().consumed(i)) continue;
    const std::vector<std::string>& pieces = view.words_of(i).pieces;
    if (pieces.size() == 1 && pieces[0] == "no") {
      // "no dividends": one word in the plural, no other word after it.
      const bool plural_alone = i + 1 < view.size() && view.words_of(i + 1).plain.size() == 1 &&
                                view.words_of(i + 1).plain[0] != view.words_of(i + 1).pieces[0] &&
                                (i + 2 >= view.size() || view[i + 2].kind != TokenKind::Word);
      if (const InputSpec* input = input_said_to_be_none(state, pieces_from(view, i + 1, kLongestName), plural_alone)) {
        state.assign(input->symbol, InputValue(0.0));
        state.consume({i, i + 1}, WordRole::Setting);
      }
      continue;
    }
    // "zero-coupon" is one token; "zero coupon" and "zero risk-free rate" more.
    std::string named;
    std::size_t name_end = i + 1;
    if (pieces.size() == 2 && pieces[0] == "zero") {
      named = pieces[1];
    } else if (pieces.size() == 1 && pieces[0] == "zero" && i + 1 < view.size() && !view.words_of(i + 1).pieces.empty() &&
               view.words_of(i + 1).plain[0] == view.words_of(i + 1).pieces[0]) {
      // "zero rates", "zero yields" in the plural name a kind of rate, not a rate of 0.
      named = view.words_of(i + 1).pieces[0];
      name_end = i + 2;
    }
    // "the two-year zero rate is 3%" names a kind of rate and states its value.
    if (named.empty() || value_follows(view, name_end)) continue;
    for (const InputSpec* input : state.free_inputs(InputClass::Scalar)) {
      if (!state.words_of(*input).symbol_words.contains(named)) continue;
      state.assign(input->symbol, InputValue(0.0));
      state.consume({i, i + 1}, WordRole::Value);
      break;
    }
  }
}

}  // namespace ov::ask
