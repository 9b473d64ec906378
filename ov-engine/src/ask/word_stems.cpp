#include "ask/word_stems.h"

#include <array>
#include <optional>
#include <utility>

#include "unicode/unicode.h"

namespace ov::ask {
namespace {

// Verbs that say a quantity changes, in the forms normalize_word leaves.
bool is_change_word(std::string_view w) {
  static constexpr std::array<std::string_view, 22> kWords = {
      "change", "changed", "changing", "rise", "rose", "risen", "rising", "fall", "fell",
      "fallen", "falling", "increase", "increased", "decrease", "decreased", "drop", "dropped",
      "climb", "climbed", "move", "moved", "shift"};
  for (std::string_view word : kWords) {
    if (w == word) return true;
  }
  return false;
}

}  // namespace

std::string context_stem(std::string_view w) {
  return is_change_word(w) ? "change" : word_stem(w);
}

std::string word_stem(std::string_view w) {
  const std::size_t chars = unicode::count_code_points(w);
  const auto strip = [&](std::string_view suffix, std::size_t longer_than) -> std::optional<std::string> {
    if (chars > longer_than && w.ends_with(suffix)) return std::string(w.substr(0, w.size() - suffix.size()));
    return std::nullopt;
  };
  for (const auto& [suffix, longer_than] : {std::pair<std::string_view, std::size_t>{"ment", 7},
                                            {"ion", 6},
                                            {"ing", 5},
                                            {"ed", 4},
                                            {"ly", 5}}) {
    if (auto stem = strip(suffix, longer_than)) return *stem;
  }
  return std::string(w);
}

}  // namespace ov::ask
