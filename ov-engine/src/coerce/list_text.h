// A list of numbers typed as one text: "-1,000, 300, 400, 500", "0.1 0.2; 0.3", "[5,6,7]".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov {

// The item texts, in order: one pair of surrounding brackets dropped, then split at
// semicolons, white space and commas. Where items are separated by semicolons or blanks
// (", " included), a comma between two digits stays in its item, where it groups thousands
// ("-1,000, 300" is two items); where bare commas separate every item ("-100,50,60") each
// is a separator. Nothing when bare commas could be read either way: the whole text is one
// number grouped in threes ("1,000,300"), or an item after a comma starts with a 0 and
// another digit ("1,000,50").
[[nodiscard]] std::optional<std::vector<std::string>> split_list_text(std::string_view text);

// The refusal of such a text: "{symbol}: {text quoted} can be read as one number or as
// several; ...", without a final full stop.
[[nodiscard]] std::string ambiguous_list_message(std::string_view symbol, std::string_view text);

}  // namespace ov
