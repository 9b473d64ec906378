// Text pasted into a field as the field reads it. A single-line field of ImGui drops the
// line breaks and tabs of a paste, which glues the cells of a spreadsheet column
// ("-1000⏎300⏎400" became "-1000300400"): here they become the field's own separators, so
// the user sees the items as they will be read, or the paste is refused with a reason.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

// What a field takes: one number, a list of numbers, a matrix (rows of numbers), words (the
// search), or a question, whose lists the reader takes from its words.
enum class FieldShape { Number, List, Matrix, Words, Question };

struct Pasted {
  std::string text;                    // what goes into the field; empty when refused
  std::optional<std::string> refusal;  // why nothing was pasted
};

// The clipboard's text as a field of `shape` takes it, line breaks being "\n", "\r\n" or
// "\r". Line breaks and tabs at the end are dropped (a copied cell ends in one); at the start
// they are empty items of a list, dropped elsewhere. `names` are the field's name and words,
// which a table's header may name.
//   List:   "-1000\n300\n400" -> "-1000, 300, 400"; "-1000, 300\n400, 500" -> "-1000, 300,
//           400, 500"; cells of a row "1\t2\t3" -> "1, 2, 3"; an empty line or cell stays an
//           empty item, "-1000\n\n300" -> "-1000, , 300" and "\t300\t400" -> ", 300, 400",
//           which the list reader refuses. A table of several columns is refused, unless
//           its header names one column of numbers as the field: then that column is taken
//   Matrix: rows at line breaks, cells at tabs: "1\t2\n3\t4" -> "1, 2; 3, 4" (empty lines
//           dropped, empty cells kept as in a list); a text in
//           brackets keeps its own rows: "[[1, 2],\n[3, 4]]" -> "[[1, 2], [3, 4]]"
//   Words:  each run of line breaks and tabs becomes one blank, or ", " between two numbers
//           one of which stands alone on its line or in its cell (a list written one item a
//           line): "NPV at 10% of\n-1000\n300\n400?" -> "NPV at 10% of -1000, 300, 400?"
//   Question: as words; refused when two columns of numbers stand side by side (a table
//           read as one list interleaves them) or a cell is empty before a number of its
//           line (the values after it would move one place earlier)
//   Number: a line break or tab inside the text is refused, never deleted
[[nodiscard]] Pasted paste_into(std::string_view clipboard, FieldShape shape,
                                std::span<const std::string_view> names = {});

// The refusal of a paste of several lines or cells into a field of one number.
inline constexpr const char* kSeveralValuesRefusal =
    "Not pasted: the text holds several lines or cells, and this field takes one number.";

// The refusal of a table of several columns of numbers pasted into the question box.
inline constexpr const char* kQuestionTableRefusal =
    "Not pasted: the text is a table of several columns of numbers, which a question would read as one list "
    "of them all; paste only the column the question is about.";

}  // namespace orvane
