/*
 * Builds answers without values, the internal-error one by way of the general maker.
 */
#include "engine/answer.h"

namespace ov {

Answer Answer::error(std::string outcome, std::string message) {
  Answer a;
  // The parameter hides the namespace of the same name here.
  a.outcome = std::move(outcome);
  a.message = std::move(message);
  return a;
}

Answer answer_internal_error() { return Answer::error(outcome::kInternalError, kInternalErrorMessage); }

}  // namespace ov
