#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "ask/spelled_numbers.h"
#include "ask_fixture.h"

namespace {

// How the test's own speller writes a number: "one hundred and five" or "one hundred five",
// "forty-two" or "forty two", "a thousand" or "one thousand", "twenty-five hundred" or "two
// thousand five hundred".
struct Style {
  bool and_after_hundred = false;
  bool hyphen = true;
  bool article = false;
  bool hundreds_count = false;
};

constexpr std::array<const char*, 20> kUnits{"zero",    "one",     "two",       "three",    "four",
                                             "five",    "six",     "seven",     "eight",    "nine",
                                             "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 8> kTens{"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

std::string below_a_hundred(std::int64_t n, const Style& style) {
  if (n < 20) return kUnits[n];
  std::string out = kTens[n / 10 - 2];
  if (n % 10 != 0) out += (style.hyphen ? "-" : " ") + std::string(kUnits[n % 10]);
  return out;
}

// The count before a scale word or "hundred": "a" for one where the style says so.
std::string count_of(std::int64_t n, const Style& style) {
  return n == 1 && style.article ? "a" : below_a_hundred(n, style);
}

std::string below_a_thousand(std::int64_t n, const Style& style) {
  const std::int64_t hundreds = n / 100, rest = n % 100;
  if (hundreds == 0) return n == 1 ? count_of(1, style) : below_a_hundred(rest, style);
  std::string out = count_of(hundreds, style) + " hundred";
  if (rest != 0) out += (style.and_after_hundred ? " and " : " ") + below_a_hundred(rest, style);
  return out;
}

std::string spell(std::int64_t n, const Style& style) {
  if (n == 0) return "zero";
  // "fifteen hundred and six": the count of hundreds of a number below ten thousand.
  if (style.hundreds_count && n >= 1100 && n < 10000 && n / 100 % 10 != 0) {
    std::string out = below_a_hundred(n / 100, style) + " hundred";
    if (n % 100 != 0) out += (style.and_after_hundred ? " and " : " ") + below_a_hundred(n % 100, style);
    return out;
  }
  static constexpr std::array<std::pair<std::int64_t, const char*>, 3> kScales{
      {{1000000000, "billion"}, {1000000, "million"}, {1000, "thousand"}}};
  std::string out;
  for (const auto& [factor, name] : kScales) {
    if (n / factor % 1000 == 0) continue;
    const std::int64_t count = n / factor % 1000;
    // "a" stands for one only at the head of the numeral: "a thousand one hundred".
    const Style head{style.and_after_hundred, style.hyphen, style.article && out.empty(), false};
    out += (out.empty() ? "" : " ") + below_a_thousand(count, head) + " " + name;
  }
  const std::int64_t rest = n % 1000;
  const Style tail{style.and_after_hundred, style.hyphen, style.article && out.empty() && rest >= 100, false};
  if (rest == 0) return out;
  // "one thousand and five": below a hundred after a scale is joined by "and" in that style.
  return out + (out.empty() ? "" : rest < 100 && style.and_after_hundred ? " and " : " ") + below_a_thousand(rest, tail);
}

Style style_of(std::uint64_t bits) {
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

// The value read from the numeral's first token, if the numeral takes every token of the text.
std::optional<double> read_whole(const std::string& text) {
  const auto tokens = ov::ask::scan_question(text);
  const auto numeral = ov::ask::spelled_number_at(ask_fixture::terms(), tokens, 0);
  if (!numeral || numeral->tokens != tokens.size()) return std::nullopt;
  return numeral->value;
}

TEST(SpelledNumbers, ReadsBackEveryIntegerBelowAMillion) {
  int wrong = 0;
  for (std::int64_t n = 0; n < 1000000 && wrong < 10; ++n) {
    const std::string text = spell(n, style_of(static_cast<std::uint64_t>(n * 7 + n / 1000)));
    const std::optional<double> read = read_whole(text);
    if (read != static_cast<double>(n)) {
      ++wrong;
      ADD_FAILURE() << text << " read " << (read ? std::to_string(*read) : "not whole") << ", want " << n;
    }
  }
}

TEST(SpelledNumbers, ReadsBackRandomIntegersBelowATrillion) {
  std::mt19937_64 random(20260515);
  std::uniform_int_distribution<std::int64_t> below(0, 999999999999);
  int wrong = 0;
  for (int k = 0; k < 10000 && wrong < 10; ++k) {
    const std::int64_t n = below(random);
    const std::string text = spell(n, style_of(random()));
    const std::optional<double> read = read_whole(text);
    if (read != static_cast<double>(n)) {
      ++wrong;
      ADD_FAILURE() << text << " read " << (read ? std::to_string(*read) : "not whole") << ", want " << n;
    }
  }
}

TEST(SpelledNumbers, OrdinalsInWords) {
  struct Case {
    const char* word;
    std::int64_t ordinal;
  } cases[] = {
      {"first", 1},        {"second", 2},       {"fourth", 4},    {"eleventh", 11},  {"thirteenth", 13},
      {"nineteenth", 19},  {"twentieth", 20},   {"thirtieth", 30}, {"twenty-fourth", 24},
      {"ninety-ninth", 99}, {"hundredth", 100}, {"thousandth", 1000},
      // Neither a count nor a word that merely ends alike is an ordinal.
      {"thirty", 0},       {"word", 0},         {"grand", 0},     {"twenty-four", 0}, {"fourth-quarter", 0},
      {"twenty-second", 22}, {"ten-fourth", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ov::ask::spelled_ordinal(ask_fixture::terms(), c.word), c.ordinal) << c.word;
}

}  // namespace
