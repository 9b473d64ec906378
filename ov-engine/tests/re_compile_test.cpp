// Pattern translation, compilation and the per-thread cache.
#include "pyre/re_compile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "pyre/re_translate.h"

namespace ov::pyre {
namespace {

// Gives a failure as its debug text, so one string comparison serves for both outcomes and an
// unexpected error shows up in the mismatch.
std::string translated(std::string_view python) {
  auto r = translate_pattern(python);
  return r.failed() ? r.error().debug_text() : r.value();
}

TEST(ReTranslate, RewritesWhatThePatternEngineReadsDifferently) {
  struct Case {
    const char* python;
    const char* engine;
  };
  // Outside a class, '$' becomes "at the very end, or before a newline that ends the text". A
  // brace stays a quantifier just when its content has the form of one: "{,3}" gains its lower
  // bound as "{0,3}", while "{,}" and "{2,3,4}" are escaped and match as literal text. Inside a
  // class, a leading ']' and a nested '[' are escaped, and '$' and braces are left alone.
  const Case cases[] = {
      {R"(a$)", R"(a(?:\z|(?=\n\z)))"},
      {R"((?m)a$)", R"((?m)a(?:\z|(?=\n\z)))"},  // the flag does not change '$'
      {R"(\Z)", R"(\z)"},
      {R"([\Z])", R"([\Z])"},
      {R"([$])", R"([$])"},
      {R"([]a])", R"([\]a])"},
      {R"([^]a])", R"([^\]a])"},
      {R"([^a])", R"([^a])"},
      {R"([a[b])", R"([a\[b])"},
      {R"([\]]{2})", R"([\]]{2})"},  // an escaped ']' does not close the class
      {R"(x{2,3})", R"(x{2,3})"},
      {R"(x{2,})", R"(x{2,})"},
      {R"(x{2})", R"(x{2})"},
      {R"(x{,3})", R"(x{0,3})"},
      {R"(x{})", R"(x\{\})"},
      {R"(x{,})", R"(x\{,\})"},
      {R"(x{a})", R"(x\{a\})"},
      {R"(x{ 2})", R"(x\{ 2\})"},
      {R"(x{-2})", R"(x\{-2\})"},
      {R"(x{2)", R"(x\{2)"},
      {R"(x{2,3,4})", R"(x\{2,3,4\})"},
      {R"(})", R"(\})"},
      {R"([{}])", R"([{}])"},
      {R"(\\)", R"(\\)"},
      {R"(\$\{)", R"(\$\{)"},
      {R"((?P<y>\d+)\b(?<=\w))", R"((?P<y>\d+)\b(?<=\w))"},
      {"é{2}$", R"(é{2}(?:\z|(?=\n\z)))"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.python);
    EXPECT_EQ(translated(c.python), c.engine);
  }
}

TEST(ReTranslate, TrailingBackslashIsABadEscape) {
  // The C++ literal holds three characters, the last a single backslash. The raw string needs the
  // delimiter x because the expected text itself contains a bracket followed by a quote, which
  // would end a plain raw string early.
  EXPECT_EQ(translated("ab\\"), R"x(Other("re.error: bad escape (end of pattern)"))x");
  EXPECT_EQ(translated("[a\\"), R"x(Other("re.error: bad escape (end of pattern)"))x");
}

TEST(ReCompile, GroupCountAndNames) {
  struct Case {
    const char* pattern;
    uint32_t groups;
    std::string names;  // "name=number" by number
  };
  // Non-capturing groups, brackets in a class and escaped brackets add nothing to the count, but a
  // capture inside a look-ahead does. In the third row z comes before a, which shows that names
  // are listed by group number and not by alphabet.
  const Case cases[] = {
      {"", 0, ""},
      {R"((?P<y>\d+)-(\d+))", 2, "y=1 "},
      {R"((?:a)(b)(?P<z>c)(?P<a>d))", 3, "z=2 a=3 "},
      {R"((?=(x))[(]\(\))", 1, ""},
      // The edge-list reader's fixed patterns.
      {R"([;,]\s*)", 0, ""},
      {R"(\s*([^\s\-–]+)\s*[-–]\s*([^\s\-–]+)(?:\s+([-+−]?[\d.]+(?:[eE][-+]?\d+)?))?\s*)", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    auto compiled = re_compile(c.pattern);
    // Stops the test here on a failure, since the value is read on the next line.
    ASSERT_TRUE(compiled.ok()) << compiled.error().debug_text();
    const RePattern& p = pattern_record(compiled.value());
    EXPECT_EQ(p.text, c.pattern);
    EXPECT_EQ(p.group_count, c.groups);
    std::string names;
    for (const GroupName& g : p.group_names) names += g.name + "=" + std::to_string(g.number) + " ";
    EXPECT_EQ(names, c.names);
  }
}

TEST(ReCompile, RejectedPatternsAreReErrorsAndNotCached) {
  // The last pattern ends in a backslash and so already fails in translation, with the error
  // checked above.
  for (const char* bad : {"(a", "a)", "[a", "*a", "a**", "(?P<1>a)", "\\C", "x{3,2}", "a\\"}) {
    SCOPED_TRACE(bad);
    // The second attempt must fail just as the first did; a cached result of the failed compile
    // could make it look like a success.
    for (int attempt = 0; attempt < 2; ++attempt) {
      auto r = re_compile(bad);
      ASSERT_TRUE(r.failed());
      EXPECT_EQ(r.error().kind, py::PyErrorKind::Other);
      // rfind with position 0 can match at the start alone, so this tests the prefix. The wording
      // after it is not fixed here, but the next check requires that there is some.
      EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u) << r.error().message;
      EXPECT_GT(r.error().message.size(), std::string("re.error: ").size());
    }
  }
}

TEST(ReCompile, CachedPerThread) {
  auto first = re_compile(R"(\d+)");
  auto again = re_compile(R"(\d+)");
  ASSERT_TRUE(first.ok() && again.ok());
  // same_cell tests identity and not equal content, so the second call must have handed out the
  // cached value.
  EXPECT_TRUE(first.value().same_cell(again.value()));
  // The trailing space makes this a different pattern text, which must not hit the entry of the
  // first.
  EXPECT_FALSE(first.value().same_cell(re_compile(R"(\d+ )").value()));

  // Addresses are kept as integers because the other thread's record may be gone by the time they
  // are compared. The value first stays alive until then, so its own address cannot be reused for
  // the other record.
  const auto here = reinterpret_cast<uintptr_t>(&pattern_record(first.value()));
  uintptr_t there = 0;
  // Joining in the same statement makes the write to there visible before it is read below.
  std::thread([&] { there = reinterpret_cast<uintptr_t>(&pattern_record(re_compile(R"(\d+)").value())); })
      .join();
  // Shows that the thread did run and store an address; without this, the next check would pass on
  // the initial 0.
  EXPECT_NE(there, 0u);
  EXPECT_NE(there, here);
}

}  // namespace
}  // namespace ov::pyre
