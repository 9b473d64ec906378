// Templates write a count before a plural noun ("{in:years} years"); a count of exactly 1
// takes the singular ("1 year", "1 payment", "1 firm").
#pragma once

#include <string>

namespace orvane {

// `text` with every "1 <plural>" of a counted noun in the singular, where the 1 is a
// number of its own (not the end of "0.1", "21" or "-1").
std::string singular_after_one(std::string text);

}  // namespace orvane
