// The per-capability reader: reads the whole question for one procedure capability into
// one reading (values placed into its inputs, needs, doubts, asked output and bonus).
#pragma once

#include "ask/question_index.h"
#include "ask/question_view.h"
#include "ask/reader_steps.h"
#include "ask/reading.h"

namespace ov::ask {

// Runs the steps of reader_steps() in order over one reader state, telling `observe`, if
// given, after each step which parts of the state it changed.
[[nodiscard]] CapabilityReading read_for_capability(const Model& model, const QuestionIndex& index,
                                                    const ProcedureSpec& procedure, const QuestionView& view,
                                                    const StepObserver& observe = {});

}  // namespace ov::ask
