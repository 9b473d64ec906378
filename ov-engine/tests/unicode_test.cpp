#include "unicode/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace ov::unicode {
namespace {

std::u32string decode_forward(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out.push_back(decode_next(text, pos));
  return out;
}

std::u32string decode_backward(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = text.size(); pos > 0;) out.insert(out.begin(), decode_prev(text, pos));
  return out;
}

constexpr char32_t kBad = kReplacementCharacter;

TEST(UnicodeUtf8, DecodesEachBadByteAsOneReplacementCharacter) {
  struct Case {
    std::string bytes;
    std::u32string chars;
    bool valid;
  };
  const Case cases[] = {
      {"", U"", true},
      {"a\x7F", U"a\x7F", true},
      {"\xC3\xA9", U"\u00E9", true},
      {"\xE2\x82\xAC", U"\u20AC", true},
      {"\xF0\x9F\x98\x80", U"\U0001F600", true},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF", true},
      {"\xEF\xBF\xBD", U"\uFFFD", true},  // a real U+FFFD is well-formed
      {"\x80", {kBad}, false},
      {"\xC0\x80", {kBad, kBad}, false},                  // overlong NUL
      {"\xE0\x9F\xBF", {kBad, kBad, kBad}, false},        // overlong U+07FF
      {"\xED\xA0\x80", {kBad, kBad, kBad}, false},        // surrogate U+D800
      {"\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}, false},  // U+110000
      {"\xE2\x82" "A", {kBad, kBad, U'A'}, false},        // truncated before a letter
      {"\xC3\xA9\x80", {U'\u00E9', kBad}, false},          // continuation after a full char
      {"\x80\x80\x80\x80\x80", {kBad, kBad, kBad, kBad, kBad}, false},
      {"a\xFF" "b\xF0\x9F\x98", {U'a', kBad, U'b', kBad, kBad, kBad}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(decode_forward(c.bytes), c.chars);
    EXPECT_EQ(decode_backward(c.bytes), c.chars);
    EXPECT_EQ(count_code_points(c.bytes), c.chars.size());
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
    std::u32string iterated;
    for (char32_t ch : code_points(c.bytes)) iterated.push_back(ch);
    EXPECT_EQ(iterated, c.chars);
    for (std::size_t i = 0; i <= c.chars.size(); ++i) {
      EXPECT_EQ(code_point_index_of(c.bytes, byte_offset_of(c.bytes, i)), i);
    }
  }
}

// Long texts are checked a word at a time while they are ASCII: a sequence placed at any
// offset of a long ASCII text decides alone whether the text is well-formed.
TEST(UnicodeUtf8, ValidityOfALongTextIsThatOfItsOneSequenceAtAnyOffset) {
  const struct {
    std::string bytes;
    bool valid;
  } sequences[] = {
      {"\xC3\xA9", true}, {"\xE2\x82\xAC", true}, {"\xF0\x9F\x98\x80", true},
      {"\x80", false},     {"\xFF", false},         {"\xE2\x82", false},
      {"\xC0\x80", false}, {"\xED\xA0\x80", false},
  };
  for (const auto& sequence : sequences) {
    for (std::size_t offset = 0; offset <= 24; ++offset) {
      std::string text(24, 'a');
      text.insert(offset, sequence.bytes);
      SCOPED_TRACE(testing::PrintToString(text));
      EXPECT_EQ(is_valid_utf8(text), sequence.valid);
      EXPECT_FALSE(is_ascii(text));
    }
  }
  EXPECT_TRUE(is_ascii(std::string(37, '~')));
  EXPECT_TRUE(is_valid_utf8(std::string(37, '\0')));
}

// Short texts drawn from lead bytes, boundary continuation bytes and never-valid
// bytes: walking backwards must split them exactly as walking forwards does.
TEST(UnicodeUtf8, BackwardWalkAgreesWithForwardWalk) {
  const unsigned char alphabet[] = {0x41, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2,
                                    0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) {
    std::string text(random() % 10, '\0');
    for (char& ch : text) ch = static_cast<char>(alphabet[random() % std::size(alphabet)]);
    SCOPED_TRACE(testing::PrintToString(text));
    ASSERT_EQ(decode_backward(text), decode_forward(text));
  }
}

TEST(UnicodeUtf8, ConvertsBetweenCharacterIndexAndByteOffset) {
  const std::string text = "a\u00E9\u20AC\U0001F600b";  // bytes: 1, 2, 3, 4, 1
  const std::size_t offsets[] = {0, 1, 3, 6, 10, 11};
  for (std::size_t i = 0; i < std::size(offsets); ++i) {
    EXPECT_EQ(byte_offset_of(text, i), offsets[i]) << i;
    EXPECT_EQ(code_point_index_of(text, offsets[i]), i) << i;
  }
  EXPECT_EQ(byte_offset_of(text, 99), text.size());
  EXPECT_EQ(code_point_index_of(text, 99), 5u);
  EXPECT_EQ(code_point_index_of(text, 2), 2u);  // inside é: counts the character started
}

TEST(UnicodeUtf8, AppendsUtf8) {
  // python3 -c "print(chr(c).encode())" for each c
  struct Case {
    char32_t c;
    std::string bytes;
  };
  const Case cases[] = {
      {U'\0', std::string(1, '\0')},  {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},             {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},        {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},  {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},       {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    std::string out = "x";
    append_utf8(out, c.c);
    EXPECT_EQ(out, "x" + c.bytes);
  }
}

TEST(UnicodeClasses, MatchUnicodeProperties) {
  // Oracle: python3 -c "c=chr(0x..); print(c.isspace(), c.islower(), c.isupper(),
  //   unicodedata.category(c))"; Alphabetic from the Unicode property list.
  struct Case {
    char32_t c;
    bool white_space, alphabetic, lowercase, uppercase, numeric;
  };
  const Case cases[] = {
      {U' ', true, false, false, false, false},
      {0x0B, true, false, false, false, false},
      {0x1C, false, false, false, false, false},  // Python's isspace says true: not White_Space
      {0x85, true, false, false, false, false},
      {0xA0, true, false, false, false, false},
      {0x200B, false, false, false, false, false},  // zero-width space is a format char
      {0x3000, true, false, false, false, false},
      {U'Z', false, true, false, true, false},
      {U'7', false, false, false, false, true},
      {0xAA, false, true, true, false, false},  // ª: Lo, yet Lowercase
      {0xB5, false, true, true, false, false},
      {0xB2, false, false, false, false, true},
      {0xBD, false, false, false, false, true},
      {0x2212, false, false, false, false, false},  // minus sign
      {0x0660, false, false, false, false, true},   // Arabic-Indic zero
      {0x2160, false, true, false, true, true},     // Roman numeral one: Nl, Alphabetic
      {0x0345, false, true, true, false, false},    // combining ypogegrammeni: Alphabetic
      {0x01C5, false, true, false, false, false},   // ǅ title case: neither
      {0x10400, false, true, false, true, false},   // Deseret capital (4 bytes)
      {0x10428, false, true, true, false, false},
      {0x1F600, false, false, false, false, false},
      {kReplacementCharacter, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.c));
    EXPECT_EQ(is_white_space(c.c), c.white_space);
    EXPECT_EQ(is_alphabetic(c.c), c.alphabetic);
    EXPECT_EQ(is_lowercase(c.c), c.lowercase);
    EXPECT_EQ(is_uppercase(c.c), c.uppercase);
    EXPECT_EQ(is_numeric(c.c), c.numeric);
    EXPECT_EQ(is_ascii_digit(c.c), c.c >= U'0' && c.c <= U'9');
  }
}

TEST(UnicodeClasses, WhiteSpaceIsExactlyTheWhiteSpaceProperty) {
  std::vector<char32_t> expected = {0x20, 0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t c = 0x09; c <= 0x0D; ++c) expected.push_back(c);
  for (char32_t c = 0x2000; c <= 0x200A; ++c) expected.push_back(c);
  std::sort(expected.begin(), expected.end());
  std::vector<char32_t> found;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (is_white_space(c)) found.push_back(c);
  }
  EXPECT_EQ(found, expected);
}

TEST(UnicodeCaseMapping, FullMappingsWithFinalSigma) {
  // python3 -c "print(s.upper(), s.lower(), s.capitalize())"; the last column differs
  // from capitalize where the first character's title case is not its upper case.
  struct Case {
    std::string text, upper, lower, upper_first;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"Hello, World 42", "HELLO, WORLD 42", "hello, world 42", "Hello, world 42"},
      {"stra\u00DFe", "STRASSE", "stra\u00DFe", "Stra\u00DFe"},
      {"\u00DF", "SS", "\u00DF", "SS"},  // capitalize: "Ss"
      {"\u039F\u0394\u039F\u03A3", "\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2",
       "\u039F\u03B4\u03BF\u03C2"},                                          // ΟΔΟΣ, οδος
      {"\u0391\u03A3 \u0392", "\u0391\u03A3 \u0392", "\u03B1\u03C2 \u03B2",
       "\u0391\u03C2 \u03B2"},                                               // ΑΣ Β: final
      {"\u0391\u03A3.\u0392", "\u0391\u03A3.\u0392", "\u03B1\u03C3.\u03B2",
       "\u0391\u03C3.\u03B2"},                                               // '.' is case-ignorable
      {"\u03A3", "\u03A3", "\u03C3", "\u03A3"},                              // lone sigma: not final
      {"\u0130", "\u0130", "i\u0307", "\u0130"},                             // İ, root locale
      {"\u0149", "\u02BCN", "\u0149", "\u02BCN"},                            // ŉ
      {"\uFB01", "FI", "\uFB01", "FI"},                                      // ﬁ; capitalize: "Fi"
      {"\u1FB3", "\u0391\u0399", "\u1FB3", "\u0391\u0399"},                  // ᾳ; capitalize: "ᾼ"
      {"\u01C6a", "\u01C4A", "\u01C6a", "\u01C4a"},                          // ǆa; capitalize: "ǅa"
      {"\U00010400\U00010401x", "\U00010400\U00010401X", "\U00010428\U00010429x",
       "\U00010400\U00010429x"},
      {"\u00C0\u00C9\u00CE\u00F5\u00FC", "\u00C0\u00C9\u00CE\u00D5\u00DC",
       "\u00E0\u00E9\u00EE\u00F5\u00FC", "\u00C0\u00E9\u00EE\u00F5\u00FC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(to_upper(c.text), c.upper);
    EXPECT_EQ(to_lower(c.text), c.lower);
    EXPECT_EQ(upper_first_lower_rest(c.text), c.upper_first);
  }
}

TEST(UnicodeCaseMapping, CopiesBadBytesThrough) {
  const std::string text = "a\xFF\xC3\xA9\xE2\x82" "B\x80";
  EXPECT_EQ(to_upper(text), "A\xFF\xC3\x89\xE2\x82" "B\x80");
  EXPECT_EQ(to_lower(text), "a\xFF\xC3\xA9\xE2\x82" "b\x80");
  EXPECT_EQ(upper_first_lower_rest("\xE2\x82" "AB"), "\xE2\x82" "ab");
}

}  // namespace
}  // namespace ov::unicode
