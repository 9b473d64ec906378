/*
 * Checks how the command line is read, first by calling the parser directly and then by running
 * the built program through a shell. The parser tests cover which launch mode wins and which
 * argument an option takes as its value. The program tests compare the captured output and the
 * exit status, so they need a POSIX shell and the path in ORVANE_PROGRAM.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace orvane {
namespace {

const std::string kVersion = "ORVANE Economics and Finance 1.2.0 (model economics_finance)\n";
const std::string kUsage =
    "usage: orvane-economics-finance [--open <model>/<capability>] [--theme dark|light] "
    "[--ask \"question\"] | --selftest | --version\n";

// Puts a program name in front, as in argv, so the cases list just the arguments after it.
CommandLine parse(std::vector<std::string> args) {
  args.insert(args.begin(), "orvane");
  return parse_command_line(args);
}

TEST(CommandLine, ModesArePickedInOrderOverEveryArgument) {
  struct Case {
    std::vector<std::string> args;
    LaunchMode mode;
  };
  // Version beats usage and usage beats the self-test, wherever they stand: "--selftest --help"
  // gives Usage. Letter case counts, so -v and -H are not recognized and the window opens.
  const Case cases[] = {
      {{"--help", "--version"}, LaunchMode::Version},
      {{"--selftest", "--help"}, LaunchMode::Usage},
      {{"--ask", "-V"}, LaunchMode::Version},  // an option's value is seen too
      {{"--selftest"}, LaunchMode::Selftest},
      {{"-v"}, LaunchMode::Window},
      {{"-H"}, LaunchMode::Window},
      {{"--theme=dark"}, LaunchMode::Window},
      {{}, LaunchMode::Window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(parse(c.args).mode, c.mode);
  }
}

TEST(CommandLine, OptionsTakeTheArgumentAfterTheirFirstOccurrence) {
  LaunchOptions o = parse({"--theme", "light", "--theme", "dark"}).options;
  EXPECT_EQ(o.theme, "light");

  // Each option is looked up on its own, so "--ask" serves both as the value of --theme and as an
  // option that takes "economics".
  o = parse({"--theme", "--ask", "economics"}).options;
  EXPECT_EQ(o.theme, "--ask");
  EXPECT_EQ(o.ask, "economics");

  // With nothing after it, the option stays unset rather than becoming an empty text.
  o = parse({"--open"}).options;
  EXPECT_FALSE(o.open);

  o = parse({}).options;
  EXPECT_FALSE(o.open);
  EXPECT_FALSE(o.theme);
  EXPECT_FALSE(o.ask);

  o = parse({"--open", "economics_finance/npv", "--theme=dark"}).options;
  EXPECT_EQ(o.open, "economics_finance/npv");
  EXPECT_FALSE(o.theme);
}

struct ProgramRun {
  std::string out;
  int status;
};

// Runs a shell command; what it writes on standard output, and its exit status.
ProgramRun run_command(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 256> buffer;
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  // pclose returns a wait status, not the exit code. The -1 marks a command that did not exit
  // normally and cannot match an expected 0 or 1.
  int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The arguments go to the shell unquoted, so "--help --version" arrives as two. Standard error is
// dropped, which leaves just standard output to compare.
ProgramRun run_program(const std::string& arguments) {
  return run_command(std::string(ORVANE_PROGRAM) + " " + arguments + " 2>/dev/null");
}

TEST(Program, PrintsVersionAndUsageLines) {
  struct Case {
    const char* arguments;
    const std::string& expected;
  };
  const Case cases[] = {
      {"--version", kVersion}, {"-V", kVersion},         {"--help --version", kVersion},
      {"--help", kUsage},      {"-h --selftest", kUsage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ProgramRun run = run_program(c.arguments);
    EXPECT_EQ(run.out, c.expected);
    EXPECT_EQ(run.status, 0);
  }
}

// SDL would fall back to a driver that draws nowhere; the program must refuse instead of
// running on unseen.
TEST(Program, WithoutADisplayReportsTheWindowFailure) {
  // The order of the redirections matters: standard error is first pointed at the pipe, then
  // standard output is discarded, so the text read is the error message. A program that ran on
  // would be stopped after 20 seconds with status 124, which fails the check for 1.
  ProgramRun run = run_command(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 ") +
                               ORVANE_PROGRAM + " 2>&1 >/dev/null");
  EXPECT_NE(run.out.find("ORVANE could not open its window: "), std::string::npos) << run.out;
  EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace orvane
