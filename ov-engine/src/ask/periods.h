// Periods of time as questions write them: the period a word names ("years", "mo",
// "qtr"), its length in years, and the counts per year that words such as "monthly",
// "semiannually" or "twice a year" state.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ov::ask {

enum class Period : std::uint8_t { None, Year, Month, Week, Day, Quarter, HalfYear };

// The period a word names: "years", "yr", "mos", "qtr" ...; None for any other word.
[[nodiscard]] Period period_of_word(std::string_view word);

// 1 for a year, 1/2 for a half-year, 1/4 for a quarter, 1/12 for a month, 1/52 for a week,
// 1/365 for a day.
[[nodiscard]] double years_in(Period period);

// The period that comes `per_year` times a year: 12 a month; None when no period does.
[[nodiscard]] Period period_with_count(double per_year);

// "now" and "today": the present, against a value later or a time to come.
[[nodiscard]] bool names_the_present(std::string_view word);

// The count per year a lower-cased word states, its hyphens dropped: "monthly" 12,
// "semi-annually" 2, "biweekly" 26, "daily" 365; nothing for any other word.
[[nodiscard]] std::optional<double> count_per_year(std::string_view joined_word);

}  // namespace ov::ask
