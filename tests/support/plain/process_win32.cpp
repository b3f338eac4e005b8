// Built on Windows only; elsewhere this file is empty.
#ifdef _WIN32

#include "host/win32.h"
#include "tests/support/plain/process.h"

#include <fstream>
#include <iterator>
#include <map>

namespace zemrod::test {

namespace {

// One argument as the C library's command-line parser splits it again.
std::string QuoteArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            out.append(backslashes * 2 + 1, '\\');
        else
            out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

// The environment block: the caller's variables with the overrides put in (names compare
// without regard to case, as Windows compares them), sorted as Windows expects.
std::string EnvironmentBlock(const EnvironmentOverrides& overrides) {
    const auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return s;
    };
    std::map<std::string, std::string> vars; // upper-case name -> "Name=value"
    char* block = GetEnvironmentStringsA();
    for (const char* p = block; p && *p; p += std::char_traits<char>::length(p) + 1) {
        const std::string entry = p;
        const size_t eq = entry.find('=', 1); // "=C:=C:\..." entries start with '='
        if (eq != std::string::npos)
            vars[upper(entry.substr(0, eq))] = entry;
    }
    FreeEnvironmentStringsA(block);
    for (const auto& [name, value] : overrides)
        vars[upper(name)] = name + "=" + value;
    std::string out;
    for (const auto& [name, entry] : vars)
        out += entry + '\0';
    return out + '\0';
}

HANDLE OpenCapture(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ReadAndRemove(const std::string& path) {
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    DeleteFileA(path.c_str());
    std::string lf;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return lf;
}

std::string TempFileName() {
    char dir[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    if (!GetTempPathA(sizeof dir, dir) || !GetTempFileNameA(dir, "zrt", 0, name))
        return {};
    return name;
}

} // namespace

ProgramRun RunProgram(const std::string& dir, const EnvironmentOverrides& overrides,
                      const std::string& program, const std::vector<std::string>& args) {
    ProgramRun run;
    // The captures live outside `dir`, so that they never show among the files a tool made.
    const std::string outPath = TempFileName();
    const std::string errPath = TempFileName();
    const HANDLE out = OpenCapture(outPath);
    const HANDLE err = OpenCapture(errPath);
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        run.err = "cannot create the capture files";
        return run;
    }
    std::string command = QuoteArgument(program);
    for (const std::string& a : args)
        command += " " + QuoteArgument(a);
    std::string environment = EnvironmentBlock(overrides);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                        environment.data(), dir.c_str(), &startup, &process);
    const DWORD startError = started ? 0 : GetLastError();
    CloseHandle(out);
    CloseHandle(err);
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code))
            run.status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    run.out = ReadAndRemove(outPath);
    run.err = ReadAndRemove(errPath);
    if (!started)
        run.err = "cannot start " + program + " (Windows error " + std::to_string(startError) + ")";
    return run;
}

} // namespace zemrod::test

#endif
