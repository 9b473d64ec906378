#include "ask/unit_list_readers.h"

#include <algorithm>
#include <cmath>

#include "ask/documented_question.h"
#include "coerce/list_text.h"
#include "coerce/typed_number.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

constexpr std::size_t kUnitTokens = 7;
constexpr std::size_t kListElements = 2000;

bool allowed_unit_symbol(std::string_view s, bool first) {
  if (s == "%" || s == "°") return true;
  return !first && s.size() == 1 && std::string_view("/^*()-").find(s[0]) != std::string_view::npos;
}

// Two levels of arrays inside the outer one at most, numbers at the bottom.
bool is_number_list(const json::Value& v, int level) {
  if (!v.is_array() || v.size() > kListElements) return false;
  return std::all_of(v.items().begin(), v.items().end(), [&](const json::Value& item) {
    return item.is_number() || (level < 2 && is_number_list(item, level + 1));
  });
}

}  // namespace

std::optional<double> finite_number(const json::Value& v) {
  const std::optional<double> x = v.as_double();
  return x && std::isfinite(*x) ? x : std::nullopt;
}

std::optional<UnitReading> read_unit_after(std::span<const QuestionToken> tokens, std::size_t p) {
  std::string acc;
  std::optional<UnitReading> best;
  for (std::size_t j = 1; j <= kUnitTokens && p + j < tokens.size(); ++j) {
    const QuestionToken& t = tokens[p + j];
    if ((j > 1 && t.space_before) || t.kind == TokenKind::List || (t.kind == TokenKind::Number && j == 1) ||
        (t.kind == TokenKind::Symbol && !allowed_unit_symbol(t.source, j == 1))) {
      break;
    }
    acc += t.source;
    // A unit that ends in an operator or an open bracket is not complete yet: "m/".
    if (!acc.empty() && std::string_view("(*-/^").find(acc.back()) != std::string_view::npos) continue;
    if (const units::UnitResult parsed = units::parse_unit_for_quantity(acc)) {
      best = UnitReading{acc, j, parsed.unit()};
    }
  }
  return best;
}

// A flat list's items read as typed into a field: "[+5, .5, ]" is forgiven, "3,000" kept as written
// (3000, not 3000.0); nothing where an item is no plain number ("5%").
std::optional<json::Value> read_flat_list(const std::vector<std::string>& items) {
  if (items.empty() || items.size() > kListElements) return std::nullopt;
  json::Value list = json::Value::array();
  for (const std::string& item : items) {
    const coerce::TypedNumberReading n = coerce::read_typed_number(item, false);
    const auto* number = std::get_if<coerce::TypedNumber>(&n);
    if (number == nullptr || !std::isfinite(number->value)) return std::nullopt;
    const bool grouped = item.find(',') != std::string::npos;
    list.push_back(grouped ? json::Value::from_literal(number->plain).value_or(json::Value::from_double(number->value))
                           : json::Value::from_double(number->value));
  }
  return list;
}

std::optional<json::Value> read_list_literal(std::string_view text) {
  std::string t(unicode::trim_white_space(text));
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = "[" + t.substr(1, t.size() - 2) + "]";
  const std::string_view inner = t.size() >= 2 ? std::string_view(t).substr(1, t.size() - 2) : std::string_view();
  const bool flat = !inner.empty() && inner.find_first_of("[]()") == std::string_view::npos;
  // A flat list whose commas may group digits ("3,000"), which JSON would read as parting
  // items, is read as typed; one that reads two ways ("(1,000,300)") is no list.
  const ListTextReading pieces = flat ? split_list_text(inner) : ListTextReading(ListTextRefusal{});
  const auto* items = std::get_if<std::vector<std::string>>(&pieces);
  const auto grouped = [](const std::string& item) { return item.find(',') != std::string::npos; };
  if (flat && items == nullptr) return std::nullopt;
  if (flat && std::any_of(items->begin(), items->end(), grouped)) return read_flat_list(*items);
  json::ParseResult parsed = json::parse(t);
  if (!parsed.ok()) return flat ? read_flat_list(*items) : std::nullopt;
  if (!is_number_list(parsed.value(), 0)) return std::nullopt;
  return std::move(parsed).value();
}

bool same_json_values(const json::Value& a, const json::Value& b) {
  if (a.is_array() && b.is_array()) {
    return std::ranges::equal(a.items(), b.items(), same_json_values);
  }
  const std::optional<double> x = finite_number(a), y = finite_number(b);
  return x && y && close_enough(*x, *y, 1e-9);
}

}  // namespace ov::ask
