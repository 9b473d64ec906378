/*
 * Formats the self-test's tallies into finished text and holds two rules that need no engine: how
 * many threads to start and when a run passes. The line builders share one printf-style helper,
 * except the list builder, which appends strings directly. Nothing here prints or keeps state, so
 * the caller decides where the lines go and in what order.
 */
#include "selftest/selftest_report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "app/identity.h"

namespace orvane {

namespace {

// printf formatting into a string; the program never sets a locale, so "." is the point.
[[gnu::format(printf, 1, 2)]] std::string printed(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Measuring uses up an argument list, so it works on a copy and leaves the original for the real
  // formatting.
  va_list copy;
  va_copy(copy, args);
  int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A negative size signals a formatting error and is clamped to an empty string.
  std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
  // The extra byte is the terminating zero, which lands on the string's own terminator.
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  va_end(args);
  return out;
}

// A whole of 0 is treated as 1, so 0 of 0 gives 0.0 rather than NaN; 3 of 4 gives 75.0.
double percent(std::size_t part, std::size_t whole) {
  return static_cast<double>(part) * 100.0 / static_cast<double>(std::max<std::size_t>(whole, 1));
}

}  // namespace

std::string title_line(std::size_t models) {
  return printed("%s %s self-test: %zu models\n", product_title().c_str(), kAppVersion, models);
}

std::string list_lines(std::string_view prefix, const std::vector<std::string>& entries,
                       std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < entries.size() && i < limit; ++i) {
    out.append(prefix).append(entries[i]).append("\n");
  }
  return out;
}

std::string table_header_line() {
  return printed("%-26s %5s %7s %8s %8s %9s\n", "model", "caps", "solved", "figures", "explain", "ms");
}

std::string table_row_line(std::string_view model_id, const ModelTestResult& r) {
  // A string_view need not end in a zero, so its length is passed, as the int that `%.*s`
  // requires. The widths must match those of the header line.
  return printed("%-26.*s %5zu %7zu %8zu %8zu %9.0f\n", int(model_id.size()), model_id.data(),
                 r.capabilities, r.solved, r.figures, r.explained, r.total_ms);
}

std::string ask_line(const QuestionTally& t) {
  return printed("ASK example_questions=%zu read_as_own_capability=%zu (%.1f%%) own_in_top6=%zu (%.1f%%)\n",
                 t.example_questions, t.read_as_own, percent(t.read_as_own, t.example_questions),
                 t.own_in_top6, percent(t.own_in_top6, t.example_questions));
}

std::string math_line(const FormulaTally& t) {
  // With 200 formulas and 190 typeset this shows 95.00% and shown_as_text=10, which covers failed
  // trees as well as formulas without one. The subtraction cannot wrap as long as a formula is
  // counted before it is typeset.
  return printed(
      "MATH formulas=%zu typeset=%zu (%.2f%%) shown_as_text=%zu conditions=%zu "
      "conditions_with_typeset_math=%zu failed=%zu\n",
      t.formulas, t.typeset, percent(t.typeset, t.formulas), t.formulas - t.typeset, t.conditions,
      t.conditions_typeset, t.failed);
}

std::string summary_line(const SummaryTally& t) {
  return printed(
      "SUMMARY models=%zu capabilities=%zu solved=%zu not_answered=%zu crashed=%zu figures=%zu "
      "(capabilities with figures %zu) figures_not_drawn=%zu explained=%zu slowest=%.0fms (%s) "
      "total=%.1fs threads=%zu => %s\n",
      t.models, t.capabilities, t.solved, t.not_answered, t.crashed, t.figures,
      t.capabilities_with_figures, t.figures_not_drawn, t.explained, t.slowest_ms,
      t.slowest_entry.c_str(), t.total_s, t.threads, t.pass ? "PASS" : "FAIL");
}

std::size_t selftest_thread_count(unsigned hardware) {
  return hardware == 0 ? 2 : std::min<std::size_t>(hardware, 8);
}

bool selftest_passes(const SummaryTally& t, std::size_t formula_failures,
                     std::size_t phases_not_run) {
  // Unanswered and missing capabilities raise `capabilities` but not `solved`, so the first
  // comparison catches them without reading `not_answered`.
  return t.solved == t.capabilities && t.crashed == 0 && t.figures_not_drawn == 0 &&
         formula_failures == 0 && phases_not_run == 0;
}

}  // namespace orvane
