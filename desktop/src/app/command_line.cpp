/*
 * Turns the program's arguments into one launch mode, and for a window also into its options.
 * Flags are searched across the whole list, so their position does not matter; the order of the
 * checks alone decides which mode wins.
 */
#include "app/command_line.h"

#include <algorithm>

#include "app/identity.h"

namespace orvane {

namespace {

bool has_any(std::span<const std::string> args, std::initializer_list<const char*> names) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return arg == name; });
  });
}

// The argument after the first occurrence of `option`, if there is one.
std::optional<std::string> value_after(std::span<const std::string> args, const char* option) {
  auto it = std::find(args.begin(), args.end(), option);
  // An option that is the last argument has no value and counts as not given.
  if (it == args.end() || std::next(it) == args.end()) return std::nullopt;
  return *std::next(it);
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string> args) {
  if (has_any(args, {"-V", "--version"})) return {LaunchMode::Version, {}};
  if (has_any(args, {"-h", "--help"})) return {LaunchMode::Usage, {}};
  if (has_any(args, {"--selftest"})) return {LaunchMode::Selftest, {}};
  // Values are taken blindly: "--open --theme dark" yields open = "--theme" and theme = "dark".
  return {LaunchMode::Window,
          {value_after(args, "--open"), value_after(args, "--theme"), value_after(args, "--ask")}};
}

std::string version_line() {
  return product_title() + " " + kAppVersion + " (model " + std::string(kModelId) + ")\n";
}

std::string usage_line() {
  return "usage: " + app_id() +
         " [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | --selftest | "
         "--version\n";
}

}  // namespace orvane
