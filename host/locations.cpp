#include "host/locations.h"

#include "host/hostpaths.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include "host/win32.h"
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace zemrod {

namespace {

constexpr const char* kSettingsFileName = "Zemrod.INI";

#ifdef _WIN32
// The folder of the program in the ANSI form that the settings store and the host use, with
// its closing backslash; "" when the path cannot be made absolute.
std::string ExecutableDirectory(const std::string& executablePath) {
    if (executablePath.empty())
        return {};
    const DWORD size = GetFullPathNameA(executablePath.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::string full(size, '\0');
    char* name = nullptr;
    const DWORD length = GetFullPathNameA(executablePath.c_str(), size, full.data(), &name);
    if (length == 0 || length >= size)
        return {};
    full.resize(length);
    const size_t slash = full.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}
#else
std::string ExecutableDirectory(const std::string& executablePath) {
    std::error_code ec;
    fs::path exe = fs::absolute(executablePath, ec);
    if (ec)
        exe = executablePath;
    return exe.parent_path().string();
}

// The system's program folders belong to the package manager and to every user: a new settings
// file never goes there, not even from the superuser, who could write it.
bool IsSystemProgramFolder(std::string_view dir) {
    for (const std::string_view top : {"/usr", "/bin", "/sbin"})
        if (dir.substr(0, top.size()) == top &&
            (dir.size() == top.size() || dir[top.size()] == '/'))
            return true;
    return false;
}
#endif

} // namespace

std::string RunningExecutablePath() {
#ifdef _WIN32
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
#else
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
#endif
}

Locations Locations::ForProgram(const std::string& executablePath) {
    return ForProgram(executablePath, [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str()))
            return std::string(value);
#ifndef _WIN32
        if (name == "HOME")
            if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
                return std::string(pw->pw_dir);
#endif
        return std::nullopt;
    });
}

Locations Locations::ForProgram(const std::string& executablePath, const EnvLookup& env) {
    const std::string exeDir = ExecutableDirectory(executablePath);
    Locations where;
#ifdef _WIN32
    // Zemrod.INI lives beside the program, as the host's tools keep theirs.
    (void)env;
    where.settingsDir = exeDir;
#else
    const std::string exeDirText = exeDir.empty() || exeDir.back() == '/' ? exeDir : exeDir + "/";
    const auto nonEmpty = [&env](const char* name) {
        std::optional<std::string> value = env(name);
        return value && !value->empty() ? value : std::nullopt;
    };
    const std::string home = nonEmpty("HOME").value_or("");

    // A portable or build-tree install keeps its settings beside the program.
    const bool besideProgram =
        HostPaths("").FindFile(exeDirText, kSettingsFileName).has_value() ||
        (!exeDir.empty() && !IsSystemProgramFolder(exeDir) && access(exeDir.c_str(), W_OK) == 0);
    if (besideProgram) {
        where.settingsDir = exeDirText;
    } else {
        // Relative values of XDG_CONFIG_HOME are invalid by its definition and are ignored.
        std::optional<std::string> config = nonEmpty("XDG_CONFIG_HOME");
        const std::string base = config && config->front() == '/' ? *config : home + "/.config";
        where.settingsDir = base + (base.back() == '/' ? "" : "/") + "zemrod/";
    }
    where.winePrefix = nonEmpty("WINEPREFIX").value_or(home + "/.wine");
#endif
    return where;
}

} // namespace zemrod
