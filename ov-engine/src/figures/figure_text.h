// Text helpers for titles, captions, labels and coordinates of figures. Characters are
// Unicode scalar values, never bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov::figures {

// "&" -> "&amp;" first, then "<", ">" and the double quote; the apostrophe stays. Characters
// XML 1.0 forbids (controls other than tab, line feed and carriage return, U+FFFE, U+FFFF)
// are dropped so the document still parses, and bytes that are not UTF-8 become U+FFFD.
[[nodiscard]] std::string xml_escape(std::string_view text);

// At most `limit` characters: a longer text keeps its first limit - 3 characters, loses the
// blanks at their end, and gets "...". A cut inside brackets drops the bracketed part
// whole, and a note in brackets that ended the text goes without dots: "Rate (per year)"
// cut to 12 is "Rate".
[[nodiscard]] std::string shorten_text(std::string_view text, std::size_t limit);
// The same cut made at the end of a clause when that keeps at least half of the limit
// ("nominal annual interest rate, the APR, as a decimal" cut to 40 is "nominal annual
// interest rate, the APR"), else between words, no linking word left hanging
// ("Herfindahl-Hirschman index on the 0 to 10000 scale" cut to 34 is "Herfindahl-Hirschman
// index...").
[[nodiscard]] std::string shorten_at_words(std::string_view text, std::size_t limit);
// The same cut without trimming the blanks before "...".
[[nodiscard]] std::string truncate_chars(std::string_view text, std::size_t limit);
// A longer text becomes ".." and its last limit - 2 characters.
[[nodiscard]] std::string truncate_left(std::string_view text, std::size_t limit);

// The first character upper-cased (full mapping: "ß" gives "SS"), unless the text opens
// with a symbol, whose case is its own: "x, entry 5", "b = S_xy / S_xx", "mortality_rates".
[[nodiscard]] std::string capitalize_first(std::string_view text);
// "Net present value" -> "net present value"; "NPV of flows", "X" and "Rate2" stay.
[[nodiscard]] std::string lowercase_first_word(std::string_view text);
// "Rate (per year)" -> "Rate"; a text that does not end in a parenthesis stays.
[[nodiscard]] std::string strip_parenthetical(std::string_view text);
// "Rate (%)" -> "Rate": the same rule, but a leading " (" keeps the text whole.
[[nodiscard]] std::string label_without_unit(std::string_view text);

// A word that cannot end a name or a shortened label: "rate at which", "exponent of the".
[[nodiscard]] bool is_linking_word(std::string_view word);

// "The computed net present value", or "The spread, as computed" for a label with "the ".
[[nodiscard]] std::string computed_title(std::string_view label);

// A coordinate with exactly one decimal: 300 -> "300.0", -0.04 -> "-0.0".
[[nodiscard]] std::string fixed1(double x);
// A size in its shortest form: 14, 10.8.
[[nodiscard]] std::string short_number(double x);
// A number for titles, captions and labels: 4 significant digits (1234567 -> "1.235e+06"),
// more where those would read as a whole number the value is not (1.0000007 -> "1.000001").
[[nodiscard]] std::string sig4(double x);
// A value the user typed, with as many digits beyond 4 as it takes to read back as itself
// (49.999, not 50, which may be a refused bound), at most 12: 0.05, 49.999, 1.0001.
[[nodiscard]] std::string entered_number_text(double x);

// The values with 4 significant digits, or as many more (at most 12) as it takes for values
// that differ beyond rounding (1e-12 of their size) to read differently: 1105.2 and 1105.5
// are "1105.2" and "1105.5", not both "1105"; nothing for an absent value.
[[nodiscard]] std::vector<std::string> texts_told_apart(const std::vector<std::optional<double>>& values);

// Items as a reader lists them: "a", "a and b", "a, b and c".
[[nodiscard]] std::string listed_with_and(const std::vector<std::string>& items);

// Items at i * (size - 1) / (count - 1) for i < count, first and last kept.
[[nodiscard]] std::vector<double> pick_evenly(const std::vector<double>& values, std::size_t count);

}  // namespace ov::figures
