#include <gtest/gtest.h>

#include <string>

#include "procedures/script.h"
#include "py/repr.h"

namespace ef {
namespace {

// A key is found again by the address of its text: a text changed in place, or the same
// text at another address, must still give the key of the text it holds now.
TEST(ResultKey, GivesTheKeyOfTheTextNowHeld) {
  std::string buffer = "alpha";
  std::string other_place = "alpha";
  const char* const steps[] = {"alpha", "bravo", "alpha", "alphb", "bravo", "alpha"};
  for (const char* text : steps) {
    SCOPED_TRACE(text);
    buffer.replace(0, buffer.size(), text);  // same size, same address
    EXPECT_EQ(ov::py::value_repr(result_key(buffer)), "'" + std::string(text) + "'");
  }
  EXPECT_EQ(ov::py::value_repr(result_key(other_place)), "'alpha'");
  EXPECT_EQ(ov::py::value_repr(result_key(std::string_view(buffer).substr(0, 3))), "'alp'");
  const PyValue dict = result_dict({{"payment", PyValue::from_int(1)}, {"rate", PyValue::from_int(2)}});
  EXPECT_EQ(ov::py::value_repr(dict), "{'payment': 1, 'rate': 2}");
}

}  // namespace
}  // namespace ef
