// The evaluators' check at high precision: values that doubles lose to a cancellation or
// to rounding onto a pole, and real values reached through complex ones.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "num/number_text.h"
#include "sym/evaluate.h"
#include "sym_test_support.h"

namespace ov::sym {
namespace {

using testing::P;

std::string real(double d) { return "real " + num::float_repr(d); }
std::string complex(double re, double im) {
  return "complex " + num::float_repr(re) + " " + num::float_repr(im);
}

std::string show(const EvalfValue& v) {
  if (const double* d = std::get_if<double>(&v)) return real(*d);
  if (const ComplexValue* z = std::get_if<ComplexValue>(&v)) return complex(z->re, z->im);
  switch (std::get<SymEvalError>(v)) {
    case SymEvalError::NotFiniteReal: return "NotFiniteReal";
    case SymEvalError::Domain: return "Domain";
    case SymEvalError::IndistinguishableFromZero: return "IndistinguishableFromZero";
  }
  return "?";
}

// Expected values are the doubles nearest the exact ones, from sympy 1.11 (Debian's
// python3-sympy):
//   /usr/bin/python3 -c 'from sympy import *; e = sympify(TEXT, rational=True);
//                        print(repr(float(N(e, 60))))'
// The doubles lose these: their difference is 0.0, or rounding itself, or a pole.
TEST(SymCheckedValue, CancellationsAreEvaluatedAtHigherPrecision) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"(pi - 884279719003555/281474976710656)*10**16", 1.224646799147353},
      {"(sqrt(2) - 6369051672525773/4503599627370496)*10**17", -9.667293313452912},
      {"sin(pi + 1/10**17)", -1e-17},  // the double argument is pi's own double
      {"log(pi - 884279719003555/281474976710656)", -36.63870901270898},  // log(0.0)
      {"1/(pi - 884279719003555/281474976710656)", 8165619676597685.0},   // 1/0.0
      {"sqrt(6) - sqrt(2)*sqrt(3)", 0.0},  // exactly 0; the doubles leave -4.4e-16
      {"sqrt(2)*sqrt(5) - sqrt(10)", 0.0},
      {"exp(-1000)", 0.0},  // far below the doubles: 0.0 is its nearest double
  };
  for (const Case& c : cases) {
    const Expr e = P(c.text);
    EXPECT_EQ(show(sym_evalf_with_complex(e, NoSymbols{})), real(c.value)) << c.text;
    const EvalfResult strict = sym_evalf(e, NoSymbols{});
    ASSERT_EQ(strict.index(), 0u) << c.text;
    EXPECT_EQ(std::get<double>(strict), c.value) << c.text;
    const NumericResult lenient = sym_numeric(e, NoSymbols{});
    ASSERT_EQ(lenient.index(), 0u) << c.text;
    EXPECT_EQ(std::get<double>(lenient), c.value) << c.text;
  }
}

// A double that agrees with the checked value stays bit for bit what it was, and a value
// within its bound of 0 at every precision tried has no digit to give.
TEST(SymCheckedValue, KeepsGoodDoublesAndAdmitsUnknownZeros) {
  const EvalfResult sum = sym_evalf(P("sin(1) + cos(1)"), NoSymbols{});
  ASSERT_EQ(sum.index(), 0u);
  EXPECT_EQ(std::get<double>(sum), std::sin(1.0) + std::cos(1.0));
  const NumericResult power = sym_numeric(P("(sin(1) - 2)**64"), NoSymbols{});
  ASSERT_EQ(power.index(), 0u);
  EXPECT_EQ(std::get<double>(power), powi(std::sin(1.0) - 2, 64));
  // sqrt(2)*sqrt(5) - sqrt(10) is 0 and its doubles are 0.0 too; its 64th root is within
  // (2^-p)^(1/64) of 0 at p bits, a bound no precision up to the limit brings below the
  // doubles' smallest
  const Expr root = P("(sqrt(2)*sqrt(5) - sqrt(10))**(1/64)");
  EXPECT_EQ(show(sym_evalf_with_complex(root, NoSymbols{})), "IndistinguishableFromZero");
  const NumericResult lenient = sym_numeric(root, NoSymbols{});
  ASSERT_EQ(lenient.index(), 1u);
  EXPECT_EQ(std::get<NumericError>(lenient), NumericError::IndistinguishableFromZero);
}

