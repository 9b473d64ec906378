// Which output of a procedure a question asks for (asked_checks.cpp).
#pragma once

#include <optional>
#include <string>

#include "ask/capability_words.h"
#include "ask/question_view.h"
#include "pack/model_package.h"

namespace ov::ask {

// The output symbol the question asks for; nothing when it does not say or two outputs fit
// equally. `words` are the procedure's.
[[nodiscard]] std::optional<std::string> read_asked_output(const ProcedureSpec& procedure,
                                                           const CapabilityWords& words,
                                                           const AskedPhrase& asked);

}  // namespace ov::ask
