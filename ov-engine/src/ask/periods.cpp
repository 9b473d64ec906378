/*
 * Looks words and counts of time up in small constant tables. A word gives a period or a count per
 * year, a period gives its length in years, and period_with_count leads from a count back to a
 * period. No state is kept; what the tables lack yields None or an empty optional.
 */
#include "ask/periods.h"

#include <array>
#include <limits>
#include <string>
#include <utility>

namespace ov::ask {

Period period_of_word(std::string_view w) {
  static constexpr std::array<std::pair<std::string_view, Period>, 20> kWords = {{
      {"half-year", Period::HalfYear}, {"half-years", Period::HalfYear},
      {"year", Period::Year},     {"years", Period::Year},     {"yr", Period::Year},
      {"yrs", Period::Year},      {"month", Period::Month},    {"months", Period::Month},
      {"mo", Period::Month},      {"mos", Period::Month},      {"week", Period::Week},
      {"weeks", Period::Week},    {"wk", Period::Week},        {"wks", Period::Week},
      {"day", Period::Day},       {"days", Period::Day},       {"quarter", Period::Quarter},
      {"quarters", Period::Quarter}, {"qtr", Period::Quarter}, {"qtrs", Period::Quarter}}};
  // The comparison is exact, so the word must come in lower case and a half-year with its hyphen.
  for (const auto& [word, period] : kWords) {
    if (w == word) return period;
  }
  return Period::None;
}

bool names_the_present(std::string_view word) { return word == "now" || word == "today"; }

double years_in(Period period) {
  switch (period) {
    case Period::Year: return 1.0;
    case Period::Quarter: return 0.25;
    case Period::HalfYear: return 0.5;
    case Period::Month: return 1.0 / 12.0;
    case Period::Week: return 1.0 / 52.0;
    case Period::Day: return 1.0 / 365.0;
    case Period::None: break;
  }
  // None has no length, so a caller that divides by the result must rule out 0 first.
  return 0.0;
}

Period period_with_count(double per_year) {
  static constexpr std::array<std::pair<double, Period>, 6> kCounts = {{
      {1, Period::Year}, {2, Period::HalfYear}, {4, Period::Quarter}, {12, Period::Month}, {52, Period::Week},
      {365, Period::Day}}};
  // Exact equality suits whole counts: 12 gives Month, while 24, 26 and infinity from
  // count_per_year give None.
  for (const auto& [count, period] : kCounts) {
    if (count == per_year) return period;
  }
  return Period::None;
}

std::optional<double> count_per_year(std::string_view word) {
  std::string w;
  for (char c : word) {
    if (c != '-') w += c;
  }
  // Keys carry no hyphen, as the loop above drops them from the word: "semi-annually" is looked up
  // as "semiannually" and gives 2.
  static constexpr std::array<std::pair<std::string_view, double>, 15> kWords = {{
      {"annual", 1},       {"annually", 1},     {"yearly", 1},     {"semiannual", 2},
      {"semiannually", 2}, {"biannual", 2},     {"biannually", 2}, {"halfyearly", 2},
      {"quarterly", 4},    {"monthly", 12},     {"semimonthly", 24}, {"biweekly", 26},
      {"fortnightly", 26}, {"weekly", 52},      {"daily", 365}}};
  // Interest added all the time: no count of periods, more than any.
  if (w == "continuously" || w == "continuous") return std::numeric_limits<double>::infinity();
  for (const auto& [word, count] : kWords) {
    if (w == word) return count;
  }
  return std::nullopt;
}

}  // namespace ov::ask
