// ov-sym: reads one expression text per line (or the one given as an argument) and
// prints one JSON line per expression:
//   {"str": "...", "expand": "...", "diff_x": "...", "evalf": 1.5 or null}
// ("expand": null and "expand_error": "why" for an expansion too large to form),
// or {"error": "the parser's message"}.
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "json/json.h"
#include "sym/calculus.h"
#include "sym/evaluate.h"
#include "sym/print.h"
#include "symparse/parse_expression.h"

namespace {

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
  sym::EvalfResult v = sym::sym_evalf(e, sym::NoSymbols{});
  out.set("evalf", v.index() ? json::Value() : json::Value::from_double(std::get<double>(v)));
  return json::write(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::cout << describe(argv[1]) << '\n';
    return 0;
  }
  std::string line;
  while (std::getline(std::cin, line)) std::cout << describe(line) << '\n';
  return 0;
}
