/*
 * Translates declaration enumerators to package texts and back through one table per enum. Parsing
 * searches a table and casts the matching index; naming indexes the same table directly, so both
 * directions agree as long as table order follows enumerator order.
 */
#include "pack/declared_value.h"

#include <array>
#include <cstddef>

namespace ov {

namespace {

// The package's texts, indexed by the enumerators; the first (undeclared, none) has none.
constexpr std::array<std::string_view, 12> kDimensionNames = {
    "",         "money",     "rate",     "share",  "count",  "position",
    "span",     "frequency", "quantity", "number", "choice", "text"};
constexpr std::array<std::string_view, 5> kPeriodNames = {"", "year", "period", "none", "any"};
constexpr std::array<std::string_view, 5> kCountsNames = {"", "compounding", "payment", "coupon",
                                                          "return"};

// These check sizes, not order: two swapped names would still compile. An enumerator appended
// after the last one needs a table entry and must replace the one named here.
static_assert(kDimensionNames.size() == static_cast<std::size_t>(ValueDimension::text) + 1);
static_assert(kPeriodNames.size() == static_cast<std::size_t>(ValuePeriod::any) + 1);
static_assert(kCountsNames.size() == static_cast<std::size_t>(FrequencyCounts::returns) + 1);

template <class Enum, std::size_t N>
std::optional<Enum> parse_name(const std::array<std::string_view, N>& names,
                               std::string_view text) {
  // Starts at 1 so that the empty text gives nullopt rather than the first enumerator; "rate"
  // matches at 2, ValueDimension::rate.
  for (std::size_t i = 1; i < N; ++i) {
    if (names[i] == text) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ValueDimension> parse_value_dimension(std::string_view text) {
  return parse_name<ValueDimension>(kDimensionNames, text);
}

std::optional<ValuePeriod> parse_value_period(std::string_view text) {
  return parse_name<ValuePeriod>(kPeriodNames, text);
}

std::optional<FrequencyCounts> parse_frequency_counts(std::string_view text) {
  return parse_name<FrequencyCounts>(kCountsNames, text);
}

std::string_view value_dimension_name(ValueDimension dimension) {
  // The index is unchecked, so the value must be a declared enumerator. The view points to a
  // literal and stays valid.
  return kDimensionNames[static_cast<std::size_t>(dimension)];
}

std::string_view value_period_name(ValuePeriod period) {
  return kPeriodNames[static_cast<std::size_t>(period)];
}

std::string_view frequency_counts_name(FrequencyCounts counts) {
  return kCountsNames[static_cast<std::size_t>(counts)];
}

}  // namespace ov
