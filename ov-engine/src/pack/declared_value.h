// What a procedure's input takes or its output gives, as the package declares it beside
// the value's "kind": its dimension, the time it is per, and for a frequency what happens
// that often. The question reader reads a value by these, not by the words of its meaning.
#pragma once

#include <optional>
#include <string_view>

namespace ov {

// "dimension". Of a vector or matrix, the dimension of its items.
enum class ValueDimension : unsigned char {
  undeclared,  // the package names none; only a leniently read package has it
  money,       // an amount: a principal, payment, price, cash flow, income, GDP
  rate,        // a rate over time, as a percent: interest, return, growth, volatility
  share,       // a fraction of a whole, not over time: a weight, probability, tax rate
  count,       // how many things or events: binomial steps, payments made so far
  position,    // which one of many: the payment number
  span,        // a length of time: years, periods, a term
  frequency,   // how many times a year
  quantity,    // units of a good: quantity demanded, output
  number,      // any other pure number: beta, an elasticity, a ratio, a duration
  choice,      // one of a choice input's words
  text,        // words given back, as a classification
};

// "period": the time the value is per.
enum class ValuePeriod : unsigned char {
  undeclared,  // as ValueDimension's
  year,        // per year; a span counted in years; a frequency
  period,      // per the capability's own period, one period for all its values that say so
  none,        // per no time: a stock, a price, a share, a pure number, a choice
  any,         // of a period that does not change the answer: a series' spacing, a ratio's data
};

// "counts": what a frequency counts the times of.
enum class FrequencyCounts : unsigned char {
  none,  // the value is no frequency
  compounding,
  payment,
  coupon,
  returns,  // "return", observations of returns ("return" is a C++ keyword)
};

// Whether reading a procedure may leave its values undeclared.
enum class ValueDeclarations : unsigned char {
  may_be_missing,  // a missing or unknown member reads as undeclared (counts: none)
  required,        // the package is refused, naming the procedure and the value
};

// The value of a member's text; nothing for a text outside the list, or for the empty text.
[[nodiscard]] std::optional<ValueDimension> parse_value_dimension(std::string_view text);
[[nodiscard]] std::optional<ValuePeriod> parse_value_period(std::string_view text);
[[nodiscard]] std::optional<FrequencyCounts> parse_frequency_counts(std::string_view text);

// The member's text of a value ("money", "year", "return"); the empty text for undeclared
// and for FrequencyCounts::none, which the package never writes.
[[nodiscard]] std::string_view value_dimension_name(ValueDimension dimension);
[[nodiscard]] std::string_view value_period_name(ValuePeriod period);
[[nodiscard]] std::string_view frequency_counts_name(FrequencyCounts counts);

}  // namespace ov
