// What a capability page shows of the question it was read from, so that a wrong reading
// is seen at a glance: each value beside the words it was read from, and the values the
// question left to the capability's defaults. Kept apart from ImGui so it can be tested.
#pragma once

#include <string>
#include <vector>

#include "app/app_state.h"

namespace orvane {

// One value read: "rate: 6% a year → 0.005 (6% a year over 12 periods a year)".
struct ReadingLine {
  std::string name;   // "rate"
  std::string words;  // "6% a year"; empty when the reader did not say
  std::string value;  // "0.005 (6% a year over 12 periods a year)": value, unit and how
  // "rate: 6% a year → 0.005 (...)"; "years: 30" where the words are the value as it
  // stands; "rate = 0.005" without words.
  [[nodiscard]] std::string text() const;
};

struct ReadingShown {
  std::vector<ReadingLine> values;  // in the reader's order
  // "payments per year 12: not stated; payment timing ordinary: not stated", each input
  // named in its few words; empty when the question left nothing to a default.
  std::string defaults;
};

enum class ReadingPlace {
  none,
  answer,  // under the answer computed from the values as the question gave them
  form,    // on the form filled from a reading that was not complete
};

// Where the page shows its question's reading: only on the page of the capability the
// question was read as, while the page still holds what the question gave (not after
// Reset); under the answer only while that answer is the one computed from the reading
// (not once the user computes again).
[[nodiscard]] ReadingPlace reading_place(const App& app, const CapabilityPage& page);

[[nodiscard]] ReadingShown reading_shown(const QuestionReading& reading, const CapabilityInputs& inputs);

}  // namespace orvane
