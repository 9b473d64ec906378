// Which output of a procedure a question asks for.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "ask/capability_words.h"
#include "ask/question_tokens.h"
#include "ask/question_view.h"
#include "pack/model_package.h"

namespace ov::ask {

// The output symbol the question asks for; nothing when it does not say or two outputs fit
// equally. `words` are the procedure's.
[[nodiscard]] std::optional<std::string> read_asked_output(const ProcedureSpec& procedure,
                                                           const CapabilityWords& words,
                                                           const AskedPhrase& asked);
// The same for a procedure whose words the question index does not hold.
[[nodiscard]] std::optional<std::string> read_asked_output(const ReaderTerms& terms, const ProcedureSpec& procedure,
                                                           std::span<const QuestionToken> tokens);

}  // namespace ov::ask
