// Stems for comparing the words around a value with the words of an input's meaning:
// "compounding", "compounded" and "compound" share one, as do "invested" and
// "investment", "continuously" and "continuous", "correlated" and "correlation"; words of
// change ("rises", "falls",
// "goes up") share the stem "change".
#pragma once

#include <string>
#include <string_view>

namespace ov::ask {

// The stem of a normalised word (plurals already dropped).
[[nodiscard]] std::string word_stem(std::string_view normalised);

// The stem of a word around a stated value: as word_stem, except that words saying a
// quantity changes ("rises", "fell", "dropped") all stand for "change", the change that
// the value is.
[[nodiscard]] std::string context_stem(std::string_view normalised);

}  // namespace ov::ask
