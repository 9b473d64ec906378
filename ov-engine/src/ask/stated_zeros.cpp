// Inputs that the question says are none: "a zero-coupon bond" has a coupon rate of 0.
#include "ask/reader_state.h"
#include "ask/reading_tools.h"

namespace ov::ask {

void read_stated_zeros(ReaderState& state) {
  const QuestionView& view = state.view;
  for (std::size_t i = 0; i < view.size(); ++i) {
    if (state.used[i]) continue;
    // "zero-coupon" is one token; "zero coupon" two.
    const std::vector<std::string>& pieces = view.words_of(i).pieces;
    std::string named;
    if (pieces.size() == 2 && pieces[0] == "zero") {
      named = pieces[1];
    } else if (pieces.size() == 1 && pieces[0] == "zero" && i + 1 < view.size() && view.words_of(i + 1).pieces.size() == 1) {
      named = view.words_of(i + 1).pieces[0];
    }
    if (named.empty()) continue;
    for (const InputSpec* input : state.free_inputs(InputClass::Scalar)) {
      if (!input_symbol_words(*input).contains(named)) continue;
      state.assign(input->symbol, InputValue(0.0));
      state.used[i] = true;
      break;
    }
  }
}

}  // namespace ov::ask
