/*
 * Runs three phases in turn, writes a line-based report to the given stream and turns the outcome
 * into an exit code. The first phase spreads the models over threads that fill one shared result
 * list, which is sorted and then summed; the other two run on the calling thread and walk the
 * model documents through a common visitor. A phase whose engine service is absent adds an entry
 * to a not-run list and leaves its tally at zero. That list, the formula failures and the summary
 * together decide the verdict.
 */
#include "selftest/selftest.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <variant>

#include "compute/crash_report.h"
#include "compute/engine_services.h"
#include "compute/threads.h"
#include "compute/workers.h"
#include "data/family_catalogue.h"
#include "data/model_document.h"
#include "search/question_adapter.h"
#include "search/question_services.h"
#include "selftest/formula_typesetting.h"
#include "selftest/selftest_report.h"
#include "selftest/selftest_worker.h"

namespace orvane {

namespace {

// These limits cut only the printed lists. The summary takes its counts from the full lists, so 55
// unanswered capabilities print 40 lines and still count as 55.
constexpr std::size_t kNotAnsweredShown = 40;
constexpr std::size_t kFiguresNotDrawnShown = 40;
constexpr std::size_t kFormulaFailuresShown = 20;
constexpr float kFormulaSize = 21.0f;
constexpr float kConditionSize = 15.5f;


// Phase 1: T scoped threads with 64 MiB stacks, all joined before returning.
std::vector<ModelTestResult> run_capability_phase(bool verbose, std::size_t threads) {
  SelftestShared shared;
  shared.verbose = verbose;
  {
    // Declared after `shared` and in a block of its own: the destructors join the threads at the
    // closing brace, so the results can then be read without the mutex.
    std::vector<ScopedThread> started(threads);
    for (ScopedThread& thread : started) {
      if (!thread.start([&shared] { selftest_worker(shared); })) {
        throw std::runtime_error("a self-test thread starts");  // the others join on the way out
      }
    }
  }
  // Models finish in varying order, so sorting by catalogue index keeps the report's order the
  // same from run to run. Each index occurs once, so the sort need not be stable.
  std::sort(shared.results.begin(), shared.results.end(),
            [](const ModelTestResult& a, const ModelTestResult& b) { return a.model_index < b.model_index; });
  // A member of a local object is not moved implicitly on return; without the move the vector
  // would be copied.
  return std::move(shared.results);
}

// Calls `visit(model id, document)` for every model the catalogue and the program both know.
template <class Visit>
void for_each_model_document(Visit visit) {
  for (const ModelDescriptor& descriptor : model_descriptors()) {
    // A model missing from the index is passed over here, while phase 1 still gives it a table row
    // with zero capabilities.
    if (!find_index_model(family_index(), descriptor.id)) continue;
    visit(descriptor.id, model_document(*find_model(descriptor.id)));
  }
}

// Phase 2: every example question read through the question adapter.
QuestionTally run_question_phase() {
  QuestionTally tally;
  for_each_model_document([&](std::string_view model_id, const ModelDocument& document) {
    for (const auto& [key, cap] : document.caps) {
      if (cap.question.empty()) continue;
      ++tally.example_questions;
      AskResult result = ask_in_words(cap.question);
      const QuestionReading* reading = std::get_if<QuestionReading>(&result);
      // An unread question stays in `example_questions` but reaches neither hit count, so it
      // lowers both percentages.
      if (!reading) continue;
      auto is_own = [&](const SearchHit& hit) { return hit.key == key && hit.model_id == model_id; };
      bool own = is_own(reading->hit);
      // The bool adds 0 or 1. An own first reading also counts for `own_in_top6`, which therefore
      // is never below `read_as_own`. The whole list of alternatives is searched, with no cut at
      // six here.
      tally.read_as_own += own;
      tally.own_in_top6 +=
          own || std::any_of(reading->alternatives.begin(), reading->alternatives.end(), is_own);
    }
  });
  return tally;
}

// Phase 3: every formula tree and condition tree typeset headless.
FormulaTally run_formula_phase(FormulaTypesetter& typesetter, std::vector<std::string>& failures) {
  FormulaTally tally;
  for_each_model_document([&](std::string_view model_id, const ModelDocument& document) {
    std::string prefix = std::string(model_id) + "/";
    for (const auto& [key, cap] : document.caps) {
      // Text in `eq`, a tree, or both make one formula. Only a tree can be typeset, so a formula
      // with text alone ends up under shown_as_text in the report.
      if (!cap.eq.empty() || cap.math) ++tally.formulas;
      if (cap.math) {
        if (std::optional<std::string> error = typesetter.check(*cap.math, kFormulaSize)) {
          failures.push_back(prefix + key + ": " + *error);
        } else {
          ++tally.typeset;
        }
      }
      // Conditions count with or without a tree; those without one are skipped below and are not
      // failures.
      tally.conditions += cap.conditions.size();
      for (const std::optional<ov::json::Value>& tree : cap.cond_math) {
        if (!tree) continue;
        if (std::optional<std::string> error = typesetter.check(*tree, kConditionSize)) {
          failures.push_back(prefix + key + " (condition): " + *error);
        } else {
          ++tally.conditions_typeset;
        }
      }
    }
  });
  // The list holds one entry for each failed tree, formulas and conditions alike, so its size is
  // the count as long as the caller passes it in empty.
  tally.failed = failures.size();
  return tally;
}

}  // namespace

int run_selftest(std::FILE* out) {
  auto print = [out](const std::string& text) { std::fputs(text.c_str(), out); };
  auto print_list = [&](const char* prefix, const std::vector<std::string>& entries,
                        std::size_t limit) { print(list_lines(prefix, entries, limit)); };
  using Clock = std::chrono::steady_clock;
  Clock::time_point start = Clock::now();
  print(title_line(model_descriptors().size()));

  // Only the variable's presence matters: setting it to 0 also turns verbose output on.
  bool verbose = std::getenv("ORVANE_SELFTEST_VERBOSE") != nullptr;
  // Swapped before the workers start, because they report each exception they catch. The crashed
  // entries are still listed below. In verbose mode `previous` stays null, which skips the
  // restore.
  CrashReporter previous = verbose ? nullptr : set_crash_reporter(&silent_crash_reporter);
  std::size_t threads = selftest_thread_count(available_parallelism());
  std::vector<ModelTestResult> results = run_capability_phase(verbose, threads);
  if (previous) set_crash_reporter(previous);

  print(table_header_line());
  SummaryTally summary;
  summary.models = model_descriptors().size();
  summary.threads = threads;
  std::vector<std::string> not_answered, crashed, not_drawn;
  for (const ModelTestResult& r : results) {
    print(table_row_line(model_descriptors()[r.model_index].id, r));
    summary.capabilities += r.capabilities;
    summary.solved += r.solved;
    summary.figures += r.figures;
    summary.capabilities_with_figures += r.capabilities_with_figures;
    summary.explained += r.explained;
    not_answered.insert(not_answered.end(), r.not_answered.begin(), r.not_answered.end());
    crashed.insert(crashed.end(), r.crashed.begin(), r.crashed.end());
    not_drawn.insert(not_drawn.end(), r.figures_not_drawn.begin(), r.figures_not_drawn.end());
    // Strictly greater, so on a tie the earlier model in catalogue order keeps the place.
    if (r.slowest_ms > summary.slowest_ms) {
      summary.slowest_ms = r.slowest_ms;
      summary.slowest_entry = r.slowest_entry;
    }
  }
  print_list("  not answered: ", not_answered, kNotAnsweredShown);
  // The list's own size as the limit means crashes are printed in full.
  print_list("  crashed: ", crashed, crashed.size());
  print_list("  figure not drawn: ", not_drawn, kFiguresNotDrawnShown);

  // Work this build cannot do is reported as not run, and keeps the result from passing.
  std::vector<std::string> not_run;
  if (!figure_planner_available()) not_run.push_back("figures (no figure planner in this build)");

  // Stays all zero when the phase is skipped; the ASK line is printed even then.
  QuestionTally questions;
  if (question_reader_available()) {
    questions = run_question_phase();
  } else {
    not_run.push_back("questions (no question reader in this build)");
  }
  print(ask_line(questions));

  std::vector<std::string> formula_failures;
  FormulaTally formulas;
  if (std::unique_ptr<FormulaTypesetter> typesetter = open_headless_typesetter()) {
    formulas = run_formula_phase(*typesetter, formula_failures);
  } else {
    not_run.push_back("formulas (no formula typesetting in this build)");
  }
  print_list("  formula not typeset: ", formula_failures, kFormulaFailuresShown);
  print(math_line(formulas));
  print_list("  not run: ", not_run, not_run.size());

  summary.not_answered = not_answered.size();
  summary.crashed = crashed.size();
  summary.figures_not_drawn = not_drawn.size();
  // Must follow the assignments above, since the verdict reads the crash and figure counts from
  // the summary.
  summary.pass = selftest_passes(summary, formula_failures.size(), not_run.size());
  std::chrono::duration<double> total = Clock::now() - start;
  summary.total_s = std::max(total.count(), 0.0);
  print(summary_line(summary));
  std::fflush(out);
  return summary.pass ? 0 : 1;
}

}  // namespace orvane
