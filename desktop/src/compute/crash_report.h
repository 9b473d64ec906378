// The process-wide report of a computation that stopped on a defect. Workers catch the
// defect and answer with an outcome; this hook decides whether it is also printed (the
// self-test silences it unless asked to be verbose).
#pragma once

#include <string_view>

namespace orvane {

using CrashReporter = void (*)(std::string_view what);

// Prints "ORVANE: a computation stopped: {what}" on standard error.
void default_crash_reporter(std::string_view what);
// Prints nothing.
void silent_crash_reporter(std::string_view what);

// Installs `reporter` and returns the one it replaces.
CrashReporter set_crash_reporter(CrashReporter reporter);

// Reports through the installed hook; callable from any thread.
void report_crash(std::string_view what);

// The text of the exception being handled; call only inside a catch block.
const char* current_exception_text();

}  // namespace orvane
