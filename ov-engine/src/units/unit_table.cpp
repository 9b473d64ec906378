/*
 * Turns one unit word into a factor to base units, an additive offset and a vector of
 * base-dimension exponents. Two constant tables are scanned first by exact, case-sensitive
 * comparison; a word in neither is split after its first code point into a prefix and a symbol
 * that allows one. The whole-word tables come first, so an entry added to either overrides a
 * prefixed reading of the same text. Each successful path ends in make_word, which widens the
 * small whole-number exponents to UnitExponent fractions.
 */
#include "units/unit_table.h"

#include <array>
#include <cstdint>

#include "unicode/unicode.h"

namespace ov::units {

namespace {

// Whole-number exponents of kg, m, s, A, K, mol, cd, rad.
using SmallDims = std::array<std::int8_t, kBaseDimensionCount>;

struct SymbolEntry {
  std::string_view symbol;
  SmallDims dims;
  // Size of one such unit in base units. Mass is counted in kg, so "g" carries 0.001 and "t" 1000.
  double factor;
  // Consulted only once a prefix has been split off, never for a word matched as written. False on
  // "kg" is what turns "kkg" away.
  bool takes_prefix;
};

//                                 kg  m  s  A  K mol cd rad
constexpr SmallDims kNone        {0, 0, 0, 0, 0, 0, 0, 0};
constexpr SmallDims kMass        {1, 0, 0, 0, 0, 0, 0, 0};
constexpr SmallDims kLength      {0, 1, 0, 0, 0, 0, 0, 0};
constexpr SmallDims kTime        {0, 0, 1, 0, 0, 0, 0, 0};
constexpr SmallDims kCurrent     {0, 0, 0, 1, 0, 0, 0, 0};
constexpr SmallDims kTemperature {0, 0, 0, 0, 1, 0, 0, 0};
constexpr SmallDims kAmount      {0, 0, 0, 0, 0, 1, 0, 0};
constexpr SmallDims kLuminosity  {0, 0, 0, 0, 0, 0, 1, 0};
constexpr SmallDims kAngle       {0, 0, 0, 0, 0, 0, 0, 1};
constexpr SmallDims kVolume      {0, 3, 0, 0, 0, 0, 0, 0};
constexpr SmallDims kFrequency   {0, 0, -1, 0, 0, 0, 0, 0};
constexpr SmallDims kSpeed       {0, 1, -1, 0, 0, 0, 0, 0};
// rad is a base dimension here, so rpm (rad/s) and Hz (1/s) do not compare equal.
constexpr SmallDims kAngularRate {0, 0, -1, 0, 0, 0, 0, 1};
constexpr SmallDims kForce       {1, 1, -2, 0, 0, 0, 0, 0};
constexpr SmallDims kPressure    {1, -1, -2, 0, 0, 0, 0, 0};
constexpr SmallDims kEnergy      {1, 2, -2, 0, 0, 0, 0, 0};
constexpr SmallDims kPower       {1, 2, -3, 0, 0, 0, 0, 0};
constexpr SmallDims kCharge      {0, 0, 1, 1, 0, 0, 0, 0};
constexpr SmallDims kVoltage     {1, 2, -3, -1, 0, 0, 0, 0};
constexpr SmallDims kResistance  {1, 2, -3, -2, 0, 0, 0, 0};
constexpr SmallDims kConductance {-1, -2, 3, 2, 0, 0, 0, 0};
// C/V: over kg, m, s, A, {0, 0, 1, 1} minus {1, 2, -3, -1} gives {-1, -2, 4, 2}.
constexpr SmallDims kCapacitance {-1, -2, 4, 2, 0, 0, 0, 0};
constexpr SmallDims kInductance  {1, 2, -2, -2, 0, 0, 0, 0};
constexpr SmallDims kFlux        {1, 2, -2, -1, 0, 0, 0, 0};
constexpr SmallDims kFluxDensity {1, 0, -2, -1, 0, 0, 0, 0};

// The array size must equal the number of entries: too small fails to compile, while too large
// leaves value-initialised entries whose empty symbol would match an empty word.
constexpr std::array<SymbolEntry, 49> kSymbols = {{
    {"%", kNone, 0.01, false},
    {"A", kCurrent, 1, true},
    {"C", kCharge, 1, true},
    {"s", kTime, 1, true},
    {"F", kCapacitance, 1, true},
    {"H", kInductance, 1, true},
    {"J", kEnergy, 1, true},
    {"K", kTemperature, 1, true},
    {"L", kVolume, 0.001, true},
    {"N", kForce, 1, true},
    {"S", kConductance, 1, true},
    {"T", kFluxDensity, 1, true},
    {"V", kVoltage, 1, true},
    {"W", kPower, 1, true},
    {"g", kMass, 0.001, true},
    {"h", kTime, 3600, false},
    {"m", kLength, 1, true},
    {"t", kMass, 1000, false},
    {"kg", kMass, 1, false},
    {"cd", kLuminosity, 1, false},
    {"hr", kTime, 3600, false},
    {"Pa", kPressure, 1, true},
    {"Hz", kFrequency, 1, true},
    {"\u03A9", kResistance, 1, true},  // Ω
    {"Wb", kFlux, 1, true},
    {"eV", kEnergy, 1.602176634e-19, true},
    {"Wh", kEnergy, 3600, true},
    {"Nm", kEnergy, 1, false},
    {"ft", kLength, 0.3048, false},
    {"mi", kLength, 1609.344, false},
    {"yd", kLength, 0.9144, false},
    {"hp", kPower, 745.6998715822702, false},
    {"yr", kTime, 31557600, false},  // Julian year
    {"VA", kPower, 1, true},
    {"mol", kAmount, 1, true},
    {"day", kTime, 86400, false},
    {"atm", kPressure, 101325, false},
    {"bar", kPressure, 100000, true},
    {"ohm", kResistance, 1, true},
    {"mph", kSpeed, 0.44704, false},
    {"cal", kEnergy, 4.184, true},
    {"Cal", kEnergy, 4184, false},
    {"rpm", kAngularRate, 0.10471975511965977, false},  // 2π/60
    {"VAr", kPower, 1, true},
    {"mho", kConductance, 1, false},
    {"rad", kAngle, 1, true},
    {"min", kTime, 60, false},
    {"var", kPower, 1, true},
    {"mmHg", kPressure, 133.322387415, false},
}};

// Carries an offset but no prefix flag: the prefix step searches kSymbols alone, so "mdeg" finds
// nothing.
struct SpecialWord {
  std::string_view word;
  SmallDims dims;
  double factor;
  double offset;
};

constexpr double kDegree = 0.017453292519943295;  // π/180
constexpr double kCelsiusZero = 273.15;

constexpr std::array<SpecialWord, 5> kSpecialWords = {{
    {"\u00B0", kAngle, kDegree, 0},  // ° alone
    {"deg", kAngle, kDegree, 0},
    {"rev", kAngle, 6.283185307179586, 0},  // 2π
    {"\u00B0C", kTemperature, 1, kCelsiusZero},
    {"degC", kTemperature, 1, kCelsiusZero},
}};

// Takes a decoded code point, not a byte, because both micro signs are two bytes long in UTF-8. A
// character outside the list gives nullopt, so "TW" is no word.
std::optional<double> prefix_factor(char32_t c) {
  switch (c) {
    case 'G': return 1e9;
    case 'M': return 1e6;
    case 'k': return 1e3;
    case 'c': return 1e-2;
    case 'm': return 1e-3;
    case 'u':
    case U'\u00B5':  // µ micro sign
    case U'\u03BC':  // μ Greek mu
      return 1e-6;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    case 'f': return 1e-15;
    default: return std::nullopt;
  }
}

// A whole number over 1 is already reduced with a positive denominator, so UnitExponent can be
// filled directly without make().
UnitWord make_word(const SmallDims& dims, double factor, double offset) {
  UnitWord w;
  w.factor = factor;
  w.offset = offset;
  for (std::size_t i = 0; i < kBaseDimensionCount; ++i) w.dims[i] = UnitExponent{dims[i], 1};
  return w;
}

const SymbolEntry* find_symbol(std::string_view word) {
  for (const SymbolEntry& e : kSymbols) {
    if (e.symbol == word) return &e;
  }
  return nullptr;
}

}  // namespace

std::optional<UnitWord> unit_symbol(std::string_view word) {
  if (const SymbolEntry* e = find_symbol(word)) return make_word(e->dims, e->factor, 0);
  for (const SpecialWord& s : kSpecialWords) {
    if (s.word == word) return make_word(s.dims, s.factor, s.offset);
  }
  if (word.empty()) return std::nullopt;
  std::size_t rest = 0;
  const auto prefix = prefix_factor(unicode::decode_next(word, rest));
  // rest now stands after the first code point; a word that ends there, such as a lone "k", has no
  // symbol to scale.
  if (!prefix || rest == word.size()) return std::nullopt;
  const SymbolEntry* e = find_symbol(word.substr(rest));
  if (e == nullptr || !e->takes_prefix) return std::nullopt;
  // "kWh" arrives here as 1e3 * 3600 = 3.6e6 J, and "mL" as 1e-3 * 0.001 = 1e-6 m³.
  return make_word(e->dims, *prefix * e->factor, 0);
}

}  // namespace ov::units
