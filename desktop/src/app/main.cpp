/*
 * Hands the command line to run_main and returns its result.
 */
#include "app/run_main.h"

int main(int argc, char** argv) { return orvane::run_main(argc, argv); }
