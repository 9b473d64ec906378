// The constant members of a capability's answers (phrase, assumptions, name, equation)
// as JSON: written once per capability when its package loads, and by the answer writer
// for answers that carry their own texts.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ov {

// ,"phrase":…,"assumptions":[…],"name":…,"equation":… — each member only when not empty.
void append_answer_texts_json(std::string& out, std::string_view phrase,
                              std::span<const std::string> assumptions, std::string_view name,
                              std::string_view equation);

}  // namespace ov
