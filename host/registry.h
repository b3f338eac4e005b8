// The host's registry value. On Windows the Win32 registry (read rights only); elsewhere the
// user.reg file of a Wine prefix stands for HKEY_CURRENT_USER.
#pragma once

#include <cstdint>
#include <string>

namespace zemrod {

inline constexpr uint32_t kHKeyCurrentUser = 0x80000001u;
inline constexpr const char* kHostKeyPath = "SOFTWARE\\Velmora\\Runeholm\\directories\\";
inline constexpr const char* kHostValueName = "Database";

class Registry {
public:
    // winePrefix: the prefix folder (holding user.reg); unused on Windows.
    explicit Registry(std::string winePrefix);

    const std::string& WinePrefix() const { return winePrefix_; }

    // True when the value was read; result "" and false when key or value is missing or
    // unreadable. A REG_DWORD gives "&h" and eight upper-case hex digits.
    bool RegReadString(uint32_t root, const std::string& keyPath, const std::string& valueName,
                       std::string& result) const;

private:
    std::string winePrefix_;
};

} // namespace zemrod
