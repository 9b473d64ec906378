/*
 * Prepares an example question with known inputs so that a variant with other values can be
 * matched against it. build_documented_question scans and trims the question, then FormBuilder
 * runs its steps in a fixed order: it collects possible links between tokens and inputs, keeps the
 * unambiguous ones, drops those the form's checks do not bear out, and writes each input as a slot
 * or as a fixed value. The steps share the candidate list, the slot map and the output, and each
 * relies on what the one before left there. Whether the key names a formula decides if inputs are
 * compared by their "si" member or as JSON values.
 */
#include "ask/documented_question.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "ask/unit_list_readers.h"
#include "formula/formula_texts.h"
#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// Limits the work per form, since each check has its question scanned again. A check past this
// count can neither confirm nor refute a slot.
constexpr std::size_t kChecksRead = 32;

// No phrase here begins another, so their order does not affect trimming. "give me the" needs no
// entry of its own because "give", "me" and "the" are removed one after another.
const std::array<std::vector<std::string_view>, 19> kFillerPhrases = {{
    {"please"}, {"can", "you"}, {"could", "you"}, {"what", "is"}, {"what", "are"},
    {"what's"}, {"whats"}, {"find"}, {"compute"}, {"calculate"}, {"determine"}, {"evaluate"},
    {"give"}, {"get"}, {"obtain"}, {"tell", "me"}, {"work", "out"}, {"me"}, {"the"}}};

// Either 64-bit reader is enough; the unsigned one admits whole numbers above 9223372036854775807.
bool is_integer_text(std::string_view literal) {
  return json::literal_to_i64(literal).has_value() || json::literal_to_u64(literal).has_value();
}

// A number after "^" is an exponent, part of the notation and not a stated value, so callers pass
// over it.
bool after_caret(std::span<const QuestionToken> tokens, std::size_t p) {
  return p > 0 && tokens[p - 1].source == "^";
}

