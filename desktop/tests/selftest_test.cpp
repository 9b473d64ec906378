/*
 * Checks the self-test at three levels. Hand-filled tallies go through the functions that format
 * the report and decide whether it passes; the whole program runs as a child process whose output
 * and exit status are read back; and the worker functions compute one capability and record the
 * run in a ModelTestResult. The thread count links the levels: the child's summary must name the
 * number worked out here from the processors this process may use, so the test that narrows those
 * processors has to put them back.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "compute/threads.h"
#include "data/input_fields.h"
#include "selftest/selftest_report.h"
#include "selftest/selftest_worker.h"

namespace orvane {
namespace {

TEST(SelftestReport, LinesInTheirFormats) {
  EXPECT_EQ(title_line(1), "ORVANE Economics and Finance 1.2.0 self-test: 1 models\n");
  EXPECT_EQ(table_header_line(),
            "model                       caps  solved  figures  explain        ms\n");
  ModelTestResult r;
  // The time of 1234.5 ms prints as 1234 and the 181.5 further down as 182: a tie goes to the even
  // whole number.
  r.capabilities = 96, r.solved = 95, r.figures = 190, r.explained = 94, r.total_ms = 1234.5;
  EXPECT_EQ(table_row_line("economics_finance", r),
            "economics_finance             96      95      190       94      1234\n");
  // With no questions asked there is nothing to divide by, and both shares must read 0.0%.
  EXPECT_EQ(ask_line({}), "ASK example_questions=0 read_as_own_capability=0 (0.0%) own_in_top6=0 (0.0%)\n");
  EXPECT_EQ(ask_line({3, 2, 3}),
            "ASK example_questions=3 read_as_own_capability=2 (66.7%) own_in_top6=3 (100.0%)\n");
  // 95 of 96 is 98.958 percent, given to two places here where the ASK line keeps one.
  EXPECT_EQ(math_line({96, 95, 300, 200, 1}),
            "MATH formulas=96 typeset=95 (98.96%) shown_as_text=1 conditions=300 "
            "conditions_with_typeset_math=200 failed=1\n");
  // Counts that are not set here, such as crashed and figures_not_drawn, print as 0 instead of
  // being left out.
  SummaryTally s;
  s.models = 1, s.capabilities = 96, s.solved = 96, s.figures = 190, s.capabilities_with_figures = 95;
  s.explained = 94, s.slowest_ms = 181.5, s.slowest_entry = "economics_finance/irr", s.total_s = 2.45;
  s.threads = 8, s.pass = true;
  EXPECT_EQ(summary_line(s),
            "SUMMARY models=1 capabilities=96 solved=96 not_answered=0 crashed=0 figures=190 "
            "(capabilities with figures 95) figures_not_drawn=0 explained=94 slowest=182ms "
            "(economics_finance/irr) total=2.5s threads=8 => PASS\n");
}

TEST(SelftestReport, ListsAreCutAndThePassRuleCountsEveryFault) {
  // Five entries more than the limit: the list stops after 40 lines and adds no line about the
  // rest.
  std::vector<std::string> entries(45, "economics_finance/x: NEEDS_INPUT m");
  std::string lines = list_lines("  not answered: ", entries, 40);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 40);
  EXPECT_EQ(lines.substr(0, lines.find('\n')), "  not answered: economics_finance/x: NEEDS_INPUT m");

  SummaryTally clean;
  clean.capabilities = clean.solved = 96;
  struct Case {
    const char* what;
    SummaryTally tally;
    std::size_t formula_failures, not_run;
    bool pass;
  };
  // Each copy departs from the clean tally in one count, so a failing case points to the count
  // that the pass rule overlooked.
  SummaryTally unsolved = clean, crashed = clean, undrawn = clean;
  unsolved.solved = 95;
  crashed.crashed = 1;
  undrawn.figures_not_drawn = 1;
  const Case cases[] = {
      {"clean", clean, 0, 0, true},          {"one unsolved", unsolved, 0, 0, false},
      {"one crash", crashed, 0, 0, false},   {"one figure not drawn", undrawn, 0, 0, false},
      {"one formula", clean, 1, 0, false},   {"a phase not run", clean, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(selftest_passes(c.tally, c.formula_failures, c.not_run), c.pass);
  }
  // The count follows the processors up to a cap of 8.
  EXPECT_EQ(selftest_thread_count(16), 8u);
  EXPECT_EQ(selftest_thread_count(3), 3u);
  EXPECT_EQ(selftest_thread_count(0), 2u);  // the parallelism could not be read
}

// What the child wrote to standard output and standard error together, and its exit status, or -1
// if it did not exit normally.
struct ProgramRun {
  std::string out;
  int status;
};

// The command goes through a shell, so the environment text is placed before the program's name
// and holds for the child alone. It can be plain assignments or a call of env that removes
// variables.
ProgramRun run_selftest_program(const std::string& environment) {
  std::string command = environment + " " + ORVANE_PROGRAM + " --selftest 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  // pclose waits for the child, so it comes after the pipe has been read to its end; closing
  // earlier could cut off a child that is still writing. The -1 matches neither 0 nor 1, the two
  // statuses the report test accepts.
  int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// getline drops the line ends, and a newline at the end of the text adds no empty line, so the
// last element is the summary.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Searching backwards from position 0 leaves the start as the one place where a match can be
// found.
bool starts_with(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The report's shape, and an exit status that agrees with it: PASS only when every
// phase ran (a phase without its engine service prints "  not run: ..." and fails).
TEST(SelftestProgram, ReportsInShapeWithoutADisplay) {
  // Removes the verbose switch as well as the displays, so that a setting in the tester's own
  // environment cannot add a start line.
  ProgramRun run = run_selftest_program("env -u DISPLAY -u WAYLAND_DISPLAY -u ORVANE_SELFTEST_VERBOSE");
  std::vector<std::string> lines = lines_of(run.out);
  // Title, header, the model's row, ASK, MATH and SUMMARY make six lines at least; the fixed
  // indexes below rely on it.
  ASSERT_GE(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0], "ORVANE Economics and Finance 1.2.0 self-test: 1 models");
  EXPECT_EQ(lines[1], "model                       caps  solved  figures  explain        ms");
  EXPECT_TRUE(starts_with(lines[2], "economics_finance          ")) << lines[2];
  bool not_run = false, ask = false, math = false;
  // Between the model's row and the summary, a line must be indented detail or one of the two
  // phase lines, so stray output fails the test.
  for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
    ask |= starts_with(lines[i], "ASK example_questions=");
    math |= starts_with(lines[i], "MATH formulas=");
    not_run |= starts_with(lines[i], "  not run: ");
    EXPECT_TRUE(starts_with(lines[i], "  ") || starts_with(lines[i], "ASK ") ||
                starts_with(lines[i], "MATH "))
        << lines[i];
  }
  EXPECT_TRUE(ask && math);
  const std::string& summary = lines.back();
  ASSERT_TRUE(starts_with(summary, "SUMMARY models=1 capabilities=")) << summary;
  bool pass = summary.ends_with(" => PASS");
  EXPECT_TRUE(pass || summary.ends_with(" => FAIL")) << summary;
  // One direction only: a FAIL without a "not run" line is allowed, since other faults fail the
  // run too.
  EXPECT_FALSE(pass && not_run);
  EXPECT_EQ(run.status, pass ? 0 : 1);
  // The child runs on the processors this process may use.
  const std::string threads = " threads=" + std::to_string(selftest_thread_count(available_parallelism())) + " ";
  // The spaces on both sides keep a count of 2 from matching the start of 23.
  EXPECT_NE(summary.find(threads), std::string::npos) << summary;
  EXPECT_EQ(run.out.find("start economics_finance"), std::string::npos);
}

TEST(SelftestProgram, TheVerboseSwitchAddsTheStartLine) {
  // The variable is set but empty, which must be enough to turn the switch on.
  ProgramRun run = run_selftest_program("ORVANE_SELFTEST_VERBOSE=");
  EXPECT_NE(run.out.find("start economics_finance\n"), std::string::npos);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The workers follow the processors the process may run on, not those the machine has.
TEST(SelftestWorker, ThreadsFollowTheProcessorsTheProcessMayUse) {
  // Kept so that the last step can restore it; otherwise later tests, and programs they start,
  // would inherit the narrowed set.
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  // The permitted processors need not be numbered from 0 or without gaps, so the narrowed sets
  // below are built from this list and not from 0, 1, 2.
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
  }
  EXPECT_EQ(available_parallelism(), allowed.size());
  struct Case {
    std::size_t cpus, threads;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
    if (c.cpus > allowed.size()) continue;  // a machine this small cannot show it
    SCOPED_TRACE(c.cpus);
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (std::size_t i = 0; i < c.cpus; ++i) CPU_SET(allowed[i], &narrowed);
    ASSERT_EQ(sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
    EXPECT_EQ(available_parallelism(), c.cpus);
    EXPECT_EQ(selftest_thread_count(available_parallelism()), c.threads);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}

// A capability is missing only when the package does not declare it; one whose worked
// example is absent is computed from empty fields and reported with its outcome.
TEST(SelftestWorker, OnlyACapabilityWithoutInputFieldsIsMissing) {
  const ModelDescriptor& descriptor = model_descriptors().front();
  std::optional<CapabilityInputs> without_example = capability_input_fields("loan_payment");
  ASSERT_TRUE(without_example.has_value());
  // Clearing the values but keeping the fields gives a capability that is declared and has no
  // example.
  for (InputField& field : without_example->fields) field.value.clear();
  struct Case {
    const char* what;
    std::optional<CapabilityInputs> inputs;
    bool missing;
    std::string outcome;
  };
  // An undeclared capability is an empty optional: nothing is computed, so its outcome text stays
  // empty.
  const Case cases[] = {
      {"not declared", capability_input_fields("no_such_capability"), true, ""},
      {"declared, without a worked example", without_example, false, "NEEDS_INPUT"},
      {"declared, with its worked example", capability_input_fields("loan_payment"), false, "SOLVED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CapabilityRun run = compute_worked_example(descriptor, c.inputs);
    EXPECT_EQ(run.missing, c.missing);
    EXPECT_EQ(run.outcome.outcome, c.outcome);
    EXPECT_EQ(!run.figures.empty(), c.outcome == "SOLVED");
  }
}

TEST(SelftestWorker, RecordsEachKindOfRunUnderItsEntryName) {
  ModelTestResult result;
  CapabilityRun crashed;
  crashed.crashed = true;
  CapabilityRun missing;
  missing.missing = true;
  CapabilityRun refused;
  refused.outcome.outcome = "INVALID_INPUT";
  refused.outcome.message = "rate: must be below 1.";
  CapabilityRun solved;
  solved.outcome.outcome = "SOLVED";
  solved.outcome.solved = true;
  solved.outcome.explanation = "text";
  // The first figure has an image; the second has SVG text but a null image, which makes it the
  // one not drawn.
  solved.figures = {{"s-live-1", "", "", "", std::make_shared<const FigureImage>()},
                    {"s-live-2", "", "", "<svg", nullptr}};
  record_capability(result, "economics_finance/a", crashed);
  record_capability(result, "economics_finance/b", missing);
  record_capability(result, "economics_finance/c", refused);
  record_capability(result, "economics_finance/d", solved);
  // A crash goes to its own list and is not repeated among the unanswered entries.
  EXPECT_EQ(result.crashed, (std::vector<std::string>{"economics_finance/a"}));
  EXPECT_EQ(result.not_answered,
            (std::vector<std::string>{"economics_finance/b: not in the model's data",
                                      "economics_finance/c: INVALID_INPUT rate: must be below 1."}));
  EXPECT_EQ(result.figures_not_drawn, (std::vector<std::string>{"economics_finance/d#s-live-2"}));
  EXPECT_EQ(result.solved, 1u);
  EXPECT_EQ(result.explained, 1u);
  // Both figures count, drawn or not, while the capability that holds them counts once.
  EXPECT_EQ(result.figures, 2u);
  EXPECT_EQ(result.capabilities_with_figures, 1u);
}

}  // namespace
}  // namespace orvane
