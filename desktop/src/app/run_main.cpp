#include "app/run_main.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "selftest/selftest.h"

namespace orvane {

namespace {

// The window is not part of this build yet: report it the way a failed
// window is reported, so scripts see a clear message and a failing status.
int report_unavailable(const char* what) {
  std::fprintf(stderr, "ORVANE could not open its window: %s\n", what);
  return 1;
}

}  // namespace

int run_main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  CommandLine command = parse_command_line(args);
  switch (command.mode) {
    case LaunchMode::Version:
      std::fputs(version_line().c_str(), stdout);
      return 0;
    case LaunchMode::Usage:
      std::fputs(usage_line().c_str(), stdout);
      return 0;
    case LaunchMode::Selftest:
      return run_selftest();
    case LaunchMode::Window:
      return report_unavailable("the window is not part of this build yet");
  }
  return 1;
}

}  // namespace orvane
