// Whether a question is about a capability of the model: it names one (a word of its name
// or key such as "perpetuity" or "sharpe", or one of its keywords written whole, such as
// "double my money") or speaks the model's language (most of its words occur in the
// model's texts). "How is the weather in Paris today" does neither, though "today" occurs.
#pragma once

#include "ask/question_index.h"
#include "ask/question_view.h"

namespace ov::ask {

// Whether the question writes one of the entry's keywords, word for word after normalising.
[[nodiscard]] bool writes_a_keyword(const IndexEntry& entry, const QuestionView& view);

// Whether a normalised word names a capability other than `own_key`: a word of its name or
// key (by stem) or one of its abbreviations. "market" names Market equilibrium; "worth" none.
[[nodiscard]] bool names_another_capability(const QuestionIndex& index, const std::string& word,
                                            std::string_view own_key);

// Whether the question names a capability or most of its content words are the index's.
[[nodiscard]] bool is_about_the_model(const QuestionIndex& index, const QuestionView& view,
                                      const std::vector<WordGroup>& content);

}  // namespace ov::ask
