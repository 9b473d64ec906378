// Folded amounts rewritten as people say them: a word of sign before a value ("minus 6%"),
// coins after a whole sum ("twelve dollars and fifty cents"), a period labelling a field
// ("years: 20") and the symbols of an equation said in words ("P equals 100 minus 2Q").
#pragma once

#include <cstddef>
#include <span>

#include "ask/question_tokens.h"
#include "ask/reader_terms.h"
#include "ask/written_amounts.h"

namespace ov::ask {

// Applies every rewrite to amounts already folded.
void rewrite_as_said(const ReaderTerms& terms, FoldedAmounts& folded);

}  // namespace ov::ask
