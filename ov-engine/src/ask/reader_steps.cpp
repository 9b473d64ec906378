/*
 * Holds the reader's steps as a constant table and measures what a step did to the reader state.
 * reader_steps hands out the table, in which a row pairs a function with the parts it may write. A
 * StateSnapshot built before a step keeps one text per part; changed_in writes those texts again
 * from the later state and compares them, which gives the actual changes to set against the
 * declared ones. Both walk kPartNames, so its order is what ties a stored text to its part.
 */
#include "ask/reader_steps.h"

#include <array>

#include "json/json.h"

namespace ov::ask {
namespace {

using enum StatePart;

// Row order is running order, so moving a row changes what the steps after it find in the state.
// The size is part of the type: a row beyond 37 does not compile, while a size raised without a
// row would leave a trailing entry whose function is null.
constexpr std::array<ReaderStep, 37> kSteps = {{
    {"numbers in names", read_numbers_in_names, Ledger},
    {"named values", read_named_values, Ledger | Values | Doubts | Unread},
    {"calendar years", read_calendar_years, Ledger | Values},
    {"stated equations", read_stated_equations, Ledger | Values},
    {"timed amounts", read_timed_amounts, Ledger | Values},
    {"stated vectors", read_stated_vectors, Ledger | Values},
    {"stated scenarios", read_stated_scenarios, Ledger | Values},
    {"stated lists", read_stated_lists, Ledger | Values | Lists | Doubts | Unread},
    {"stated pairs", read_stated_pairs, Ledger | Values},
    {"stated exponents", read_stated_exponents, Ledger | Values},
    {"shared values", read_shared_values, Ledger | Values},
    {"rate over a span", read_rate_over_a_span, Ledger | Values},
    // "monthly" settles the payments per year before the numbers look for an input.
    {"frequency words", read_frequency_words, Ledger | Values | Doubts},
    {"stated zeros", read_stated_zeros, Ledger | Values},
    {"stated settings", read_stated_settings, Ledger | Values | Held},
    {"payment counts", read_payment_counts, Ledger | Values},
    {"financed amount", read_financed_amount, Ledger | Values},
    {"stated numbers", read_stated_numbers, Ledger | Values | Doubts | Unread},
    {"periodic terms", read_periodic_terms, Values | Doubts | Ledger},
    {"held settings", settle_held_settings, Values | Held},
    {"ordinal words", read_ordinal_words, Ledger | Values},
    {"choice words", read_choice_words, Ledger | Values | Doubts},
    {"assembly", assemble_inputs, Values | Inputs | Doubts},
    {"kind words", read_kind_words, Ledger},
    {"own words", read_own_words, Ledger},
    {"asked output", read_asked_output_step, Target | Doubts},
    {"foreign words", check_foreign_words, Doubts},
    {"look-alikes", check_look_alikes, Doubts},
    {"value later", check_value_later, Doubts},
    {"asked each period", check_asked_each_period, Doubts},
    {"asked words and bonus", read_asked_words_and_bonus, Doubts | Bonus},
    {"asked phrase covered", check_asked_phrase_covered, Doubts},
    {"asked of one list", check_asked_of_one_list, Doubts},
    {"period agreement", agree_periods, Ledger | Target | Doubts},
    {"change words", read_change_words, Ledger},
    {"present words", read_present_words, Ledger},
    {"account for words", account_for_words, Ledger | Doubts | Unread},
}};

// A new StatePart needs a row here as well as a case in part_text. Without the row, names() would
// leave it out and a snapshot would miss changes to it.
constexpr std::array<std::pair<StatePart, std::string_view>, 9> kPartNames = {{
    {Ledger, "ledger"}, {Values, "values"}, {Lists, "lists"}, {Held, "held"},
    {Inputs, "inputs"}, {Doubts, "doubts"}, {Target, "target"}, {Unread, "unread"}, {Bonus, "bonus"},
}};

std::string value_text(const InputValue& value) {
  // The index of the alternative held goes in front, so values of different types differ even
  // where input_value_repr writes them alike.
  return std::to_string(value.index()) + ":" + input_value_repr(value);
}

// One text per part that a step may change, equal exactly when the part is.
std::string part_text(const ReaderState& state, StatePart part) {
  const CapabilityReading& r = state.reading;
  std::string out;
  // The line end keeps neighbouring entries apart: "ab" then "c" must not read the same as "a"
  // then "bc".
  const auto add = [&out](std::string_view text) { out.append(text).push_back('\n'); };
  switch (part) {
    case Ledger:
      for (std::size_t k = 0; k < state.ledger().size(); ++k) {
        // The role becomes a letter and the input a number, 0 standing for none: roles 0 and 2,
        // the second with input 3, give "a0c3". The letter marks where the next token's entry
        // begins, so no separator is needed.
        out += static_cast<char>('a' + static_cast<int>(state.ledger().role_of(k)));
        out += std::to_string(state.ledger().input_of(k).value_or(0));
      }
      break;
    case Values:
      for (const auto& [symbol, value] : state.assigned) add(symbol + "=" + value_text(value));
      break;
    case Lists:
      for (const StatedList& list : state.lists) {
        add(std::to_string(list.position) + "-" + std::to_string(list.end) + " " + json::write(list.value));
      }
      break;
    case Held:
      for (const Setting* setting : state.held_settings) add(setting->input);
      break;
    case Inputs:
      for (const GivenInput& given : r.inputs) add(given.name + "=" + value_text(given.value));
      for (const std::string& need : r.needs) add("needs " + need);
      break;
    case Doubts:
      for (const Doubt& doubt : r.doubts) add(doubt.text());
      // The prefixes "held " and "like " mark which list a doubt stands in, so moving it from one
      // list to another counts as a change.
      for (const WordDoubt& held : r.word_doubts) add("held " + held.word + ": " + held.doubt.text());
      for (const LookAlikeDoubt& look_alike : r.look_alikes) add("like " + look_alike.key + ": " + look_alike.doubt.text());
      break;
    case Target: out = r.target.value_or("-"); break;
    case Unread: out = std::to_string(r.unread); break;
    case Bonus: out = std::to_string(r.bonus); break;
  }
  return out;
}

}  // namespace

std::string StateParts::names() const {
  std::string out;
  for (const auto& [part, name] : kPartNames) {
    if (contains(part)) out += (out.empty() ? "" : ", ") + std::string(name);
  }
  return out;
}

std::span<const ReaderStep> reader_steps() { return kSteps; }

StateSnapshot::StateSnapshot(const ReaderState& state) {
  // Stored in the order of kPartNames; changed_in looks texts up by the same index.
  for (const auto& [part, name] : kPartNames) parts_.push_back(part_text(state, part));
}

StateParts StateSnapshot::changed_in(const ReaderState& state) const {
  StateParts changed;
  for (std::size_t k = 0; k < kPartNames.size(); ++k) {
    // Compares content, not writes: a step that sets a part to what it already was is not reported
    // as changing it.
    if (part_text(state, kPartNames[k].first) != parts_[k]) changed = changed | kPartNames[k].first;
  }
  return changed;
}

}  // namespace ov::ask
