// math.<name>(x) by function name. Shared checks on top, one line per function in
// the name table at the bottom. Elementary functions are the C library's.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "num/exact.h"
#include "py/convert.h"
#include "py/exact_cells.h"
#include "pymath/int_of_double.h"
#include "pymath/math.h"

namespace ov::py {

namespace {

using MathResult = PyResult<PyValue>;

PyError domain_error() { return value_error("math domain error"); }

MathResult real(double r) { return PyValue::from_float(r); }
MathResult truth(bool b) { return PyValue::from_bool(b); }

// exp, expm1, sinh, cosh: from a finite argument a NaN is a domain error and an
// infinity an Overflow; from NaN or an infinity the value stands (exp(-inf) is 0).
MathResult growth_checked(double x, double r) {
  if (std::isfinite(x)) {
    if (std::isnan(r)) return domain_error();
    if (std::isinf(r)) return overflow_error();
  }
  return real(r);
}

MathResult kernel_result(KernelResult k) {
  switch (k.fault) {
    case MathFault::None: return real(k.value);
    case MathFault::Domain: return domain_error();
    case MathFault::Overflow: return overflow_error();
  }
  return real(k.value);
}

// ---- Big-integer logarithms: log(x) = log(m) + n log(2) with x = m 2^n ----

enum class LogBase : uint8_t { Natural, Two, Ten };

double log_of(LogBase base, double x) {
  switch (base) {
    case LogBase::Natural: return std::log(x);
    case LogBase::Two: return std::log2(x);
    case LogBase::Ten: return std::log10(x);
  }
  return std::log(x);
}

double log_of_two(LogBase base) {
  switch (base) {
    case LogBase::Natural: return std::log(2.0);
    case LogBase::Two: return 1.0;
    case LogBase::Ten: return 0.3010299956639812;
  }
  return std::log(2.0);
}

MathResult log_double(LogBase base, double x) {
  if (x <= 0.0) return domain_error();  // NaN passes and gives NaN
  return real(log_of(base, x));
}

// Only for a big int that has no finite double (2^1024 and beyond, after rounding).
MathResult log_of_huge_int(LogBase base, const num::BigInt& x) {
  if (sgn(x) < 0) return domain_error();
  auto n = static_cast<int64_t>(mpz_sizeinbase(x.get_mpz_t(), 2));
  num::BigInt scale = 1;
  scale <<= static_cast<mp_bitcnt_t>(n);
  double m = num::nearest_double(x, scale);  // 0.5 <= m <= 1
  if (m == 1.0) {
    m = 0.5;
    ++n;
  }
  return real(log_of(base, m) + static_cast<double>(n) * log_of_two(base));
}

std::optional<LogBase> log_base_of(std::string_view name) {
  if (name == "log") return LogBase::Natural;
  if (name == "log2") return LogBase::Two;
  if (name == "log10") return LogBase::Ten;
  return std::nullopt;
}

// ---- Integer parts ----

bool is_integer_part(std::string_view name) {
  return name == "floor" || name == "ceil" || name == "trunc";
}

num::BigInt exact_integer_part(std::string_view name, const num::Rational& q) {
  if (name == "floor") return num::floor(q);
  if (name == "ceil") return num::ceil(q);
  return num::trunc(q);
}

// ---- The functions of one double ----

struct MathFunction {
  std::string_view name;
  MathResult (*apply)(double x);
};

// Sorted by name for the binary search.
constexpr MathFunction kFunctions[] = {
    {"acos", [](double x) { return !(std::fabs(x) <= 1.0) ? domain_error() : real(std::acos(x)); }},
    {"acosh", [](double x) { return x < 1.0 ? domain_error() : real(std::acosh(x)); }},
    {"asin", [](double x) { return !(std::fabs(x) <= 1.0) ? domain_error() : real(std::asin(x)); }},
    {"asinh", [](double x) { return real(std::asinh(x)); }},
    {"atan", [](double x) { return real(std::atan(x)); }},
    {"atanh", [](double x) { return std::fabs(x) >= 1.0 ? domain_error() : real(std::atanh(x)); }},
    {"ceil", [](double x) { return int_of_whole_double(std::ceil(x)); }},
    {"cos", [](double x) { return std::isinf(x) ? domain_error() : real(std::cos(x)); }},
    {"cosh", [](double x) { return growth_checked(x, std::cosh(x)); }},
    {"degrees", [](double x) { return real(x * 57.29577951308232); }},  // 180/pi
    {"erf", [](double x) { return real(std::erf(x)); }},
    {"erfc", [](double x) { return real(std::erfc(x)); }},
    {"exp", [](double x) { return growth_checked(x, std::exp(x)); }},
    {"expm1", [](double x) { return growth_checked(x, std::expm1(x)); }},
    {"fabs", [](double x) { return real(std::fabs(x)); }},
    {"floor", [](double x) { return int_of_whole_double(std::floor(x)); }},
    {"gamma", [](double x) { return kernel_result(gamma_f64(x)); }},
    {"isfinite", [](double x) { return truth(std::isfinite(x)); }},
    {"isinf", [](double x) { return truth(std::isinf(x)); }},
    {"isnan", [](double x) { return truth(std::isnan(x)); }},
    {"lgamma", [](double x) { return kernel_result(lgamma_f64(x)); }},
    {"log", [](double x) { return log_double(LogBase::Natural, x); }},
    {"log10", [](double x) { return log_double(LogBase::Ten, x); }},
    {"log1p", [](double x) { return x <= -1.0 ? domain_error() : real(std::log1p(x)); }},
    {"log2", [](double x) { return log_double(LogBase::Two, x); }},
    {"radians", [](double x) { return real(x * 0.017453292519943295); }},  // pi/180
    {"sin", [](double x) { return std::isinf(x) ? domain_error() : real(std::sin(x)); }},
    {"sinh", [](double x) { return growth_checked(x, std::sinh(x)); }},
    {"sqrt", [](double x) { return x < 0.0 ? domain_error() : real(std::sqrt(x)); }},
    {"tan", [](double x) { return std::isinf(x) ? domain_error() : real(std::tan(x)); }},
    {"tanh", [](double x) { return real(std::tanh(x)); }},
    {"trunc", [](double x) { return int_of_whole_double(std::trunc(x)); }},
};

constexpr bool by_name(const MathFunction& a, const MathFunction& b) { return a.name < b.name; }
static_assert(std::is_sorted(std::begin(kFunctions), std::end(kFunctions), by_name));
static_assert(std::size(kFunctions) == 32);

const MathFunction* find_function(std::string_view name) {
  const MathFunction* it = std::lower_bound(
      std::begin(kFunctions), std::end(kFunctions), name,
      [](const MathFunction& f, std::string_view n) { return f.name < n; });
  if (it == std::end(kFunctions) || it->name != name) return nullptr;
  return it;
}

}  // namespace

MathResult math_call(std::string_view name, const PyValue& arg) {
  // Exact arguments keep their value where the function allows it.
  switch (arg.tag()) {
    case PyValueTag::Int:
    case PyValueTag::BigInt:
      if (is_integer_part(name)) return arg;
      if (arg.is(PyValueTag::BigInt)) {
        if (std::optional<LogBase> base = log_base_of(name)) {
          PyResult<double> x = value_to_f64(arg);
          if (x.ok()) return log_double(*base, x.value());
          return log_of_huge_int(*base, bigint_of(arg));
        }
      }
      break;
    case PyValueTag::Fraction:
      if (is_integer_part(name)) return normalize_bigint(exact_integer_part(name, fraction_of(arg)));
      break;
    default: break;
  }
  // The argument is converted before the name is looked at, so a bad argument is
  // reported even for an unknown name.
  PY_TRY(double x, value_to_f64(arg));
  const MathFunction* f = find_function(name);
  if (f == nullptr) return unsupported_error("math." + std::string(name));
  return f->apply(x);
}

}  // namespace ov::py
