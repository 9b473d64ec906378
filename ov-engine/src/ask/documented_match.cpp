// Reading an asked question against one documented question: the tokens must agree
// everywhere outside the slots, and the slots give the values.
#include "ask/documented_question.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "ask/unit_list_readers.h"
#include "num/decimal_shift.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// Decides whether a word is compared as typed or by its `text`. Words under three characters, and
// words with a capital past the first letter, carry meaning in their spelling, so they must match
// exactly. Stop words are exempt, and tokens of other kinds return false.
bool needs_exact_wording(const QuestionToken& token) {
  if (token.kind != TokenKind::Word || is_stop_word(token.text)) return false;
  if (unicode::count_code_points(token.source) < 3) return true;
  // A capital after the first letter: "CoV".
  const auto points = unicode::code_points(token.source);
  // Skipping the first letter keeps a sentence's opening capital from forcing an exact match. At
  // least three code points remain at this point, so `std::next` stays in range.
  return std::any_of(std::next(points.begin()), points.end(), unicode::is_uppercase);
}

std::string without_white_space(std::string_view text) {
  std::string out;
  for (char32_t c : unicode::code_points(text)) {
    if (!unicode::is_white_space(c)) unicode::append_utf8(out, c);
  }
  return out;
}

// For an integer input a whole double converts, so 4.0 gives 4 while 4.5 gives nothing. The 9e15
// bound lies just under 2^53, where doubles still hold each whole number exactly and the cast
// cannot overflow.
std::optional<InputValue> plain_number(std::optional<double> n, bool integer) {
  if (!n || !std::isfinite(*n)) return std::nullopt;
  if (!integer) return InputValue(*n);
  if (*n != std::floor(*n) || std::fabs(*n) > 9e15) return std::nullopt;
  return InputValue(static_cast<std::int64_t>(*n));
}

// Turns the asked token into an input value in the form the slot's reading prescribes. An empty
// result makes `match_documented_question` reject the whole question.
std::optional<InputValue> read_slot(const QuestionToken& q, const QuestionToken& documented,
                                    const SlotReading& reading) {
  if (const auto* plain = std::get_if<PlainNumber>(&reading)) return plain_number(q.number, plain->integer);
  // Moves the decimal point two places: 8.5 percent becomes 0.085.
  if (std::holds_alternative<PercentNumber>(reading)) return InputValue(num::shift_point_left(q.number, 2));
  if (const auto* converted = std::get_if<ConvertedUnit>(&reading)) {
    const units::UnitResult unit = units::parse_unit_for_quantity(converted->unit);
    if (!unit) return std::nullopt;
    // The factor applies before the offset, so the offset counts in the converted unit.
    return InputValue(q.number * unit.unit().factor + unit.unit().offset);
  }
  if (const auto* quantity = std::get_if<QuantityText>(&reading)) {
    std::string text = q.source;
    // Leading plus signs go before the minus is added: "+5" becomes "-5". "-5" becomes "--5",
    // which the next line reduces to "5". The `std::min` keeps `substr` in range when the text
    // holds nothing but plus signs.
    if (quantity->negated) text = "-" + text.substr(std::min(text.find_first_not_of('+'), text.size()));
    for (std::size_t at; (at = text.find("--")) != std::string::npos;) text.erase(at, 2);
    if (!quantity->unit.empty()) text += " " + quantity->unit;
    return InputValue(std::move(text));
  }
  if (const auto* element = std::get_if<ListElement>(&reading)) {
    const auto list = read_list_literal(q.source);
    if (!list || element->index >= list->size()) return std::nullopt;
    return plain_number(finite_number(list->items()[element->index]), element->integer);
  }
  const auto list = read_list_literal(q.source);
  const auto documented_list = read_list_literal(documented.source);
  // Nesting must agree too: a flat list cannot fill a slot documented with a list of lists.
  if (documented.kind != TokenKind::List || !list || !documented_list ||
      list_depth(*list) != list_depth(*documented_list)) {
    return std::nullopt;
  }
  if (std::holds_alternative<ListValue>(reading)) return InputValue(*list);
  // The list's text between its brackets, in brackets again where the form writes them.
  const std::string_view body = unicode::trim_white_space(q.source);
  // Cuts the first and last character, so "[1, 2]" leaves "1, 2" with its inner spacing as
  // written.
  const std::string inner(body.substr(1, body.size() >= 2 ? body.size() - 2 : 0));
  return InputValue(std::get<ListText>(reading).bracketed ? "[" + inner + "]" : inner);
}

