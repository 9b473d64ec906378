// The benchmarks registered at start-up, each family with the reporter that closes the
// run with its median.
#pragma once

#include "median_reporter.h"

// One per capability of the built-in package: its worked example, solved from JSON.
void register_solve_benchmarks(MedianReporter& reporter);

// One per question of the set OV_BENCH_QUESTIONS names (else the package's examples).
void register_question_benchmarks(MedianReporter& reporter);
