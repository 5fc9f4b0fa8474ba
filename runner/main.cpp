/*
 * Runs runMain on the standard streams and exits with its result.
 */
#include "runner/Runner.h"

#include <cstdio>

int main(int argc, char** argv) { return runner::runMain(argc, argv, stdout, stderr); }
