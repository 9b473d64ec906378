/*
 * Checks that a solve('key', name=value) call becomes a JSON request with the key and its inputs,
 * and that another function name gives no request.
 */
#include "pack/structured_example.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

TEST(StructuredExample, ReadsAsARequest) {
  EXPECT_EQ(request_of_structured_example("solve('npv', rate=0.1, cash_flows=[-100, 60, 70])"),
            R"({"key":"npv","inputs":{"rate":0.1,"cash_flows":[-100, 60, 70]}})");
  // The comma inside the quotes must not end the argument.
  EXPECT_EQ(request_of_structured_example("solve('x', timing='due, late')"),
            R"({"key":"x","inputs":{"timing":"due, late"}})");
  EXPECT_FALSE(request_of_structured_example("npv(rate=0.1)"));
}

}  // namespace
}  // namespace ov
