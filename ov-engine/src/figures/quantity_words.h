// A quantity named in words. Meanings in the model package serve the question reader too:
// they may add the everyday words a question uses ("amount borrowed: the loan or mortgage
// amount"), the letter a textbook writes (", written K"), or a formula ("share of equity
// in the firm's value, E / V", "b = S_xy / S_xx"). Figure titles and axis labels name the
// quantity alone, in words.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ov::figures {

// The words of a meaning that name its quantity, e.g.
//   "amount borrowed: the loan, car loan or mortgage amount"      -> "amount borrowed"
//   "share of equity in the firm's value, E / V"                    -> "share of equity in the firm's value"
//   "modified duration = Macaulay / (1 + y/m)"                      -> "modified duration"
//   "payments per year (2 = semiannual default, 1 = annual)"       -> "payments per year"
//   "Durbin-Watson statistic (about 2: no first-order autocorrelation)" stays whole
// Empty when no words are left ("b = S_xy / S_xx", "-D_mod P dy").
[[nodiscard]] std::string quantity_wording(std::string_view meaning);

// What figures call a quantity: the words of its meaning, or, when the meaning has none,
// its symbol in words ("slope_std_error" -> "slope std error").
[[nodiscard]] std::string quantity_name(std::string_view meaning, std::string_view symbol);

// What figures call a declared input or output: the package's short label ("strike price")
// where it gives one, else quantity_name of its meaning.
[[nodiscard]] std::string declared_quantity_name(std::string_view label, std::string_view meaning,
                                                 std::string_view symbol);

// Why a label does not name its quantity in words ("a formula", "a symbol"), or nothing
// when it does. Bracketed words (a unit, a note) are allowed; a label that leaves a bracket
// open is cut, not worded, and gets nothing here.
[[nodiscard]] std::optional<std::string> wording_fault(std::string_view label);

// An opening bracket of the text that no bracket closes: "Durbin-Watson statistic (about 2".
[[nodiscard]] bool leaves_bracket_open(std::string_view text);

}  // namespace ov::figures
