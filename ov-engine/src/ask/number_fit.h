// How a stated number fits a scalar input of a capability: its unit against the input's
// kind, a percent against an input that takes rates, a span of time against an input that
// counts time, and the value the input takes from it.
#pragma once

#include "ask/periods.h"
#include "ask/reader_state.h"

namespace ov::ask {

// Whether the input takes a share, a rate or a percent: its meaning speaks of a decimal or
// a percent, or names a rate ("annual coupon rate", "standard deviation of asset 1"). "6%"
// is never an amount, a price or a count of years ("years to maturity (a whole number of
// coupon periods)").
[[nodiscard]] bool takes_percent(const InputSpec& input);

// The period in which the input counts a span of time written in `stated`: that one when
// it counts in it, or counts in several ("number of payments (years or months)" takes 240
// months and 20 quarters as they are), else the one it counts in ("time to expiry in
// years" takes 6 months as half a year); None when the input counts no time.
[[nodiscard]] Period counted_period(const InputSpec& input, Period stated);

// Whether the input is an amount for every period ("payment received every period",
// "amount paid at the start of each year"), which "100 a year" states.
[[nodiscard]] bool is_amount_per_period(const InputSpec& input);
// Whether a meaning speaks of each period: "payment per period", "made every month".
[[nodiscard]] bool says_each_period(std::string_view meaning);

// The period of a rate: "5%/yr", "1% per month", "0.5% a month"; None for other numbers.
[[nodiscard]] Period rate_period(const StatedNumber& n);
// Whether an input is a rate for each period, whatever its length: "interest rate per
// period as a decimal".
[[nodiscard]] bool is_rate_per_any_period(const InputSpec& input);
// Whether the input counts periods of whatever length: "number of periods (years)",
// "number of payments (years or months)".
[[nodiscard]] bool counts_periods(const InputSpec& input);

// Whether the input has to do with time: a rate for a period, a span, a count per year or an
// amount each period. A capability none of whose inputs does is indifferent to how often
// things happen ("the monthly fee rose from 40 to 50").
[[nodiscard]] bool works_in_time(const InputSpec& input);

// Whether the input picks one of many by its number: "which payment to split".
[[nodiscard]] bool picks_one(const InputSpec& input);

// Whether the number may fill the input at all.
[[nodiscard]] bool fits_number(const ReaderState& state, const StatedNumber& n, const InputSpec& input);

// Whether the number is a span of time: "6 months", "a one-year"; not "5% a year".
[[nodiscard]] bool is_time_span(const StatedNumber& n);

// Whether the written period alone points the number at the input: a span of time at an
// input that counts time, an amount per period at an amount per period.
[[nodiscard]] bool period_points_at(const ReaderState& state, const StatedNumber& n,
                                    const InputSpec& input);

// Whether the input is a change of a quantity ("change in the yield"), which a number
// written as a change states.
[[nodiscard]] bool is_change_input(const InputSpec& input);

// Whether the number counts the payments of a first span: "in the first 2 years" of monthly
// payments are 24 payments made.
[[nodiscard]] bool counts_payments_in_first_span(const ReaderState& state, const StatedNumber& n,
                                                 const InputSpec& input);

// The value the input takes from a number that fits it.
[[nodiscard]] InputValue number_value(const ReaderState& state, const StatedNumber& n,
                                      const InputSpec& input);

}  // namespace ov::ask
