#include "store/environment.h"

namespace zemrod {

bool UsesHostDirectory(const Environment& env) {
    return env.settings.GetIniNumber(kSettingsFileKey, kSetupSection, kUseRegisterKey,
                                     kUseRegisterDefault) == 1;
}

std::string RegistryDirectory(const Environment& env) {
    std::string dir;
    env.registry.RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, dir);
    return dir;
}

std::string StoredDirectory(const Environment& env) {
    return env.settings.GetIniValue(kSettingsFileKey, kSetupSection, kClassFileKey,
                                    kClassFileDefault);
}

std::string ClassDirectory(const Environment& env) {
    return UsesHostDirectory(env) ? RegistryDirectory(env) : StoredDirectory(env);
}

} // namespace zemrod
