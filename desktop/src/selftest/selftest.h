// The self-test behind --selftest: every worked example computed with its figures, every
// example question read, every formula typeset; a report on standard output.
#pragma once

#include <cstdio>

namespace orvane {

// Prints the report on `out` (standard output unless given); 0 for PASS, 1 for FAIL. PASS
// needs every phase to have run.
int run_selftest(std::FILE* out = stdout);

}  // namespace orvane
