// Builders for tests of the symbolic algebra: expressions read from text, printed
// back for comparison.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "sym/expr.h"
#include "sym/print.h"
#include "symparse/parse_expression.h"

namespace ov::sym::testing {

// The expression the text reads as; a test failure when it does not read.
inline Expr P(std::string_view text) {
  auto read = symparse::parse_expression(text);
  if (read.index()) {
    ADD_FAILURE() << "'" << text << "' does not read: " << std::get<std::string>(read);
    return Expr::nan();
  }
  return std::get<Expr>(read);
}

inline std::string str(const Expr& e) { return sym_to_string(e); }
inline Expr Q(long n, long d = 1) {
  Rational q(n, d);
  q.canonicalize();
  return Expr::number(q);
}
inline Expr X() { return Expr::symbol("x"); }
inline Expr Y() { return Expr::symbol("y"); }

}  // namespace ov::sym::testing
