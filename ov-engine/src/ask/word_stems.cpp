#include "ask/word_stems.h"

#include <array>
#include <utility>

#include "unicode/unicode.h"

namespace ov::ask {

std::string word_stem(std::string_view w) {
  // Forms the endings below do not reach: "grew" is "grow", "spent" is "spend".
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kIrregularForms = {
      {{"growth", "grow"}, {"grew", "grow"}, {"grown", "grow"}, {"spent", "spend"}, {"lent", "lend"}, {"bought", "buy"}}};
  for (const auto& [form, verb] : kIrregularForms) {
    if (w == form) return std::string(verb);
  }
  // Endings dropped, longest first, from words longer than the length given: "correlated" and
  // "correlation" share a stem; a short word keeps its ending ("rate", "owed", "option").
  static constexpr std::array<std::pair<std::string_view, std::size_t>, 16> kEndings = {{
      {"isation", 9}, {"ization", 9}, {"ising", 7}, {"izing", 7}, {"ation", 7}, {"ised", 6},
      {"ized", 6},    {"ated", 6},    {"ment", 7},  {"ise", 5},   {"ize", 5},   {"ate", 6},
      {"ion", 6},     {"ing", 5},     {"ed", 4},    {"ly", 5}}};
  const std::size_t chars = unicode::count_code_points(w);
  for (const auto& [ending, longer_than] : kEndings) {
    if (chars > longer_than && w.ends_with(ending)) return std::string(w, 0, w.size() - ending.size());
  }
  // "price" and "pricing" share "pric"; so do "taxe" (normalize_word's "taxes") and "tax".
  const bool drops_e = w.ends_with('e') && (chars > 4 || w.ends_with("xe") || w.ends_with("ve"));
  return std::string(drops_e ? w.substr(0, w.size() - 1) : w);
}

}  // namespace ov::ask
