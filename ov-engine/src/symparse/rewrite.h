// The text rewrites that turn calculator notation into operator syntax, before
// tokenizing: special characters, powers of named functions, runs of variable
// letters, implicit multiplication.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ov::symparse {

// The 20 function names, in the order the power rewrite tries them (longest first). "Abs"
// is read because the printer writes it: sqrt(x^2) prints as Abs(x).
inline constexpr std::array<std::string_view, 20> kFunctionNames = {
    "arcsin", "arccos", "arctan", "sinh", "cosh", "tanh", "asin", "acos", "atan", "sqrt",
    "sin",    "cos",    "tan",    "sec",  "csc",  "cot",  "exp",  "log",  "Abs",  "ln"};

bool is_function_name(std::string_view name);

// "^" -> "**", "×" -> "*", "[" -> "(", ...; "π" -> "(pi)", so that "2πx" reads as 2*pi*x,
// not as the name "pix".
std::string replace_special_characters(std::string text);
// "sin**2(x)" -> "(sin(x))**2", at most four times.
std::string rewrite_function_powers(std::string text);
// "xy" -> "x*y", "x(" -> "x*(", "E(" -> "E*(".
std::string split_variable_runs(const std::string& text);
// "2x" -> "2*x", "(x+1)(x-1)" -> "(x+1)*(x-1)".
std::string insert_implicit_products(std::string text);

}  // namespace ov::symparse
