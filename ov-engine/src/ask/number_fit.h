// How a stated number fits a scalar input of a capability: its unit against the input's
// kind, a percent against an input that takes rates, a span of time against an input that
// counts time, and the value the input takes from it.
#pragma once

#include "ask/reader_state.h"

namespace ov::ask {

// The period in which the input counts a span of time written in `stated`: that one when it
// counts in it or in several ("payments (years or months)" takes 240 months as they are),
// else the one it counts in ("time to expiry in years" takes 6 months as 0.5); None for none.
[[nodiscard]] Period counted_period(const InputWords& input, Period stated);
// Whether the input counts time in any period: "term in years", "number of months".
[[nodiscard]] bool counts_time(const InputWords& input);

// The period of a rate: "5%/yr", "1% per month", "0.5% a month"; None for other numbers.
[[nodiscard]] Period rate_period(const StatedNumber& n);

// Whether the number may fill the input at all.
[[nodiscard]] bool fits_number(const ReaderState& state, const StatedNumber& n, const InputSpec& input);

// Whether the number is a span of time: "6 months", "a one-year"; not "5% a year".
[[nodiscard]] bool is_time_span(const StatedNumber& n);

// Whether the written period alone points the number at the input: "6 months" at a count of time.
[[nodiscard]] bool period_points_at(const ReaderState& state, const StatedNumber& n,
                                    const InputSpec& input);

// Whether the input is a rate of growth: "growth rate", "dividend growth".
[[nodiscard]] bool takes_growth(const ReaderState& state, const InputWords& words);

// Whether the number's word of change has the input's own name for its subject: "inflation
// rises by 4%" changes the inflation rate, where "prices rise 4%" are an inflation of 4%.
[[nodiscard]] bool changes_its_own_input(const ReaderState& state, const StatedNumber& n, const InputWords& words);

// The stated number x counted in the input's own period, rounded once: 6 months in years is 0.5.
[[nodiscard]] double number_in_input_period(const ReaderState& state, const StatedNumber& n, double x,
                                            const InputWords& input);

// The value the input takes from a number that fits it.
[[nodiscard]] InputValue number_value(const ReaderState& state, const StatedNumber& n,
                                      const InputSpec& input);

// The payments a year the reading settled ("monthly payments" gives 12), else the default count.
[[nodiscard]] std::optional<double> settled_payments_per_year(const ReaderState& state);

// The number a value holds, whole or not; nothing for a text or a list.
[[nodiscard]] std::optional<double> numeric_value(const InputValue& value);
// The input's declared default where it is a number.
[[nodiscard]] std::optional<double> numeric_default(const InputSpec& input);

}  // namespace ov::ask
