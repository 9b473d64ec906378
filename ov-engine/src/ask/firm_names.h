// Names of firms written in capitals ("Beta Corp", "Delta Airlines"): their words name the
// firm, never a quantity of the model, whatever they say elsewhere ("beta", "delta").
#pragma once

#include <span>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/reader_terms.h"
#include "ask/word_ledger.h"

namespace ov::ask {

// The words written in capitals before a word of the terms that closes a firm's name, with
// that word.
[[nodiscard]] std::vector<TokenSpan> firm_names(const ReaderTerms& terms, std::span<const QuestionToken> tokens);

}  // namespace ov::ask
