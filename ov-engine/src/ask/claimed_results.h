// Results the asker already has and wants checked: "I got $1,150, is that right?"
#pragma once

#include <optional>
#include <vector>

#include "ask/reader_terms.h"
#include "ask/word_ledger.h"
#include "ask/written_amounts.h"

namespace ov::ask {

// Removes each figure the question gives as a result already worked out, by the asker ("I
// calculated a payment of 359"), by a source ("my spreadsheet says the payment is 359") or as
// an answer ("the book's answer is 7.31%"): what the question asks to check, never a value it
// states. A figure the asker merely "got" or "found", or one a source gives, is a result only
// where the question asks for a check ("is that right?"): "I got a loan of 20,000" states one.
struct ClaimedResults {
  std::optional<TokenSpan> name;   // the words naming the first result set aside: "a maximum profit of"
  std::optional<TokenSpan> check;  // the words asking for a check: "is that right"
  std::vector<TokenSpan> claims;   // the words claiming each result: "I calculated", "my spreadsheet says"

  // Whether token k asks for the check or claims a result: words of the asker's working, no
  // words of what is asked or stated.
  [[nodiscard]] bool is_claim_word(std::size_t k) const;
};
ClaimedResults set_aside_claimed_results(const ReaderTerms& terms, FoldedAmounts& amounts);

}  // namespace ov::ask
