// How a stated number fits a scalar input of a capability: its unit against the input's
// kind, a percent against an input that takes rates, a span of time against an input that
// counts time, and the value the input takes from it.
#pragma once

#include "ask/reader_state.h"

namespace ov::ask {

// Whether the input takes a share, a rate or a percent: its meaning speaks of a decimal or
// a percent, or names a rate ("annual coupon rate", "standard deviation of asset 1"). "6%"
// is never an amount, a price or a count of years ("years to maturity (a whole number of
// coupon periods)").
[[nodiscard]] bool takes_percent(const ReaderTerms& terms, const InputSpec& input);

// The period in which the input counts a span of time written in `stated`: that one when
// it counts in it, or counts in several ("number of payments (years or months)" takes 240
// months and 20 quarters as they are), else the one it counts in ("time to expiry in
// years" takes 6 months as half a year); None when the input counts no time.
[[nodiscard]] Period counted_period(const ReaderTerms& terms, const InputSpec& input, Period stated);
// Whether the input counts time in any period: "term in years", "number of months".
[[nodiscard]] bool counts_time(const ReaderTerms& terms, const InputSpec& input);

// Whether the input is an amount for every period ("payment received every period",
// "amount paid at the start of each year"), which "100 a year" states.
[[nodiscard]] bool is_amount_per_period(const ReaderTerms& terms, const InputSpec& input);
// Whether a meaning speaks of each period: "payment per period", "made every month".
[[nodiscard]] bool says_each_period(const ReaderTerms& terms, std::string_view meaning);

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
[[nodiscard]] bool is_change_input(const ReaderTerms& terms, const InputSpec& input);

// The value the input takes from a number that fits it.
[[nodiscard]] InputValue number_value(const ReaderState& state, const StatedNumber& n,
                                      const InputSpec& input);

}  // namespace ov::ask
