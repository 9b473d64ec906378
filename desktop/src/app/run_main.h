// The program's main: one of version line, usage line, self-test or the window.
#pragma once

namespace orvane {

// Returns the process exit status.
int run_main(int argc, char** argv);

}  // namespace orvane
