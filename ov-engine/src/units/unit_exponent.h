// Exact exponents of the base dimensions: small fractions such as 2, -1 and 1/2, kept in
// signed 64-bit parts. Sums and products of dimensions stay exact, so 0.5 and 1/2 compare
// equal and m^(1/2)·m^(1/2) is exactly m.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ov::units {

// num/den reduced by their greatest common divisor, den > 0; zero is 0/1. Build through
// make() or the checked arithmetic below, which keep that form.
struct UnitExponent {
  std::int64_t num = 0;
  std::int64_t den = 1;

  // num/den reduced, the sign moved to the numerator; nullopt when den is 0 or the reduced
  // fraction leaves the 64-bit range (INT64_MIN / -1).
  [[nodiscard]] static std::optional<UnitExponent> make(std::int64_t num, std::int64_t den);

  [[nodiscard]] bool is_zero() const noexcept { return num == 0; }
  [[nodiscard]] double to_double() const noexcept {
    return static_cast<double>(num) / static_cast<double>(den);
  }
  friend bool operator==(const UnitExponent&, const UnitExponent&) = default;
};

// Exact arithmetic, reduced after every operation; nullopt when the reduced result does not
// fit 64-bit parts (only exponents near the limits of the reader get there).
[[nodiscard]] std::optional<UnitExponent> add(UnitExponent a, UnitExponent b);
[[nodiscard]] std::optional<UnitExponent> subtract(UnitExponent a, UnitExponent b);
[[nodiscard]] std::optional<UnitExponent> multiply(UnitExponent a, UnitExponent b);

// The base dimensions, in the order of every dimension vector.
enum BaseDimension : std::uint8_t { kKilogram, kMetre, kSecond, kAmpere, kKelvin, kMole,
                                    kCandela, kRadian };
inline constexpr std::size_t kBaseDimensionCount = 8;
inline constexpr std::array<std::string_view, kBaseDimensionCount> kBaseUnitSymbols = {
    "kg", "m", "s", "A", "K", "mol", "cd", "rad"};

// Exponents of kg, m, s, A, K, mol, cd, rad. Two units have the same dimension exactly when
// their vectors compare equal; there is no looser notion of compatibility.
using Dimensions = std::array<UnitExponent, kBaseDimensionCount>;

[[nodiscard]] bool is_dimensionless(const Dimensions& dims) noexcept;

// Reads an exponent text into an exact fraction; nullopt for anything unreadable (the
// caller words the failure). White space around the text and around each side of "/" is
// ignored.
//   "2" -> 2   "-1" -> -1   "+3" -> 3    "1/2", "2/4", "0.5", " 0.50 " -> 1/2
//   "1/-2" -> -1/2   "-1.25" -> -5/4   ".5" -> 1/2   "2." -> 2
// Unreadable: "", "-", "1/0", "1e3", ".", "1.2.3", "1.-5", more than 18 digits after the
// point, and numerators or denominators beyond the signed 64-bit range.
[[nodiscard]] std::optional<UnitExponent> parse_unit_exponent(std::string_view text);

}  // namespace ov::units
