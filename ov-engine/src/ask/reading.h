// One reading of a question for one capability: the values found, what is missing, what is
// doubted and what is asked for. Only a complete reading (no needs, no doubts, nothing
// unread) is solved.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/capability_words.h"
#include "ask/doubt.h"
#include "ask/question_index.h"
#include "ask/question_tokens.h"
#include "ask/question_view.h"
#include "ask/word_ledger.h"
#include "engine/input_value.h"
#include "engine/model.h"

namespace ov::ask {

// A doubt about a word the model knows that names no other capability ("earn"): it stands
// only where another capability that speaks of the word reads the question (settle_doubts).
struct WordDoubt {
  std::string word;  // normalised
  Doubt doubt;       // as it would stand
  bool asked = false;  // the word is one of what the question asks for
  bool heads = false;  // the noun heading what is asked: "delta" of "the delta of a European put"
};

// A capability that takes the same inputs and that the question does not tell from this
// one: the doubt stands while that capability reads the question too.
struct LookAlikeDoubt {
  std::string key;
  Doubt doubt;
};

// How a value the capability takes was worked out from the question's own terms: "6% a
// year over 12 periods a year" of a rate per month.
struct WorkedValue {
  std::string input;
  std::string how;
};

struct CapabilityReading {
  std::string key;
  std::vector<GivenInput> inputs;
  std::vector<WorkedValue> worked_out;
  // The words each value was read from, as written: "$250", "30 years", "monthly".
  std::vector<WorkedValue> read_from;
  std::vector<std::string> needs;   // required inputs not filled
  std::vector<Doubt> doubts;
  std::optional<std::string> target;
  std::uint64_t unread = 0;  // stated values placed nowhere
  std::vector<WordDoubt> word_doubts;  // held until the readings are compared
  std::vector<LookAlikeDoubt> look_alikes;  // the first one's doubt is among the doubts
  WordLedger ledger;  // what each token of the question did in this reading
  std::vector<std::size_t> unused_tokens;  // the tokens of the words its doubts say it does not use
  float score = 0.0f;
  float bonus = 0.0f;
  bool named = false;  // the question writes one of the capability's keywords

  [[nodiscard]] bool complete() const { return needs.empty() && doubts.empty() && unread == 0; }
};

// Settles the doubts that depend on the other readings of the question. Another reading
// competes when it has a value for every input, leaves nothing unread and doubts nothing
// but a look-alike. A word doubt stands where a competing reading's capability speaks of
// the word ("today" of a present value against the sinking fund), else it is dropped; a
// look-alike doubt stands for the first look-alike whose reading competes, else it goes.
using WordTest = std::function<bool(const std::string& key, const std::string& word)>;
void settle_doubts(std::vector<CapabilityReading>& readings, const WordTest& speaks_of);

// A complete reading doubts the first word of the question that, where another reading lacks
// one value at most and doubts nothing, names that capability and is none of this one's words
// ("binomial" of a tree), or speaks of an input that capability takes besides all of this
// one's and this one never says ("paid so far" is the cumulative interest's, not the loan's).
void doubt_words_of_other_capabilities(std::vector<CapabilityReading>& readings, const Model& model,
                                       const QuestionIndex& index, const QuestionView& view);

// Puts first, of the readings sorted by score that score near the first, the one that uses
// the most: that places more of the stated values, then leaves fewer of the question's known
// words unused, then needs fewer values, then is doubted less.
void order_by_use(std::vector<CapabilityReading>& readings);

// The output symbol the question asks for; nothing when it does not say or two outputs fit
// equally. `words` are the procedure's (asked_checks.cpp).
[[nodiscard]] std::optional<std::string> read_asked_output(const ProcedureSpec& procedure,
                                                           const CapabilityWords& words,
                                                           const AskedPhrase& asked);

// The words of the Word tokens split at '-', apostrophes removed: "risk-free" -> risk, free.
[[nodiscard]] std::vector<std::string> hyphen_split_words(std::span<const QuestionToken> tokens);

// The pieces of `text` between `separator`s, empty pieces dropped.
[[nodiscard]] std::vector<std::string> split_pieces(std::string_view text, char separator);

}  // namespace ov::ask
