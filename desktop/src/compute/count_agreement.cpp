#include "compute/count_agreement.h"

#include <array>
#include <string_view>

namespace orvane {

namespace {

// Nouns the templates count. "times" is left out: "1 times the change" is a product.
constexpr std::array<std::string_view, 8> kCountedPlurals = {
    "years", "periods", "payments", "firms", "steps", "units", "instalments", "points"};

// Words the templates put between a count and its noun ("1 level payments").
constexpr std::array<std::string_view, 4> kCountAdjectives = {"", "level ", "equal ", "whole "};

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the "1" at `at` stands alone: nothing of a number before it.
bool lone_one(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  const char before = text[at - 1];
  return !is_word_char(before) && before != '.' && before != '-' && before != ',';
}

}  // namespace

std::string singular_after_one(std::string text) {
  for (std::string_view adjective : kCountAdjectives) {
    for (std::string_view plural : kCountedPlurals) {
      const std::string counted = "1 " + std::string(adjective) + std::string(plural);
      for (std::size_t at = text.find(counted); at != std::string::npos; at = text.find(counted, at + 1)) {
        const std::size_t end = at + counted.size();
        if (!lone_one(text, at) || (end < text.size() && is_word_char(text[end]))) continue;
        text.erase(end - 1, 1);  // drop the plural "s"
      }
    }
  }
  return text;
}

}  // namespace orvane
