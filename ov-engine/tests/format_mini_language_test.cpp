/*
 * Checks the parser that splits a format spec into fields, and the padding step that uses the
 * fill, alignment and width fields. The parser returns an empty optional for a spec it cannot
 * read, so tests assert a result before dereferencing it. The padding tests build a FormatSpec by
 * hand and so do not depend on parsing.
 */
#include "num/number_text.h"

#include <gtest/gtest.h>

namespace ov::num {
namespace {

TEST(NumberTextFormatSpec, ParsesEveryField) {
  // Fields are read in a fixed order: fill and alignment "*^", sign "+", then "z", "#", "0", width
  // 12, grouping ",", precision 3 and type "f".
  const std::optional<FormatSpec> spec = parse_format_spec("*^+z#012,.3f");
  ASSERT_TRUE(spec);
  EXPECT_EQ(spec->fill, U'*');
  EXPECT_EQ(spec->align, '^');
  EXPECT_EQ(spec->sign, '+');
  EXPECT_TRUE(spec->alternate);
  EXPECT_TRUE(spec->zero);
  EXPECT_EQ(spec->width, 12u);
  EXPECT_EQ(spec->grouping, ',');
  EXPECT_TRUE(spec->has_precision);
  EXPECT_EQ(spec->precision, 3u);
  EXPECT_EQ(spec->type, "f");
}

TEST(NumberTextFormatSpec, FillAlignAndZero) {
  struct Case {
    const char* spec;
    char32_t fill;
    std::optional<char> align;
    std::uint64_t width;
  } cases[] = {
      {"", U' ', std::nullopt, 0},
      {"<5", U' ', '<', 5},
      {"<<5", U'<', '<', 5},
      {"0>5", U'0', '>', 5},
      {"\u20ac^5", U'\u20ac', '^', 5},
      {"08", U'0', '=', 8},     // zero without alignment pads after the sign
      {"<08", U' ', '<', 8},    // an explicit alignment keeps the space fill
      {"0010", U'0', '=', 10},  // the first 0 is the flag, the rest the width
      {"1048576", U' ', std::nullopt, 1048576},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    const std::optional<FormatSpec> spec = parse_format_spec(c.spec);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->fill, c.fill);
    EXPECT_EQ(spec->align, c.align);
    EXPECT_EQ(spec->width, c.width);
  }
}

TEST(NumberTextFormatSpec, Invalid) {
  // The twenty-digit width and precision exceed 64 bits, so accumulating their digits must not
  // wrap round to an acceptable number.
  for (const char* spec : {"1048577", "99999999999999999999", ".", ".f", ".99999999999999999999",
                           "xx", ",_x", "5.2ff", "\u20ac\u20ac", "+-5"}) {
    SCOPED_TRACE(spec);
    EXPECT_FALSE(parse_format_spec(spec));
  }
  // One multi-byte character is a valid (if unknown) type.
  ASSERT_TRUE(parse_format_spec("\u20ac"));
  EXPECT_EQ(parse_format_spec("\u20ac")->type, "\u20ac");
}

// The unpadded text is five characters but six bytes in UTF-8, so width 7 needs two fills;
// counting bytes would add only one.
TEST(NumberTextPadFormatted, AlignsByCharacters) {
  FormatSpec spec;
  spec.width = 7;
  struct Case {
    std::optional<char> align;
    const char* text;
  } cases[] = {
      {'<', "-0x\u00e9f  "},
      {'>', "  -0x\u00e9f"},
      {'=', "-0x  \u00e9f"},
      {'^', " -0x\u00e9f "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    spec.align = c.align;
    EXPECT_EQ(pad_formatted(spec, "-", "0x", "\u00e9f", '>'), c.text);
  }

  // With no alignment in the spec, the last argument decides where the fill goes.
  spec.align.reset();
  spec.fill = U'\u2022';
  spec.width = 4;
  EXPECT_EQ(pad_formatted(spec, "", "", "ab", '^'), "\u2022ab\u2022");
  EXPECT_EQ(pad_formatted(spec, "", "", "abc", '<'), "abc\u2022");
  EXPECT_EQ(pad_formatted(spec, "+", "", "abcd", '<'), "+abcd");  // never truncates
}

}  // namespace
}  // namespace ov::num
