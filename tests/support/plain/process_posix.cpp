#ifndef _WIN32

#include "tests/support/plain/process.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace zemrod::test {

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string TakeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    return text;
}

} // namespace

ProgramRun RunProgram(const std::string& dir, const EnvironmentOverrides& overrides,
                      const std::string& program, const std::vector<std::string>& args) {
    // The output goes to files beside the run, not into the folder the program works in.
    char pattern[] = "/tmp/zemrod-run-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        return {};
    close(fd);
    const std::string base = pattern;
    // Appended piece by piece: GCC 12 at -O3 takes `" " + std::string` for an overlapping copy.
    std::string command = "cd ";
    command.append(Quoted(dir)).append(" &&");
    for (const auto& [name, value] : overrides)
        command.append(" ").append(name).append("=").append(Quoted(value));
    command.append(" ").append(Quoted(program));
    for (const auto& a : args)
        command.append(" ").append(Quoted(a));
    command.append(" >").append(Quoted(base + ".out"));
    command.append(" 2>").append(Quoted(base + ".err"));
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = TakeFile(base + ".out");
    run.err = TakeFile(base + ".err");
    std::remove(base.c_str());
    return run;
}

} // namespace zemrod::test

#endif
