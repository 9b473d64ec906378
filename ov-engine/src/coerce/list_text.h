// A list of numbers typed as one text: "-1,000, 300, 400, 500", "-250 000; 300 000",
// "0.1 0.2 0.3", "[5,6,7]", or a column pasted from a spreadsheet, one number a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ov {

// A list text that reads two ways, and the part of it that does.
struct ListTextRefusal {
  enum class Kind : std::uint8_t {
    BareCommas,     // "1,000,300": commas alone separate the items, or group one number
    Blanks,         // "-250 000 300 000": blanks alone separate the items, or group digits
    GroupingComma,  // "300,400" in "-1000, 300,400, 500": one number, or two
    EmptyItem,      // "-1000,,300": nothing between two separators
  };
  Kind kind;
  std::string text;          // the whole text, or the item that reads two ways
  std::size_t position = 0;  // of an empty item, counting from 1
};

using ListTextReading = std::variant<std::vector<std::string>, ListTextRefusal>;

// The item texts, in order, after one pair of surrounding brackets is dropped.
//
// A text that holds a semicolon, a tab, a line break or a comma with white space beside
// it (", ") is cut into items at those, and at every comma that does not stand between
// digits ("5%, 6%,7%"). Within an item, blanks group its digits in threes ("-250 000,
// 300 000" is two items) or, where they cannot, separate numbers ("0.1, 0.2 0.3" is
// three); a comma between digits keeps its item whole, and groups its digits when the
// digits after it start with a 0 ("-1,000, 300"), when no ", " separates the items
// ("1,500; 2,500"), or when the item is no grouped number at all (then the reader of
// the number refuses it: "1,5", "1,,000").
//
// Any other text is cut at its blanks ("1 2 3", "-1,000 300"), except a blank before
// digits that start with a 0, which groups them ("250 000"); without blanks it is cut at
// its commas ("-100,50,60").
//
// A refusal where the text reads two ways: bare commas that also make one grouped number
// ("1,000,300"), a group of a grouped number ("1,000,50") or a decimal comma ("0,123");
// blanks between digits that may also group them, where no comma groups digits
// ("-250 000 300 000", "100 200"); and in a list separated by ", " an item whose comma
// may also separate ("300,400", "1,000,300"). Also refused: an empty item before the last
// ("-1000,,300", "-1000, , 300", an empty line or cell), which dropped would move every
// later item one place earlier; a separator after the last item is no item.
[[nodiscard]] ListTextReading split_list_text(std::string_view text);

// Where the list text stands: a whole list, or a row of a matrix (whose rows ";" parts).
enum class ListTextPlace : std::uint8_t { List, MatrixRow };

// The refusal's message, beginning "{symbol}: " and saying how to write the list, without
// a final full stop.
[[nodiscard]] std::string list_text_refusal_message(std::string_view symbol, const ListTextRefusal& refusal,
                                                    ListTextPlace place = ListTextPlace::List);

}  // namespace ov
