/*
 * Keeps one process-wide function pointer through which stopped computations are reported. It is
 * atomic, so one thread may swap the reporter while another reports; a report already under way
 * finishes with the reporter it loaded.
 */
#include "compute/crash_report.h"

#include <atomic>
#include <cstdio>
#include <exception>

namespace orvane {

namespace {
std::atomic<CrashReporter> installed{&default_crash_reporter};
}  // namespace

void default_crash_reporter(std::string_view what) {
  std::fprintf(stderr, "ORVANE: a computation stopped: %.*s\n", static_cast<int>(what.size()),
               what.data());
}

void silent_crash_reporter(std::string_view) {}

CrashReporter set_crash_reporter(CrashReporter reporter) { return installed.exchange(reporter); }

void report_crash(std::string_view what) { installed.load()(what); }

const char* current_exception_text() {
  try {
    // Rethrows the exception in flight to learn its type; with none being handled, this would
    // terminate the process.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown failure";
  }
}

}  // namespace orvane
