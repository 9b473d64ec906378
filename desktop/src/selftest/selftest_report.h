// The lines of the self-test report, each with its line feed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "selftest/selftest_worker.h"

namespace orvane {

std::string title_line(std::size_t models);

// One line "{prefix}{entry}" for each of the first `limit` entries.
std::string list_lines(std::string_view prefix, const std::vector<std::string>& entries,
                       std::size_t limit);
std::string table_header_line();
std::string table_row_line(std::string_view model_id, const ModelTestResult& result);

struct QuestionTally {
  std::size_t example_questions = 0;
  std::size_t read_as_own = 0;
  std::size_t own_in_top6 = 0;
};
std::string ask_line(const QuestionTally& tally);

struct FormulaTally {
  std::size_t formulas = 0;
  std::size_t typeset = 0;
  std::size_t conditions = 0;
  std::size_t conditions_typeset = 0;
  std::size_t failed = 0;
};
std::string math_line(const FormulaTally& tally);

struct SummaryTally {
  std::size_t models = 0;
  std::size_t capabilities = 0;
  std::size_t solved = 0;
  std::size_t not_answered = 0;
  std::size_t crashed = 0;
  std::size_t figures = 0;
  std::size_t capabilities_with_figures = 0;
  std::size_t figures_not_drawn = 0;
  std::size_t explained = 0;
  double slowest_ms = 0.0;
  std::string slowest_entry;
  double total_s = 0.0;
  std::size_t threads = 0;
  bool pass = false;
};
std::string summary_line(const SummaryTally& tally);

// Worker threads for `hardware` processors: at most 8, and 2 when the count is unknown (0).
std::size_t selftest_thread_count(unsigned hardware);

// PASS: every capability solved, none crashed, every figure drawn, every formula typeset,
// and no phase left out for want of its engine service.
bool selftest_passes(const SummaryTally& tally, std::size_t formula_failures,
                     std::size_t phases_not_run);

}  // namespace orvane
