#include "app/pasted_text.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A column or a row of a spreadsheet, or a list wrapped over lines, keeps its items apart:
// the line breaks and tabs become the separators the list field reads.
TEST(PastedText, LineBreaksAndTabsSeparateTheItemsOfAList) {
  const struct {
    const char* clipboard;
    const char* field;
  } cases[] = {
      {"-1000\n300\n400\n500", "-1000, 300, 400, 500"},
      {"-1000\r\n300\r\n400\r\n500\r\n", "-1000, 300, 400, 500"},  // a copied column ends its last line
      {"-1000\r300\r400", "-1000, 300, 400"},
      {"-1000\t300\t400\t500", "-1000, 300, 400, 500"},
      {"-1000, 300\n400, 500", "-1000, 300, 400, 500"},
      {"-1000, 300,\n400, 500", "-1000, 300, 400, 500"},  // the wrap after a separator adds none
      {"-1,000\n300", "-1,000, 300"},                       // grouped thousands stay whole
      {"250 000\t300 000", "250 000, 300 000"},
      {"1\n\n\n2\t\t3", "1, , , 2, , 3"},                   // empty cells stay, for the reader to refuse
      {"[5,\n6,\n7]", "[5, 6, 7]"},
      {"-1000, 300, 400", "-1000, 300, 400"},               // one line is left as it is
  };
  for (const auto& c : cases) {
    const Pasted pasted = paste_into(c.clipboard, FieldShape::List);
    EXPECT_EQ(pasted.text, c.field) << c.clipboard;
    EXPECT_FALSE(pasted.refusal) << c.clipboard;
  }
}

TEST(PastedText, AGridIsAMatrixOfRowsAndCells) {
  EXPECT_EQ(paste_into("0.04\t0.01\n0.01\t0.09\n", FieldShape::Matrix).text, "0.04, 0.01; 0.01, 0.09");
  EXPECT_EQ(paste_into("[[0.04, 0.01],\n [0.01, 0.09]]", FieldShape::Matrix).text, "[[0.04, 0.01], [0.01, 0.09]]");
  EXPECT_EQ(paste_into("1\t2\t3", FieldShape::Matrix).text, "1, 2, 3");
}

// A field of one number refuses several lines or cells instead of gluing their digits; the
// line break a copied cell ends with is no second value.
TEST(PastedText, AFieldOfOneNumberRefusesSeveralValues) {
  for (const char* several : {"200000\n0.06", "200000\t0.06", "1\r\n2"}) {
    const Pasted pasted = paste_into(several, FieldShape::Number);
    EXPECT_EQ(pasted.text, "") << several;
    EXPECT_EQ(pasted.refusal, kSeveralValuesRefusal) << several;
  }
  const Pasted cell = paste_into("250,000\r\n", FieldShape::Number);
  EXPECT_EQ(cell.text, "250,000");
  EXPECT_FALSE(cell.refusal);
}

// A question keeps its words apart with blanks, and a list written one item a line (or a
// cell) keeps its items apart with ", ", which the reader takes as a list; numbers that
// only meet at a line's end stay apart as words.
TEST(PastedText, AQuestionKeepsItsWordsAndItsLists) {
  const struct {
    const char* clipboard;
    const char* field;
  } cases[] = {
      {"How much do I repay\neach month if I borrow\r\n\r\n1000?", "How much do I repay each month if I borrow 1000?"},
      {"loan\tpayment\n", "loan payment"},
      {"Discounted at 8%, what are these worth:\n-2500\r\n700\r\n900\r\n1100",
       "Discounted at 8%, what are these worth: -2500, 700, 900, 1100"},
      {"cash flows\n-2500\n\n700\n1,100\nat 8%", "cash flows -2500, 700, 1,100 at 8%"},
      {"weights\t0.2\t0.3\t0.5", "weights 0.2, 0.3, 0.5"},
      {"returns of\n5%\n\u22123%\n$40\n12.5?", "returns of 5%, \u22123%, $40, 12.5?"},
      {"borrow 1000\n12 months at 5%", "borrow 1000 12 months at 5%"},  // neither number alone
      {"in 2024.\n300 units", "in 2024. 300 units"},                  // a sentence's end is no item
      {"1000,\n300", "1000, 300"},                                      // the comma is there already
  };
  for (const auto& c : cases) {
    for (const FieldShape shape : {FieldShape::Words, FieldShape::Question}) {
      const Pasted pasted = paste_into(c.clipboard, shape);
      EXPECT_EQ(pasted.text, c.field) << c.clipboard;
      EXPECT_FALSE(pasted.refusal) << c.clipboard;
    }
  }
}

// The cash flows of npv, by their name and words.
constexpr std::string_view kCashFlows[] = {"cash_flows", "cash flows"};

