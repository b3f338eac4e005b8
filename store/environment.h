// The outside world the store reads: the settings file, the host's registry value and the host's
// drive mapping, with the settings keys and texts that the loader, the writer and the setup
// dialog share.
#pragma once

#include "host/hostpaths.h"
#include "host/locations.h"
#include "host/registry.h"
#include "host/settings.h"

#include <string>

namespace zemrod {

struct Environment {
    SettingsStore settings;
    Registry registry;
    HostPaths paths;

    explicit Environment(const Locations& where)
        : settings(where.settingsDir), registry(where.winePrefix), paths(where.winePrefix) {}
};

inline constexpr const char* kSettingsFileKey = "Zemrod";
inline constexpr const char* kSetupSection = "Setup";
inline constexpr const char* kClassFileName = "CLASS.DAT";

// "UseRegister" 1: CLASS.DAT lies in the host's own directory (its registry value); otherwise in
// the directory stored under "ClassFile".
inline constexpr const char* kUseRegisterKey = "UseRegister";
inline constexpr const char* kUseRegisterDefault = "1";
inline constexpr const char* kClassFileKey = "ClassFile";
inline constexpr const char* kClassFileDefault = "C:\\";

// How many dated backups of CLASS.DAT are kept beside it; 0 keeps all.
inline constexpr const char* kKeepBackupsKey = "KeepBackups";
inline constexpr const char* kKeepBackupsDefault = "20";

// Two lines joined by '\r', as every message of the program.
inline constexpr const char* kNoSetupDirectoryText =
    "Class.Dat file does not exist in Setup directory\rPlease re-enter on setup screen";

// Whether the settings choose the host's own directory ("UseRegister" is the number 1).
bool UsesHostDirectory(const Environment& env);
// The host's directory from its registry value; "" when it cannot be read.
std::string RegistryDirectory(const Environment& env);
// The directory stored under "ClassFile" (its default when missing).
std::string StoredDirectory(const Environment& env);
// The directory text the settings name for CLASS.DAT: RegistryDirectory when UsesHostDirectory,
// else StoredDirectory. Writes missing keys with their defaults, as every settings read does.
std::string ClassDirectory(const Environment& env);

} // namespace zemrod
