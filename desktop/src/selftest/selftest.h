// The self-test behind --selftest: every worked example computed with its figures, every
// example question read, every formula typeset; a report on standard output.
#pragma once

namespace orvane {

// Prints the report; 0 for PASS, 1 for FAIL. PASS needs every phase to have run.
int run_selftest();

}  // namespace orvane
