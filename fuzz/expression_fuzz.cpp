// Feeds arbitrary bytes to the expression text reader and, when it reads them, to
// printing, expansion, the derivative and evaluation: no crash, no hang, bounded
// memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "sym/calculus.h"
#include "sym/evaluate.h"
#include "sym/print.h"
#include "symparse/parse_expression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ov;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto read = symparse::parse_expression(text);
  if (read.index()) {
    if (std::get<std::string>(read).empty()) __builtin_trap();  // every refusal says why
    return 0;
  }
  const sym::Expr& e = std::get<sym::Expr>(read);
  (void)sym::sym_to_string(e);
  (void)sym::sym_to_string(sym::sym_derivative(e, "x"));
  (void)sym::sym_evalf(e, sym::NoSymbols{});
  (void)sym::sym_numeric(e, sym::NoSymbols{});
  if (std::optional<sym::Expr> expanded = sym::sym_expand(e)) (void)sym::sym_to_string(*expanded);
  return 0;
}
