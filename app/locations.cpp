#include "app/locations.h"

#include "app/hostpaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace zemrod {

namespace {

constexpr const char* kSettingsFileName = "Zemrod.INI";

std::string ExecutableDirectory(const std::string& executablePath) {
    std::error_code ec;
    fs::path exe = fs::absolute(executablePath, ec);
    if (ec)
        exe = executablePath;
    return exe.parent_path().string();
}

} // namespace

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
    (void)env;
    where.settingsDir = exeDir.empty() ? std::string() : exeDir + "\\";
#else
    const std::string exeDirText = exeDir.empty() || exeDir.back() == '/' ? exeDir : exeDir + "/";
    const auto nonEmpty = [&env](const char* name) {
        std::optional<std::string> value = env(name);
        return value && !value->empty() ? value : std::nullopt;
    };
    const std::string home = nonEmpty("HOME").value_or("");

    // A portable or build-tree install keeps its settings beside the program.
    const bool besideProgram = HostPaths("").FindFile(exeDirText, kSettingsFileName).has_value() ||
                               (!exeDir.empty() && access(exeDir.c_str(), W_OK) == 0);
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
