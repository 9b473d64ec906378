// The word search's phrase match: whether a query says a capability's name, key or keyword
// as a phrase, whole or in part, so that words many names share ("value", "at", "risk") do
// not outrank the capability that the query names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ov::ask {

// The words of a name, keyword or query in order, lower-cased and normalised, hyphenated
// words by piece, stop words kept: "Value-at-risk limits" -> value, at, risk, limit.
[[nodiscard]] std::vector<std::string> naming_words(std::string_view text);

// How fully the query and one of the phrases coincide, from 0 to 1: the share of the
// longer's words where the shorter is a run of it ("value at risk" in "historical value at
// risk": 3/4), a run that holds a word that is not a stop word. With `typing`, the query's
// last word may be the beginning of its phrase word (two letters or more: "value at ri").
[[nodiscard]] float naming_strength(const std::vector<std::vector<std::string>>& phrases,
                                    const std::vector<std::string>& query, bool typing);

// How fully one of the phrases holds the query's words in any order, from 0 to 1: the largest
// share of the query's distinct words one phrase holds, two or more of them no stop words
// ("stock value dividends" in "present value of dividends": 2/3); `typing` as above.
[[nodiscard]] float gathered_naming_strength(const std::vector<std::vector<std::string>>& phrases,
                                             const std::vector<std::string>& query, bool typing);

}  // namespace ov::ask
