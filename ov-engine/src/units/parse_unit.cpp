#include "units/parse_unit.h"

#include <cmath>
#include <optional>

#include "units/unit_table.h"
#include "units/unit_text.h"

namespace ov::units {

namespace {

enum class UnitError : std::uint8_t {
  none,
  not_a_unit,
  unknown_unit,
  unbalanced_parenthesis,
  offset_combined,
  offset_raised,
};

// Recursive descent over the token list: a product is factors joined by * and /, a factor a
// word, "1" or a parenthesised product, with an optional power. The first error stops it.
class UnitParser {
 public:
  explicit UnitParser(const UnitTokens& tokens) : tokens_(tokens) {}

  // Reads the whole token list; false with error() set on failure.
  bool parse_all(ParsedUnit& out) {
    if (!parse_unit_product(out)) return false;
    if (pos_ != tokens_.size) return fail(UnitError::not_a_unit);
    return true;
  }

  [[nodiscard]] UnitError error() const { return error_; }
  [[nodiscard]] std::string_view unknown_word() const { return unknown_word_; }

 private:
  [[nodiscard]] const UnitToken* peek() const {
    return pos_ < tokens_.size ? &tokens_.items[pos_] : nullptr;
  }

  bool fail(UnitError e) {
    error_ = e;
    return false;
  }

  bool parse_unit_product(ParsedUnit& out) {
    if (!parse_unit_expr(out)) return false;
    while (const UnitToken* op = peek()) {
      if (op->kind != UnitTokenKind::times && op->kind != UnitTokenKind::divide) break;
      ++pos_;
      ParsedUnit rhs;
      if (!parse_unit_expr(rhs)) return false;
      if (out.is_offset_unit() || rhs.is_offset_unit()) return fail(UnitError::offset_combined);
      const bool times = op->kind == UnitTokenKind::times;
      for (std::size_t i = 0; i < kBaseDimensionCount; ++i) {
        const auto e = times ? add(out.dims[i], rhs.dims[i]) : subtract(out.dims[i], rhs.dims[i]);
        if (!e) return fail(UnitError::not_a_unit);
        out.dims[i] = *e;
      }
      out.factor = times ? out.factor * rhs.factor : out.factor / rhs.factor;
      out.offset = 0.0;
    }
    return true;
  }

  bool parse_unit_expr(ParsedUnit& out) {
    const UnitToken* t = peek();
    if (t == nullptr) return fail(UnitError::not_a_unit);  // "m/" or "m*"
    ++pos_;
    switch (t->kind) {
      case UnitTokenKind::one:
        out = ParsedUnit{};
        break;
      case UnitTokenKind::open: {
        if (!parse_unit_product(out)) return false;
        const UnitToken* close = peek();
        if (close == nullptr || close->kind != UnitTokenKind::close) {
          return fail(UnitError::unbalanced_parenthesis);
        }
        ++pos_;
        break;
      }
      case UnitTokenKind::word: {
        const auto word = unit_symbol(t->text);
        if (!word) {
          unknown_word_ = t->text;
          return fail(UnitError::unknown_unit);
        }
        out.factor = word->factor;
        out.offset = word->offset;
        out.dims = word->dims;
        break;
      }
      case UnitTokenKind::close:
      case UnitTokenKind::times:
      case UnitTokenKind::divide:
      case UnitTokenKind::power:
        return fail(UnitError::not_a_unit);
    }
    const UnitToken* power = peek();
    if (power == nullptr || power->kind != UnitTokenKind::power) return true;
    ++pos_;
    return raise(out, power->text);
  }

  bool raise(ParsedUnit& unit, std::string_view power_text) {
    std::array<char, kMaxUnitChars> buffer;
    const auto p = parse_unit_exponent(power_exponent_text(power_text, buffer));
    if (!p) return fail(UnitError::not_a_unit);
    if (unit.is_offset_unit()) return fail(UnitError::offset_raised);
    for (UnitExponent& d : unit.dims) {
      const auto e = multiply(d, *p);
      if (!e) return fail(UnitError::not_a_unit);
      d = *e;
    }
    unit.factor = std::pow(unit.factor, p->to_double());
    return true;
  }

  const UnitTokens& tokens_;
  std::size_t pos_ = 0;
  UnitError error_ = UnitError::none;
  std::string_view unknown_word_;
};

std::string message_with(std::string_view head, std::string_view detail) {
  std::string m;
  m.reserve(head.size() + detail.size());
  m.append(head).append(detail);
  return m;
}

}  // namespace

UnitResult parse_unit_for_quantity(std::string_view text) {
  NormalisedUnit normalised;
  if (!normalise_unit_text(text, normalised)) {
    return UnitResult::failure("empty or oversized unit");
  }
  UnitTokens tokens;
  if (!tokenize_unit(normalised.view(), tokens)) {
    return UnitResult::failure(message_with("not a unit: ", text));
  }
  UnitParser parser(tokens);
  ParsedUnit unit;
  if (parser.parse_all(unit)) return unit;
  switch (parser.error()) {
    case UnitError::unknown_unit:
      return UnitResult::failure(message_with("unknown unit: ", parser.unknown_word()));
    case UnitError::unbalanced_parenthesis:
      return UnitResult::failure("unbalanced parenthesis");
    case UnitError::offset_combined:
      return UnitResult::failure("an offset unit cannot be combined with another unit");
    case UnitError::offset_raised:
      return UnitResult::failure("an offset unit cannot be raised to a power");
    case UnitError::none:
    case UnitError::not_a_unit:
      break;
  }
  return UnitResult::failure(message_with("not a unit: ", text));
}

}  // namespace ov::units
