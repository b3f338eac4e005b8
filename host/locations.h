// Where this program run keeps its settings and finds the host's registry and drives. Only
// main() asks for the real ones; everything else takes a Locations by parameter.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zemrod {

struct Locations {
    std::string settingsDir; // holds Zemrod.INI
    std::string winePrefix;  // Unix: user.reg and dosdevices of the host's Wine prefix

    // The program's own: Zemrod.INI beside the executable when that file exists or the folder
    // is writable and not an installed program's (/usr, /bin, /sbin), else
    // $XDG_CONFIG_HOME/zemrod (default ~/.config/zemrod); $WINEPREFIX or ~/.wine. On Windows:
    // the executable's folder.
    static Locations ForProgram(const std::string& executablePath);

    // The same choice with the environment given: env(name) is the variable's value, nullopt
    // when it is not set.
    using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
    static Locations ForProgram(const std::string& executablePath, const EnvLookup& env);
};

// The full path of the running program; "" when the system cannot tell.
std::string RunningExecutablePath();

} // namespace zemrod
