// ov-sym: reads one expression text per line (or the one given as an argument) and
// prints one JSON line per expression:
//   {"str": "...", "expand": "...", "diff_x": "...", "evalf": 1.5, {"re": 0, "im": 1} or null}
// ("expand": null and "expand_error": "why" for an expansion too large to form; "evalf":
// null and "evalf_error": "why" for a value it cannot give: too large, undefined, infinite,
// not told from zero, or one that depends on symbols), or {"error": "the parser's message"}.
// -V or --version prints the version line; any other argument that begins with "--" is no
// expression and is refused.
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "json/json.h"
#include "sym/calculus.h"
#include "sym/evaluate.h"
#include "sym/print.h"
#include "symparse/parse_expression.h"

namespace {

constexpr const char* kVersion = "ov-sym " OV_VERSION "\n";

constexpr const char* kUsage = R"usage(usage: ov-sym [-V | --version | -h | --help | EXPRESSION]
Reads an expression in x, y, z and t as a person types it ("2x^2 + 3x - 1", "sin²(x)",
"3(x+1)(x-1)") and prints one JSON line: the expression as "str", its expansion as
"expand", its derivative by x as "diff_x" and its value as "evalf" (a number,
{"re": ..., "im": ...} for a complex one, or null with the reason as "evalf_error"), or
the reader's message as "error".
Without an argument it reads one expression per line from standard input.
)usage";

ov::json::Value value_json(const ov::sym::EvalfValue& v) {
  using namespace ov;
  if (const double* d = std::get_if<double>(&v)) return json::Value::from_double(*d);
  if (const sym::ComplexValue* z = std::get_if<sym::ComplexValue>(&v)) {
    json::Value out = json::Value::object();
    out.set("re", json::Value::from_double(z->re));
    out.set("im", json::Value::from_double(z->im));
    return out;
  }
  return json::Value();
}

// Why an expression has no value to print, in the reader's words; nothing when it has one.
std::optional<std::string> missing_value_reason(const ov::sym::Expr& e, const ov::sym::EvalfValue& v) {
  using namespace ov::sym;
  const SymEvalError* error = std::get_if<SymEvalError>(&v);
  if (!error) return std::nullopt;
  if (*error == SymEvalError::IndistinguishableFromZero) return kIndistinguishableFromZero;
  if (!has_no_symbols(e)) return "the value depends on the symbols in the expression";
  // The evaluation that lets infinities through tells an overflow from a pole.
  const NumericValue lenient = sym_numeric_with_complex(e, NoSymbols{});
  const auto infinite = [](double x) { return std::isinf(x); };
  if (const double* d = std::get_if<double>(&lenient); d && infinite(*d)) return "the value is too large";
  if (const ComplexValue* z = std::get_if<ComplexValue>(&lenient); z && (infinite(z->re) || infinite(z->im))) {
    return "the value is too large";
  }
  if (const NumericError* why = std::get_if<NumericError>(&lenient); why && *why == NumericError::DivideByZero) {
    return "the value is infinite: the expression divides by zero";
  }
  return "the value is undefined";
}

std::string describe(std::string_view text) {
  using namespace ov;
  json::Value out = json::Value::object();
  auto read = symparse::parse_expression(text);
  if (read.index()) {
    out.set("error", json::Value::from_string(std::get<std::string>(read)));
    return json::write(out);
  }
  const sym::Expr& e = std::get<sym::Expr>(read);
  out.set("str", json::Value::from_string(sym::sym_to_string(e)));
  if (std::optional<sym::Expr> expanded = sym::sym_expand(e)) {
    out.set("expand", json::Value::from_string(sym::sym_to_string(*expanded)));
  } else {
    out.set("expand", json::Value());
    out.set("expand_error", json::Value::from_string(sym::kExpandRefused));
  }
  out.set("diff_x", json::Value::from_string(sym::sym_to_string(sym::sym_derivative(e, "x"))));
  const sym::EvalfValue v = sym::sym_evalf_with_complex(e, sym::NoSymbols{});
  out.set("evalf", value_json(v));
  if (std::optional<std::string> why = missing_value_reason(e, v)) {
    out.set("evalf_error", json::Value::from_string(*why));
  }
  return json::write(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (first == "--version" || first == "-V") {
    std::cout << kVersion;
    return 0;
  }
  if (first.starts_with("--")) {
    std::cerr << "ov-sym: unknown option " << first << "\n" << kUsage;
    return 2;
  }
  if (argc > 1) {
    std::cout << describe(argv[1]) << '\n';
    return 0;
  }
  std::string line;
  while (std::getline(std::cin, line)) std::cout << describe(line) << '\n';
  return 0;
}
