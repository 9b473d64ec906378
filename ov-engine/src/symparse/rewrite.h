// The text rewrites that turn calculator notation into operator syntax, before
// tokenizing: special characters, powers of named functions, runs of variable
// letters, implicit multiplication.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ov::symparse {

// The 19 function names, in the order the power rewrite tries them (longest first).
inline constexpr std::array<std::string_view, 19> kFunctionNames = {
    "arcsin", "arccos", "arctan", "sinh", "cosh", "tanh", "asin", "acos", "atan", "sqrt",
    "sin",    "cos",    "tan",    "sec",  "csc",  "cot",  "exp",  "log",  "ln"};

bool is_function_name(std::string_view name);

std::string replace_special_characters(std::string text);
// "sin**2(x)" -> "(sin(x))**2", at most four times.
std::string rewrite_function_powers(std::string text);
// "xy" -> "x*y", "x(" -> "x*(".
std::string split_variable_runs(const std::string& text);
// "2x" -> "2*x", "(x+1)(x-1)" -> "(x+1)*(x-1)".
std::string insert_implicit_products(std::string text);

}  // namespace ov::symparse