// Same generator as above; the complex values are sympy's, on the branches it takes
// (asin(8) = pi/2 - 2.77i, acos(2) = 1.32i):
//   /usr/bin/python3 -c 'from sympy import *; z = N(sympify(TEXT, rational=True), 60);
//                        print([float(p) for p in z.as_real_imag()])'
TEST(SymCheckedValue, RealValuesThroughComplexOnes) {
  struct Case {
    const char* text;
    double re, im;
  };
  const Case cases[] = {
      {"csc(asin(-8))", -0.125, 0},
      {"acos(2)**2", -1.7343781022726361, 0},
      {"sin(asin(3))", 3.0, 0},
      {"sqrt(-4)*sqrt(-9)", -6.0, 0},
      {"asin(2) + acos(2)", 1.5707963267948966, 0},
      {"exp(pi*sqrt(-1))", -1.0, 0},
      {"cos(acos(5)/3)", 1.3064439323587724, 0},
      {"(-8)**(1/3)", 1.0, 1.7320508075688772},
      {"log(-1)", 0.0, 3.141592653589793},
      {"acos(2)", 0.0, 1.3169578969248168},
      {"asin(-8)", -1.5707963267948966, 2.7686593833135738},
      {"asin(8)", 1.5707963267948966, -2.7686593833135738},
      {"log(-2) + log(-3)", 1.791759469228055, 6.283185307179586},
      {"(-2)**sqrt(2)", -0.709608865301661, -2.568939189549123},
      {"sec(asin(4))", 0.0, -0.25819888974716115},  // a real part of 0 within its bound
      {"tanh(log(-1))", 0.0, 0},                     // tanh(pi i), a zero of tanh
  };
  for (const Case& c : cases) {
    const Expr e = P(c.text);
    const bool is_real = c.im == 0;
    EXPECT_EQ(show(sym_evalf_with_complex(e, NoSymbols{})),
              is_real ? real(c.re) : complex(c.re, c.im))
        << c.text;
    const EvalfResult strict = sym_evalf(e, NoSymbols{});
    const NumericValue lenient = sym_numeric_with_complex(e, NoSymbols{});
    if (is_real) {
      ASSERT_EQ(strict.index(), 0u) << c.text;
      EXPECT_EQ(std::get<double>(strict), c.re) << c.text;
      ASSERT_EQ(lenient.index(), 0u) << c.text;
      EXPECT_EQ(std::get<double>(lenient), c.re) << c.text;
    } else {
      EXPECT_EQ(strict, EvalfResult(SymEvalError::Domain)) << c.text;
      ASSERT_EQ(lenient.index(), 1u) << c.text;
      EXPECT_EQ(std::get<ComplexValue>(lenient).re, c.re) << c.text;
      EXPECT_EQ(std::get<ComplexValue>(lenient).im, c.im) << c.text;
    }
  }
}

// Arguments within a double's rounding of a domain's edge, on either side (values from
// the same generator).
TEST(SymCheckedValue, DomainDecidedAtHighPrecision) {
  // 1 + 10^-17 is 1.0 as a double, so asin of it looks real: it is pi/2 - 4.47e-9 i
  EXPECT_EQ(show(sym_evalf_with_complex(P("asin(1 + 1/10**17)"), NoSymbols{})),
            complex(1.5707963267948966, -4.4721359549995795e-09));
  // and below 1 by as little, acos of it is no 0.0
  EXPECT_EQ(show(sym_evalf_with_complex(P("acos(1 - 1/10**17)"), NoSymbols{})),
            real(4.4721359549995795e-09));
  // what has no value at any precision keeps its error
  EXPECT_EQ(show(sym_evalf_with_complex(P("x**(1/2)"), NoSymbols{})), "NotFiniteReal");
  EXPECT_EQ(show(sym_evalf_with_complex(P("exp(1000)"), NoSymbols{})), "NotFiniteReal");
}

}  // namespace
}  // namespace ov::sym
