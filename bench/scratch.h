// Scratch folders for the benchmarks: under the system's temp directory, removed at exit. The
// benchmarks never touch the home folder, a Wine prefix or the working directory.
#pragma once

#include "store/environment.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zemrod::bench {

// A fresh, empty folder named after `name` inside this run's scratch folder.
std::filesystem::path NewFolder(const std::string& name);

// Aborts with a message when the file cannot be written or read: a benchmark without its input
// measures nothing.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

// A folder holding CLASS.DAT and a settings file that names it (UseRegister 0, ClassFile the
// folder), with the Environment the core reads it through.
class ClassFolder {
public:
    explicit ClassFolder(const std::string& name);

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path ClassFile() const { return dir_ / "CLASS.DAT"; }
    std::filesystem::path SettingsFile() const { return dir_ / "Zemrod.INI"; }
    Environment& Env() { return *env_; }

    // Zemrod.INI with nothing but the two Setup keys (no field dump of an earlier load).
    void ResetSettings();

private:
    std::filesystem::path dir_;
    std::unique_ptr<Environment> env_;
};

} // namespace zemrod::bench
