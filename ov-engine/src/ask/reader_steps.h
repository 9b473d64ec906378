// The steps of the per-capability reader in the order they run, each with the parts of the
// reader state it may change. A step sees what the steps before it left: ledger, values, doubts.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/reader_state.h"

namespace ov::ask {

// One part of the reader state, as a bit of StateParts.
enum class StatePart : std::uint16_t {
  Ledger = 1 << 0,     // what each token did: taken as a value, a period, a frequency, a name...
  Values = 1 << 1,     // the values assigned to inputs
  Lists = 1 << 2,      // the lists stated in the question
  Held = 1 << 4,       // a value held for a later step: a setting that takes another input's value
  Inputs = 1 << 5,     // the reading's inputs and needs
  Doubts = 1 << 6,     // its doubts, those held until the readings are compared included
  Target = 1 << 7,     // the asked output
  Unread = 1 << 8,     // the count of stated values placed nowhere
  Bonus = 1 << 9,      // the reader's adjustment of the ranking score
};

class StateParts {
 public:
  constexpr StateParts() = default;
  constexpr StateParts(StatePart part) : bits_(static_cast<std::uint16_t>(part)) {}  // NOLINT: a part is a set of one

  constexpr StateParts operator|(StateParts other) const { return StateParts(bits_ | other.bits_); }
  constexpr bool contains(StateParts other) const { return (bits_ & other.bits_) == other.bits_; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr StateParts without(StateParts other) const { return StateParts(bits_ & ~other.bits_); }
  // The parts' names joined by ", ": "ledger, values".
  [[nodiscard]] std::string names() const;

 private:
  constexpr explicit StateParts(unsigned bits) : bits_(static_cast<std::uint16_t>(bits)) {}
  std::uint16_t bits_ = 0;
};

constexpr StateParts operator|(StatePart a, StatePart b) { return StateParts(a) | StateParts(b); }

struct ReaderStep {
  std::string_view name;
  void (*run)(ReaderState&);
  StateParts writes;
};

// The steps in the order they run.
[[nodiscard]] std::span<const ReaderStep> reader_steps();

// The reader state at one moment, to tell which parts a step changed.
class StateSnapshot {
 public:
  explicit StateSnapshot(const ReaderState& state);
  // The parts in which the state now differs from the snapshot.
  [[nodiscard]] StateParts changed_in(const ReaderState& state) const;

 private:
  std::vector<std::string> parts_;  // one text per StatePart that may change
};

// Called after each step with the parts of the state that the step changed.
using StepObserver = std::function<void(const ReaderStep& step, StateParts changed)>;

}  // namespace ov::ask