// A block of several columns read row by row interleaves them ("0, -1000, 1, 300"): a list
// field takes the one column of numbers its header names as the field, and refuses any
// other table, naming the column to copy.
TEST(PastedText, AListFieldTakesOneColumnOfATableOrRefusesIt) {
  const struct {
    const char* clipboard;
    const char* field;
  } taken[] = {
      {"Year\tCash flow\n0\t-1000\n1\t300\n2\t400\n3\t500\n", "-1000, 300, 400, 500"},
      {"cash_flows\tyear\r\n-1000\t0\r\n300\t1", "-1000, 300"},
      {"year\tCash flows ($)\n0\t-1000\n1\t\n2\t400", "-1000, , 400"},  // an empty cell stays, to be refused
  };
  for (const auto& c : taken) {
    const Pasted pasted = paste_into(c.clipboard, FieldShape::List, kCashFlows);
    EXPECT_EQ(pasted.text, c.field) << c.clipboard;
    EXPECT_FALSE(pasted.refusal) << c.clipboard;
  }
  const struct {
    const char* clipboard;
    const char* refusal;
  } refused[] = {
      {"0\t-1000\n1\t300\n2\t400\n3\t500",
       "Not pasted: the text is a table of 2 columns, and this field takes one list; copy only the column of "
       "cash flows."},
      {"year\tamount\n0\t-1000\n1\t300",
       "Not pasted: the text is a table of 2 columns (year, amount), and this field takes one list; copy only "
       "the column of cash flows."},
      {"year\tcash flow\tcash flow\n0\t-1000\t-900\n1\t300\t200",  // which of the two is not known
       "Not pasted: the text is a table of 3 columns (year, cash flow, cash flow), and this field takes one "
       "list; copy only the column of cash flows."},
      {"year\tcash flow\n0\t-1000\n1\tunknown",  // a column named but not of numbers
       "Not pasted: the text is a table of 2 columns (year, cash flow), and this field takes one list; copy "
       "only the column of cash flows."},
  };
  for (const auto& c : refused) {
    const Pasted pasted = paste_into(c.clipboard, FieldShape::List, kCashFlows);
    EXPECT_EQ(pasted.text, "") << c.clipboard;
    EXPECT_EQ(pasted.refusal, c.refusal) << c.clipboard;
  }
  // Two series side by side: each field takes its own.
  const std::string_view x[] = {"x"}, y[] = {"y"};
  EXPECT_EQ(paste_into("x\ty\n1\t2\n2\t4\n3\t5", FieldShape::List, x).text, "1, 2, 3");
  EXPECT_EQ(paste_into("x\ty\n1\t2\n2\t4\n3\t5", FieldShape::List, y).text, "2, 4, 5");
  // A matrix takes the same block as its rows.
  EXPECT_EQ(paste_into("0\t-1000\n1\t300", FieldShape::Matrix).text, "0, -1000; 1, 300");
}

// An empty cell or line before the first value is an empty item, kept for the reader to
// refuse by position: dropped, it would move every later value one place earlier. One at
// the end moves nothing and is dropped.
TEST(PastedText, ALeadingEmptyCellIsKeptInAListAndAMatrix) {
  const struct {
    const char* clipboard;
    FieldShape shape;
    const char* field;
  } cases[] = {
      {"\t300\t400\t500", FieldShape::List, ", 300, 400, 500"},
      {"\n\n300\n400", FieldShape::List, ", , 300, 400"},
      {"\r\n300\r\n400\r\n", FieldShape::List, ", 300, 400"},
      {"-1000\t300\t\t", FieldShape::List, "-1000, 300"},
      {"\t1\t2\n3\t4\t5", FieldShape::Matrix, ", 1, 2; 3, 4, 5"},
      {"1\t2\n\t4\t5\n", FieldShape::Matrix, "1, 2; , 4, 5"},
      {"\n\n1\t2\n3\t4", FieldShape::Matrix, "1, 2; 3, 4"},  // blank lines are no rows
  };
  for (const auto& c : cases) {
    const Pasted pasted = paste_into(c.clipboard, c.shape, kCashFlows);
    EXPECT_EQ(pasted.text, c.field) << c.clipboard;
    EXPECT_FALSE(pasted.refusal) << c.clipboard;
  }
}

// The question box refuses what the reader would read with values moved: columns of numbers
// side by side, and an empty cell before a number, wherever it stands.
TEST(PastedText, AQuestionRefusesATableAndAnEmptyCellByItsPlace) {
  const struct {
    const char* clipboard;
    const char* refusal;
  } cases[] = {
      {"year\tcash flow\n0\t-1000\n1\t300\n2\t400", kQuestionTableRefusal},
      {"NPV at 10% of\n0\t-1000\n1\t300\n2\t400?", kQuestionTableRefusal},
      {"\t300\t400\t500",
       "Not pasted: cell 1 is empty; write 0 there for a zero (an empty cell is not skipped, since every value "
       "after it would move one place earlier)."},
      {"the NPV at 10% of these flows:\n-1000\t\t300\t400",
       "Not pasted: cell 2 of line 2 is empty; write 0 there for a zero (an empty cell is not skipped, since "
       "every value after it would move one place earlier)."},
  };
  for (const auto& c : cases) {
    const Pasted pasted = paste_into(c.clipboard, FieldShape::Question);
    EXPECT_EQ(pasted.text, "") << c.clipboard;
    EXPECT_EQ(pasted.refusal, c.refusal) << c.clipboard;
  }
  // A column of labels beside one of values, and an empty cell at a line's end, move nothing.
  EXPECT_EQ(paste_into("rate\t10%\nyears\t5", FieldShape::Question).text, "rate 10% years 5");
  EXPECT_EQ(paste_into("flows\t-1000\t300\t\n", FieldShape::Question).text, "flows -1000, 300");
  EXPECT_EQ(paste_into("\tWhat is the NPV\tof -1000, 300?", FieldShape::Question).text, "What is the NPV of -1000, 300?");
  // The search box takes words: a table there is only words.
  EXPECT_FALSE(paste_into("0\t-1000\n1\t300", FieldShape::Words).refusal);
}

}  // namespace
}  // namespace orvane
