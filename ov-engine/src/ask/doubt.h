// A doubt about a reading of a question: its kind and the words it names. Its text, the
// lower-case clause without a final full stop that the outcome's message quotes, is made
// from those, so that a decision about doubts looks at kinds and words, never at texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ov::ask {

// The kinds in the order of the texts in reading.cpp, which also say what words each names.
enum class DoubtKind : std::uint8_t {
  // A value written after an input's name and "=".
  Expression,
  UnitNeeded,
  UnitOfNumber,
  GivenTwice,
  // Lists and numbers stated.
  PointsAsPairs,
  ListNotOfNumbers,
  ResultBefore,         // the words before a number name a result
  AmountEachPeriod,     // an amount each period where one sum is taken
  OnceAsEachPeriod,     // an amount said once taken as one paid every period
  SavedAsLent,          // an amount saved or invested taken as a sum borrowed
  IntervalsDiffer,      // payments and compounding at different intervals
  RateOfOtherPeriod,    // a rate for a period other than the payments'
  TermNotWhole,         // a term that is no whole number of payment periods
  TwoCountsPerYear,
  SeveralChoices,
  OptionalMentioned,    // a word of an optional input that is not read
  // What is asked, and words that the capability does not know.
  NoResultNamed,
  ResultUnsaid,         // the result is one of several alike that the question does not tell
  ForeignWord,
  LookAlike,            // nothing tells the capability from one that takes the same inputs
  WorthNow,
  WorthLater,
  DrawnFromNow,         // a sum payments are drawn from read as a value to reach later
  ValueNowAsLater,      // an amount said to be paid now read as a value later
  NeededLater,          // a sum needed later read as an amount each period
  MustPayNotEnd,        // what must be paid is asked, not a value at the end
  NoQuantityAsked,
  AskedInput,
  AskedSymbol,
  AskedWordForeign,
  DurationAsked,        // "how long" is asked, and the result is no span of time
  CountAsked,           // "how many" shares or units is asked, and the result is money or a rate
  Negation,
  UnreadWords,          // words the model gives a meaning to that the reading does not use
  TwoCounts,            // a word of how often that means either of two counts a year
  KindNotComputed,      // a kind of thing of the capability's group that it does not compute
  PeriodDisagrees,      // a value stated for a period its input is not for
  RatePeriodUnsaid,     // a rate with no period beside a span counted in periods of another length
  AsideDisagrees,       // a count in brackets that is not its span counted: "5 years (50 payments)"
  ListStartsLater,      // flows from now on whose first is said to fall later: "Year 1: 80, ..."
  // The formula capability reader's doubts and notes.
  SituationUnstated,
  AskedNotPart,
  WordingNotRead,
  ListOfValues,
  WordingSetsState,
  AskedNotNamed,
  // Numbers in words.
  NumeralNotWhole,  // a numeral no grammar of numbers reads whole: no part of it is a value
  // What is asked, written as a phrase the capability's texts do not hold: "Theil index".
  AskedPhraseForeign,
  // What is asked names one of the lists the capability takes together: "the IRR of project Y".
  AskedOfOneList,
  // The two ends of a move of one quantity placed into two inputs: "the reserve ratio rises from
  // 8% to 10%" read as a reserve ratio of 8% and a currency ratio of 10%.
  MoveSplit,
  // An amount said to be drawn out placed into an input of money paid in: "withdraw 2,000 a
  // month" read as the deposit of a savings plan.
  DrawnAsPaidIn,
  // An amount asked each period ("how much can I take out yearly") answered by a result that is
  // one sum, where the capability takes no amount each period either.
  SumAskedEachPeriod,
};

struct Doubt {
  DoubtKind kind;
  std::vector<std::string> words;  // in the order its text names them

  [[nodiscard]] std::string text() const;
  bool operator==(const Doubt&) const = default;
};

// Whether the doubt is about the wording of the question rather than one reading of it:
// every reading of the question shares it.
[[nodiscard]] bool is_about_the_wording(const Doubt& doubt);

// The doubts' texts, in order.
[[nodiscard]] std::vector<std::string> doubt_texts(const std::vector<Doubt>& doubts);

}  // namespace ov::ask
