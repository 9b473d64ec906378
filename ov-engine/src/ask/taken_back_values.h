// Values a question takes back as it goes: "for six years, no wait, seven years".
#pragma once

#include "ask/reader_terms.h"
#include "ask/written_amounts.h"

namespace ov::ask {

// Removes each value the asker corrected at once ("at 4.8% sorry 4.9%"), from that value to the
// words of correction; the value said after them is read in its place. A correction is read
// only between two values of the same unit, or where one of them has none.
void take_back_corrected_values(const ReaderTerms& terms, FoldedAmounts& amounts);

}  // namespace ov::ask
