// Amounts a question writes as flows from time 0 without their signs: which way each goes
// (paid out or come back), which are plain amounts, and the list of flows they make. Shared by
// the readers of an outlay with its returns and of flows said by their years.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "ask/reader_state.h"

namespace ov::ask {

// A count of years the flows may span: a whole number from 1 to 100.
[[nodiscard]] bool whole_years(double count);

enum class Flow { Unsaid, Paid, Received };

// Whether the words around the amount say it is paid out or comes back, the word nearest
// to it deciding: in "spend 100 to get back 120", 100 is spent and 120 got back.
[[nodiscard]] Flow flow_of(const ReaderTerms& terms, const StatedNumber& n);

// Whether the number counts things in the plural ("24 payments"); "10000 dollars" counts none.
[[nodiscard]] bool counts_things(const QuestionView& view, const StatedNumber& n);

// An amount with nothing written against it but its money: "10,000", "10000 dollars".
[[nodiscard]] bool is_plain_amount(const QuestionView& view, const StatedNumber& n);

// An amount with nothing against it but its money, named or not by what it is of: "10,000",
// "savings of 900".
[[nodiscard]] bool is_amount_of_something(const QuestionView& view, const StatedNumber& n);

// A span of time, no rate: "5 years".
[[nodiscard]] inline bool is_span(const StatedNumber& n) { return n.period != Period::None && !n.percent; }

// A span said to end now: "three years ago" says when something was done.
[[nodiscard]] inline bool says_how_long_ago(std::span<const QuestionToken> tokens, const StatedNumber& n) {
  return is_span(n) && word_at(tokens, n.position + 1 + n.after, "ago");
}

// The verbs that said each amount is paid or comes back ("costs", "brings in") are read with the
// flows they signed: the words before each amount, back to the value or sentence before it.
void consume_flow_verbs(ReaderState& state, std::initializer_list<const StatedNumber*> amounts);

// The flows from time 0: the outlay paid out, then what comes back at the end of each year.
void push_flows(ReaderState& state, std::size_t position, double out, const std::vector<double>& back);

// The flows from time 0: the outlay, then `in` at each of `periods` when `level`, else at the last.
void push_flows(ReaderState& state, std::size_t position, double out, double in, std::size_t periods, bool level);

// "costs 5,000 and returns 1,500 in each of years 1 to 4 and 2,000 in year 5": an outlay, then
// amounts each over a run of years, the runs following on from year 1 with no year left out.
// Whether the flows were so read.
[[nodiscard]] bool read_flows_by_years(ReaderState& state);  // flows_by_years.cpp

}  // namespace ov::ask
