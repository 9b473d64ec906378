// How figures read and state the values of an answer: numbers, complex numbers, short texts
// and number lists, the one-line description of a field, and series and field labels.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/figure_types.h"
#include "json/json.h"

namespace ov::figures {

// Every item a finite JSON number, or nothing; an empty list gives an empty list.
[[nodiscard]] std::optional<std::vector<double>> json_number_list(std::span<const json::Value> values);
// "yes" / "no" for a boolean, a string of 1 to 48 characters as it is.
[[nodiscard]] std::optional<std::string> short_value_text(const json::Value& value);
// A finite number as (x, 0), or an object with finite "re" and "im".
[[nodiscard]] std::optional<std::pair<double, double>> complex_from_json(const json::Value& value);
// "1.5 - 2i"; only the real part when the imaginary part is zero.
[[nodiscard]] std::string complex_text(double re, double im);
// 1 to 40 rows of one length, 1 to 40 finite numbers each.
[[nodiscard]] std::optional<std::vector<std::vector<double>>> matrix_rows(const json::Value& value);

// "npv = 1234 USD", "roots = 1 + 2i", "w = [0.25, 0.5, ...]", "ok = yes"; nothing otherwise.
[[nodiscard]] std::optional<std::string> describe_field(const FigureField& field);

// The field's meaning (its name when the meaning is empty, or the name itself).
[[nodiscard]] std::string field_label(std::span<const FigureField> fields, std::string_view name);
// Legend label: "Weights, entry 2 (USD)".
[[nodiscard]] std::string series_label(std::span<const FigureField> fields, const SeriesRef& ref);
// Axis label of a field: "Weights, entry 2 (USD)" with the label cut to 48 characters.
[[nodiscard]] std::string field_axis_label(std::span<const FigureField> fields, std::string_view name,
                                           std::optional<std::uint64_t> index = std::nullopt);
// Plain name: "w" or "w[2]".
[[nodiscard]] std::string series_name(const SeriesRef& ref);

}  // namespace ov::figures
