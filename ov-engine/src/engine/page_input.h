// The text a capability page sends for one input field, shared by the desktop's compute
// bridge and the tools that check what the window would draw: every input goes as a JSON
// string of what the field holds ("0.05", "5, 5, 10", "[[0.04, 0.006], [0.006, 0.09]]"),
// never as a JSON number or array.
#pragma once

#include <string>
#include <string_view>

namespace ov {

// The unit text trimmed when the input's kind has a unit other than "1", else empty.
[[nodiscard]] std::string_view page_input_unit(std::string_view unit, std::string_view kind_unit);

// The value text trimmed, then one space and the unit (page_input_unit) when there is one.
// Empty for a blank value, which is not sent.
[[nodiscard]] std::string page_input_text(std::string_view value, std::string_view unit, std::string_view kind_unit);

}  // namespace ov
