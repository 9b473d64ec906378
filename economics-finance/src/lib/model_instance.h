// The process's one model instance: the built-in package and the model runner,
// built on first demand by whichever thread asks first, then shared read-only.
#pragma once

#include "engine/model.h"

namespace ef {

// The instance, built first when needed. The reference stays valid for the life of
// the process and the instance never changes once built.
const ov::Model& get_model();

// Makes sure the instance is built. Concurrent callers wait for the one build; a
// build that failed (an internal defect) is run again by the next caller.
void init_model_once();

// Whether the instance is built (one acquire load).
bool model_is_built();

}  // namespace ef
