// ov-sym: reads one expression text per line (or the one given as an argument) and
// prints one JSON line per expression:
//   {"str": "...", "expand": "...", "diff_x": "...", "evalf": 1.5, {"re": 0, "im": 1} or null}
// ("expand": null and "expand_error": "why" for an expansion too large to form; "evalf":
// null and "evalf_error": "why" for a value that cannot be told from zero), or
// {"error": "the parser's message"}.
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

constexpr const char* kUsage = R"usage(usage: ov-sym [EXPRESSION]
Reads an expression in x, y, z and t as a person types it ("2x^2 + 3x - 1", "sin²(x)",
"3(x+1)(x-1)") and prints one JSON line: the expression as "str", its expansion as
"expand", its derivative by x as "diff_x" and its value as "evalf" (a number,
{"re": ..., "im": ...} for a complex one, or null), or the reader's message as "error".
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
  if (const sym::SymEvalError* error = std::get_if<sym::SymEvalError>(&v);
      error && *error == sym::SymEvalError::IndistinguishableFromZero) {
    out.set("evalf_error", json::Value::from_string(sym::kIndistinguishableFromZero));
  }
  return json::write(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc > 1) {
    std::cout << describe(argv[1]) << '\n';
    return 0;
  }
  std::string line;
  while (std::getline(std::cin, line)) std::cout << describe(line) << '\n';
  return 0;
}
