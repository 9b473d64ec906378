// What makes typed expression text unreadable, named by its first offending character, as
// the tail of the reader's "cannot read the expression" message: a byte that is not UTF-8,
// a space that is not a plain blank, a character that no expression holds ("÷", "√", "∞",
// full-width signs, a zero-width space).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ov::symparse {

// A byte that is not UTF-8, or a space that looks like a blank but is not one (U+00A0,
// U+2009): text with either is refused before it is read.
std::optional<std::string> encoding_or_space_problem(std::string_view text);

// The first character that cannot stand anywhere in an expression, in text that failed to
// tokenize; nothing when every character could (the fault is in their order).
std::optional<std::string> foreign_character(std::string_view text);

}  // namespace ov::symparse
