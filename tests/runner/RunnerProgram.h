#pragma once

#include "runner/Runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace runner_testing {

/// What the whole program printed on each stream, and its exit code.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readBack(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

/// Runs the program with `args` (the program name is added).
inline ProgramRun runProgram(std::vector<const char*> args) {
    args.insert(args.begin(), "runner");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_TRUE(out != nullptr && err != nullptr);
    ProgramRun result;
    if (out == nullptr || err == nullptr) return result;
    result.exitCode = runner::runMain(static_cast<int>(args.size()), args.data(), out, err);
    result.out = readBack(out);
    result.err = readBack(err);
    return result;
}

}  // namespace runner_testing
