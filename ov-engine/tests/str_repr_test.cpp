#include "num/number_text.h"

#include <gtest/gtest.h>

namespace ov::num {
namespace {

TEST(NumberTextStrRepr, MatchesPython) {
  using namespace std::string_view_literals;
  // Expected texts from python3: repr(s).
  struct Case {
    std::string_view text;
    const char* repr;
  } cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {"it's", "\"it's\""},
      {"say \"hi\"", "'say \"hi\"'"},
      {"both ' and \"", "'both \\' and \"'"},
      {"a\nb", "'a\\nb'"},
      {"tab\there", "'tab\\there'"},
      {"cr\r", "'cr\\r'"},
      {"back\\slash", "'back\\\\slash'"},
      {"esc\x1b", "'esc\\x1b'"},
      {"nul\0"sv, "'nul\\x00'"},
      {"del\x7f", "'del\\x7f'"},
      {"caf\u00e9 \u20ac", "'caf\u00e9 \u20ac'"},
      // Departure from Python, which writes '\x85': only ASCII controls are escaped.
      {"\u0085", "'\u0085'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repr);
    EXPECT_EQ(str_repr(c.text), c.repr);
  }
}

}  // namespace
}  // namespace ov::num