// Forms and their checks both go through here, so token positions in the two can be compared
// directly.
std::vector<QuestionToken> trimmed_tokens(std::string_view q) {
  std::vector<QuestionToken> tokens = scan_question(q);
  const auto [start, end] = trim_question_tokens(tokens);
  return {tokens.begin() + static_cast<std::ptrdiff_t>(start),
          tokens.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::optional<double> si_member(const json::Value& v) {
  return v.is_object() ? finite_number(v.get("si")) : std::nullopt;
}

// One possible link between an input and a token. An input may have several and a token may serve
// several until pair_candidates settles them.
struct SlotCandidate {
  std::string name;
  std::size_t token;
  SlotReading reading;
};

// Reads "[1, 2]" as it stands and "1, 2" with brackets added; nothing if neither is a list.
std::optional<json::Value> list_of_text(std::string_view s) {
  if (auto list = read_list_literal(s)) return list;
  return read_list_literal("[" + std::string(s) + "]");
}

// Made for a single build() call. The caller must have set the output's tokens, its key and one
// zero in `continues` per token, because the steps index by token position. The references must
// outlive the builder, and after a false result the output may be half filled.
class FormBuilder {
 public:
  FormBuilder(const Model& model, const json::Value& form, DocumentedQuestion& out)
      : model_(model), form_(form), out_(out) {}

  bool build() {
    const json::Value& inputs = form_.get("inputs");
    if (out_.key.empty() || !inputs.is_object()) return false;
    // Null is no failure here: it selects the rules for plain JSON values instead of those for
    // quantities.
    formula_ = find_relation(model_.package, out_.key);
    find_candidates(inputs);
    pair_candidates();
    confirm_with_checks();
    return state_inputs(inputs);
  }

 private:
  void find_candidates(const json::Value& inputs) {
    const std::vector<QuestionToken>& tokens = out_.tokens;
    for (std::size_t p = 0; p < tokens.size(); ++p) {
      const QuestionToken& token = tokens[p];
      const bool list = token.kind == TokenKind::List && formula_ == nullptr;
      if ((token.kind != TokenKind::Number && !list) || after_caret(tokens, p)) continue;
      for (const json::Member& member : inputs.members()) {
        if (list) {
          add_list_candidates(p, member.name, member.value);
        } else if (auto reading = number_reading(p, member.name, member.value)) {
          candidates_.push_back({member.name, p, std::move(*reading)});
        }
      }
    }
  }

  // How the number at p could state this input, or nothing. The tests run from the most direct
  // reading to the least, and the first that fits wins.
  std::optional<SlotReading> number_reading(std::size_t p, const std::string& name,
                                            const json::Value& value) {
    const std::vector<QuestionToken>& tokens = out_.tokens;
    const double v = tokens[p].number;
    if (formula_ != nullptr) {
      const std::optional<double> x = si_member(value);
      const auto t = x ? base_value(tokens, p, name) : std::nullopt;
      if (t && close_enough(t->first, *x, 1e-9)) return QuantityText{t->second, false};
      // The question may give a magnitude whose input is negative: 5 against an si of -5 is kept
      // with the negated mark. Zero has already matched on the line above.
      if (t && close_enough(-t->first, *x, 1e-9)) return QuantityText{t->second, true};
      return std::nullopt;
    }
    if (value.is_number()) {
      const std::optional<double> x = finite_number(value);
      if (!x) return std::nullopt;
      if (close_enough(*x, v, 1e-9)) return PlainNumber{is_integer_text(*value.number_text())};
      // "7.5%" with an input of 0.075 is read here, while with an input of 7.5 it was already
      // taken as a plain number.
      if (percent_follows(tokens, p) && close_enough(*x, v / 100, 1e-9)) return PercentNumber{};
      const auto unit = read_unit_after(tokens, p);
      // With factor 1000 and offset 0, a written 3 matches an input of 3000.
      const bool converted = unit && close_enough(*x, v * unit->unit.factor + unit->unit.offset, 1e-9);
      if (converted) return ConvertedUnit{unit->text};
    }
    if (const auto s = value.as_string()) {
      const std::vector<QuestionToken> own = scan_question(*s);
      if (own.empty() || own[0].kind != TokenKind::Number || !close_enough(own[0].number, v, 1e-9)) {
        return std::nullopt;
      }
      // What follows the leading number of the text must be the very unit written in the question:
      // "5 km" leaves "km". A text with a number alone gives no slot, as there is no unit to
      // compare.
      std::string_view rest = unicode::trim_white_space(*s);
      rest.remove_prefix(std::min(rest.size(), own[0].source.size()));
      rest = unicode::trim_white_space(rest);
      const auto unit = read_unit_after(tokens, p);
      if (!rest.empty() && unit && unit->text == rest) return QuantityText{std::string(rest), false};
    }
    return std::nullopt;
  }

  // The formula quantity's value in base units from the number at p and the unit after it
  // (of the quantity's dimension, or none for a number without one), with the unit's text.
  std::optional<std::pair<double, std::string>> base_value(std::span<const QuestionToken> tokens, std::size_t p,
                                                           const std::string& name) const {
    const QuantitySpec* quantity = formula::find_quantity(formula_->quantities, name);
    const KindSpec* kind = quantity == nullptr ? nullptr : find_kind(model_.package, quantity->kind);
    if (kind == nullptr || tokens[p].kind != TokenKind::Number) return std::nullopt;
    const auto unit = read_unit_after(tokens, p);
    if (unit && unit->unit.dims == kind->dim) {
      // A difference takes only the factor, as an offset would shift it. With factor 1 and offset
      // 273.15, 20 becomes 293.15 as a level but stays 20 as a difference.
      return std::pair{tokens[p].number * unit->unit.factor + (kind->difference ? 0.0 : unit->unit.offset), unit->text};
    }
    // A missing unit, or one of another dimension, is acceptable only for a dimensionless
    // quantity, whose number is then taken unscaled and with empty unit text.
    if (!units::is_dimensionless(kind->dim)) return std::nullopt;
    return std::pair{tokens[p].number, std::string()};
  }

  // A list token can state an input in three ways: as the whole array, as a text holding the list,
  // or as one number picked out of it. The bracketed mark records how the text form was written.
  void add_list_candidates(std::size_t p, const std::string& name, const json::Value& value) {
    const std::optional<json::Value> list = read_list_literal(out_.tokens[p].source);
    if (!list) return;
    if (value.is_array() && same_json_values(*list, value)) candidates_.push_back({name, p, ListValue{}});
    if (const auto s = value.as_string()) {
      const std::string_view trimmed = unicode::trim_white_space(*s);
      const bool bracketed = trimmed.starts_with('[');
      const auto stated = read_list_literal(bracketed ? trimmed : "[" + std::string(trimmed) + "]");
      if (stated && same_json_values(*list, *stated)) candidates_.push_back({name, p, ListText{bracketed}});
    }
    const std::optional<double> x = value.is_number() ? finite_number(value) : std::nullopt;
    // A repeated element yields one candidate per position: 2 in [2, 2, 5] gives indexes 0 and 1.
    // pair_candidates then drops both, since the position cannot be told.
    for (std::size_t k = 0; x && k < list->size(); ++k) {
      const std::optional<double> e = finite_number(list->items()[k]);
      if (e && close_enough(*e, *x, 1e-9)) {
        candidates_.push_back({name, p, ListElement{k, is_integer_text(*value.number_text())}});
      }
    }
  }

  // Keeps a candidate only if its input has no other candidate and its token serves no other
  // input. Ambiguous inputs are not guessed at; state_inputs gives them fixed values.
  void pair_candidates() {
    const std::vector<QuestionToken>& tokens = out_.tokens;
    for (const SlotCandidate& c : candidates_) {
      bool alone = std::none_of(candidates_.begin(), candidates_.end(), [&](const SlotCandidate& o) {
        const auto* mine = std::get_if<ListElement>(&c.reading);
        const auto* theirs = std::get_if<ListElement>(&o.reading);
        // Different elements of one list may feed different inputs, so [1, 2] can state both a
        // first input of 1 and a second of 2.
        const bool distinct_elements = mine && theirs && mine->index != theirs->index;
        return &o != &c && ((o.token == c.token && !distinct_elements) || o.name == c.name);
      });
      // The same text elsewhere also spoils the pairing, even if it gave no candidate: in "5 m in
      // 5 s" units may single out one 5, yet the number itself appears twice. Exponents do not
      // count.
      for (std::size_t q = 0; q < tokens.size() && alone; ++q) {
        alone = q == c.token || after_caret(tokens, q) || tokens[q].kind != tokens[c.token].kind ||
                tokens[q].text != tokens[c.token].text;
      }
      if (alone) slots_.emplace(c.name, Slot{c.reading, c.token});
    }
  }

  // Tests slots against the form's checks, which are sibling questions with their own inputs.
  // Without a checks array the paired slots stand untested. With one, even an empty one, a slot
  // survives only if at least one check confirms it and none refutes it.
  void confirm_with_checks() {
    const json::Value& checks = form_.get("checks");
    if (!checks.is_array()) return;
    std::unordered_set<std::string> confirmed, refuted;
    const json::Value& form_inputs = form_.get("inputs");
    const bool formula = formula_ != nullptr;
    for (const json::Value& check : checks.items().first(std::min(kChecksRead, checks.size()))) {
      const std::optional<std::string_view> q = check.get("q").as_string();
      const json::Value& check_inputs = check.get("inputs");
      if (!q || !check_inputs.is_object()) continue;
      const std::vector<QuestionToken> tokens = trimmed_tokens(*q);
      // A check that differs from the form in one token speaks of the slots there.
      if (tokens.size() != out_.tokens.size()) continue;
      const auto same = [](const QuestionToken& a, const QuestionToken& b) { return a.source == b.source; };
      // The equal sizes tested above keep this in range. An identical question, or one with a
      // second differing token, is skipped and counts neither for nor against a slot.
      const auto [at, form_at] = std::mismatch(tokens.begin(), tokens.end(), out_.tokens.begin(), same);
      if (at == tokens.end() || !std::equal(at + 1, tokens.end(), form_at + 1, same)) continue;
      std::vector<const std::string*> at_token;
      for (const auto& [name, slot] : slots_) {
        if (slot.token == static_cast<std::size_t>(at - tokens.begin())) at_token.push_back(&name);
      }
      if (at_token.empty()) continue;
      // Inputs whose value differs between form and check, including those present in only one of
      // them.
      std::unordered_set<std::string> changed;
      for (const json::Member& m : form_inputs.members()) {
        const json::Value* other = check_inputs.find(m.name);
        if (other == nullptr || !same_stated_value(m.value, *other, formula)) changed.insert(m.name);
      }
      for (const json::Member& m : check_inputs.members()) {
        if (form_inputs.find(m.name) == nullptr) changed.insert(m.name);
      }
      // Equal counts, with each slot name found in `changed` by reads_back, mean the two sets are
      // the same. If 5 becomes 6 in the question and only input a changes, a is confirmed; if b
      // changes too, the counts are 1 and 2 and a is refuted.
      const bool passes = at_token.size() == changed.size() &&
                          std::all_of(at_token.begin(), at_token.end(), [&](const std::string* name) {
                            return reads_back(*name, tokens, check_inputs, changed);
                          });
      for (const std::string* name : at_token) (passes ? confirmed : refuted).insert(*name);
    }
    std::erase_if(slots_, [&](const auto& slot) {
      return !confirmed.contains(slot.first) || refuted.contains(slot.first);
    });
  }

  // Whether reading the check's question through this slot gives the value the check states. An
  // input that did not change fails at once, because its token did.
  bool reads_back(const std::string& name, const std::vector<QuestionToken>& tokens,
                  const json::Value& check_inputs,
                  const std::unordered_set<std::string>& changed) const {
    if (!changed.contains(name)) return false;
    // The check read as a form whose one slot is this one.
    DocumentedQuestion probe;
    probe.tokens = tokens;
    probe.continues.assign(tokens.size(), 0);
    probe.stated.push_back({name, slots_.at(name)});
    // The check's tokens serve as both the asked and the documented question, so the slot's
    // reading alone decides the result.
    const auto values = match_documented_question(tokens, probe);
    if (!values || values->empty()) return false;
    const InputValue& v = values->back().value;
    const json::Value* stated = check_inputs.find(name);
    if (stated == nullptr) return false;
    if (formula_ == nullptr) return same_stated_value(input_value_to_json(v), *stated, false);
    const std::string* s = std::get_if<std::string>(&v);
    // A formula slot comes back as text, so it is scanned again and converted to base units before
    // the comparison. A value of another type leaves no tokens and fails.
    const std::vector<QuestionToken> own = s != nullptr ? scan_question(*s) : std::vector<QuestionToken>();
    const auto si = own.empty() ? std::nullopt : base_value(own, 0, name);
    const std::optional<double> x = si_member(*stated);
    return si && x && close_enough(si->first, *x, 1e-6);
  }

  // Writes the inputs in the form's member order, as slots where one survived and as fixed values
  // otherwise.
  bool state_inputs(const json::Value& inputs) {
    for (const json::Member& m : inputs.members()) {
      if (const auto found = slots_.find(m.name); found != slots_.end()) {
        const Slot& slot = found->second;
        const auto* q = std::get_if<QuantityText>(&slot.reading);
        const bool unit =
            q != nullptr ? !q->unit.empty() : std::holds_alternative<ConvertedUnit>(slot.reading);
        const auto read = unit ? read_unit_after(out_.tokens, slot.token) : std::nullopt;
        // Marks the tokens of the slot's unit: a slot at token 3 with a unit of two tokens sets
        // entries 4 and 5. Readings that carry no unit, the percent one included, mark nothing.
        const std::size_t last = std::min(slot.token + (read ? read->tokens : 0), out_.tokens.size() - 1);
        for (std::size_t k = slot.token + 1; k <= last; ++k) out_.continues[k] = 1;
        out_.stated.push_back({m.name, slot});
      } else if (formula_ != nullptr) {
        const std::optional<double> si = si_member(m.value);
        // A formula input with neither a slot nor a finite si has no usable value, so the whole
        // form is given up.
        if (!si) return false;
        out_.stated.push_back({m.name, json::Value::from_double(*si)});
      } else {
        out_.stated.push_back({m.name, m.value});
      }
    }
    return true;
  }

  const Model& model_;
  const json::Value& form_;
  DocumentedQuestion& out_;
  const FormulaSpec* formula_ = nullptr;
  std::vector<SlotCandidate> candidates_;
  std::unordered_map<std::string, Slot> slots_;
};

}  // namespace

// The tolerance is relative, so 0 matches 0 but not 1e-9. The 1e-300 floor only keeps the bound
// above zero when both values are 0.
bool close_enough(double a, double b, double rel) {
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  return std::fabs(a - b) <= rel * std::max({std::fabs(a), std::fabs(b), 1e-300});
}

std::pair<std::size_t, std::size_t> trim_question_tokens(std::span<const QuestionToken> tokens) {
  std::size_t start = 0;
  const auto is_word = [](std::string_view w, const QuestionToken& t) {
    return t.kind == TokenKind::Word && t.text == w;
  };
  const auto opens = [&](const std::vector<std::string_view>& phrase) {
    const auto at = tokens.begin() + static_cast<std::ptrdiff_t>(start);
    // The strict comparison leaves at least one token after the phrase, so a question of just
    // "please" keeps its word.
    return phrase.size() < tokens.size() - start && std::equal(phrase.begin(), phrase.end(), at, is_word);
  };
  const auto filler = [&] { return std::find_if(kFillerPhrases.begin(), kFillerPhrases.end(), opens); };
  // Repeats until no phrase fits: "please can you find the area" moves start by 1, 2, 1 and 1,
  // leaving "area". The loop ends because each phrase has at least one word.
  for (auto found = filler(); found != kFillerPhrases.end(); found = filler()) start += found->size();
  std::size_t end = tokens.size();
  while (end > start && ends_sentence(tokens[end - 1]) && tokens[end - 1].source != ";") --end;
  return {start, end};
}

std::optional<DocumentedQuestion> build_documented_question(const Model& model,
                                                            const json::Value& form) {
  const std::optional<std::string_view> q = form.get("q").as_string();
  if (!q) return std::nullopt;
  DocumentedQuestion out;
  out.tokens = trimmed_tokens(*q);
  out.continues.assign(out.tokens.size(), 0);
  out.outcome = std::string(form.get("outcome").as_string().value_or(""));
  // Other outcomes, a missing one included, need no inputs to be read, so the form is returned
  // with its tokens and outcome but an empty key.
  if (out.outcome != "SOLVED") return out;
  out.key = std::string(form.get("key").as_string().value_or(""));
  if (!FormBuilder(model, form, out).build()) return std::nullopt;
  if (const auto target = form.get("target").as_string()) out.target = std::string(*target);
  return out;
}

// In formula mode only the si members count, and a value without one equals nothing, not even
// another such value. Otherwise numbers, lists and texts each have a looser rule, tried in that
// order before strict JSON equality.
bool same_stated_value(const json::Value& a, const json::Value& b, bool formula) {
  if (formula || (a.is_number() && b.is_number())) {
    const auto p = formula ? si_member(a) : a.as_double(), q = formula ? si_member(b) : b.as_double();
    return p && q && close_enough(*p, *q, 1e-6);
  }
  // A text that reads as a list is that list: "1, 2" is [1, 2].
  const std::optional<json::Value> la = a.is_string() ? list_of_text(*a.as_string()) : std::nullopt;
  const std::optional<json::Value> lb = b.is_string() ? list_of_text(*b.as_string()) : std::nullopt;
  // Either side may be an array or a text that reads as one, so "1, 2" can equal an actual [1, 2].
  // Elements are compared by these same rules, which also covers nested lists.
  const json::Value* x = la ? &*la : a.is_array() ? &a : nullptr;
  const json::Value* y = lb ? &*lb : b.is_array() ? &b : nullptr;
  if (x != nullptr && y != nullptr) {
    const auto same = [](const json::Value& p, const json::Value& q) {
      return same_stated_value(p, q, false);
    };
    return std::ranges::equal(x->items(), y->items(), same);
  }
  if (a.is_string() && b.is_string()) {
    const auto same = [](const QuestionToken& p, const QuestionToken& q) {
      const bool numbers = p.kind == TokenKind::Number && q.kind == TokenKind::Number;
      // Numbers within texts compare by value and the other tokens as written, so "5.0 km" can
      // equal "5 km".
      return numbers ? close_enough(p.number, q.number, 1e-9) : p.source == q.source;
    };
    return std::ranges::equal(scan_question(*a.as_string()), scan_question(*b.as_string()), same);
  }
  return json_values_equal(a, b);
}

}  // namespace ov::ask
