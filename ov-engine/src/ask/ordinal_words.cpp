// One of many named by a written ordinal: "the first payment", "the third payment". The
// ordinal fills the input that picks one by its number ("which payment to split"), when no
// stated number ("the 12th payment") has filled it already.
#include <array>
#include <cstdint>
#include <string_view>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
void read_ordinal_words(ReaderState& state) {
  for (std::size_t c = 0; c < state.procedure.inputs.size(); ++c) {
    const InputSpec& input = state.procedure.inputs[c];
    const InputWords& words = state.words.inputs[c];
    // A count of what is made by a moment ("payments made"), or the one picked.
    const bool counts_made = words.is_a_count && !words.picks_one;
    if (state.has(input.symbol) || input.type != "integer" || !(words.picks_one || counts_made)) continue;
    // The ordinal stands right before a word of the input, or before how often it falls:
    // "the first payment", "the third monthly payment". One that says when ("after the
    // fourth payment") counts those made by then, and picks none.
    for (std::size_t i = 0; i + 1 < state.tokens.size(); ++i) {
      const std::int64_t ordinal = state.terms().ordinal_of(state.tokens[i].text);
      if (ordinal == 0 || names_a_point_in_time(state.tokens, i) != counts_made) continue;
      std::size_t noun = i + 1;
      while (noun < state.tokens.size() && state.view.in_stated_value(noun)) ++noun;  // "monthly"
      if (noun >= state.tokens.size() || state.tokens[noun].kind != TokenKind::Word) continue;
      if (!words.stems.contains(word_stem(state.view.words_of(noun).word))) continue;
      state.assign(input.symbol, InputValue(ordinal));
      state.consume({i, i + 1}, WordRole::Position);
      break;
    }
  }
}

}  // namespace ov::ask
