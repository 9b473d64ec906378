/*
 * Table-driven tests for turning unit text into a factor, an offset and one exponent per base
 * unit. Cases go through parse_unit_for_quantity, which yields either a unit or an error message,
 * and dims_text flattens the exponents of a good result into a short string to compare. Parsed
 * units are then used to convert values and to compare dimensions. The last two tests check the
 * exponents on their own, first read from text and then combined, with an empty optional wherever
 * no exact 64-bit fraction exists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "units/parse_unit.h"
#include "units/unit_exponent.h"

namespace ov::units {
namespace {

// "kg m^2 s^-2", "m^1/2", "" for dimensionless: easy to read in a table of cases.
std::string dims_text(const Dimensions& dims) {
  std::string out;
  for (std::size_t i = 0; i < dims.size(); ++i) {
    const UnitExponent e = dims[i];
    // Zero exponents are skipped, so a dimensionless unit such as "%" gives the empty string.
    if (e.is_zero()) continue;
    if (!out.empty()) out += ' ';
    // Symbols come out in the order of kBaseUnitSymbols, not in the order typed, so the expected
    // strings must follow it: "rpm" is "s^-1 rad".
    out += kBaseUnitSymbols[i];
    if (e.num == 1 && e.den == 1) continue;
    out += '^' + std::to_string(e.num);
    // The sign is printed with the numerator and the denominator only when it isn't 1, so 5/2
    // reads "^5/2" and -2/1 reads "^-2".
    if (e.den != 1) out += '/' + std::to_string(e.den);
  }
  return out;
}

TEST(ParseUnit, ReadsFactorOffsetAndDimensions) {
  struct Case {
    const char* text;
    // Multiplier to base units. Mass is based on kg, not g, which is why "mg" expects 1e-6.
    double factor;
    const char* dims;
    // Added after the factor is applied. Only the Celsius rows spell it out; the others rely on
    // the default.
    double offset = 0.0;
  };
  const Case cases[] = {
      {"km/h", 1000.0 / 3600.0, "m s^-1"},
      {"m/s/s", 1, "m s^-2"},  // strictly left to right
      {"kg*m^2/s^2", 1, "kg m^2 s^-2"},
      {"kg*m**2/s**2", 1, "kg m^2 s^-2"},
      {"kg\u00B7m\u00B2/s\u00B2", 1, "kg m^2 s^-2"},  // kg·m²/s²
      {"kg\u22C5m\u00B3", 1, "kg m^3"},               // kg⋅m³
      {"s^\u22121", 1, "s^-1"},                       // U+2212 minus sign
      {"J/kg*K", 1, "m^2 s^-2 K"},                    // (J/kg)·K
      {"J/(kg*K)", 1, "m^2 s^-2 K^-1"},
      {"N*m", 1, "kg m^2 s^-2"},
      {"Nm", 1, "kg m^2 s^-2"},
      {"1/s", 1, "s^-1"},
      {"1^2", 1, ""},
      {"%", 0.01, ""},
      {"(m/s)^2", 1, "m^2 s^-2"},
      {"m^(1/2)", 1, "m^1/2"},
      {"m^0.5", 1, "m^1/2"},
      {"m^( 1 / 2 )", 1, "m^1/2"},
      {"m^2.5", 1, "m^5/2"},
      {"m ^2", 1, "m^2"},  // a blank before the caret is fine
      {"km\u00B2", 1e6, "m^2"},  // the prefixed unit is squared as a whole
      {"W/m^2/K", 1, "kg s^-3 K^-1"},
      {"\u00B0C", 1, "K", 273.15},
      {"degC", 1, "K", 273.15},
      {"(\u00B0C)", 1, "K", 273.15},
      {"\u00B0", 0.017453292519943295, "rad"},
      {"deg", 0.017453292519943295, "rad"},
      {"rev", 6.283185307179586, "rad"},
      {"kWh", 3.6e6, "kg m^2 s^-2"},
      {"mg", 1e-6, "kg"},
      {"\u00B5m", 1e-6, "m"},  // micro sign
      {"\u03BCm", 1e-6, "m"},  // Greek mu
      {"um", 1e-6, "m"},
      {"k\u03A9", 1000, "kg m^2 s^-3 A^-2"},
      {"kohm", 1000, "kg m^2 s^-3 A^-2"},
      {"mL", 1e-6, "m^3"},
      {"GHz", 1e9, "s^-1"},
      {"min", 60, "s"},  // the table's own word, not milli-inch
      {"mi", 1609.344, "m"},
      {"mol", 1, "mol"},
      {"mmHg", 133.322387415, "kg m^-1 s^-2"},
      {"ft", 0.3048, "m"},
      {"cd", 1, "cd"},
      {"mbar", 100, "kg m^-1 s^-2"},
      {"rpm", 0.10471975511965977, "s^-1 rad"},
      {"  m/s \u3000", 1, "m s^-1"},  // Unicode blanks around the text
      {"m * s", 1, "m s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const UnitResult r = parse_unit_for_quantity(c.text);
    // Stops the test before unit() is read from a failed result, and prints the parser's message.
    ASSERT_TRUE(r.ok()) << r.error();
    // Compared within a few units in the last place, since a factor built from prefixes, quotients
    // and powers may round differently from the literal.
    EXPECT_DOUBLE_EQ(r.unit().factor, c.factor);
    EXPECT_EQ(r.unit().offset, c.offset);
    EXPECT_EQ(dims_text(r.unit().dims), c.dims);
  }
}

TEST(ParseUnit, FailsWithItsMessage) {
  struct Case {
    std::string text;
    std::string message;
  };
  std::string m_squared_21, m_squared_20;
  // Each superscript two counts as the two characters "^2", so 21 repeats come to 63 and exceed
  // the limit of 60. Twenty come to exactly 60, pass the limit and fail only because no operator
  // joins the units.
  for (int i = 0; i < 21; ++i) m_squared_21 += "m\u00B2";
  for (int i = 0; i < 20; ++i) m_squared_20 += "m\u00B2";
  // "not a unit" quotes the whole text as typed, outer blanks included, while "unknown unit" names
  // just the symbol that failed: "furlong" out of "m/furlong".
  const Case cases[] = {
      {"", "empty or oversized unit"},
      {"  \t ", "empty or oversized unit"},
      {std::string(61, 'm'), "empty or oversized unit"},
      {m_squared_21, "empty or oversized unit"},  // 42 characters typed, 63 normalised
      {m_squared_20, "not a unit: " + m_squared_20},
      {"N m", "not a unit: N m"},
      {"1s", "not a unit: 1s"},
      {"2", "not a unit: 2"},
      {"10", "not a unit: 10"},
      {"m2", "not a unit: m2"},
      {"m.s", "not a unit: m.s"},
      {"m\u00B2x", "not a unit: m\u00B2x"},  // the caller's text, superscript and all
      {" m/ ", "not a unit:  m/ "},
      {"()", "not a unit: ()"},
      {"m)", "not a unit: m)"},
      {"m^2^3", "not a unit: m^2^3"},
      {"m^(0.5)", "not a unit: m^(0.5)"},
      {"m^+2", "not a unit: m^+2"},
      {"m^ 2", "not a unit: m^ 2"},
      {"m^(1/0)", "not a unit: m^(1/0)"},
      {"caf\u00E9", "not a unit: caf\u00E9"},
      {"(m/s", "unbalanced parenthesis"},
      {"(m/s x", "unbalanced parenthesis"},
      {"kkg", "unknown unit: kkg"},
      {"Mt", "unknown unit: Mt"},
      {"kh", "unknown unit: kh"},
      {"mrev", "unknown unit: mrev"},
      {"kdeg", "unknown unit: kdeg"},
      {"\u00B0F", "unknown unit: \u00B0F"},
      {"\u00B5", "unknown unit: \u00B5"},
      {"m/furlong", "unknown unit: furlong"},
      {"\u00B0C^2", "an offset unit cannot be raised to a power"},
      {"\u00B0C/s", "an offset unit cannot be combined with another unit"},
      {"K*\u00B0C", "an offset unit cannot be combined with another unit"},
      // Exponent arithmetic beyond 64-bit fractions fails in order, not by wrapping around.
      {"m^9223372036854775807*m^9223372036854775807",
       "not a unit: m^9223372036854775807*m^9223372036854775807"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const UnitResult r = parse_unit_for_quantity(c.text);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), c.message);
  }
}

TEST(ParseUnit, SixtyCharacterLimitCountsCharacters) {
  // Starting with two letters keeps the length even, so adding "*m" 29 times lands on exactly 60.
  std::string sixty = "mm";  // "mm*m*m*...*m": 60 characters
  while (sixty.size() < 60) sixty += "*m";
  ASSERT_EQ(sixty.size(), 60u);
  EXPECT_TRUE(parse_unit_for_quantity(sixty).ok());
  // Outer blanks are not counted: 65 characters typed, 60 measured.
  EXPECT_TRUE(parse_unit_for_quantity("   " + sixty + "  ").ok());
  // The length is judged before the syntax, otherwise the dangling "*" would give "not a unit".
  EXPECT_EQ(parse_unit_for_quantity(sixty + "*").error(), "empty or oversized unit");
  // 30 two-byte characters are 30 characters, not 60 bytes.
  std::string micro;
  for (int i = 0; i < 30; ++i) micro += "\u00B5";
  EXPECT_EQ(parse_unit_for_quantity(micro).error(), "unknown unit: " + micro);
}

TEST(ParseUnit, ConvertsToBaseUnits) {
  const ParsedUnit celsius = parse_unit_for_quantity("\u00B0C").unit();
  EXPECT_TRUE(celsius.is_offset_unit());
  EXPECT_DOUBLE_EQ(to_base_units(20, celsius, /*is_difference=*/false), 293.15);
  // A difference ignores the offset: a step of 20 degrees is 20 K, while a reading of 20 is 20 +
  // 273.15.
  EXPECT_EQ(to_base_units(20, celsius, /*is_difference=*/true), 20);
  const ParsedUnit kmh = parse_unit_for_quantity("km/h").unit();
  EXPECT_DOUBLE_EQ(to_base_units(36, kmh, false), 10);
  EXPECT_FALSE(kmh.is_offset_unit());
  // Only dimensions have to match; the differing factors of km/h and m/s don't matter.
  EXPECT_TRUE(kmh.fits(parse_unit_for_quantity("m/s").unit().dims));
  EXPECT_FALSE(kmh.fits(parse_unit_for_quantity("m").unit().dims));
  EXPECT_TRUE(is_dimensionless(parse_unit_for_quantity("%").unit().dims));
}

