#include "procedures/argument_list.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "procedures/check.h"
#include "py/repr.h"

namespace ef {
namespace {

// Lists in place and on the heap, and lists given more arguments than announced, keep
// every argument in order.
TEST(ArgumentList, KeepsEveryArgumentInOrder) {
  struct Case {
    std::size_t announced;
    std::size_t pushed;
  } cases[] = {{0, 0}, {1, 1}, {8, 8}, {9, 9}, {20, 20}, {3, 12}, {0, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.announced << " announced, " << c.pushed << " pushed");
    ArgumentList args(c.announced);
    for (std::size_t i = 0; i < c.pushed; ++i) args.push_back(ov::py::make_str("a" + std::to_string(i)));
    ASSERT_EQ(args.view().size(), c.pushed);
    for (std::size_t i = 0; i < c.pushed; ++i) {
      EXPECT_EQ(ov::py::value_repr(args.view()[i]), "'a" + std::to_string(i) + "'");
    }
  }
}

// A required input that is absent leaves the runner without arguments, and the check's
// reading gives the Key error a dict of the inputs would.
TEST(ArgumentList, ReadArgumentsTakesDefaultsAndRefusesAMissingRequiredOne) {
  static constexpr Param kParams[] = {{"a", required()}, {"b", or_int(4)}, {"c", or_str("due")}};
  const Capability capability{"example", nullptr, kParams};
  ov::CoercedInputs given;
  given.insert_or_assign("a", ov::CoercedNumber{2.5});
  ArgumentList args(capability.params.size());
  ASSERT_TRUE(read_arguments(capability, given, args));
  ASSERT_EQ(args.view().size(), 3u);
  EXPECT_EQ(ov::py::value_repr(args.view()[0]), "2.5");
  EXPECT_EQ(ov::py::value_repr(args.view()[1]), "4");
  EXPECT_EQ(ov::py::value_repr(args.view()[2]), "'due'");

  ov::CoercedInputs without_a;
  without_a.insert_or_assign("b", ov::CoercedInteger{7});
  ArgumentList none(capability.params.size());
  EXPECT_FALSE(read_arguments(capability, without_a, none));
  PyResult<std::vector<PyValue>> reread = reread_arguments(capability, without_a);
  ASSERT_TRUE(reread.failed());
  EXPECT_EQ(reread.error().kind, ov::py::PyErrorKind::Key);
}

}  // namespace
}  // namespace ef
