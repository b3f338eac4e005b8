// The outside world the core reads: settings file, host registry value, host drive mapping.
#pragma once

#include "app/hostpaths.h"
#include "app/locations.h"
#include "app/registry.h"
#include "app/settings.h"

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

} // namespace zemrod
