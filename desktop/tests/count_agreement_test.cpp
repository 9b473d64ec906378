/*
 * Checks that a plural noun after a lone 1 becomes singular and that other text comes back
 * unchanged.
 */
#include "compute/count_agreement.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(CountAgreement, OneTakesTheSingular) {
  // The 1 must be the whole number, so 0.1, 21 and -1 keep their plurals, and the noun a whole
  // word, so "yearsish" stays. "level" and "whole" may stand between the two, "large" may not.
  const std::pair<const char*, const char*> cases[] = {
      {"for 1 years at 5%", "for 1 year at 5%"},
      {"after 1 payments", "after 1 payment"},
      {"shared by 1 firms.", "shared by 1 firm."},
      {"1 periods", "1 period"},
      {"for 3 years", "for 3 years"},
      {"for 0.1 years", "for 0.1 years"},
      {"for 21 years", "for 21 years"},
      {"for -1 years", "for -1 years"},
      {"1 yearsish", "1 yearsish"},
      {"is 1 times the change", "is 1 times the change"},
      {"1 years and 1 payments", "1 year and 1 payment"},
      {"takes 1 level payments", "takes 1 level payment"},
      {"1 whole years", "1 whole year"},
      {"1 large payments", "1 large payments"},
  };
  for (const auto& [text, agreed] : cases) EXPECT_EQ(singular_after_one(text), agreed) << text;
}

}  // namespace
}  // namespace orvane
