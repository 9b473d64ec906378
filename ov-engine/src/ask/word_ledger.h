// What every token of a question did in one reading: the role in which a step consumed
// it, and for a value the input it went to. `consume` is the only way to write it, so that
// a reading can be complete only where each word it relies on was taken by some step, and
// the words nothing took can be named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ov::ask {

enum class WordRole : std::uint8_t {
  Unread = 0,
  Value,      // a stated number or list placed into an input
  Unit,       // what is written against a value: "%", a unit, a scale
  Period,     // the period a value is for or counted in: "years" of "30 years", "a month" of "$100 a month"
  Frequency,  // how often something happens, read into a count per year or a conversion
  Timing,     // when in each period payments fall
  Choice,     // a word that chose one choice of an input
  Position,   // an ordinal or a number that picks one of many
  Change,     // a word of change read with the change it states
  Asked,      // a word of what is asked, read with the result it names
  Name,       // a word that names the capability or a result: "two-stage", "the rule of 72"
  Label,      // the name written before a value: "rate =", "payments:"
  Setting,    // a phrase that gives an input its value: "uncorrelated", "no dividends"
  Restated,   // a value that says again what the reading holds: "10 years (40 payments)"
  Unplaced,   // a stated value taken by a step that places it nowhere
};

// The tokens [first, end).
struct TokenSpan {
  std::size_t first = 0;
  std::size_t end = 0;
};

class WordLedger {
 public:
  static constexpr std::size_t kNoInput = SIZE_MAX;

  WordLedger() = default;
  explicit WordLedger(std::size_t tokens) : entries_(tokens) {}

  // Takes the tokens of the span in the role, for the input at `input` of the capability's
  // declaration when they are its value. A token keeps the role it was first taken in; a
  // value taken before its input was known (a list) is given it. Tokens past the question
  // are ignored.
  void consume(TokenSpan span, WordRole role, std::size_t input = kNoInput) {
    const std::uint16_t to = input == kNoInput ? kNone : static_cast<std::uint16_t>(input);
    for (std::size_t k = span.first; k < span.end && k < entries_.size(); ++k) {
      Entry& e = entries_[k];
      if (e.role == WordRole::Unread) {
        e = {role, to};
      } else if (e.role == role && e.input == kNone) {
        e.input = to;
      }
    }
  }

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] WordRole role_of(std::size_t i) const { return i < entries_.size() ? entries_[i].role : WordRole::Unread; }
  [[nodiscard]] bool consumed(std::size_t i) const { return role_of(i) != WordRole::Unread; }
  [[nodiscard]] bool any_consumed(TokenSpan span) const {
    for (std::size_t k = span.first; k < span.end; ++k) {
      if (consumed(k)) return true;
    }
    return false;
  }
  [[nodiscard]] bool all_consumed(TokenSpan span) const {
    for (std::size_t k = span.first; k < span.end; ++k) {
      if (!consumed(k)) return false;
    }
    return true;
  }
  // The input whose value token i is, if any.
  [[nodiscard]] std::optional<std::size_t> input_of(std::size_t i) const {
    if (i >= entries_.size() || entries_[i].input == kNone) return std::nullopt;
    return entries_[i].input;
  }
  // The first token taken as the value of the input at `input`.
  [[nodiscard]] std::optional<std::size_t> value_token_of(std::size_t input) const {
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      if (entries_[k].role == WordRole::Value && entries_[k].input == input) return k;
    }
    return std::nullopt;
  }

 private:
  static constexpr std::uint16_t kNone = UINT16_MAX;
  struct Entry {
    WordRole role = WordRole::Unread;
    std::uint16_t input = kNone;
  };
  std::vector<Entry> entries_;
};

}  // namespace ov::ask
