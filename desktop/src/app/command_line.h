// Reading the program's command line into one mode and the launch options.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace orvane {

// What the window is opened with; values are copies of the arguments, unchecked.
struct LaunchOptions {
  std::optional<std::string> open;
  std::optional<std::string> theme;
  std::optional<std::string> ask;
};

enum class LaunchMode { Version, Usage, Selftest, Window };

struct CommandLine {
  LaunchMode mode = LaunchMode::Window;
  LaunchOptions options;  // filled only for LaunchMode::Window
};

// Reads all arguments, the program path included. The checks are ordered and each
// looks at every argument: -V/--version, then -h/--help, then --selftest; otherwise
// the first --open, --theme and --ask each take the argument after them, whatever it
// is. Unknown arguments are ignored.
CommandLine parse_command_line(std::span<const std::string> args);

// "ORVANE Economics and Finance 1.2.0 (model economics_finance)" and a line break.
std::string version_line();

// The usage line, naming the application identifier, and a line break.
std::string usage_line();

}  // namespace orvane
