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
    const Pasted pasted = paste_into(c.clipboard, FieldShape::Words);
    EXPECT_EQ(pasted.text, c.field) << c.clipboard;
    EXPECT_FALSE(pasted.refusal) << c.clipboard;
  }
}

}  // namespace
}  // namespace orvane
