// Doubts on readings where the question speaks as only another capability is asked (reading.cpp).
#pragma once

#include <vector>

#include "ask/question_index.h"
#include "ask/question_view.h"
#include "ask/reading.h"
#include "engine/model.h"

namespace ov::ask {

// A complete reading doubts the first word of the question that, where another reading
// lacks one value at most and doubts nothing,
// - names that capability (a noun of its name) and is none of this capability's words:
//   "binomial" of a tree is not the Black-Scholes price; or
// - speaks of an input that capability takes besides all of this one's, as it is asked by
//   and this capability never says: "paid so far" is the cumulative interest's, not the loan's.
void doubt_words_of_other_capabilities(std::vector<CapabilityReading>& readings, const Model& model,
                                       const QuestionIndex& index, const QuestionView& view);

}  // namespace ov::ask
