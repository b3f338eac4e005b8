// Runs a program as a user would from a console, for the tests of the command-line tool.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zemrod::test {

struct ProgramRun {
    int status = -1; // the exit code; -1 when the program could not be started
    std::string out;
    std::string err;
};

using EnvironmentOverrides = std::vector<std::pair<std::string, std::string>>;

// Runs `program` with `args` in the folder `dir`, with the caller's environment plus
// `overrides`, and collects its standard output and error. On Windows the console's CR LF line
// ends are given back as LF, so that expectations read the same on every system.
ProgramRun RunProgram(const std::string& dir, const EnvironmentOverrides& overrides,
                      const std::string& program, const std::vector<std::string>& args);

// How the system words the reason when a file to read is not there.
#ifdef _WIN32
inline constexpr const char* kNoSuchFileReason = "File not found (Windows error 2)";
#else
inline constexpr const char* kNoSuchFileReason = "No such file or directory";
#endif

} // namespace zemrod::test