TEST(ParseUnitExponent, ReadsExactFractions) {
  struct Case {
    const char* text;
    std::optional<std::pair<std::int64_t, std::int64_t>> value;
  };
  // Decimals become a fraction over a power of ten and are then reduced: "-1.25" is -125/100, so
  // -5/4. Eighteen decimals still fit because 10^18 is below 2^63, but 10^19 is not. INT64_MIN is
  // accepted, yet dividing it by -1 would need 2^63 and is refused.
  const Case cases[] = {
      {"2", {{2, 1}}},
      {"-1", {{-1, 1}}},
      {"+3", {{3, 1}}},
      {"0", {{0, 1}}},
      {"1/2", {{1, 2}}},
      {"2/4", {{1, 2}}},
      {"0.5", {{1, 2}}},
      {" 0.50 ", {{1, 2}}},
      {" 1 / 2 ", {{1, 2}}},
      {"1/-2", {{-1, 2}}},
      {"-4/-6", {{2, 3}}},
      {"-0/5", {{0, 1}}},
      {"-1.25", {{-5, 4}}},
      {".5", {{1, 2}}},
      {"2.", {{2, 1}}},
      {"-9223372036854775808", {{INT64_MIN, 1}}},
      {"0.123456789012345678", {{61728394506172839, 500000000000000000}}},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"1/0", std::nullopt},
      {"1/", std::nullopt},
      {"1e3", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1.-5", std::nullopt},
      {"1.5x", std::nullopt},
      {"0.1234567890123456789", std::nullopt},  // 19 digits after the point
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775808/-1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto e = parse_unit_exponent(c.text);
    // Once this holds, both sides have a value or neither has, so the check of e below also covers
    // reading c.value.
    ASSERT_EQ(e.has_value(), c.value.has_value());
    if (!e) continue;
    EXPECT_EQ(e->num, c.value->first);
    EXPECT_EQ(e->den, c.value->second);
  }
}

TEST(UnitExponent, ArithmeticStaysReducedAndRefusesOverflow) {
  const UnitExponent half{1, 2}, third{1, 3};
  EXPECT_EQ(add(half, half), (UnitExponent{1, 1}));
  EXPECT_EQ(subtract(third, half), (UnitExponent{-1, 6}));
  EXPECT_EQ(multiply(UnitExponent{2, 3}, UnitExponent{3, 4}), (UnitExponent{1, 2}));
  // Zero has a single form, equal to a default-built exponent.
  EXPECT_EQ(subtract(half, half), UnitExponent{});
  const UnitExponent big{INT64_MAX, 1};
  EXPECT_FALSE(add(big, big).has_value());
  // The product is 1 over twice INT64_MAX; with a numerator of 1 nothing cancels, so the
  // denominator can't fit.
  EXPECT_FALSE(multiply(UnitExponent{1, INT64_MAX}, half).has_value());
  // The sign moves to the numerator, so equal fractions have equal fields.
  EXPECT_EQ(UnitExponent::make(4, -6), (UnitExponent{-2, 3}));
  EXPECT_FALSE(UnitExponent::make(1, 0).has_value());
}

}  // namespace
}  // namespace ov::units
