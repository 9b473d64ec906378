// Stems for comparing the words around a value with the words of an input's meaning:
// "compounding", "compounded" and "compound" share one, as do "invested" and "investment".
#pragma once

#include <string>
#include <string_view>

namespace ov::ask {

// The stem of a normalised word (plurals already dropped).
[[nodiscard]] std::string word_stem(std::string_view normalised);

}  // namespace ov::ask
