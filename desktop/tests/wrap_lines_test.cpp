/*
 * Checks where wrap_lines breaks text, using a measure that counts characters in place of a real
 * font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/wrapped_text.h"

namespace orvane {
namespace {

// Every character one unit wide.
float characters(std::string_view text) {
  float n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
  return n;
}

// Copies the returned views into strings, so they can be compared with the expected lists.
std::vector<std::string> lines(std::string_view text, float width) {
  std::vector<std::string> out;
  for (std::string_view line : math::wrap_lines(text, width, characters)) out.emplace_back(line);
  return out;
}

TEST(WrapLines, BreaksAtSpacesAndKeepsNumbersWhole) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> expected;
  };
  // "a net present value of" is 22 wide; a space and "-21.0368." would make 32, over 26, so the
  // number moves down whole.
  const std::vector<Case> cases = {
      {"a net present value of -21.0368. A positive", 26, {"a net present value of", "-21.0368. A positive"}},
      {"fits", 10, {"fits"}},
      {"two  spaces", 6, {"two", "spaces"}},
      {"first\nsecond", 40, {"first", "second"}},
      {"", 10, {""}},
      {"1234567890123", 5, {"12345", "67890", "123"}},   // a word wider than the line
      {"\u03c0\u03c0\u03c0 ab", 3, {"\u03c0\u03c0\u03c0", "ab"}},  // widths by character
      {"x", 0, {"x"}},                                              // at least one character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lines(c.text, c.width), c.expected);
  }
}

}  // namespace
}  // namespace orvane
