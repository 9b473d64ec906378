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

TEST(PastedText, WordsAreJoinedByBlanks) {
  EXPECT_EQ(paste_into("How much do I repay\neach month if I borrow\r\n\r\n1000?", FieldShape::Words).text,
            "How much do I repay each month if I borrow 1000?");
  EXPECT_EQ(paste_into("loan\tpayment\n", FieldShape::Words).text, "loan payment");
}

}  // namespace
}  // namespace orvane
