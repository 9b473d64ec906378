// Cutting texts that carry values: the value line over a figure ("elasticity = 1.174;
// classification = normal good") and the input values of a caption ("covariance = [[0.04,
// 0.006, 0.01], ...]"). A number is never cut: dots right after digits read as more digits.
// Outputs are dropped whole, a list loses whole items (rows of a matrix first) and keeps
// its brackets closed, and "..." stands where something was left out.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ov::figures {

// Whether a text ends in dots (or "…") right after a number or in place of a value:
// "elasticity = 1.174...", "x = [1.25, 1.2...", "coefficients =...". A cut between outputs,
// items or words ("npv = 12;  ...", "[1, 2, ...]", "the yield...") is not.
[[nodiscard]] bool cut_after_number(std::string_view text);

// A value as written in an input field, at most `limit` characters: a list or a matrix
// ("5, 5, 10" or "[[1, 2], [3, 4]]") cut between rows, else between items, its brackets
// closed ("[[0.04, 0.006, 0.01], ...]"); a number too long written with 4 significant
// digits; other text cut between words as shorten_at_words, never right after a number.
[[nodiscard]] std::string shorten_value_text(std::string_view text, std::size_t limit);

// The forms of a value line (outputs joined by ";  "), longest first, none of them cut
// inside a number: the whole line; its last outputs left out, ";  ..." in their place
// ("elasticity = 1.174;  ..."); the first output with its list cut between items
// ("coefficients = [1.25, ...]").
[[nodiscard]] std::vector<std::string> value_line_forms(std::string_view line);

// The first of value_line_forms for which `fits` holds; else the first output cut between
// words, never right after a number ("elasticity..."); empty when not even that fits.
[[nodiscard]] std::string fit_value_line(std::string_view line, const std::function<bool(std::string_view)>& fits);

}  // namespace ov::figures