// Where the slots are elements of a list, the list's other elements must be the documented ones.
bool elements_outside_slots_agree(const QuestionToken& q, const QuestionToken& t,
                                  const std::vector<const SlotReading*>& readings) {
  // With a slot at index 1 of a documented [1, 2, 3], the asked [1, 5, 3] agrees, but [1, 5, 4]
  // and [1, 5] do not. Tokens without element slots pass at once.
  const auto is_element = [](const SlotReading* r) { return std::holds_alternative<ListElement>(*r); };
  if (std::ranges::none_of(readings, is_element)) return true;
  const auto a = read_list_literal(q.source), b = read_list_literal(t.source);
  if (!a || !b || a->size() != b->size()) return false;
  for (std::size_t k = 0; k < a->size(); ++k) {
    // Applies to slotted elements as well, so a list holding anything but numbers is refused.
    if (!a->items()[k].is_number()) return false;
    const bool slotted = std::any_of(readings.begin(), readings.end(), [&](const SlotReading* r) {
      const auto* e = std::get_if<ListElement>(r);
      return e != nullptr && e->index == k;
    });
    if (!slotted && !same_json_values(a->items()[k], b->items()[k])) return false;
  }
  return true;
}

}  // namespace

// Works in two passes: first each token is checked against its documented counterpart, then the
// values are read in the order of `documented.stated`. One disagreement or unreadable value gives
// no match at all.
std::optional<std::vector<GivenInput>> match_documented_question(
    std::span<const QuestionToken> tokens, const DocumentedQuestion& documented) {
  // Equal lengths let both token sequences share one index below.
  if (tokens.size() != documented.tokens.size()) return std::nullopt;
  // Several inputs may read from one token, such as two elements of the same list, so each token
  // keeps a vector of readings. The pointers refer into `documented.stated`.
  std::unordered_map<std::size_t, std::vector<const SlotReading*>> slot_index;
  for (const StatedInput& stated : documented.stated) {
    if (const auto* slot = std::get_if<Slot>(&stated.value)) {
      slot_index[slot->token].push_back(&slot->reading);
    }
  }
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const QuestionToken& q = tokens[i];
    const QuestionToken& t = documented.tokens[i];
    if (const auto found = slot_index.find(i); found != slot_index.end()) {
      // A slot's token need only agree in kind, since its content is what varies.
      if (q.kind != t.kind || !elements_outside_slots_agree(q, t, found->second)) return std::nullopt;
      continue;
    }
    const bool exact = documented.continues[i] == 1 || needs_exact_wording(q) || needs_exact_wording(t);
    const bool same = exact ? q.source == t.source : q.kind == t.kind && q.text == t.text;
    const bool lists = q.kind == TokenKind::List && t.kind == TokenKind::List;
    // Lists may still differ in white space: "[1,2]" agrees with "[1, 2]".
    if (!same && !(lists && without_white_space(q.text) == without_white_space(t.text))) return std::nullopt;
  }
  std::vector<GivenInput> values;
  for (const StatedInput& stated : documented.stated) {
    const auto* s = std::get_if<Slot>(&stated.value);
    // An input without a slot takes the fixed value documented for it.
    auto value = s == nullptr ? input_value_from_json(std::get<json::Value>(stated.value))
                              : read_slot(tokens[s->token], documented.tokens[s->token], s->reading);
    if (!value) return std::nullopt;
    values.push_back({stated.name, std::move(*value)});
  }
  return values;
}

// Pairs each slotted input with the asker's own wording of it; inputs with fixed values have none
// and are left out.
std::vector<std::pair<std::string, std::string>> documented_words(std::span<const QuestionToken> tokens,
                                                                  const DocumentedQuestion& documented) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const StatedInput& stated : documented.stated) {
    const auto* s = std::get_if<Slot>(&stated.value);
    // Lengths are not compared here, so the index needs its own check.
    if (s == nullptr || s->token >= tokens.size()) continue;
    std::string words = written_text(tokens[s->token]);
    const std::size_t next = s->token + 1;
    // A percent sign standing as the next token joins the number's words, keeping a blank before
    // it: "8 %" stays "8 %".
    if (next < tokens.size() && tokens[next].source == "%" && !same_written_words(tokens[s->token], tokens[next])) {
      words += (tokens[next].space_before ? " " : "") + written_text(tokens[next]);
    }
    out.emplace_back(stated.name, std::move(words));
  }
  return out;
}

// Numbers compare by their text, not as doubles. Arrays must agree in order, while object members
// may stand in any order.
bool json_values_equal(const json::Value& a, const json::Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case json::Kind::Null: return true;
    case json::Kind::Bool: return a.as_bool() == b.as_bool();
    case json::Kind::Number: return a.number_text() == b.number_text();
    case json::Kind::String: return a.as_string() == b.as_string();
    case json::Kind::Array: return std::ranges::equal(a.items(), b.items(), json_values_equal);
    case json::Kind::Object:
      return a.size() == b.size() && std::ranges::all_of(a.members(), [&](const json::Member& m) {
               const json::Value* other = b.find(m.name);
               return other != nullptr && json_values_equal(m.value, *other);
             });
  }
  return false;
}

// Once string, integer and double are ruled out, the value must already hold JSON, or `std::get`
// throws.
json::Value input_value_to_json(const InputValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return json::Value::from_string(*s);
  if (const auto* i = std::get_if<std::int64_t>(&value)) return json::Value::from_int(*i);
  if (const auto* x = std::get_if<double>(&value)) return json::Value::from_double(*x);  // null if not finite
  return std::get<json::Value>(value);
}

}  // namespace ov::ask
