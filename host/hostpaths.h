// Directories as the host stores them ("C:\Games\Data\") mapped to native paths, and file names
// matched without regard to letter case, as on Windows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zemrod {

class HostPaths {
public:
    // winePrefix: its dosdevices links map drive letters; unused on Windows.
    explicit HostPaths(std::string winePrefix);

    // The native directory for a stored directory text: "" is the current directory, a drive
    // path goes through the prefix's drive links, a native path stays as it is. Ends with a
    // separator. nullopt when a drive letter has no mapping.
    std::optional<std::string> NativeDirectory(const std::string& hostDir) const;

    // The native path of the file `name` in `nativeDir`, matched without regard to letter case
    // (an exact match wins); nullopt when there is none or the directory cannot be read.
    std::optional<std::string> FindFile(const std::string& nativeDir,
                                        const std::string& name) const;

    // NativeDirectory + FindFile for a stored directory text and a file name.
    std::optional<std::string> FindHostFile(const std::string& hostDir,
                                            const std::string& name) const;

private:
    std::string winePrefix_;
};

// A path in the program's narrow text as a filesystem path, and back. On Windows that text is in
// the ANSI code page, as the host stores it and the C library's fopen reads it (the standard
// library's own narrow conversion does not follow the code page there); elsewhere the bytes
// stay as they are.
std::filesystem::path FsPath(const std::string& text);
std::string PathText(const std::filesystem::path& path);

} // namespace zemrod
